// The form pages as the print screen prints them, each field holding a value of its own:
// every value prints in its own box, beside the letter and under the label that the
// return gives that field, and in a table of columns under its column's heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lodgment/VrxTestSupport.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "support/LayoutFields.h"
#include "printing/PrintTestSupport.h"
#include "support/RecordingCanvas.h"

namespace ovix {
namespace formlabelstest_cpp {

using testing::DrawnItem;

// What a field prints beside: the letter of its box (a code box: the letter of the box it
// is the code of), the label of its line and, under a row of column headings, its heading.
// A list field names the cell of its first row it is checked by. A question the printout
// answers itself names the answer it prints.
struct Beside {
  // Number of the field in the return. Together with `cell` it is the key that ties an entry to
  // the records of the layout, so one number may stand several times on a page: 404 has seven
  // entries on page 3 of MAINFORM, for cells 0 to 6.
  int field;
  // Compared exactly with the letter read from the print. An empty string is a claim too: it says
  // that no letter is to be found there. An amount and its code share a letter, as 81 and 82 both
  // have "A" on page 5 of MAINFORM, while 55 has none although 56 on the same line has "K".
  std::string letter;
  // Compared exactly as well, empty or not, and fields on one line carry the same label, as 268
  // and 269 do. For a list cell the printed label is not read and counts as empty, so an entry
  // with a `cell` must leave this empty or it will be reported as out of place.
  std::string label;
  // Unlike the letter and the label, an empty heading switches the check off: the print is then
  // not asked for one. Fill it wherever columns could be swapped, as for 285 and 286, which share
  // a label and are told apart by their letter and by "Primary production" against "Non-primary
  // production".
  std::string heading = {};
  // Position within the list's row, counted from 0, or -1 for a single field. The sign also picks
  // the way the value is found: a single field by emptying it and seeing what goes from the page,
  // a list cell by looking for its text.
  int cell = -1;
  // For a field whose printed text does not depend on what the return holds, so that emptying it
  // need not change the page. Texts equal to the answer are then taken as its value, as "N" is for
  // field 275. They are all held to the same place, so the answer should stand on its page just
  // once.
  std::string printedAnswer = {};
};

// A printed page of a form: the print screen's tick that prints it and, for a schedule of
// worksheet rows, the worksheet (one row is printed).
struct FormPage {
  // Pages with the same layout name are checked together from shared prints, and the layout's
  // records are looked up by this name.
  std::string layout;
  // Counted from 1 and used in two ways: to pick the layout's records for the page, and as the
  // page number in the finished report. The two agree because a print holds the one ticked item,
  // so page 3 of the layout has to come out as page 3 of the report.
  int page;
  // Taken from the first entry of a layout and used for all its pages, so the entries of one
  // layout must carry the same tick.
  PrintItem item;
  // Zero for a form that is not printed from worksheet rows. Like the tick, it is read from the
  // first entry of the layout only. Any other number makes PrintReturn put the working fields in
  // row 1 of that worksheet; with zero they are not filled at all.
  int worksheet;
  // Has to match the layout's records for the page in both directions. An entry with no value on
  // the page is reported as not printed, and a record without an entry as having no place. Adding
  // a field to a layout page therefore means adding it here too. The order of the entries does not
  // affect the result.
  std::vector<Beside> fields;
};

// ---- The pages, from the return's field lists ----

const std::vector<FormPage>& Pages() {
  // Built on the first call and kept until the program ends, so the test can hold pointers to the
  // entries. The 21 pages belong to five layouts. A field that prints on several pages needs an
  // entry on each, and its place may differ: 120 has no letter on page 6 of MAINFORM and "E" on
  // page 7. Numbers are also reused between worksheets: 711 is a gain on shares in SCHEDCGT and an
  // address line in RENT, which works because the two are filled in separate prints.
  static const std::vector<FormPage> pages = {
      {"MAINFORM", 1, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        {1715, "", ""},  // "Lodgment Ref No:  " and the receipt, under the title
        {2, "", "Are you an Australian resident?"},
        {6, "", "Title (Mr, Mrs, Miss, Ms, other)"},
        {7, "", "Your family name"},
        {576, "", "Your first given name"},
        {577, "", "Your other given names"},
        {4, "", "Sex: male"},
        {5, "", "Sex: female"},
        {10, "", "Has any part of your name changed since your last tax return?"},
        {384, "", "Your previous family name"},
        {11, "", "Address line 1"},
        {12, "", "Address line 2"},
        {13, "", "Suburb or town"},
        {14, "", "State and postcode"},
        {15, "", "State and postcode"},
        {16, "", "Country if not Australia"},
        {21, "", "Address line 1"},
        {22, "", "Address line 2"},
        {23, "", "Suburb or town"},
        {24, "", "State and postcode"},
        {25, "", "State and postcode"},
        {26, "", "Country if not Australia"},
        {27, "", "Your date of birth"},
        {31, "", "If the taxpayer has died, the date of death"},
        {28, "", "Your daytime phone number: area code and number"},
        {18, "", "Has your postal address changed since your last tax return?"},
        {32, "", "Final tax return: you will not need to lodge a tax return in the future"},
        {29, "", "Your daytime phone number: area code and number"}}},
      {"MAINFORM", 2, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        {34, "", "Do you want your refund paid straight into your account?"},
        {35, "", "BSB number"},
        {36, "", "Account number"},
        {37, "", "Account name"},
        {262, "", "Spouse's family name"},
        {580, "", "Spouse's first given name"},
        {581, "", "Spouse's other given names"},
        {265, "", "Spouse's date of birth"},
        {266, "", "Did you have a spouse for the full year?"},
        {268, "", "Spouse for only part of the year: from and to"},
        {269, "", "Spouse for only part of the year: from and to"},
        {270, "O", "Spouse's taxable income"},
        {809, "T", "Spouse's share of trust income on which the trustee is assessed"},
        {810, "U", "Distributions on which family trust distribution tax was paid"},
        {808, "S", "Spouse's total reportable fringe benefits amounts"},
        {271, "P", "Amount of Australian Government benefits"},
        {272, "Q", "Exempt pension income"},
        {273, "R", "Spouse's separate net income"},
        {250, "", "Spouse's sex: male"},
        {251, "", "Spouse's sex: female"},
        {249, "", "Spouse's customer reference number"},
        {2074, "", "Do you transfer your unused 30% child care tax rebate to your spouse?"},
        {2075, "", "Spouse's tax file number"},
        {39, "", "Your main salary and wage occupation"},
        {38, "", "Occupation code"},
        {997, "", "Tax agent number"},
        {994, "", "Tax agent's contact name"},
        {995, "", "Tax agent's telephone number: area code and number"},
        {996, "", "Tax agent's telephone number: area code and number"},
        {993, "", "Tax agent's reference for you"}}},
      {"MAINFORM", 3, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        {404, "", "", "Payer's name", 1},
        {404, "", "", "Payer's ABN", 0},
        {404, "", "", "Tax withheld", 6},
        {404, "", "", "Gross payment", 2},
        {404, "", "", "Lump sum A", 3},
        {404, "", "", "Type", 4},
        {404, "", "", "Lump sum B", 5},
        {1347, "", "Total tax withheld from salary or wages"},
        {55, "", "Tax withheld and gross amount"},
        {56, "K", "Tax withheld and gross amount"},
        {58, "R", "Lump sum A and type"},
        {1435, "R", "Lump sum A and type"},
        {60, "H", "Lump sum B: 5% of the total"},
        {61, "I", "Assessable amount of the termination payments"},
        {64, "", "Tax withheld and gross amount"},
        {65, "A", "Tax withheld and gross amount"},
        {66, "", "Tax withheld and gross amount"},
        {67, "B", "Tax withheld and gross amount"},
        {408, "", "", "Description", 0},
        {408, "", "", "Gross amount", 1},
        {408, "", "", "Tax withheld", 2},
        {70, "", "Total tax withheld and total gross amount"},
        {71, "J", "Total tax withheld and total gross amount"}}},
      {"MAINFORM", 4, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        {385, "", "Tax withheld and income"},
        {386, "O", "Tax withheld and income"},
        {72, "", "Total tax withheld"},
        {126, "W", "Reportable fringe benefits"},
        {409, "", "", "Financial institution or account", 0},
        {409, "", "", "Your share", 1},
        {73, "L", "Gross interest"},
        {74, "M", "TFN amounts withheld from gross interest"},
        {2007, "", "", "Company or payer", 0},
        {2007, "", "", "Amount", 1},
        {75, "S", "Unfranked amount"},
        {76, "T", "Franked amount"},
        {77, "U", "Franking credit"},
        {78, "V", "TFN amounts withheld from dividends"},
        {96, "", "Taxable income or loss"}}},
      {"MAINFORM", 5, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        {81, "A", "Amount claimed and action code"},
        {82, "A", "Amount claimed and action code"},
        {83, "B", "Amount claimed"},
        {84, "C", "Amount claimed and action code"},
        {85, "C", "Amount claimed and action code"},
        {86, "D", "Amount claimed and action code"},
        {87, "D", "Amount claimed and action code"},
        {88, "E", "Amount claimed"},
        {1334, "K", "Amount claimed"},
        {89, "I", "Amount claimed"},
        {90, "J", "Amount claimed"},
        {92, "Y", "Amount claimed"},
        {93, "M", "Amount claimed"},
        {208, "Q", "Primary production losses"},
        {209, "R", "Non-primary production losses"},
        {2040, "", "Primary production losses carried forward from earlier income years"},
        {2041, "", "Non-primary production losses carried forward from earlier income years"}}},
      {"MAINFORM", 6, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        {99, "A", "Amount and claim code"},
        {100, "A", "Amount and claim code"},
        {97, "S", "Separate net income of child-housekeeper or housekeeper"},
        {103, "N", "Tax offset code and veteran code"},
        {1311, "N", "Tax offset code and veteran code"},
        {68, "P", "Tax offset code and veteran code"},
        {2312, "P", "Tax offset code and veteran code"},
        {109, "S", "Tax offset amount"},
        {106, "F", "Tax offset amount"},
        {120, "", "Did you have private hospital cover for the whole year?"},
        {973, "", "", "Health fund ID", 0},
        {973, "", "", "Membership number", 1},
        {973, "", "", "Type of cover", 2},
        {973, "", "", "Item", 4},
        {2236, "", "Do you want to claim the 30% child care tax rebate?"},
        {112, "", "Total tax offsets"}}},
      {"MAINFORM", 7, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        {113, "Y", "Number of dependent children and students"},
        {114, "V", "Full Medicare levy exemption: number of days"},
        {115, "W", "Exemption category"},
        {116, "T", "Half Medicare levy exemption: number of days"},
        {117, "A", "Number of days you do not have to pay the surcharge"},
        {118, "Y", "Number of dependent children"},
        {120, "E", "Were you and your dependants covered by private hospital insurance all year?"},
        {121, "J", "Excepted net income and action code"},
        {122, "J", "Excepted net income and action code"},
        {124, "N", "Date you became or stopped being a resident"},
        {123, "M", "Number of months you were a resident"},
        {125, "H", "Income as a full-time student"},
        {107, "G", "Amount"},
        {226, "L", "Amount of interest"}}},
      {"MAINFORM", 8, piTaxReturn, 0,
       {{1, "", "Tax file number"},
        // Answered by the pages printed: the return form alone holds no schedule.
        {275, "", "Have you included a schedule of additional information?", "", -1, "N"},
        {96, "", "Taxable income or loss"},
        {72, "", "Total tax withheld"},
        {112, "", "Total tax offsets"}}},

      {"SUPPLEMENT", 1, piSupplement, 0,
       {{1, "", "Tax file number"},
        {146, "N", "Primary production: distribution from partnerships"},
        {147, "L", "Primary production: share of net income from trusts and code"},
        {985, "L", "Primary production: share of net income from trusts and code"},
        {148, "I", "Landcare operations and water facility expenses"},
        {149, "X", "Other deductions relating to distribution and code"},
        {1227, "X", "Other deductions relating to distribution and code"},
        {151, "O", "Non-primary production: distribution from partnerships"},
        {152, "U", "Non-primary production: share of net income from trusts and code"},
        {986, "U", "Non-primary production: share of net income from trusts and code"},
        {153, "J", "Landcare operations expenses"},
        {154, "Y", "Other deductions relating to distribution and code"},
        {1229, "Y", "Other deductions relating to distribution and code"},
        {156, "P", "Share of credit for tax withheld where ABN not quoted"},
        {158, "Q", "Share of franking credit from franked dividends"},
        {159, "R", "Share of credit for TFN amounts withheld"},
        {160, "S", "Share of credit for tax paid by trustee"},
        {1583, "A", "Share of credit for foreign resident withholding"},
        {388, "M", "Tax withheld: voluntary agreement"},
        {389, "N", "Tax withheld where ABN not quoted"},
        {390, "O", "Tax withheld: labour hire or other specified payments"},
        {387, "A", "Net personal services income"}}},
      {"SUPPLEMENT", 2, piSupplement, 0,
       {{1, "", "Tax file number"},
        {166, "M", "Tax withheld: voluntary agreement"},
        {165, "N", "Tax withheld where ABN not quoted"},
        {2043, "", "Tax withheld: foreign resident withholding"},
        {168, "O", "Tax withheld: labour hire or other specified payments"},
        {163, "B", "Net primary production income or loss from business"},
        {164, "C", "Net non-primary production income or loss from business"},
        {383, "F", "Deferred losses from partnership activities"},
        {391, "G", "Deferred losses from sole trader activities"},
        {2216, "", "Primary production deferred losses"},
        {2217, "", "Non-primary production deferred losses"},
        {392, "I", "Total deferred losses"},
        {167, "D", "Net farm management deposits or repayments"},
        {170, "G", "Did you have a capital gains tax event during the year?"},
        {174, "A", "Net capital gain"},
        {169, "H", "Total current year capital gains"},
        {175, "V", "Net capital losses carried forward to later income years"},
        {179, "I", "Did you have a direct or indirect interest in a controlled foreign company?"},
        {180, "K", "Amount of CFC income"},
        {182, "W", "Have you ever transferred property or money to a non-resident trust?"},
        {183, "B", "Amount of transferor trust income"},
        {185, "J", "Did you have an interest in a foreign investment fund or a foreign life policy?"},
        {186, "C", "Amount of FIF and FLP income"}}},
      {"SUPPLEMENT", 3, piSupplement, 0,
       {{1, "", "Tax file number"},
        {970, "E", "Assessable foreign source income"},
        {187, "L", "Net foreign employment and pension income (no UPP) and code"},
        {188, "L", "Net foreign employment and pension income (no UPP) and code"},
        {189, "D", "Net foreign pension or annuity income with a UPP"},
        {190, "M", "Other net foreign source income"},
        {2006, "F", "Australian franking credits from a New Zealand company"},
        {191, "N", "Exempt foreign employment income"},
        {192, "O", "Foreign tax credits"},
        {194, "P", "During the year did you own assets outside Australia of $50,000 or more?"},
        {195, "P", "Gross rent"},
        {196, "Q", "Interest deductions"},
        {197, "F", "Capital works deductions"},
        {198, "U", "Other rental deductions"},
        {199, "", "Net rent"},
        {200, "W", "Bonus amount and code"},
        {201, "W", "Bonus amount and code"},
        {206, "E", "Tax withheld from lump sums in arrears"},
        {207, "Z", "Taxable professional income"},
        {448, "", "", "Description", 0},
        {448, "", "", "Amount", 1},
        {847, "", "", "Description", 0},
        {847, "", "", "Code", 1},
        {847, "", "", "Amount", 2}}},
      {"SUPPLEMENT", 4, piSupplement, 0,
       {{1, "", "Tax file number"},
        {210, "G", "Amount claimed"},
        {211, "Y", "Amount claimed"},
        {574, "", "", "Name of fund or RSA", 1},
        {574, "", "", "Last contribution", 0},
        {574, "", "", "Account number", 2},
        {574, "", "", "Fund ABN", 3},
        {574, "", "", "Fund TFN", 4},
        {574, "", "", "Amount paid", 5},
        {574, "", "", "Deduction claimed", 6},
        {214, "H", "Total amount claimed"},
        {1304, "I", "Amount claimed"},
        {462, "", "", "Description", 0},
        {462, "", "", "Expense type", 1},
        {462, "", "", "Amount", 2},
        {216, "Q", "Election expenses"},
        {218, "A", "Contributions and offset"},
        {219, "B", "Contributions and offset"},
        {220, "C", "Tax offset amount"},
        {221, "D", "20% tax offset on net medical expenses over the threshold amount"},
        {222, "E", "Tax offset amount"},
        {955, "F", "Tax offset amount and code"},
        {884, "F", "Tax offset amount and code"},
        {2037, "", "Net income from working - supplementary section"},
        {2109, "", "", "STS group turnover", 0},
        {2109, "", "", "Net STS income", 1},
        {2109, "", "", "Code", 2},
        {223, "R", "Amount and action code"},
        {224, "R", "Amount and action code"}}},

      // The business and professional items schedule; its P1 is the personal services
      // income schedule.
      {"BUSINESS", 1, piBusiness, 0,
       {{1, "", "Tax file number"},
        {2020, "", "Did you receive personal services income as a sole trader?"},
        {1335, "", "Did you satisfy the results test?"},
        {177, "", "Have you received a personal services business determination?"},
        {1337, "", "Did you receive 80% or more of your PSI from one source?"},
        {826, "", "Did you satisfy the unrelated clients test?"},
        {827, "", "Did you satisfy the employment test?"},
        {828, "", "Did you satisfy the business premises test?"},
        {131, "M", "PSI: voluntary agreement"},
        {157, "N", "PSI where ABN not quoted"},
        {261, "O", "PSI: labour hire or other specified payments"},
        {264, "J", "Other PSI"},
        {284, "K", "Deductions for payments to associates for principal work"},
        {372, "L", "Total amount of other deductions against PSI"},
        {274, "", "Description"},
        {984, "B", "Industry code"},
        {381, "K", "Number"},
        {393, "L", "Code"},
        {278, "", "Business name"},
        {382, "A", "Australian business number"},
        {279, "", "Address line 1"},
        {280, "", "Address line 2"},
        {281, "", "Suburb or town"},
        {282, "", "State and postcode"},
        {283, "", "State and postcode"},
        {529, "", "Did you sell goods or services using the Internet?"},
        {1080, "", "Are you eligible to enter the STS?"},
        {1082, "", "Are you electing to enter the STS?"},
        {1440, "", "Are you continuing in the STS?"},
        {1085, "", "Are you grouped with another business?"},
        {1443, "", "Eligible but choosing to leave?"},
        {1446, "", "No longer eligible?"}}},
      {"BUSINESS", 2, piBusiness, 0,
       {{1, "", "Tax file number"},
        {285, "B", "Gross payments where ABN not quoted", "Primary production"},
        {286, "C", "Gross payments where ABN not quoted", "Non-primary production"},
        {2038, "D", "Gross payments: foreign resident withholding", "Primary production"},
        {2039, "E", "Gross payments: foreign resident withholding", "Non-primary production"},
        {288, "F", "Gross payments: voluntary agreement", "Primary production"},
        {289, "G", "Gross payments: voluntary agreement", "Non-primary production"},
        {593, "H", "Gross payments: labour hire and other", "Primary production"},
        {594, "I", "Gross payments: labour hire and other", "Non-primary production"},
        {291, "J", "Assessable government industry payments", "Primary production"},
        {293, "K", "Assessable government industry payments", "Non-primary production"},
        {292, "", "Action codes of the government industry payments", "Primary production"},
        {294, "", "Action codes of the government industry payments", "Non-primary production"},
        {296, "L", "Other business income", "Primary production"},
        {297, "M", "Other business income", "Non-primary production"},
        {304, "N", "Opening stock"},
        {307, "O", "Purchases and other costs"},
        {310, "P", "Closing stock and code"},
        {311, "P", "Closing stock and code"},
        {2044, "Q", "Foreign resident withholding expenses"},
        {317, "R", "Contractor, sub-contractor and commission expenses"},
        {320, "S", "Superannuation expenses"},
        {323, "T", "Bad debts"},
        {326, "U", "Lease expenses"},
        {329, "V", "Rent expenses"},
        {332, "W", "Interest expenses within Australia"},
        {335, "X", "Interest expenses overseas"},
        {338, "Y", "Depreciation expenses and action code"},
        {2009, "Y", "Depreciation expenses and action code"}}},
      {"BUSINESS", 3, piBusiness, 0,
       {{1, "", "Tax file number"},
        {341, "Z", "Motor vehicle expenses and action code"},
        {342, "Z", "Motor vehicle expenses and action code"},
        {345, "A", "Repairs and maintenance"},
        {348, "B", "All other expenses"},
        {349, "C", "Total expenses", "Primary production"},
        {350, "D", "Total expenses", "Non-primary production"},
        {1236, "E", "Net income or loss from business this year", "Primary production"},
        {1237, "F", "Net income or loss from business this year", "Non-primary production"},
        {1239, "G", "Deferred non-commercial losses of prior years", "Primary production"},
        {1240, "H", "Deferred non-commercial losses of prior years", "Non-primary production"},
        {363, "I", "Income reconciliation adjustments"},
        {376, "J", "Expense reconciliation adjustments"},
        {357, "", "Deduction for environmental protection expenses"},
        {1232, "K", "Section 40-880 deduction"},
        {1235, "", "Business deduction for project pool"},
        {360, "L", "Landcare operations and decline in value of water facility"},
        {365, "N", "Trade debtors"},
        {366, "O", "Trade creditors"},
        {367, "P", "Total salary and wage expenses and code"},
        {368, "P", "Total salary and wage expenses and code"},
        {369, "Q", "Payments to associated persons"},
        {1345, "R", "Intangible depreciating assets first deducted"},
        {370, "S", "Other depreciating assets first deducted"},
        {1346, "T", "Termination value of intangible depreciating assets"},
        {371, "U", "Termination value of other depreciating assets"},
        {373, "", "Trading stock election"},
        {377, "V", "Hours taken to prepare and complete this schedule"}}},
      {"BUSINESS", 4, piBusiness, 0,
       {{1, "", "Tax file number"},
        {227, "", "Description of activity"},
        {231, "", "Industry code"},
        {228, "", "Partnership or sole trader (P or S) and type of loss"},
        {229, "", "Partnership or sole trader (P or S) and type of loss"},
        {2085, "", "Private ruling: type, year and number"},
        {2088, "", "Private ruling: type, year and number"},
        {2091, "", "Private ruling: type, year and number"},
        {230, "", "Deferred non-commercial loss from a prior year"},
        {1339, "", "Net loss amount"},
        {233, "", "Description of activity"},
        {237, "", "Industry code"},
        {234, "", "Partnership or sole trader (P or S) and type of loss"},
        {235, "", "Partnership or sole trader (P or S) and type of loss"},
        {2086, "", "Private ruling: type, year and number"},
        {2089, "", "Private ruling: type, year and number"},
        {2092, "", "Private ruling: type, year and number"},
        {236, "", "Deferred non-commercial loss from a prior year"},
        {1340, "", "Net loss amount"},
        {239, "", "Description of activity"},
        {243, "", "Industry code"},
        {240, "", "Partnership or sole trader (P or S) and type of loss"},
        {241, "", "Partnership or sole trader (P or S) and type of loss"},
        {2087, "", "Private ruling: type, year and number"},
        {2090, "", "Private ruling: type, year and number"},
        {2093, "", "Private ruling: type, year and number"},
        {242, "", "Deferred non-commercial loss from a prior year"},
        {1341, "", "Net loss amount"},
        {1342, "", "Deduction for low cost assets (less than $1000)"},
        {1343, "", "Deduction for general pool assets (less than 25 years)"},
        {1344, "", "Deduction for long life pool assets (25 years or more)"}}},

      {"SCHEDCGT", 1, piCapitalGainsSchedule, 469,
       {{1, "", "Tax file number"},
        {7, "", "Taxpayer's name"},
        {8, "", "Taxpayer's name"},
        {711, "", "Shares in companies on an Australian exchange", "Indexation method"},
        {712, "", "Shares in companies on an Australian exchange", "Discount method"},
        {713, "", "Shares in companies on an Australian exchange", "Other capital gains"},
        {714, "", "Other shares", "Indexation method"},
        {715, "", "Other shares", "Discount method"},
        {716, "", "Other shares", "Other capital gains"},
        {717, "", "Units in unit trusts", "Indexation method"},
        {718, "", "Units in unit trusts", "Discount method"},
        {719, "", "Units in unit trusts", "Other capital gains"},
        {720, "", "Collectables", "Indexation method"},
        {721, "", "Collectables", "Discount method"},
        {722, "", "Collectables", "Other capital gains"},
        {723, "", "Real estate situated in Australia", "Indexation method"},
        {724, "", "Real estate situated in Australia", "Discount method"},
        {725, "", "Real estate situated in Australia", "Other capital gains"},
        {726, "", "Other real estate", "Indexation method"},
        {727, "", "Other real estate", "Discount method"},
        {728, "", "Other real estate", "Other capital gains"},
        {729, "", "Other CGT assets and any other CGT events", "Indexation method"},
        {730, "", "Other CGT assets and any other CGT events", "Discount method"},
        {731, "", "Other CGT assets and any other CGT events", "Other capital gains"},
        {735, "", "Capital losses of the year", "Indexation method"},
        {736, "", "Capital losses of the year", "Discount method"},
        {737, "", "Capital losses of the year", "Other capital gains"}}},
      {"SCHEDCGT", 2, piCapitalGainsSchedule, 469,
       {{1, "", "Tax file number"},
        {7, "", "Taxpayer's name"},
        {8, "", "Taxpayer's name"},
        {739, "E", "Current year capital losses applied", "Indexation method"},
        {740, "F", "Current year capital losses applied", "Discount method"},
        {741, "G", "Current year capital losses applied", "Other capital gains"},
        {743, "I", "Prior year net capital losses applied", "Indexation method"},
        {744, "J", "Prior year net capital losses applied", "Discount method"},
        {745, "K", "Prior year net capital losses applied", "Other capital gains"},
        {747, "M", "Capital losses transferred in", "Indexation method"},
        {748, "N", "Capital losses transferred in", "Discount method"},
        {749, "", "Capital losses transferred in", "Other capital gains"},
        {1105, "", "From assets that are not active assets", "Indexation method"},
        {1106, "", "From assets that are not active assets", "Discount method"},
        {1107, "", "From assets that are not active assets", "Other capital gains"},
        {1108, "", "From active assets", "Indexation method"},
        {1109, "", "From active assets", "Discount method"},
        {1110, "", "From active assets", "Other capital gains"},
        {1114, "", "CGT discount on gains from assets that are not active assets"},
        {1115, "", "CGT discount on gains from active assets"}}},
      {"SCHEDCGT", 3, piCapitalGainsSchedule, 469,
       {{1, "", "Tax file number"},
        {7, "", "Taxpayer's name"},
        {8, "", "Taxpayer's name"},
        {1116, "", "Small business active asset reduction", "Indexation method"},
        {1117, "", "Small business active asset reduction", "Discount method"},
        {1118, "", "Small business active asset reduction", "Other capital gains"},
        {1119, "", "Small business retirement exemption", "Indexation method"},
        {1120, "", "Small business retirement exemption", "Discount method"},
        {1121, "", "Small business retirement exemption", "Other capital gains"},
        {1122, "", "Small business roll-over", "Indexation method"},
        {1123, "", "Small business roll-over", "Discount method"},
        {1124, "", "Small business roll-over", "Other capital gains"},
        {1125, "", "Total of the discount and concessions", "Indexation method"},
        {1126, "", "Total of the discount and concessions", "Discount method"},
        {1127, "", "Total of the discount and concessions", "Other capital gains"},
        {1128, "", "Net capital gains", "Indexation method"},
        {1129, "", "Net capital gains", "Discount method"},
        {1130, "", "Net capital gains", "Other capital gains"},
        {1132, "", "Net capital losses from collectables"},
        {1133, "", "Net capital losses from all other CGT assets and events"},
        {1134, "J", "Amount"},
        {1135, "K", "CGT asset type or CGT event code"}}},
      {"SCHEDCGT", 4, piCapitalGainsSchedule, 469,
       {{1, "", "Tax file number"},
        {7, "", "Taxpayer's name"},
        {8, "", "Taxpayer's name"},
        {1136, "", "Did you choose a roll-over?"},
        {1137, "", "Your interest before the roll-over"},
        {1138, "", "Your interest after the roll-over"},
        {1139, "", "Amount of the roll-over"},
        {1140, "", "Did you choose a scrip for scrip roll-over?"},
        {1142, "F", "Number of interests"},
        {1143, "G", "Tax file number of the entity"},
        {1144, "H", "Market value of the interests received"},
        {1145, "I", "Cost base of the interests given"},
        {1146, "J", "Capital proceeds"},
        {1147, "K", "Cost base of the interests received"},
        {1148, "", "Was there a common stakeholder?"},
        {1150, "M", "Amount of the common stakeholder's interest"},
        {1151, "", "Did you receive shares under an employee share scheme?"},
        {1153, "", "Did the same majority underlying ownership continue?"},
        {1155, "", "Answer to the further question on ownership"},
        {1157, "Q", "Amount at label Q"},
        {1158, "", "Answer at label R"},
        {1160, "S", "Amount at label S"},
        {1161, "", "Answer at label T"},
        {1163, "U", "Amount at label U"},
        {1164, "", "Answer at label V"},
        {1166, "W", "Amount at label W"}}},

      {"RENT", 1, piRentalProperty, 4,
       {{710, "", "Address of property"},
        {711, "", ""},
        {712, "", "Suburb or town"},
        {713, "", "State"},
        {714, "", "Postcode"},
        {715, "", "Date the property first earned rental income"},
        {716, "", "Weeks the property was rented this year"},
        {717, "", "(A) Rental income"},
        {743, "", "(B) Rental related income"},
        {718, "", "Other rental related income"},
        {742, "", "Profit on sale of assets"},
        {719, "", "(C) Gross rent (A + B)"},
        {740, "", "Net rental income or loss"},
        {720, "", "(D) Advertising for tenants"},
        {721, "", "(E) Body corporate fees"},
        {722, "", "(F) Borrowing expenses"},
        {723, "", "(G) Cleaning"},
        {724, "", "(H) Council rates"},
        {725, "", "(I) Capital allowances on plant"},
        {726, "", "(J) Gardening and lawn mowing"},
        {727, "", "(K) Insurance"},
        {728, "", "(L) Interest on loans"},
        {729, "", "(M) Land tax"},
        {730, "", "(N) Legal fees"},
        {731, "", "(O) Pest control"},
        {732, "", "(P) Property agent fees and commission"},
        {733, "", "(Q) Repairs and maintenance"},
        {734, "", "(R) Capital works deductions"},
        {735, "", "(S) Stationery, telephone and postage"},
        {736, "", "(T) Travel expenses"},
        {737, "", "(U) Water charges"},
        {738, "", "(V) Sundry rental expenses"},
        {739, "", "(W) Total expenses"}}},
  };
  return pages;
}

