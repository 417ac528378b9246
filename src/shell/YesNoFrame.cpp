/*
 * Keeps two tick boxes to at most one answer and reports changes to the handler given to
 * SetOnChange. Ticks by the user and by code both pass through the boxes' toggled signals into the
 * click methods, which untick the other box and then fire the change. The two guard flags are
 * shared by both click methods and stop one answer from bouncing between them.
 */
#include "shell/YesNoFrame.h"

#include <QCheckBox>
#include <QPainter>

namespace ovix::shell {

TYesNoFrame::TYesNoFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("YesNoFrame");
  resize(122, 24);
  YesCheckBox = new QCheckBox("Yes", this);
  YesCheckBox->setObjectName("YesCheckBox");
  YesCheckBox->setGeometry(8, 4, 49, 17);
  NoCheckBox = new QCheckBox("No", this);
  NoCheckBox->setObjectName("NoCheckBox");
  NoCheckBox->setGeometry(64, 4, 49, 17);
  // A change by the user or by code runs the box's click handler, as the boxes always did.
  connect(YesCheckBox, &QCheckBox::toggled, this, [this] { YesCheckBoxClick(); });
  connect(NoCheckBox, &QCheckBox::toggled, this, [this] { NoCheckBoxClick(); });
}

void TYesNoFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

int TYesNoFrame::GetState() const {
  if (YesCheckBox->isChecked()) return 1;
  if (NoCheckBox->isChecked()) return 2;
  return 0;
}

void TYesNoFrame::SetState(int value) {
  if (value == 1) {
    YesCheckBox->setChecked(true);
    NoCheckBox->setChecked(false);
  } else if (value == 2) {
    YesCheckBox->setChecked(false);
    NoCheckBox->setChecked(true);
  } else {
    Clear();
  }
}

void TYesNoFrame::Clear() {
  YesCheckBox->setChecked(false);
  NoCheckBox->setChecked(false);
}

bool TYesNoFrame::IsYesChecked() const { return YesCheckBox->isChecked(); }
bool TYesNoFrame::IsNoChecked() const { return NoCheckBox->isChecked(); }

void TYesNoFrame::SetYesChecked(bool value) {
  if (YesCheckBox->isChecked() == value) return;
  YesCheckBox->setChecked(value);
  FireChange();
}

void TYesNoFrame::SetNoChecked(bool value) {
  if (NoCheckBox->isChecked() == value) return;
  NoCheckBox->setChecked(value);
  FireChange();
}

void TYesNoFrame::YesCheckBoxClick() {
  // Unticking the No box below raises its own toggled signal and enters NoCheckBoxClick while this
  // method is still running. The guard makes that nested call do nothing, so going from No to Yes
  // fires one change and not two.
  yesGuard_ = true;
  if (!noGuard_) {
    if (YesCheckBox->isChecked()) NoCheckBox->setChecked(false);
    FireChange();
  }
  yesGuard_ = false;
}

void TYesNoFrame::NoCheckBoxClick() {
  noGuard_ = true;
  if (!yesGuard_) {
    if (NoCheckBox->isChecked()) YesCheckBox->setChecked(false);
    FireChange();
  }
  noGuard_ = false;
}

void TYesNoFrame::FireChange() {
  if (OnChange_) OnChange_(this);
}

}  // namespace ovix::shell
