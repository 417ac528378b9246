/*
 * Reads a typed page range into a set of pages, words the message for a bad one, and sets the
 * margins and scale of a report. The three functions do not call each other and keep no state
 * here. ApplyPreviewGeometry changes the report it is given, working from the paper size and
 * borders that report gives.
 */
#include "printing/PreviewPages.h"

#include <algorithm>
#include <cctype>

#include "printing/XReport.h"

namespace ovix {
namespace previewpages_cpp {

constexpr int kLayoutHeightMm = 275;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The next number of the text: everything before its first digit is skipped.
bool ReadNumber(std::string_view text, std::size_t& pos, long& value) {
  while (pos < text.size() && !IsDigit(text[pos])) ++pos;
  if (pos >= text.size()) return false;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // Capping at each digit keeps a long run of digits from overflowing.
    value = std::min(value * 10 + (text[pos] - '0'), 100000L);
    ++pos;
  }
  return true;
}

}  // namespace previewpages_cpp

bool ParsePageRange(std::string_view text, std::set<int>& pages) {
  using namespace previewpages_cpp;
  pages.clear();
  text = text.substr(0, 100);
  std::size_t pos = 0;
  // After "1,2," the comma is still unread, so the loop runs once more, finds no digit and fails;
  // pages then still holds 1 and 2.
  while (pos < text.size()) {
    long first = 0;
    if (!ReadNumber(text, pos, first)) return false;
    long last = first;
    if (pos < text.size() && text[pos] == '-') {
      ++pos;
      if (!ReadNumber(text, pos, last)) return false;
    }
    // "7-4" gives 4 to 7. A range that starts above MaxPages leaves from greater than to and adds
    // nothing.
    const long from = std::min(first, last), to = std::min(std::max(first, last), static_cast<long>(TXReport::MaxPages));
    for (long p = from; p <= to; ++p) pages.insert(static_cast<int>(p));
  }
  return true;
}

std::string InvalidPageRangeMessage(std::string_view typed, std::string_view maxPageText) {
  std::string example(maxPageText);
  // "1 of 4" becomes "1 - 4".
  if (const auto of = example.find("of"); of != std::string::npos) example.replace(of, 2, "-");
  return "\"" + std::string(typed) +
         "\" is not a valid page range. You must specify a valid range of pages before printing.\n\r"
         "An example of a correct page range is \"" +
         example + "\".";
}

void ApplyPreviewGeometry(TXReport& report) {
  using previewpages_cpp::kLayoutHeightMm;
  const bool landscape = report.Orientation() == 1;
  // Set before the scale is worked out, because the landscape width below subtracts it.
  report.SetLeftMargin(landscape ? 10 : 15);
  report.ContentScale = 1.0;
  const int top = report.UnprintableBorder(1), bottom = report.UnprintableBorder(3);
  if (top <= 0) {
    report.SetTopMargin(0);
    return;
  }
  // Paper 297 high with borders of 5 leaves 12 spare, so 6 goes above and the top margin is 11.
  // With 279 and borders of 6 the result is negative, and the portrait scale becomes 267 / 275,
  // about 0.97.
  const int spare = (report.PageHeight() - top - bottom - kLayoutHeightMm) / 2;
  if (spare > 0) {
    report.SetTopMargin(top + spare);
    return;
  }
  report.SetTopMargin(top);
  report.ContentScale = landscape
                            ? static_cast<double>(report.PageWidth() - report.LeftMargin() - report.UnprintableBorder(2)) /
                                  kLayoutHeightMm
                            : static_cast<double>(report.PageHeight() - report.TopMargin() - bottom) / kLayoutHeightMm;
}

}  // namespace ovix
