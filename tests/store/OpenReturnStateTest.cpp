/*
 * Checks what surrounds an open return: the global state that must be reset with it, the lock
 * after lodgment, the position in the interview, the lookups of occupation and industry codes, and
 * what survives when opening another file fails. Much of this state lies in globals beside the
 * field store, so the fixtures reset it as well as freeing the store. The last tests replace the
 * open return through reads that fail by result code or by exception, and expect fields, file
 * name, position and review marks to come back together.
 */
#include "store/OpenReturnState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

#include "checking/SettledReturn.h"
#include "lodgment/LodgeReturn.h"
#include "lodgment/ServerCommunication.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

// The interview position and screen history are globals that freeing the store does not touch, so
// without their own reset a test would start at the screen the last one reached.
class OpenReturnStateTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override {
    ResetInterviewState();
    FreeFieldStore();
  }
};

TEST_F(OpenReturnStateTest, ResetFileStateForgetsThePreviousReturn) {
  // Everything gets a value other than its default first; otherwise a variable that ResetFileState
  // forgot would pass the checks below unnoticed.
  DepreciationWorksheet = 11;
  DepreciationCallerScreenId = 203;
  DepreciatingAssetsPresent = LowValuePoolInUse = WorkDepreciationAssetsPresent = RentDepreciationAssetsPresent =
      true;
  LowValuePoolScreenValue = 4;
  RentDepreciationLookupKey = "TQ19_05";
  DataModified = true;
  CurrentWorksheet = 3;
  CurrentWorksheetRow = 2;
  ReadingLastYearFile = true;
  VerifiedTFN = "123456782";

  ResetFileState();

  EXPECT_EQ(DepreciationWorksheet, 0);
  EXPECT_EQ(DepreciationCallerScreenId, 0);
  EXPECT_FALSE(DepreciatingAssetsPresent || LowValuePoolInUse || WorkDepreciationAssetsPresent ||
               RentDepreciationAssetsPresent);
  EXPECT_EQ(LowValuePoolScreenValue, 0);
  EXPECT_EQ(RentDepreciationLookupKey, "");
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(CurrentWorksheet, 0);
  EXPECT_EQ(CurrentWorksheetRow, 0);
  EXPECT_FALSE(ReadingLastYearFile);
  // The online session goes with the return, through the reset it added.
  EXPECT_EQ(VerifiedTFN, "");
}

TEST_F(OpenReturnStateTest, OldLodgedMarkerMovesAndLocks) {
  SetFieldStr(LodgmentErrorField, "999999999");
  SetFieldStr(ReceiptNumberField, "R1");
  SetFieldStr(ReceiptDateField, "01/08/2007");
  SetFieldStr(ReceiptTimeField, "10:00");
  // Asking is not free of side effects: the call moves the marker from the error field to its own
  // field, so the checks of the two fields have to come after it.
  EXPECT_TRUE(ReturnIsLodged());
  EXPECT_EQ(FieldAsText(LodgmentErrorField), "");
  EXPECT_EQ(FieldAsText(LodgedMarkerField), "999999999");
  // The marker alone does not lock a return. With the receipt time gone it counts as not lodged,
  // though marker, number and date are still there.
  ClearField(ReceiptTimeField);
  EXPECT_FALSE(ReturnIsLodged());

  testing::FakeDialogs dialogs;
  ShowReturnLockedMessage();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, "Ovix 2007");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Information);
  EXPECT_EQ(dialogs.shown[0].text.substr(0, 40), "This data file has been lodged and is lo");
}

TEST_F(OpenReturnStateTest, ShortcutsSetThePosition) {
  struct Case {
    void (*go)();
    int screen;
  };
  const Case cases[] = {
      {GoToRecordImport, 21},        {GoToSalaryWages, 501},     {GoToManagedFunds, 301},
      {GoToGovernmentPensions, 901}, {GoToPartnerships, 1502},   {GoToEntrepreneurs01, 6551},
      {GoToEntrepreneurs05, 6553},   {GoToEntrepreneurs03, 6554}, {GoToEntrepreneurs06, 6555},
      {GoToEntrepreneurs07, 6556},   {GoToOtherTaxOffsets, 6601},
  };
  for (const auto& c : cases) {
    // Back to zero before each shortcut, so one that sets nothing cannot pass on the position left
    // by the one before.
    InterviewSection = InterviewSubScreen = 0;
    c.go();
    EXPECT_EQ(PendingScreenId(), c.screen);
  }
  // Besides the position this shortcut writes to the store: with 129 it leaves 1 in field 2116. A
  // screen id is section x 100 + sub-screen, so 65 and 57 make 6557.
  GoToEntrepreneurs08(129);
  EXPECT_EQ(PendingScreenId(), 6557);
  EXPECT_EQ(GetFieldInt(2116), 1);
  static_assert(MakeScreenId(65, 57) == 6557);
  ScreenHistory = {101, 203};
  ClearScreenHistory();
  EXPECT_TRUE(ScreenHistory.empty());
}

