#pragma once
// What the screens of the Medicare items share: their captions, and the screen of day
// boxes whose total is held against a limit after every key (the exemption categories of
// item M1 and the conditions of each category).
#include <functional>
#include <string>
#include <vector>

#include "screens/offsets/OffsetScreens.h"

namespace ovix::shell {

constexpr const char* M1Caption = "M1 - Medicare Items - Medicare Levy Reduction or Exemption";
constexpr const char* M2Caption = "M2 - Medicare Items - Medicare Levy Surcharge";

// One day box of a screen: its field and the marked-up text beside it.
struct TDayBoxDesc {
  int field;
  std::vector<std::string> caption;
};

// The days and their limit: the total of the boxes may not go above `limit()`; when it
// does, `tooMany` is shown and every box of the screen is set to 0 for the user to type
// again (after every key released in a box, and when the screen is shown if `onShow`).
struct TDayCheck {
  std::function<Extended()> limit;
  std::string tooMany;
  bool onShow = true;
};

class TDaysScreen : public TOffsetScreen {
 public:
  TDaysScreen(QWidget* owner, const TOffsetScreenDesc& desc, std::vector<TDayBoxDesc> boxes, TDayCheck check);
  void FormShow() override;
  // The total of the boxes as they show (a typed 0 counts as none).
  long long Total() const;
  // A box's value as it shows (a typed 0 is the zero-entered marker).
  Extended Days(int field) const;
  // False after it has found too many days (message shown, boxes set to 0).
  bool CheckDays();
  std::vector<TTaxEdit*> Boxes;

 private:
  TDayCheck Check;
};

// The number of dependent children (7402, 7503): one box of two digits that must hold a
// value, 0 for none, to leave the screen (not while walking back).
class TChildrenScreen : public TBoxScreen {
 public:
  TChildrenScreen(QWidget* owner, const TOffsetScreenDesc& desc, int field, const char* caption);
  void FormShow() override;
};

// A box for a number of days (up to three digits, at most 366).
TTaxEdit* DayBox(TScreenBuilder& b, int field);

// In screen-reader mode the screen's text labels become tab stops, in their own order.
void ReaderTabStops(TChildForm* screen);

// The shown screen as a screen of day boxes; null on any other.
TDaysScreen* ShownDaysScreen();

}  // namespace ovix::shell
