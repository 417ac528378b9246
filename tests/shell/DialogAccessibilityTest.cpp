// What a screen reader meets in the dialogs and windows the interview opens: every control
// that takes the focus has a name, every text box gives its text and every list its lines;
// a window of text opens on its text, which is read as the focus lands on it. One table
// over the dialogs, each opened as the user opens it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "checking/CheckMessages.h"
#include "checking/WarningPass.h"
#include "shell/DormantAccessibility.h"
#include "platform/qt/QtPlatform.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/qt/ReportOutput.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/SmallDialogs.h"
#include "shell/XGrid.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "support/Fakes.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace dialogaccessibilitytest_cpp {

using testing::InterviewDriver;

std::string NameOf(const QWidget* w) { return typeid(*w).name() + std::string(" ") + w->objectName().toStdString(); }

// The lines of a list that a reader does not get: each line its model holds that no entry the
// list tells a reader names.
std::vector<QString> HiddenLines(QAbstractItemView* view) {
  std::vector<QString> hidden;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
  if (!iface || !view->model()) return hidden;
  QStringList read;
  for (int i = 0; i < iface->childCount(); ++i) read << iface->child(i)->text(QAccessible::Name);
  for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
    const QString line = view->model()->index(row, 0, view->rootIndex()).data().toString();
    if (!line.isEmpty() && !read.contains(line)) hidden.push_back(line);
  }
  return hidden;
}

// Whether every list shown in the window tells a reader the lines it holds. A list whose model
// fills in as it reads (the folders of a disk) lays its new lines out on the next turn of the
// events, as it paints them: a reader asked before then is told of them as they come.
bool ListsTellTheirLines(QWidget* window) {
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    if (view->isVisible() && !HiddenLines(view).empty()) return false;
  }
  return true;
}

// What a reader would miss in the window: a control that takes the focus without a name, a
// text box whose text it does not get, a line of a list it does not get.
std::vector<std::string> Missing(QWidget* window) {
  std::vector<std::string> missing;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // A control whose focus goes to another (a spin box's own edit box) is heard as that one.
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    // A tab bar is heard by its tab that has the focus.
    if (auto* bar = qobject_cast<QTabBar*>(w); bar && iface) iface = iface->child(bar->currentIndex());
    if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) missing.push_back(NameOf(w) + " has no name");
    if (!iface) continue;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      QAccessibleTextInterface* text = iface->textInterface();
      if (!text || text->text(0, text->characterCount()) != memo->toPlainText())
        missing.push_back(NameOf(w) + " hides its text");
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      for (const QString& line : HiddenLines(view)) missing.push_back(NameOf(w) + " hides " + line.toStdString());
    }
  }
  return missing;
}

struct DialogCase {
  const char* name;
  int screen;  // shown first, with the keyboard in it
  std::function<void(InterviewDriver&)> open;
  // A window that is not modal, found once it shows; modal dialogs are the active one.
  std::function<QWidget*(InterviewDriver&)> window = nullptr;
};

// How long a busy machine may take to show a window or fill a list before the test gives up.
constexpr int kPatience = 30000;

void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
}

class DialogAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAssistiveTechnologyListening(true);
    ASSERT_TRUE(dir.isValid());
    returns = std::make_unique<testing::ReturnFolderScope>(dir.path().toStdString());
  }
  void TearDown() override {
    VisionImpairedMode = false;
    returns.reset();
    SetAssistiveTechnologyListening(false);
  }

  // Opens the dialog as the user does, takes what a reader would miss in it, and closes it.
  // With `takesKeyboard` the window must take the keyboard itself as it opens (a window
  // manager may not give it: no manager, or a window shown again from behind another).
  std::vector<std::string> Run(const DialogCase& c,
                               const std::function<std::vector<std::string>(QWidget*)>& inspect = Missing,
                               bool takesKeyboard = false) {
    std::vector<std::string> missing;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer shownFor;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (seen) return;
      QWidget* w = c.window ? c.window(d) : QApplication::activeModalWidget();
      if (!w || w == d.main || !w->isVisible()) return;
      // The platform activates a window after the request, however busy the machine.
      if (!shownFor.isValid()) shownFor.start();
      if (takesKeyboard && QApplication::activeWindow() != w && !shownFor.hasExpired(kPatience)) return;
      seen = true;
      // The window takes the keyboard as the window manager gives it.
      if (!takesKeyboard) QApplication::setActiveWindow(w);
      // The reader looks once the lists have taken the lines their models are filling in.
      std::ignore = QTest::qWaitFor([w] { return ListsTellTheirLines(w); }, kPatience);
      missing = inspect(w);
      w->close();
    });
    poll.start();
    c.open(d);
    std::ignore = QTest::qWaitFor([&seen] { return seen; }, kPatience);
    poll.stop();
    d.Settle();
    EXPECT_TRUE(seen) << c.name << " did not come up";
    return missing;
  }

  InterviewDriver d;
  QTemporaryDir dir;
  std::unique_ptr<testing::ReturnFolderScope> returns;
};

