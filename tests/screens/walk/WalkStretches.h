#pragma once
// The new-user walk goes on item by item: each stretch starts on the first screen of its
// item (or group of items) as the stretch before it leaves it, types a typical return's
// answers through the screens and ends on the first screen after the item. The new-user
// walks (NewUserWalkTest, FamilyBusinessWalkTest, RemoteFamilyWalkTest) chain them in
// interview order from the program's start to the declaration; a stretch whose taxpayer
// none of them is (a senior, an STS business, a spouse for part of the year) runs in the
// return test of its items, from the first item of that test on.
#include <string>
#include <vector>

namespace ovix::testing {

class InterviewDriver;

// A new return from the program's start (51) to the personal details (201): no return
// files yet, so straight to a new file "CITIZEN" (TFN 123 456 782) in the return folder;
// no return of last year to roll over, no record keeping tool to import from, and the
// welcome screens read.
void WalkNewReturnFile(InterviewDriver& d);
// Who a new user is and where they live, as the personal details screens take it.
struct TNewUserDetails {
  const char* title;
  const char* surname;
  const char* givenName;
  bool female;
  const char* dateOfBirth;
  const char* street;  // the postal address, which is the home address too
  const char* suburb;
  const char* state;
  const char* postcode;
  const char* areaCode;
  const char* phone;
};
// The personal details (201 to 205): name, sex and date of birth (201), the postal
// address with the daytime phone (203) and the same home address (204).
void WalkPersonalDetails(InterviewDriver& d, const TNewUserDetails& who);
// The lodging requirement (205 to 219): tax was withheld, so a return must be lodged, now
// and in the years ahead.
void WalkLodgingRequirement(InterviewDriver& d);
// The simplified tax system questions (219 to 230): no business.
void WalkSimplifiedTaxSystem(InterviewDriver& d);
// The simplified tax system questions (219 to 230) of a sole trader who was not in the
// STS last year and, though eligible, does not elect to enter it.
void WalkSimplifiedTaxSystemNotElected(InterviewDriver& d);
// The spouse, the refund and the pre-fill offer (230 to 401) of a husband: his wife Mary
// Citizen, born 20 August 1970, for the whole year; the refund into a bank account, no
// consent to repay her Family Assistance debt from it, and nothing pre-filled.
void WalkWifeAndBank(InterviewDriver& d);
// The same of a wife: her husband Peter Citizen, born 2 November 1972, for the whole year.
void WalkHusbandAndBank(InterviewDriver& d);
// The spouse, the refund and the pre-fill offer (230 to 401): no spouse, the refund into
// a bank account, and nothing pre-filled.
void WalkSpouseAndBank(InterviewDriver& d);
// Items 1 to 4 (501 to 801) of a teacher: two payers, a car allowance and an employer's
// eligible termination payment (concessional component $1,000, taxed element $20,000).
void WalkSalaryToTerminationPayments(InterviewDriver& d);
// Items 1 to 5 (501 to 901) of a part-time receptionist: $18,000 of wages with $1,500
// withheld, and a sickness allowance of $2,000 with $200 withheld.
void WalkWagesAndSicknessAllowance(InterviewDriver& d);
// Items 6 to 13 and the managed funds section (901 to 1701): none of them.
void WalkNoPensionsOrInvestments(InterviewDriver& d);
// Items 5 to 9 (801 to 1301): a superannuation pension of item 7 and nothing else.
void WalkGovernmentPaymentsToFringeBenefits(InterviewDriver& d);

// Items 1 to 13 and the managed funds section (501 to 1701) of a sole trader: none of them.
void WalkNoIncomeBeforeBusiness(InterviewDriver& d);
// Items 10 to 13 and the managed funds section (1301 to 1701): two bank accounts without
// TFN amounts ($820.45 and $413.80), a franked dividend of $3,500 with $1,500 of franking
// credits and an unfranked one of $120.60, a managed fund statement (12U $850, 12Q $95.40,
// 17A $300, 17H $600), no partnership, a family trust's distribution of $2,000 of
// non-primary production income, and no personal services income.
void WalkInvestmentIncome(InterviewDriver& d);
// Items 14 and 15 (1701 to 1901) of a return without a business: no business, no
// deferred non-commercial losses.
void WalkNoBusiness(InterviewDriver& d);
// Items 16 and 17 (1901 to 2201): no farm management deposits, and a CGT event worked out
// in the capital gains module. Needs a capital gains module installed (tests install the
// stand-in module with the return file it is to leave behind).
void WalkFarmDepositsAndCapitalGains(InterviewDriver& d);
// Items 14 and 15, from the business question (1701) to the farm management deposits
// (1901): a plumber's sole-trader business with a payment summary from which tax was
// withheld, other business income, expenses and a carpentry activity whose loss is
// deferred. Needs the simplified tax system question answered (not in the STS).
void WalkBusiness(InterviewDriver& d);
// Items 16 to 22 (1901 to 2701): none of them.
void WalkNoOtherIncome(InterviewDriver& d);
// Items 18 to 22, from the foreign entities question (2201) to the income summary (2701):
// an interest in a controlled foreign company, a British pension from which foreign tax
// was withheld, two rental properties in the ACT (a house whose dishwasher is on the
// property's depreciation worksheet, and a flat with capital works typed by hand) and a
// life insurance bonus; no other income.
void WalkForeignRentAndOtherIncome(InterviewDriver& d);
// Items D1 to D4 (3601 to 4001) of an employee: car expenses by cents per kilometre, a
// taxi fare, a compulsory uniform and a course with its non-deductible expenses.
void WalkWorkExpenses(InterviewDriver& d);
// Items D5 to L1 (4001 to 5201) of an employee who also draws a pension of item 7: other
// work expenses, a gift, the D9 schedule of additional information (the deductible amount
// is left to Fiscora), a tax agent's fee, a personal superannuation contribution and a
// loss of an earlier year; no low-value pool and no project pool.
void WalkOtherDeductions(InterviewDriver& d);
// Items D1 to L1 (3601 to 5201): none of them.
void WalkNoDeductions(InterviewDriver& d);
// Item D6 (4101 to 4201) without a low-value pool.
void WalkLowValuePool(InterviewDriver& d);
// Item D14 (4901 to 5001) without a project pool.
void WalkProjectPool(InterviewDriver& d);

// Item T1 (5501 to 5601) without a dependant.
void WalkNoDependants(InterviewDriver& d);
// Items T2 and T3 (5601 to the first screen of item T4) of a taxpayer below the pension
// and veteran ages: the senior offset's conditions are not met, and the pensioner offset
// is not asked.
void WalkBelowSeniorAge(InterviewDriver& d);
// Item T4 (5706 to 5801) with a pension of item 7 on file: no offset claimed.
void WalkNoSuperPensionOffset(InterviewDriver& d);
// Item T4 without a pension of item 7 (5708, shown in place of 5701, to 5801).
void WalkWithoutSuperPension(InterviewDriver& d);
// Item T5 (5801 to 2801): no premiums paid.
void WalkNoPrivateHealthInsurance(InterviewDriver& d);
void WalkNoSuperPensionOffset(InterviewDriver& d);
// Item T1 (5501 to 5601) with a spouse for part of the year on file: the spouse from
// 1 October 2006 with a separate net income of $2,000, no FTB Part B, no child-housekeeper
// and no housekeeper.
void WalkDependantOffsets(InterviewDriver& d);
// Items T2 and T3 (5601 to 5701) of a man of 67 with his wife of 65 for the whole year:
// the four conditions met, the spouse's taxable income of $9,000 and her age pension, both
// of pension age, living together: code D; the pensioner offset is then not asked.
void WalkSeniorOffsets(InterviewDriver& d);
// Item T4 (5701 to 5801) with one Australian pension of item 7 on file, to a taxpayer who
// was 55 or older a year before: an eligible amount of $18,000, not a death or disability
// pension, the whole of it qualifying.
void WalkSuperPensionOffset(InterviewDriver& d);
// Item T5 (5801 to 2801): one hospital policy from 1 January 2007 whose statement shows
// $300 at label G, the whole of it the taxpayer's.
void WalkPrivateHealthInsurance(InterviewDriver& d);
// Item T6 (2801 to 7910) with a wife for the whole year on file (names and date of birth):
// the rebate claimed and its unused part transferred to her, tax file number 876 543 210.
void WalkChildCareRebateWithTransfer(InterviewDriver& d);
// Item T6 (2801 to 7910): no rebate claimed.
void WalkNoChildCareRebate(InterviewDriver& d);
// Item T7, the baby bonus (7910 to 6101), of a mother claiming for her first child, Anna,
// born 10 May 2003, who cared for her all year with her husband: base year 2002 with a
// taxable income of $48,000 and the gross tax worked out by the screen's calculator; no
// period varied; no transfer to the husband.
void WalkBabyBonusFirstChild(InterviewDriver& d);
// Item T7 (7910 to 6101) of a father whose wife, the birth mother of their son Tom, born
// 12 February 2004, transfers her eligibility to him: she elected 2003 as her base year;
// his base year is 2006 with a taxable income of $60,000, the gross tax by the
// calculator; she was his spouse all the claim period. Needs the spouse on file.
void WalkBabyBonusTransfer(InterviewDriver& d);
// The same claim of a father whose taxable income this year is above his base year's:
// the bonus is nil (7992), and he withdraws the claim, which is deleted.
void WalkNilBabyBonusTransferWithdrawn(InterviewDriver& d);
// Item T7 (7910 to 6101) not claimed.
void WalkNoBabyBonus(InterviewDriver& d);
// Item T8 without a spouse (6107, shown in place of 6101, to 6201).
void WalkNoSpouseSuperContributions(InterviewDriver& d);
// Item T9 (6201 to 6301): neither offset.
void WalkNoZoneOffset(InterviewDriver& d);
// Item T8 (6101 to 6201) with a spouse on file: no contributions for the spouse.
void WalkSpouseSuperContributions(InterviewDriver& d);
// The zone or overseas forces offset (6201 to 6301), with a spouse on file: 200 days in
// zone A, no allowance and no overseas service, one child of 10 in the base amount.
void WalkZoneOffset(InterviewDriver& d);
// The net medical expenses question (6301 to 6401): not over the threshold.
void WalkNetMedicalExpenses(InterviewDriver& d);
// Item T10 (6301 to 6401) over the threshold: the Medicare statement not downloaded, and
// the medical expenses table typed by hand: an operation and a dentist, $2,500 net.
void WalkMedicalExpenses(InterviewDriver& d);
// Item T10 (6301 to 6401) of a first-time lodger who downloads the Medicare statement:
// "Medicare FTS", the verification, the Medicare branch's first-time form as the return
// fills it, the password shown and typed, card 2123 45670 1 with IRN 1 and the dependant of
// IRN 2, Fiscora's family statement (Jo and Sam, two services each, $269 net), and a hip
// operation of $4,200 with $2,000 refunded added by hand. Needs the stand-in Fiscora as the
// server library and a connect prompt that says yes.
void WalkMedicareStatementDownload(InterviewDriver& d);
// Item T11 (6401 to 6501): no dependent relative.
void WalkRelativesOffset(InterviewDriver& d);
// Items T12 and T13 (6501 to 6551): no landcare offset brought forward, and the mature age
// worker screen passed with Next.
void WalkLandcareAndMatureAge(InterviewDriver& d);
// Item T14 (6551 to 6601) of a sole trader who elected to enter the simplified tax system
// and received no distribution: an STS group turnover and annual turnover of $60,000 with
// $20,000 of deductions, a net STS income of $40,000.
void WalkEntrepreneursOffset(InterviewDriver& d);
// Item T14 (6551 to 6601) outside the simplified tax system.
void WalkNoEntrepreneursOffset(InterviewDriver& d);
// Item T15 (6601 to 6701): neither offset.
void WalkOtherOffsets(InterviewDriver& d);
// Items C1 to A3 (6901 to 7303) of an adult resident all year: none of them.
void WalkNoOtherItems(InterviewDriver& d);
// Items C1 to A3 (6901 to 7303) of an adult who was a resident all year: one payment of
// $10,000 made on 15 September 2006 and due on 15 October 2006 ($51.17 of interest), item A1
// does not apply, no change of residency and no family trust distribution.
void WalkOtherItems(InterviewDriver& d);
// The spouse details summary (7701 to 7801) of the spouse T1 recorded.
void WalkSpouseSummary(InterviewDriver& d);
// The screens that open and sum up each part of the return, read and passed with Next:
// the income overview (401 to 501) and summary (2701 to 3501), the deduction overview
// (3501 to 3601, past the occupation summary) and summary (5201 to 5401), the tax offset
// overview (5401 to 5501) and summary (6701 to 6801), the other items overview (6801 to
// 6901) and summary (7303 to 7304), and the Medicare items overview (7304 to 7401).
void WalkIncomeOverview(InterviewDriver& d);
void WalkIncomeSummary(InterviewDriver& d);
void WalkDeductionOverview(InterviewDriver& d);
void WalkDeductionSummary(InterviewDriver& d);
void WalkTaxOffsetOverview(InterviewDriver& d);
void WalkTaxOffsetSummary(InterviewDriver& d);
void WalkOtherItemsOverview(InterviewDriver& d);
void WalkOtherItemsSummary(InterviewDriver& d);
void WalkMedicareOverview(InterviewDriver& d);

// Item M1 (7401 to 7501) of a family with two children and a spouse for the whole year
// whose taxable income is $6,000: the family-income reduction, and 73 days of a sickness
// allowance (category 1) on which the half exemption applies by a family agreement that
// the taxpayer pays the half levy.
void WalkMedicareLevyReduction(InterviewDriver& d);
// Item M1 (7401 to 7501): neither a reduction nor an exemption.
void WalkNoMedicareLevyReduction(InterviewDriver& d);
// Item M2 (7501 to 7601) of a single taxpayer without dependent children, with hospital
// cover from 1 January 2007: the days not liable worked out.
void WalkHospitalCoverFromJanuary(InterviewDriver& d);
// Item M2 (7501 to 7601): hospital cover for the whole year with one policy.
void WalkWholeYearHospitalCover(InterviewDriver& d);
// Item M2 (7501 to 7601) with a spouse for the whole year whose taxable income is $30,000:
// no dependent children, no special circumstances, hospital cover from 1 January 2007; the
// days not liable worked out.
void WalkHospitalCoverForHalfTheYear(InterviewDriver& d);
// Item M2 (7501 to 7601) of a family with two dependent children and a spouse for the
// whole year, without private hospital cover.
void WalkNoHospitalCoverWithAFamily(InterviewDriver& d);
// The Medicare items summary (7601 to 7701), read and passed with Next.
void WalkMedicareSummary(InterviewDriver& d);
// The spouse details summary without a spouse (7703, shown in place of 7701, to 7801).
void WalkNoSpouseSummary(InterviewDriver& d);
// HELP and SFSS (7901 to 8001): neither debt.
void WalkNoStudyDebts(InterviewDriver& d);
// The Family Tax Benefit question (7801 to the family module at 7803): the claim is made.
// Where the walk goes on depends on the module (without one, the missing-module screen).
void WalkFamilyTaxBenefitQuestion(InterviewDriver& d);
// The Family Tax Benefit question (7801 to 7901): no claim.
void WalkNoFamilyTaxBenefit(InterviewDriver& d);
// HELP and SFSS (7901 to 8001): a HELP debt of $10,000 on the statement with a voluntary
// repayment of $600 since, and no Financial Supplement debt.
void WalkHelpDebt(InterviewDriver& d);

// The end of the interview (8001 to 8204) of a return the checks find nothing wrong with:
// the estimate, the print screen, the checklist and on to the declaration.
void WalkReviewAndLodge(InterviewDriver& d);
// The same of a return with items to review: the review list shows the warnings given by
// their codes, and the user goes on to lodge.
void WalkReviewWarningsAndLodge(InterviewDriver& d, const std::vector<std::string>& warnings);

}  // namespace ovix::testing
