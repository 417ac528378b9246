// The year's dates and years live in store/IncomeYear: no other source of the program
// writes a date of its own, as a day/month/year to encode or as a date text, nor a year
// number of its own, so that moving the program to another year is done in that one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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

// The source with its comments blanked and its texts and characters emptied: what is left
// is code.
std::string CodeOnly(const std::string& s) {
  std::string out = s;
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "//") == 0) {
      const std::size_t end = std::min(s.find('\n', i), s.size());
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(end), ' ');
      i = end;
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t end = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
      for (std::size_t j = i; j < end; ++j)
        if (out[j] != '\n') out[j] = ' ';
      i = end;
    } else if (s[i] == '"' || s[i] == '\'') {
      const char quote = s[i];
      std::size_t j = i + 1;
      while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      for (std::size_t k = i + 1; k < std::min(j, s.size()); ++k) out[k] = ' ';
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// Whether a name stands for a year: it says so ("year", "Year"), and it is no field's
// number ("SpouseBaseYear_FieldId").
bool NamesAYear(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("year") != std::string::npos && lower.find("field") == std::string::npos;
}

// The year numbers (1910 to 2099) a source writes itself in its code: one given to a name
// of a year ("kIncomeYear = 2007"), compared with, added to or taken from a year
// ("2006 - birth.year", "baseYear >= 2001"), or handed to a routine of the calendar
// ("IsLeapYear(2007)"). Field numbers, amounts and years in texts or comments are not.
std::vector<std::string> WrittenYears(const std::string& source) {
  const std::string code = CodeOnly(source);
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < code.size();) {
    const auto c = static_cast<unsigned char>(code[i]);
    std::size_t j = i + 1;
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    if (std::isalnum(c) || c == '_') {
      while (j < code.size() && (std::isalnum(static_cast<unsigned char>(code[j])) || code[j] == '_' || code[j] == '.') &&
             !(code[j] == '.' && !std::isdigit(c)))
        ++j;
    } else if (j < code.size() && std::string_view("<>=!-+:&|").find(static_cast<char>(c)) != std::string_view::npos &&
               (code[j] == '=' || (c == '-' && code[j] == '>') || (code[j] == c && std::string_view(":&|").find(code[j]) != std::string_view::npos))) {
      ++j;
    }
    tokens.push_back(code.substr(i, j - i));
    i = j;
  }
  const auto isYear = [](const std::string& t) { return t.size() == 4 && YearAt(t, 0); };
  const auto isOperator = [](const std::string& t) {
    return t == "<" || t == ">" || t == "<=" || t == ">=" || t == "==" || t == "!=" || t == "+" || t == "-";
  };
  // The routines of the calendar that take a year.
  const auto isCalendarRoutine = [](const std::string& t) {
    return t == "IsLeapYear" || t == "DaysInMonth" || t == "IsValidDate";
  };
  std::vector<std::string> found;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (!isYear(tokens[k])) continue;
    const std::string before = k >= 1 ? tokens[k - 1] : "";
    const std::string name = k >= 2 ? tokens[k - 2] : "";
    bool year = (isOperator(before) || before == "=") && NamesAYear(name);
    // The operand after an operator: a name, or a member of one ("birth.year").
    if (k + 2 < tokens.size() && isOperator(tokens[k + 1])) {
      std::size_t last = k + 2;
      while (last + 2 < tokens.size() && (tokens[last + 1] == "." || tokens[last + 1] == "->")) last += 2;
      year = year || NamesAYear(tokens[last]);
    }
    if (before == "(" && isCalendarRoutine(name)) year = true;
    if (!year) continue;
    std::string context;
    for (std::size_t t = k >= 2 ? k - 2 : 0; t < std::min(k + 3, tokens.size()); ++t) {
      context += (context.empty() ? "" : " ") + tokens[t];
    }
    found.push_back(context);
  }
  return found;
}

// Sources, and what a scan finds in each.
struct ScanCase {
  const char* source;
  std::vector<std::string> found;
};
void ExpectFound(const std::vector<ScanCase>& cases, std::vector<std::string> (*scan)(const std::string&)) {
  for (const ScanCase& c : cases) EXPECT_EQ(scan(c.source), c.found) << c.source;
}

TEST(YearDates, TheScanFindsWhatASourceWritesItself) {
  ExpectFound({
      {"int d = dates::EncodeDate(2007, 6, 30);", {"EncodeDate(2007, 6, 30)"}},
      {"TryEncodeDate( 1952,6,30 )", {"EncodeDate( 1952,6,30 )"}},
      {"if (GetFieldStr(269) == \"30/06/2007\")", {"\"30/06/2007\""}},
      {"SetCell(0, 1, \"1/7/2006\");", {"\"1/7/2006\""}},
      {"EncodeDate(1900, 1, 1); EncodeDate(3000, 1, 1); EncodeDate(year, 6, 30)", {}},
      {"\"Date of Birth cannot be later than 30/06/2007\"; // \"30/06/2007\"", {}},
      {"/* EncodeDate(2007, 6, 30) */ '\"' + std::string(\"a\\\"b\")", {}},
      {"StartTaxYearDate() <= d && d <= EndTaxYearDate()", {}},
  }, WrittenDates);
}

TEST(YearDates, TheScanFindsAYearNumberASourceWritesItself) {
  ExpectFound({
      {"return 2006 - b.year + (b.month <= 6 ? 1 : 0);", {"return 2006 - b"}},
      {"DaysInYear = dates::IsLeapYear(2007) ? 366 : 365;", {"IsLeapYear ( 2007 ) ?"}},
      {"constexpr int kIncomeYear = 2007;", {"kIncomeYear = 2007 ;"}},
      {"if (baseYear >= 2001 && year<=2007) {", {"baseYear >= 2001 && year", "year <= 2007 ) {"}},
      {"for (int year = 1998; year <= TaxYear; ++year)", {"year = 1998 ; year"}},
      {"if (2005 != d->year) return;", {"if ( 2005 != d"}},
      // Field numbers, amounts and counts, a year in a text or a comment.
      {"SetFieldVal(2006, GetFieldVal(2007) + 2004);", {}},
      {"inline constexpr int SpouseBaseYear_FieldId = 2004;", {}},
      {"if (income > 2000 && days <= 366) total += 1990;", {}},
      {"year += year < 50 ? 2000 : 1900;", {}},
      {"Caption(\"Income in 2006-2007\"); // the year 2007 = year", {}},
      {"x = 20070; y = 2007.5 + year;", {}},
  }, WrittenYears);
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
    for (const std::string& y : WrittenYears(text)) found.push_back(fs::relative(p, src).string() + ": " + y);
  }
  EXPECT_GT(sources, 100);
  EXPECT_TRUE(found.empty()) << found.size() << " dates and years written outside store/IncomeYear:\n" << [&] {
    std::string all;
    for (const std::string& f : found) all += "  " + f + "\n";
    return all;
  }();
}

}  // namespace yeardatestest_cpp
}  // namespace ovix
