// The year's dates and years live in store/IncomeYear: no other source of the program nor
// any of its resources writes a date of its own, as a day/month/year to encode or as a date
// text, nor a year number of its own, so that moving the program to another year is done in
// that one place.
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `n` digits stand at `at`, and no more.
bool DigitsAt(const std::string& s, std::size_t at, std::size_t n) {
  if (at + n > s.size() || (at + n < s.size() && IsDigit(s[at + n]))) return false;
  for (std::size_t i = at; i < at + n; ++i)
    if (!IsDigit(s[i])) return false;
  return true;
}

// A year from 1910 to 2099 in four digits at `at`.
bool YearAt(const std::string& s, std::size_t at) {
  if (!DigitsAt(s, at, 4)) return false;
  const int year = std::stoi(s.substr(at, 4));
  return year >= 1910 && year <= 2099;
}

// What a scan finds: where it stands in the source, what the source writes (the year, the
// date or the range of years, as written) and what shows it (the code around a year, the
// whole text that writes it).
struct Found {
  std::size_t at;
  std::string written;
  std::string context;
};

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
    } else if (s.compare(i, 2, "R\"") == 0 && (i == 0 || !IsWordChar(s[i - 1]))) {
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
std::vector<Found> WrittenDates(const std::string& s) {
  const std::string code = CodeOnly(s);
  std::vector<Found> found;
  static const std::string call = "EncodeDate(";
  for (std::size_t i = code.find(call); i != std::string::npos; i = code.find(call, i + call.size())) {
    std::size_t at = i + call.size();
    while (at < code.size() && code[at] == ' ') ++at;
    if (!YearAt(code, at)) continue;
    const std::string date = code.substr(i, code.find(')', at) - i + 1);
    found.push_back({i, date, date});
  }
  return found;
}

// Where the date ends with the year at `year` begins: "30/06/" or "1/7/" before it, "July "
// or "30 June " before it; `year` itself when it stands alone.
std::size_t DateStart(const std::string& t, std::size_t year) {
  const auto digitsBefore = [&t](std::size_t at) {
    std::size_t from = at;
    while (from > 0 && at - from < 2 && IsDigit(t[from - 1])) --from;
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

// Whether the number at `at` names a field: "field 2074", "fields 387, 2038 and 2039".
bool NamesAField(const std::string& t, std::size_t at) {
  while (true) {
    std::size_t k = at;
    while (k > 0 && t[k - 1] == ' ') --k;
    if (k == at) return false;
    std::size_t word = k;
    while (word > 0 && std::isalpha(static_cast<unsigned char>(t[word - 1]))) --word;
    const std::string_view before = std::string_view(t).substr(word, k - word);
    if (before == "field" || before == "fields") return true;
    // One of a list of them: "387, 2038", "387 and 2038", "4 or 2078".
    if (before == "and" || before == "or") k = word;
    else if (k > 0 && t[k - 1] == ',') --k;
    else return false;
    while (k > 0 && t[k - 1] == ' ') --k;
    std::size_t from = k;
    while (from > 0 && IsDigit(t[from - 1])) --from;
    if (from == k) return false;
    at = from;
  }
}

// The years (1910 to 2099) a text writes, each with its whole date ("30/06/2007",
// "10 May 2006", "June 1983") or range of years ("2006-2007", "2006 - 2007", "2006-07",
// "06/07"). A number glued to a word or an amount ("V1998", "$2000"), with the range it
// opens ("s1900-1999"), or one that names a field ("field 2074") is no year.
std::vector<Found> YearsInText(const std::string& t) {
  std::vector<Found> found;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!IsDigit(t[i])) continue;
    std::size_t run = i;
    while (run < t.size() && IsDigit(t[run])) ++run;
    const bool glued = i > 0 && (IsWordChar(t[i - 1]) || t[i - 1] == '$');
    if (glued) {
      // The range a glued number opens goes with it.
      if (run + 1 < t.size() && t[run] == '-' && IsDigit(t[run + 1])) run += 1;
      while (run < t.size() && IsDigit(t[run])) ++run;
      i = run - 1;
      continue;
    }
    // Two years of two digits, the second the next of the first: "06/07".
    if (DigitsAt(t, i, 2) && i + 5 <= t.size() && t[i + 2] == '/' && DigitsAt(t, i + 3, 2) &&
        (i == 0 || t[i - 1] != '/') && (i + 5 == t.size() || t[i + 5] != '/') &&
        (std::stoi(t.substr(i, 2)) + 1) % 100 == std::stoi(t.substr(i + 3, 2))) {
      found.push_back({i, t.substr(i, 5), t});
      i += 4;
      continue;
    }
    if (!YearAt(t, i) || NamesAField(t, i)) {
      i = run - 1;
      continue;
    }
    std::size_t to = i + 4, k = to;
    while (k < t.size() && t[k] == ' ') ++k;
    if (k < t.size() && (t[k] == '-' || t[k] == '/')) {
      const char join = t[k];
      ++k;
      while (k < t.size() && t[k] == ' ') ++k;
      if (join == '-' && YearAt(t, k)) {
        to = k + 4;
      } else if (DigitsAt(t, k, 2) && (k + 2 == t.size() || (t[k + 2] != '-' && t[k + 2] != '/')) &&
                 (std::stoi(t.substr(i, 4)) + 1) % 100 == std::stoi(t.substr(k, 2))) {
        to = k + 2;  // the next year in two digits: "2006-07", "2006/07"
      }
    }
    const std::size_t from = DateStart(t, i);
    found.push_back({from, t.substr(from, to - from), t});
    i = to - 1;
  }
  return found;
}

// The years a source writes in its texts, with the text each stands in.
std::vector<Found> WrittenTextYears(const std::string& s) {
  std::vector<Found> found;
  Walk(
      s,
      [&](std::size_t from, std::size_t to) {
        for (Found& y : YearsInText(s.substr(from, to - from))) found.push_back({from + y.at, y.written, y.context});
      },
      [](std::size_t, std::size_t) {});
  return found;
}

// Whether a name stands for a year: it says so ("year", "Year"), and it is no field's
// number ("SpouseBaseYear_FieldId").
bool NamesAYear(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("year") != std::string::npos && lower.find("field") == std::string::npos;
}

struct Token {
  std::string_view text;  // in the code it was read from
  std::size_t at;
};

std::vector<Token> Tokens(const std::string& code) {
  std::vector<Token> tokens;
  tokens.reserve(code.size() / 4);
  for (std::size_t i = 0; i < code.size();) {
    const auto c = static_cast<unsigned char>(code[i]);
    std::size_t j = i + 1;
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    if (IsWordChar(static_cast<char>(c))) {
      while (j < code.size() && (IsWordChar(code[j]) || code[j] == '.') && !(code[j] == '.' && !std::isdigit(c))) ++j;
    } else if (j < code.size() && std::string_view("<>=!-+:&|").find(static_cast<char>(c)) != std::string_view::npos &&
               (code[j] == '=' || (c == '-' && code[j] == '>') ||
                (code[j] == c && std::string_view(":&|").find(code[j]) != std::string_view::npos))) {
      ++j;
    }
    tokens.push_back({std::string_view(code).substr(i, j - i), i});
    i = j;
  }
  return tokens;
}

// The year numbers (1910 to 2099) a source writes itself in its code: one given to a name
// of a year ("kIncomeYear = 2007"), compared with, added to or taken from a year
// ("2006 - birth.year", "baseYear >= 2001"), handed to a routine of a year or of the calendar
// ("SetYear(2007, ...)", "IsLeapYear(2007)") or to one that writes a number as a text
// ("Int(2002)"), given in a list of years ("kBaseYears[] = {2001, 2002}"), or given with a
// month in a list or a call ("{2006, 7, 5.87L}"). Field numbers, amounts and years in texts
// or comments are not.
std::vector<Found> WrittenYears(const std::string& source) {
  const std::string code = CodeOnly(source);
  const std::vector<Token> tokens = Tokens(code);
  const auto text = [&tokens](std::size_t k) { return k < tokens.size() ? tokens[k].text : std::string_view(); };
  const auto isYear = [](std::string_view t) { return t.size() == 4 && YearAt(std::string(t), 0); };
  const auto isOperator = [](std::string_view t) {
    return t == "<" || t == ">" || t == "<=" || t == ">=" || t == "==" || t == "!=" || t == "+" || t == "-";
  };
  // The routines that take a year: those of the calendar, and those of a year by their name.
  const auto takesAYear = [](std::string_view t) {
    return t == "IsLeapYear" || t == "DaysInMonth" || t == "IsValidDate" || NamesAYear(t);
  };
  // The routines that write a number as a text.
  const auto writesANumber = [](std::string_view t) { return t == "Int" || t == "IntToStr" || t == "to_string"; };
  const auto isMonth = [](std::string_view t) {
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), IsDigit)) return false;
    const int month = std::stoi(std::string(t));
    return month >= 1 && month <= 12;
  };
  // The opening bracket each token stands in, when no statement ends between them; the
  // token itself otherwise.
  std::vector<std::size_t> opener(tokens.size());
  std::vector<std::pair<std::size_t, bool>> open;  // an opening bracket, and whether a statement ended in it
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    opener[k] = !open.empty() && !open.back().second ? open.back().first : k;
    const std::string_view t = tokens[k].text;
    if (t == "(" || t == "[" || t == "{") open.emplace_back(k, false);
    if ((t == ")" || t == "]" || t == "}") && !open.empty()) open.pop_back();
    if (t == ";" && !open.empty()) open.back().second = true;
  }
  std::vector<Found> found;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (!isYear(tokens[k].text)) continue;
    const std::string_view before = k >= 1 ? text(k - 1) : "";
    const std::string_view name = k >= 2 ? text(k - 2) : "";
    bool year = (isOperator(before) || before == "=") && NamesAYear(name);
    // The operand after an operator: a name, or a member of one ("birth.year").
    if (k + 2 < tokens.size() && isOperator(text(k + 1))) {
      std::size_t last = k + 2;
      while (last + 2 < tokens.size() && (text(last + 1) == "." || text(last + 1) == "->")) last += 2;
      year = year || NamesAYear(text(last));
    }
    // The call or list the number is given in: its opening bracket, within the statement.
    const std::size_t open = opener[k];
    const bool call = open < k && open > 0 && text(open) == "(";
    const std::string_view routine = call ? text(open - 1) : "";
    if (call) year = year || takesAYear(routine) || writesANumber(routine);
    if (open < k && text(open) == "{") {
      std::size_t n = open;
      while (n > 0 && (text(n - 1) == "=" || text(n - 1) == "[" || text(n - 1) == "]")) --n;
      year = year || (n > 0 && NamesAYear(text(n - 1)));
    }
    // A year and a month: the parts of a date. An encoded date is found as one; a field's
    // number is set to a value ("SetFieldVal(2006, 7)").
    const bool list = call || (open < k && text(open) == "{");
    const bool otherwise = routine.find("EncodeDate") != std::string_view::npos || routine.find("Field") != std::string_view::npos;
    if (list && !otherwise && text(k + 1) == "," && isMonth(text(k + 2)) &&
        (text(k + 3) == "," || text(k + 3) == ")" || text(k + 3) == "}"))
      year = true;
    if (!year) continue;
    std::string context;
    for (std::size_t t = k >= 2 ? k - 2 : 0; t < std::min(k + 3, tokens.size()); ++t) {
      context += (context.empty() ? "" : " ") + std::string(tokens[t].text);
    }
    found.push_back({tokens[k].at, std::string(tokens[k].text), context});
  }
  return found;
}