// ---- Filling the return ----

using Record = testing::LayoutField;
using testing::CellText;
using testing::WorkingField;

// Builds the print screen's report of the page's tick with every field of the layout
// filled but `left`, the way a return holds them: a schedule of worksheet rows in row 1.
void PrintReturn(const FormPage& page, const std::vector<Record>& records, int left) {
  // Starts from nothing each time, so that no value, receipt or worksheet row of the print before
  // can show up in this one. The old report is dropped before the store is freed, the same order
  // as in TearDown.
  CurrentReport.reset();
  FreeFieldStore();
  CreateFieldStore();
  InitTextVariables();
  // The single fields alone take part in the leaving out. List cells are filled separately below,
  // because their values are found by text and not by comparing two prints.
  const std::vector<Record> singles = testing::SingleLayoutFields(records);
  // Runs twice with opposite flags: once for the fields of the return itself and once, inside the
  // row callback, for the working fields of a worksheet. A field belongs to exactly one of the two
  // rounds.
  auto fill = [&](bool working) {
    // The value number k is the field's position in the whole list, counted even for the field
    // that is skipped, so the others get the same number in every print. Take singles 1, 2 and 6
    // with 2 left out: 1 still gets 0 and 6 still gets 2. With a running count 6 would get 1, and
    // a change in its text would be mistaken for the value of field 2. The full print passes 0 as
    // `left`, a number that no entry of the tables has.
    for (std::size_t k = 0; k < singles.size(); ++k)
      if (singles[k].field != left && WorkingField(singles[k].field) == working) testing::FillLayoutField(singles[k], static_cast<int>(k));
  };
  fill(false);
  // Filled whatever `left` is, so list cells are the same in the full print and in the others and
  // drop out when the two are compared.
  testing::FillLayoutLists(records);
  // The print fills the lodgment reference (1715) from the receipt of a lodged return.
  if (left != 1715) SetFieldStr(1479, "REF123");
  // The working fields are filled from within the callback, while row 1 is being added, and not
  // with the other fields before it. That way their values belong to the row that the schedule
  // prints.
  if (page.worksheet) lodgment::vrxtest::AddWorksheetRow(page.worksheet, 1, [&] { fill(true); });
  // A single tick keeps other forms out of the report. With a second one, pages of another form
  // could come first, and the page numbers of the tables would no longer fit the report.
  PrintSelection only;
  only.set(page.item);
  BuildPrintReport(only, {});
}