TEST_F(OpenReturnStateTest, TfnWithoutBlanksAndTaxpayerCategory) {
  SetFieldStr(1, "123 456 782");
  EXPECT_EQ(GetTFN(), "123456782");
  // Code 7119 belongs to two categories, and the text in field 39 decides: a baggage handler is 1,
  // whatever the blanks around the words, and other texts such as Storeman give 3.
  SetFieldInt(38, 7119);
  SetFieldStr(39, "  Baggage handler ");
  EXPECT_EQ(TaxpayerOccupationCategory(), 1);
  SetFieldStr(39, "Storeman");
  EXPECT_EQ(TaxpayerOccupationCategory(), 3);
  // Typed as text by the paper-form view, the field holds the code as its text.
  ResetFieldAs(38, dtSmallStr);
  SetFieldStr(38, "7311");
  EXPECT_EQ(TaxpayerOccupationCategory(), 16);
  // The text has to be a number as a whole. Reading just the leading digits would look up 73
  // instead of giving 99, the answer for no category.
  SetFieldStr(38, "73x1");
  EXPECT_EQ(TaxpayerOccupationCategory(), 99);
}

TEST(OccupationCategory, CodesAndTexts) {
  struct Case {
    int code;
    const char* text;
    int category;
  };
  // Neighbouring codes pin the ends of the ranges: 4414 is still in category 3 and 4415 is not,
  // 9916 is and 9915 is not. For 5996 the text must name cabin work, so a tour guide gets 99, and
  // upper or lower case makes no difference.
  const Case cases[] = {
      {2541, "", 1},       {5996, "Flight attendant", 1}, {5996, "airline steward", 1}, {5996, "Tour guide", 99},
      {7119, "BAGGAGE handler", 1}, {7119, "Storeman", 3}, {910, "", 2},  {4411, "", 3},   {4414, "", 3},
      {4415, "", 99},      {9916, "", 3},  {9915, "", 99}, {9111, "", 4},  {2521, "", 5},   {7293, "", 6},
      {7296, "", 99},      {4931, "", 7},  {6399, "", 8},  {2534, "", 9},  {2322, "", 99},  {2325, "", 10},
      {2537, "", 11},      {1294, "", 12}, {3293, "", 13}, {8297, "", 14}, {2413, "", 15},  {2414, "", 99},
      {7314, "", 16},      {-1, "", 99},
  };
  for (const auto& c : cases) EXPECT_EQ(OccupationCategory(c.code, c.text), c.category) << c.code << c.text;
}

TEST(IndustryCodes, LoadedOnceSortedWithCodes) {
  LoadANZSICList();
  ASSERT_FALSE(IndustryCodeList.empty());
  const auto size = IndustryCodeList.size();
  // A second call must leave the list alone; appending again would double the entries and break
  // the check for unique codes below.
  LoadANZSICList();
  EXPECT_EQ(IndustryCodeList.size(), size);
  // The order is by description, not by code, so a search by code cannot rely on the codes
  // ascending.
  for (std::size_t i = 1; i < IndustryCodeList.size(); ++i)
    EXPECT_LE(IndustryCodeList[i - 1].Description, IndustryCodeList[i].Description);
  std::string description;
  EXPECT_TRUE(FindANZSICDescription(7842, description));
  EXPECT_EQ(description, "Accounting services");
  EXPECT_TRUE(IsANZSICCode(111));
  EXPECT_FALSE(IsANZSICCode(9999));
  std::set<int> codes;
  for (const auto& e : IndustryCodeList) EXPECT_TRUE(codes.insert(e.Code).second) << e.Code;
}