// The texts of a resource, by its kind: what a marked-up page shows outside its tags, a
// layout's quoted texts, and the columns of a table (a tab or two blanks apart) that are not
// numbers. `text(from, to)` is called with the bounds of each.
template <class Text>
void ResourceTexts(const fs::path& file, const std::string& s, Text text) {
  const std::string kind = file.extension().string();
  if (kind == ".html" || kind == ".xml" || kind == ".svg") {
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t tag = std::min(s.find('<', i), s.size());
      // A text variable ("<@TaxYear>") is part of the text, not a tag.
      if (tag < s.size() && tag + 1 < s.size() && s[tag + 1] == '@') {
        text(i, tag);
        i = tag + 1;
        continue;
      }
      text(i, tag);
      i = std::min(s.find('>', tag), s.size()) + 1;
    }
  } else if (kind == ".lay") {
    for (std::size_t open = s.find('"'); open != std::string::npos;) {
      const std::size_t close = std::min(s.find('"', open + 1), s.size());
      text(open + 1, close);
      open = close < s.size() ? s.find('"', close + 1) : std::string::npos;
    }
  } else {
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t line = std::min(s.find('\n', i), s.size());
      for (std::size_t from = i; from < line;) {
        std::size_t to = from;
        while (to < line && s[to] != '\t' && s.compare(to, 2, "  ") != 0) ++to;
        if (!std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to),
                         [](char c) { return IsDigit(c) || c == ' '; }))
          text(from, to);
        from = to;
        while (from < line && (s[from] == '\t' || s[from] == ' ')) ++from;
      }
      i = line + 1;
    }
  }
}