// ---- Reading the printed page ----

using testing::ValuePlaces;
using testing::PreviewTexts;
using testing::SameItem;

// What `before` shows that `after` does not.
std::vector<DrawnItem> Gone(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after) {
  // A one-way difference: texts that appear in `after` alone are ignored. Items are matched by
  // SameItem and not by index, so a missing text does not upset the ones behind it: a, b, c
  // against a, c gives b. Repeats are not counted, as one match in `after` is enough to keep all
  // equal items of `before` out of the result. With an empty `after` everything in `before` is
  // returned.
  std::vector<DrawnItem> out;
  for (const DrawnItem& d : before)
    if (std::none_of(after.begin(), after.end(), [&](const DrawnItem& a) { return SameItem(a, d); })) out.push_back(d);
  return out;
}

// Gives an empty list when there is no report. The fields of the page then end up in the list of
// faults as not printed, and the test does not stop on a null pointer.
std::vector<DrawnItem> PageTexts(int page) { return CurrentReport ? PreviewTexts(*CurrentReport, page) : std::vector<DrawnItem>{}; }

class FormLabelsTest : public ::testing::Test {
 protected:
  // Provides the store that the first PrintReturn frees. From then on each PrintReturn leaves a
  // new one behind, and TearDown frees the last of them.
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }
  // As a member it is constructed before SetUp and destroyed after TearDown, so the fake is in
  // place for all the prints of the test.
  testing::FakeDialogs dialogs;
};

