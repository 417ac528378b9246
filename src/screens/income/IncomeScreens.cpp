/*
 * Gives the income item screens a common base, turns question and notice descriptions into
 * registered screens, and reads, sorts and checks their tables. A description passes through
 * RegisterTextScreens into a factory; the screen built from it keeps a reference to it and, when
 * shown, installs the handler that acts on the frame buttons. Table screens call
 * PrepareDownloadedTable on showing, which sorts before it looks at the last row, and StartOwnRow
 * when the user begins a row. The leave check and ScreenValid are shared state: installing a leave
 * check replaces the one before it.
 */
#include "screens/income/IncomeScreens.h"

#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MarkupWrap.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "checking/TextChecks.h"
#include "shell/DownloadedRowGrid.h"
#include "shell/FrameWnd.h"
#include "store/InterviewState.h"

#include <QSignalBlocker>

namespace ovix::shell {

std::string TaxWithheldMissing(const char* column) {
  return std::string("You have entered an amount in the \"") + column +
         "\" column without showing an amount of Tax Withheld.\r\nPlease enter the amount of Tax Withheld as shown on "
         "your payment summary. If no tax was withheld,\r\nenter '0' in the Tax Withheld column.";
}

// The extern declaration in the header gives this const object external linkage; without it other
// source files could not link to it.
const TSpousePeriodWording SpouseDetailsWording = {
    "If date from is entered then date to must also be entered.\r\r      If date to is the end of the year enter ",
    "If date from is entered then date from must\r                 be within the current year",
    "If date to is entered then Date from must also be entered.\r\r      If date from is the start of the year enter ",
    "If date to is entered then Date To must\r             be within the current year     ",
    "",
};

TIncomeScreen::TIncomeScreen(QWidget* owner, const char* caption, int help, TAnswerKind answers) : TChildForm(owner) {
  Caption = caption;
  HelpContext = help;
  ShowYesButton = answers == TAnswerKind::YesNo;
  ShowNoButton = answers == TAnswerKind::YesNo;
  ShowNextButton = answers == TAnswerKind::Next;
  ShowPrevButton = true;
  ShowCloseButton = true;
}

TTextLbl* TIncomeScreen::Text(TScreenBuilder& b, const std::vector<std::string>& markup, int width) {
  TTextLbl* l = b.text({}, width);
  AnswerYearTags(l);  // before the text is laid out: the answers take room on their lines
  // Lines are broken 8 short of the label's width: the default 605 gives 597.
  l->SetText(WrapMarkupLines(markup, width - 8));
  b.at(10, l->y() + l->height() + 8);
  return l;
}

namespace incomescreens_cpp {

class TTextScreen : public TIncomeScreen {
 public:
  TTextScreen(QWidget* owner, const TTextScreenDesc& desc)
      : TIncomeScreen(owner, desc.caption, desc.help, desc.answers), desc_(desc) {
    if (desc_.created) desc_.created();
    TScreenBuilder b(this);
    Text(b, desc_.text)->setObjectName("TextLbl1");
    // Reads the first character, so prefillTable must be a string, empty for no reminder, and not
    // null.
    if (*desc_.prefillTable) NagFrame = new TNagFrame(this);
  }
  void FormShow() override {
    if (NagFrame) NagFrame->PlaceOnScreen(this, desc_.prefillTable);
    if (desc_.shown) desc_.shown();
    if (desc_.answers == TAnswerKind::YesNo) {
      InstallMovingYesNoItem(desc_.itemFields, desc_.yes, desc_.no, {}, desc_.afterNo);
      if (desc_.onYes) {
        // The handler just installed is copied into moving before it is replaced, so Yes runs
        // onYes first and then still moves on, while No goes straight to the copied handler.
        AnswerHandler = [this, moving = AnswerHandler](QObject* sender) {
          if (FrameWnd && sender == FrameWnd->BtnYes) desc_.onYes();
          moving(sender);
        };
      }
    } else if (desc_.next) {
      AnswerHandler = [this](QObject*) { desc_.next(); };
    }
  }
  TNagFrame* NagFrame = nullptr;