std::vector<Found> ResourceYears(const fs::path& file, const std::string& s) {
  std::vector<Found> found;
  ResourceTexts(file, s, [&](std::size_t from, std::size_t to) {
    for (Found& y : YearsInText(s.substr(from, to - from))) found.push_back({from + y.at, y.written, y.context});
  });
  return found;
}

// Sources, and what a scan finds in each: the contexts, or what is written.
struct ScanCase {
  const char* source;
  std::vector<std::string> found;
};
template <class Scan>
void ExpectFound(const std::vector<ScanCase>& cases, Scan scan, std::string Found::*shown) {
  for (const ScanCase& c : cases) {
    std::vector<std::string> got;
    for (const Found& f : scan(c.source)) got.push_back(f.*shown);
    EXPECT_EQ(got, c.found) << c.source;
  }
}

TEST(YearDates, TheScanFindsWhatASourceWritesItself) {
  ExpectFound({
      {"int d = dates::EncodeDate(2007, 6, 30);", {"EncodeDate(2007, 6, 30)"}},
      {"TryEncodeDate( 1952,6,30 )", {"EncodeDate( 1952,6,30 )"}},
      {"EncodeDate(1900, 1, 1); EncodeDate(3000, 1, 1); EncodeDate(year, 6, 30)", {}},
      {"/* EncodeDate(2007, 6, 30) */ '\"' + std::string(\"EncodeDate(2007, 6, 30)\")", {}},
      {"StartTaxYearDate() <= d && d <= EndTaxYearDate()", {}},
  }, WrittenDates, &Found::written);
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
      // The next year in two digits, after a year or after two digits of one.
      {"\"income in 2006-07, 2006- 07 and 2006/07\"", {"2006-07", "2006- 07", "2006/07"}},
      {"\"the 06/07 year, or 99/00\"", {"06/07", "99/00"}},
      // A date whose day and month follow each other, an ISO date, a year beside a later one.
      {"\"from 06/07/2006; 2006-07-01; 2006-08\"", {"06/07/2006", "2006", "2006"}},
      // An escaped quote, a character literal and a raw text do not end or start a text.
      {"'\"' + std::string(\"a \\\"b\\\" 2007\") + R\"x(say \"2005\")x\"", {"2007", "2005"}},
      // Tags, amounts, codes, ranges of codes, fields and longer numbers are no years; nor
      // is a year in a comment, nor two digits that do not follow each other.
      {"\"<V99998>-<V99999> over $2000 (V1998, 20070, 1909, s1900-1999, 06/08, 12/13/14)\" /* \"2007\" */", {}},
      {"\"field 2074 is checked and fields 387, 2038 and 2039 are empty, or fields 4 or 2078\"", {}},
  }, WrittenTextYears, &Found::written);
}

