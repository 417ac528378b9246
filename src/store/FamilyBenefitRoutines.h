#pragma once
// What the Family Tax Benefit preparation, its printing and the claim's entry screens
// share: the worksheet kinds of the claim, list values of worksheet rows, the spouse rows
// by name, and the deletion of the whole claim.
//
// The claim's answers are written by the family module (its own screens, outside the
// program) into the claimant fields 1242 to 1299 and the worksheets below; the program
// derives the family profiles and the maintenance payers from them and prints the claim.
#include <initializer_list>
#include <string>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {

// Worksheet kinds of the claim (kind k is kept in field 751 + k).
constexpr int FtbSpouseKind = 19;              // 770: the spouses
constexpr int FtbClaimantKind = 20;            // 771: the claimant, one row
constexpr int FtbDependantKind = 22;           // 773: the dependants
constexpr int FtbProfileKind = 26;             // 777: the family profiles
constexpr int FtbScheduleKind = 27;            // 778: rows of an additional schedule
constexpr int FtbReturnToWorkKind = 1333;      // 2084: the return-to-work periods
constexpr int FtbReturnToWorkPrintKind = 1348;  // 2099: their printed pairs

// The list held by `field` in row `rowIndex` (from 0) of worksheet `kind`; empty when the
// row holds no list for the field (a text or number there is no list).
StringList GetWorksheetListValue(int kind, int rowIndex, int field);

// The first spouse row (index from 0) whose name (field 710) is not empty and equals
// `name`; -1 when none.
int FindSpouseRowByName(const std::string& name);
// The claimant is "you" or "the taxpayer" (in any letter case): -1; else the spouse row
// of that name, as FindSpouseRowByName.
int RecipientRowByName(const std::string& name);
// True for "you" and "the taxpayer" in any letter case.
bool NamesTheClaimant(const std::string& name);

// When any of the fields holds data, clears them all and gives true; otherwise clears
// nothing and gives false.
bool ClearFieldsIfAnyData(std::initializer_list<int> fields);

// The fields of the claim that a No to the claim question deletes, in the order they are
// tested: 1242 to 1299 (but for 1268, 1269, 1270, 1274, 1277, 1281, 1297 and 1298), then
// the worksheets of the dependants, spouses, claimant, profiles and return-to-work periods.
const std::vector<int>& FamilyBenefitDataFields();

// Deletes the claim's data after asking. Nothing filled: true, nothing asked. Otherwise
// the warning box with Yes and No (No the default); Yes clears every filled field of the
// claim, empties the interview's screen history and gives true; No changes nothing and
// gives false.
bool ConfirmDeleteFTBData();

}  // namespace ovix
