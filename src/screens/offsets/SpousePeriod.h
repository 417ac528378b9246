#pragma once
// The spouse details for part of the year: one kind of screen for every item that asks
// for the spouse's names, whether the taxpayer had the spouse for the whole year, the
// From and To dates of a part of it, and the spouse's incomes the item needs. The names
// and the period are shared fields of the return (262, 580, 581, 263, 266 to 269), so
// every copy shows and changes the same answers.
//
// A copy builds the names and the period with BuildSpouseDetails, adds its own boxes,
// and makes its leave check from the steps below in its own order: RefuseNoFamilyName,
// RefuseBadPeriod (the period's checks, From after To among them) or each of them alone
// (RefusePeriod), RefuseEmpty for each income; a copy that shows every failing check in
// turn calls them all, one that stops at the first stops at the first true. Its answer
// writes the shared flags with WriteSpouseAnswer. What else differs between copies is
// given by TSpousePeriodOptions, and the full-year rule may be replaced.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "screens/offsets/OffsetScreens.h"

class QCheckBox;

namespace ovix::shell {

class TTaxEdit;

// How a copy words the period messages.
struct TSpousePeriodWording {
  const char* fromNeedsTo;      // followed by the year's last day and `afterDay`
  const char* fromOutsideYear;  //
  const char* toNeedsFrom;      // followed by the year's first day and `afterDay`
  const char* toOutsideYear;
  const char* afterDay;
};
// "If Date From is entered then ..." (the copies of the offset and levy items).
extern const TSpousePeriodWording ItemPeriodWording;
// "If date From is entered, then ..." (the spouse summary and the surcharge copy).
extern const TSpousePeriodWording SummaryPeriodWording;

constexpr const char* NoPeriodMessage = "No period has been entered.";
constexpr const char* ReversedPeriodMessage = "The date To must be after the date From.";
constexpr const char* NoFamilyNameMessage = "Please enter your spouse's family name.";

enum class TPeriodBox { FullYear, From, To };
struct TPeriodProblem {
  std::string message;
  TPeriodBox focus = TPeriodBox::FullYear;
  bool emptiesBox = false;  // copies that empty a wrong date do so with this one
};

// The period's checks. Each copy runs them in this order unless its item says otherwise:
// no period without the full-year box; From without To, or From outside the income year;
// To without From, or To outside the year; From after To (equal dates pass). With
// `invalidIsEmpty` a text that is not a valid date counts as no date; otherwise any text
// typed counts as entered and must be a date within the year.
enum class TPeriodCheck { NoPeriod, FromDate, ToDate, Order };
std::optional<TPeriodProblem> CheckSpousePeriod(TPeriodCheck check, bool fullYear, std::string_view from,
                                                std::string_view to, const TSpousePeriodWording& wording,
                                                bool invalidIsEmpty);
// All four in their order: the first problem.
std::optional<TPeriodProblem> CheckSpousePeriod(bool fullYear, std::string_view from, std::string_view to,
                                                const TSpousePeriodWording& wording, bool invalidIsEmpty);

// The given names as the return keeps them (field 263): the first, then a blank and the
// others when there are any.
std::string JoinGivenNames(const std::string& first, const std::string& others);

// A box of the spouse's income that a copy asks for: its field, its caption and the member
// that keeps the box.
struct TSpouseIncomeBox {
  int field;
  const char* caption;
  TTaxEdit** box;
};

struct TSpousePeriodOptions {
  const TSpousePeriodWording* wording = &ItemPeriodWording;
  // A text that is not a valid date counts as no date (else as a date outside the year).
  bool invalidIsEmpty = true;
  // The full-year box carries field 266 as its tag (loaded and saved by the interview
  // window); otherwise the screen sets it from 266 when shown and writes 266 itself.
  bool fullYearBound = false;
  // Leaving a date box stores its text in its field at once.
  bool storeDatesOnExit = true;
  // A wrong date is emptied along with its message.
  bool emptyWrongDate = false;
  // The full-year box's caption; text variables are expanded when shown.
  std::string fullYearCaption;
};

class TSpousePeriodScreen : public TOffsetScreen {
 public:
  TSpousePeriodScreen(QWidget* owner, const TOffsetScreenDesc& desc, TSpousePeriodOptions options);

  TTaxEdit* FamilyName = nullptr;  // 262
  TTaxEdit* GivenName = nullptr;   // 580
  TTaxEdit* OtherNames = nullptr;  // 581
  QCheckBox* FullYear = nullptr;   // 266, by tag or by the screen
  TTaxEdit* DateFrom = nullptr;    // 268
  TTaxEdit* DateTo = nullptr;      // 269

  // The answer's writes: 266 from the box, 267 checked when To is a valid date, 263.
  void WriteSpouseAnswer();
  // Whether `leaveCheck` (the screen's own, made of the steps below) would refuse leaving
  // now. Nothing is shown, focused or changed: an answer that runs before the leave check
  // asks this first, so that a screen the leave check then refuses has written nothing.
  bool WouldRefuse(const std::function<void()>& leaveCheck);

 protected:
  // The names (from `top`), then the period: its explanation, the full-year box and the
  // two dates. Gives the design position below them.
  int BuildSpouseDetails(int top, const std::vector<std::string>& periodText);
  // The incomes, one a row from `top`: the caption, then a box for whole dollars. Gives the
  // design position below them.
  int BuildIncomeBoxes(int top, std::initializer_list<TSpouseIncomeBox> boxes, int rowHeight);
  // On show: the box's caption, the box from field 266 (unless bound), the full-year rule.
  void ShowPeriod();
  // On show, for a copy whose leave check does nothing while walking back: the period
  // shown, the leave check and the answers installed.
  void ShowWithLeaveCheck(std::function<void()> leaveCheck);
  // The full-year rule (on show and on a click): with the box checked, 266 checked, 267
  // unchecked, the period emptied and its boxes disabled; else 266 and 267 unchecked and
  // the boxes enabled.
  virtual void FullYearRule();

  // Leave-check steps: each refuses (message, focus, ScreenValid cleared) and gives true.
  bool RefuseNoFamilyName();
  bool RefuseBadPeriod();
  bool RefusePeriod(TPeriodCheck check);
  bool RefuseEmpty(TTaxEdit* box, const std::string& message);
  bool Refuse(const std::optional<TPeriodProblem>& problem);
  // The period of the boxes as the checks see it.
  std::optional<TPeriodProblem> PeriodProblem() const;
  std::optional<TPeriodProblem> PeriodProblem(TPeriodCheck check) const;
  // The full-year box is checked or To holds a valid date.
  bool PeriodEntered() const;

  TSpousePeriodOptions Options;

 private:
  bool Probing = false;
  bool ProbeRefused = false;
  // A step's refusal: shown, or only noted while probing.
  void RefuseWith(const std::string& message, QWidget* focus);
};

}  // namespace ovix::shell