 private:
  // A reference, not a copy: the description has to outlive the screen.
  const TTextScreenDesc& desc_;
};

}  // namespace incomescreens_cpp

void RegisterTextScreens(const std::vector<TTextScreenDesc>& descs) {
  for (const TTextScreenDesc& desc : descs) {
    // The factory keeps this pointer into the caller's vector, so the vector must be neither
    // destroyed nor resized afterwards.
    const TTextScreenDesc* s = &desc;
    RegisterScreenClass(s->className, [s](QWidget* owner) -> TChildForm* {
      auto* screen = new incomescreens_cpp::TTextScreen(owner, *s);
      screen->ClassName = s->className;
      screen->AfterCreate();
      return screen;
    });
  }
}

// Assigns the label's OnScreenTag, so a later AnswerFieldTags on the same label would replace
// these answers. Other ids leave the tag as it came.
void AnswerYearTags(TTextLbl* label) {
  label->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
    switch (id) {
      case 99997: tag = ShortYearText(TaxYear); break;
      case 99996: tag = "58"; break;
      case 99995: tag = "60"; break;
      case 99994: tag = "63"; break;
      case 99993: tag = "65"; break;
      default: break;
    }
  };
}

Extended CellAmount(const TXGrid* grid, int col, int row) {
  return StrToFloatDef(Trim(grid->Cell(col, row)), 0);
}

bool CellFilled(const TXGrid* grid, int col, int row) { return !grid->IsCellEmpty(col, row); }

// 12.34 becomes 123400: whole numbers compare exactly, where fractions may differ in their last
// digits.
long long TenThousandths(Extended amount) { return Round(amount * 10000); }

std::vector<int> UsedRows(const TXGrid* grid) {
  std::vector<int> rows;
  for (int r = 1; r <= grid->rowCount(); ++r) {
    if (!grid->IsRowEmpty(r)) rows.push_back(r);
  }
  return rows;
}

void FocusCell(TXGrid* grid, int col, int row) {
  grid->setFocus();
  // Rows count from 1 here and from 0 in Qt, so row 1 becomes 0; columns agree.
  grid->setCurrentCell(row - 1, col);
}

void AnswerFieldTags(TTextLbl* label) {
  label->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
    if (id == 2212) {
      const std::string stamp = Trim(FieldAsText(2212));
      // Keeps the part before the first space; with no space, find gives npos and the whole text
      // is taken. Text that is not a date yields an empty tag.
      const auto day = dates::TryStrToDate(stamp.substr(0, stamp.find(' ')));
      tag = day ? dates::FormatDate("d/m/yyyy", *day) : std::string();
    } else if (id >= 1 && id <= MaxFieldNumber) {
      tag = FieldAsText(id);
    }
  };
}

void SortGridBySortKey(TXGrid* grid, int sortCol) {
  GridRows rows = grid->Rows();
  std::vector<TXGridColumn> columns;
  for (int c = 0; c < grid->ColCount(); ++c) columns.push_back(grid->Column(c));
  // The sort works on a copy, so a false result leaves the grid untouched.
  if (!SortGridRows(rows, columns, std::to_string(sortCol))) return;
  // Holds back the grid's signals until the function ends, so that no slot reacts to a half-sorted
  // table.
  const QSignalBlocker quiet(grid);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetCell(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
  }
}

bool PrepareDownloadedTable(TXGrid* grid, int markerCol, int sortCol) {
  SortGridBySortKey(grid, sortCol);
  const bool downloaded = GridHasDownloadedRows(*grid, markerCol);
  // Sorting has put empty rows last, so looking at the last row is enough, and showing the screen
  // again adds no second empty row. Four filled rows get a fifth.
  if (downloaded && grid->rowCount() > 0 && !grid->IsRowEmpty(grid->rowCount())) grid->InsertRow(grid->rowCount() + 1);
  return downloaded;
}

void StartOwnRow(TXGrid* grid, int row, int markerCol, int sortCol) {
  // A marker already there means a downloaded row or one begun earlier; either is left alone.
  if (!grid->Cell(markerCol, row).empty()) return;
  grid->SetCell(markerCol, row, "N");
  // With marker column 3 and sort column 7, columns 4, 5 and 6 get "N/A".
  for (int c = markerCol + 1; c < sortCol; ++c) grid->SetCell(c, row, "N/A");
  grid->SetCell(sortCol, row, "3");
}

void InstallLodgmentCharactersCheck(TChildForm* screen, TXGrid* grid) {
  LeaveCheckHandler = [screen, grid](QObject*, bool&) {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    // Row 0 stands for the column title. The first bad text ends the loop, so one attempt to leave
    // shows one message.
    for (int r = 0; r <= grid->rowCount(); ++r) {
      const std::string text = r == 0 ? grid->Column(0).title : grid->Cell(0, r);
      if (!HasInvalidCharacters(text)) continue;
      ScreenValid = false;
      grid->setFocus();
      screen->ShowMessageBox("There are invalid characters. Valid characters for this table are:\rA....Z a....z 0...9 "
                             "! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space character.",
                             mtError, cbOK);
      return;
    }
  };
}

}  // namespace ovix::shell
