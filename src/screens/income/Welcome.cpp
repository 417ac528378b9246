// The screens before the return itself: the introduction for screen-reader users, the
// offer to open an existing return file, the two screens that start a new return file,
// the introductory information screens and "Getting Started".
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "checking/SettledReturn.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/MarkupWrap.h"
#include "shell/ReturnFolder.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "lodgment/LodgeReturn.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/TaxFileName.h"

#include <filesystem>

namespace ovix::shell {

namespace welcome_cpp {

constexpr const char* kVisionCaption = "Ovix for vision impaired users";
constexpr const char* kNewFileCaption = "Starting a new Ovix file";
constexpr const char* kCommitmentCaption = "Our commitment to you";

// Strips the space character only, so tabs and other white space stay. For "  ab " the first
// non-blank is at 2 and the last at 3, which gives substr(2, 2), "ab".
std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  // A text that is empty or all blanks has no first non-blank. It must return here, because npos
  // in the arithmetic below would make no sense.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The value the welcome texts ask for beside the years: 1 the program's name.
void AnswerTags(TTextLbl* label) {
  // The handler captures nothing, so it does not depend on the lifetime of the screen that sets
  // it. Any id other than 1, such as the 99998 and 99999 of the income years, leaves tag as it
  // came in.
  label->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
    if (id == 1) tag = "Ovix";
  };
}

// Called from the FormShow of the screens here. The button belongs to the shared frame, not to the
// screen, so each screen has to set it for itself when it is shown. Without a frame window it does
// nothing.
void HideMore() {
  if (FrameWnd) FrameWnd->BtnIntHelp->hide();
}

// Showing and enabling are separate states of a Qt widget: a button shown but left disabled by an
// earlier screen could not be clicked, so both are set.
void ShowPrev() {
  if (!FrameWnd) return;
  FrameWnd->BtnPrev->show();
  FrameWnd->BtnPrev->setEnabled(true);
}

// Base of the screens that are left with Next. It fills in the caption, help number and button
// flags, and Text() lays out labels from top to bottom. Derived constructors build the contents;
// what depends on the mode or on the frame waits for FormShow.
class TWelcomeScreen : public TChildForm {
 public:
  TWelcomeScreen(QWidget* owner, const char* caption, int help, bool prev) : TChildForm(owner) {
    Caption = caption;
    HelpContext = help;
    // Next and Close are fixed for this family and only Prev varies. A screen answered with Yes
    // and No, such as TWelcome00, derives from TChildForm directly instead.
    ShowNextButton = true;
    ShowPrevButton = prev;
    ShowCloseButton = true;
  }
  // A label answering the welcome tags, named for the screen's handlers.
  TTextLbl* Text(TScreenBuilder& b, const char* name, const std::vector<std::string>& markup, int width = 605) {
    // The label is made empty first, so that its tag handler is in place before SetText hands it
    // the markup. The object name is needed too: TWelcome04a looks its labels up by it.
    TTextLbl* l = b.text({}, width);
    l->setObjectName(name);
    AnswerTags(l);
    // Lines are wrapped 30 pixels narrower than the label: 575 for the default width of 605, 450
    // for a label 480 wide.
    l->SetText(WrapMarkupLines(markup, width - 30));
    // Sets the width back to the one asked for and keeps the height the label has after SetText.
    // The next line relies on that height.
    l->resize(width, l->height());
    // Moves the builder to 8 pixels below this label, at the left margin of 10, so successive
    // Text() calls stack without fixed positions. A label at y 20 that is 100 high puts the next
    // item at y 128.
    b.at(10, l->y() + l->height() + 8);
    return l;
  }
};

// ---- screen-reader introduction ----

class TWelcome41 : public TWelcomeScreen {
 public:
  explicit TWelcome41(QWidget* owner) : TWelcomeScreen(owner, kVisionCaption, 156, false) {
    TScreenBuilder b(this);
    Text(b, "TextLbl1",
         {"<S12;T1>Welcome to Ovix<.>", "",
          "Ovix asks you a series of questions, one screen at a time, and builds your <V99999> tax return from "
          "your answers.",
          "",
          "Press Tab to move to the next item on a screen and Shift+Tab to move back. Each screen has a row of "
          "buttons at the bottom: Next and Prev move through the interview, Yes and No answer a question, More "
          "reads help on the question and Close leaves the program.",
          "",
          "There are three kinds of screens: question screens that you answer with Yes or No, screens where you "
          "type amounts, dates and names into boxes, and screens with tables where each row is one entry.",
          "", "Press Next to hear the keyboard shortcuts."});
  }
  void FormShow() override {
    // The caption is set again on each showing, not just in the constructor.
    Caption = kVisionCaption;
    HideMore();
  }
};

class TWelcome42 : public TWelcomeScreen {
 public:
  explicit TWelcome42(QWidget* owner) : TWelcomeScreen(owner, kVisionCaption, 156, true) {
    TScreenBuilder b(this);
    Text(b, "TextLbl1",
         {"<S12;T1>Keyboard shortcuts<.>", "", "F9: a list of all keyboard shortcuts.",
          "Alt+H: the list of links (hyperlinks) on the screen.", "Alt+M: help on the question of the screen.",
          "F6: leave a table, moving forward to the next item.",
          "Shift+F6: leave a table, moving back to the previous item.",
          "F8: in a table cell, the heading and description of the column.", "",
          "Press Next to start."});
  }
  void FormShow() override {
    Caption = kVisionCaption;
    HideMore();
    AnswerHandler = [](QObject*) { SetNextScreen(51); };  // the update check, then the first real screen
  }
};

// ---- existing return files ----

class TWelcome00 : public TChildForm {
 public:
  // Built without TWelcomeScreen because it is answered with Yes and No. It therefore repeats the
  // steps of Text() by hand, in the same order: empty label, name, tag handler, then the markup
  // wrapped at 575.
  explicit TWelcome00(QWidget* owner) : TChildForm(owner) {
    Caption = "Existing Ovix files";
    HelpContext = 104;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl1 = b.text({});
    TextLbl1->setObjectName("TextLbl1");
    AnswerTags(TextLbl1);
    TextLbl1->SetText(WrapMarkupLines(
        {"<s1><S12;T1>Open an existing <V1> file?<.>",
         ";",
         "<s2><S12;T1>Do you want to open an existing <V1> file?<.>", "",
         "<s2><V1> files were found in this folder. Click Yes to choose one of them and carry on with the return "
         "it holds; click No to start a new return.",
         "",
         "<s2>You will need the tax file number (TFN) of the taxpayer to open a file: each file is protected "
         "with the TFN it was created with."}, 575));
  }
  void FormShow() override {
    // The markup tags its paragraphs with section numbers, and this picks number 2, the one the
    // question and its explanation carry.
    SetLabelSections(2, {TextLbl1});
    HideMore();
    ShowPrev();
    // Handles both answer buttons, told apart by comparing sender with the frame's own buttons. A
    // sender that is neither of them changes nothing but DataModified.
    AnswerHandler = [](QObject* sender) {
      // Cleared before either answer is acted on, so both ways out of this screen start with no
      // changes marked.
      DataModified = false;
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // Yes does not open a file here: it posts a message to MainForm and leaves the choosing
        // and opening to whatever handles it.
        PostWindowMessage(MainForm, WM_OPENRETURN);
      } else if (sender == FrameWnd->BtnNo) {
        GotoScreen(0, 2);
      }
    };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- a new return file ----

class TNewFileScreen : public TWelcomeScreen {
 public:
  // Shared body of the two new-file screens. fromExisting decides the Prev flag, the extra hint
  // under step 3 and one condition in NewFileCheck. The constructor builds the controls, FormShow
  // hooks up the handlers, and NewFileCheck does the work when the screen is left.
  TNewFileScreen(QWidget* owner, bool fromExisting) : TWelcomeScreen(owner, kNewFileCaption, 966, fromExisting),
                                                       FromExisting(fromExisting) {
    TScreenBuilder b(this);
    Text(b, "TextLbl5", {"<S12;T1>Starting a new <V1> file<.>"});
    TextLbl1 = Text(b, "TextLbl1",
                    {"<s1><T1>Step 1.<.> Type a name for your new file, for example your surname. Use letters, "
                     "digits, blanks and hyphens; <V1> adds the ending .TAX for you."});
    StaticText1 = ReaderText(b, "StaticText1", "Step 1. Enter a name for the file");
    // 930 is the field number of the file name and 1 that of the TFN. NewFileCheck stores the
    // typed values under the same two numbers, so a change here has to be made there too.
    TaxEdit1 = b.amount(930, "File name:", ntNone, 260);
    TaxEdit1->setObjectName("TaxEdit1");
    TaxEdit1->SetMaxLength(32);
    // Small letters are let in although the name ends up in capitals, because the handler below
    // raises them after they are typed. Without a..z in the set they would not be accepted at all.
    TaxEdit1->SetValidChars(" ,0..9,A..Z,a..z,-,");
    // Keeps the name in capitals while it is typed. The edit is also the context object of the
    // connection, so Qt drops the handler when the edit is destroyed and the captured pointer is
    // not used after that.
    QObject::connect(TaxEdit1, &QLineEdit::textChanged, TaxEdit1, [e = TaxEdit1](const QString& t) {
      const QString upper = t.toUpper();
      // Ends the recursion: setText below fires textChanged again, and on that second call the
      // text is already in capitals.
      if (upper == t) return;
      // setText puts the cursor at the end, so its place is saved and restored. Typing "s" in
      // front of "MITH" gives "sMITH" with the cursor at 1; it becomes "SMITH" with the cursor
      // still at 1, and typing goes on in the right place.
      const int at = e->cursorPosition();
      e->setText(upper);
      e->setCursorPosition(at);
    });
    b.gap(6);
    TextLbl2 = Text(b, "TextLbl2",
                    {"<T1>Step 2.<.> Type the tax file number (TFN) of the person whose return this file will "
                     "hold."});
    StaticText2 = ReaderText(b, "StaticText2", "Step 2. Enter the tax file number corresponding to this file");
    TaxEdit2 = b.amount(1, "Tax file number:", ntTFN, 120);
    TaxEdit2->setObjectName("TaxEdit2");
    TaxEdit2->setToolTip("Your TFN can be found on your last notice of assessment");
    b.gap(6);
    std::vector<std::string> step3 = {"<T1>Step 3.<.> Click Next."};
    // The hint is only for the screen that is reached from the offer to open an existing file,
    // where going back leads to that offer.
    if (fromExisting) {
      step3.push_back("");
      step3.push_back("To open a file you have already started instead, click Prev.");
    }
    Text(b, "TextLbl3", step3);
    b.gap(10);
    TextLbl4 = b.note(tlkAttention, {});
    TextLbl4->setObjectName("TextLbl4");
    AnswerTags(TextLbl4);
    if (ScreenReaderMode()) AutoTabOrder = false;  // the screen orders its own tab stops
    TextLbl4->SetText(WrapMarkupLines({"<s1>You need a tax file number to lodge your return electronically with <V1>. If you do "
                       "not know it, look on your last notice of assessment or contact Fiscora."}, 545));
  }

