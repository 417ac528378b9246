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

// Walks a source: `literal(from, to)` is called with the bounds of each text literal's
// content as written (escapes kept; raw texts too), `blank(from, to)` with the bounds of
// each comment and of each character literal's content.
template <class Literal, class Blank>
void Walk(const std::string& s, Literal literal, Blank blank) {
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "//") == 0) {
      const std::size_t end = std::min(s.find('\n', i), s.size());
      blank(i, end);
      i = end;
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t end = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
      blank(i, end);
      i = end;
    } else if (s.compare(i, 2, "R\"") == 0 && (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
      const std::size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = std::min(s.find(close, open), s.size());
      literal(open + 1, end);
      i = std::min(end + close.size(), s.size());
    } else if (s[i] == '"' || s[i] == '\'') {
      const char quote = s[i];
      std::size_t j = i + 1;
      while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      j = std::min(j, s.size());
      if (quote == '"') literal(i + 1, j);
      else blank(i + 1, j);
      i = j + 1;
    } else {
      ++i;
    }
  }
}

// The source with its comments blanked and its texts and characters emptied: what is left
// is code.
std::string CodeOnly(const std::string& s) {
  std::string out = s;
  const auto blank = [&out](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  Walk(s, blank, blank);
  return out;
}

// The dates a source encodes itself in its code: a day/month/year of a year from 1910 to
// 2099 ("EncodeDate(2007, 6, 30)"). Far dates that no year reaches (a sentinel of 1900)
// are not the year's.
std::vector<std::string> WrittenDates(const std::string& s) {
  const std::string code = CodeOnly(s);
  std::vector<std::string> found;
  static const std::string call = "EncodeDate(";
  for (std::size_t i = code.find(call); i != std::string::npos; i = code.find(call, i + call.size())) {
    std::size_t at = i + call.size();
    while (at < code.size() && code[at] == ' ') ++at;
    if (YearAt(code, at)) found.push_back(code.substr(i, code.find(')', at) - i + 1));
  }
  return found;
}

// A text literal, and a year it writes with the date or the range of years it belongs to.
struct TextYear {
  std::string found;
  std::string literal;
};

// Where the date ends with the year at `year` begins: "30/06/" or "1/7/" before it, "July "
// or "30 June " before it; `year` itself when it stands alone.
std::size_t DateStart(const std::string& t, std::size_t year) {
  const auto digitsBefore = [&t](std::size_t at) {
    std::size_t from = at;
    while (from > 0 && at - from < 2 && std::isdigit(static_cast<unsigned char>(t[from - 1]))) --from;
    return from;
  };
  std::size_t at = year;
  bool numeric = true;
  for (int part = 0; part < 2 && numeric; ++part) {
    numeric = at > 0 && t[at - 1] == '/' && digitsBefore(at - 1) < at - 1;
    if (numeric) at = digitsBefore(at - 1);
  }
  if (numeric) return at;
  static constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
  for (std::string_view month : kMonths) {
    if (year < month.size() + 1 || t[year - 1] != ' ' || t.compare(year - 1 - month.size(), month.size(), month) != 0)
      continue;
    at = year - 1 - month.size();
    if (at >= 2 && t[at - 1] == ' ' && digitsBefore(at - 1) < at - 1) at = digitsBefore(at - 1);
    return at;
  }
  return year;
}

// The years (1910 to 2099) a text writes, each with its whole date ("30/06/2007",
// "10 May 2006", "June 1983") or range of years ("2006-2007", "2006 - 2007"). A number
// glued to a word or an amount ("V1998", "$2000") is no year.
std::vector<std::string> YearsInText(const std::string& t) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 4 <= t.size(); ++i) {
    const bool glued = i > 0 && (std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_' || t[i - 1] == '$');
    if (glued || !YearAt(t, i)) continue;
    std::size_t to = i + 4, k = to;
    while (k < t.size() && t[k] == ' ') ++k;
    if (k < t.size() && t[k] == '-') {
      ++k;
      while (k < t.size() && t[k] == ' ') ++k;
      if (YearAt(t, k)) to = k + 4;
    }
    const std::size_t from = DateStart(t, i);
    found.push_back(t.substr(from, to - from));
    i = to - 1;
  }
  return found;
}

