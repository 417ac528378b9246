#include "shell/TaxEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>

#include "platform/qt/QtText.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

namespace taxedit_cpp {

const QColor kFocusColour(251, 230, 153);

Qt::Alignment ToQt(TextAlignment a) {
  switch (a) {
    case TextAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The application's style, except that the sunken panel of an edit box is drawn once per
// look (size, state, frame, direction, palette, pixel ratio) and then copied: a screen shows
// many boxes of a few looks, and the style draws each panel as antialiased rounded outlines.
// The copy is laid over the window as the panel would be; where an outline's antialiased
// corner pixel is blended, the two steps may round one colour unit apart.
class TPanelCacheStyle : public QProxyStyle {
 public:
  explicit TPanelCacheStyle(QStyle* base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt);
    // Drawn directly where a copy could differ: a scaled or see-through painter, or a box
    // inside a control that draws the panel itself.
    if (pe != PE_PanelLineEdit || !frame || !p || !p->device() || p->transform().type() > QTransform::TxTranslate ||
        p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver ||
        (w && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))) {
      QProxyStyle::drawPrimitive(pe, opt, p, w);
      return;
    }
    const qreal dpr = p->device()->devicePixelRatioF();
    const Key key{opt->rect.size(), static_cast<int>(opt->state), frame->lineWidth, frame->midLineWidth,
                  static_cast<int>(frame->features), static_cast<int>(opt->direction), static_cast<int>(opt->palette.currentColorGroup()),
                  opt->palette, dpr};
    auto it = cache_.constFind(key);
    if (it == cache_.constEnd()) {
      if (cache_.size() >= 128) cache_.clear();
      QPixmap pm(opt->rect.size() * dpr);
      pm.setDevicePixelRatio(dpr);
      pm.fill(Qt::transparent);
      {
        QPainter pp(&pm);
        QStyleOptionFrame at(*frame);
        at.rect = QRect(QPoint(0, 0), opt->rect.size());
        QProxyStyle::drawPrimitive(pe, &at, &pp, w);
      }
      it = cache_.insert(key, pm);
    }
    p->drawPixmap(opt->rect.topLeft(), *it);
  }

 private:
  struct Key {
    QSize size;
    int state, lineWidth, midLineWidth, features, direction, group;
    QPalette palette;  // by content: each box holds a copy of its own
    qreal dpr;
    bool operator==(const Key& o) const {
      return size == o.size && state == o.state && lineWidth == o.lineWidth && midLineWidth == o.midLineWidth &&
             features == o.features && direction == o.direction && group == o.group && palette == o.palette &&
             dpr == o.dpr;
    }
  };
  friend size_t qHash(const Key& k, size_t seed) {
    return qHashMulti(seed, k.size.width(), k.size.height(), k.state, k.lineWidth, k.features, k.direction,
                      k.palette.color(QPalette::Base).rgba(), k.palette.color(QPalette::Window).rgba(), k.dpr);
  }
  mutable QHash<Key, QPixmap> cache_;
};

// One cached-panel style per application style, made when the first box needs it. Only
// Qt's own styles draw the panel from its option alone; a style of the desktop may animate
// it from what it keeps per box, so its boxes draw as before.
QStyle* PanelCacheStyle() {
  static QPointer<QStyle> appStyle;
  static QPointer<TPanelCacheStyle> cached;
  QStyle* current = QApplication::style();
  const QString name = current->name();
  if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 &&
      name.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0)
    return nullptr;
  if (!cached || appStyle != current) {
    QStyle* base = QStyleFactory::create(name);
    if (!base) return nullptr;
    appStyle = current;
    cached = new TPanelCacheStyle(base);
    cached->setParent(qApp);
  }
  return cached;
}

}  // namespace taxedit_cpp

TTaxEdit::TTaxEdit(QWidget* parent) : QLineEdit(parent) {
  if (QStyle* s = taxedit_cpp::PanelCacheStyle()) setStyle(s);
  // Only the family and size are set, so each box still takes the rest from its window.
  static const QFont font = [] {
    QFont f("Arial");
    f.setPointSize(10);
    return f;
  }();
  setFont(font);
}

void TTaxEdit::SetNumericType(TNumericType t) {
  model_.SetNumericType(t);
  ReportBadValidChars();
  if (model_.maxLength > 0) setMaxLength(model_.maxLength);
  ApplyAlignment(hasFocus());
}

void TTaxEdit::ForceNumericType(TNumericType t) {
  model_.ForceNumericType(t);
  ReportBadValidChars();
  if (model_.maxLength > 0) setMaxLength(model_.maxLength);
  ApplyAlignment(hasFocus());
}

void TTaxEdit::SetFiscoraDataType(TFiscoraDataType t) {
  model_.SetFiscoraDataType(t);
  ReportBadValidChars();
  if (model_.maxLength > 0) setMaxLength(model_.maxLength);
  ApplyAlignment(hasFocus());
}

