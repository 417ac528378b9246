// The review screens through the interview: the estimate and its offsets, the errors
// and warnings lists that jump to the screen of a message, and the checklist.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "checking/CheckMessages.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/NavigatorFrame.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "checking/screens/ReviewScreenSupport.h"
#include "support/ui/ColourDifference.h"
#include "support/ui/FocusFoundByReader.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace reviewscreenstest_cpp {

using testing::InterviewDriver;

class ReviewScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetValidationMessages(); }
  void TearDown() override { ResetValidationMessages(); }
  std::string LabelText(const char* name) { return testing::LabelShows(d.Screen(), name); }
  QListWidget* List() { return d.Screen()->findChild<QListWidget*>("ListBox1"); }
  // The checks report these lines: the error pass when `errors`, else the warning pass.
  void Report(bool errors, std::vector<std::pair<std::string, int>> lines) {
    auto add = [lines] {
      int help = 1000;
      for (const auto& [text, screen] : lines) AddValidationMessage(text, screen, ++help);
    };
    auto& s = Services();
    const bool found = !lines.empty();
    s.runErrorEdits = [=](bool) {
      ResetValidationMessages();
      if (errors) add();
      return !(errors && found);
    };
    s.runWarningEdits = [=] {
      if (!errors) add();
      return errors || !found;
    };
  }
  void DoubleClick(int row) {
    QListWidget* list = List();
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    d.Settle();
  }
  InterviewDriver d;
};

TEST_F(ReviewScreensTest, TheEstimateShowsItsFiguresAndLeadsToItsOffsets) {
  SetFieldVal(695, 45678.90L);
  SetFieldVal(661, 1234.5L);
  SetFieldVal(662, -512.3L);
  SetFieldStr(699, "ESTIMATED REFUND DUE");
  SetFieldVal(692, 160);
  d.Show(8101);
  ASSERT_EQ(d.ScreenClass(), "TAssessScr1");
  EXPECT_EQ(d.Title(), "Tax Estimate for year ended 30 June 2007");
  EXPECT_EQ(d.Screen()->HelpContext, 114);
  for (QPushButton* b : {d.frame->BtnNext, d.frame->BtnPrev, d.frame->BtnCancel}) EXPECT_TRUE(d.Visible(b));
  const std::string text = LabelText("TextLbl1");
  for (const char* shown : {"Taxable Income 45,679", "Tax on Taxable Income 1,234.50", "Medicare Levy 512.30 /L",
                            "Sub-Total: Gross Tax Payable 0.00", "ESTIMATED REFUND DUE for 2006-2007 0.00",
                            "Tax Offsets Available 160.00"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  // A zero surcharge leaves its amount empty.
  EXPECT_NE(text.find("Medicare Levy Surcharge Financial"), std::string::npos) << text;
  EXPECT_NE(LabelText("TextLbl2").find("estimate only"), std::string::npos);
  EXPECT_TRUE(testing::BoundControlLayoutProblems(d.Screen()).empty());

  // The link to the offsets, and Next back to the estimate.
  auto* label = ChildOfType<TTextLbl>(d.Screen(), "TextLbl1");
  ASSERT_TRUE(label->OnScreenClick);
  label->OnScreenClick(label, 8102);
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 8102);
  EXPECT_EQ(d.ScreenClass(), "TAssessScr2");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8101);
}

TEST_F(ReviewScreensTest, TheOffsetsShowTheTransferableRebate) {
  struct Case {
    Extended rebate;
    const char* shown;
  };
  for (const Case c : {Case{0, "available for transfer $ 0)"}, Case{150, "available for transfer $ 150.00)"}}) {
    SetFieldVal(2098, c.rebate);
    SetFieldVal(679, 600);
    d.Show(8102);
    ASSERT_EQ(d.ScreenClass(), "TAssessScr2");
    const std::string text = LabelText("TextLbl1");
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    EXPECT_NE(text.find("Low income 600.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Senior Australian Superannuation"), std::string::npos) << text;  // nothing for 0
    EXPECT_TRUE(testing::BoundControlLayoutProblems(d.Screen()).empty());
  }
}