  // Only a screen reader finds these: white on the white screen, shown in that mode only.
  QLabel* ReaderText(TScreenBuilder& b, const char* name, const char* text) {
    QLabel* l = b.label(text, 400);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    // Starts hidden; FormShow decides on each showing whether the mode calls for it.
    l->hide();
    return l;
  }

  // Reads the screen-reader mode afresh on each showing and sets up the handlers. Leaving runs
  // NewFileCheck, which gives its verdict through ScreenValid.
  void FormShow() override {
    SetLabelSections(1, {TextLbl1, TextLbl4});
    HideMore();
    ShowPrev();
    const bool reader = ScreenReaderMode();
    StaticText1->setVisible(reader);
    StaticText2->setVisible(reader);
    if (reader) {
      // Labels do not take the keyboard focus by default. Without a focus policy that includes
      // Tab, the tab order set below would skip them.
      for (TTextLbl* l : {TextLbl1, TextLbl4}) l->setFocusPolicy(Qt::StrongFocus);
      // Each call places its second widget right after its first, so the three calls must chain:
      // text of step 1, name, TFN, then the note about the TFN.
      QWidget::setTabOrder(TextLbl1, TaxEdit1);
      QWidget::setTabOrder(TaxEdit1, TaxEdit2);
      QWidget::setTabOrder(TaxEdit2, TextLbl4);
    }
    AnswerHandler = [](QObject*) { InterviewSubScreen = 11; };  // the roll-over introduction
    // The handler's own bool argument is left alone. The lambda holds this, so it is usable only
    // while the screen exists.
    LeaveCheckHandler = [this](QObject*, bool&) { NewFileCheck(); };
  }

