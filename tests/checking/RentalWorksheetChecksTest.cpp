/*
 * Tests the check of the rental worksheet, whose rows each describe one property. FillProperty
 * puts a valid property into the working fields, and Saved wraps a change so that the spoilt
 * property is stored as a row before the check runs. The tables compare codes, including the
 * limits of the amounts and the net rent worked out again; the last test looks at full lines and
 * at which row a line is about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix {
namespace rentalworksheetcheckstest_cpp {

using checkfixtures::Line;
using checkfixtures::Lines;
using checkfixtures::SetAmount;

// A rental property in Hall rented all year: rent of $20,000, interest of $8,000 and capital
// works of $1,500, its net rent worked out as the schedule does.
void FillProperty() {
  // Clears what an earlier property left behind, since fields not set below would otherwise be
  // saved with this row.
  ResetWorkingFields();
  SetFieldStr(710, "1 Beach Road");
  SetFieldStr(712, "Hall");
  SetFieldStr(713, "ACT");
  SetFieldStr(714, "2618");
  SetFieldStr(715, "01/07/2005");
  SetAmount(716, 52, dtNumeric);
  SetAmount(717, 20000);
  SetAmount(719, 20000);
  SetAmount(728, 8000);
  SetAmount(734, 1500);
  // The expenses are 8000 + 1500 = 9500, which leaves a net rent of 20000 - 9500 = 10500.
  SetAmount(739, 9500);
  SetAmount(740, 10500);
}

// The property's row spoilt by `change` and saved as row 1 of the rental worksheet.
std::function<void()> Saved(const std::function<void()>& change) {
  // The change is captured by copy because the returned function runs later, when the argument may
  // be gone.
  return [change] {
    FillProperty();
    change();
    SaveWorksheetRow(4, 1);
    // The working fields are emptied so that the property remains in the saved row alone.
    ResetWorkingFields();
  };
}

class RentalWorksheetChecksTest : public checkfixtures::SectionCheckTest {
 protected:
  RentalWorksheetChecksTest() : SectionCheckTest([] {}, CheckRentalWorksheets) {}
};

TEST_F(RentalWorksheetChecksTest, RowsOfTheRentalWorksheet) {
  RunCases({
      {"no rental worksheet", [] {}, {}},
      {"a complete property", Saved([] {}), {}},
      {"weeks rented 99", Saved([] { SetAmount(716, 99, dtNumeric); }), {}},
      {"weeks rented 100", Saved([] { SetAmount(716, 100, dtNumeric); }), {"V7 2401 99000700"}},
      // A row saved without its first line is given the default name ("Worksheet No 1"),
      // which is no address.
      {"no address, suburb, state or postcode",
       Saved([] {
         for (int f : {710, 712, 713, 714}) ClearField(f);
       }),
       {"V17 2401 99001700", "V17 2401 99001700", "V17 2401 99001700", "V17 2401 99001700"}},
      {"the panel's default name as the address", Saved([] { SetFieldStr(710, "Worksheet No.1"); }),
       {"V17 2401 99001700"}},
      {"no date first rented", Saved([] { SetFieldStr(715, "  /  /    "); }), {"V17 2401 99001700"}},
      {"a date that is no date", Saved([] { SetFieldStr(715, "31/02/2005"); }), {"V17 2401 99001700"}},
      {"no weeks rented and no rent",
       Saved([] {
         ClearField(716);
         ClearField(717);
         // With no rent, the old expenses would work out to a net rent of -9500; zeroing them
         // keeps a mismatch from joining the three V17 lines for the three cleared fields.
         SetAmount(728, 0);
         SetAmount(734, 0);
         ClearField(740);
       }),
       {"V17 2401 99001700", "V17 2401 99001700", "V17 2401 99001700"}},
      {"an unknown state", Saved([] { SetFieldStr(713, "XYZ"); }), {"V35 2401 99003500"}},
      {"a postcode with a letter", Saved([] { SetFieldStr(714, "26A8"); }),
       {"V35 2401 99003500", "V44 2401 99004400"}},
      {"a state longer than 3", Saved([] { SetFieldStr(713, "ACTT"); }),
       {"V7 2401 99000700", "V35 2401 99003500"}},
      {"an address line with #", Saved([] { SetFieldStr(710, "1 Beach Road #2"); }), {"V71 2401 99007100"}},
      {"a suburb with a digit and a state code", Saved([] { SetFieldStr(712, "Hall 2 NSW"); }),
       {"V210A 2401 99021001", "V210B 2401 99021002"}},
      {"an expense beyond the limit",
       Saved([] {
         SetAmount(725, 100000000);
         // The net rent follows the expense to -99989500, still within its own range, so V7 is
         // reported once, for the expense.
         SetAmount(740, 10500 - 100000000);
       }),
       {"V7 2401 99000700"}},
      {"an expense in cents", Saved([] { SetAmount(720, 10.5L, dtCurrencyCnt); SetAmount(740, 10489.5L); }),
       {"V23 2401 99002300"}},
  });
}

TEST_F(RentalWorksheetChecksTest, TheNetRentIsWorkedOutAgainExactly) {
  const auto net = [](Extended rent, Extended expenses, Extended netRent) {
    return Saved([=] {
      // With these cleared, field 729 is the one expense left. Fields 719 and 739 keep 20000 and
      // 9500, yet 10000 - 4000 = 6000 passes, so the check does not rely on those totals.
      for (int f : {728, 734}) ClearField(f);
      SetAmount(717, rent);
      SetAmount(729, expenses);
      SetAmount(740, netRent);
    });
  };
  RunCases({
      {"net rent as worked out", net(10000, 4000, 6000), {}},
      {"a cent out", net(10000, 4000, 6000.01L), {"V170 2401 99017000"}},
      {"a nil net rent entered as 0", net(4000, 4000, ZeroMarker), {}},
      {"a loss at the lowest", net(1, 50000000, -49999999), {}},
  });
  // The range of the net rent: -99999999 passes, -100000000 does not.
  const auto spread = [](Extended second) {
    return Saved([=] {
      for (int f : {728, 734}) ClearField(f);
      SetAmount(717, 1);
      // The loss is split over two expenses so that neither breaks its own limit. With 50000001 as
      // the second, 1 - 50000000 - 50000001 = -100000000; field 740 holds the same figure, so V7
      // comes without V170.
      SetAmount(720, 50000000);
      SetAmount(721, second);
      SetAmount(740, 1 - 50000000 - second);
    });
  };
  RunCases({
      {"net rent -99999999", spread(50000000), {}},
      {"net rent -100000000", spread(50000001), {"V7 2401 99000700"}},
  });
  Run(spread(50000001));
  EXPECT_EQ(Lines().front().text.substr(Lines().front().text.find('(')), "(Rental w/s - -100000000)");
}

TEST_F(RentalWorksheetChecksTest, LabelsCarryTheRowsValues) {
  Run(Saved([] { SetAmount(716, 100, dtNumeric); }));
  EXPECT_EQ(Lines(), (std::vector<Line>{{"V7     - Length of tag value exceeds maximum length (Rental w/s - weeks "
                                         "rented  - 100)",
                                         2401, 99000700}}));
  Run(Saved([] { SetFieldStr(710, "1 Beach Road #2"); }));
  EXPECT_EQ(Lines(), (std::vector<Line>{{"V71    - Invalid restricted address text field in Rental Property Address "
                                         "(Rental w/s - Address 1 - 1 Beach Road #2)",
                                         2401, 99007100}}));
  // Every row is checked: a second property without its suburb.
  Run([] {
    // The second pair of brackets runs the function at once, saving a valid row 1.
    Saved([] {})();
    FillProperty();
    SetFieldStr(710, "2 Hill Street");
    ClearField(712);
    SaveWorksheetRow(4, 2);
    ResetWorkingFields();
  });
  EXPECT_EQ(Lines(), (std::vector<Line>{{"V17    - Mandatory field(s) missing - Address of rental property "
                                         "(Rental w/s - suburb)",
                                         2401, 99001700}}));
  // Rows are kept by the same index as the messages; the entry after the single line still has its
  // default value.
  EXPECT_EQ(ValidationRows[0], (TCheckedRow{4, 2})) << "the line is about the second property";
  EXPECT_EQ(ValidationRows[1], TCheckedRow{});
}

}  // namespace rentalworksheetcheckstest_cpp
}  // namespace ovix