// Every page of the form: what each field prints beside, against what the return gives it.
TEST_F(FormLabelsTest, EveryFieldPrintsBesideItsOwnLetterAndLabel) {
  std::map<std::string, std::vector<const FormPage*>> layouts;
  // Pages keep their table order within a layout, so the front of each list is the layout's first
  // entry in the table. The pointers stay good because the table is static and is not changed.
  for (const FormPage& p : Pages()) layouts[p.layout].push_back(&p);
  // Faults are gathered as text and reported together at the end, so that one run shows all the
  // misplaced fields and not just the first.
  std::vector<std::string> faults;
  for (const auto& [name, pages] : layouts) {
    const std::vector<Record> records = testing::LayoutFields(name);
    // Stops here with the layout's name. Going on with no records would fill no field from the
    // layout and bury the cause under a "not printed" line for one entry after another.
    ASSERT_FALSE(records.empty()) << name;
    // Stands for the whole layout: PrintReturn uses just its tick and its worksheet number, which
    // the pages of a layout have in common.
    const FormPage& any = *pages.front();
    // The full print, with nothing left out, against which all the later prints of this layout are
    // compared.
    PrintReturn(any, records, 0);
    std::map<int, std::vector<DrawnItem>> full;
    // The texts are copied out now because the next PrintReturn throws this report away. They are
    // needed again for the comparisons and for the search for list cells and printed answers.
    for (const FormPage* p : pages) full[p->page] = PageTexts(p->page);
    // The value of each single field: what its page no longer shows when it is left empty.
    std::map<std::pair<int, int>, std::vector<DrawnItem>> values;  // (page, field)
    // One more print for each single field: a layout with 30 of them is built 31 times, counting
    // the full print. This is where most of the test's work lies, and it grows with each field
    // added to a layout.
    for (const Record& r : testing::SingleLayoutFields(records)) {
      PrintReturn(any, records, r.field);
      for (const FormPage* p : pages) {
        // Emptying a field may also alter pages on which it has no record of its own. Such a
        // change is not taken for the field's value, so the pages without a record are passed
        // over.
        const bool there = std::any_of(records.begin(), records.end(),
                                       [&](const Record& x) { return x.field == r.field && x.page == p->page; });
        // Whatever goes from the page with the field counts as its value, be it one text or
        // several, and each is held to the field's place later. If nothing goes, an empty list is
        // stored and leads to "not printed". The page is part of the key because a field such as 1
        // prints on many pages.
        if (there) values[{p->page, r.field}] = Gone(full[p->page], PageTexts(p->page));
      }
    }
    for (const FormPage* p : pages) {
      const std::string where = name + " page " + std::to_string(p->page) + ", field ";
      // Collects the value texts of this page, from single fields and list cells alike.
      // ValuePlaces gets them beside the full page, which also holds the form's own wording, so
      // the list has to be complete before `printed` is made.
      std::vector<DrawnItem> all;
      for (const auto& [key, v] : values)
        if (key.first == p->page) all.insert(all.end(), v.begin(), v.end());
      // The texts of the list cells: their cell's text, wherever it stands.
      auto cellTexts = [&](const Beside& b) {
        // A cell counts as a number when some record of the layout shows it with a code other than
        // fcListCell. CellText is told so, because the text it returns is compared as a whole with
        // the printed one and must have the same form.
        const bool number = std::any_of(records.begin(), records.end(), [&](const Record& x) {
          return x.field == b.field && x.cell == b.cell && x.code != layout::fcListCell;
        });
        std::vector<DrawnItem> out;
        // Matched by text alone, wherever it stands, so a cell that prints in the wrong column is
        // still found and then reported with the place it was printed at. The price is that
        // another item with the same text on the page would be taken for the cell too.
        for (const DrawnItem& d : full[p->page])
          if (d.text == CellText(b.field, b.cell, number)) out.push_back(d);
        return out;
      };
      for (const Beside& b : p->fields) {
        // Single fields are in `all` already, through `values`; just the list cells are missing
        // from it.
        if (b.cell < 0) continue;
        const std::vector<DrawnItem> cells = cellTexts(b);
        all.insert(all.end(), cells.begin(), cells.end());
      }
      // The pairs of field and cell that the table names for this page. Single fields go in with
      // -1, so the list cells of a field do not stand in for a single field of the same number.
      std::set<std::pair<int, int>> listed;
      const ValuePlaces printed(full[p->page], all);
      for (const Beside& b : p->fields) {
        // Noted before anything is checked. If this came after the `continue` below, a field that
        // did not print would be reported a second time, as one that the return gives no place.
        listed.insert({b.field, b.cell});
        const std::string what = where + std::to_string(b.field) + (b.cell >= 0 ? " cell " + std::to_string(b.cell) : "");
        // A copy, as printed answers may be added to it. An entry whose field has no record on
        // this page finds no key in `values`; the lookup then yields an empty list, so a wrong
        // page or field number in the table shows up as "not printed".
        std::vector<DrawnItem> shown = b.cell >= 0 ? cellTexts(b) : values[{p->page, b.field}];
        // For field 275 this adds the texts "N" of the page, which emptying the field would not
        // bring out. It has to come before the test for an empty list, or the field would be
        // reported as not printed.
        if (!b.printedAnswer.empty())
          for (const DrawnItem& d : full[p->page])
            if (d.text == b.printedAnswer) shown.push_back(d);
        if (shown.empty()) {
          faults.push_back(what + ": not printed");
          continue;
        }
        // All texts of the field are checked, not just the first. A value drawn in two pieces must
        // have both at the same letter and label, and each misplaced piece gives a line of its
        // own.
        for (const DrawnItem& v : shown) {
          // For a list cell the label is taken as empty without looking, since a table's cells are
          // placed by their column heading. The letter is read for both kinds.
          const std::string letter = printed.Letter(v), label = b.cell >= 0 ? "" : printed.Label(v);
          // Read only when the entry names a heading. Otherwise both sides are empty and the
          // comparison below passes, whatever stands above the value.
          const std::string heading = b.heading.empty() ? "" : printed.Heading(v);
          // One difference in the three is enough, and the message gives the printed place first
          // and the expected one after it. If 56 lost its letter, it would read: printed at ""
          // "Tax withheld and gross amount", its place is "K" "Tax withheld and gross amount".
          if (letter != b.letter || label != b.label || heading != b.heading)
            faults.push_back(what + " (\"" + v.text + "\"): printed at \"" + letter + "\" \"" + label + "\"" +
                             (heading.empty() ? "" : " under \"" + heading + "\"") + ", its place is \"" + b.letter +
                             "\" \"" + b.label + "\"" + (b.heading.empty() ? "" : " under \"" + b.heading + "\""));
        }
      }
      // Every field the page prints has its place in the list above.
      for (const Record& r : records)
        if (r.page == p->page && !listed.count({r.field, r.cell}))
          faults.push_back(where + std::to_string(r.field) + (r.cell >= 0 ? " cell " + std::to_string(r.cell) : "") +
                           ": printed, but the return gives it no place on this page");
    }
  }
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  // The count is of fault lines, not of distinct fields: a field with two misplaced texts, or one
  // that is wrong on two pages, counts twice.
  EXPECT_TRUE(faults.empty()) << faults.size() << " fields out of place:\n" << report;
}

}  // namespace formlabelstest_cpp
}  // namespace ovix