TEST_F(DialogAccessibilityTest, EveryControlOfTheDialogsIsNamedAndGivesItsText) {
  const std::vector<DialogCase> cases = {
      {"the keys list (F9)", 201, [](InterviewDriver&) { Press(Qt::Key_F9); }},
      {"a table column's description (F8)", 1302,
       [](InterviewDriver& d) {
         testing::ClickCell(ChildOfType<TXGrid>(d.Screen(), "XGrid1"), 1, 1);
         Press(Qt::Key_F8);
       }},
      {"the link list (Alt+H)", 8, [](InterviewDriver&) { Press(Qt::Key_H, Qt::AltModifier); }},
      {"the Open dialog", 1302, [](InterviewDriver& d) {
         ASSERT_TRUE(d.main->OpenBtn->isEnabled());
         DataModified = false;  // no question whether to save first
         QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton);
       }},
      {"the notes", 201, [](InterviewDriver& d) { QTest::mouseClick(d.main->NotesBtn, Qt::LeftButton); },
       [](InterviewDriver& d) -> QWidget* { return d.main->NotesForm.data(); }},
      {"the additional information", 7701,
       [](InterviewDriver& d) { QTest::mouseClick(d.main->Infobtn, Qt::LeftButton); },
       [](InterviewDriver& d) -> QWidget* { return d.main->InfoForm.data(); }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    VisionImpairedMode = true;
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId() / 100, c.screen / 100);
    QApplication::setActiveWindow(d.main);
    EXPECT_EQ(Run(c), std::vector<std::string>{});
  }
}

// The system's own dialogs that the program opens, each as the user opens it: choosing a
// file (a roll-over's Browse), saving the preview as PDF, printing from the preview (with its
// options shown, and the printer's properties). Every list and box in them is named for a
// reader, and every list gives its lines, whatever label the dialog left unattached to it.
TEST_F(DialogAccessibilityTest, EveryControlOfTheSystemsDialogsIsNamed) {
  // The system's file dialog; the message boxes are the test's.
  struct SystemFileDialog final : platform::Dialogs {
    explicit SystemFileDialog(platform::Dialogs& boxes) : boxes_(boxes) {}
    platform::MsgResult ShowMessage(const platform::MessageRequest& r) override { return boxes_.ShowMessage(r); }
    std::string ChooseOpenFile(const platform::OpenFileRequest& r) override { return system_.ChooseOpenFile(r); }
    platform::Dialogs& boxes_;
    platform::qt::QtDialogs system_;
  } fileDialog(d.dialogs);
  platform::InstallDialogs(&fileDialog);
  // The file dialog keeps its history of folders in Qt's settings file: in the test's folder.
  const QString userSettings =
      QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  layout::AddLayoutResource("ONE", layout::CompileLayoutText("page kind=0 height=2750\ntext \"page 1\"\n").bytes);
  SystemReportPrinter printer;
  printer.Printer().setOutputFormat(QPrinter::PdfFormat);
  printer.Printer().setOutputFileName(dir.filePath("printed.pdf"));
  InstallPrinter(&printer);
  const auto preview = [](InterviewDriver&) {
    NewPrintReport();
    CurrentReport->AddScriptPages("ONE", 1, false, 1);
    TPreviewForm* p = ShowCurrentReport();
    QApplication::setActiveWindow(p);
    return p;
  };
  // As a reader finds the dialog once its lists are filled and laid out (Run waits for them).
  const auto settled = [](QWidget* w) { return Missing(w); };
  // The print dialog with its options shown, and the printer's properties it opens.
  const auto withOptions = [settled](QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      if (b->text().contains(QStringLiteral("Options")) && b->isVisible()) b->click();
    }
    std::vector<std::string> missing = settled(w);
    auto* properties = w->findChild<QPushButton*>(QStringLiteral("properties"));
    if (!properties || !properties->isEnabled()) return missing;
    std::vector<std::string> inner = {"the printer's properties did not come up"};
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&inner, &poll, w] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown || shown == w || !shown->isVisible()) return;
      poll.stop();
      std::ignore = QTest::qWaitFor([shown] { return ListsTellTheirLines(shown); }, kPatience);
      inner = Missing(shown);
      for (std::string& m : inner) m = "the printer's properties: " + m;
      shown->close();
    });
    poll.start();
    properties->click();
    poll.stop();
    missing.insert(missing.end(), inner.begin(), inner.end());
    return missing;
  };
  struct SystemCase {
    DialogCase open;
    std::function<std::vector<std::string>(QWidget*)> inspect;
  };
  const std::vector<SystemCase> cases = {
      {{"choosing a file to open (a roll-over's Browse)", 12,
        [](InterviewDriver& d) { ChildOfType<QPushButton>(d.Screen(), "btnBrowse")->click(); }},
       settled},
      {{"saving the preview as PDF", 201, [preview](InterviewDriver& d) { preview(d)->btnSavePdf->click(); }}, settled},
      {{"printing from the preview", 201, [preview](InterviewDriver& d) { preview(d)->btnPrint->click(); }},
       withOptions},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.open.name);
    VisionImpairedMode = true;
    d.Jump(c.open.screen);
    ASSERT_EQ(d.ScreenId(), c.open.screen);
    QApplication::setActiveWindow(d.main);
    EXPECT_EQ(Run(c.open, c.inspect), std::vector<std::string>{});
    if (TPreviewForm* p = OpenPreview()) p->close();
  }
  InstallPrinter(nullptr);
  CurrentReport.reset();
  layout::ClearLayoutResources();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings);
  platform::InstallDialogs(&d.dialogs);
}

