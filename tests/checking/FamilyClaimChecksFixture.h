#pragma once
// A Family Tax Benefit claim that the checks find nothing wrong with, prepared as the
// review section prepares it, and the means to spoil its prepared worksheets one answer
// at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/FamilyClaimFixture.h"
#include "calc/FamilyProfiles.h"
#include "checking/CheckFixtures.h"
#include "checking/ErrorPass.h"

namespace ovix::familychecks {

using namespace familytest;
using checkfixtures::Codes;
using checkfixtures::Lines;

constexpr const char* kSpouseTfn = "876543210";

// John Smith (the personal details fixture: a man born 1 January 1970, postal address in
// Sydney) claims for the year with his wife Jane and their children Amy and Ben. He
// received maintenance from Pat, Amy's other parent, until December, and was overseas in
// March; Amy was overseas in January; he stopped work when Ben's care began and returned
// in February. The claim's worksheets are then prepared from the module's answers.
inline void FillFamilyClaim() {
  checkfixtures::FillPersonalDetails();
  ResetWorksheetState();
  ResetFieldAs(1246, dtCurrency);
  SetFieldVal(1246, ZeroMarker);
  ResetFieldAs(1247, dtCurrency);
  SetFieldVal(1247, 1200);
  ResetFieldAs(1248, dtCurrency);
  SetFieldVal(1248, ZeroMarker);
  SetList(1249, {"10/03/2007", "25/03/2007"});
  SetList(1250, {"Jane", "01/07/2006", "30/06/2007", ""});
  SetList(1264, {"Pat"});
  SetList(1261, {"Pat", "01/07/2006", "31/12/2006", "1840"});
  AddSpouse("Jane", {{713, std::string("Jane")},
                     {714, std::string("Mary")},
                     {715, std::string("12/05/1972")},
                     {717, Number{35000}},
                     {723, std::string(kSpouseTfn)},
                     {726, Check{}},
                     {1100, std::string("1 Main St")},
                     {1102, std::string("Sydney")},
                     {1103, std::string("NSW")},
                     {1104, std::string("2000")}});
  AddDependant("Amy", "01/03/2001",
               {{741, std::string("Smith")},
                {711, std::string("Amy")},
                {736, Check{}},
                {747, StringList{"01/01/2007", "20/01/2007"}}});
  AddDependant("Ben", "15/08/2003",
               {{741, std::string("Smith")},
                {711, std::string("Ben")},
                {712, std::string("Paul")},
                {735, Check{}},
                {745, StringList{"N", "01/07/2006", "15/07/2006", "N"}}});
  AddRow(FtbReturnToWorkKind, {{711, Number{1}},
                               {712, Number{2}},
                               {713, std::string("01/07/2006")},
                               {714, std::string("01/02/2007")},
                               {715, std::string("A")},
                               {716, Number{1}},
                               {717, StringList{"01/08/2006", "31/08/2006"}}});
  ASSERT_TRUE(PrepareFTBWorksheets());
}

// Changes a saved row: loads it, runs `edit`, saves it (a row key past the last adds a row).
inline void EditRow(int kind, int key, const std::function<void()>& edit) {
  LoadWorksheetRow(kind, key);
  edit();
  SaveWorksheetRow(kind, key);
}
inline void SetRowCell(int kind, int key, int field, const Cell& cell) {
  EditRow(kind, key, [&] {
    ClearField(field);
    SetCell(field, cell);
  });
}
inline void ClearRowField(int kind, int key, int field) {
  EditRow(kind, key, [field] { ClearField(field); });
}
// A copy of a saved row as a further row.
inline void CopyRow(int kind, int key, const std::function<void()>& edit = [] {}) {
  EditRow(kind, WorksheetMaxRowKey(kind) + 1, [&] {
    PeekWorksheetRow(WorksheetEntries(kind), key);
    edit();
  });
}

// The section's table test: the claim spoilt one answer at a time, through the section.
class FamilyClaimChecksTest : public checkfixtures::SectionCheckTest {
 protected:
  FamilyClaimChecksTest()
      : SectionCheckTest(
            [] {
              RuleEngine.reset();  // made again with the form type of this run
              FillFamilyClaim();
            },
            CheckFamilyTaxBenefitSchedules) {}
  // The label of line i (the text in its last parentheses), after a run.
  static std::string Label(std::size_t i) {
    const std::string text = Lines().at(i).text;
    const auto open = text.rfind(" (");
    return open == std::string::npos ? std::string() : text.substr(open + 2, text.size() - open - 3);
  }
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

}  // namespace ovix::familychecks