TEST_F(ReviewScreensTest, TheErrorsListJumpsToTheScreenOfTheChosenError) {
  Report(true, {{"V17 - Mandatory field not present (Surname)", 201},
                {"V20 - Invalid TFN", 202},
                {"V1999 - Spouse details && consent", 7701}});
  d.Show(8201);
  ASSERT_EQ(d.ScreenClass(), "TValidScr");
  EXPECT_EQ(d.Title(), "Errors");
  QListWidget* list = List();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(d.Screen()->HelpContext, 1001);
  list->setCurrentRow(2);
  EXPECT_EQ(d.Screen()->HelpContext, 1003);  // More shows the chosen message's help
  EXPECT_TRUE(testing::BoundControlLayoutProblems(d.Screen()).empty());

  // The answer goes to the chosen error's screen and empties the list.
  list->setCurrentRow(1);
  AnswerHandler(d.frame->BtnNext);
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 202);
  EXPECT_TRUE(ValidationMessages.empty());

  // Enter and Space act as a double-click.
  for (int key : {Qt::Key_Return, Qt::Key_Space}) {
    d.Show(8201);
    ASSERT_EQ(d.ScreenClass(), "TValidScr");
    List()->setCurrentRow(1);
    QTest::keyClick(List(), static_cast<Qt::Key>(key));
    d.Settle();
    EXPECT_EQ(d.ScreenId(), 202) << key;
  }

  // A double-click does the same (the spouse summary is shown as such with a spouse on file).
  SetFieldStr(262, "Citizen");
  d.Show(8201);
  ASSERT_EQ(d.ScreenClass(), "TValidScr");
  DoubleClick(2);
  EXPECT_EQ(d.ScreenId(), 7701);
}

// A line is as tall as its text wrapped to the list's width in the list's font: measured
// again when either changes, and the same as at first when they change back.
TEST_F(ReviewScreensTest, ListLinesAreAsTallAsTheirWrappedText) {
  const std::string longText =
      "V1040 - The amount of tax withheld shown on the payment summary is greater than the gross payment shown for "
      "the same payer; check both amounts against the payment summary you received";
  Report(true, {{longText, 201}, {"V20 - Invalid TFN", 202}});
  d.Show(8201);
  ASSERT_EQ(d.ScreenClass(), "TValidScr");
  QListWidget* list = List();
  ASSERT_EQ(list->count(), 2);
  const auto height = [list](int row) { return list->visualItemRect(list->item(row)).height(); };
  const int wide = height(0), shortLine = height(1);
  EXPECT_GT(wide, shortLine) << "the long message wraps at the list's width";

  const QSize size = list->size();
  list->resize(220, size.height());
  list->doItemsLayout();
  const int narrow = height(0);
  EXPECT_GT(narrow, wide) << "a narrower list wraps the message into more lines";
  EXPECT_EQ(height(1), shortLine);

  QFont bigger = list->font();
  bigger.setPointSizeF(bigger.pointSizeF() * 2);
  const QFont normal = list->font();
  list->setFont(bigger);
  list->doItemsLayout();
  EXPECT_GT(height(0), narrow) << "a bigger font makes the lines taller";
  EXPECT_GT(height(1), shortLine);

  list->setFont(normal);
  list->resize(size);
  list->doItemsLayout();
  EXPECT_EQ(height(0), wide);
  EXPECT_EQ(height(1), shortLine);
}

// The heights outlive the list: a list made later in another font measures its lines
// again, and one made as before has the first heights.
TEST_F(ReviewScreensTest, AListMadeAgainMeasuresItsLinesInItsOwnFont) {
  const std::string longText =
      "V1040 - The amount of tax withheld shown on the payment summary is greater than the gross payment shown for "
      "the same payer; check both amounts against the payment summary you received";
  Report(true, {{longText, 201}});
  const auto firstHeight = [this] {
    d.Show(8201);
    EXPECT_EQ(d.ScreenClass(), "TValidScr");
    QListWidget* list = List();
    return list && list->count() == 1 ? list->visualItemRect(list->item(0)).height() : -1;
  };
  const int first = firstHeight();
  ASSERT_GT(first, 0);
  const QFont normal = QApplication::font();
  QFont bigger = normal;
  bigger.setPointSizeF(normal.pointSizeF() * 2);
  QApplication::setFont(bigger);
  const int big = firstHeight();
  QApplication::setFont(normal);
  EXPECT_GT(big, first) << "a list in a bigger font has taller lines";
  EXPECT_EQ(firstHeight(), first);
}

