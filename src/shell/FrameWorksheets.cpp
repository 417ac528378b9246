// The worksheet groups of the interview window: one worksheet of a group at a time in the
// working fields, the side panel listing the group's worksheets, and deleting one.
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <memory>
#include <optional>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/ChosenEntry.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MarkupWrap.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/CheckedValues.h"
#include "store/FieldStore.h"
#include "store/MessageBoxes.h"
#include "store/ManagedFundRows.h"
#include "store/OpenReturnState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix::shell {

std::unique_ptr<std::vector<std::string>> WorksheetNames;
bool DeletingWorksheet = false;

namespace frameworksheets_cpp {

constexpr const char* kCreateNew = "** Create new worksheet **";
// Below the group's name in the panel's heading, and after it in the list's name for a reader.
constexpr const char* kHowToOpen = "Choose one and press Enter, or click it, to open it.";

// Some amount box of the screen holds an entry.
bool ScreenHasData(const TChildForm* screen) {
  if (!screen) return false;
  for (const TBinding& b : screen->Bindings) {
    auto* e = dynamic_cast<TTaxEdit*>(b.control);
    if (!e) continue;
    const std::string t = e->ValueText();
    if (t == "  /  /    ") continue;
    if (t.find_first_not_of(' ') != std::string::npos) return true;
  }
  return false;
}

bool FeedsTotals(int kind) {
  return (kind >= 1 && kind <= 22) || (kind >= 180 && kind <= 199) || (kind >= 450 && kind <= 470) || kind == 799 ||
         kind == 1486;
}

// The pick list's line last brought into view, with the scrolling and size of the list then.
// (A list brings its current line into view only while it is shown.)
QString LineInViewKey(const QListWidget* list, int line) {
  return QString("%1 %2 %3 %4 %5")
      .arg(line)
      .arg(list->verticalScrollBar()->value())
      .arg(list->horizontalScrollBar()->value())
      .arg(list->viewport()->width())
      .arg(list->viewport()->height());
}

void RememberLineInView(QListWidget* list, int line) {
  list->setProperty("LineInView", line >= 0 && list->isVisible() ? LineInViewKey(list, line) : QString());
}

// Whether the pick list shows `line` (-1: no line) chosen and alone selected, current while the
// list has the keyboard and else none, as a fill leaves it.
bool ShowsOnlyLine(const QListWidget* list, int line) {
  if (list->currentRow() != (list->hasFocus() ? line : -1)) return false;
  const QModelIndexList selected = list->selectionModel()->selectedIndexes();
  return line >= 0 ? selected.size() == 1 && selected.front().row() == line : selected.isEmpty();
}

// Chooses the pick list's line `line` (-1: none), and brings it into view.
void ChooseLine(QListWidget* list, int line) {
  const QModelIndex index = line >= 0 ? list->model()->index(line, 0) : QModelIndex();
  ChooseEntry(list, index);
  if (index.isValid()) list->scrollTo(index);
}

// Opens group `kind` on worksheet `index`, or on a new worksheet one past the last when
// `index` is empty. Row key 0 is a worksheet like any other in a group that keeps its one row
// there; elsewhere the worksheets are numbered 1 to n, and one the group does not have (row 0,
// or one beyond the next new one) opens as a new worksheet at the end, so that saving never
// leaves a gap in the rows.
void OpenWorksheetGroup(TFrameWnd& w, int kind, std::optional<int> index) {
  if (index && !(*index == 0 && WorksheetRowZero(kind)) && (*index < 1 || *index > WorksheetMaxRowKey(kind) + 1)) {
    index.reset();
  }
  CurrentWorksheetKind = kind;
  ResetWorkingFields();
  if (!WorksheetEntries(kind)) RetypeField(WorksheetFieldBase + kind, dtWorksheet);
  CurrentWorksheetIndex = index.value_or(0);
  WorksheetNames = std::make_unique<std::vector<std::string>>();
  SetWorksheetNamesReleaseHook([] {
    if (WorksheetNames) WorksheetNames->clear();
  });
  w.BuildWorksheetNames();
  w.SelectWorksheet(index ? *index : static_cast<int>(WorksheetNames->size()));
  w.FillWorksheetPickList();
}

// The worksheets of the open group, counted before the worksheet shown is stored, so that a
// line of the pick list chosen meanwhile still finds its worksheet afterwards: a worksheet
// stored without amounts disappears, and those after it move up a line.
class TLinesBeforeStore {
 public:
  // `newBarred`: the group takes no new worksheets.
  explicit TLinesBeforeStore(bool newBarred) : rows_(WorksheetMaxRowKey(CurrentWorksheetKind)), newBarred_(newBarred) {}
  // Whether the worksheet shown disappeared as it was stored.
  bool ShownGone() const { return WorksheetMaxRowKey(CurrentWorksheetKind) < rows_; }
  // Whether `line` was the worksheet shown, and it disappeared as it was stored.
  bool LineGone(int line) const { return ShownGone() && line + 1 == CurrentWorksheetIndex; }
  // The number the worksheet of `line`, as the list showed it, has now. The line of the one
  // that disappeared gives the worksheet now standing there: the next one, or a new one (the
  // last worksheet where the group takes no new ones).
  int Worksheet(int line) const {
    const int chosen = line + 1;
    if (!ShownGone() || chosen < CurrentWorksheetIndex) return chosen;
    if (chosen > CurrentWorksheetIndex) return chosen - 1;
    const int rows = WorksheetMaxRowKey(CurrentWorksheetKind);
    return newBarred_ && chosen > rows && rows >= 1 ? rows : chosen;
  }

