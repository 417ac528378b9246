/*
 * Checks the chain of tables behind the entrepreneurs' offset: partnership and trust amounts give
 * the entity list, entities answered yes give the share list, shares and the sole trader give the
 * calculation table, and that gives the lodgment rows. Tables are flat lists of cells kept in
 * numbered fields, so a row exists only by its width. Each test fills the fields one step reads,
 * runs that step and compares the cells it writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/EntrepreneursOffsetTables.h"
#include "store/FieldStore.h"

namespace ovix {
namespace entrepreneursoffsettablestest_cpp {

// The store takes ownership of the list, so the cells are moved into a new one.
void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// A row of the partnership table of item 12 (15 cells) or the trust table (13 cells) with
// its two amount cells.
StringList Row(const std::string& name, const std::string& primary, const std::string& other, std::size_t width) {
  StringList row(width);
  row[0] = name;
  row[1] = primary;
  row[2] = other;
  return row;
}
// Rows are joined end to end with nothing between them, so each must be exactly 15 cells wide or
// the later ones shift.
void Partnerships(std::initializer_list<StringList> rows) {
  StringList cells;
  for (const auto& r : rows) cells.insert(cells.end(), r.begin(), r.end());
  List(894, cells);
}
void Trusts(std::initializer_list<StringList> rows) {
  StringList cells;
  for (const auto& r : rows) cells.insert(cells.end(), r.begin(), r.end());
  List(895, cells);
}

class EntrepreneursOffsetTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  // Returns a copy, which later rebuilding does not alter. The field must hold a list, since the
  // pointer is not checked.
  static StringList Cells(int field) { return *GetFieldLst(field); }
};

// A positive amount in either cell is enough; 0 and -500 are not. Answers are carried over by kind
// and name together, so the partnership Smith & Co keeps YES while the trust of that name keeps
// NO. Gone Pty has no amounts and disappears.
TEST_F(EntrepreneursOffsetTablesTest, TheEntitiesAreThoseWithAnAmountAndKeepTheirAnswers) {
  Partnerships({Row("Smith & Co", "1000", "", 15), Row("Idle Partners", "0", "", 15), Row("Loss Makers", "-500", "", 15),
                Row("Jones Bros", "", "2500", 15)});
  Trusts({Row("Family Trust", "300", "200", 13), Row("Smith & Co", "100", "", 13)});
  List(2110, {"Partnership", "Smith & Co", "YES", "Trust", "Smith & Co", "NO", "Partnership", "Gone Pty", "YES"});
  BuildStsEntityList();
  EXPECT_EQ(Cells(2110), (StringList{"Partnership", "Smith & Co", "YES", "Partnership", "Jones Bros", "",  //
                                     "Trust", "Family Trust", "", "Trust", "Smith & Co", "NO"}));
  EXPECT_EQ(GetFieldType(2110), dtList);

  Partnerships({});
  Trusts({});
  BuildStsEntityList();
  EXPECT_TRUE(IsNull(2110)) << "no partnership or trust amounts: an empty table";
}

// The answer is matched in any case, so "yes" counts. Smith & Co keeps its figures, Family Trust
// starts blank, and Old Trust is dropped.
TEST_F(EntrepreneursOffsetTablesTest, TheSharesAreAskedOfTheEntitiesAnsweredYes) {
  Partnerships({Row("Smith & Co", "1000", "", 15), Row("Jones Bros", "", "2500", 15)});
  Trusts({Row("Family Trust", "500", "", 13)});
  List(2110, {"Partnership", "Smith & Co", "yes", "Partnership", "Jones Bros", "NO", "Trust", "Family Trust", "YES"});
  List(2112, {"Partnership", "Smith & Co", "800", "40000", "Trust", "Old Trust", "1", "2"});
  BuildStsShareList();
  EXPECT_EQ(Cells(2112), (StringList{"Partnership", "Smith & Co", "800", "40000", "Trust", "Family Trust", "", ""}));
}

// The two share amounts change places: 800 and 40000.6 become 40001 and 800. They are rounded to
// whole dollars, blanks become 0, and the stale row is replaced.
TEST_F(EntrepreneursOffsetTablesTest, TheCalculationTableHasTheSoleTraderFirst) {
  // A sole trader in the simplified tax system with business income.
  SetFieldVal(164, 30000);
  SetFieldStr(1082, "Y");
  SetFieldStr(2119, "Plumbing");
  SetFieldVal(2120, 60000);
  SetFieldVal(2123, 30000.4L);
  List(2112, {"Partnership", "Smith & Co", "800", "40000.6", "Trust", "Family Trust", "", ""});
  List(2114, {"stale", "", "", "", "99"});
  BuildOffsetCalculationList();
  EXPECT_EQ(Cells(2114), (StringList{"Plumbing", "Sole trader", "60000", "30000", "",             //
                                     "Smith & Co", "Partnership", "40001", "800", "",            //
                                     "Family Trust", "Trust", "0", "0", ""}));
  SetFieldStr(1082, "N");  // not in the STS: the business gives no offset
  BuildOffsetCalculationList();
  EXPECT_EQ(Cells(2114).front(), "Smith & Co");
}

// Big and Loss are left out, which leaves Shop and 27 partnerships. Shop and P1 to P24 fill the 25
// rows of 2109, and P25 to P27 go on in 2125. Fields 2105, 2107 and 2108 repeat the first row.
TEST_F(EntrepreneursOffsetTablesTest, TheLodgmentRowsAreTheEntitiesThatCanGiveAnOffset) {
  StringList calculation;
  for (int i = 1; i <= 27; ++i) {
    calculation.insert(calculation.end(), {"P" + std::to_string(i), "Partnership", std::to_string(1000 * i), "100", "1.00"});
  }
  calculation.insert(calculation.begin(), {"Big", "Trust", "75000", "5000", "0.00",   // turnover too large
                                           "Loss", "Sole trader", "20000", "0", "0.00",  // no income
                                           "Shop", "Sole trader", "74999", "7", "0.01"});
  List(2114, calculation);
  BuildOffsetLodgmentRows();
  const StringList rows = Cells(2109), more = Cells(2125);
  ASSERT_EQ(rows.size(), 75u) << "25 rows of three cells";
  EXPECT_EQ((StringList{rows[0], rows[1], rows[2]}), (StringList{"74999", "7", "S"}));
  EXPECT_EQ((StringList{rows[3], rows[4], rows[5]}), (StringList{"1000", "100", "P"}));
  EXPECT_EQ(more, (StringList{"25000", "100", "P", "26000", "100", "P", "27000", "100", "P"}));
  EXPECT_EQ(GetFieldVal(2105), 74999);
  EXPECT_EQ(GetFieldVal(2107), 7);
  EXPECT_EQ(GetFieldStr(2108), "S");

  // With no row left to lodge, the results of the run before must be cleared, not kept.
  List(2114, {"Big", "Trust", "80000", "5000", "0.00"});
  BuildOffsetLodgmentRows();
  EXPECT_TRUE(IsNull(2109));
  EXPECT_TRUE(IsNull(2125));
  for (int f : {2105, 2107, 2108}) EXPECT_TRUE(IsNull(f)) << f;
}

}  // namespace entrepreneursoffsettablestest_cpp
}  // namespace ovix