// A line shows its text as the painter itself draws it (wrapped, "&&" as "&"), in the
// chosen line's colours too, whatever the style keeps of it.
TEST_F(ReviewScreensTest, ListLinesShowTheirTextAsThePainterDrawsIt) {
  Report(true, {{"V1040 - The amount of tax withheld shown on the payment summary is greater than the gross payment "
                 "shown for the same payer; check both amounts against the payment summary you received",
                 201},
                {"V20 - The TFN && the name do not match", 202}});
  d.Show(8201);
  QListWidget* list = List();
  ASSERT_EQ(list->count(), 2);
  const auto shown = [list] { return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const auto expected = [list](QSize size) {
    QPalette pal = list->palette();
    pal.setCurrentColorGroup(list->isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    QImage image(size, QImage::Format_RGB32);
    image.fill(pal.color(QPalette::Base));
    QPainter p(&image);
    p.setFont(list->font());
    for (int row = 0; row < list->count(); ++row) {
      const QRect r = list->visualItemRect(list->item(row));
      const bool chosen = list->item(row)->isSelected();
      p.fillRect(r, chosen ? pal.highlight() : pal.base());
      p.setPen(chosen ? pal.highlightedText().color() : pal.text().color());
      p.drawText(r.adjusted(20, 1, 0, 0), Qt::TextWordWrap | Qt::TextShowMnemonic, list->item(row)->text());
    }
    return image;
  };
  // The pictures before the lines aside.
  const auto text = [](const QImage& i) { return i.copy(20, 0, i.width() - 20, i.height()); };
  for (int chosen : {0, 1, -1}) {
    list->setCurrentRow(chosen);
    const QImage now = shown();
    EXPECT_LE(testing::LargestColourDifference(text(now), text(expected(now.size()))), 1) << "line " << chosen << " chosen";
  }
}

TEST_F(ReviewScreensTest, NextOnTheErrorsListWithNothingChosenGoesOn) {
  Report(true, {{"V20 - Invalid TFN", 202}});
  d.Show(8201);
  List()->setCurrentRow(-1);
  // On to the warnings, which appear only when the warning pass finds something.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8203);
}

TEST_F(ReviewScreensTest, TheReviewListLodgesWithYesAndJumpsWithNext) {
  Report(false, {{"W505 - First name field is blank", 201}, {"W1012 - Fringe benefits", 8001}});
  d.Show(8201);
  ASSERT_EQ(d.ScreenId(), 8202);
  ASSERT_EQ(d.ScreenClass(), "TAuditScr");
  EXPECT_EQ(d.Title(), "Review and Lodge");
  EXPECT_TRUE(d.Visible(d.frame->BtnYes));
  EXPECT_EQ(List()->count(), 2);
  EXPECT_EQ(d.Screen()->HelpContext, 1001);
  EXPECT_TRUE(testing::BoundControlLayoutProblems(d.Screen()).empty());
  // Next goes to the chosen warning's screen, and the list is emptied.
  List()->setCurrentRow(1);
  AnswerHandler(d.frame->BtnNext);
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 8001);
  EXPECT_TRUE(ValidationMessages.empty());
  d.Show(8202);
  List()->setCurrentRow(1);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8001);


  // Yes goes on to the checklist.
  d.Show(8202);
  ASSERT_EQ(d.ScreenClass(), "TAuditScr");
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 8203);
}

