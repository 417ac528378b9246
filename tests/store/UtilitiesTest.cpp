/*
 * Checks the store's general helpers: names and captions, settings, temporary files, version
 * blocks, field sums, ages and interview jumps. Most tests put values into numbered fields of one
 * global field store, call a helper, then read its answer or the fields it wrote. The store,
 * DataFileName and the interview position outlive a test, so the fixture resets them before and
 * after. The fakes for settings, shell and dialogs are not handed to the helpers, so each must be
 * alive while the call runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnCipher.h"
#include "store/SafeFile.h"
#include "store/Utilities.h"
#include "support/Fakes.h"
#include "support/TestFolder.h"

namespace ovix {
namespace utilitiestest_cpp {

namespace fs = std::filesystem;

class UtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetInterviewState();
    DataFileName.clear();
  }
  void TearDown() override {
    FreeFieldStore();
    ResetInterviewState();
    DataFileName.clear();
    // InterviewShortcuts installs a handler that captures a local vector by reference; left in
    // place, it would refer to a dead object.
    SetPopulateBabyBonusHandler(nullptr);
  }
};

TEST_F(UtilitiesTest, ApplicationIdentity) {
  // The identity is the leading run of letters in the last path part, lower-cased, after any
  // leading blank. "trelk2007.exe" stops at the 2 and gives trelk; "2007ovix" starts with a digit
  // and gives an empty identity.
  struct Case {
    const char* file;
    const char* id;
  } cases[] = {{"/opt/ovix/ovix", "ovix"},     {"C:\\Program Files\\Ovix\\OVIX.EXE", "ovix"},
               {"trelk2007.exe", "trelk"},     {"/x/qwd_online", "qwd"},
               {" Ovix.exe", "ovix"},          {"2007ovix", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(ApplicationIdFromName(c.file), c.id) << c.file;
  EXPECT_EQ(ApplicationTitle("ovix"), "Ovix 2007");
  EXPECT_EQ(ApplicationTitle("trelk"), "Ovix 2007 30% Child care tax rebate transfer advice");
  EXPECT_EQ(ApplicationTitle("qwd"), "Ovix Medicare Tax Statement online 2007");
  EXPECT_EQ(ApplicationTitle(""), "Unknown application");
}

TEST_F(UtilitiesTest, MainWindowCaption) {
  EXPECT_EQ(MainWindowCaption(false), "Ovix 2007");
  DataFileName = "/home/a/SMITH.TAX";
  // The caption must trim these blanks. Filled lodgement fields alone add nothing: the lodged text
  // needs the true argument.
  SetFieldStr(1478, " 01/08/2007 ");
  SetFieldStr(1490, "10:15");
  SetFieldStr(1479, "ABC123 ");
  EXPECT_EQ(MainWindowCaption(false), "Ovix 2007 - /home/a/SMITH.TAX");
  EXPECT_EQ(MainWindowCaption(true), "Ovix 2007 - /home/a/SMITH.TAX (Lodged on 01/08/2007 at 10:15.  Ref:ABC123)");
}

TEST_F(UtilitiesTest, RegistryValuesGoThroughTheSettings) {
  testing::FakeSettings settings;
  // An absent value reads as monostate, which keeps it apart from an integer 0 or an empty string.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Trace")));
  // The trailing backslash makes no difference: the reads below omit it and still find the value.
  WriteRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix\\", "Trace", 1LL);
  WriteRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Folder", std::string("/home/a"));
  EXPECT_EQ(settings.values.at("HKEY_CURRENT_USER/Software/Ovix/Folder"), "/home/a");
  EXPECT_EQ(ReadRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Trace"), RegistryValue(1LL));
  EXPECT_EQ(ReadRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Folder"), RegistryValue(std::string("/home/a")));
  // Keeping the present type: an integer value stays an integer.
  WriteRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Trace", std::string("0"));
  EXPECT_EQ(ReadRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Trace"), RegistryValue(0LL));
  // An explicit kind overrides the one already stored, so the integer becomes a string.
  WriteRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Trace", std::string("7"), rdString);
  EXPECT_EQ(ReadRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "Trace"), RegistryValue(std::string("7")));
  EXPECT_THROW(WriteRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "X", 1LL, 99), std::runtime_error);
  EXPECT_THROW(WriteRegistryValue("HKEY_CURRENT_USER", "Software\\Ovix", "X", std::string("abc"), rdInteger),
               std::runtime_error);
}

// Points XDG_RUNTIME_DIR at a fresh folder, so the helpers create their temporary folder under
// base_ and not in the user's real runtime folder.
class TempFolderTest : public UtilitiesTest {
 protected:
  void SetUp() override {
    UtilitiesTest::SetUp();
    base_ = testing::FreshTestFolder("tempfolder");
    // The setenv below may invalidate the pointer getenv returns, so the value is copied into old_
    // first.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) old_ = old;
    ::setenv("XDG_RUNTIME_DIR", base_.c_str(), 1);
  }
  void TearDown() override {
    if (old_.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    // With an error_code a failed removal does not throw, which would skip the base TearDown and
    // leave the global store behind.
    std::error_code ignored;
    fs::remove_all(base_, ignored);
    UtilitiesTest::TearDown();
  }
  // lstat reports on the entry itself, not on a link's target, and the mask drops the file type
  // bits. For a missing path st stays zeroed and the result is 0, which fails the comparisons with
  // 0700 and 0600.
  static unsigned Mode(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
  fs::path base_;
  std::string old_;
};

TEST_F(TempFolderTest, PrivateFolderAndUniqueFiles) {
  const std::string dir = TempDirectory();
  EXPECT_EQ(dir, (base_ / "ovix").string() + "/");
  EXPECT_EQ(Mode(base_ / "ovix"), 0700u);
  // A folder left open to others is closed again.
  ::chmod((base_ / "ovix").c_str(), 0777);
  // Called for its side effect: the mode must be repaired on a folder that already exists, not
  // just set on creation.
  TempDirectory();
  EXPECT_EQ(Mode(base_ / "ovix"), 0700u);

  const std::string a = CreateTempFileName(), b = CreateTempFileName();
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind(dir + "OVX", 0), 0u);
  EXPECT_TRUE(FileExists(a));
  EXPECT_EQ(Mode(a), 0600u);
}

TEST_F(TempFolderTest, LinkPlantedInPlaceOfTheFolderIsRefused) {
  // The link leads to a real folder, so it is the link that is refused and not a missing target.
  fs::create_directories(base_ / "elsewhere");
  fs::create_directory_symlink(base_ / "elsewhere", base_ / "ovix");
  EXPECT_THROW(TempDirectory(), EFileError);
  EXPECT_THROW(CreateTempFileName(), EFileError);
}

TEST_F(TempFolderTest, UrlAtAnchor) {
  testing::FakeShell shell;
  OpenUrlAtAnchor("https://example.org/req.html", "item5");
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], "https://example.org/req.html#item5");

  // A local path goes through a redirect page. The quote in the anchor would end the HTML
  // attribute early, so it has to be escaped there.
  OpenUrlAtAnchor("/usr/share/doc/ovix/req.html", "item\"6");
  ASSERT_EQ(shell.opened.size(), 2u);
  const std::string page = shell.opened[1];
  EXPECT_EQ(page.substr(page.size() - 4), ".htm");
  const ByteBuffer html = ReadWholeFile(page, 1 << 20);
  const std::string text(html.begin(), html.end());
  EXPECT_NE(text.find("<title>HTML REDIRECT</title>"), std::string::npos);
  EXPECT_NE(text.find("charset=iso-8859-1"), std::string::npos);
  EXPECT_NE(text.find("url=/usr/share/doc/ovix/req.html#item&quot;6\""), std::string::npos);
  EXPECT_NE(text.find(">Redirecting to Ovix requirements documentation</a>"), std::string::npos);
  // The page is removed once the next one is made.
  OpenUrlAtAnchor("/usr/share/doc/ovix/req.html", "x");
  EXPECT_FALSE(FileExists(page));
}

TEST_F(UtilitiesTest, VersionBlocks) {
  EXPECT_EQ(TExeVersion::FileVersionOf(RunningProgramFileName()), "7.0.0.0");
  TExeVersion running(RunningProgramFileName());
  EXPECT_EQ(running.LegalCopyright, "Copyright (c) 2007");

  const fs::path folder = testing::FreshTestFolder("utilities");
  const std::string file = (folder / "module-with-version.bin").string();
  const std::string block = VersionBlockText("0C09", {{"FileVersion", "1.2.3.4"}, {"ProductName", "Module"}});
  // The literal is split because E is a hex digit and would be read as part of the \x7f escape. 16
  // is the whole length, one byte plus 15 characters. With junk on both sides, the block has to be
  // found by searching.
  std::string content = std::string("\x7f" "ELF junk before", 16) + block + "junk after";
  WriteFileReplacing(file, ByteBuffer(content.begin(), content.end()));
  EXPECT_EQ(TExeVersion::FileVersionOf(file), "1.2.3.4");
  TEPInfoExe info;
  info.ExeName = file;
  // Preset to tell two outcomes apart: a block without the wanted language empties the fields,
  // while a file without a block leaves them alone.
  info.FileVersion = "kept";
  info.ReadVersionBlock();  // LangId 0409: the block holds nothing for it
  EXPECT_EQ(info.FileVersion, "");
  info.LangId = "0C09";
  info.ReadVersionBlock();
  EXPECT_EQ(info.ProductName, "Module");

  const std::string plain = (folder / "no-version.bin").string();
  WriteFileReplacing(plain, ByteBuffer{1, 2, 3});
  info.ExeName = plain;
  info.ReadVersionBlock();  // no block: nothing changes
  EXPECT_EQ(info.ProductName, "Module");
  EXPECT_EQ(TExeVersion::FileVersionOf("/no/such/file"), "");
  fs::remove_all(folder);
}

TEST_F(UtilitiesTest, FieldGroupsAndFlatTables) {
  // Field 13 stays null and field 11 holds an entered zero. Both add 0, so the sum is 5 + 0 - 2.5
  // + 0 = 2.5, but only 13 counts as null.
  SetFieldVal(10, 5);
  SetFieldVal(11, ZeroMarker);
  SetFieldVal(12, -2.5L);
  EXPECT_EQ(SumFields({10, 11, 12, 13}), 2.5L);
  EXPECT_TRUE(AllFieldsNull({13, 14}));
  EXPECT_FALSE(AllFieldsNull({13, 11}));
  EXPECT_TRUE(AnyFieldNull({10, 13}));
  EXPECT_FALSE(AnyFieldNull({10, 11}));
  EXPECT_TRUE(AnyFieldNotNull({13, 11}));

  SetFieldStr(20, "15/03/2007");
  SetFieldStr(21, "31/02/2007");
  EXPECT_EQ(GetFieldDate(20, -1), dates::EncodeDate(2007, 3, 15));
  EXPECT_EQ(GetFieldDate(21, -1), -1);
  EXPECT_EQ(GetFieldDate(22, 7), 7);

  // Rows lie one after another, so a cell's index is row * columns + column: column 2 of row 1 is
  // 1 * 3 + 2 = 5, b2. Column 3 of row 0 would compute index 3, b0, so the column needs its own
  // range check. Row 2 ends after c0, and its column 1 reads as empty.
  StringList t{"a0", "a1", "a2", "b0", "b1", "b2", "c0"};
  struct Cell {
    int column, row, columns;
    const char* text;
  } cells[] = {{0, 0, 3, "a0"}, {2, 1, 3, "b2"}, {0, 2, 3, "c0"}, {1, 2, 3, ""}, {3, 0, 3, ""}, {-1, 0, 3, ""}};
  for (const auto& c : cells) EXPECT_EQ(GetListCell(&t, c.column, c.row, c.columns), c.text);
  EXPECT_EQ(GetListCell(nullptr, 0, 0, 3), "");
  // Row 2 needs cells 6 to 8. The arguments are columns, then row, unlike GetListCell, which takes
  // the row before the columns.
  EXPECT_FALSE(DeleteListRow(&t, 3, 2));  // only one cell of row 2
  EXPECT_FALSE(DeleteListRow(nullptr, 3, 0));
  EXPECT_TRUE(DeleteListRow(&t, 3, 0));
  EXPECT_EQ(t, (StringList{"b0", "b1", "b2", "c0"}));

  SetFieldStr(1, "123456782");
  SetFieldStr(2075, "12 345 678");
  SetFormattedTFNFields();
  EXPECT_EQ(GetFieldStr(2103), "123 456 782");
  EXPECT_EQ(GetFieldStr(2104), "12 345 678");
}

TEST_F(UtilitiesTest, Ages) {
  // Ages are taken on 30 June 2007: a birth on 30/06/1952 gives 55, one day later 54. An empty or
  // impossible date gives 107 instead of an error.
  struct Case {
    const char* birth;
    int age;
  } cases[] = {{"01/07/1952", 54}, {"30/06/1952", 55}, {"01/01/1952", 55}, {"31/12/1990", 16}, {"", 107},
               {"31/02/1950", 107}};
  for (const auto& c : cases) {
    SetFieldStr(27, c.birth);
    EXPECT_EQ(AgeAtEndOfYear(), c.age) << c.birth;
  }
  const int d = dates::EncodeDate(2007, 3, 15);
  EXPECT_EQ(AgeInYears(d, dates::EncodeDate(1990, 3, 20)), 16);
  EXPECT_EQ(AgeInYears(d, dates::EncodeDate(1990, 3, 15)), 17);
  EXPECT_EQ(AgeInYears(d, dates::EncodeDate(1990, 4, 1)), 16);
  // Months are added as twelfths. On 15/03/2007 a birth on 20/03/1990 gives 16 years 11 months,
  // and 20/01/1990 gives 17 years and 3 - 1 = 2 months. With a plain 12 the integer division would
  // yield 0.
  EXPECT_EQ(AgeInYearsAndMonths(d, dates::EncodeDate(1990, 3, 20)), 16 + 11 / 12.0L);
  EXPECT_EQ(AgeInYearsAndMonths(d, dates::EncodeDate(1990, 5, 1)), 16 + 10 / 12.0L);
  EXPECT_EQ(AgeInYearsAndMonths(d, dates::EncodeDate(1990, 1, 20)), 17 + 2 / 12.0L);
}

TEST_F(UtilitiesTest, MatureAgeAndPartnershipWorkIncome) {
  SetFieldChecked(2);
  SetFieldStr(27, "30/06/1952");
  // Field 2 and the birth date stay fixed, so the income in 2051 decides. The upper limit is
  // exclusive: 62999.99 passes and 63000 fails. 0.0011 is still too little.
  struct Case {
    Extended income;
    bool eligible;
  } cases[] = {{0.0011L, false}, {1, true}, {62999.99L, true}, {63000, false}};
  for (const auto& c : cases) {
    SetFieldVal(2051, c.income);
    EXPECT_EQ(MatureAgeOffsetEligible(), c.eligible) << static_cast<double>(c.income);
  }
  // Two rows of 16 cells: the income is cell 14 in row 0 and 16 + 14 = 30 in row 1. A typed 0 is
  // an answer, an empty cell is not.
  StringList table(16 * 2);
  table[0] = "Partnership A";
  table[14] = "1000";
  table[16] = "Partnership B";
  EXPECT_FALSE(PartnershipWorkIncomeComplete(&table, 16));
  table[30] = "0";
  EXPECT_TRUE(PartnershipWorkIncomeComplete(&table, 16));
  table[30] = "";
  SetFieldStr(27, "01/07/1952");  // 54: not asked
  EXPECT_TRUE(PartnershipWorkIncomeComplete(&table, 16));
  EXPECT_TRUE(PartnershipWorkIncomeComplete(nullptr, 16));
}

TEST_F(UtilitiesTest, SpouseAtEndOfYear) {
  EXPECT_FALSE(HadSpouseAtEndOfYear());
  // A name without an end date in 269 counts. An end on 30/06/2007, the last day of the year,
  // still counts; 31/03/2007 does not.
  SetFieldStr(262, "Jones");
  EXPECT_TRUE(HadSpouseAtEndOfYear());
  SetFieldStr(269, "30/06/2007");
  EXPECT_TRUE(HadSpouseAtEndOfYear());
  SetFieldStr(269, "31/03/2007");
  EXPECT_FALSE(HadSpouseAtEndOfYear());
  SetFieldStr(2074, "Transfer");
  ClearSpouseTransferFields();
  EXPECT_TRUE(IsNull(2074));
}

TEST_F(UtilitiesTest, TaxpayerFullNameUsesTheFullTitleAndTrimsEachPart) {
  // The second given name shrinks to its first letter after trimming, case unchanged, so "  anne"
  // becomes a. Empty parts leave no double blank.
  const struct {
    const char* title;
    const char* given;
    const char* other;
    const char* surname;
    const char* expected;
  } cases[] = {
      {"MR", "John", "Paul", "Citizen", "Mr John P Citizen"},
      {"AVM", " Jo ", "  anne", " Citizen ", "Air Vice Marshal Jo a Citizen"},
      {"WG CDR", "Jo", "", "Citizen", "Wing Commander Jo Citizen"},
      {"", "", "", "Citizen", "Citizen"},
      {"XYZ", "Jo", " ", "Citizen", "Jo Citizen"},  // an unknown abbreviation has no title
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SetFieldStr(6, c.title);
    SetFieldStr(576, c.given);
    SetFieldStr(577, c.other);
    SetFieldStr(7, c.surname);
    EXPECT_EQ(TaxpayerFullName(), c.expected) << c.title << "/" << c.given;
  }
}

struct FakeBox : EditBoxRef {
  explicit FakeBox(std::string t) : text(std::move(t)) {}
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void SetFocus() override { focused = true; }
  std::string text;
  bool focused = false;
};

TEST_F(UtilitiesTest, ConfirmTfnOrDobChange) {
  SetFieldStr(1, "123 456 782");
  SetFieldStr(27, "01/01/1960");
  // A flag that is already false ends the matter with false; unchanged values, or nothing
  // downloaded, pass without a question; otherwise the user is asked. The flag is input and output
  // and must equal the result afterwards. Blanks in the TFN do not count: " 123456782 " equals the
  // stored "123 456 782".
  struct Case {
    const char* name;
    bool flag;
    const char* typedTfn;
    const char* typedDob;  // nullptr: no date box
    bool downloaded;
    platform::MsgResult answer;
    bool result;
    bool asked;
  } cases[] = {
      {"refused already", false, "111111111", nullptr, true, platform::MsgResult::Yes, false, false},
      {"same TFN", true, " 123456782 ", nullptr, true, platform::MsgResult::Yes, true, false},
      {"same TFN and date", true, "123456782", "01/01/1960", true, platform::MsgResult::Yes, true, false},
      {"nothing downloaded", true, "111111111", nullptr, false, platform::MsgResult::Yes, true, false},
      {"changed, Yes", true, "111111111", nullptr, true, platform::MsgResult::Yes, true, true},
      {"changed date, No", true, "123456782", "02/02/1960", true, platform::MsgResult::No, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set or cleared for every case, because the store outlives the loop turn and a Yes empties
    // field 2013.
    if (c.downloaded) SetFieldStr(2013, "statement");
    else ClearField(2013);
    testing::FakeDialogs dialogs;
    dialogs.Answer(c.answer);
    FakeBox tfn(c.typedTfn), dob(c.typedDob ? c.typedDob : "");
    bool flag = c.flag;
    EXPECT_EQ(ConfirmTfnOrDobChange(tfn, c.typedDob ? &dob : nullptr, flag), c.result);
    EXPECT_EQ(flag, c.result);
    EXPECT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u);
    if (!c.asked) continue;
    EXPECT_EQ(dialogs.shown[0].caption, "Warning");
    EXPECT_EQ(dialogs.shown[0].defaultButton, platform::MsgResult::No);
    const bool withDate = c.typedDob != nullptr;
    EXPECT_EQ(dialogs.shown[0].text,
              std::string("You have previously downloaded your Medicare Financial Tax Statement.\r\n") +
                  (withDate ? "Proceeding to change your TFN or date of birth will cause this information to be deleted.\r\n"
                            : "Proceeding to change your TFN will cause this information to be deleted.\r\n") +
                  "Are you sure you wish to continue with this change?");
    if (c.answer == platform::MsgResult::Yes) {
      EXPECT_TRUE(IsNull(2013));
    } else {
      EXPECT_EQ(tfn.text, "123456782");
      EXPECT_EQ(dob.text, "01/01/1960");
      EXPECT_TRUE(dob.focused);  // the TFN was the same: the date is what changed
      EXPECT_FALSE(tfn.focused);
    }
  }
}

TEST_F(UtilitiesTest, VerificationFieldsAndTransferLine) {
  SetFieldStr(1472, "Mary");
  SetFieldStr(7, "Smith");
  EXPECT_EQ(VerificationFamilyName(), "Smith");
  SetFieldStr(1471, "Jones");
  EXPECT_EQ(VerificationFamilyName(), "Jones");
  EXPECT_TRUE(HasVerificationDetails());
  SaveVerificationFields();
  SetFieldStr(1472, "Changed name");
  RestoreVerificationFields();
  EXPECT_EQ(GetFieldStr(1472), "Mary");
  // With the saved copy gone, a restore empties the fields instead of leaving them, so 1472 loses
  // Mary.
  ClearSavedVerificationFields();
  RestoreVerificationFields();
  EXPECT_EQ(GetFieldStr(1472), "");

  SetFieldStr(2239, "12345");
  EXPECT_EQ(CctrTransferLine(), "CCTR|12345|0|0|0|0|0|1|^");
  // Nine cells turn the seventh part into 2, so that part is not the plain cell count.
  SetFieldLst(2076, std::make_unique<StringList>(StringList(9, "x")));
  EXPECT_EQ(CctrTransferLine(), "CCTR|12345|0|0|0|0|2|1|^");
}

TEST_F(UtilitiesTest, InterviewShortcuts) {
  InterviewSection = 2;
  InterviewSubScreen = 29;
  NavigateToPrefill();
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 310);
  EXPECT_EQ(GetFieldInt(2213), 4);
  EXPECT_EQ(GetFieldInt(2224), 1);
  InterviewSection = 12;
  InterviewSubScreen = 3;
  NavigateToPrefill();
  // Goes back to where the latest jump began, section 12 screen 3, not to the first jump's 2/29.
  ReturnFromPrefill();
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 1203);
  EXPECT_EQ(GetFieldInt(2213), 4);

  // Once a download time is present, field 2083 decides: screen 6 when filled, 11 when empty.
  struct Ccr {
    const char* downloadTime;
    const char* ccr;
    int sub;
  } ccr[] = {{"", "1", 1}, {"10:00", "1", 6}, {"10:00", "", 11}};
  for (const auto& c : ccr) {
    SetFieldStr(2212, c.downloadTime);
    SetFieldStr(2083, c.ccr);
    NavigateToChildCareRebate();
    EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 2800 + c.sub);
  }

  std::vector<std::string> handed;
  SetPopulateBabyBonusHandler([&](const std::string& text) { handed.push_back(text); });
  // With no download time, the claimant text picks 19 or 33. A confirmed download gives 19 or 91,
  // and an unconfirmed one leads the Claimant to 93.
  struct Bb {
    const char* claimant;
    const char* downloaded;
    bool confirmed;
    int sub;
  } bb[] = {{"Claimant", "", false, 19}, {"Transfer", "", false, 33}, {"Claimant", "09:00", true, 19},
            {"Transfer", "09:00", true, 91}, {"Claimant", "09:00", false, 93}};
  for (const auto& c : bb) {
    SetFieldStr(1494, c.claimant);
    SetFieldStr(2227, c.downloaded);
    SetFieldStr(2225, "downloaded text");
    SetFieldCheckState(2279, c.confirmed);
    BabyBonusNextStep();
    EXPECT_EQ(InterviewSubScreen, c.sub) << c.claimant << c.downloaded;
  }
  EXPECT_EQ(handed.size(), 3u);
}

}  // namespace utilitiestest_cpp
}  // namespace ovix