  // Common way out for input that is not accepted. It returns void so that a check can end with
  // "return Refuse(...)". The focus is set after the box, so the user lands in the edit to be
  // corrected; a null focus leaves it where it is.
  void Refuse(const std::string& message, QWidget* focus, TMsgDlgType type = mtInformation) {
    ScreenValid = false;
    ShowMessageBox(message, type, cbOK);
    if (focus) focus->setFocus();
  }

  // Tests the name and TFN typed, then creates the return file and opens it.
  void NewFileCheck() {
    // Starts from valid, so that a refusal from an earlier attempt does not linger. Every path
    // below that has to keep the user here sets it to false.
    ScreenValid = true;
    // Going back is let through with nothing tested or saved, so a half-filled screen does not
    // trap the user. This has to follow the line above, which leaves ScreenValid true.
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    const std::string name = TaxEdit1->ValueText();
    const std::string tfn = TaxEdit2->ValueText();
    if (TrimBlanks(name).empty()) return Refuse("Filename must be entered before continuing", TaxEdit1);
    const std::string trimmedTfn = TrimBlanks(tfn);
    // A lone "0" counts as nothing typed and gets the "must be entered" message, not the one about
    // length.
    if (trimmedTfn.empty() || trimmedTfn == "0") {
      return Refuse("Tax File Number must be entered before continuing", TaxEdit2);
    }
    // Blanks and other separators are dropped before counting: "123 456 789" leaves nine digits
    // and passes, "12 345 678" leaves eight and is refused. Nine zeros have the right length, so
    // they need the test of their own below.
    const std::string digits = KeepCharsInSet(tfn, "0123456789");
    if (digits == "000000000") return Refuse("Tax File Number entered is incorrect", TaxEdit2);
    if (digits.size() != 9) return Refuse("Tax File Number entered must be 9 numbers in length", TaxEdit2);
    // From here on the path in check.FullName is what counts, not the name as typed: the existence
    // test, the save and the opening all use it.
    const TaxFileNameCheck check = CheckTaxFileName(name, ReturnFolder());
    if (check.Invalid) {
      return Refuse(TaxFileNameRefusal(check, OpenOneOfThemFromTheNewFileScreen), TaxEdit1, mtWarning);
    }
    std::error_code ec;
    // This overload reports trouble through ec instead of throwing, so a file system error does
    // not leave the method as an exception.
    const bool exists = std::filesystem::exists(check.FullName, ec);
    // The box appears only when the file is there. Any answer other than Yes keeps the existing
    // file and returns the user to the name.
    if (exists && ShowMessageBox("File exists - Overwrite?", mtConfirmation, cbYes | cbNo) != mrYes) {
      ScreenValid = false;
      TaxEdit1->setFocus();
      return;
    }
    // SaveReturnFile is given only a path, so the TFN and the name must be in the field store
    // before it runs. They go in only after every check and the overwrite question have passed.
    SetFieldStr(1, tfn);
    SetFieldStr(930, name);
    try {
      SaveReturnFile(check.FullName);  // reports its own failure
      // Reached only if the save did not throw. After a failed save, ReturnLoaded and DataFileName
      // keep their earlier values, while the two fields above already hold what was typed.
      ReturnLoaded = true;
      DataFileName = check.FullName;
      if (FromExisting && exists) EnteredTFN = tfn;
      // The file just written is opened again through the normal way of opening a return. Any
      // result but rfOk holds the user on this screen.
      if (OpenReturnKeepingCurrentOnFailure(check.FullName) != rfOk) {
        ScreenValid = false;  // the box has said why; what was typed stays
        return;
      }
    } catch (const EAbort&) {
      ScreenValid = false;  // the box has said why; the user stays with what was typed
      return;
    }
    // Reached only after the file was opened. The message does not touch ScreenValid, so the user
    // still moves on.
    if (ReturnIsLodged()) ShowReturnLockedMessage();
  }

