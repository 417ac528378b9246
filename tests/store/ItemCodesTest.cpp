/*
 * Checks how tax return items are named, which screen opens them, whether they hold data and what
 * status they show. The tests fill the global field store directly, through single fields, list
 * fields and saved worksheet rows, and then ask about an item. Review marks are a second global
 * state, and the status combines them with the data. The fixture builds both afresh for each test,
 * and the last test makes sure that asking for a status leaves the working row as it was.
 */
#include "store/ItemCodes.h"

#include <gtest/gtest.h>

#include <functional>

#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix {
namespace itemcodestest_cpp {

// The lists are freed before the review items are registered, so nothing from an earlier test
// remains. The field store is created first and freed last.
class ItemCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TReviewManager::FreeLists();
    RegisterReviewItems();
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    FreeFieldStore();
  }
  // Saves a new row with one field, under the key after the highest one. The key is worked out
  // twice, so this relies on loading a new row leaving the highest key alone until the save.
  // Afterwards the new row is still the one loaded.
  static void AddRow(int w, int field, Extended value) {
    LoadWorksheetRow(w, WorksheetMaxRowKey(w) + 1);
    SetFieldVal(field, value);
    SaveWorksheetRow(w, WorksheetMaxRowKey(w) + 1);
  }
  // The field store takes ownership of the list through the unique_ptr, and the cells are moved
  // into it.
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
};

TEST_F(ItemCodesTest, CodesAndFirstScreens) {
  // Names are matched without regard to case, and an unknown or empty name gives -1.
  EXPECT_EQ(TaxQuestionFromName("D15"), static_cast<int>(TTaxQuestion::D15));
  EXPECT_EQ(TaxQuestionFromName("mf"), static_cast<int>(TTaxQuestion::MF));
  EXPECT_EQ(TaxQuestionFromName("Y23"), -1);
  EXPECT_EQ(TaxQuestionFromName(""), -1);
  // Every code reads back to its own member, in the order of the return.
  for (int i = 0; i < TaxQuestionCount; ++i) {
    // The cast needs the enum members to run from 0 to TaxQuestionCount - 1 without gaps.
    const auto q = static_cast<TTaxQuestion>(i);
    EXPECT_EQ(TaxQuestionFromName(TaxQuestionName(q)), i);
  }
  EXPECT_EQ(TaxQuestionName(TTaxQuestion::L01), "L01");
  EXPECT_EQ(TaxQuestionName(TTaxQuestion::A01), "A01");
  EXPECT_EQ(TaxQuestionFirstScreen(TTaxQuestion::Y13), "TQPSI_01");
  EXPECT_EQ(TaxQuestionFirstScreen(TTaxQuestion::T14), "TQEntrepreneurs01");
  EXPECT_EQ(TaxQuestionFirstScreen(TTaxQuestion::T06), "");
  EXPECT_EQ(TaxQuestionFirstScreen(TTaxQuestion::MF), "");
}

TEST_F(ItemCodesTest, DataTests) {
  struct Case {
    const char* what;
    TTaxQuestion item;
    std::function<void()> fill;
    bool hasData;
  };
  // Each fill runs later, in the loop, and not while the table is built. Neighbouring cases mark
  // the limits: spouse status 5 counts and 6 does not, and a fund amount in field 711 counts for
  // Y12 while one in 719 counts for MF alone. Loss lists run in groups of four cells, where the
  // 150 counts but a name or a "0" does not. ZeroMarker stands for a zero that was entered, unlike
  // an empty field. The birth date 01/07/1952 is one day after the date Age55BirthDate gives for
  // 2007.
  const Case cases[] = {
      {"empty return", TTaxQuestion::Y02, [] {}, false},
      {"a blank text is text", TTaxQuestion::Y02, [] { SetFieldStr(56, " "); }, true},
      {"a blank text is no data", TTaxQuestion::Y19, [] { SetFieldStr(1332, " "); }, false},
      {"salary", TTaxQuestion::Y01, [] { SetFieldVal(394, 100); }, true},
      {"payment summaries without lump sums", TTaxQuestion::Y03, [] { AddRow(9, 710 + 1, 5); }, true},
      {"payment summaries with lump sums: not salary", TTaxQuestion::Y01,
       [] {
         AddRow(9, 711, 5);
         SetFieldVal(395, 10);
       },
       false},
      {"a zero entered is data", TTaxQuestion::D09, [] { SetFieldVal(92, ZeroMarker); }, true},
      {"partnership table", TTaxQuestion::Y12, [] { List(894, {"P"}); }, true},
      {"a fund statement with income", TTaxQuestion::Y12, [] { AddRow(799, 711, 40); }, true},
      {"a fund statement without item 12 amounts", TTaxQuestion::Y12, [] { AddRow(799, 719, 40); }, false},
      {"other income, business part", TTaxQuestion::Y22, [] { SetFieldVal(207, 1); }, true},
      {"dependant spouse status 5", TTaxQuestion::T01, [] { SetFieldVal(819, 5); }, true},
      {"dependant spouse status 6", TTaxQuestion::T01, [] { SetFieldVal(819, 6); }, false},
      {"housekeeper status 3.9", TTaxQuestion::T01, [] { SetFieldVal(817, 3.9L); }, true},
      {"losses: a name only", TTaxQuestion::L01, [] { List(1313, {"2005", "x", "", "0"}); }, false},
      {"losses: an amount", TTaxQuestion::L01, [] { List(1313, {"2005", "x", "", "0", "2006", "", "150", ""}); }, true},
      {"low-value pool rows", TTaxQuestion::D06, [] { AddRow(5, 715, 300); }, true},
      {"baby bonus worksheet", TTaxQuestion::T07, [] { AddRow(18, 721, 1); }, true},
      {"managed funds", TTaxQuestion::MF, [] { AddRow(799, 719, 1); }, true},
      {"mature age worker", TTaxQuestion::T13,
       [] {
         SetFieldChecked(2);
         SetFieldStr(27, "01/01/1950");
         SetFieldVal(2051, 20000);
       },
       true},
      {"mature age worker under 55", TTaxQuestion::T13,
       [] {
         SetFieldChecked(2);
         SetFieldStr(27, "01/07/1952");
         SetFieldVal(2051, 20000);
       },
       false},
  };
  for (const Case& c : cases) {
    // Must come before the fill, or the entries of the case before could make this item look
    // filled.
    ClearAllFields();
    c.fill();
    EXPECT_EQ(TaxQuestionHasData(c.item), c.hasData) << c.what;
  }
}

