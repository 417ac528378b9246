#pragma once
// What the getting-started and income item screens share: their buttons, texts that
// answer the year tags, the amounts of a table's cells and their registration.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/ScreenCatalogue.h"
#include "store/Rounding.h"

namespace ovix::shell {

class TTextLbl;
class TXGrid;
struct TSpousePeriodWording;

// What a payment table says when a row's tax withheld is not below its income, and when
// an amount of the named column has no tax withheld beside it.
inline constexpr const char* kTaxCannotExceedIncome =
    "The amount you entered at 'Tax Withheld' cannot exceed the amount of income shown.\r\nPlease check your payment "
    "summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.";
std::string TaxWithheldMissing(const char* column);

// The titles of the income items whose tables other items show again: the notes of the columns
// those screens take as they are name where they are typed.
inline constexpr const char* OtherPensionsCaption = "7 - Income - Other Australian Pensions or Annuities";
inline constexpr const char* ForeignIncomeCaption = "19 - Income - Foreign Source Income";
inline constexpr const char* ManagedFundsCaption = "Managed Funds";
inline constexpr const char* PartnershipsCaption = "12 - Income - Partnerships";
inline constexpr const char* TrustsCaption = "12 - Income - Trusts";
// Where each column of the foreign pensions and annuities (list 442) is typed: item 19, and the
// deductible amount of the UPP at D12.
const std::vector<std::string>& ForeignPensionOrigins();

// The frame buttons of a screen: a question (Yes, No), a screen moving on with Next, or
// one with neither; Prev and Close show on all three unless the screen says otherwise.
enum class TAnswerKind { YesNo, Next, None };

class TIncomeScreen : public TChildForm {
 public:
  TIncomeScreen(QWidget* owner, const char* caption, int help, TAnswerKind answers);
  // A marked-up text whose year tags are answered, with whatever follows placed below it.
  TTextLbl* Text(TScreenBuilder& b, const std::vector<std::string>& markup, int width = 605);
};

// A screen that is a text and its answer, as data: an item question (Yes goes to `yes`;
// No deletes the item's fields, asking first when any holds data, takes the screen off
// the review list unless the data was kept, runs `afterNo` and goes to `no`), or a
// notice moved on with Next.
struct TTextScreenDesc {
  const char* className;
  const char* caption;
  int help;
  TAnswerKind answers;
  std::vector<std::string> text;
  // The item question.
  std::vector<int> itemFields = {};
  int yes = 0, no = 0;
  std::function<void()> afterNo = {};
  // What Yes does besides moving on.
  std::function<void()> onYes = {};
  // The pre-fill reminder at the foot of the question, hidden while this table screen is
  // to be reviewed; none when empty.
  const char* prefillTable = "";
  // A notice: what Next does (empty: on to the next sub-screen).
  std::function<void()> next = {};
  // What creating and showing the screen do besides.
  std::function<void()> created = {};
  std::function<void()> shown = {};
};
// The descriptions are kept by the screens: a static table that lives as long as the program.
void RegisterTextScreens(const std::vector<TTextScreenDesc>& descs);

// The value tags of the year's texts beside the years 99998 and 99999 of every label: 99997
// "07", and the senior ages 99993 "65", 99994 "63", 99995 "60", 99996 "58".
void AnswerYearTags(TTextLbl* label);

// A table cell read as an amount: 0 when it is empty or not a number.
Extended CellAmount(const TXGrid* grid, int col, int row);
// A table cell holding something other than blanks.
bool CellFilled(const TXGrid* grid, int col, int row);
// An amount in ten-thousandths, rounded, as the table checks compare them.
long long TenThousandths(Extended amount);
// The data rows that hold anything.
std::vector<int> UsedRows(const TXGrid* grid);
// Makes a cell current and the grid the focus.
void FocusCell(TXGrid* grid, int col, int row);

// The tags of the notes of tables that may hold downloaded rows: a field's display text,
// and the day of the download (field 2212) as "d/m/yyyy".
void AnswerFieldTags(TTextLbl* label);

// The messages of the spouse's period on the spouse name screen and the pensioner's
// spouse details.
extern const TSpousePeriodWording SpouseDetailsWording;
// Tables of downloaded and own rows: sorts the rows by the sort key column and, when some
// row was downloaded (marker "Y"), adds an empty row for the user's own entries unless the
// last row is empty already. True when some row was downloaded.
bool PrepareDownloadedTable(TXGrid* grid, int markerCol, int sortCol);
// Sorts the data rows by one column (a number column as numbers), empty cells last.
void SortGridBySortKey(TXGrid* grid, int sortCol);
// An own row the user begins: "N" in the marker column, "N/A" in the downloaded columns
// after it and "3" in the sort key, so that own rows sort after downloaded ones.
void StartOwnRow(TXGrid* grid, int row, int markerCol, int sortCol);

// The leave check of the tables whose first column goes to Fiscora as an additional
// information schedule (not while walking back): every first cell, the title row
// included, holds only characters of the lodgment character set; else an error box, the
// grid focused and the leave refused.
void InstallLodgmentCharactersCheck(TChildForm* screen, TXGrid* grid);

template <class T>
void RegisterIncomeScreen(const char* className) {
  RegisterScreenClass(className, [className](QWidget* owner) { return CreateScreen<T>(owner, className); });
}

}  // namespace ovix::shell