  bool FromExisting;
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  TTextLbl* TextLbl4 = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  TTaxEdit* TaxEdit1 = nullptr;
  TTaxEdit* TaxEdit2 = nullptr;
};

class TWelcome0a : public TNewFileScreen {
 public:
  // The plain variant: no hint about going back to open an existing file.
  explicit TWelcome0a(QWidget* owner) : TNewFileScreen(owner, false) {}
};

class TWelcome0b : public TNewFileScreen {
 public:
  // The variant that follows the offer to open an existing file. It differs from TWelcome0a only
  // in this flag.
  explicit TWelcome0b(QWidget* owner) : TNewFileScreen(owner, true) {}
};

// ---- information screens ----

class TWelcome01 : public TWelcomeScreen {
 public:
  explicit TWelcome01(QWidget* owner) : TWelcomeScreen(owner, kCommitmentCaption, 293, false) {
    TScreenBuilder b(this);
    Text(b, "TextLbl1",
         {"<S12;T1>Our commitment to you<.>", "",
          "We are committed to giving you accurate, up-to-date and plain information about your <V99999> tax "
          "return. Ovix follows the tax laws and Fiscora's guidance for the income year from 1 July <V99998> to "
          "30 June <V99999>.",
          "",
          "If you follow the information in this program and it turns out to be wrong or misleading, and you make "
          "a mistake as a result, Fiscora will not charge you a penalty or interest, though you still have to pay "
          "the correct amount of tax.",
          "",
          "The questions and help texts of the program are the public guidance of Fiscora for the <V99999> income "
          "year. If you rely on them in good faith, you are protected in the same way as by a public ruling."});
  }
  void FormShow() override { HideMore(); }
};

class TWelcome02 : public TWelcomeScreen {
 public:
  explicit TWelcome02(QWidget* owner) : TWelcomeScreen(owner, kCommitmentCaption, 293, true) {
    TScreenBuilder b(this);
    Text(b, "TextLbl1",
         {"<S12;T1>Our commitment to you (continued)<.>", "",
          "If you feel that this program does not cover your circumstances, contact Fiscora or a registered tax "
          "agent before you lodge.",
          "", "<T1>How to use Ovix<.>",
          "Answer each question in turn. Ovix asks only about the items that apply to you and works out the "
          "totals for you. You can leave the program at any time: your answers are kept in your file and you can "
          "carry on where you stopped.",
          "",
          "The return covers the income year 1 July <V99998> to 30 June <V99999>. Have your payment summaries, "
          "bank statements and receipts for this period at hand."});
  }
  void FormShow() override { HideMore(); }
};

class TWelcome03 : public TWelcomeScreen {
 public:
  explicit TWelcome03(QWidget* owner) : TWelcomeScreen(owner, "Welcome", 11, true) {
    TScreenBuilder b(this);
    TextLbl1 = Text(b, "TextLbl1",
                    {"<s1><S12;T1>Welcome to <V1> <V99999><.>", "",
                     "<s1><V1> helps you prepare your <V99999> individual tax return, check it, print it and lodge "
                     "it with Fiscora over the internet. It works out an estimate of your refund or of the tax you "
                     "have to pay as you go.",
                     "",
                     "<s1>Before you continue, read the screens that follow: they show how to move around in <V1> "
                     "and where to find help.",
                     "",
                     "<s1>The texts of <V1> may be copied for your own use in preparing your <V99999> return (and "
                     "to understand your <V99998> return); they may not be sold or published."});
  }
  void FormShow() override {
    // Every paragraph of this screen's text carries section 1, so this one call covers the whole
    // label.
    SetLabelSections(1, {TextLbl1});
    HideMore();
  }
  TTextLbl* TextLbl1 = nullptr;
};

class TWelcome04a : public TWelcomeScreen {
 public:
  explicit TWelcome04a(QWidget* owner) : TWelcomeScreen(owner, "Getting around in Ovix", 11, true) {
    TScreenBuilder b(this);
    Text(b, "TextLbl1",
         {"<S12;T1>Getting around in Ovix<.>", "",
          "The bar at the top of the window shows the name of the file you are working in.",
          "",
          "The buttons at the bottom of the screen move you through the interview: Next and Prev go forward and "
          "back, Yes and No answer the question on the screen.",
          "", "Blue underlined words open a help topic or another screen when you click them."});
    // 480 wide, not the default 605, to leave room for the button drawing at x 520. The drawing
    // takes its height on the screen from this label, so the label has to be built first.
    Text(b, "TextLbl2", {"The More button opens help on the question of the screen."}, 480);
    HelpPicture = Picture("HelpPicture", "&More", 520, TextLblY("TextLbl2"));
    Text(b, "TextLbl3", {"The Close button leaves Ovix; your answers stay in your file."}, 480);
    ClosePicture = Picture("ClosePicture", "&Close", 520, TextLblY("TextLbl3"));
  }
  // Finds a label by the object name that Text() gave it. The result is used unchecked, so the
  // name must be that of a label already built on this screen.
  int TextLblY(const char* name) const { return findChild<QWidget*>(name)->y(); }
  // A small drawing of one of the frame's buttons.
  QLabel* Picture(const char* name, const char* caption, int x, int y) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    // A temporary button without a parent serves only as a model: it is sized, grabbed into a
    // pixmap and destroyed on return. The picture thus has the look of the current style and
    // cannot be clicked. The QLabel belongs to this screen.
    QPushButton button(QString::fromLatin1(caption));
    button.resize(75, 25);
    l->setPixmap(button.grab());
    l->setGeometry(x, y, 75, 25);
    return l;
  }
  void FormShow() override {
    HideMore();
    const bool reader = ScreenReaderMode();
    // The drawings carry no text of their own, so they are left out in screen-reader mode; the
    // sentences beside them say the same.
    HelpPicture->setVisible(!reader);
    ClosePicture->setVisible(!reader);
  }
  QLabel* HelpPicture = nullptr;
  QLabel* ClosePicture = nullptr;
};

// ---- the navigator guide ----

// An arrow line of the navigator picture, from its tail to the head at the other end.
class TArrowLine : public QWidget {
 public:
  // Both points are in the parent's coordinates. The widget covers just the box around the line,
  // and paintEvent shifts the points by pos() to its own coordinates.
  TArrowLine(QWidget* parent, QPoint from, QPoint to) : QWidget(parent), from_(from), to_(to) {
    // normalized() is needed because the arrows here run from right to left, which would give a
    // negative width. The margin of 6 holds the head, whose corners lie 4 off the line, and half
    // the 2-pixel pen; with less, a nearly level arrow would be clipped.
    const QRect box = QRect(from, to).normalized().adjusted(-6, -6, 6, 6);
    setGeometry(box);
    // The box of a slanting arrow can overlap its neighbours, so mouse events go through to what
    // lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QColor PenColor = Qt::black;
  QColor BrushColor = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPoint a = from_ - pos(), z = to_ - pos();
    p.setPen(QPen(PenColor, 2));
    p.drawLine(a, z);
    // d is the unit vector along the line and n the one at right angles to it. The max keeps a
    // line of zero length from dividing by zero. For an arrow pointing straight left d is (-1, 0),
    // so the head's back corners lie 8 to the right of the tip, 4 above and 4 below.
    const QPointF d = QPointF(z - a) / std::max(1.0, std::hypot(double(z.x() - a.x()), double(z.y() - a.y())));
    const QPointF n(-d.y(), d.x());
    const QPointF head[3] = {QPointF(z), QPointF(z) - d * 8 + n * 4, QPointF(z) - d * 8 - n * 4};
    p.setBrush(BrushColor);
    p.drawPolygon(head, 3);
  }

