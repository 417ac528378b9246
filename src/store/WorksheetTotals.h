#pragma once
// The totals that the repeating rows of the return feed: eligible termination payments
// (worksheet 2), rental properties (4), depreciating assets (10, 12, 180-199), project
// pools (16, 602, 605), fund distributions (799) and the D9 schedule (1486); and the
// simplified tax system pool closing balances.
namespace ovix {

// Recomputes the totals that worksheet w feeds; any other number only empties the
// working fields, which are empty before and after. Must not run while a row is being
// edited in the working fields.
void TotalWorksheet(int w);
// Some saved row of depreciation worksheet w holds an amount of decline in value (read as
// the totals read it): what the totals of worksheet 12 make `DepreciatingAssetsPresent`
// of, found without writing any total. The working fields are empty before and after.
bool WorksheetHoldsDepreciation(int w);
// The STS pool closing balances (1367-1370) and the business labels they feed.
void CalcPoolClosingBalances();

}  // namespace ovix
