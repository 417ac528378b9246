#pragma once
// What the business and business loss screens share: their base (caption, help, buttons),
// the rows of primary production (PP) and non-primary production (NPP) amount boxes, the
// boxes whose amounts come from the depreciation and project pool worksheets, the detour
// to those worksheets and the plain Yes/No decision.
#include <functional>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/ScreenCatalogue.h"

class QComboBox;
class QPushButton;

namespace ovix::shell {

class TTaxEdit;

constexpr const char* BusinessCaption = "14 - Income - Net Income or Loss from Business";
constexpr const char* DeferredLossCaption = "15 - Income - Deferred Non-Commercial Business Losses";

// A screen of the business items, with the plain Yes/No decision.
class TBusinessScreen : public TItemScreen {
 public:
  using TItemScreen::TItemScreen;
  // Yes runs `onYes`, anything else `onNo`; the screen chosen by either is then shown.
  void InstallDecision(std::function<void()> onYes, std::function<void()> onNo);
};

// A whole-dollar amount box of at most `digits` digits, bound to the field unless it is 0.
TTaxEdit* DollarBox(QWidget* parent, int field, int x, int y, int width = 90, int digits = 8, int height = 21);

// How a PP/NPP row's boxes take their amounts.
enum TPairKind {
  pkEntered,      // typed by the user
  pkShown,        // filled elsewhere in the item (read-only)
  pkDepreciation, // from the depreciation worksheets (read-only, PP/NPP buttons)
  pkProjectPool,  // from the project pool worksheets (read-only, PP/NPP buttons)
};

struct TPairLine {
  const char* caption;
  int pp;
  int npp;
  TPairKind kind = pkEntered;
};

// One row of a PP/NPP screen as built.
struct TPairRow {
  TTaxEdit* pp = nullptr;
  TTaxEdit* npp = nullptr;
  QPushButton* ppButton = nullptr;
  QPushButton* nppButton = nullptr;
};

// The columns of the PP/NPP screens.
struct TPairColumns {
  static constexpr int Caption = 10;
  static constexpr int CaptionWidth = 315;
  static constexpr int Pp = 330;
  static constexpr int Npp = 430;
  static constexpr int BoxWidth = 90;
  static constexpr int Extra = 530;  // a code box or the PP/NPP buttons
};

// Builds the rows from `y` down, `pitch` apart, with the column titles above them unless
// `titles` is off. The boxes of the rows that are not typed are read-only; the
// depreciation and project pool rows get their PP and NPP buttons.
std::vector<TPairRow> BuildPairRows(TChildForm* form, const std::vector<TPairLine>& lines, int y, int pitch,
                                    bool titles = true);
// The first row's place below a screen's heading, room left for the column titles.
int RowsTop(const QWidget* heading);
// The message a key press in a read-only worksheet box shows, naming its button; the two
// lines are broken by CR alone or by CR LF.
std::string LockedBoxMessage(TPairKind kind, bool pp, bool crLf);
// Makes a read-only box answer a key press with a message and a right click with a button.
void LockBox(TTaxEdit* box, std::string message, QPushButton* button);
// Both boxes of a row, with the message of `messageKind`.
void LockPairRow(const TPairRow& row, TPairKind messageKind, bool crLf);

// Leaves the item for a depreciation or project pool screen of worksheet group
// `worksheet`; that screen comes back to this one, which then opens with the focus on the
// box of field `filled`, the one the worksheet fills in (`FocusBoxBackFromWorksheet`).
void GoToWorksheetScreen(int worksheet, int screenId, int filled);
// Called by a screen with PP or NPP buttons as it shows, after it has placed the focus:
// back from the worksheet one of its buttons opened, the box that worksheet filled in takes it.
void FocusBoxBackFromWorksheet(TChildForm* screen);
// The worksheet group and screen of a row's PP or NPP button.
void PairButtonTarget(TPairKind kind, bool pp, int& worksheet, int& screenId);

// When the deferred losses of item 15 hold activities (worksheet 6), asks whether to
// delete them as well and, on Yes, clears the item's 26 fields and its review entry.
void OfferToDeleteDeferredLosses(TChildForm* screen);

// The industry code list as a drop-down list: descriptions, each carrying its code.
void FillIndustryList(QComboBox* combo);

// Registers a screen class of the business items under its name.
template <class T>
void RegisterBusinessScreen(const char* name) {
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace ovix::shell