 private:
  QPoint from_, to_;
};

// The picture of the navigator: some of its topics as the tree shows them (one open, with two
// of its items), with the tax estimate below. Each entry is one the navigator has, in its order;
// a screen reader is told them. As in the navigator, the entry of the screen you are on is
// white on black, and an item that holds data is in bold.
class TNavigatorSketch : public QWidget {
 public:
  // An entry with a number is drawn as an item, and its sign is not used; a topic has a null
  // number and shows its sign before the caption.
  struct Entry {
    char sign;           // '-' an open topic, '+' a closed one, ' ' a topic without screens
    const char* number;  // an item's question number (indented under its topic); null for a topic
    const char* caption;
  };
  static constexpr Entry Entries[] = {
      {'+', nullptr, "Personal details"}, {'-', nullptr, "Income"},        {' ', "1", "Salary and wages"},
      {' ', "10", "Gross interest"},      {'+', nullptr, "Deductions"},    {'+', nullptr, "Tax offsets"},
      {'+', nullptr, "Other Items"},      {'+', nullptr, "Medicare items"}, {' ', nullptr, "Tax Estimate"},
      {' ', nullptr, "Printing"},         {' ', nullptr, "Lodgment"},
  };
  // Taken from the table, so the drawing loop and the place of the estimate follow when entries
  // are added. DataItem, CurrentItem and the indexes in TWelcome05's notes are positions in this
  // table and must be adjusted by hand.
  static constexpr int EntryCount = static_cast<int>(std::size(Entries));
  explicit TNavigatorSketch(QWidget* parent) : QWidget(parent) {
    setObjectName("NavigatorPicture");
    setAccessibleName("Picture of the Navigator");
    QStringList captions;
    // The description lists the captions in table order, without signs or numbers: "Personal
    // details; Income; Salary and wages" and so on.
    for (const Entry& e : Entries) captions << QString::fromLatin1(e.caption);
    setAccessibleDescription(captions.join("; "));
  }
  static constexpr int DataItem = 2;     // an item that holds data
  static constexpr int CurrentItem = 3;  // the screen you are on
  // The middle of an entry's row (0 to 10; 11 is the estimate), from the picture's top.
  static int ItemMiddle(int item) { return item < EntryCount ? 12 + 18 * item : 16 + 18 * EntryCount + 14; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF4, 0xF4, 0xF4));
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    // A size in pixels keeps the text within the fixed 18-pixel rows whatever font size the system
    // uses.
    f.setPixelSize(11);
    p.setFont(f);
    int y = 16;
    for (int i = 0; i < EntryCount; ++i) {
      const Entry& e = Entries[i];
      const bool current = i == CurrentItem;
      // Painted before the text, which would otherwise be covered. The bar is as high as one row:
      // for item 3 it runs from 57 to 75.
      if (current) p.fillRect(QRect(2, ItemMiddle(i) - 9, width() - 4, 18), Qt::black);
      QFont item = f;
      item.setBold(i == DataItem);
      // Set before the widths below are measured, so that an item in bold is measured in bold.
      p.setFont(item);
      p.setPen(current ? Qt::white : Qt::black);
      if (e.number) {
        // The number right-aligned before the caption, as the navigator sets it.
        const QString number = QString::fromLatin1(e.number) + QLatin1String(" - ");
        // Room is kept for the widest number, 10, plus an indent of three blanks. "1 - " and "10 -
        // " then both end where the captions start.
        const int captionLeft = 8 + p.fontMetrics().horizontalAdvance(QLatin1String("   10 - "));
        p.drawText(captionLeft - p.fontMetrics().horizontalAdvance(number), y, number);
        p.drawText(captionLeft, y, QString::fromLatin1(e.caption));
      } else {
        p.drawText(8, y, QString(QChar::fromLatin1(e.sign)) + ' ' + QString::fromLatin1(e.caption));
      }
      y += 18;
    }
    p.setFont(f);
    p.setPen(Qt::gray);
    // After 11 rows y is 16 + 198 = 214, where the dividing line goes. The two lines of the
    // estimate follow at 232 and 250, inside the height of 260 that TWelcome05 gives the picture.
    p.drawLine(4, y, width() - 4, y);
    p.setPen(Qt::black);
    p.drawText(8, y + 18, QString::fromLatin1("Estimated refund"));
    p.drawText(8, y + 36, QString::fromLatin1("$1,234"));
  }
};

