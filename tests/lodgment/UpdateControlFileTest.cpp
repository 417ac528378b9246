// Reading the update control file and narrowing it to the updates this installation needs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lodgment/UpdateControlFile.h"
#include "store/Utilities.h"

namespace ovix {
namespace updatecontrolfiletest_cpp {

namespace fs = std::filesystem;

// Starts from a fresh entry, so a field the line does not supply shows its default.
TDownloadFileDetails Parse(const std::string& line) {
  TDownloadFileDetails e;
  TInternetUpdateControlFileHandler::ParseControlLine(line, e);
  return e;
}

// The parser drops the comma and whatever single character follows it, which is why the empty base
// version is written as a comma and a space. Version words pack two numbers each: 1 * 65536 + 2 is
// 65538 and 3 * 65536 + 4 is 196612. The digest is kept in lower case.
TEST(UpdateControlLine, FieldsAreSeparatedByACommaAndOneCharacter) {
  const auto e = Parse("OVIX, OVIX2007.EXE, 0, 1.2.3.4, 1048576, , patches/ovix2007.exe, ABCDEF");
  EXPECT_EQ(e.Name, "OVIX");
  EXPECT_EQ(e.FileName, "OVIX2007.EXE");
  EXPECT_EQ(e.NewVersion, "1.2.3.4");
  EXPECT_EQ(e.NewVersionMS, 65538);
  EXPECT_EQ(e.NewVersionLS, 196612);
  EXPECT_EQ(e.Size, 1048576);
  EXPECT_EQ(e.BaseVersion, "");
  EXPECT_EQ(e.BaseVersionMS, -1);
  EXPECT_EQ(e.SitePath, "patches/ovix2007.exe");
  EXPECT_EQ(e.Digest, "abcdef");
  // A field right after a comma loses its first character.
  EXPECT_EQ(Parse("OVIX,OVIX2007.EXE, 0, 1.2.3.4").FileName, "VIX2007.EXE");
}

// A bad line is not an error: unreadable numbers become 0, unreadable version words -1, and fields
// missing at the end stay empty. Texts are cut at 255 characters.
TEST(UpdateControlLine, MalformedLinesGiveEmptyOrZeroFields) {
  const auto e = Parse("OVIX, f.exe, seven, x.y, big, , p");
  EXPECT_EQ(e.Number, 0);
  EXPECT_EQ(e.Size, 0);
  EXPECT_EQ(e.NewVersionMS, -1);
  EXPECT_EQ(e.NewVersionLS, -1);
  EXPECT_EQ(Parse("OVIX, f.exe, 1, 1.0.0.1, 99999999999, , p").Size, 0);  // does not fit 32 bits
  const auto short_ = Parse("OVIX");
  EXPECT_EQ(short_.Name, "OVIX");
  EXPECT_EQ(short_.SitePath, "");
  EXPECT_EQ(Parse("// OVIX, f.exe").Name, "");
  EXPECT_EQ(Parse("OVIX, " + std::string(400, 'a')).FileName.size(), 255u);
}

// The two words are judged separately: "1.2.3" and "1.2.3.x" keep the first and lose the second.
// "1.2" yields neither, so the first word needs a third part after it. Commas separate as well as
// dots.
TEST(UpdateControlLine, VersionTexts) {
  struct Case {
    const char* text;
    std::int32_t ms, ls;
  } cases[] = {{"1.2.3.4", 65538, 196612}, {"1,2,3,4", 65538, 196612}, {"1.2.3", 65538, -1},
               {"1.2", -1, -1},           {"7", -1, -1},              {"a.2.3.4", -1, -1},
               {"1.2.3.x", 65538, -1},    {"", -1, -1}};
  for (const Case& c : cases) {
    const TVersionWords w = ParseVersionText(c.text);
    EXPECT_EQ(w.MS, c.ms) << c.text;
    EXPECT_EQ(w.LS, c.ls) << c.text;
  }
  EXPECT_EQ(VersionText(65538, 196612), "1.2.3.4");
  // A word of -1 is shown as 0.0, not as the two halves of its bits.
  EXPECT_EQ(VersionText(-1, -1), "0.0.0.0");
  EXPECT_EQ(VersionText(65538, -1), "1.2.0.0");
}

TEST(UpdateControlFileText, CommentsAndEmptyLinesAddNoEntries) {
  TInternetUpdateControlFileHandler list;
  // Line ends are mixed on purpose: CR LF, bare LF and a lone CR at the very end must all leave
  // just the two entries.
  list.LoadFromText("// the maker's updates\r\n\r\nOVIX, a.exe, 0, 1.0.0.1, 10, , a.exe\n\nNuva, b.exe, 0, 1.0.0.1, 10, , b.exe\r");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Entries()[0].Name, "OVIX");
  EXPECT_EQ(list.Entries()[1].Name, "Nuva");
  // Matches the product name regardless of case and removes the other entries from the list
  // itself.
  list.KeepProduct("ovix");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entries()[0].SitePath, "a.exe");
}

TEST(UpdateControlFileText, MissingOrOversizedFilesGiveNoEntries) {
  TInternetUpdateControlFileHandler list;
  list.LoadFromFile("/nonexistent/ovixupdate.txt");
  EXPECT_EQ(list.Count(), 0);
  const fs::path big = fs::temp_directory_path() / ("ovix-update-big-" + std::to_string(::getpid()));
  {
    std::ofstream out(big);
    // Each line is valid and 37 bytes long, about 370,000 bytes in all, so an empty list can only
    // be due to the size. The block closes the stream before the file is read.
    for (int i = 0; i < 10000; ++i) out << "OVIX, a.exe, 0, 1.0.0.1, 10, , a.exe\n";
  }
  list.LoadFromFile(big.string());
  EXPECT_EQ(list.Count(), 0);
  fs::remove(big);
}