// The years a source writes in its texts, with the text each stands in.
std::vector<TextYear> WrittenTextYears(const std::string& s) {
  std::vector<TextYear> found;
  Walk(
      s,
      [&](std::size_t from, std::size_t to) {
        const std::string literal = s.substr(from, to - from);
        for (std::string& y : YearsInText(literal)) found.push_back({std::move(y), literal});
      },
      [](std::size_t, std::size_t) {});
  return found;
}
std::vector<std::string> YearsInTexts(const std::string& s) {
  std::vector<std::string> found;
  for (TextYear& y : WrittenTextYears(s)) found.push_back(std::move(y.found));
  return found;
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
      {"EncodeDate(1900, 1, 1); EncodeDate(3000, 1, 1); EncodeDate(year, 6, 30)", {}},
      {"/* EncodeDate(2007, 6, 30) */ '\"' + std::string(\"EncodeDate(2007, 6, 30)\")", {}},
      {"StartTaxYearDate() <= d && d <= EndTaxYearDate()", {}},
  }, WrittenDates);
}

TEST(YearDates, TheScanFindsAYearATextWrites) {
  ExpectFound({
      {"if (GetFieldStr(269) == \"30/06/2007\")", {"30/06/2007"}},
      {"SetCell(0, 1, \"1/7/2006\");", {"1/7/2006"}},
      {"\"Date of Birth cannot be later than 30/06/2007\"; // \"30/06/2007\"", {"30/06/2007"}},
      {"\"for the full year - 01/07/2006 to 30/06/2007\"", {"01/07/2006", "30/06/2007"}},
      {"\"incurred prior to 10 May 2006?\" \"Pre July 1983 component\"", {"10 May 2006", "July 1983"}},
      {"Caption(\"Income in 2006-2007\"); // the year 2007", {"2006-2007"}},
      {"\"Enter your spouse's 2006 - 2007 taxable income\"", {"2006 - 2007"}},
      {"q.replace(q.find(\"%d-%d\"), 5, \"2006-2007\");", {"2006-2007"}},
      {"if (id == 99999) tag = \"2007\"; else tag = \"2006\";", {"2007", "2006"}},
      {"OneOf(FieldAsText(719), {\"2001\", \"2002\"})", {"2001", "2002"}},
      {"\"years 1993 to <@LastYear5>, in 2006- \"", {"1993", "2006"}},
      // An escaped quote, a character literal and a raw text do not end or start a text.
      {"'\"' + std::string(\"a \\\"b\\\" 2007\") + R\"x(say \"2005\")x\"", {"2007", "2005"}},
      // Tags, amounts, codes and longer numbers are no years; nor is a year in a comment.
      {"\"<V99998>-<V99999> over $2000 (V1998, 20070, 1909)\" /* \"2007\" */", {}},
  }, YearsInTexts);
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

// The years that sources write in their texts and keep as written, in one list: by the
// files that write them, a part of each text that holds one, and why it stays. Everything
// else a text says of the year comes from store/IncomeYear.
struct KeptYears {
  std::vector<std::string> files;  // under src/
  std::vector<std::string> texts;
  const char* why;
};
const std::vector<KeptYears>& KeptTextYears() {
  static const std::vector<KeptYears> kept = {
      {{"platform/qt/HelpWindow.cpp", "shell/SingleInstance.cpp", "shell/ReturnFolder.cpp", "store/MessageBoxes.h",
        "store/Utilities.cpp", "prefill/ConnectToInternet.h", "lodgment/screens/RegistrationForms.h",
        "printing/XReport.h", "printing/qt/PreviewForm.cpp", "printing/qt/ReportOutput.cpp"},
       {"Ovix 2007"},
       "the product's name: the year is part of the name of this edition, and a name does not move with the "
       "dates of the year"},
      {{"shell/AboutForm.cpp", "store/Utilities.cpp"},
       {"2007 Ovix. All rights reserved.", "Copyright (c) 2007", "Ovix Medicare Tax Statement online 2007"},
       "the product's copyright notice and the name of a companion program of the same edition"},
      {{"shell/ModuleLibraries.cpp", "store/StartupSettings.cpp", "lodgment/UpdateControlFile.cpp",
        "lodgment/screens/UpdateScreens.cpp"},
       {"2007"},
       "file and product names of this edition, written in pieces (\"ovix\" + Name + \"2007\" + \".so\", the help "
       "file, the program's and its companions' files and product codes of the web update): other editions' files "
       "have other names"},
      {{"prefill/RolloverFlow.cpp"}, {"temp file for 2002 rollover.tax"},
       "the name of the roll-over's working copy, fixed by the files of earlier editions"},
      {{"prefill/RecordKeepingImport.cpp"}, {"0,0,2004"},
       "the record keeping tool's import format: the text put in front of its header line"},
      {{"store/StartupSettings.cpp"},
       {"2 June 2007", "31 October 2007", "13 December 2004", "31 October 2005", "1 March 2007", "1 June 2007",
        "21 November 2007", "31 May 2007", "1 July 2004", "1 January 2007", "1 July 2000", "30 June 2006",
        "1 June 2006"},
       "the values of the year's text variables that are given as texts (the due dates and the dates of Fiscora's "
       "records): the table of the year's variables is the other place where the year is set"},
      {{"checking/EtpWorksheetChecks.cpp", "screens/income/SalaryWages.cpp", "screens/deductions/UppSchedule.cpp",
        "store/PrintLists.cpp"},
       {"01/07/1983", "30/06/1983", "1 July 1983", "30 June 1983", "July 1983", "June 1983", "1 July 1994",
        "June 1994"},
       "dates of the law of other years (the service periods and components of a termination payment or a "
       "pension before and after 1 July 1983 and 1 July 1994), in check labels the message catalogue gives "
       "word for word and in screen and print texts"},
      {{"screens/medicare/StudyDebts.cpp"}, {"2000 only", "loans of 2000", "years 1993 to"},
       "the years of the student financial supplement's loans, facts of other years"},
      {{"screens/income/FarmManagementDeposits.cpp"}, {"New limits from 1 July 2006"},
       "the date of a law change, which stays that date whatever the income year"},
      {{"screens/business/DeferredLosses.cpp"}, {"you would enter 2003 as the"},
       "an example of a ruling's number and the year it gives"},
      {{"prefill/screens/PrefillWizard.cpp"}, {"Locked Bag 1936"}, "Fiscora's postal address: no year at all"},
  };
  return kept;
}

// Whether the year a source writes in a text is kept as written; each use is counted in
// `used` (one count for each file and each text of an entry).
bool Kept(const std::string& file, const TextYear& y, std::vector<std::vector<int>>& used) {
  const std::vector<KeptYears>& kept = KeptTextYears();
  for (std::size_t e = 0; e < kept.size(); ++e) {
    const KeptYears& k = kept[e];
    const auto f = std::find(k.files.begin(), k.files.end(), file);
    if (f == k.files.end()) continue;
    for (std::size_t t = 0; t < k.texts.size(); ++t) {
      const std::string& text = k.texts[t];
      if (text.find(y.found) == std::string::npos || y.literal.find(text) == std::string::npos) continue;
      used.resize(kept.size());
      used[e].resize(k.files.size() + k.texts.size());
      ++used[e][static_cast<std::size_t>(f - k.files.begin())];
      ++used[e][k.files.size() + t];
      return true;
    }
  }
  return false;
}

TEST(YearDates, OnlyTheIncomeYearModuleWritesThem) {
  const fs::path src = fs::path(OVIX_TEST_DATA_DIR) / ".." / ".." / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::vector<std::string> found;
  std::vector<std::vector<int>> used;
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
    const std::string file = fs::relative(p, src).generic_string();
    for (const TextYear& y : WrittenTextYears(text))
      if (!Kept(file, y, used)) found.push_back(file + ": " + y.found + " in \"" + y.literal + "\"");
  }
  EXPECT_GT(sources, 100);
  // A kept year that no source writes any more is struck from the list.
  used.resize(KeptTextYears().size());
  for (std::size_t e = 0; e < KeptTextYears().size(); ++e) {
    const KeptYears& k = KeptTextYears()[e];
    used[e].resize(k.files.size() + k.texts.size());
    for (std::size_t i = 0; i < used[e].size(); ++i) {
      EXPECT_GT(used[e][i], 0) << "kept, but written nowhere: "
                               << (i < k.files.size() ? k.files[i] : k.texts[i - k.files.size()]);
    }
  }
  EXPECT_TRUE(found.empty()) << found.size() << " dates and years written outside store/IncomeYear:\n" << [&] {
    std::string all;
    for (const std::string& f : found) all += "  " + f + "\n";
    return all;
  }();
}

}  // namespace yeardatestest_cpp
}  // namespace ovix