// Every entry of the industry list has a description that a business loss activity carries
// whole: a longer one keeps a shorter form for it. The list's heading is no entry.
TEST(IndustryCodes, EveryDescriptionHasAFormTheLossActivityTakes) {
  LoadANZSICList();
  // The exact counts, 45 entries with 4 of them shortened, make this test fail when the list
  // changes, so a new long description cannot slip in without its shorter form being looked at.
  EXPECT_EQ(IndustryCodeList.size(), 45u);
  int shortened = 0;
  for (const TIndustryCode& e : IndustryCodeList) {
    EXPECT_NE(e.Description.find_first_not_of("0123456789"), std::string::npos) << e.Description;
    EXPECT_EQ(e.Description.find_first_of("#\t"), std::string::npos) << e.Description;
    EXPECT_FALSE(e.LodgedDescription.empty()) << e.Description;
    EXPECT_LE(e.LodgedDescription.size(), IndustryLodgedDescriptionLength) << e.Description;
    if (e.Description.size() <= IndustryLodgedDescriptionLength) {
      EXPECT_EQ(e.LodgedDescription, e.Description);
    } else {
      ++shortened;
    }
  }
  EXPECT_EQ(shortened, 4);
}

TEST(NormalizeMonthNameDate, Cases) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The month must be written in full, in upper or lower case, between slashes; the day is padded
  // to two digits. Anything else gives an empty string, not a partly converted date.
  const Case cases[] = {
      {"5/july/2006", "05/07/2006"}, {"5/Jul/2006", ""}, {"5-July-2006", ""}, {"31/DECEMBER/1999", "31/12/1999"},
      {"x/July/2006", ""},           {"5/July/", ""},    {"", ""},            {"5/July", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeMonthNameDate(c.in), c.out) << c.in;
}

TEST(NoReturnFileFound, LooksForTaxFilesInTheFolder) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "ovix_no_return_file";
  // Files left by an interrupted run would make the first check fail, so the folder starts out
  // empty.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(NoReturnFileFound(folder.string()));
  std::ofstream(folder / "notes.txt") << "x";
  EXPECT_TRUE(NoReturnFileFound(folder.string()));
  std::ofstream(folder / "smith.tax") << "x";
  EXPECT_FALSE(NoReturnFileFound(folder.string()));
  std::filesystem::remove_all(folder);
}

TEST(SmallRoutines, ArithmeticAndWarningBox) {
  Extended total = 10;
  AddTo(total, 2.5L);
  SubtractFrom(total, 1);
  EXPECT_EQ(total, 11.5L);
  EXPECT_EQ(DaysPost1983ToYearEnd(), 8767);
  testing::FakeDialogs dialogs;
  // No answer has been queued yet, so this shows what happens when the user just accepts the
  // default; the queued Yes applies to the second call.
  EXPECT_FALSE(AskYesNoWarning("Sure?", "Ovix 2007"));  // No is the default
  dialogs.Answer(platform::MsgResult::Yes);
  EXPECT_TRUE(AskYesNoWarning("Sure?", "Ovix 2007"));
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Warning);
  EXPECT_EQ(dialogs.shown[0].defaultButton, platform::MsgResult::No);
  EXPECT_EQ(DefaultImportFolder().empty() || DefaultImportFolder().ends_with("/Quillbook"), true);
}

}  // namespace
}  // namespace ovix

namespace ovix {
namespace {

class FailedOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    // A folder of each test's own: ctest runs the tests of the suite side by side.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              (std::string("ovix_failed_open_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  // The name of the open file is global too and would otherwise still point into the folder
  // deleted here.
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    ResetReturnFileState();
    ResetInterviewState();
    DataFileName.clear();
    FreeFieldStore();
  }
  std::filesystem::path folder_;
};