// Entries as the file gives them, with the installed version of their component.
class SelectUpdatesTest : public ::testing::Test {
 protected:
  // An empty installed text means the component is unknown, and its installed version fields keep
  // their defaults.
  void Add(const std::string& line, const std::string& installed) {
    TDownloadFileDetails e;
    TInternetUpdateControlFileHandler::ParseControlLine(line, e);
    if (!installed.empty()) {
      const TVersionWords w = ParseVersionText(installed);
      e.InstalledVersionMS = w.MS;
      e.InstalledVersionLS = w.LS;
      e.InstalledVersion = VersionText(w.MS, w.LS);
    }
    // A base version marks a patch and takes precedence: status 1 for a patch, 2 for a complete
    // file of a known component, 0 for the rest.
    e.Status = !e.BaseVersion.empty() ? 1 : !e.InstalledVersion.empty() ? 2 : 0;
    list.AddEntry(e);
  }
  // Selection shrinks the list in place, so what is left can be read from the entries afterwards.
  std::vector<std::string> Left() {
    list.SelectUpdates();
    std::vector<std::string> paths;
    for (const auto& e : list.Entries()) paths.push_back(e.SitePath);
    return paths;
  }
  TInternetUpdateControlFileHandler list;
};

TEST_F(SelectUpdatesTest, AnApplicablePatchWinsOverTheCompleteFile) {
  Add("OVIX, ovix2007.exe, 0, 1.0.0.6, 10, 1.0.0.5, patch.exe", "1.0.0.5");
  Add("OVIX, ovix2007.exe, 0, 1.0.0.6, 10, , full.exe", "1.0.0.5");
  EXPECT_EQ(Left(), std::vector<std::string>{"patch.exe"});
}

TEST_F(SelectUpdatesTest, ACompleteFileBeforeAnInapplicablePatchIsLostToo) {
  Add("OVIX, ovix2007.exe, 0, 1.0.0.6, 10, , full.exe", "1.0.0.5");
  Add("OVIX, ovix2007.exe, 0, 1.0.0.6, 10, 1.0.0.4, patch.exe", "1.0.0.5");
  EXPECT_TRUE(Left().empty());
}

TEST_F(SelectUpdatesTest, NothingOlderOrEqualIsOffered) {
  Add("OVIX, ovix2007.exe, 0, 1.0.0.5, 10, , same.exe", "1.0.0.5");
  Add("CGT, ovixcgt2007.dll, 0, 1.0.0.4, 10, , older.exe", "2.0.0.0");
  Add("CGT, ovixcgt2007.dll, 0, 1.0.0.9, 10, , newer.exe", "1.0.0.5");
  EXPECT_EQ(Left(), std::vector<std::string>{"newer.exe"});
}

TEST_F(SelectUpdatesTest, UnknownFilesAreOfferedOnlyWithAReadableVersionAndNeverAsPatches) {
  Add("OVIX, readme.txt, 0, 1.0.0.1, 10, , readme.txt", "");
  Add("OVIX, other.txt, 0, junk, 10, , junk.txt", "");
  Add("Trelk, trelk.exe, 0, 1.0.0.2, 10, 1.0.0.1, trelkpatch.exe", "");
  EXPECT_EQ(Left(), std::vector<std::string>{"readme.txt"});
}

TEST(InstalledVersions, ComeFromTheComponentsVersionBlock) {
  const fs::path folder = fs::temp_directory_path() / ("ovix-update-comp-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    std::ofstream out(folder / "ovixcgt2007.dll", std::ios::binary);
    // The version block sits between other bytes, so it has to be found inside the file and not at
    // its start.
    out << "binary" << VersionBlockText("0C09", {{"FileVersion", "1.0.0.5"}}) << "more";
  }
  const auto components = InstalledComponents((folder / "ovix").string());
  ASSERT_EQ(components.size(), 3u);
  EXPECT_EQ(components[1].Path, (folder / "ovixcgt2007.dll").string());
  TInternetUpdateControlFileHandler list;
  list.AddEntry(Parse("CGT, OVIXCGT2007.DLL, 0, 1.0.0.6, 10, , cgt.exe"));
  list.AddEntry(Parse("FTB, ovixftb2007.dll, 0, 1.0.0.6, 10, , ftb.exe"));  // not installed
  list.AddEntry(Parse("XYZ, other.dll, 0, 1.0.0.6, 10, , other.exe"));
  list.CheckInstalledVersions(components);
  EXPECT_EQ(list.Entries()[0].InstalledVersion, "1.0.0.5");
  EXPECT_EQ(list.Entries()[0].Status, 2);
  EXPECT_EQ(list.Entries()[1].InstalledVersion, "0.0.0.0");
  EXPECT_EQ(list.Entries()[1].InstalledVersionMS, -1);
  EXPECT_EQ(list.Entries()[2].InstalledVersion, "");
  EXPECT_EQ(list.Entries()[2].Status, 0);
  // Another program file name: the other edition's components.
  EXPECT_EQ(InstalledComponents((folder / "nuva2007.exe").string())[0].Name, "Nuva");
  fs::remove_all(folder);
}

}  // namespace updatecontrolfiletest_cpp
}  // namespace ovix