 private:
  int rows_;
  bool newBarred_;
};

// What a reader hears of the worksheet the screen shows now (the screen stays the same): its
// name, or that a new one opened; after `deleted`, the name of one that went, that first.
void TellWorksheetShown(QListWidget* list, const std::string& deleted = {}) {
  const int shown = CurrentWorksheetIndex;
  if (!AssistiveTechnologyListening() || !WorksheetNames || shown < 1 || shown > static_cast<int>(WorksheetNames->size()))
    return;
  const bool created = shown == static_cast<int>(WorksheetNames->size());
  const std::string opened =
      created ? std::string("New worksheet opened.") : (*WorksheetNames)[static_cast<std::size_t>(shown - 1)] + " opened.";
  AnnounceToScreenReader(list, deleted.empty() ? opened : deleted + " deleted. " + opened);
}

}  // namespace frameworksheets_cpp

int TFrameWnd::GetWorksheetIndex() const { return CurrentWorksheetIndex; }
void TFrameWnd::SetWorksheetIndex(int value) { CurrentWorksheetIndex = value; }

void TFrameWnd::LoadWorksheet(int kind, int index) { LoadWorksheetRow(kind, index); }
void TFrameWnd::SaveWorksheet(int kind, int index) { SaveWorksheetRow(kind, index); }

void TFrameWnd::OpenWorksheets(int kind) { frameworksheets_cpp::OpenWorksheetGroup(*this, kind, std::nullopt); }

void TFrameWnd::OpenWorksheet(int kind, int index) { frameworksheets_cpp::OpenWorksheetGroup(*this, kind, index); }

void TFrameWnd::ReopenWorksheets(int kind) {
  const int rows = WorksheetMaxRowKey(kind);
  const bool newAsked = NewWorksheetAskedFor == kind;
  if (newAsked) NewWorksheetAskedFor = 0;
  if (newAsked || rows < 1) {
    OpenWorksheets(kind);
    return;
  }
  const auto kept = WorksheetToComeBackTo.find(kind);
  const bool valid = kept != WorksheetToComeBackTo.end() && kept->second >= 1 && kept->second <= rows;
  OpenWorksheet(kind, valid ? kept->second : 1);
}

void TFrameWnd::AskNewWorksheet(int kind) { NewWorksheetAskedFor = kind; }

void TFrameWnd::ComeBackToWorksheet(int kind, int index) {
  if (kind != 0 && index >= 1) WorksheetToComeBackTo[kind] = index;
}

void TFrameWnd::StoreWorksheet() {
  if (CurrentWorksheetKind == 0) return;
  const bool hasData = frameworksheets_cpp::ScreenHasData(CurrentScreen);
  if (hasData) SaveScreen();
  StoreWorksheetEntries(CurrentWorksheetKind, CurrentWorksheetIndex, hasData);
}

void TFrameWnd::SelectWorksheet(int index) {
  SelectWorksheetEntries(CurrentWorksheetKind, index);
  if (ScreenShown && CurrentScreen) {
    LoadScreen();
    CurrentScreen->FormShow();
  }
  CurrentWorksheetIndex = index;
}

void TFrameWnd::NewWorksheet() {
  ResetWorkingFields();
  if (ScreenShown && CurrentScreen) LoadScreen();
  CurrentWorksheetIndex = WorksheetNames ? static_cast<int>(WorksheetNames->size()) : 0;
}

bool TFrameWnd::DeleteWorksheet(int index) { return DeleteWorksheetRow(CurrentWorksheetKind, index); }

void TFrameWnd::BuildWorksheetNames() {
  if (!WorksheetNames) WorksheetNames = std::make_unique<std::vector<std::string>>();
  *WorksheetNames = WorksheetRowNames(CurrentWorksheetKind);
  WorksheetNames->push_back(frameworksheets_cpp::kCreateNew);
}