void TTaxEdit::SetValidChars(const std::string& list) {
  model_.SetValidChars(list);
  ReportBadValidChars();
}

void TTaxEdit::SetDecimals(int d) {
  model_.text = ValueText();
  model_.SetDecimals(d);
  ShowText();
}

void TTaxEdit::SetMaxLength(int n) {
  model_.maxLength = n;
  setMaxLength(n > 0 ? n : 32767);
}

void TTaxEdit::SetMinMax(Extended minVal, Extended maxVal, bool validate) {
  model_.minVal = minVal;
  model_.maxVal = maxVal;
  model_.validate = validate;
}

void TTaxEdit::ReportBadValidChars() {
  if (!model_.validCharsWellFormed()) AppMessageDlg(model_.validCharsError(), mtError, mbsOK);
}

void TTaxEdit::SetNumValue(Extended v) {
  model_.text = ValueText();
  model_.SetNumValue(v);
  ShowText();
}

Extended TTaxEdit::GetNumValue() {
  model_.text = ValueText();
  return model_.GetNumValue();
}

void TTaxEdit::SetValueText(const std::string& text) {
  model_.SetValueText(text);
  ShowText();
}

void TTaxEdit::SetText(const std::string& text) {
  model_.text = text;
  ShowText();
}

std::string TTaxEdit::ValueText() const { return platform::qt::FromQt(QLineEdit::text()); }

void TTaxEdit::ShowText() {
  const QString t = platform::qt::ToQt(model_.text);
  if (QLineEdit::text() != t) QLineEdit::setText(t);
}

void TTaxEdit::ApplyAlignment(bool focused) {
  setAlignment(focused ? (Qt::AlignLeft | Qt::AlignVCenter) : taxedit_cpp::ToQt(model_.alignment));
}

void TTaxEdit::keyPressEvent(QKeyEvent* e) {
  const QString typed = e->text();
  if (typed.size() != 1 || isReadOnly() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  const std::string key = platform::qt::FromQt(typed);
  const unsigned char c = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  if (c == 0 || c < 32) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // The text as it stands once a selection is replaced.
  QString before = QLineEdit::text();
  if (hasSelectedText()) before.remove(selectionStart(), selectedText().size());
  model_.text = platform::qt::FromQt(before);
  const TaxEditModel::KeyResult r = model_.KeyPress(static_cast<char>(c));
  switch (r.action) {
    case TaxEditModel::KeyResult::Refuse:
      if (r.beep) QApplication::beep();
      return;
    case TaxEditModel::KeyResult::ReplaceText: {
      const int pos = cursorPosition();
      QLineEdit::setText(platform::qt::ToQt(r.text));
      setCursorPosition(pos + 1);
      return;
    }
    case TaxEditModel::KeyResult::Insert:
      if (r.key != static_cast<char>(c)) {
        insert(platform::qt::ToQt(std::string(1, r.key)));
        return;
      }
      QLineEdit::keyPressEvent(e);
      return;
  }
}

void TTaxEdit::focusInEvent(QFocusEvent* e) {
  if (changeFocusColor_) {
    QPalette p = palette();
    p.setColor(QPalette::Base, taxedit_cpp::kFocusColour);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
  }
  checkedAhead_ = false;
  model_.text = ValueText();
  model_.Enter();
  ShowText();
  ApplyAlignment(true);
  QLineEdit::focusInEvent(e);
  setCursorPosition(0);
  deselect();
}

bool TTaxEdit::RunExitChecks() {
  model_.text = ValueText();
  const TaxEditModel::ExitResult r = model_.Exit();
  ShowText();
  if (!r.ok || !r.message.empty()) {
    if (r.beep) QApplication::beep();
    AppMessageDlg(r.message, mtError, mbsOK);
  }
  exitRefused_ = !r.ok;
  // Checked ahead of the focus leaving (a frame button asks first): the leaving itself then
  // does not check the formatted text again.
  checkedAhead_ = r.ok && !checking_ && hasFocus();
  return r.ok;
}

void TTaxEdit::focusOutEvent(QFocusEvent* e) {
  if (changeFocusColor_) {
    QPalette p = palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
  }
  ApplyAlignment(false);
  QLineEdit::focusOutEvent(e);
  // A message box or a window switch takes the focus too; only a real move within the
  // window runs the checks, and a check in progress is not run again.
  if (checking_ || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  if (checkedAhead_) {
    checkedAhead_ = false;
    if (OnExit) OnExit();
    return;
  }
  checking_ = true;
  const bool ok = RunExitChecks();
  checking_ = false;
  if (!ok) {
    QTimer::singleShot(0, this, [this] {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
    return;
  }
  if (OnExit) OnExit();
}

}  // namespace ovix::shell