TEST(YearDates, TheScanFindsAYearNumberASourceWritesItself) {
  ExpectFound({
      {"return 2006 - b.year + (b.month <= 6 ? 1 : 0);", {"return 2006 - b"}},
      {"DaysInYear = dates::IsLeapYear(2007) ? 366 : 365;", {"IsLeapYear ( 2007 ) ?"}},
      {"constexpr int kIncomeYear = 2007;", {"kIncomeYear = 2007 ;"}},
      {"if (baseYear >= 2001 && year<=2007) {", {"baseYear >= 2001 && year", "year <= 2007 ) {"}},
      {"for (int year = 1998; year <= TaxYear; ++year)", {"year = 1998 ; year"}},
      {"if (2005 != d->year) return;", {"if ( 2005 != d"}},
      // Handed to a routine of a year, or to one that writes it as a text.
      {"SetYear(2007, MakeCalculator(ra, rm));", {"SetYear ( 2007 , MakeCalculator"}},
      {"Set(\"@Start\", Int(2002)); Set(\"@End\", IntToStr(2006)); s = std::to_string(2001);",
       {"Int ( 2002 ) )", "IntToStr ( 2006 ) )", "to_string ( 2001 ) ;"}},
      {"Check(a, LastYearAmount(x, 2005));", {"x , 2005 ) )"}},
      // In a list of years, or with a month in a list or a call.
      {"constexpr int kBaseYears[] = {2001, 2002};", {"= { 2001 , 2002", "2001 , 2002 } ;"}},
      {"constexpr RatePeriod kPeriods[] = {\n {2006, 7, 5.87L}, {2007, 1, 6.37L}};",
       {"{ { 2006 , 7", ", { 2007 , 1"}},
      {"Start(d, 2006, 10);", {"d , 2006 , 10"}},
      // Field numbers, amounts and counts, a year in a text or a comment.
      {"SetFieldVal(2006, GetFieldVal(2007) + 2004);", {}},
      {"inline constexpr int SpouseBaseYear_FieldId = 2004;", {}},
      {"if (income > 2000 && days <= 366) total += 1990;", {}},
      {"year += year < 50 ? 2000 : 1900;", {}},
      {"Caption(\"Income in 2006-2007\"); // the year 2007 = year", {}},
      {"x = 20070; y = 2007.5 + year;", {}},
      {"constexpr int kClaimSet[] = {769, 2004, 2005, 2003}; SetFieldVal(2006, 700);", {}},
      {"FieldChecked(2074); Row(2040, 13); Amount(\"2007\", 2041);", {}},
      {"SetFieldVal(2006, 7); SetYearField(2007, 1); int d = EncodeDate(2006, 7, 1);", {}},
  }, WrittenYears, &Found::context);
}

TEST(YearDates, TheScanReadsTheTextsOfEachKindOfResource) {
  struct Case {
    const char* file;
    const char* content;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"help/75.html", "<p class=\"y2007\">an Australian resident during 2006-2007, on\n30 June 2007.</p>",
       {"2006-2007", "30 June 2007"}},
      {"help/75.html", "<a href=\"2001.html\">during <@LastYear>-<@TaxYear></a>", {}},
      {"desktop/x.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", {}},
      {"layouts/ETP.lay", "label x=2006 y=2007 size=9 \"Days before 1/7/1983\"\nvalue field=2007 col=0",
       {"1/7/1983"}},
      {"checking/messages.txt", "2007\tV35 - base year must be one of [2001, 2002]", {"2001", "2002"}},
      {"lodgment/field_tags.txt", "# the field 2040 is the first\n2040  IKO - $ 8\n2041\tIKP - $ 8", {}},
      {"forms/anzsic.txt", "2011\nBeer manufacturing 2006-07\n", {"2006-07"}},
      {"desktop/ovix.1", ".TH OVIX 1 \"December 2026\"\nfor the year ending 30 June 2007",
       {"December 2026", "30 June 2007"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const Found& f : ResourceYears(c.file, c.content)) got.push_back(f.written);
    EXPECT_EQ(got, c.found) << c.file << ": " << c.content;
  }
}