// The open return, "previous.tax", then an open of a damaged file and of a missing file:
// the previous return stays in the store under its own name, and a save afterwards
// rewrites the previous file with the previous return only.
TEST_F(FailedOpenTest, PreviousReturnAndNameSurvive) {
  testing::FakeDialogs dialogs;
  testing::SeededRandom random(7);
  const std::string previous = (folder_ / "previous.tax").string();
  const std::string damaged = (folder_ / "damaged.tax").string();
  SetFieldStr(1, "123456782");
  SetFieldStr(7, "Smith");
  SaveReturnFile(previous);
  DataFileName = previous;
  InterviewSection = 2;
  InterviewSubScreen = 3;
  ScreenHistory = {101, 201};
  // Typed after the save, so this value exists in memory alone. If a failed open fell back on
  // reading previous.tax again, field 8 would be lost while field 7 still looked right.
  SetFieldStr(8, "typed since the save");
  DataModified = true;

  std::ofstream(damaged, std::ios::binary) << std::string(64, '\x5a');
  EnteredTFN = "123456782";
  // Failure comes in two forms: a damaged file gives a result code, the missing one below raises
  // EAbort. The previous return has to survive both, one after the other.
  EXPECT_NE(OpenReturnKeepingCurrentOnFailure(damaged), rfOk);
  EXPECT_EQ(FieldAsText(7), "Smith");
  EXPECT_EQ(FieldAsText(8), "typed since the save");
  EXPECT_EQ(DataFileName, previous);
  EXPECT_EQ(PendingScreenId(), 203);
  EXPECT_EQ(ScreenHistory, (std::vector<int>{101, 201}));
  EXPECT_TRUE(DataModified);

  EXPECT_THROW(OpenReturnKeepingCurrentOnFailure((folder_ / "missing.tax").string()), EAbort);
  EXPECT_EQ(FieldAsText(7), "Smith");
  EXPECT_EQ(DataFileName, previous);
  EXPECT_GE(dialogs.shown.size(), 2u);

  // The save that follows keeps the previous return whole.
  SaveReturnFile(DataFileName);
  // With the store and the name emptied, the values checked next can only come from the file,
  // which proves that the second save wrote field 8 as well.
  ClearAllFields();
  DataFileName.clear();
  EnteredTFN = "123456782";
  EXPECT_EQ(OpenReturnKeepingCurrentOnFailure(previous), rfOk);
  EXPECT_EQ(FieldAsText(7), "Smith");
  EXPECT_EQ(FieldAsText(8), "typed since the save");
  EXPECT_EQ(DataFileName, previous);
}

// A read that fails after it has already changed the store (a foreign return read, or a
// roll-over's last-year file): the kept return comes back whole, review list included;
// a read that succeeds leaves what it read.
TEST_F(FailedOpenTest, TheKeptReturnComesBackWholeAfterAnyFailedRead) {
  RegisterReviewItems();
  SetFieldStr(7, "Smith");
  MarkForReview("TQ03_07");
  TReviewManager::RegisterLookup("Q20|2403|Home", "Q20|2403|Home");
  MarkLookupForReview("Q20|2403|Home");
  DataFileName = "/returns/current.tax";
  InterviewSection = 9;
  InterviewSubScreen = 2;
  DataModified = true;
  TOpenReturnSnapshot keep;
  keep.Take();
  // Changed between taking the snapshot and the read, so the Smith expected below must come from
  // the snapshot and not from the store as it stood when the read began.
  SetFieldStr(7, "changed after the snapshot");  // an import that went wrong

  // Does the damage a half-finished read can do: it replaces fields, review lists, file name,
  // position and the modified flag before the outcome is known.
  auto foreignRead = [] {
    ClearAllFields();
    TReviewManager::FreeLists();
    SetFieldStr(7, "Jones");
    DataFileName = "/returns/other.tax";
    InterviewSection = 0;
    DataModified = false;
  };
  struct Case {
    const char* name;
    std::function<int()> read;
    bool raises;
  };
  // The second lambda names its return type because a body that only throws would be deduced as
  // void and not fit a function returning int.
  const Case cases[] = {
      {"refused", [&] { foreignRead(); return rfOtherApplication; }, false},
      {"raised", [&]() -> int { foreignRead(); throw EAbort(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.raises) {
      // The exception must still reach the caller after the return has been put back; swallowing
      // it would make the failure look like a finished read.
      EXPECT_THROW(LoadOrKeepCurrent(c.read, &keep), EAbort);
    } else {
      EXPECT_EQ(LoadOrKeepCurrent(c.read, &keep), rfOtherApplication);
    }
    EXPECT_EQ(GetFieldStr(7), "Smith");
    EXPECT_EQ(DataFileName, "/returns/current.tax");
    EXPECT_EQ(PendingScreenId(), 902);
    EXPECT_TRUE(DataModified);
    EXPECT_TRUE(ScreenNeedsReview("TQ03_07"));
    EXPECT_TRUE(LookupScreenNeedsReview("Q20|2403|Home"));
    // Spoils the store again, so the next pass shows that one snapshot can restore more than once.
    SetFieldStr(7, "changed again");
  }

  EXPECT_EQ(LoadOrKeepCurrent([&] { foreignRead(); return rfOk; }, &keep), rfOk);
  EXPECT_EQ(GetFieldStr(7), "Jones");
  EXPECT_EQ(DataFileName, "/returns/other.tax");
  // The successful read leaves the review lists as foreignRead made them, and this test clears
  // them itself because the fixture's TearDown does not name them.
  TReviewManager::FreeLists();
}

}  // namespace
}  // namespace ovix
