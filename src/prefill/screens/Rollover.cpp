// The screens that carry last year's return into this year's: the introduction, the
// search for last year's files and the browse for one, the choice of the file, the
// result, and the screens for a file of another tax file number.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/Dialogs.h"
#include "platform/qt/QtText.h"
#include "prefill/RolloverFlow.h"
#include "shell/ChildForm.h"
#include "shell/FileListByName.h"
#include "shell/FrameWnd.h"
#include "shell/ReturnFolder.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TaxEditRef.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace rollover_screens_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

constexpr int kHelp = 999;
// Screen 21 of section 0 is where the roll-over hands over to the import: after Cancel roll over,
// after a finished roll-over and after Next on the "Check your file" screen.
constexpr int kImportScreen = 21;
// The file of field 1400 behind an entry of the list of screen 13.
constexpr int kListedFileRole = Qt::UserRole + 1;

// With the pattern "Ovix %.4d file not found", a year of 2012 gives "Ovix 2012 file not found".
// Screens 12 and 13 call this again in FormShow, so that the caption matches the year current when
// they are shown.
std::string LastYearCaption(const char* pattern) {
  return Format(pattern, {static_cast<long long>(LastYearFileYear)});
}

// The base of the roll-over screens: their buttons, help topic and texts, whose tags
// 99999 and 99998 are this income year and the last.
class TRolloverScreen : public TChildForm {
 public:
  TRolloverScreen(QWidget* owner, std::string caption) : TChildForm(owner) {
    Caption = std::move(caption);
    HelpContext = kHelp;
    ShowCloseButton = true;
  }
  TTextLbl* Text(TScreenBuilder& b, const std::vector<std::string>& markup) {
    TTextLbl* l = b.text(markup);
    b.gap(8);
    return l;
  }
  QPushButton* Button(TScreenBuilder& b, const char* name, const char* caption, int width = 140) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(name);
    b.control(button, 0, bkEdit, 25);
    button->resize(width, 25);
    b.gap(6);
    return button;
  }
  // The box works on field 1. Screens 13 and 15 show it disabled, for comparison only; screen 17
  // passes true and is the one roll-over screen where the number can be typed.
  TTaxEdit* TfnBox(TScreenBuilder& b, bool editable) {
    TTaxEdit* e = b.amount(1, "Tax file number:", ntTFN, 120);
    e->setObjectName("TfnEdit");
    e->setEnabled(editable);
    b.gap(8);
    return e;
  }
  // The screen contract: the interview-help button is hidden on every roll-over screen.
  void StartShow(bool keepOutOfHistory = false) {
    if (!FrameWnd) return;
    FrameWnd->BtnIntHelp->hide();
    // The flag is only switched off here. Screens 14, 16 and 17 ask for this, so that Prev does
    // not lead back to them; 11, 12, 13 and 15 leave the flag as it is.
    if (keepOutOfHistory) FrameWnd->AddToHistory = false;
  }
};

// "Cancel roll over": the roll-over is left for good, on to the import.
void CancelRollover() {
  // The history is cleared first, so that Prev on the import screen cannot lead back into the
  // abandoned roll-over.
  ClearScreenHistory();
  GotoScreen(0, kImportScreen);
}

// ---- 11: introduction ----

class TRollover01 : public TRolloverScreen {
 public:
  explicit TRollover01(QWidget* owner) : TRolloverScreen(owner, "Roll over Introduction") {
    ShowYesButton = ShowNoButton = true;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Bring in last year's return<.>", "",
             "If you used Ovix <V99998> to prepare last year's return, Ovix can start your <V99999> return from it: "
             "your name, addresses, identifiers and family details that stay the same, the descriptions in your "
             "tables, your rental properties, depreciating assets, pools and losses carried forward.",
             "",
             "Your bank account details and last year's amounts are not carried: you enter them for this year. Every "
             "screen that receives data from last year is marked for you to check before you lodge.",
             "", "<T1>Do you want to roll over your <V99998> Ovix file?<.>"});
  }
  void FormShow() override {
    StartShow();
    // Each visit to the introduction clears the list, so files found or browsed in an earlier
    // attempt are not carried into the next search.
    ClearRolloverFiles();
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // The search runs when Yes is clicked: one or more files lead to the list at 13, none
        // leads to the browse at 12.
        GotoScreen(0, FindRolloverCandidates(LastYearReturnFolder()) > 0 ? 13 : 12);
      } else if (sender == FrameWnd->BtnNo) {
        GoToRecordImport();
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
      }
    };
  }
};

// ---- 12: no file found; browse ----