// The lines that write a year and keep it as written, in one list: by the reason they stay,
// each line by its file (under the source tree) and a part of it that holds the year as
// written. Everything else the program says of the year comes from store/IncomeYear.
struct KeptLine {
  const char* file;
  const char* line;
};
struct KeptYears {
  const char* why;
  std::vector<KeptLine> lines;
};
const std::vector<KeptYears>& KeptLines() {
  static const std::vector<KeptYears> kept = {
      {"the name of this edition: \"Ovix 2007\" names the program, its windows and files, its update site's products and its companions, and a name does not move with the dates of the year (a new year is a new edition, with its own files, folders and settings)",
       {
           {"src/platform/qt/HelpWindow.cpp", R"x(kWindowTitle = "Ovix 2007 Help";)x"},
           {"src/platform/qt/HelpWindow.cpp", R"x(QStringLiteral("<html><body><h2>Ovix 2007 Help</h2><!--topics--></body></html>");)x"},
           {"src/platform/qt/HelpWindow.cpp", R"x("<html><head><title>Ovix 2007 Help</title></head><body><h2>Ovix 2007 Help</h2>")x"},
           {"src/shell/SingleInstance.cpp", R"x(? "Ovix 2007 is already)x"},
           {"src/shell/SingleInstance.cpp", R"x(: "Ovix 2007 is already)x"},
           {"src/shell/ModuleLibraries.cpp", R"x("ovix" + name + "2007.so";)x"},
           {"src/lodgment/screens/UpdateScreens.cpp", R"x("/content/downloads/ovix" + "2007"; })x"},
           {"src/lodgment/screens/UpdateScreens.cpp", R"x(std::string("OVIX") + "2007" + "_all";)x"},
           {"src/lodgment/screens/UpdateScreens.cpp", R"x(std::string("OVIX") + "2007" + "_babybonus";)x"},
           {"src/lodgment/screens/UpdateScreens.cpp", R"x(std::string("ovix") + "2007" + "_";)x"},
           {"src/lodgment/screens/RegistrationForms.h", "using Ovix 2007 if the Notice"},
           {"src/lodgment/UpdateControlFile.cpp", R"x(UpperCase(std::string("Ovix") + "2007" + ".EXE");)x"},
           {"src/lodgment/UpdateControlFile.cpp", R"x(std::string("ovix") + "2007" + ".exe";)x"},
           {"src/lodgment/UpdateControlFile.cpp", R"x(std::string("ovixcgt") + "2007" + ".dll", at(std::string("ovixcgt") + "2007" + ".dll")},)x"},
           {"src/lodgment/UpdateControlFile.cpp", R"x(std::string("ovixftb") + "2007" + ".dll", at(std::string("ovixftb") + "2007" + ".dll")}};)x"},
           {"src/lodgment/UpdateControlFile.cpp", R"x(std::string("nuva") + "2007" + ".exe", at(std::string("nuva") + "2007" + ".exe")},)x"},
           {"src/lodgment/UpdateControlFile.cpp", R"x(std::string("trelk") + "2007" + ".exe", at(std::string("trelk") + "2007" + ".exe")}};)x"},
           {"src/store/StartupSettings.cpp", R"x(std::string(suffix) + "2007" + ".hlp";)x"},
           {"src/store/Utilities.cpp", R"x("Ovix 2007 personal)x"},
           {"src/store/Utilities.cpp", R"x("Ovix 2007\x1E")x"},
           {"src/store/Utilities.cpp", R"x(return "Ovix 2007";)x"},
           {"src/store/Utilities.cpp", R"x("Ovix 2007 30%)x"},
           {"src/store/Utilities.cpp", R"x(online 2007";)x"},
           {"src/store/Utilities.cpp", R"x(= "Ovix 2007";)x"},
           {"src/store/MessageBoxes.h", R"x(AppTitle = "Ovix 2007";)x"},
           {"src/printing/XReport.h", R"x(Title = "Ovix 2007";)x"},
           {"src/printing/qt/PreviewForm.cpp", R"x(QDir::home().filePath(QStringLiteral("Ovix 2007 return.pdf")),)x"},
           {"src/printing/qt/ReportOutput.cpp", R"x(writer_->setCreator(QStringLiteral("Ovix 2007"));)x"},
           {"resources/help/318.html", "Ovix 2007 file"},
           {"resources/help/contents.html", "<head><title>Ovix 2007 Help</title></head>"},
           {"resources/help/contents.html", "<h1>Ovix 2007 Help</h1>"},
           {"resources/help/contents.html", "<p>Ovix 2007 takes"},
           {"resources/help/345.html", "<p>Ovix 2007 uses"},
       }},
      {"the product's copyright notice: the year the work was made",
       {
           {"src/shell/AboutForm.cpp", "Copyright \\xA9 2007 Ovix."},
           {"src/store/Utilities.cpp", R"x((c) 2007\x1E")x"},
       }},
      {"the files the desktop and the manual reader take as they stand, which cannot read the year's variables: the edition's name, the year it is for and the date of the release",
       {
           {"resources/desktop/ovix.desktop", "Name=Ovix 2007"},
           {"resources/desktop/ovix.desktop", "your 2007 personal"},
           {"resources/desktop/example.ovix.Ovix2007.metainfo.xml", "<name>Ovix 2007</name>"},
           {"resources/desktop/example.ovix.Ovix2007.metainfo.xml", "your 2007 personal"},
           {"resources/desktop/example.ovix.Ovix2007.metainfo.xml", "ending 30 June 2007,"},
           {"resources/desktop/example.ovix.Ovix2007.metainfo.xml", "ending 30 June 2007.</p>"},
           {"resources/desktop/ovix.1", R"x(1 "December 2026" "Ovix)x"},
           {"resources/desktop/ovix.1", "a 2007 personal"},
           {"resources/desktop/ovix.1", "ending 30 June 2007,"},
           {"resources/desktop/ovix.1", "~/Documents/Ovix 2007/*.TAX"},
           {"resources/desktop/ovix.1", R"x(.IR "Ovix 2007" .)x"},
       }},
      {"the values of the year's text variables given as numbers and texts (due dates, dates of Fiscora's records): the table of the year's variables is the other place where the year is set",
       {
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@RefundOfFrankingCreditsApplicationYearsStart", Int(2002));)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@RefundOfFrankingCreditsApplicationYearsEnd", Int(2006));)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@DateForBabyBonusInfoCorrect", "2 June 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@LatestTFNNotificationDate", "2 June 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@DateToWhichFiscoraRecordsWillBeUpToDate", "2 June 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@DateLodgementDue", "31 October 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@LatestDateLodgementWillBeAccepted", "31 October 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@LatestLodgementDate", "13 December 2004");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@HICCutOffDate", "31 October 2005");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@FullTimeEducationRecentDiscontinuationDefinition", "1 March 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@HECSAndSFSSStatementIssueDate", "1 June 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@DateTaxPayable", "21 November 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@DateToWhichFiscoraRecordsIncludeHECSAndSFSS", "31 May 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@DatePensionAnnuity", "1 July 2004");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@DateGiftEvent", "1 January 2007");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@StartDateMaintenanceIncomeCredit", "1 July 2000");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@EndDateMaintenanceIncomeCredit", "30 June 2006");)x"},
           {"src/store/StartupSettings.cpp", R"x(SetTextVariable("@StartDateHELPAccumulated", "1 June 2006");)x"},
       }},
      {"the tax scales' rows: each year's scale is the law of that year, and the years with a scale are the scales' own",
       {
           {"src/calc/TaxScales.h", "FirstTaxYear = 2001;"},
           {"src/calc/TaxScales.h", "LastTaxYear = 2007;"},
           {"src/calc/TaxScales.cpp", "SetYear(2007,"},
           {"src/calc/TaxScales.cpp", "SetYear(2006,"},
           {"src/calc/TaxScales.cpp", "SetYear(2005,"},
           {"src/calc/TaxScales.cpp", "SetYear(2004,"},
           {"src/calc/TaxScales.cpp", "SetYear(2001,"},
           {"src/calc/TaxScales.cpp", "SetYear(2002,"},
           {"src/calc/TaxScales.cpp", "SetYear(2003,"},
       }},
      {"dates of the law of other years: the service periods and components of a termination payment or a pension before and after 1 July 1983 and 1 July 1994, in check labels the message catalogue gives word for word, on screens, in print and in help",
       {
           {"src/checking/EtpWorksheetChecks.cpp", R"x(0, Worksheet(" - days before 01/07/1983"), [] { return Days(719))x"},
           {"src/checking/EtpWorksheetChecks.cpp", R"x(0, Worksheet(" - days after 30/06/1983"), [] { return Days(720))x"},
           {"src/checking/EtpWorksheetChecks.cpp", R"x(0, Worksheet(" - days before 01/07/1983"), [] { return IsNull(719);)x"},
           {"src/checking/EtpWorksheetChecks.cpp", R"x(0, Worksheet(" - days after 30/06/1983"), [] { return IsNull(720);)x"},
           {"src/checking/EtpWorksheetChecks.cpp", R"x(5143, 0, Worksheet(" - days before 01/07/1983"),)x"},
           {"src/checking/EtpWorksheetChecks.cpp", R"x(5143, 0, Worksheet(" - days after 30/06/1983"),)x"},
           {"src/store/PrintLists.cpp", R"x(Part("Pre July 1983 component:)x"},
           {"src/store/PrintLists.cpp", R"x(Part("Post June 1983 Untaxed)x"},
           {"src/store/PrintLists.cpp", R"x(Part("Post June 1983 Taxed)x"},
           {"src/store/PrintLists.cpp", R"x(Part("Post June 1994 invalidity)x"},
           {"src/screens/deductions/UppSchedule.cpp", R"x(after 30 June 1983:",)x"},
           {"src/screens/deductions/UppSchedule.cpp", R"x(before 1 July 1994?",)x"},
           {"src/screens/deductions/UppSchedule.cpp", R"x(before 1 July 1983:",)x"},
           {"src/screens/deductions/UppSchedule.cpp", R"x("Pre July 1983 component:",)x"},
           {"src/screens/deductions/UppSchedule.cpp", R"x("Post June 1983 untaxed)x"},
           {"src/screens/deductions/UppSchedule.cpp", R"x("Post June 1983 taxed)x"},
           {"src/screens/deductions/UppSchedule.cpp", R"x("Post June 1994 invalidity)x"},
           {"src/screens/deductions/UppSchedule.cpp", "contributed after 30 June 1983, the"},
           {"src/screens/deductions/UppSchedule.cpp", "before 1 July 1994? If so, the contributions made before 1 July 1983 and"},
           {"src/screens/income/SalaryWages.cpp", R"x("Post-June 1994 invalidity)x"},
           {"src/screens/income/SalaryWages.cpp", "before 01/07/1983.\\rIf"},
           {"src/screens/income/SalaryWages.cpp", "before 01/07/1983 then"},
           {"src/screens/income/SalaryWages.cpp", "after 30 June 1983.\\rValid"},
           {"resources/layouts/ETP.lay", R"x(before 1/7/1983")x"},
           {"resources/layouts/ETP.lay", R"x(service after 30/6/1983")x"},
           {"resources/layouts/ETP.lay", R"x("Post-June 1994 invalidity)x"},
           {"resources/layouts/D9UPP.lay", "contributed after 30 June 1983, the"},
           {"resources/layouts/D9UPP.lay", "before 1 July 1994? If yes, the amount contributed before 1 July 1983 and"},
           {"resources/layouts/D9UPP.lay", R"x(before 1 July 1994")x"},
           {"resources/layouts/D9UPP.lay", R"x("Pre July 1983 component)x"},
           {"resources/layouts/D9UPP.lay", R"x("Post June 1983 untaxed)x"},
           {"resources/layouts/D9UPP.lay", R"x("Post June 1983 taxed)x"},
           {"resources/layouts/D9UPP.lay", R"x("Post June 1994 invalidity)x"},
           {"resources/help/1169.html", "1 July 1983 and after 30 June 1983.</li>"},
       }},
      {"dates of the law of other years: the change of the diminishing-value rate (9 May 2006), the end of the old effective lives and of indexation (20 and 21 September 1999, the September quarter 1999)",
       {
           {"resources/help/18.html", "begun after 9 May 2006, and"},
           {"resources/help/18.html", "before 10 May 2006),"},
           {"resources/help/1163.html", "before 21 September 1999 and"},
           {"resources/help/1163.html", "quarter 1999)"},
           {"resources/help/1139.html", "from 9 May 2006 or"},
           {"resources/help/1139.html", "before 20 September 1999 has"},
           {"resources/help/1139.html", "before 21 September 1999 Ovix"},
       }},
      {"the date of a law change, which stays that date whatever the income year",
       {
           {"src/screens/income/FarmManagementDeposits.cpp", R"x(from 1 July 2006<.>",)x"},
           {"resources/help/247.html", "<p>From 1 July 2006 you"},
       }},
      {"the years of the student financial supplement's loans, facts of other years",
       {
           {"src/screens/medicare/StudyDebts.cpp", R"x(in 2000 only"},)x"},
           {"src/screens/medicare/StudyDebts.cpp", R"x("2000 only. <@VI_TaxEditAdditionalInfo>",)x"},
           {"src/screens/medicare/StudyDebts.cpp", R"x(loans of 2000.",)x"},
           {"src/screens/medicare/StudyDebts.cpp", "years 1993 to"},
           {"resources/help/113.html", "years 1993 to"},
           {"resources/help/113.html", "loans of 2000, (c)"},
       }},
      {"examples: a ruling's number and the year it gives, a date of birth typed",
       {
           {"src/screens/business/DeferredLosses.cpp", "enter 2003 as"},
           {"resources/help/13.html", "example 15/03/1970."},
       }},
      {"the name of the roll-over's working copy, fixed by the files of earlier editions",
       {
           {"src/prefill/RolloverFlow.cpp", R"x(for 2002 rollover.tax";)x"},
       }},
      {"the record keeping tool's import format: the text put in front of its header line",
       {
           {"src/prefill/RecordKeepingImport.cpp", R"x(= "0,0,2004";)x"},
       }},
      {"Fiscora's postal address: no year at all",
       {
           {"src/prefill/screens/PrefillWizard.cpp", R"x(Bag 1936<.>",)x"},
       }},
      {"check messages the message catalogue gives word for word",
       {
           {"resources/checking/messages.txt", "between 1 July 2005 and 30 June 2006."},
           {"resources/checking/messages.txt", "Spouse's 2006-2007 separate"},
           {"resources/checking/messages.txt", "or 2006-2007 taxable"},
           {"resources/checking/messages.txt", "- 2007 FTB claim can only be made in 2007 or 2008 processing"},
           {"resources/checking/messages.txt", "input as 2007.  Is this correct?  If yes, 2007 will be recorded as the base year for future claims.  There will be no entitlement due until 2008."},
           {"resources/checking/messages.txt", "one of [2001, 2002, 2003, 2004, 2005, 2006]"},
           {"resources/checking/messages.txt", "one of [2001, 2002, 2003, 2004]"},
           {"resources/checking/messages.txt", "and 1984 inclusive"},
       }},
      {"the conditions of the lodgment service's edit rules as the rule text states them; the rules work them out from store/IncomeYear",
       {
           {"resources/checking/rules.txt", "after 30 June 1952 (an"},
           {"resources/checking/rules.txt", "before 30 June 1952 (an"},
           {"resources/checking/rules.txt", "before 30 June 1952 (empty"},
           {"resources/checking/rules.txt", "not 30 June 2007\tCCTR"},
           {"resources/checking/rules.txt", "before 30 June 2006 or DateReturned after 30 June 2007\tDate"},
       }},
  };
  return kept;
}

