/*
 * Gives the depreciation screens their shared look and behaviour. Colour changes start from the
 * control's current palette and go through ApplyPalette, except that ShowAsEditable drops the
 * control's own palette outright. ReloadControls walks a form's bindings and compares a focused
 * amount box with its stored field before deciding whether to refill it.
 */
#include "screens/deductions/DepreciationScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPalette>

#include "shell/ControlBinding.h"
#include "shell/ReadOnlyLook.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace depreciationscreens_cpp {

// The colour of fields still to be completed.
const QColor kToComplete(255, 255, 144);

// The box still shows what its field holds.
bool ShowsItsField(TTaxEdit* box, int field) {
  const TDataType t = GetFieldType(field);
  if (t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt) return box->GetNumValue() == GetFieldVal(field);
  return box->ValueText() == GetFieldStr(field);
}

}  // namespace depreciationscreens_cpp

std::string DepreciationCaption(int kind, const TKindCaptions& captions) {
  // Section 17 is tested first, so the kind has no effect there.
  if (InterviewSection == 17) return BusinessItemCaption;
  if (kind == 10) return captions.work;
  if (kind == 11) return captions.primary;
  if (kind == 12) return captions.nonPrimary;
  if (kind >= 180) return captions.rental;
  return captions.other;
}

void ApplyPalette(QWidget* control, const QPalette& palette) {
  const QPalette& current = control->palette();
  // Equal colours are not enough: the resolve mask tells which roles were set on the control
  // itself rather than inherited, so a control that merely inherits the same colours still gets
  // the palette.
  if (palette == current && palette.resolveMask() == current.resolveMask() &&
      control->testAttribute(Qt::WA_SetPalette) == (palette.resolveMask() != 0)) {
    return;
  }
  control->setPalette(palette);
}

void ShowAsComputed(TTaxEdit* box) {
  box->setReadOnly(true);
  QPalette p = box->palette();
  p.setColor(QPalette::Text, ReadOnlyText());
  p.setColor(QPalette::Base, ReadOnlyBase());
  ApplyPalette(box, p);
}

void ShowAsEditable(TTaxEdit* box) {
  box->setReadOnly(false);
  box->setPalette(QPalette());
}

void Highlight(QWidget* control, bool yellow) {
  if (!control || control->hasFocus()) return;
  QPalette p = control->palette();
  // A check box shows the Window role behind its text, an edit box the Base role.
  const QPalette::ColorRole role = qobject_cast<QCheckBox*>(control) ? QPalette::Window : QPalette::Base;
  p.setColor(role, yellow ? depreciationscreens_cpp::kToComplete : QPalette().color(role));
  control->setAutoFillBackground(yellow || qobject_cast<QCheckBox*>(control));
  ApplyPalette(control, p);
}

void PairChecks(QCheckBox* yes, QCheckBox* no, std::function<void()> changed) {
  auto join = [changed](QCheckBox* box, QCheckBox* other) {
    // The clicked signal comes from the user's action and not from setChecked, so unticking the
    // partner does not run its handler. The callback therefore runs once per click, after both
    // boxes are settled.
    QObject::connect(box, &QCheckBox::clicked, box, [box, other, changed] {
      if (box->isChecked()) other->setChecked(false);
      if (changed) changed();
    });
  };
  join(yes, no);
  join(no, yes);
}

void ReloadControls(TChildForm* form) {
  const QWidget* focused = QApplication::focusWidget();
  for (const TBinding& b : form->Bindings) {
    if (b.control == focused && b.kind == bkAmount) {
      if (auto* box = dynamic_cast<TTaxEdit*>(b.control); box && depreciationscreens_cpp::ShowsItsField(box, b.field)) {
        continue;
      }
    }
    LoadBinding(b);
  }
}

void InstallYearTags(TTextLbl* label, const std::string& tag99997) {
  label->OnScreenTag = [tag99997](TTextLbl*, int id, std::string& tag) {
    tag = id == 99997 ? tag99997 : FieldAsText(id);
  };
}

}  // namespace ovix::shell
