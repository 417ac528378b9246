#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QEventLoop>
#include <QLocalServer>
#include <QThread>
#include <atomic>
#include <memory>
#include <gtest/gtest.h>

#include "shell/AboutForm.h"
#include "shell/MainForm.h"
#include "shell/SingleInstance.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/SystemInfo.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace {

TEST(AboutFormTest, LabelsShowVersionSystemAndMemory) {
  InitTextVariables();
  ResetSystemInfoTexts();
  TAboutForm box;
  box.SetVariables();
  EXPECT_EQ(box.windowTitle(), "About Ovix 2007");
  EXPECT_TRUE(box.VersionLbl->text().contains(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+\\.\\d+  \\d\\d/\\d\\d/\\d{4}$")))
      << box.VersionLbl->text().toStdString();
  EXPECT_FALSE(box.CRightLbl->text().isEmpty());
  EXPECT_TRUE(box.WinVerLbl->text().contains(QRegularExpression("\\d+\\.\\d+ \\(Build \\d+\\)$")));
  EXPECT_TRUE(QString::fromStdString(WindowsVersionText).contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")));
  ASSERT_FALSE(PhysicalMemoryText.empty());
  EXPECT_GT(std::stoull(PhysicalMemoryText), 0u);
  EXPECT_EQ(box.TotMemLbl->text().toStdString(), "Total Physical Memory " + PhysicalMemoryText + "k");
  EXPECT_TRUE(box.UserResLbl->isHidden());
  box.AppTitleTextLbl->Relayout();
  EXPECT_EQ(box.AppTitleTextLbl->GetplainText().substr(0, 10), "Ovix 2007 ");
  ResetSystemInfoTexts();
  EXPECT_TRUE(WindowsVersionText.empty());
  EXPECT_TRUE(PhysicalMemoryText.empty());
}

TEST(AboutFormTest, TheSplashHasNoOkButtonAndTheStartStepFreesIt) {
  ShowSplash();
  ASSERT_NE(SplashForm, nullptr);
  EXPECT_TRUE(SplashForm->isVisible());
  EXPECT_TRUE(SplashForm->OkBtn->isHidden());
  {
    TMainForm form({});
    form.StartInterview();
    EXPECT_EQ(SplashForm, nullptr);
  }
  // After the About button the start step leaves the box alone.
  ShowSplash();
  {
    TMainForm form({});
    form.AboutShown = true;
    form.StartInterview();
    EXPECT_NE(SplashForm, nullptr);
  }
  FreeSplash();
}

// The About button's box: a fixed box whose frame offers no minimise or maximise button.
// The window system is told the frame's buttons by name: a box that names none of them is
// given every button the window manager draws, minimise and maximise among them.
TEST(AboutFormTest, TheAboutButtonsBoxHasNoMinimiseOrMaximiseButton) {
  InitTextVariables();
  TMainForm form({});
  form.show();
  Qt::WindowFlags flags;
  bool fixed = false;
  QTimer::singleShot(0, [&] {
    auto* box = dynamic_cast<TAboutForm*>(QApplication::activeModalWidget());
    if (!box) return;
    flags = box->windowFlags();
    fixed = box->minimumSize() == box->maximumSize();
    box->OkBtn->click();
  });
  QTest::mouseClick(form.AboutBtn, Qt::LeftButton);
  ASSERT_NE(flags, Qt::WindowFlags()) << "the box was shown";
  EXPECT_TRUE(fixed);
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the frame's buttons are named";
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// The first screen is due exactly two seconds after the window shows; the minute tick of the
// automatic save may drift.
TEST(MainFormTest, TheStartTimerIsPreciseAndTheSaveTickCoarse) {
  InitTextVariables();
  TMainForm form({});
  form.show();
  ASSERT_TRUE(form.Timer1->isActive());
  EXPECT_TRUE(form.Timer1->isSingleShot());
  EXPECT_EQ(form.Timer1->interval(), 2000);
  EXPECT_EQ(form.Timer1->timerType(), Qt::PreciseTimer);
  form.StartInterview();
  EXPECT_FALSE(form.Timer1->isSingleShot());
  EXPECT_EQ(form.Timer1->interval(), 60000);
  EXPECT_EQ(form.Timer1->timerType(), Qt::CoarseTimer);
}

TEST(MainFormTest, AnEmptyFixedWindowWithItsCaption) {
  InitTextVariables();
  ApplicationHelpFile = "ovix2005.hlp";  // as the start-up sets it before the window is made
  TMainForm form({});
  EXPECT_EQ(ApplicationHelpFile, FindHelpFile("")) << "the window chooses the help file of the year";
  EXPECT_EQ(ApplicationHelpFile, "ovix2007.hlp") << "no help file beside the program";
  EXPECT_EQ(MainForm, &form);
  EXPECT_EQ(form.windowTitle(), "Ovix 2007 No data file loaded");
  EXPECT_EQ(form.width(), 800);
  EXPECT_EQ(form.height(), 575);
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_TRUE(FieldStoreExists());
  for (QPushButton* b : {form.NewBtn, form.OpenBtn, form.SaveBtn, form.InterviewBtn, form.CalculBtn, form.NotesBtn,
                         form.Infobtn}) {
    EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
  }
  EXPECT_FALSE(form.AboutBtn->isHidden());
  EXPECT_FALSE(form.HelpBtn->isHidden());
  EXPECT_EQ(form.AboutBtn->text(), "About Ovix");
}

// A window's title as the window system shows it: the application's display name, when the
// program set one, is added to every title that does not end with it ("Ovix 2007 No data
// file loaded — Ovix 2007").
QString WindowSystemTitle(const QWidget& w) {
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(name + QStringLiteral(" (probe)"));
  const QString display = QGuiApplication::applicationDisplayName();
  const bool displayNameSet = display != QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(name);
  const QString title = w.windowTitle();
  if (!displayNameSet || title.endsWith(display)) return title;
  return title.isEmpty() ? display : title + QString::fromUtf8(" \u2014 ") + display;
}

// The program's name is said once in each title the window system shows.
TEST(MainFormTest, TheWindowSystemShowsTheProgramsNameOnceInEachTitle) {
  const QString testName = QCoreApplication::applicationName();
  NameTheApplication();
  InitTextVariables();
  {
    TMainForm form({});
    TAboutForm about;
    about.SetVariables();
    EXPECT_EQ(WindowSystemTitle(form).toStdString(), "Ovix 2007 No data file loaded");
    EXPECT_EQ(WindowSystemTitle(about).toStdString(), "About Ovix 2007");
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Ovix 2007") << "the name a screen reader hears";
  }
  QCoreApplication::setApplicationName(testName);
}

// The copy of the program that runs already, on a thread of its own as the process of another
// start would be: it answers a second start while that start waits for it.
class RunningCopy {
 public:
  RunningCopy(const QString& key, const QString& display) {
    thread_.reset(QThread::create([this, key, display] {
      SingleInstance first(key, display);
      isFirst = first.IsFirst();
      first.SetActivationHandler([this] { ++woken; });
      QEventLoop loop;
      loop_ = &loop;
      started_ = true;
      loop.exec();
    }));
    thread_->start();
    while (!started_) QThread::msleep(1);
  }
  ~RunningCopy() {
    QMetaObject::invokeMethod(loop_, [loop = loop_] { loop->quit(); });
    thread_->wait();
  }
  std::atomic<bool> isFirst{false};
  std::atomic<int> woken{0};

 private:
  std::unique_ptr<QThread> thread_;
  QEventLoop* loop_ = nullptr;
  std::atomic<bool> started_{false};
};

// A second start by the same user on the display of the running copy brings that copy to the
// front and ends without a word; on another display, where the running copy cannot come to
// the person, it says that Ovix is already running, and where, and ends.
TEST(SingleInstanceTest, ASecondStartWakesTheFirstOrSaysItRunsElsewhere) {
  struct Case {
    const char* second;  // the display of the second start
    int woken;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"xcb :0", 1, {}},
      {"xcb :1", 0,
       {"Ovix 2007 is already running for you on another display (xcb :0). Only one copy of Ovix can run at a "
        "time: close it there, then start Ovix here again."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    testing::FakeDialogs dialogs;
    const QString key = "ovix-test-" + QUuid::createUuid().toString(QUuid::Id128);
    RunningCopy first(key, "xcb :0");
    ASSERT_TRUE(first.isFirst);
    {
      SingleInstance second(key, c.second);
      EXPECT_FALSE(second.IsFirst());
      EndSecondStart(second);
    }
    EXPECT_EQ(dialogs.Texts(), c.said);
    if (c.woken) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return first.woken == c.woken; }, 5000));
    }
    QTest::qWait(50);
    EXPECT_EQ(first.woken, c.woken);
  }
  // A running copy that does not answer (busy, or stopped) is said to be running all the same.
  testing::FakeDialogs dialogs;
  const QString key = "ovix-test-" + QUuid::createUuid().toString(QUuid::Id128);
  QLocalServer silent;
  ASSERT_TRUE(silent.listen(key));
  SingleInstance second(key, "xcb :0");
  EXPECT_FALSE(second.IsFirst());
  EndSecondStart(second);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{
                                 "Ovix 2007 is already running for you, but it does not answer. Only one copy of Ovix "
                                 "can run at a time: close the running one (or wait until it answers), then start Ovix "
                                 "again."});
}

}  // namespace
}  // namespace ovix::shell
