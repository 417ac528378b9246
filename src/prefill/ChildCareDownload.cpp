/*
 * Turns the "Child" and "Period" lines held in one text field into the fields of the child care
 * rebate: a table, a summary, a child count and the periods not met with their Yes/No answer. The
 * lines are first sorted into local lists, repeated children are left out, and the cells are built
 * from what remains. Fields are written only after that, so a fee that does not convert throws
 * before the first of them is reset. The grid is recalculated last, from the table just stored.
 */
#include "prefill/ChildCareDownload.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "store/ChildCareRebate.h"
#include "store/Currency.h"
#include "store/Dates.h"
#include "store/DownloadParsers.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Rounding.h"

namespace ovix {

namespace childcaredownload_cpp {

constexpr int DownloadTextField = 2081;
constexpr int RebateTableField = 2076;
constexpr int ChildCountField = 2082;
constexpr int SummaryField = 2100;
constexpr int PeriodSummaryField = 2101;
constexpr int PeriodsNotMetField = 2102;
constexpr int TableChangedField = 2106;
// Periods not met that the list keeps.
constexpr int MostPeriodsNotMet = 59;

// The parts of a line cut at every "|" (the text after the last one is the last part).
std::vector<std::string> Parts(const std::string& line) {
  // Empty parts are kept so that positions hold: "a||b" gives "a", "" and "b", and an empty line
  // gives one empty part.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto bar = line.find('|', start);
    parts.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

Extended Number(const std::string& text) {
  Extended v = 0;
  if (!TryStrToFloat(text, v)) throw EConvertError("'" + text.substr(0, 40) + "' is not a valid floating point value");
  return v;
}

std::string Dollars(Extended v) { return "$" + Format("%.2f", {v}); }

// A "Child" line, its parts as sent.
struct ChildLine {
  std::vector<std::string> parts;
  bool operator==(const ChildLine&) const = default;
};
// The child's name as the table shows it: parts 4, 5 and 3, trimmed, with single blanks.
std::string ChildName(const ChildLine& child) {
  std::string name;
  // The indexes count from 0. A blank goes in only between two parts with text, so an empty middle
  // part leaves no double blank.
  for (std::size_t i : {3u, 4u, 2u}) {
    const std::string part = Trim(child.parts[i]);
    if (!name.empty() && !part.empty()) name += ' ';
    name += part;
  }
  return name;
}

struct Period {
  std::string from, to;
  // Serves only as the sort key; the list shows the texts as sent.
  int start = 0;  // 0 when either date does not read
};

}  // namespace childcaredownload_cpp

std::vector<std::string> ParseChildCareDownload() {
  using namespace childcaredownload_cpp;
  StringList table, summary;
  std::vector<Period> notMet;
  std::vector<ChildLine> childLines;
  int met = 0, notMetCount = 0;
  for (const std::string& line : downloadparsers::SplitLines(GetFieldFirstLine(DownloadTextField))) {
    std::vector<std::string> p = Parts(line);
    // Eight parts are the least a child needs: the code below reads up to p[7] without checking
    // again.
    if (p.size() >= 8 && p[0] == "Child") {
      childLines.push_back({std::move(p)});
    } else if (p.size() >= 4 && p[0] == "Period") {
      const std::string status = UpperCase(Trim(p[1]));
      if (status == "MET") {
        ++met;
      } else if (status == "NOT") {
        // The count runs on past the limit while the list stops: 61 such lines count 61 but keep
        // the first 59 in the order sent, as the sort comes later.
        if (++notMetCount <= MostPeriodsNotMet) {
          Period period{Trim(p[2]), Trim(p[3])};
          const auto from = dates::TryStrToDate(period.from);
          const auto to = dates::TryStrToDate(period.to);
          period.start = from && to ? *from : 0;
          notMet.push_back(std::move(period));
        }
      }
    }
  }
  // A child's line sent twice is one child.
  std::vector<std::string> repeats;
  downloadparsers::LeaveOutRepeats(
      childLines, [](const ChildLine& c) { return downloadparsers::HashOfTexts({c.parts[2], c.parts[3], c.parts[4]}); },
      ChildName, repeats);
  for (const ChildLine& child : childLines) {
    const std::vector<std::string>& p = child.parts;
    const Extended fees = Number(p[6]);
    const Extended paid = Number(p[7]);
    Extended entitlement = 0;
    // An entitlement that does not read counts as 0, whereas unreadable fees or an unreadable paid
    // amount end the whole parse with an exception.
    if (!TryStrToFloat(p[5], entitlement)) entitlement = 0;
    // The list is flat, four cells to a child, with the last left empty here.
    table.insert(table.end(), {ChildName(child), IntToStr(RoundHalfUp(fees)), IntToStr(RoundHalfUp(entitlement)), ""});
    // Five cells to a child. The fourth is the fees again after a pass through single precision,
    // so large amounts can differ: 16777217 becomes $16777216.00.
    summary.insert(summary.end(), {Trim(p[3]), Dollars(fees), Dollars(paid),
                                   Dollars(static_cast<Extended>(static_cast<float>(fees))), Dollars(entitlement)});
  }
  const auto children = static_cast<long long>(childLines.size());
  // Being stable, the sort leaves periods with the same start, and those with unread dates, in the
  // order sent.
  std::stable_sort(notMet.begin(), notMet.end(), [](const Period& a, const Period& b) { return a.start < b.start; });
  auto periods = std::make_unique<StringList>();
  for (const Period& period : notMet) periods->insert(periods->end(), {period.from, period.to});

  ResetFieldAs(RebateTableField, dtList);
  SetFieldLst(RebateTableField, std::make_unique<StringList>(std::move(table)));
  ResetFieldAs(SummaryField, dtList);
  SetFieldLst(SummaryField, std::make_unique<StringList>(std::move(summary)));
  ResetFieldAs(PeriodsNotMetField, dtList);
  SetFieldLst(PeriodsNotMetField, std::move(periods));
  SetFieldType(ChildCountField, dtNumeric);
  SetFieldInt(ChildCountField, children);
  // A field already of either text type keeps it; another type is reset before the text is stored.
  if (GetFieldType(PeriodSummaryField) != dtString && GetFieldType(PeriodSummaryField) != dtSmallStr)
    ResetFieldAs(PeriodSummaryField, dtSmallStr);
  // One period not met outweighs the rest: three met and one not give "No". With neither kind the
  // answer is empty.
  SetFieldStr(PeriodSummaryField, notMetCount > 0 ? "No" : met > 0 ? "Yes" : "");
  SetFieldCheckState(TableChangedField, false);
  RecalcChildCareRebateGrid(&ListFieldStrings(RebateTableField));
  DataModified = true;
  return repeats;
}

}  // namespace ovix
