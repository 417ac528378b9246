/*
 * Checks how a typed return name becomes a full path, or why it is refused. CheckTaxFileName
 * tidies the name, settles the extension and then looks in the folder for files whose names differ
 * only in letter case; TaxFileNameRefusal turns a failed check into the message for the user. The
 * table of names covers the text rules alone, while the folder tests create real files. Those need
 * a file system that tells capitals from small letters, since some rows put "lower.tax" and
 * "LOWER.TAX" side by side.
 */
#include "store/TaxFileName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/TestFolder.h"

namespace ovix {
namespace {

struct NameCase {
  const char* typed;
  bool invalid;
  bool badExtension;
  const char* file;  // the file name part of FullName when valid
};

class TaxFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TaxFileNameTest, ClassifiesTypedName) {
  const NameCase& c = GetParam();
  const TaxFileNameCheck check = CheckTaxFileName(c.typed, "/home/Some User/Returns");
  EXPECT_EQ(check.Invalid, c.invalid) << c.typed;
  EXPECT_EQ(check.BadExtension, c.badExtension) << c.typed;
  // A refused name has no path worth comparing, so the last column is left empty for those rows.
  if (!c.invalid) {
    EXPECT_EQ(check.FullName, std::string("/home/Some User/Returns/") + c.file);
  }
}

// Outer spaces and one closing dot are dropped, the name is put in capitals and .TAX is added if
// absent. Dots inside the name are allowed only when it ends in .tax, so "a.b.tax" passes and
// "my.return" has a bad extension. ".tax" has nothing before the extension and "a.tax.tax" repeats
// it, and both are reported the same way. An underscore or a slash makes a name invalid without
// blaming the extension, as in "my_return" and "sub/x.tax".
INSTANTIATE_TEST_SUITE_P(
    Names, TaxFileNameTest,
    ::testing::Values(NameCase{"myreturn", false, false, "MYRETURN.TAX"},
                      NameCase{"myreturn.", false, false, "MYRETURN.TAX"},
                      NameCase{"  myreturn  ", false, false, "MYRETURN.TAX"},
                      NameCase{"MyReturn.Tax", false, false, "MYRETURN.TAX"},
                      NameCase{"a.b.tax", false, false, "A.B.TAX"},
                      NameCase{"smith 2007~1-b", false, false, "SMITH 2007~1-B.TAX"},
                      NameCase{"my.return", true, true, ""},
                      NameCase{"letter.doc", true, true, ""},
                      NameCase{".tax", true, true, ""},
                      NameCase{"a.tax.tax", true, true, ""},
                      NameCase{"my_return", true, false, ""},
                      NameCase{"../etc/passwd", true, true, ""},
                      NameCase{"sub/x.tax", true, false, ""},
                      NameCase{".hidden", true, true, ""},
                      NameCase{".", true, false, ""},
                      NameCase{"", true, false, ""},
                      NameCase{"   ", true, false, ""}));

TEST(TaxFileNameFolderTest, UsesTheCurrentFolderWhenNoneIsGiven) {
  // Both flags start as true, so the checks below show that the call really sets them.
  bool invalid = true, bad = true;
  std::string full;
  CheckTaxFileName("abc", invalid, bad, full);
  EXPECT_FALSE(invalid);
  EXPECT_FALSE(bad);
  EXPECT_EQ(full, (std::filesystem::current_path() / "ABC.TAX").string());
}

// Names on this system are case-sensitive: a name that differs from a file of the folder in
// letter case alone stands for that file, never for a second file beside it.
TEST(TaxFileNameFolderTest, ANameStandsForTheFileItNamesInAnyLetterCase) {
  struct Case {
    std::vector<std::string> files;  // in the folder
    const char* typed;
    const char* chosen;  // nullptr: refused, the files named alike
  };
  const Case cases[] = {
      {{}, "lower", "LOWER.TAX"},  // a new file is named in upper case
      {{"other.tax"}, "lower", "LOWER.TAX"},
      {{"lower.tax"}, "lower", "lower.tax"},
      {{"lower.tax"}, "LOWER", "lower.tax"},
      {{"lower.tax"}, "Lower.Tax", "lower.tax"},
      {{"Mixed Case.Tax"}, "mixed case", "Mixed Case.Tax"},
      {{"LOWER.TAX"}, "lower", "LOWER.TAX"},
      // Of several named alike: the one named as typed, else the one in upper case.
      {{"lower.tax", "LOWER.TAX"}, "lower.tax", "lower.tax"},
      {{"lower.tax", "LOWER.TAX"}, "Lower", "LOWER.TAX"},
      {{"lower.tax", "Lower.tax"}, "lower", "lower.tax"},
      {{"lower.tax", "Lower.tax"}, "LOWER", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each row starts from an empty folder, since a file left by the row before would change which
    // name is chosen.
    const std::filesystem::path folder = testing::FreshTestFolder("taxfilename");
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // check reads the folder.
    for (const std::string& file : c.files) std::ofstream(folder / file) << "x";
    const TaxFileNameCheck check = CheckTaxFileName(c.typed, folder);
    if (c.chosen) {
      EXPECT_FALSE(check.Invalid);
      EXPECT_EQ(check.FullName, (folder / c.chosen).string());
    } else {
      EXPECT_TRUE(check.Invalid);
      EXPECT_FALSE(check.BadExtension);
      // The names come back sorted with capitals ahead of small letters, not in the order the
      // files were made. The message below lists them in the same order.
      EXPECT_EQ(check.NamedAlike, (std::vector<std::string>{"Lower.tax", "lower.tax"}));
      EXPECT_EQ(TaxFileNameRefusal(check),
                "More than one file in this folder has this name with other capitals: \"Lower.tax\" and "
                "\"lower.tax\". Type the name of one of them exactly as it is written, or choose another name.");
    }
    std::filesystem::remove_all(folder);
  }
}

TEST(TaxFileNameFolderTest, RefusalsSayWhyTheNameIsRefused) {
  // Both names are refused; the bad extension flag decides which of the two messages is given.
  EXPECT_EQ(TaxFileNameRefusal(CheckTaxFileName("my.return", "/nowhere")), "File extension must be .TAX");
  EXPECT_EQ(TaxFileNameRefusal(CheckTaxFileName("my_return", "/nowhere")), "Invalid filename");
}

}  // namespace
}  // namespace ovix
