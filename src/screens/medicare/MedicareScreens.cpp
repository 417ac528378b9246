/*
 * Builds the parts that the Medicare levy screens share: a count of children that may not be left
 * blank, and a column of day boxes held to a total. The TDaysScreen constructor makes the boxes
 * and ties each key release to CheckDays, which compares Total with the limit the screen was
 * given. Answer functions find the visible screen through ShownDaysScreen and read it with Total
 * and Days.
 */
#include "screens/medicare/MedicareScreens.h"

#include <QApplication>

#include "calc/MedicareItems.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/Identifiers.h"

namespace ovix::shell {

TChildrenScreen::TChildrenScreen(QWidget* owner, const TOffsetScreenDesc& desc, int field, const char* caption)
    : TBoxScreen(owner, desc, [field, caption](TScreenBuilder& b) { return CountBox(b, field, caption, 2, 99, false); }) {
}

void TChildrenScreen::FormShow() {
  InstallAnswers();
  // Walking back is let through with the box empty. Otherwise a blank, even one of spaces, is
  // refused, while a typed 0 passes.
  LeaveCheckHandler = [this](QObject*, bool&) {
    if (WalkingBack() || !Trim(Box->ValueText()).empty()) return;
    RefuseLeaving(this, "Dependent children must have a value.\r\rIf you have no dependent children enter a 0", Box);
  };
}

TTaxEdit* DayBox(TScreenBuilder& b, int field) { return CountBox(b, field, "", 3, 366, true); }

TDaysScreen::TDaysScreen(QWidget* owner, const TOffsetScreenDesc& desc, std::vector<TDayBoxDesc> boxes, TDayCheck check)
    : TOffsetScreen(owner, desc), Check(std::move(check)) {
  TScreenBuilder b(this);
  int y = TextBottom + 6;
  for (const TDayBoxDesc& box : boxes) {
    TTextLbl* caption = Text(b.at(10, y), box.caption, 450);
    TTaxEdit* e = DayBox(b.at(480, y), box.field);
    NameByMarkedCaption(e, caption);
    OnKeyRelease(e, [this] { CheckDays(); });
    Boxes.push_back(e);
    y += std::max(caption->height(), 24) + 8;
  }
}

void TDaysScreen::FormShow() {
  InstallAnswers();
  if (Check.onShow) CheckDays();
}

long long TDaysScreen::Total() const {
  std::vector<Extended> days;
  for (TTaxEdit* box : Boxes) days.push_back(box->GetNumValue());
  return DayTotal(days);
}

// A field with no box on this screen gives 0, so one answer function can ask for 875 or 878 on
// variants that lack it.
Extended TDaysScreen::Days(int field) const {
  for (TTaxEdit* box : Boxes) {
    if (box->Tag() == field) return box->GetNumValue();
  }
  return 0;
}

// A total equal to the limit passes. Above it all the boxes are zeroed, not just the last one
// typed in, so callers must not read the days after a false result.
bool TDaysScreen::CheckDays() {
  if (static_cast<Extended>(Total()) <= Check.limit()) return true;
  QApplication::beep();
  ShowInfo(Check.tooMany);
  for (TTaxEdit* box : Boxes) box->SetNumValue(0);
  return false;
}

// Without a screen reader nothing changes. With one, the automatic tab order is turned off and the
// labels take focus, so that their text can be reached by keyboard.
void ReaderTabStops(TChildForm* screen) {
  if (!ScreenReaderMode()) return;
  screen->SetAutoTabOrder(false);
  for (TTextLbl* l : screen->TextLabels()) l->setFocusPolicy(Qt::StrongFocus);
}

TDaysScreen* ShownDaysScreen() { return dynamic_cast<TDaysScreen*>(ShownScreen()); }

}  // namespace ovix::shell
