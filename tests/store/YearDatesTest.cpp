// The year's dates live in store/IncomeYear: no other source of the program writes a date
// of its own, as a day/month/year to encode or as a date text, so that moving the program
// to another year is done in that one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ovix {
namespace yeardatestest_cpp {

namespace fs = std::filesystem;

// A year from 1910 to 2099 in four digits at `at`.
bool YearAt(const std::string& s, std::size_t at) {
  if (at + 4 > s.size()) return false;
  for (std::size_t i = at; i < at + 4; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  const int year = std::stoi(s.substr(at, 4));
  return year >= 1910 && year <= 2099 && (at + 4 == s.size() || s[at + 4] < '0' || s[at + 4] > '9');
}

// A text that is a whole date: one or two digits, "/", one or two digits, "/", a year.
bool IsDateText(const std::string& t) {
  std::size_t at = 0;
  for (int part = 0; part < 2; ++part) {
    const std::size_t from = at;
    while (at < t.size() && at - from < 2 && t[at] >= '0' && t[at] <= '9') ++at;
    if (at == from || at >= t.size() || t[at] != '/') return false;
    ++at;
  }
  return t.size() == at + 4 && YearAt(t, at);
}

// The dates a source writes itself, outside its comments: an encoded day/month/year of a
// year from 1910 to 2099 ("EncodeDate(2007, 6, 30)"), or a text that is a whole date
// ("30/06/2007"). Far dates that no year reaches (a sentinel of 1900) are not the year's.
std::vector<std::string> WrittenDates(const std::string& s) {
  std::vector<std::string> found;
  static const std::string call = "EncodeDate(";
  for (std::size_t i = s.find_first_of("/\"'E"); i < s.size(); i = s.find_first_of("/\"'E", i)) {
    if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
      if (i == std::string::npos) break;
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (s[i] == '"' || s[i] == '\'') {
      const char quote = s[i];
      std::size_t j = i + 1;
      while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      const std::string literal = s.substr(i + 1, std::min(j, s.size()) - i - 1);
      if (quote == '"' && IsDateText(literal)) found.push_back('"' + literal + '"');
      i = j + 1;
    } else if (s.compare(i, call.size(), call) == 0) {
      std::size_t at = i + call.size();
      while (at < s.size() && s[at] == ' ') ++at;
      if (YearAt(s, at)) found.push_back(s.substr(i, s.find(')', at) - i + 1));
      i += call.size();
    } else {
      ++i;
    }
  }
  return found;
}

TEST(YearDates, TheScanFindsWhatASourceWritesItself) {
  struct Case {
    const char* source;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"int d = dates::EncodeDate(2007, 6, 30);", {"EncodeDate(2007, 6, 30)"}},
      {"TryEncodeDate( 1952,6,30 )", {"EncodeDate( 1952,6,30 )"}},
      {"if (GetFieldStr(269) == \"30/06/2007\")", {"\"30/06/2007\""}},
      {"SetCell(0, 1, \"1/7/2006\");", {"\"1/7/2006\""}},
      {"EncodeDate(1900, 1, 1); EncodeDate(3000, 1, 1); EncodeDate(year, 6, 30)", {}},
      {"\"Date of Birth cannot be later than 30/06/2007\"; // \"30/06/2007\"", {}},
      {"/* EncodeDate(2007, 6, 30) */ '\"' + std::string(\"a\\\"b\")", {}},
      {"StartTaxYearDate() <= d && d <= EndTaxYearDate()", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrittenDates(c.source), c.found) << c.source;
}

TEST(YearDates, OnlyTheIncomeYearModuleWritesThem) {
  const fs::path src = fs::path(OVIX_TEST_DATA_DIR) / ".." / ".." / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::vector<std::string> found;
  int sources = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    const fs::path& p = e.path();
    if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    ++sources;
    if (p.parent_path().filename() == "store" && p.stem() == "IncomeYear") continue;
    std::string text(static_cast<std::size_t>(e.file_size()), '\0');
    std::ifstream(p, std::ios::binary).read(text.data(), static_cast<std::streamsize>(text.size()));
    for (const std::string& d : WrittenDates(text)) found.push_back(fs::relative(p, src).string() + ": " + d);
  }
  EXPECT_GT(sources, 100);
  EXPECT_TRUE(found.empty()) << found.size() << " dates written outside store/IncomeYear:\n" << [&] {
    std::string all;
    for (const std::string& f : found) all += "  " + f + "\n";
    return all;
  }();
}

}  // namespace yeardatestest_cpp
}  // namespace ovix