// The interfaces of the window, and of all within it, that report the focus.
void CollectFocused(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& focused, int depth = 0) {
  if (!iface || depth > 20 || iface->state().invisible) return;
  if (iface->state().focused) focused.push_back(iface);
  for (int i = 0; i < iface->childCount(); ++i) CollectFocused(iface->child(i), focused, depth + 1);
}

// What a reader misses as a window of text opens. The reader hears the object that reports
// the focus in the window that has the keyboard: its name and role, the row its caret is in,
// then its description (what it speaks as the focus lands), and it reads on through the text
// interface. Missed: the window without the keyboard, no object or another one reporting the
// focus (a reader stops at the first it finds, an unnamed filler says nothing), the text
// unnamed, not of a text's role, hiding lines from the text interface, a line of it not in
// what is spoken, or the row at the caret spoken again in the description.
std::vector<std::string> UnreadOnArrival(QWidget* window) {
  if (QApplication::activeWindow() != window) {
    const QWidget* active = QApplication::activeWindow();
    return {"the window does not take the keyboard: " + (active ? NameOf(active) : std::string("no window")) +
            " has it"};
  }
  std::vector<QAccessibleInterface*> focused;
  CollectFocused(QAccessible::queryAccessibleInterface(window), focused);
  if (focused.empty()) return {"nothing reports the focus"};
  std::vector<std::string> missing;
  QAccessibleInterface* f = focused.front();
  for (QAccessibleInterface* i : focused) {
    if (i == f) continue;
    missing.push_back("an object named \"" + i->text(QAccessible::Name).toStdString() + "\" (" +
                      (i->object() ? NameOf(static_cast<QWidget*>(i->object())) : std::string("no widget")) +
                      ") reports the focus too");
  }
  QString text;
  if (auto* memo = qobject_cast<QPlainTextEdit*>(f->object())) text = memo->toPlainText();
  else if (auto* rich = qobject_cast<QTextEdit*>(f->object())) text = rich->toPlainText();
  else return {"the focus is on \"" + f->text(QAccessible::Name).toStdString() + "\" (role " +
               std::to_string(static_cast<int>(f->role())) + "), not on the text"};
  // A text (read-only): a reader speaks no description of a label (a static text).
  if (f->role() != QAccessible::EditableText || !f->state().readOnly)
    missing.push_back("the text has role " + std::to_string(static_cast<int>(f->role())) + ", not a read-only text's");
  const QString name = f->text(QAccessible::Name);
  if (name.trimmed().isEmpty()) missing.push_back("the text has no name");
  QAccessibleTextInterface* lines = f->textInterface();
  if (!lines || lines->text(0, lines->characterCount()) != text) missing.push_back("the text interface hides the text");
  int rowStart = 0, rowEnd = 0;
  const QString row =
      lines ? lines->textAtOffset(lines->cursorPosition(), QAccessible::LineBoundary, &rowStart, &rowEnd).trimmed()
            : QString();
  const QString description = f->text(QAccessible::Description);
  if (!row.isEmpty() && description.contains(row))
    missing.push_back("heard twice: the row at the caret, \"" + row.toStdString() + "\", and again in the description");
  // Spoken one after the other: a line can run on from the row into the description.
  const QString spoken = (name + QLatin1Char(' ') + row + QLatin1Char(' ') + description).simplified();
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty() && !spoken.contains(line.simplified()))
      missing.push_back("not read as it opens: " + line.trimmed().toStdString());
  }
  return missing;
}