// The keys of the errors list and the review list, as F9's list of keys names them and as they
// work: Enter (the keypad's too) and the space bar go to the screen of the chosen message on
// both lists (Enter did nothing on the review list, without a word), and Alt+Y on the review
// list goes on to lodge.
TEST_F(ReviewScreensTest, TheListsKeysWorkAsTheKeyListSays) {
  const std::vector<std::string>& help = KeyboardHelpLines();
  const auto names = [&help](const char* key) {
    return std::any_of(help.begin(), help.end(), [key](const std::string& line) {
      return line.find("errors list") != std::string::npos && line.find(key) != std::string::npos;
    });
  };
  for (const char* key : {"Up and Down", "Enter", "space bar", "Alt-M", "Alt-Y"}) EXPECT_TRUE(names(key)) << key;
  struct Case {
    bool errors;
    int key;
    Qt::KeyboardModifiers modifiers;
    int screen;  // shown after the key
  };
  const Case cases[] = {
      {true, Qt::Key_Return, Qt::NoModifier, 8001},    {true, Qt::Key_Enter, Qt::KeypadModifier, 8001},
      {true, Qt::Key_Space, Qt::NoModifier, 8001},     {false, Qt::Key_Return, Qt::NoModifier, 8001},
      {false, Qt::Key_Enter, Qt::KeypadModifier, 8001}, {false, Qt::Key_Space, Qt::NoModifier, 8001},
      {false, Qt::Key_Y, Qt::AltModifier, 8203},
  };
  QApplication::setActiveWindow(d.main);
  for (const Case& c : cases) {
    SCOPED_TRACE((c.errors ? "errors, key " : "review, key ") + QKeySequence(c.key | c.modifiers).toString().toStdString());
    Report(c.errors, {{"W505 - First name field is blank", 201}, {"W1012 - Fringe benefits", 8001}});
    d.Show(8201);
    ASSERT_EQ(d.ScreenClass(), c.errors ? "TValidScr" : "TAuditScr");
    List()->setFocus(Qt::TabFocusReason);
    List()->setCurrentRow(1);
    QTest::keyClick(List(), static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_TRUE(QTest::qWaitFor([&] {
      d.Settle();
      return d.ScreenId() == c.screen;
    })) << "on " << d.ScreenId();
  }
}

// In the screen reader's mode a list screen opens in its list, which its instructions name:
// the chosen message is current and told. Once the keys leave the list it is no focus (a
// reader that looks for the focus would find the line while a button had the keyboard); when
// they come back it is told again.
TEST_F(ReviewScreensTest, TheChosenMessageIsTheFocusOnlyWhileTheKeysAreInTheList) {
  testing::ScreenReaderWatch reader;
  QApplication::setActiveWindow(d.main);
  VisionImpairedMode = true;
  const std::vector<std::string> chosen{"V17 - Mandatory field not present (Surname)"};
  for (const bool errors : {true, false}) {
    SCOPED_TRACE(errors ? "errors" : "review");
    Report(errors, {{"V17 - Mandatory field not present (Surname)", 201}, {"W1012 - Fringe benefits", 8001}});
    d.Show(8201);
    QListWidget* list = List();
    const auto focusedLines = [list] { return testing::EntriesReportingTheFocus(list); };
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    QTRY_COMPARE(reader.LastFocus().toStdString(), chosen.front());
    EXPECT_EQ(focusedLines(), chosen);
    d.frame->BtnNext->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.frame->BtnNext));
    EXPECT_EQ(focusedLines(), std::vector<std::string>{});
    list->setFocus(Qt::BacktabFocusReason);
    QTRY_COMPARE(reader.LastFocus().toStdString(), chosen.front());
    EXPECT_EQ(focusedLines(), chosen);
    EXPECT_EQ(d.Screen()->HelpContext, 1001);
  }
  VisionImpairedMode = false;
}

// A screen reader finds the errors list and the review list named by their question, each
// line read as it shows.
TEST_F(ReviewScreensTest, TheErrorsAndReviewListsAreNamedAndReadLineByLine) {
  SetAssistiveTechnologyListening(true);
  for (const bool errors : {true, false}) {
    SCOPED_TRACE(errors ? "errors" : "review");
    Report(errors, {{"V17 - Mandatory field not present (Surname)", 201}, {"W1012 - Fringe benefits", 8001}});
    d.Show(8201);
    ASSERT_EQ(d.ScreenClass(), errors ? "TValidScr" : "TAuditScr");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(List());
    ASSERT_NE(iface, nullptr);
    EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty());
    QStringList read;
    for (int i = 0; i < iface->childCount(); ++i) read << iface->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(read.contains("V17 - Mandatory field not present (Surname)")) << read.join(" | ").toStdString();
  }
  SetAssistiveTechnologyListening(false);
}