void TFrameWnd::CloseWorksheets() {
  const int kind = CurrentWorksheetKind;
  struct Finally {
    TFrameWnd* w;
    ~Finally() {
      if (w->ActionPanel) w->ActionPanel->hide();
      WorksheetNames.reset();
      SetWorksheetNamesReleaseHook(nullptr);
      CurrentWorksheetKind = 0;
      CurrentWorksheetIndex = 0;
    }
  } finally{this};
  // A saved worksheet the user leaves is where they come back to the group; an empty one
  // is not kept, and the group is come back to where it was before.
  const int index = CurrentWorksheetIndex;
  const bool kept = frameworksheets_cpp::ScreenHasData(CurrentScreen);
  StoreWorksheet();
  if (kept && index >= 1 && index <= WorksheetMaxRowKey(kind)) ComeBackToWorksheet(kind, index);
  ResetWorkingFields();
  if (frameworksheets_cpp::FeedsTotals(kind)) ovix::TotalWorksheet(kind);
}

void TFrameWnd::ShowWorksheetPanel(const std::string& title) {
  if (!ActionPanel) return;
  // A screen reader hears the list by the heading above it: the group's name, then how a
  // worksheet is opened, both in its name (a reader entering a list speaks its name, not its
  // description).
  if (lstPickList) {
    const QString name =
        platform::qt::ToQt(title) + QStringLiteral(". ") + QString::fromLatin1(frameworksheets_cpp::kHowToOpen);
    if (lstPickList->accessibleName() != name) lstPickList->setAccessibleName(name);
  }
  if (WsheetHdrLbl) {
    // Below the group's name, how a worksheet is opened: by the keys or by the mouse.
    WsheetHdrLbl->SetText(WrapMarkupLines({"<T1>" + title + "<.>", frameworksheets_cpp::kHowToOpen},
                                          WsheetHdrLbl->width() - 8));
    if (lstPickList) {
      const int top = WsheetHdrLbl->height() + 2;
      lstPickList->setGeometry(lstPickList->x(), top, lstPickList->width(), btnRemove->y() - 4 - top);
    }
  }
  ActionPanel->show();
}

void TFrameWnd::FillWorksheetPickList() {
  if (!lstPickList) return;
  if (ScreenShown && CurrentScreen) {
    SaveScreen();
    StoreWorksheet();
  }
  if (WsheetHdrLbl) WsheetHdrLbl->SetCurrentSection(1);
  BuildWorksheetNames();
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(WorksheetNames->size()));
  for (const auto& name : *WorksheetNames) lines.push_back(platform::qt::ToQt(name));
  // The list keeps its lines while they read the same in the same font: filling it again
  // lays out, measures and repaints every line. Kept or filled anew, it ends as a fresh fill
  // leaves it: the current worksheet's line current, alone selected and scrolled into view,
  // or no line current.
  const QString font = lstPickList->font().key();
  bool same = lstPickList->count() == lines.size() && lstPickList->property("FilledInFont").toString() == font;
  for (int i = 0; same && i < lines.size(); ++i) same = lstPickList->item(i)->text() == lines[i];
  const int line = CurrentWorksheetIndex - 1;
  const bool lineShown = line >= 0 && line < static_cast<int>(lines.size());
  if (same && frameworksheets_cpp::ShowsOnlyLine(lstPickList, lineShown ? line : -1)) {
    // Already as a fill leaves it (changing the current or selected line would make the list
    // measure its lines' text again). A line brought into view stays there while the list is
    // neither scrolled nor resized.
    if (lineShown && lstPickList->isVisible() &&
        lstPickList->property("LineInView").toString() != frameworksheets_cpp::LineInViewKey(lstPickList, line)) {
      lstPickList->scrollToItem(lstPickList->item(line));
    }
  } else {
    if (same) {
      frameworksheets_cpp::ChooseLine(lstPickList, -1);
    } else {
      lstPickList->clear();
      lstPickList->addItems(lines);
      lstPickList->setProperty("FilledInFont", font);
    }
    if (lineShown) frameworksheets_cpp::ChooseLine(lstPickList, line);
  }
  frameworksheets_cpp::RememberLineInView(lstPickList, lineShown ? line : -1);
  PickListIndex = line + 1;
  lstPickList->setMinimumWidth(0);
}