std::string ReadAll(const fs::path& p) {
  std::string text(static_cast<std::size_t>(fs::file_size(p)), '\0');
  std::ifstream(p, std::ios::binary).read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// Where the line of a text that holds `at` starts, and the line.
std::size_t LineStart(const std::string& s, std::size_t at) { return at == 0 ? 0 : s.rfind('\n', at - 1) + 1; }
std::string LineAt(const std::string& s, std::size_t at) {
  const std::size_t from = LineStart(s, at);
  return s.substr(from, std::min(s.find('\n', at), s.size()) - from);
}

// Whether a kept line's part holds what is found at `column` of the line.
bool Holds(const std::string& line, std::string_view part, std::size_t column, const std::string& written) {
  const std::size_t at = line.find(part);
  return at != std::string::npos && at <= column && column + written.size() <= at + part.size();
}

TEST(YearDates, OnlyTheIncomeYearModuleWritesThem) {
  const fs::path root = fs::path(OVIX_TEST_DATA_DIR) / ".." / "..";
  ASSERT_TRUE(fs::is_directory(root / "src")) << root;
  ASSERT_TRUE(fs::is_directory(root / "resources")) << root;
  // The findings of each file, and the files read with their texts.
  struct File {
    std::string name;
    std::string text;
    std::vector<Found> found;
  };
  std::vector<File> files;
  for (const char* tree : {"src", "resources"}) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / tree)) {
      const fs::path& p = e.path();
      if (!e.is_regular_file()) continue;
      const bool source = p.extension() == ".cpp" || p.extension() == ".h";
      if (std::string_view(tree) == "src" && !source) continue;
      if (p.parent_path().filename() == "store" && p.stem() == "IncomeYear") continue;
      File f{fs::relative(p, root).generic_string(), ReadAll(p), {}};
      if (source) {
        for (std::vector<Found> (*scan)(const std::string&) : {WrittenDates, WrittenYears, WrittenTextYears})
          for (Found& y : scan(f.text)) f.found.push_back(std::move(y));
      } else {
        f.found = ResourceYears(fs::relative(p, root / tree), f.text);
      }
      files.push_back(std::move(f));
    }
  }
  EXPECT_GT(files.size(), 300u);

  // Each kept line is one line of its file, holds the year as written, and is used.
  std::vector<std::vector<int>> used(KeptLines().size());
  for (std::size_t e = 0; e < KeptLines().size(); ++e) used[e].resize(KeptLines()[e].lines.size());
  std::vector<std::string> found;
  for (const File& f : files) {
    for (const Found& y : f.found) {
      const std::string line = LineAt(f.text, y.at);
      const std::size_t column = y.at - LineStart(f.text, y.at);
      bool kept = false;
      for (std::size_t e = 0; e < KeptLines().size() && !kept; ++e) {
        for (std::size_t l = 0; l < KeptLines()[e].lines.size() && !kept; ++l) {
          const KeptLine& k = KeptLines()[e].lines[l];
          kept = f.name == k.file && Holds(line, k.line, column, y.written);
          if (kept) ++used[e][l];
        }
      }
      if (!kept) found.push_back(f.name + ": " + y.written + "  in  " + line);
    }
  }
  for (std::size_t e = 0; e < KeptLines().size(); ++e) {
    for (std::size_t l = 0; l < KeptLines()[e].lines.size(); ++l) {
      const KeptLine& k = KeptLines()[e].lines[l];
      EXPECT_GT(used[e][l], 0) << "kept, but no year of it is written there: " << k.file << ": " << k.line;
      const auto file = std::find_if(files.begin(), files.end(), [&](const File& f) { return f.name == k.file; });
      if (file == files.end()) continue;
      int lines = 0;
      for (std::size_t at = 0; at < file->text.size(); at = std::min(file->text.find('\n', at), file->text.size()) + 1)
        lines += LineAt(file->text, at).find(k.line) != std::string::npos ? 1 : 0;
      EXPECT_LE(lines, 1) << "a kept line names " << lines << " lines of " << k.file << ": " << k.line;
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