// The message chosen in the errors list and in the review list is what a screen reader says
// as the list takes the focus (the screen opens with it there, and Tab comes back to it), not
// only "list with 1 item".
TEST_F(ReviewScreensTest, TheChosenMessageIsTheFocusAScreenReaderFollows) {
  for (const bool errors : {true, false}) {
    SCOPED_TRACE(errors ? "errors" : "review");
    testing::ScreenReaderWatch reader;
    const char* message = errors ? "V17 - Mandatory field not present (Surname)" : "W521 - Check the spouse's income";
    Report(errors, {{message, 201}});
    d.Show(8201);
    ASSERT_EQ(d.ScreenClass(), errors ? "TValidScr" : "TAuditScr");
    QListWidget* list = List();
    ASSERT_EQ(QApplication::focusWidget(), list);
    QApplication::processEvents();
    EXPECT_TRUE(reader.LastFocusIsAnEntryOf(list));
    EXPECT_EQ(reader.LastFocus().toStdString(), message);
    // Away and back by the keys.
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), list);
    reader.told.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    QApplication::processEvents();
    EXPECT_EQ(reader.LastFocus().toStdString(), message);
    // The key that does nothing in a list of one line leaves the reader on the message.
    QTest::keyClick(list, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(reader.LastFocus().toStdString(), message);
  }
}

// Following an error of the real checks (Enter on it, or Next as Alt+N presses it) opens its
// screen with the focus on the box the error is about, the one a screen reader then names (an
// empty return: its home address is all blank).
TEST_F(ReviewScreensTest, FollowingAnErrorPutsTheFocusOnTheBoxItIsAbout) {
  struct Case {
    const char* line;   // the start of the error's line
    bool enter;         // Enter on the line, else Next
    int screen;
    const char* named;  // what a screen reader names the control with the focus
  };
  const Case cases[] = {
      {"V17    - Family name must be present", true, 201, "Family name:"},
      {"V17    - Date of Birth is mandatory", false, 201, "Date of birth (dd/mm/yyyy):"},
      // Checked on a copy of the address's texts: the box it was copied from.
      {"V210I  - State, postcode, or country requires checking (Home address)", true, 204,
       "Country (leave blank for Australia):"},
      // Lists that set the check fields the checks read.
      {"V17    - You must answer the residency question", true, 201, "Were you an Australian resident for tax purposes?"},
      {"V35    - Sex must be selected as either Male or Female", false, 201, "Sex:"},
  };
  testing::ScreenReaderWatch reader;
  ClearAllFields();
  d.UseRealChecks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    d.Jump(8201);
    ASSERT_EQ(d.ScreenClass(), "TValidScr");
    QListWidget* list = List();
    int row = -1;
    for (int i = 0; i < list->count() && row < 0; ++i) {
      if (list->item(i)->text().startsWith(QString::fromLatin1(c.line))) row = i;
    }
    ASSERT_GE(row, 0);
    list->setCurrentRow(row);
    if (c.enter) {
      QTest::keyClick(list, Qt::Key_Return);
      d.Settle();
    } else {
      d.Next();
    }
    ASSERT_EQ(d.ScreenId(), c.screen);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(d.Screen()->isAncestorOf(focus));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name).toStdString(), c.named);
  }
}

// The control of the screen shown that shows `field` and takes the keys (a bound control, or
// one that shows the field unbound), else null.
QWidget* ControlShowing(InterviewDriver& d, int field) {
  std::vector<QWidget*> showing;
  if (QWidget* bound = d.Control(field)) showing.push_back(bound);
  for (const auto& [control, fields] : d.Screen()->FieldControls) {
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) showing.push_back(control);
  }
  for (QWidget* control : showing) {
    std::vector<QWidget*> parts{control};
    for (QWidget* part : control->findChildren<QWidget*>()) parts.push_back(part);
    for (QWidget* w : parts) {
      if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return w;
    }
  }
  return nullptr;
}

