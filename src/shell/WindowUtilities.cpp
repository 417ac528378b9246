/*
 * Wraps text to a pixel width, fills the income years into message texts, and shows a notice when
 * a named control lies under a given point.
 */
#include "shell/WindowUtilities.h"

#include <QFontMetrics>
#include <QWidget>

#include "platform/qt/QtText.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

std::string WrapTextToWidth(const std::string& text, const QFontMetrics& metrics, int width) {
  using platform::qt::ToQt;
  std::string result, line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Without another blank find gives npos, and the minimum turns that into the end of the text.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    // An empty line takes any word, so one wider than the limit gets its own line instead of being
    // cut.
    if (line.empty() || metrics.horizontalAdvance(ToQt(longer)) < width) {
      line = longer;
    } else {
      result += line + "\r\n";
      line = word;
    }
  }
  if (!line.empty()) result += line + "\r\n";
  return result;
}

std::string WrapTextToLabel(const std::string& text, const QWidget* label, int margin) {
  return WrapTextToWidth(text, label->fontMetrics(), label->width() - margin);
}

std::string WithIncomeYear(std::string_view text) {
  return Format(text, {static_cast<long long>(PreviousTaxYear), static_cast<long long>(TaxYear)});
}

void SpouseAnswerLockedNotice(QWidget* screen, int x, int y, const std::string& controlName) {
  if (!screen) return;
  // The point is in the screen's own coordinates; childAt gives null where no visible child lies.
  const QWidget* control = screen->childAt(x, y);
  if (control && control->objectName().toStdString() == controlName) {
    AppShowMessage(WithIncomeYear(SpouseAnswerLockedText));
  }
}

}  // namespace ovix::shell