class TWelcome05 : public TWelcomeScreen {
 public:
  static constexpr const char* kCaption = "Using the Navigator in Ovix";
  explicit TWelcome05(QWidget* owner) : TWelcomeScreen(owner, kCaption, 156, true) {
    TScreenBuilder b(this);
    Text(b, "TextLbl1",
         {"<S12;T1>Using the Navigator<.>", "",
          "The Navigator on the left of the window lists every topic of the return. Click a topic to go "
          "straight to its screens."});
    auto* sketch = new TNavigatorSketch(this);
    // Shared by the picture, the first note and the arrow heads, so all three move together. It is
    // a fixed place and does not follow the height of the text above.
    constexpr int top = 110;
    sketch->setGeometry(20, top, 170, 260);
    // Each note points at the entry of the picture it explains.
    const struct {
      // The item numbers index TNavigatorSketch::Entries: 4 is Deductions, 9 Printing, 10
      // Lodgment. EntryCount, one past the last entry, stands for the estimate. Two notes may
      // share an entry, as the third and fourth do.
      const char* text;
      int item;
    } notes[] = {
        {"A topic with + has screens inside; click it to open it.", 0},
        {"A topic with - is open; click it to close it.", 1},
        {"Indented entries are the screens of a topic.", 2},
        {"An item in bold holds data you have entered.", TNavigatorSketch::DataItem},
        {"The entry white on black is the screen you are on.", TNavigatorSketch::CurrentItem},
        {"Topics follow the order of the tax return.", 4},
        {"You can jump forward or back at any time.", 5},
        {"Printing prints your return, its schedules and worksheets.", 9},
        {"Lodgment checks your return, then lodges it with Fiscora.", 10},
        {"The estimate of your refund or tax payable.", TNavigatorSketch::EntryCount},
    };
    int noteY = top;
    for (const auto& n : notes) {
      auto* l = new QLabel(QString::fromLatin1(n.text), this);
      // Arrows still lacks this note's arrow, so its size plus one numbers the labels from
      // NoteLabel1.
      l->setObjectName(QString("NoteLabel%1").arg(Arrows.size() + 1));
      l->setGeometry(260, noteY, 355, 22);
      // The tail starts 5 pixels left of the note at mid-height, and the head stops 4 pixels right
      // of the picture, whose edge is at 20 + 170 = 190. For the first note that is a line from
      // (255, 121) to (194, 122).
      Arrows.push_back(new TArrowLine(this, QPoint(255, noteY + 11), QPoint(194, top + TNavigatorSketch::ItemMiddle(n.item))));
      noteY += 27;
    }
    // Goes below both columns: the tenth note ends at 110 + 9 * 27 + 22 = 375 and the picture at
    // 370.
    b.at(10, 400);
    Text(b, "TextLbl2",
         {"The Navigator is hidden on the first screens; it appears once you have entered your personal details."});
  }
  void FormShow() override {
    Caption = kCaption;
    HideMore();
    // The arrows are black until this runs. The colours are plain fields, so update() is needed to
    // have the change painted.
    for (TArrowLine* a : Arrows) {
      a->PenColor = ArrowColour();
      a->BrushColor = ArrowColour();
      a->update();
    }
  }
  // The arrows' colour, given as blue, green and red bytes: 0x00A46300.
  static QColor ArrowColour() {
    constexpr unsigned bgr = 0x00A46300;
    // QColor takes red first, while red is the lowest byte here, so the bytes are read from the
    // low end up: red 0x00, green 0x63, blue 0xA4, a mid blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  }
  // Kept for recolouring only. Each arrow has the screen as its Qt parent, which deletes it, so
  // nothing is freed through this list.
  std::vector<TArrowLine*> Arrows;
};

class TWelcome03a : public TWelcomeScreen {
 public:
  explicit TWelcome03a(QWidget* owner) : TWelcomeScreen(owner, "Frequently Asked Questions", 999, true) {
    TScreenBuilder b(this);
    // Apart from 13, the J numbers of the questions are help numbers that screens here also use,
    // such as 966 for a new file, 104 for existing files and 571 for "Getting Started".
    // Renumbering one of those topics means changing both places.
    TextLbl1 = Text(b, "TextLbl1",
                    {"<s999><S12;T1>Frequently Asked Questions<.>", "", "<s999>Click a question to read the answer.",
                     "<s3>(Press Alt+H to list the questions as links.)", "<s999>",
                     "<s999><C12;J966>How do I start a new return file?<.>",
                     "<s999><C12;J104>How do I open a return I have already started?<.>",
                     "<s999><C12;J13>Why does Ovix need my tax file number and date of birth?<.>",
                     "<s999><C12;J571>When is my return due, and what if I lodge late?<.>",
                     "<s999><C12;J11>How do I move around the interview?<.>",
                     "<s999><C12;J156>Can I use Ovix with a screen reader?<.>",
                     "<s999><C12;J293>What happens if the program gives me wrong information?<.>"});
  }
  void FormShow() override {
    // Only the line about Alt+H carries section 3, and that section is asked for only in
    // screen-reader mode, where the shortcut is of use.
    if (ScreenReaderMode()) SetLabelSections(3, {TextLbl1});
    HideMore();
    AnswerHandler = [](QObject*) { SetNextScreen(101); };
  }
  TTextLbl* TextLbl1 = nullptr;
};

class TWelcome06 : public TWelcomeScreen {
 public:
  explicit TWelcome06(QWidget* owner) : TWelcomeScreen(owner, "Getting Started", 571, true) {
    TScreenBuilder b(this);
    Text(b, "TextLbl1",
         {"<S12;T1>Getting Started<.>", "",
          "This return is for the income year from <@StartTaxYear_Long> to <@EndTaxYear_Long>.", "",
          "<T1>When is it due?<.>",
          "Lodge your return by <@DateLodgementDue>. A return lodged after <@LatestDateLodgementWillBeAccepted> "
          "without an extension may draw a failure-to-lodge penalty. If a registered tax agent prepares your "
          "return, a later date may apply.",
          "", "<T1>What to have at hand<.>",
          "Your payment summaries and other income statements, bank and share statements, receipts for the "
          "deductions you claim, your private health insurance statement, and your last notice of assessment.",
          "", "Click Next to enter your personal details."});
  }
  void FormShow() override {
    // Past section 1's last sub-screen: the interview carries on at the personal details.
    AnswerHandler = [](QObject*) { InterviewSubScreen = 201; };
  }
};

template <class T>
void Register(const char* name) {
  // The lambda keeps the pointer, not a copy of the text, so name must outlive the registration.
  // The string literals passed below do.
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace welcome_cpp

// Ties each screen's name to a factory for its class. The bases TWelcomeScreen and TNewFileScreen
// are left out, as they are not screens by themselves. Name and template argument are written
// separately, so a new line must have the two agree.
void RegisterWelcomeScreens() {
  using namespace welcome_cpp;
  Register<TWelcome41>("TWelcome41");
  Register<TWelcome42>("TWelcome42");
  Register<TWelcome00>("TWelcome00");
  Register<TWelcome0a>("TWelcome0a");
  Register<TWelcome0b>("TWelcome0b");
  Register<TWelcome01>("TWelcome01");
  Register<TWelcome02>("TWelcome02");
  Register<TWelcome03>("TWelcome03");
  Register<TWelcome04a>("TWelcome04a");
  Register<TWelcome05>("TWelcome05");
  Register<TWelcome03a>("TWelcome03a");
  Register<TWelcome06>("TWelcome06");
}

}  // namespace ovix::shell