void TFrameWnd::lstPickListClick(int line) {
  const frameworksheets_cpp::TLinesBeforeStore before(AddingWorksheetsBarred);
  auto reselect = [this] {
    if (lstPickList && PickListIndex >= 1) frameworksheets_cpp::ChooseLine(lstPickList, PickListIndex - 1);
  };
  if (ScreenShown && CurrentScreen && !CanLeaveScreen()) {
    reselect();
    return;
  }
  const int last = WorksheetNames ? static_cast<int>(WorksheetNames->size()) - 1 : -1;
  if (AddingWorksheetsBarred && line == last) {
    AppShowMessage("New worksheets cannot be added. Edit existing worksheets only.");
    reselect();
    return;
  }
  if (ScreenShown && CurrentScreen) {
    SaveScreen();
    StoreWorksheet();
  }
  PickListIndex = before.Worksheet(line);
  SelectWorksheet(PickListIndex);
  FillWorksheetPickList();
  FocusFirstControl();
  frameworksheets_cpp::TellWorksheetShown(lstPickList);
}

void TFrameWnd::btnRemoveClick() {
  const frameworksheets_cpp::TLinesBeforeStore before(AddingWorksheetsBarred);
  const int selected = lstPickList ? ChosenEntry(lstPickList).row() : CurrentWorksheetIndex - 1;
  // The list still shows the lines as they were before the store.
  const std::string name =
      WorksheetNames && selected >= 0 && selected < static_cast<int>(WorksheetNames->size())
          ? (*WorksheetNames)[static_cast<std::size_t>(selected)]
          : std::string();
  if (ScreenShown && CurrentScreen) {
    SaveScreen();
    StoreWorksheet();
  }
  // The worksheet shown went as it was stored (it held no amounts): the list shows it gone, and
  // the screen the worksheet now on its line (the working fields would else be stored over it).
  // A reader hears which one the screen shows now, after `deleted` when that one went.
  auto showShownGone = [this, &before](const std::string& deleted) {
    SelectWorksheet(before.Worksheet(CurrentWorksheetIndex - 1));
    FillWorksheetPickList();
    frameworksheets_cpp::TellWorksheetShown(lstPickList, deleted);
  };
  if (before.LineGone(selected)) {
    showShownGone(name);  // the worksheet chosen is deleted already
    return;
  }
  if (AppMessageDlg("Are you sure you want to delete the selected worksheet?", mtConfirmation, mbsYesNo) !=
      platform::MsgResult::Yes) {
    if (before.ShownGone()) showShownGone({});
    return;
  }
  DeletingWorksheet = true;
  PickListIndex = before.Worksheet(selected);
  int n = PickListIndex;
  const int kind = CurrentWorksheetKind;
  if (kind == 4) {
    // A rental property: its depreciation worksheets go with it, after a second question. The
    // working fields hold the property shown; one chosen by the keys without opening it is
    // read from its row.
    DepreciationWorksheet = 0;
    if (n != CurrentWorksheetIndex) LoadWorksheet(4, n);
    SaveWorksheet(4, n);
    LoadWorksheet(4, n);
    const Extended group = GetFieldVal(744);
    DepreciationWorksheet = static_cast<int>(group);
    SaveWorksheet(4, n);
    auto emptyRow = [this, n] {
      LoadWorksheet(4, n);
      NewWorksheet();
      SaveWorksheet(4, n);
    };
    if (group <= ZeroMarker) {
      emptyRow();
    } else if (AppMessageDlg("Depreciation worksheets may exist for this rental property. Are you sure you want to "
                             "delete the selected worksheet?",
                             mtConfirmation, mbsYesNo) == platform::MsgResult::Yes) {
      UnmarkLookupForReview(RentDepreciationLookupKey);
      emptyRow();
      ClearField(WorksheetFieldBase + DepreciationWorksheet);
    } else {
      OpenWorksheet(4, n);
      DeletingWorksheet = false;
      frameworksheets_cpp::TellWorksheetShown(lstPickList);
      return;
    }
    OpenWorksheet(4, n);
  }
  DeleteWorksheet(n);
  if (kind == ManagedFundWorksheet) {
    // The fund's row of the trust beneficiary list goes with it, and the totals follow.
    DeleteTrustBeneficiaryRow(name);
    TotalTrustDistributions();
  }
  BuildWorksheetNames();
  if (lstPickList) {
    lstPickList->clear();
    for (const auto& s : *WorksheetNames) lstPickList->addItem(platform::qt::ToQt(s));
    lstPickList->setProperty("FilledInFont", QVariant());  // the next fill measures anew
  }
  if (static_cast<int>(WorksheetNames->size()) < n) n = static_cast<int>(WorksheetNames->size());
  SelectWorksheet(n);
  if (lstPickList) frameworksheets_cpp::ChooseLine(lstPickList, n - 1);
  PickListIndex = n;
  DeletingWorksheet = false;
  frameworksheets_cpp::TellWorksheetShown(lstPickList, name);
}

}  // namespace ovix::shell