// The row of the review list's line that starts with the code.
int RowOf(const std::string& code) {
  for (std::size_t i = 0; i < ValidationMessages.size(); ++i) {
    if (ValidationMessages[i].rfind(code + " ", 0) == 0) return static_cast<int>(i);
  }
  ADD_FAILURE() << code << " is not listed";
  return 0;
}

// F9, F8, F1 (help on the screen, and again with the help window behind the main window)
// and More on a review message open on their text, which a reader hears whole as it opens:
// the keys, the column's heading and text, the help topic with its body.
TEST_F(DialogAccessibilityTest, AWindowOfTextOpensOnItsTextAndIsReadWhole) {
  platform::qt::QtShell qtShell;
  platform::InstallShell(&qtShell);
  Services().showHelp = RealServices().showHelp;
  // The review section: no errors, the warnings of the return as it is (no phone number: W521).
  Services().runErrorEdits = [](bool) {
    ResetValidationMessages();
    return true;
  };
  Services().runWarningEdits = [] { return RunWarningEdits(); };
  const auto help = [](InterviewDriver&) -> QWidget* { return platform::qt::HelpWindow(); };
  struct TextCase {
    DialogCase open;
    const char* says;  // what the text holds (the help topic's body)
    std::function<void(InterviewDriver&)> before = nullptr;  // on the screen, before the keyboard is in it
  };
  const std::vector<TextCase> cases = {
      {{"the keys list (F9)", 201, [](InterviewDriver&) { Press(Qt::Key_F9); }}, "F9 key"},
      {{"a table column's description (F8)", 1302,
        [](InterviewDriver& d) {
          testing::ClickCell(ChildOfType<TXGrid>(d.Screen(), "XGrid1"), 0, 1);
          Press(Qt::Key_F8);
        }},
       "The heading for this column"},
      {{"a long column heading's description (F8): its first line takes two rows", 1612,
        [](InterviewDriver& d) {
          testing::ClickCell(ChildOfType<TXGrid>(d.Screen(), "XGrid1"), 0, 1);
          Press(Qt::Key_F8);
        }},
       "Payer's ABN"},
      {{"help on the screen (F1)", 1302, [](InterviewDriver&) { Press(Qt::Key_F1); }, help}, "interest"},
      {{"help on the screen again, the help window behind the main window (F1)", 1302,
        [](InterviewDriver&) { Press(Qt::Key_F1); }, help},
       "interest",
       [](InterviewDriver& d) {
         Press(Qt::Key_F1);
         d.Settle();
         ASSERT_TRUE(platform::qt::HelpWindow()->isVisible());
       }},
      {{"More on the review message W521 (no daytime phone number)", 8202,
        [](InterviewDriver& d) {
          auto* list = d.Screen()->findChild<QListWidget*>("ListBox1");
          ASSERT_TRUE(list);
          list->setFocus();
          list->setCurrentRow(RowOf("W521"));
          Press(Qt::Key_M, Qt::AltModifier);
        },
        help},
       "daytime phone number"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.open.name);
    VisionImpairedMode = true;
    d.Jump(c.open.screen);
    ASSERT_EQ(d.ScreenId(), c.open.screen);
    QApplication::setActiveWindow(d.main);  // the user in the interview
    if (c.before) {
      c.before(d);
      // Back in the interview, through the platform as a window manager does it.
      d.main->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
    }
    QString shown;
    EXPECT_EQ(Run(c.open,
                  [&](QWidget* w) {
                    auto* text = qobject_cast<QAbstractScrollArea*>(w->focusWidget());
                    if (auto* memo = qobject_cast<QPlainTextEdit*>(text)) shown = memo->toPlainText();
                    if (auto* rich = qobject_cast<QTextEdit*>(text)) shown = rich->toPlainText();
                    return UnreadOnArrival(w);
                  },
                  true),
              std::vector<std::string>{});
    EXPECT_TRUE(shown.contains(QLatin1String(c.says))) << shown.toStdString();
  }
  platform::qt::CloseHelpWindow();
  platform::InstallShell(&d.shell);
}

