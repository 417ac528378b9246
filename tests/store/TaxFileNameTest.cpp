#include "store/TaxFileName.h"

#include <gtest/gtest.h>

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
  if (!c.invalid) {
    EXPECT_EQ(check.FullName, std::string("/home/Some User/Returns/") + c.file);
  }
}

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
  bool invalid = true, bad = true;
  std::string full;
  CheckTaxFileName("abc", invalid, bad, full);
  EXPECT_FALSE(invalid);
  EXPECT_FALSE(bad);
  EXPECT_EQ(full, (std::filesystem::current_path() / "ABC.TAX").string());
}

}  // namespace
}  // namespace ovix