TEST_F(ItemCodesTest, StatusPutsReviewBeforeData) {
  // The status is 0 for nothing, 2 for data and 1 for a pending review. D02 goes from 2 to 1 while
  // its list is still there, so the review wins.
  EXPECT_EQ(TaxQuestionStatus(TTaxQuestion::D02), 0);
  List(449, {"Trip", "100"});
  EXPECT_EQ(TaxQuestionStatus(TTaxQuestion::D02), 2);
  MarkForReview("TQ22_01");
  EXPECT_EQ(TaxQuestionStatus(TTaxQuestion::D02), 1);
  // An item without a first screen is pending through its editing screen.
  EXPECT_EQ(TaxQuestionStatus(TTaxQuestion::T06), 0);
  MarkForReview("TfmEditCCB");
  EXPECT_EQ(TaxQuestionStatus(TTaxQuestion::T06), 1);
  // Y12 has no data in this test, so the mark alone gives the 1.
  MarkForReview("TQ10_06");
  EXPECT_EQ(TaxQuestionStatus(TTaxQuestion::Y12), 1);
}

// The navigator asks every item's status as it draws its entries, at any moment: also while
// the user is typing into a worksheet row. No answer may disturb that row: the low-value
// pool's opening balance and business-use tick were lost when the trust distributions'
// test emptied the working fields.
TEST_F(ItemCodesTest, NoItemsStatusDisturbsTheRowBeingTyped) {
  // The pass without a distribution has to come first, because the row saved in the second pass
  // would still be there afterwards.
  for (const bool distributions : {false, true}) {
    SCOPED_TRACE(distributions ? "with a trust distribution saved" : "with no distribution");
    if (distributions) AddRow(799, 711, 1500);
    // This has to follow AddRow, which leaves a row of worksheet 799 loaded. The fields set next
    // are not saved, so they exist only in the working row that is being watched.
    LoadWorksheetRow(5, 1);
    SetFieldStr(710, "Low-value Pool Worksheet");
    SetFieldVal(712, 1000);
    SetFieldChecked(726);
    SetFieldVal(1150, 42);
    for (int i = 0; i < TaxQuestionCount; ++i) {
      const auto q = static_cast<TTaxQuestion>(i);
      // The result is not needed; the call is made for what it might do to the working fields.
      // Checking after each item, and not once at the end, lets the failure name the item that did
      // the damage.
      TaxQuestionStatus(q);
      EXPECT_EQ(GetFieldStr(710), "Low-value Pool Worksheet") << TaxQuestionName(q);
      EXPECT_EQ(GetFieldVal(712), 1000) << TaxQuestionName(q);
      EXPECT_TRUE(FieldChecked(726)) << TaxQuestionName(q);
      EXPECT_EQ(GetFieldVal(1150), 42) << TaxQuestionName(q);
      EXPECT_EQ(CurrentWorksheet, 5) << TaxQuestionName(q);
      EXPECT_EQ(CurrentWorksheetRow, 1) << TaxQuestionName(q);
    }
  }
}

}  // namespace itemcodestest_cpp
}  // namespace ovix