// Every error of the real checks (on an empty return, and on one whose home, postal and
// business addresses are partly filled) that is about a field its screen shows opens that
// screen with the focus on that field's control, followed with Enter, Next (as Alt+N presses
// it) or a double-click. An error whose screen shows controls but none of its fields is one of
// the few that are about something the screen does not show.
TEST_F(ReviewScreensTest, EveryErrorAboutAFieldOfItsScreenOpensWithTheFocusOnItsControl) {
  // The taxpayer's sex, a check whose screen is the spouse's details.
  const std::vector<std::string> aboutNoFieldShown = {"V17    - Mandatory field not present or complete (Sex)"};
  d.UseRealChecks();
  int onAControl = 0;
  for (const bool addresses : {false, true}) {
    ClearAllFields();
    SetFieldDefaults();
    if (addresses) {
      for (const auto& [field, text] : std::initializer_list<std::pair<int, const char*>>{
               {1, "123 456 782"}, {7, "CITIZEN"}, {8, "JOHN"}, {21, "1 MAIN ST"}, {23, "SYDNEY"},
               {11, "PO BOX 1"}, {279, "2 HIGH ST"}}) {
        SetFieldStr(field, text);
      }
    }
    d.Show(8201);
    ASSERT_EQ(d.ScreenClass(), "TValidScr");
    const int lines = List()->count();
    for (int row = 0; row < lines; ++row) {
      d.Jump(8201);
      ASSERT_EQ(List()->count(), lines);
      const std::string line = List()->item(row)->text().toStdString();
      const std::vector<int> fields = ValidationFields[static_cast<std::size_t>(row)];
      List()->setCurrentRow(row);
      switch (row % 3) {
        case 0:
          QTest::keyClick(List(), Qt::Key_Return);
          d.Settle();
          break;
        case 1:
          d.Next();
          break;
        default:
          DoubleClick(row);
      }
      if (!d.Screen()) continue;
      const std::string where = line + " on screen " + std::to_string(d.ScreenId());
      // The control of the last field of the check that the screen shows.
      QWidget* control = nullptr;
      for (auto f = fields.rbegin(); f != fields.rend() && !control; ++f) control = ControlShowing(d, *f);
      if (control) {
        ++onAControl;
        EXPECT_EQ(QApplication::focusWidget(), control) << where;
        continue;
      }
      bool showsControls = false;
      for (const TBinding& b : d.Screen()->Bindings) showsControls |= b.control && ControlShowing(d, b.field) != nullptr;
      if (!showsControls) continue;
      EXPECT_NE(std::find_if(aboutNoFieldShown.begin(), aboutNoFieldShown.end(),
                             [&line](const std::string& start) { return line.rfind(start, 0) == 0; }),
                aboutNoFieldShown.end())
          << where << ": about no field its screen shows";
    }
  }
  EXPECT_GE(onAControl, 10);
}

TEST_F(ReviewScreensTest, EnteringTheReviewSectionRunsTheEstimateAndRefreshesItsFrame) {
  Services().runTaxEstimate = [] {
    SetFieldStr(1699, "<C3>ESTIMATED REFUND DUE");
    SetFieldVal(675, 123.45L);
  };
  Report(false, {});
  d.Show(8201);
  ASSERT_EQ(d.ScreenId(), 8203);
  TTaxEstimateFrame* frame = d.frame->TaxEstimateFrame;
  ASSERT_NE(frame, nullptr);
  const std::vector<std::string> lines = frame->EstimateTextLbl->Text();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("ESTIMATED REFUND DUE"), std::string::npos);
  EXPECT_NE(lines[1].find("$123.45"), std::string::npos);
}

TEST_F(ReviewScreensTest, TheChecklistLeadsToTheDeclaration) {
  Report(false, {});
  d.Show(8201);
  ASSERT_EQ(d.ScreenId(), 8203);
  ASSERT_EQ(d.ScreenClass(), "TCheckList");
  EXPECT_EQ(d.Title(), "Checklist");
  EXPECT_EQ(d.Screen()->HelpContext, 318);
  EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
  EXPECT_NE(LabelText("InformationTextLbl").find("You must keep your Ovix 2007 file"), std::string::npos);
  EXPECT_TRUE(testing::BoundControlLayoutProblems(d.Screen()).empty());
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8204);
  EXPECT_EQ(d.ScreenClass(), "TLodgeScr");
}

}  // namespace reviewscreenstest_cpp
}  // namespace ovix::shell
