#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "platform/WorkFolder.h"
#include "prefill/Rollover.h"
#include "prefill/RolloverAssets.h"
#include "prefill/RolloverFlow.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/SafeFile.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "support/SavedReturnDoubt.h"
#include "support/TestFolder.h"

namespace ovix {
namespace rollovertest_cpp {

namespace fs = std::filesystem;

const std::string kTfn = "123 456 782";
const std::string kTfnDigits = "123456782";
const std::string kOtherTfnDigits = "987654321";

StringList Lines(std::initializer_list<const char*> l) { return StringList(l.begin(), l.end()); }
void SetList(int field, StringList lines) { SetFieldLst(field, std::make_unique<StringList>(std::move(lines))); }
StringList ListOf(int field) {
  const StringList* l = GetFieldLst(field);
  return l ? *l : StringList{};
}

// One worksheet row, written through the working fields as the screens write it.
template <class Fill>
void AddRow(int w, int key, Fill fill) {
  LoadWorksheetRow(w, key);
  fill();
  SaveWorksheetRow(w, key);
}

// The one asset of a rental property's depreciation worksheet: an oven of 1,000 written off
// at 10% prime cost, 900 left of it.
void AddOven(int w) {
  AddRow(w, 1, [] {
    SetFieldStr(710, "Oven");
    SetFieldChecked(745);
    SetFieldStr(1120, "10");
    SetFieldVal(746, 1000);
    SetFieldVal(726, 900);
    SetFieldVal(727, 900);
  });
}

// The first project of a project pool: a mine begun three years before, of a life of three
// years, 9,000 left in it and 300 deducted last year, 80% for a taxable purpose.
void AddMine(int w) {
  AddRow(w, 1, [] {
    SetFieldStr(710, "Mine");
    SetFieldVal(720, 9000);
    SetFieldVal(721, 300);
    SetFieldVal(713, 3);
    SetFieldStr(714, "80%");
    SetFieldStr(716, "01/07/2004");
  });
}

class RolloverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetInterviewState();
    ResetReturnFileState();
    ResetWorksheetState();
    ResetFileState();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    TVariableManager::ResetVariables();
    TVariableManager::SetVariable("@LastYear", "2006", vtMarkup);
    SetRunningProgramFileName("/opt/ovix/ovix");
    dir_ = testing::FreshTestFolder("rollover");
    fs::create_directories(dir_ / "work");
    platform::SetWorkFolder((dir_ / "work").string());
    DataFileName.clear();
  }
  void TearDown() override {
    platform::SetWorkFolder("");
    TReviewManager::FreeLists();
    FreeFieldStore();
    ResetInterviewState();
    ResetReturnFileState();
    TVariableManager::ResetVariables();
    SetRunningProgramFileName("");
    DataFileName.clear();
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Writes the store as last year's program wrote its files: the 2006 header and the
  // ECB stream under the number's key.
  void WriteLastYearFile(const std::string& path, const std::string& tfnDigits) {
    ByteBuffer plain = TOvixFile::BuildContent();
    const std::string header = BuildFileHeaderText(2006);
    std::copy(header.begin(), header.end(), plain.begin());
    WriteFileReplacing(path, TripleDesEcbStream(plain, DeriveFileKey(tfnDigits, 16), true));
  }

  testing::FakeDialogs dialogs_;
  testing::SeededRandom random_{7};
  fs::path dir_;
};

TEST_F(RolloverTest, CarriesNamesAndTablesAndClearsTheRest) {
  SetFieldStr(1, kTfn);
  SetFieldStr(7, "Citizen");
  SetFieldChecked(9);
  SetFieldStr(12, "1 Long Road");
  SetFieldStr(33, "062000");       // bank details never carry
  SetFieldVal(200, 99.5L);         // an amount of last year
  SetFieldStr(274, "Plumbing");
  SetFieldVal(1421, 500);
  SetFieldVal(1422, 200);
  SetFieldVal(175, 42);
  SetList(401, Lines({"Bank A", "10", "2", "Bank B", "20", "0"}));
  SetList(847, Lines({"Fund", "5", "6"}));
  SetList(452, Lines({"Flat", "100"}));
  SetList(453, Lines({"House", "200", "Shed"}));  // the last row is incomplete
  SetList(409, Lines({"Co", "1", "2"}));
  SetList(410, Lines({"gone"}));
  SetList(1390, Lines({"as", "is"}));
  SetList(554, Lines({"Sedan", "4200", "c", "1"}));
  StringList losses(44, "");
  losses[42] = "1200";
  losses[43] = "300.4";
  SetFieldLst(1313, std::make_unique<StringList>(losses));
  SetFieldStr(262, "Spouse");
  SetFieldStr(269, "30/06/2006");
  SetFieldChecked(1083);
  SetFieldChecked(1084);

  RollOverReturn(Path("rolled.tax"));

  EXPECT_EQ(GetFieldStr(7), "Citizen");
  EXPECT_TRUE(FieldChecked(9));
  EXPECT_TRUE(IsNull(33));
  EXPECT_TRUE(IsNull(200));
  EXPECT_EQ(GetFieldVal(1314), 300);
  EXPECT_EQ(GetFieldVal(1429), 42);
  EXPECT_EQ(GetFieldVal(514), -1);
  EXPECT_EQ(ListOf(401), Lines({"Bank A", "", "", "N", "2", "Bank B", "", "", "N", "2"}));
  EXPECT_EQ(ListOf(847), Lines({"Fund", "", "", "N", "2"}));
  EXPECT_EQ(ListOf(409), Lines({"Co", "", "", "N", "N/A", "N/A", "N/A", "2"}));
  EXPECT_TRUE(IsNull(452));
  EXPECT_EQ(ListOf(453), Lines({"Flat", "", "House", "", "Shed", ""}));  // the short row completed
  EXPECT_TRUE(IsNull(410));
  EXPECT_EQ(ListOf(1390), Lines({"as", "is"}));
  EXPECT_EQ(ListOf(554), Lines({"Sedan", "", "c", "1"}));
  EXPECT_TRUE(FieldChecked(831));
  EXPECT_EQ(ListOf(516), Lines({"B/fwd Losses rolled over from 2006", "    1200", "     300"}));
  EXPECT_TRUE(IsNull(1313));
  EXPECT_EQ(GetFieldStr(262), "Spouse");
  EXPECT_TRUE(IsNull(269));
  EXPECT_TRUE(FieldChecked(1448));
  EXPECT_FALSE(FieldChecked(1449));
  EXPECT_TRUE(IsNull(1083));
  for (const char* key : {"TWelcome06a", "TWelcome06d", "TQ11_02", "TQ15_27", "TQ01_03", "TQ25_04", "TQL1_01",
                          "TWelcome06g", "TQSTS_01a", "TQ21_03", "TQ21_02"}) {
    EXPECT_TRUE(ScreenNeedsReview(key)) << key;
  }
  EXPECT_FALSE(ScreenNeedsReview("TWelcome06l"));

  // The result is this year's file, keyed with the same number.
  ClearAllFields();
  EnteredTFN = kTfnDigits;
  ASSERT_EQ(LoadReturnFile(Path("rolled.tax")), rfOk);
  EXPECT_EQ(GetFieldStr(7), "Citizen");
}

TEST_F(RolloverTest, SpouseOfPartOfTheYearIsNotCarried) {
  SetFieldStr(262, "Spouse");
  SetFieldStr(463, "Job");
  SetFieldStr(269, "15/03/2006");
  RollOverReturn(Path("rolled.tax"));
  EXPECT_TRUE(IsNull(262));
  EXPECT_TRUE(IsNull(463));
  EXPECT_FALSE(ScreenNeedsReview("TWelcome06g"));
}

TEST_F(RolloverTest, ShortLossesTableAndEmptyTablesStayEmpty) {
  SetList(1313, Lines({"1", "2"}));
  RollOverReturn(Path("rolled.tax"));
  EXPECT_TRUE(IsNull(516));
  EXPECT_FALSE(ScreenNeedsReview("TQL1_01"));
}

TEST_F(RolloverTest, ListHelpersLeaveAnIncompleteRowAlone) {
  SetList(500, Lines({"a", "b", "c", "d", "e"}));
  BlankListColumns(500, 2, std::string(1, 'N') + std::string(99, 'Y'));
  EXPECT_EQ(ListOf(500), Lines({"a", "", "c", "", "e"}));
  InsertListColumn(500, 2, 1);
  EXPECT_EQ(ListOf(500), Lines({"a", "", "", "c", "", "", "e"}));
  SetListColumnDefaults(500, 3, 1, 2);
  EXPECT_EQ(ListOf(500), Lines({"a", "N", "2", "c", "N", "2", "e"}));
}

// Depreciating assets: last year's closing values open this year, worked out again.
TEST_F(RolloverTest, AssetsRollForwardToTheCent) {
  // Prime cost, life 5, held all year.
  AddRow(10, 1, [] {
    SetFieldStr(710, "Desk");
    SetFieldChecked(745);
    SetFieldStr(1120, "5");
    SetFieldVal(746, 10000);
    SetFieldVal(726, 8000);
    SetFieldVal(727, 8000);
    SetFieldVal(722, 2000);  // last year's figures go
  });
  // Disposed of last year: dropped.
  AddRow(10, 2, [] {
    SetFieldStr(710, "Old");
    SetFieldStr(717, "15/03/2006");
    SetFieldVal(726, 1);
  });
  // Disposed of on 15/03/2007: 258 days and a balancing amount.
  AddRow(10, 3, [] {
    SetFieldStr(710, "Van");
    SetFieldChecked(745);
    SetFieldStr(1120, "5");
    SetFieldVal(746, 10000);
    SetFieldVal(726, 8000);
    SetFieldVal(727, 8000);
    SetFieldStr(717, "15/03/2007");
    SetFieldVal(718, 7000);
  });
  // Diminishing value, life 4, 20% private.
  AddRow(10, 4, [] {
    SetFieldStr(710, "Tools");
    SetFieldChecked(1115);
    SetFieldStr(1120, "4");
    SetFieldStr(724, "20%");
    SetFieldVal(726, 4000.4L);
    SetFieldVal(727, 4000);
  });
  // Bought after the year: nothing declines.
  AddRow(10, 5, [] {
    SetFieldStr(710, "Later");
    SetFieldChecked(745);
    SetFieldStr(1120, "2");
    SetFieldStr(711, "01/08/2007");
    SetFieldVal(746, 500);
    SetFieldVal(726, 500);
    SetFieldVal(727, 500);
  });

  RollOverReturn(Path("rolled.tax"));

  ASSERT_EQ(WorksheetMaxRowKey(10), 4);
  struct Expect {
    int row;
    const char* name;
    std::vector<std::pair<int, Extended>> values;
  } cases[] = {
      {1, "Desk", {{715, 8000}, {716, 8000}, {714, 10000}, {722, 2000}, {725, 2000}, {726, 6000}, {727, 6000}}},
      {2, "Van", {{722, 1414}, {725, 1414}, {719, 414}, {720, 0}, {726, 0}, {727, 0}}},
      {3, "Tools", {{723, 1500}, {725, 1200}, {726, 2800}, {727, 2500}}},
      {4, "Later", {{722, 0}, {725, 0}, {726, 500}, {727, 500}}},
  };
  for (const auto& c : cases) {
    LoadWorksheetRow(10, c.row);
    EXPECT_EQ(FieldAsText(710), c.name);
    for (const auto& [field, value] : c.values) EXPECT_EQ(GetFieldVal(field, true), value) << c.name << " " << field;
    EXPECT_TRUE(TReviewManager::LookupNeedsReview(std::string("D5.Depn") + c.name)) << c.name;
  }
  ResetWorkingFields();
}

TEST_F(RolloverTest, PoolsRollForward) {
  AddRow(5, 1, [] {
    SetFieldVal(724, 1000);
    SetFieldVal(714, 77);  // last year's additions go
    SetFieldChecked(725);
  });
  AddMine(16);
  AddRow(16, 2, [] {  // ended 30/06/2005 with nothing left: dropped
    SetFieldStr(710, "Done");
    SetFieldStr(716, "01/07/2003");
    SetFieldVal(713, 2);
  });
  RollOverReturn(Path("rolled.tax"));

  LoadWorksheetRow(5, 1);
  EXPECT_EQ(GetFieldVal(712), 1000);
  EXPECT_EQ(GetFieldVal(720), 1000);
  EXPECT_EQ(GetFieldVal(721), 375);
  EXPECT_EQ(GetFieldVal(723), 375);
  EXPECT_EQ(GetFieldVal(724), 625);
  EXPECT_EQ(GetFieldVal(1334), 375);
  EXPECT_TRUE(ScreenNeedsReview("TQLPD_01.D6"));

  ASSERT_EQ(WorksheetMaxRowKey(16), 1);
  LoadWorksheetRow(16, 1);
  EXPECT_EQ(GetFieldVal(730), 9000);
  EXPECT_EQ(GetFieldVal(712), 300);
  EXPECT_EQ(GetFieldVal(721), 4500);
  EXPECT_EQ(GetFieldVal(720), 4500);
  EXPECT_EQ(GetFieldVal(715), 3600);
  EXPECT_TRUE(TReviewManager::LookupNeedsReview("D14.ProjectPoolMine"));
  ResetWorkingFields();

  // A small pool: halves round to even.
  ResetWorkingFields();
  SetFieldVal(712, 12);
  CalcLowValuePool();
  EXPECT_EQ(GetFieldVal(721), 4);
  ResetWorkingFields();
}

TEST_F(RolloverTest, WorksheetRowsAreDroppedAndRenumbered) {
  for (int key = 1; key <= 3; ++key) {
    AddRow(6, key, [key] {
      SetFieldStr(710, "Activity " + std::to_string(key));
      SetFieldVal(713, 100 * key);
      if (key == 2) SetFieldChecked(717);
    });
  }
  // Rental properties naming depreciation worksheets 181 and 183.
  AddRow(4, 1, [] {
    SetFieldStr(710, "1 Beach St");
    SetFieldChecked(741);
    SetFieldVal(744, 181);
    SetFieldVal(716, 5000);  // last year's rent goes
  });
  AddRow(4, 2, [] {
    SetFieldStr(710, "2 Hill Rd");
    SetFieldChecked(741);
    SetFieldVal(744, 183);
  });
  for (int w : {180, 181, 182, 183}) AddOven(w);
  RollOverReturn(Path("rolled.tax"));

  ASSERT_EQ(WorksheetMaxRowKey(6), 2);
  LoadWorksheetRow(6, 1);
  EXPECT_EQ(FieldAsText(710), "Activity 1");
  EXPECT_EQ(GetFieldVal(725), 100);
  LoadWorksheetRow(6, 2);
  EXPECT_EQ(FieldAsText(710), "Activity 3");
  EXPECT_EQ(GetFieldVal(725), 300);
  ResetWorkingFields();

  EXPECT_FALSE(WorksheetHasRows(180));
  EXPECT_TRUE(WorksheetHasRows(181));
  EXPECT_FALSE(WorksheetHasRows(182));
  EXPECT_TRUE(WorksheetHasRows(183));
  LoadWorksheetRow(4, 1);
  EXPECT_TRUE(IsNull(716));
  EXPECT_EQ(GetFieldVal(725), 100);  // its assets' deduction: a year of 10% of the cost of 1,000
  ResetWorkingFields();
  EXPECT_TRUE(RentDepreciationAssetsPresent);
  EXPECT_TRUE(TReviewManager::LookupNeedsReview("Q20|2403|1 Beach St"));
  EXPECT_TRUE(TReviewManager::LookupNeedsReview("Q20|2403|2 Hill Rd|depr|Oven"));
}

// What the roll-over writes opens as this year's return without a question: every kind of
// worksheet row it carries or works out, and every table it rebuilds (the downloaded-row
// tables' new columns, the losses brought forward set in their place). A field of last
// year's rows that this year's worksheet does not keep (no screen or calculation of this
// year writes it) is left behind with last year, the rest of its row carried.
TEST_F(RolloverTest, WhatItWritesOpensWithoutAQuestionAndLeavesLastYearsOtherFieldsBehind) {
  SetFieldStr(1, kTfn);
  AddRow(4, 1, [] {
    SetFieldStr(710, "1 Beach St");
    SetFieldVal(717, 5000);
    SetFieldChecked(741);
    SetFieldVal(744, 181);
    SetFieldVal(1150, 12);  // no field of this year's rental properties
  });
  AddOven(181);
  for (const int w : {10, 12}) {
    AddRow(w, 1, [] {
      SetFieldStr(710, "Desk");
      SetFieldChecked(1115);
      SetFieldStr(1120, "4");
      SetFieldStr(1141, "60");
      SetFieldStr(1142, "40");
      SetFieldVal(726, 4000);
      SetFieldVal(727, 4000);
    });
  }
  AddRow(5, 1, [] {
    SetFieldVal(724, 1000);
    SetFieldChecked(726);
    SetFieldStr(728, "50");
  });
  AddRow(6, 1, [] {
    SetFieldStr(710, "Alpacas");
    SetFieldVal(713, 700);
    SetFieldStr(722, "kept last year");  // no field of this year's activities
  });
  for (const int w : {16, 602, 605}) AddMine(w);
  AddRow(19, 1, [] {
    SetFieldStr(710, "Spouse");
    SetFieldChecked(1109);
  });
  AddRow(22, 1, [] { SetFieldStr(710, "Child"); });
  AddRow(1486, 0, [] {
    SetFieldStr(710, "Additional Info Schedule Name");
    SetFieldStr(711, "Pension");
    SetFieldVal(1116, 1);  // no answer of this year's schedule
  });
  SetList(401, Lines({"Bank A", "10", "2"}));
  SetList(409, Lines({"Co", "1", "2"}));
  SetList(508, Lines({"Shares", "1", "2", "3", "4"}));
  StringList losses(44, "");
  losses[42] = "1200";
  losses[43] = "300.4";
  SetFieldLst(1313, std::make_unique<StringList>(losses));

  RollOverReturn(Path("rolled.tax"));
  EXPECT_EQ(testing::DoubtOfSavedReturn(dialogs_, kTfnDigits), "");

  for (const auto& [w, gone, kept] : {std::tuple{4, 1150, 710}, {6, 722, 725}, {1486, 1116, 711}}) {
    EXPECT_FALSE(WorksheetListHasField(WorksheetEntries(w), gone)) << w;
    EXPECT_TRUE(WorksheetListHasField(WorksheetEntries(w), kept)) << w;
  }
}

TEST_F(RolloverTest, RentalRowNamingItsOwnWorksheetIsNotFollowed) {
  AddRow(4, 1, [] {
    SetFieldStr(710, "Loop");
    SetFieldChecked(741);
    SetFieldVal(744, 4);  // a damaged file: the property's own worksheet
  });
  RollOverReturn(Path("rolled.tax"));
  EXPECT_EQ(WorksheetMaxRowKey(4), 1);
}

// ---- the file side: choosing last year's file and rolling it into the open return ----

class RolloverFileTest : public RolloverTest {
 protected:
  void SetUp() override {
    RolloverTest::SetUp();
    // This year's new return, as the new-file screens leave it.
    SetFieldStr(1, kTfn);
    SetFieldStr(930, "MINE");
    SaveReturnFile(Path("MINE.TAX"));
    DataFileName = Path("MINE.TAX");
    ReturnLoaded = true;
  }
  // Last year's return of a taxpayer, written to a file; the store is then this year's again.
  void MakeLastYear(const std::string& path, const std::string& tfn) {
    ClearAllFields();
    SetFieldStr(1, tfn);
    SetFieldStr(7, "Citizen");
    SetFieldVal(200, 55);
    WriteLastYearFile(path, KeyDigits(tfn));
    ClearAllFields();
    EnteredTFN = kTfnDigits;
    ASSERT_EQ(LoadReturnFile(Path("MINE.TAX")), rfOk);
  }
};

TEST_F(RolloverFileTest, RollsLastYearsFileIntoTheOpenReturn) {
  MakeLastYear(Path("last.tax"), kTfn);
  ScreenHistory = {1, 11, 13};
  EXPECT_EQ(RollOverSelectedFile(Path("last.tax")), TRolloverOutcome::Done);
  EXPECT_EQ(DataFileName, Path("MINE.TAX"));
  EXPECT_EQ(GetFieldStr(7), "Citizen");
  EXPECT_TRUE(IsNull(200));
  EXPECT_EQ(GetFieldStr(997), "11110047");  // the defaults of a new return
  EXPECT_TRUE(ScreenHistory.empty());
  EXPECT_EQ(InterviewSubScreen, 14);
  EXPECT_FALSE(fs::exists(dir_ / "work" / "rollover temp working"));
  EXPECT_TRUE(fs::exists(Path("last.tax")));  // the user's file stays
  EXPECT_TRUE(dialogs_.shown.empty());
  // Saved as this year's file under the same number.
  ClearAllFields();
  EnteredTFN = kTfnDigits;
  ASSERT_EQ(LoadReturnFile(Path("MINE.TAX")), rfOk);
  EXPECT_EQ(GetFieldStr(7), "Citizen");
  EXPECT_EQ(InterviewSubScreen, 14);
}

TEST_F(RolloverFileTest, AnotherTaxpayersFileIsAMismatch) {
  MakeLastYear(Path("theirs.tax"), "876 543 210");
  EXPECT_EQ(RollOverSelectedFile(Path("theirs.tax")), TRolloverOutcome::TfnMismatch);
  EXPECT_EQ(GetFieldStr(930), "MINE");  // the open return is as it was
  EXPECT_EQ(DataFileName, Path("MINE.TAX"));
  EXPECT_TRUE(dialogs_.shown.empty());
}

// The return's own file cannot be read back (a disk that lost the write): the open return
// stays in the store under its name instead of an emptied store that the next save would
// write over the file.
TEST_F(RolloverFileTest, AnOwnFileThatCannotBeReadBackKeepsTheOpenReturn) {
  MakeLastYear(Path("last.tax"), kTfn);
  SetFieldStr(7, "Typed this year");
  SetFileWriteFunction([](int fd, const void*, std::size_t size) -> long {
    const std::vector<char> lost(size, 0);
    return static_cast<long>(::write(fd, lost.data(), size));
  });
  EXPECT_EQ(RollOverSelectedFile(Path("last.tax")), TRolloverOutcome::ShowSelection);
  SetFileWriteFunction(nullptr);
  ASSERT_FALSE(dialogs_.shown.empty());
  EXPECT_EQ(dialogs_.shown.back().text.rfind("Unable to open file - " + Path("MINE.TAX"), 0), 0u);
  EXPECT_EQ(GetFieldStr(7), "Typed this year");
  EXPECT_EQ(GetFieldStr(930), "MINE");
  EXPECT_EQ(DataFileName, Path("MINE.TAX"));
}

TEST_F(RolloverFileTest, AFileOfAnotherIncomeYearIsRefused) {
  // This year's own file, and one of last year's program with another year's header.
  ClearAllFields();
  SetFieldStr(1, kTfn);
  ByteBuffer plain = TOvixFile::BuildContent();
  const std::string header = BuildFileHeaderText(2005);
  std::copy(header.begin(), header.end(), plain.begin());
  WriteFileReplacing(Path("old.tax"), TripleDesEcbStream(plain, DeriveFileKey(kTfnDigits, 16), true));
  EnteredTFN = kTfnDigits;
  ASSERT_EQ(LoadReturnFile(Path("MINE.TAX")), rfOk);

  for (const char* file : {"MINE.TAX", "old.tax"}) {
    dialogs_.shown.clear();
    EXPECT_EQ(RollOverSelectedFile(Path(file)), TRolloverOutcome::Stay) << file;
    ASSERT_EQ(dialogs_.Texts(), std::vector<std::string>{"The file selected for rollover is not a valid 2006 tax file"});
    EXPECT_EQ(dialogs_.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(GetFieldStr(930), "MINE");
    EXPECT_EQ(DataFileName, Path("MINE.TAX"));
  }
}

TEST_F(RolloverFileTest, FindsTaxFilesOfTheSearchFoldersAndCopiesBrowsedOnes) {
  testing::FakeSettings settings;
  for (const char* folder : {"a", "b", "last year"}) fs::create_directories(dir_ / folder);
  // Each as long as a return's heading in whole blocks of the cipher: a file that may hold a return.
  for (const char* f : {"a/z.tax", "a/A.TAX", "a/notes.txt", "b/x.Tax", "last year/l.tax"}) {
    WriteFileReplacing(Path(f), ByteBuffer(40, 1));
  }
  // The folders set up replace the default ones, last year's return folder among them.
  settings.values[RolloverSearchFoldersKey] = Path("a") + ";" + Path("missing") + ";" + Path("b");
  EXPECT_EQ(FindRolloverCandidates(Path("last year")), 3);
  EXPECT_EQ(RolloverFiles(), (std::vector<std::string>{Path("a/A.TAX"), Path("a/z.tax"), Path("b/x.Tax")}));

  ClearRolloverFiles();
  ASSERT_TRUE(CopyBrowsedFile(Path("a/z.tax")));
  ASSERT_TRUE(CopyBrowsedFile(Path("a/z.tax")));  // copied again over the first copy, listed once
  const std::string copy = (dir_ / "work" / "ovix2007 data files" / "z.tax").string();
  EXPECT_EQ(RolloverFiles(), std::vector<std::string>{copy});
  EXPECT_EQ(PickedFileOf(copy), Path("a/z.tax"));
  EXPECT_EQ(dialogs_.Texts()[0],
            "Ovix has copied the file " + Path("a/z.tax") + " to its own folder and listed it. The file stays where it is.");
  EXPECT_TRUE(fs::exists(Path("a/z.tax")));
  dialogs_.shown.clear();
  EXPECT_FALSE(CopyBrowsedFile(Path("a/none.tax")));
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"Ovix was not able to copy the selected 2006 data file. Please try again."});
}

}  // namespace rollovertest_cpp
}  // namespace ovix
