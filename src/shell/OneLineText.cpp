#include "shell/OneLineText.h"

#include <QLineEdit>

namespace ovix::shell {

namespace onelinetext_cpp {

QString Kept(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'\n' && i > 0 && text[i - 1] == u'\r') continue;  // one blank for the pair
    if (c == u'\t' || c == u'\r' || c == u'\n') out.append(u' ');
    else if (c >= 0x20 && c != 0x7F) out.append(text[i]);
  }
  return out;
}

}  // namespace onelinetext_cpp

QString OnOneLine(const QString& text, int* caret) {
  if (caret) *caret = static_cast<int>(onelinetext_cpp::Kept(text.left(*caret)).size());
  return onelinetext_cpp::Kept(text);
}

void KeepOnOneLine(QLineEdit* box) {
  static const char* const kKept = "ovixKeptOnOneLine";
  if (box->property(kKept).toBool()) return;
  box->setProperty(kKept, true);
  // On every change, not only the user's edits: a box's own handler of its changes (one
  // that turns the text to capitals, say) can set the text again before the edit is told.
  QObject::connect(box, &QLineEdit::textChanged, box, [box] {
    if (box->isReadOnly()) return;
    const QString text = box->text();
    int caret = box->cursorPosition();
    const QString kept = OnOneLine(text, &caret);
    if (kept == text) return;
    box->setText(kept);
    box->setCursorPosition(caret);
  });
}

}  // namespace ovix::shell