class TRollover02 : public TRolloverScreen {
 public:
  explicit TRollover02(QWidget* owner) : TRolloverScreen(owner, LastYearCaption("Ovix %.4d file not found")) {
    ShowPrevButton = true;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Find your <V99998> Ovix file<.>", "",
             "Ovix could not find a <V99998> Ovix file on this computer by itself.", "",
             "If you know where it is, click Browse and choose it: Ovix copies it to its own folder and lists it for "
             "you. The file stays where it is.",
             "", "If you do not have a <V99998> file, click Cancel roll over to carry on without it."});
    btnBrowse = Button(b, "btnBrowse", "&Browse");
    btnCancel = Button(b, "btnCancelRollover", "Cancel &roll over");
    QObject::connect(btnBrowse, &QPushButton::clicked, this, [] { BrowseClick(); });
    QObject::connect(btnCancel, &QPushButton::clicked, this, [] { CancelRollover(); });
  }
  void FormShow() override {
    Caption = LastYearCaption("Ovix %.4d file not found");
    StartShow();
    // The list is cleared only if the field does not hold one yet. Files found earlier therefore
    // stay listed when the person comes here by No from screen 13 to browse for another.
    if (GetFieldType(RolloverFilesField) != dtList) ClearRolloverFiles();
  }
  static void BrowseClick() {
    platform::OpenFileRequest request;
    request.title = "Open";
    request.filter = "Ovix data files|*.tax";
    const std::string picked = platform::dialogs().ChooseOpenFile(request);
    if (picked.empty()) return;
    CopyBrowsedFile(picked);
    // Whether to move on is judged by the list and not by the result of the copy: with at least
    // one file listed screen 13 opens, with none this screen stays.
    if (!RolloverFiles().empty()) GotoScreen(0, 13);
  }
  QPushButton* btnBrowse = nullptr;
  QPushButton* btnCancel = nullptr;
};

// ---- 13: choose the file ----

class TRollover04 : public TRolloverScreen {
 public:
  explicit TRollover04(QWidget* owner) : TRolloverScreen(owner, LastYearCaption("Select your Ovix %.4d file")) {
    ShowYesButton = ShowNoButton = true;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Choose last year's file<.>", "",
             "Select your <V99998> Ovix file in the list and click Yes to roll it over. Click No to look for "
             "another file."});
    TfnBox(b, false);
    ListHeader = b.label({}, 605);
    ListHeader->setObjectName("ListHeader");
    FileList = new QListWidget(this);
    FileList->setObjectName("FileList");
    ChooseCurrentEntry(FileList);
    ListFilesByName(FileList);
    FileList->resize(ListHeader->width(), 160);  // as wide as its header: each file shows whole
    b.control(FileList, 0, bkEdit, 160);
    b.gap(8);
    btnCancel = Button(b, "btnCancelRollover", "Cancel &roll over");
    QObject::connect(btnCancel, &QPushButton::clicked, this, [] { CancelRollover(); });
  }
  void FormShow() override {
    Caption = LastYearCaption("Select your Ovix %.4d file");
    ListHeader->setText(ToQt(Caption));
    StartShow();
    if (GetFieldType(RolloverFilesField) != dtList) ClearRolloverFiles();
    // A browsed file is listed where the person picked it; the entry keeps its copy, which
    // is read.
    FileList->clear();
    // The list widget owns its entries: naming it as parent adds the item, and clear() deletes the
    // old ones, so showing the screen again does not double the list.
    for (const std::string& f : RolloverFiles()) {
      auto* entry = new QListWidgetItem(ToQt(PickedFileOf(f)), FileList);
      entry->setData(kListedFileRole, ToQt(f));
    }
    YesClicked = false;
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject* sender) { Answer(sender); };
  }
  std::string Selected() const {
    const QListWidgetItem* item = FileList->currentItem();
    // A Qt list can have a current item that is not selected, so both are tested. An empty string
    // means that no file is chosen.
    return item && item->isSelected() ? FromQt(item->data(kListedFileRole).toString()) : std::string();
  }
  void LeaveCheck() {
    ScreenValid = true;
    // Yes without a selection is the one case that holds the screen; No and Cancel roll over leave
    // without a file. The flag is cleared afterwards, so one click of Yes counts for one check.
    if (YesClicked && Selected().empty()) {
      ShowInfo("You must select the tax file you wish to roll over from the list of files displayed.");
      ScreenValid = false;
    }
    YesClicked = false;
  }
  void Answer(QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnNo) {
      GotoScreen(0, 12);
      return;
    }
    if (sender != FrameWnd->BtnYes) return;
    // The flag has to be set before any move, since the leave check reads it to tell Yes from the
    // other ways out.
    YesClicked = true;
    const std::string selected = Selected();
    // The target below, 13 + 2 = 15, is the mismatch screen, but it is not reached: the move
    // serves to run the leave check, which finds the flag set and no selection and makes
    // ScreenValid false.
    if (selected.empty()) {
      // Told to move on; the leave check keeps the screen with its message.
      GotoScreen(InterviewSection, InterviewSubScreen + 2);
      return;
    }
    switch (RollOverSelectedFile(selected)) {
      case TRolloverOutcome::Done:
        GotoScreen(0, 14);
        break;
      case TRolloverOutcome::TfnMismatch:
        GotoScreen(0, 15);
        break;
      case TRolloverOutcome::ShowSelection:
        GotoScreen(0, 13);
        break;
      case TRolloverOutcome::Stay:
        // No move follows, so no leave check clears the flag. Left set, it could make a later exit
        // by another button be refused as if Yes had been clicked.
        YesClicked = false;
        break;
    }
  }
  bool YesClicked = false;
  QLabel* ListHeader = nullptr;
  QListWidget* FileList = nullptr;
  QPushButton* btnCancel = nullptr;
};