// Every window of the program's own that is shown again while it is open (help, the notes,
// the additional information) takes the keyboard when asked for from the interview, with
// the focus in it for a reader: raised only, the keyboard and the reader stayed behind.
TEST_F(DialogAccessibilityTest, AWindowAskedForAgainFromBehindTheInterviewTakesTheKeyboard) {
  platform::qt::QtShell qtShell;
  platform::InstallShell(&qtShell);
  Services().showHelp = RealServices().showHelp;
  struct AgainCase {
    const char* name;
    std::function<void(InterviewDriver&)> open;
    std::function<QWidget*(InterviewDriver&)> window;
  };
  const std::vector<AgainCase> cases = {
      {"help (F1)", [](InterviewDriver&) { Press(Qt::Key_F1); },
       [](InterviewDriver&) -> QWidget* { return platform::qt::HelpWindow(); }},
      {"the notes", [](InterviewDriver& d) { QTest::mouseClick(d.main->NotesBtn, Qt::LeftButton); },
       [](InterviewDriver& d) -> QWidget* { return d.main->NotesForm.data(); }},
      {"the additional information", [](InterviewDriver& d) { QTest::mouseClick(d.main->Infobtn, Qt::LeftButton); },
       [](InterviewDriver& d) -> QWidget* { return d.main->InfoForm.data(); }},
  };
  for (const AgainCase& c : cases) {
    SCOPED_TRACE(c.name);
    d.Jump(7701);
    d.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
    c.open(d);
    d.Settle();
    QWidget* w = c.window(d);
    ASSERT_TRUE(w && w->isVisible());
    d.main->activateWindow();  // the user back in the interview, the window left open
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
    c.open(d);
    std::ignore = QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, kPatience);
    EXPECT_EQ(QApplication::activeWindow(), w);
    std::vector<QAccessibleInterface*> focused;
    CollectFocused(QAccessible::queryAccessibleInterface(w), focused);
    EXPECT_EQ(focused.size(), 1u) << "objects of the window that report the focus";
    w->close();
    d.Settle();
  }
  platform::qt::CloseHelpWindow();
  platform::InstallShell(&d.shell);
}

// In the help window, Tab and Shift+Tab move from link to link in the text and a reader
// hears the link the keys are on; Enter follows it, and Alt+B, Alt+F and Alt+C go back,
// forward and to the contents: a reader hears the topic shown as the focus comes to its text
// (news to it: told of the object it is on already, a reader says nothing).
TEST(HelpWindowByEarTest, TheLinkWithTheFocusAndEveryTopicShownAreHeard) {
  platform::qt::ShowHelpTopic(0);
  QWidget* window = platform::qt::HelpWindow();
  QTextBrowser* text = platform::qt::HelpBrowser();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  testing::ScreenReaderWatch reader;
  // The link the text selects now, as a reader should hear it.
  const auto selectedLink = [text] { return text->textCursor().selectedText().simplified(); };
  struct Step {
    const char* keys;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool onLink;  // the keys end on a link of the text; else on the text of a new topic
  };
  const Step steps[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
      {"Tab again", Qt::Key_Tab, Qt::NoModifier, true},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true},
      {"Enter", Qt::Key_Return, Qt::NoModifier, false},
      {"Alt+B", Qt::Key_B, Qt::AltModifier, false},
      {"Alt+F", Qt::Key_F, Qt::AltModifier, false},
      {"Alt+C", Qt::Key_C, Qt::AltModifier, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    const int topic = platform::qt::HelpWindowTopic();
    const std::size_t before = reader.told.size();
    testing::XKeyClick(nullptr, s.key, s.mods);
    // A button's key presses it a moment later, as it is seen pressed.
    if (!s.onLink) {
      ASSERT_TRUE(QTest::qWaitFor([topic] { return platform::qt::HelpWindowTopic() != topic; }, 2000));
    }
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), text);
    ASSERT_GT(reader.told.size(), before) << "nothing told";
    if (s.onLink) {
      ASSERT_FALSE(selectedLink().isEmpty()) << "the keys are on no link";
      EXPECT_TRUE(reader.LastFocusIsAnEntryOf(text)) << "the link is not told as the focus";
      EXPECT_EQ(reader.LastFocus(), selectedLink());
      QAccessibleInterface* link = QAccessible::queryAccessibleInterface(text)->focusChild();
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->role(), QAccessible::Link);
    } else {
      EXPECT_FALSE(reader.LastFocusIsAnEntryOf(text));
      EXPECT_EQ(reader.LastFocus(), text->accessibleName()) << "the topic shown is not told as the focus";
      EXPECT_TRUE(reader.LastFocusIsNews()) << "told of the object the reader is on already";
    }
  }
  platform::qt::CloseHelpWindow();
}

}  // namespace dialogaccessibilitytest_cpp
}  // namespace ovix::shell
