/*
 * Exercises the family benefit helpers: deleting a claim after a confirmation, reading list values
 * and finding spouses in worksheet rows, and clearing fields as a group. Claim data sits in the
 * field store and its worksheets, while the screen history is a separate global that a deletion
 * also empties. A fake dialog supplies the answers and records what was shown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace familybenefitroutinestest_cpp {

using platform::MsgResult;

// ScreenHistory is not part of the store, so it is filled and cleared by hand to keep tests apart.
class FamilyBenefitRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ScreenHistory = {101, 7801, 7802};
  }
  void TearDown() override {
    FreeFieldStore();
    ScreenHistory.clear();
  }
  // Appends a row at the highest key plus one, so the first row of a worksheet has key 1.
  static int AddRow(int kind, std::initializer_list<std::pair<int, std::string>> texts) {
    const int key = WorksheetMaxRowKey(kind) + 1;
    LoadWorksheetRow(kind, key);
    for (const auto& [field, text] : texts) SetFieldStr(field, text);
    SaveWorksheetRow(kind, key);
    return key;
  }
  testing::FakeDialogs dialogs;
};

// With nothing but these fields filled there is nothing to delete: the call returns true without
// asking, and the history stays.
TEST_F(FamilyBenefitRoutinesTest, FieldsTheClaimKeepsAreNeitherAskedAboutNorDeleted) {
  for (int kept : {1281, 1297, 1268}) {
    SetFieldStr(kept, "7");
    EXPECT_TRUE(ConfirmDeleteFTBData()) << kept;
    EXPECT_TRUE(dialogs.shown.empty()) << kept;
    EXPECT_EQ(GetFieldStr(kept), "7");
  }
  EXPECT_EQ(ScreenHistory.size(), 3u);
}

// The function returns whether the user may go on. No changes nothing; Yes removes fields and rows
// but spares 1281.
TEST_F(FamilyBenefitRoutinesTest, DeletingTheClaimAsksOnceAndNoKeepsEverything) {
  SetFieldStr(1250, "Single");
  SetFieldStr(1281, "12");
  AddRow(FtbDependantKind, {{710, "Amy"}});
  AddRow(FtbReturnToWorkKind, {{713, "01/01/2007"}});

  dialogs.Answer(MsgResult::No);
  EXPECT_FALSE(ConfirmDeleteFTBData());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, "Warning You Are About to Delete Data");
  EXPECT_EQ(dialogs.shown[0].text,
            "You have previously entered FTB data, are you sure you want to continue with this deletion?\r"
            "If you select \"Yes\" all FTB data will be lost.");
  EXPECT_EQ(dialogs.shown[0].defaultButton, MsgResult::No);
  EXPECT_EQ(GetFieldStr(1250), "Single");
  EXPECT_TRUE(WorksheetHasRows(FtbDependantKind));
  EXPECT_EQ(ScreenHistory.size(), 3u);

  dialogs.Answer(MsgResult::Yes);
  EXPECT_TRUE(ConfirmDeleteFTBData());
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(IsNull(1250));
  EXPECT_FALSE(WorksheetHasRows(FtbDependantKind));
  EXPECT_FALSE(WorksheetHasRows(FtbReturnToWorkKind));
  EXPECT_EQ(GetFieldStr(1281), "12") << "the step the Previous button stops at stays";
  EXPECT_TRUE(ScreenHistory.empty());
}

TEST_F(FamilyBenefitRoutinesTest, ListsOfRowsAndSpousesByName) {
  AddRow(FtbSpouseKind, {{710, "Sam"}});
  AddRow(FtbSpouseKind, {{712, "Nameless"}});
  AddRow(FtbSpouseKind, {{710, "Alex"}});
  AddRow(FtbSpouseKind, {{710, "Sam"}});
  AddRow(FtbSpouseKind, {{710, "you"}});
  // Rows are loaded by key from 1 but looked up below by index from 0, so key 1 is index 0.
  LoadWorksheetRow(FtbSpouseKind, 1);
  ResetFieldAs(1107, dtList);
  SetFieldLst(1107, std::make_unique<StringList>(StringList{"1", "500"}));
  SetFieldStr(1108, "not a list");
  SaveWorksheetRow(FtbSpouseKind, 1);

  EXPECT_EQ(GetWorksheetListValue(FtbSpouseKind, 0, 1107), (StringList{"1", "500"}));
  EXPECT_TRUE(GetWorksheetListValue(FtbSpouseKind, 0, 1108).empty()) << "a text is no list";
  EXPECT_TRUE(GetWorksheetListValue(FtbSpouseKind, 1, 1107).empty());
  EXPECT_TRUE(GetWorksheetListValue(FtbDependantKind, 0, 1107).empty());

  struct Case {
    const char* name;
    int spouse, recipient;
  };
  // The first of two Sams wins. An empty name does not match the row without one, and "you" is
  // found as a spouse at index 4 but not as a recipient.
  for (const Case c : {Case{"Sam", 0, 0}, Case{"Alex", 2, 2}, Case{"Robin", -1, -1}, Case{"", -1, -1},
                       Case{"you", 4, -1}, Case{"The Taxpayer", -1, -1}}) {
    EXPECT_EQ(FindSpouseRowByName(c.name), c.spouse) << c.name;
    EXPECT_EQ(RecipientRowByName(c.name), c.recipient) << c.name;
  }
}

// One filled field is enough to clear the group and return true; 1113 is not listed and stays.
TEST_F(FamilyBenefitRoutinesTest, FieldsAreClearedOnlyTogether) {
  EXPECT_FALSE(ClearFieldsIfAnyData({1111, 1112}));
  SetFieldStr(1112, "x");
  SetFieldStr(1113, "kept");
  EXPECT_TRUE(ClearFieldsIfAnyData({1111, 1112}));
  EXPECT_TRUE(IsNull(1112));
  EXPECT_EQ(GetFieldStr(1113), "kept");
}

}  // namespace familybenefitroutinestest_cpp
}  // namespace ovix