// ---- 14: done ----

class TRollover05 : public TRolloverScreen {
 public:
  explicit TRollover05(QWidget* owner) : TRolloverScreen(owner, "Data roll over") {
    ShowNextButton = true;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Your <V99998> data has been rolled over<.>", "",
             "Ovix has started your <V99999> return from last year's file. The details that usually stay the same "
             "have been carried; last year's amounts have not.",
             "",
             "Each screen that holds data from last year is marked for review: check it and correct what has changed "
             "before you lodge. Ovix will remind you of any screen you have not checked.",
             "", "Click Next to continue."});
  }
  void FormShow() override {
    StartShow(true);
    AnswerHandler = [](QObject*) { SetNextScreen(kImportScreen); };
  }
};

// ---- 15: the file is another tax file number's ----

class TRollover06 : public TRolloverScreen {
 public:
  explicit TRollover06(QWidget* owner) : TRolloverScreen(owner, "TFN mismatch") {
    ShowYesButton = ShowNoButton = true;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>The tax file numbers do not match<.>", "",
             "The <V99998> file you selected was not saved with the tax file number of this return, shown below.",
             "", "<T1>Is this tax file number correct?<.>"});
    TfnBox(b, false);
  }
  void FormShow() override {
    StartShow();
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      // Yes means that the return's number is right and the file is wrong, so 16 offers other
      // files; No means that the number is wrong, so 17 lets it be corrected. Another sender
      // leaves the screen as it is.
      if (sender == FrameWnd->BtnYes) GotoScreen(0, 16);
      else if (sender == FrameWnd->BtnNo) GotoScreen(0, 17);
    };
  }
};

// ---- 16: check the file ----

class TRollover07 : public TRolloverScreen {
 public:
  explicit TRollover07(QWidget* owner) : TRolloverScreen(owner, "Check your file") {
    ShowNextButton = ShowPrevButton = true;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Check your file<.>", "",
             "The file you selected belongs to another taxpayer, or it is not a <V99998> Ovix file.", "",
             "Click Select to choose another file from the list, or Locate to look for your file elsewhere. Click "
             "Next to carry on without rolling over."});
    btnSelect = Button(b, "btnSelect", "&Select");
    btnLocate = Button(b, "btnLocate", "&Locate");
    // Select and Locate both keep the files already listed, since neither passes through the
    // introduction, which clears them.
    QObject::connect(btnSelect, &QPushButton::clicked, this, [] { GotoScreen(0, 13); });
    QObject::connect(btnLocate, &QPushButton::clicked, this, [] { GotoScreen(0, 12); });
  }
  void FormShow() override {
    StartShow(true);
    AnswerHandler = [](QObject*) {
      // As with Cancel roll over, the history is cleared before the import follows, because the
      // person carries on without last year's file.
      ClearScreenHistory();
      SetNextScreen(kImportScreen);
    };
  }
  QPushButton* btnSelect = nullptr;
  QPushButton* btnLocate = nullptr;
};

// ---- 17: change the tax file number ----

class TRollover08 : public TRolloverScreen {
 public:
  explicit TRollover08(QWidget* owner) : TRolloverScreen(owner, "Change your TFN") {
    ShowNextButton = ShowPrevButton = true;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Change your tax file number<.>", "",
             "Type the correct tax file number of this return and click Next. Then select your <V99998> file "
             "again."});
    TfnEdit = TfnBox(b, true);
  }
  void FormShow() override {
    StartShow(true);
    AnswerHandler = [this](QObject*) {
      TTaxEditRef box(TfnEdit);
      bool allow = true;
      // ConfirmTfnOrDobChange can change allow, so its call stands before the test of allow. Both
      // must be true to go back to the list at 13; otherwise 17 is shown again. The null pointer
      // takes the place of the birth date, for which this screen has no box.
      if (ConfirmTfnOrDobChange(box, nullptr, allow) && allow) SetNextScreen(13);
      else SetNextScreen(17);
    };
  }
  TTaxEdit* TfnEdit = nullptr;
};

template <class T>
void Register(const char* name) {
  // The inner namespace keeps this template apart from the one of the same name in the pre-fill
  // wizard; without it both would be defined in ovix::shell.
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace rollover_screens_cpp

// The numbers in the class names are not screen numbers: TRollover04 is screen 13 and TRollover05
// is screen 14.
void RegisterRolloverScreens() {
  using namespace rollover_screens_cpp;
  Register<TRollover01>("TRollover01");
  Register<TRollover02>("TRollover02");
  Register<TRollover04>("TRollover04");
  Register<TRollover05>("TRollover05");
  Register<TRollover06>("TRollover06");
  Register<TRollover07>("TRollover07");
  Register<TRollover08>("TRollover08");
}

}  // namespace ovix::shell
