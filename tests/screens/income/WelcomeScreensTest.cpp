#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/NavigatorData.h"
#include "shell/NavigatorFrame.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/StartupSettings.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::InterviewDriver;
namespace fs = std::filesystem;

// Counts the open-return requests that reach the main window, and keeps them from it.
class OpenReturnCatcher : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (static_cast<int>(e->type()) != WM_OPENRETURN) return false;
    ++count;
    return true;
  }
  int count = 0;
};

// The interview on the welcome screens, with the current folder a fresh empty one so
// that new return files land there.
class WelcomeScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearAllFields();
    ResetReturnFileState();
    DataFileName.clear();
    ASSERT_TRUE(folder_.isValid());
    returns_ = std::make_unique<testing::ReturnFolderScope>(folder_.path().toStdString());
  }
  void TearDown() override {
    returns_.reset();
    ClearAllFields();
    ResetReturnFileState();
    DataFileName.clear();
    VisionImpairedMode = false;
  }
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path().toStdString())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  // Where Tab goes from a control of the screen.
  QWidget* NextTabStop(QWidget* from) const {
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(d.Screen()) && w->isEnabled()) return w;
    }
    return nullptr;
  }
  TTaxEdit* Edit(const char* name) const { return ChildOfType<TTaxEdit>(d.Screen(), name); }
  // Types a file name and a TFN on the new-file screen shown, then presses Next.
  void NewFile(const std::string& name, const std::string& tfn) {
    d.Type(930, name);
    d.Type(1, tfn);
    d.Next();
  }

  InterviewDriver d;
  QTemporaryDir folder_;
  std::unique_ptr<testing::ReturnFolderScope> returns_;
};

TEST_F(WelcomeScreensTest, NewFileScreenRefusesMissingOrWrongTaxFileNumbers) {
  struct Case {
    const char* name;
    const char* tfn;
    const char* message;
  };
  const Case cases[] = {
      {"", "123456782", "Filename must be entered before continuing"},
      {"   ", "123456782", "Filename must be entered before continuing"},
      {"smith", "", "Tax File Number must be entered before continuing"},
      {"smith", "   ", "Tax File Number must be entered before continuing"},
      // A number that is no tax file number is refused by its box before the screen looks.
      {"smith", "0", "Invalid Tax File Number (TFN)"},
      {"smith", "000 000 000", "Invalid Tax File Number (TFN)"},
      {"smith", "12345678", "Invalid Tax File Number (TFN)"},
      {"smith", "1234a678b", "Invalid Tax File Number (TFN)"},
      {"smith", "1234567890", "Invalid Tax File Number (TFN)"},
  };
  for (const Case& c : cases) {
    d.Show(1);
    ASSERT_EQ(d.ScreenClass(), "TWelcome0a");
    NewFile(c.name, c.tfn);
    EXPECT_EQ(d.ScreenId(), 1) << c.name << "/" << c.tfn;
    ASSERT_FALSE(d.Messages().empty());
    EXPECT_EQ(d.Messages().back(), c.message) << c.name << "/" << c.tfn;
  }
  EXPECT_TRUE(FilesInFolder().empty());
  EXPECT_TRUE(DataFileName.empty());
}

// "Invalid Tax File Number (TFN)": the box has the focus back with the wrong number selected,
// also once the window is active again after the message box, so the right number typed
// replaces it.
TEST_F(WelcomeScreensTest, AWrongTaxFileNumberIsSelectedForRetyping) {
  d.Show(1);
  QWidget* window = d.Screen()->window();
  // The message box takes the window's activation while it is up.
  d.dialogs.whileShown = [](const platform::MessageRequest&) { QApplication::setActiveWindow(nullptr); };
  TTaxEdit* tfn = Edit("TaxEdit2");
  ASSERT_NE(tfn, nullptr);
  tfn->setFocus();
  QTest::keyClicks(tfn, "468291757");
  QTest::keyClick(tfn, Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::processEvents();
  QApplication::setActiveWindow(window);
  QApplication::processEvents();
  d.dialogs.whileShown = nullptr;
  ASSERT_EQ(d.Messages(), std::vector<std::string>{"Invalid Tax File Number (TFN)"});
  EXPECT_TRUE(tfn->hasFocus());
  EXPECT_EQ(tfn->selectedText(), tfn->text());
  QTest::keyClicks(tfn, "468291758");
  EXPECT_EQ(tfn->ValueText(), "468291758");
}

TEST_F(WelcomeScreensTest, NewFileNamesFollowTheReturnFileRule) {
  struct Case {
    const char* typed;
    const char* message;  // empty: the file is made
    const char* file;
  };
  const Case cases[] = {
      {"smith.doc", "File extension must be .TAX", nullptr},
      {".tax", "File extension must be .TAX", nullptr},  // too short to carry a name
      {".smith.tax", "Invalid filename", nullptr},
      {"smith,jones", "Invalid filename", nullptr},
      {"smith", "", "SMITH.TAX"},
      {"jones.", "", "JONES.TAX"},
      {"brown.tax", "", "BROWN.TAX"},
  };
  for (const Case& c : cases) {
    d.Show(1);
    const std::size_t before = d.Messages().size();
    NewFile(c.typed, "123456782");
    if (*c.message) {
      EXPECT_EQ(d.ScreenId(), 1) << c.typed;
      ASSERT_GT(d.Messages().size(), before);
      EXPECT_EQ(d.Messages().back(), c.message) << c.typed;
      EXPECT_EQ(d.dialogs.shown.back().icon, platform::MsgIcon::Warning);
    } else {
      EXPECT_TRUE(fs::exists(folder_.filePath(c.file).toStdString())) << c.typed;
      EXPECT_EQ(DataFileName, (fs::path(folder_.path().toStdString()) / c.file).string());
    }
  }
  EXPECT_EQ(FilesInFolder().size(), 3u);
}

TEST_F(WelcomeScreensTest, NewFileIsWrittenAndReopenedWithTheNameAndNumber) {
  d.Show(1);
  EXPECT_EQ(d.Title(), "Starting a new Ovix file");
  EXPECT_TRUE(d.Visible(d.frame->BtnPrev));
  EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
  EXPECT_FALSE(d.Screen()->findChild<QLabel*>("StaticText1")->isVisibleTo(d.Screen()));  // for screen readers
  d.Type(930, "smith");
  EXPECT_EQ(Edit("TaxEdit1")->ValueText(), "SMITH");  // the name is typed in capitals
  d.Type(1, "123456782");
  EXPECT_EQ(d.main->windowTitle().toStdString(), "Ovix 2007 No data file loaded");
  d.Next();
  EXPECT_EQ(d.Section(), 0);
  EXPECT_EQ(d.SubScreen(), 11);  // the roll-over introduction comes next
  const std::string path = (fs::path(folder_.path().toStdString()) / "SMITH.TAX").string();
  ASSERT_EQ(DataFileName, path);
  EXPECT_EQ(d.main->windowTitle().toStdString(), "Ovix 2007 - " + path) << "the caption names the new file";
  EXPECT_TRUE(ReturnLoaded);
  EXPECT_EQ(GetFieldStr(930), "SMITH");

  // The file on disk holds both fields: read it back into an empty store.
  ClearAllFields();
  ResetReturnFileState();
  EnteredTFN = "123456782";
  EXPECT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_EQ(GetFieldStr(930), "SMITH");
  std::string digits;
  for (char c : GetFieldStr(1)) {
    if (c != ' ') digits += c;
  }
  EXPECT_EQ(digits, "123456782");
}

TEST_F(WelcomeScreensTest, OverwriteIsAskedAndNoWritesNothing) {
  const std::string path = (fs::path(folder_.path().toStdString()) / "SMITH.TAX").string();
  { std::ofstream(path) << "an older file"; }
  d.Show(2);
  ASSERT_EQ(d.ScreenClass(), "TWelcome0b");
  d.Answer(MsgResult::No);
  NewFile("smith", "123456782");
  EXPECT_EQ(d.ScreenId(), 2);
  EXPECT_EQ(d.Messages().back(), "File exists - Overwrite?");
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "an older file");
  EXPECT_TRUE(DataFileName.empty());

  // Yes replaces it; on this screen the typed number becomes the key of the reload.
  d.Answer(MsgResult::Yes);
  d.Next();
  EXPECT_EQ(d.SubScreen(), 11);
  EXPECT_EQ(EnteredTFN, "123 456 782");  // as the box shows it
  EXPECT_EQ(DataFileName, path);
}

// A file whose name differs from the one typed in capitals alone (one copied from a system
// whose names are not case-sensitive) is the file the name stands for: replacing it is asked
// about, and no second file appears beside it.
TEST_F(WelcomeScreensTest, ANameDifferingInCapitalsAloneIsTheFileItNames) {
  const std::string path = (fs::path(folder_.path().toStdString()) / "Smith.tax").string();
  { std::ofstream(path) << "an older file"; }
  d.Show(2);
  d.Answer(MsgResult::Yes);
  NewFile("smith", "123456782");
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"File exists - Overwrite?"});
  EXPECT_EQ(d.SubScreen(), 11);
  EXPECT_EQ(DataFileName, path);
  std::vector<std::string> files = FilesInFolder();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Smith.BAK", "Smith.tax"}));
}

// Two files whose names differ in capitals alone share the name typed: the name box takes
// capitals only and no ".", so it cannot name either as it is written. The refusal says what
// can be done from here, and both roads work: Prev and Yes lead to the Open File box, and
// another name makes the new file. Nothing is written over either file.
TEST_F(WelcomeScreensTest, TwoFilesNamedAlikeAreRefusedWithAdviceTheScreenCanFollow) {
  for (const char* name : {"Pair.tax", "pair.tax"})
    std::ofstream(folder_.filePath(QString::fromLatin1(name)).toStdString()) << "a return of its own";
  OpenReturnCatcher catcher;
  d.main->installEventFilter(&catcher);
  d.returnFilesInFolder = true;
  for (const int screen : {1, 2}) {
    SCOPED_TRACE(screen);
    d.Show(screen);
    d.dialogs.shown.clear();
    NewFile("pair", "123456782");
    EXPECT_EQ(Edit("TaxEdit1")->ValueText(), "PAIR");
    EXPECT_EQ(d.ScreenId(), screen);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{
                                "More than one file in this folder has this name with other capitals: \"Pair.tax\" and "
                                "\"pair.tax\". To carry on with one of them, click Prev and then Yes, and open it with "
                                "Open; or type another name for the new file."});
    EXPECT_EQ(d.dialogs.shown.back().icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(DataFileName.empty());
    // The first road: Prev, then Yes, asks the main window for the Open File box.
    d.Prev();
    ASSERT_EQ(d.ScreenClass(), "TWelcome00");
    const int asked = catcher.count;
    d.Yes();
    EXPECT_EQ(catcher.count, asked + 1);
  }
  d.main->removeEventFilter(&catcher);
  // The other road: another name.
  d.Show(2);
  NewFile("pair2", "123456782");
  EXPECT_EQ(DataFileName, (fs::path(folder_.path().toStdString()) / "PAIR2.TAX").string());
  std::vector<std::string> files = FilesInFolder();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"PAIR2.TAX", "Pair.tax", "pair.tax"}));
}

TEST_F(WelcomeScreensTest, ANewFileMadeFromALodgedReturnSaysItIsLocked) {
  for (int f : {1478, 1479, 1490}) SetFieldStr(f, "lodged");
  SetFieldStr(1453, "999999999");
  d.Show(1);
  NewFile("copy", "123456782");
  EXPECT_EQ(d.SubScreen(), 11);
  std::size_t notices = 0;
  for (const auto& m : d.Messages()) notices += m.rfind("This data file has been lodged and is locked", 0) == 0;
  EXPECT_EQ(notices, 1u);
}

TEST_F(WelcomeScreensTest, PrevFromTheNewFileScreenWritesNothing) {
  d.returnFilesInFolder = true;
  d.Show(1);
  d.Type(930, "smith");
  d.Type(1, "123456782");
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 0);
  EXPECT_EQ(d.ScreenClass(), "TWelcome00");
  EXPECT_TRUE(FilesInFolder().empty());
  EXPECT_TRUE(DataFileName.empty());
}

TEST_F(WelcomeScreensTest, ExistingFilesYesAsksTheMainWindowNoStartsANewFile) {
  OpenReturnCatcher catcher;
  d.main->installEventFilter(&catcher);
  d.returnFilesInFolder = true;
  d.Show(0);
  ASSERT_EQ(d.ScreenClass(), "TWelcome00");
  EXPECT_EQ(d.Title(), "Existing Ovix files");
  EXPECT_TRUE(d.Visible(d.frame->BtnPrev));
  EXPECT_TRUE(d.frame->BtnPrev->isEnabled());
  EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
  DataModified = true;
  d.Yes();
  EXPECT_EQ(catcher.count, 1);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(d.ScreenId(), 0);

  DataModified = true;
  d.No();
  EXPECT_EQ(catcher.count, 1);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(d.ScreenId(), 2);
  EXPECT_EQ(d.ScreenClass(), "TWelcome0b");
  d.main->removeEventFilter(&catcher);
}

TEST_F(WelcomeScreensTest, InformationScreensLeadToThePersonalDetails) {
  d.Show(3);
  const std::vector<std::pair<int, const char*>> walk = {{3, "Our commitment to you"},
                                                         {4, "Our commitment to you"},
                                                         {5, "Welcome"},
                                                         {6, "Getting around in Ovix"},
                                                         {7, "Using the Navigator in Ovix"},
                                                         {8, "Frequently Asked Questions"},
                                                         {101, "Getting Started"}};
  for (const auto& [id, caption] : walk) {
    ASSERT_EQ(d.ScreenId(), id);
    EXPECT_EQ(d.Title(), caption) << id;
    EXPECT_EQ(d.Visible(d.frame->BtnIntHelp), id == 101) << id;
    d.Next();
  }
  EXPECT_EQ(d.ScreenId(), 201);
  EXPECT_EQ(d.ScreenClass(), "TWelcome06a");
}

// The picture of the navigator shows entries the navigator has, in its order, as a screen
// reader is told them.
TEST_F(WelcomeScreensTest, TheNavigatorPictureShowsTheNavigatorsOwnEntries) {
  const testing::ScreenReaderWatch reader;
  d.Show(7);
  auto* picture = d.Screen()->findChild<QWidget*>("NavigatorPicture");
  ASSERT_NE(picture, nullptr);
  QAccessibleInterface* told = QAccessible::queryAccessibleInterface(picture);
  ASSERT_NE(told, nullptr);
  const QStringList entries = told->text(QAccessible::Description).split("; ");
  ASSERT_GT(entries.size(), 5) << told->text(QAccessible::Description).toStdString();
  // The navigator's entries in order: topics, each followed by its screens.
  std::vector<std::string> navigator;
  const TOvixNavigatorData& data = TOvixNavigatorData::Instance();
  for (int t = 0; t < data.TopicCount(); ++t) {
    const TNavigatorTopic* topic = data.GetTopic(t);
    navigator.push_back(ExpandTextVariables(topic->GetCaption()));
    for (int i = 0; i < topic->ItemCount(); ++i) navigator.push_back(ExpandTextVariables(topic->GetItem(i)->GetCaption()));
  }
  auto at = navigator.begin();
  for (const QString& entry : entries) {
    const auto found = std::find(at, navigator.end(), entry.toStdString());
    EXPECT_NE(found, navigator.end()) << "\"" << entry.toStdString() << "\" is no entry of the navigator after the one before";
    if (found != navigator.end()) at = found + 1;
  }
}

// The introduction to the navigator says what the navigator shows, and its picture draws it
// so: the screen you are on is the entry white on black (as the navigator draws its current
// entry); bold marks an item that holds data.
TEST_F(WelcomeScreensTest, TheNavigatorIntroductionSaysHowTheNavigatorMarksItsEntries) {
  // Whether an area of a picture is drawn white on black: mostly dark, with light text on it.
  const auto whiteOnBlack = [](const QImage& image, const QRect& area) {
    int dark = 0, light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const int grey = qGray(image.pixel(x, y));
        dark += grey < 60 ? 1 : 0;
        light += grey > 200 ? 1 : 0;
      }
    }
    return dark * 2 > area.width() * area.height() && light > 0;
  };
  // The navigator beside an item's screen: its current entry (inside the white lines along
  // its row's edges).
  d.Show(1301);
  QTreeWidget* tree = d.frame->navigatorFrame->navigatorTreeView;
  ASSERT_TRUE(tree->isVisible());
  QTreeWidgetItem* current = d.frame->navigatorFrame->FindNodeByText("10 - Gross interest");
  ASSERT_NE(current, nullptr);
  tree->scrollToItem(current);
  const QRect row = tree->visualItemRect(current).adjusted(0, 2, 0, -2);
  ASSERT_TRUE(whiteOnBlack(tree->viewport()->grab().toImage(), row));

  d.Show(7);
  std::string aboutCurrent, aboutBold;
  for (QLabel* l : d.Screen()->findChildren<QLabel*>()) {
    if (!l->objectName().startsWith("NoteLabel")) continue;
    const std::string text = l->text().toStdString();
    if (text.find("screen you are on") != std::string::npos) aboutCurrent = text;
    if (text.find("bold") != std::string::npos) aboutBold = text;
  }
  EXPECT_NE(aboutCurrent.find("white on black"), std::string::npos) << "the screen you are on: \"" << aboutCurrent << "\"";
  EXPECT_EQ(aboutBold.find("screen you are on"), std::string::npos) << aboutBold;
  EXPECT_NE(aboutBold.find("holds data"), std::string::npos) << "bold: \"" << aboutBold << "\"";
  // The picture draws one entry white on black, as the navigator does.
  auto* picture = d.Screen()->findChild<QWidget*>("NavigatorPicture");
  ASSERT_NE(picture, nullptr);
  const QImage drawn = picture->grab().toImage();
  std::vector<int> rows;  // the tops of the rows of an entry's height drawn so
  for (int y = 0; y + 14 <= drawn.height(); ++y)
    if (whiteOnBlack(drawn, QRect(4, y, drawn.width() - 8, 14))) rows.push_back(y);
  ASSERT_FALSE(rows.empty()) << "no entry of the picture is drawn white on black";
  EXPECT_LT(rows.back() - rows.front(), 24) << "more than one entry (18 pixels high) is drawn white on black";
}

TEST_F(WelcomeScreensTest, WelcomeTextsAnswerTheProgramNameAndYears) {
  d.Show(5);
  auto* label = ChildOfType<TTextLbl>(d.Screen(), "TextLbl1");
  ASSERT_NE(label, nullptr);
  label->Relayout();
  const std::string text = label->GetplainText();
  EXPECT_NE(text.find("Welcome to Ovix 2007"), std::string::npos) << text;
  EXPECT_NE(text.find("2006"), std::string::npos);
  d.Show(101);
  label = ChildOfType<TTextLbl>(d.Screen(), "TextLbl1");
  label->Relayout();
  EXPECT_EQ(label->GetplainText().find('@'), std::string::npos) << label->GetplainText();
}

TEST_F(WelcomeScreensTest, ScreenReaderStartAndItsShortcuts) {
  d.Show(41);
  EXPECT_EQ(d.Title(), "Ovix for vision impaired users");
  EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 42);
  EXPECT_TRUE(d.Visible(d.frame->BtnPrev));
  d.Next();
  EXPECT_EQ(d.Section(), 0);
  EXPECT_EQ(d.SubScreen(), 51);  // the update check
}

TEST_F(WelcomeScreensTest, ScreenReaderModeShowsTheHiddenStepsAndHidesThePictures) {
  d.Show(6);
  EXPECT_TRUE(d.Screen()->findChild<QLabel*>("HelpPicture")->isVisibleTo(d.Screen()));
  VisionImpairedMode = true;
  d.Show(6);
  EXPECT_EQ(d.ScreenId(), 8);  // the two picture screens are passed over in this mode
  d.Show(2);
  EXPECT_TRUE(d.Screen()->findChild<QLabel*>("StaticText1")->isVisibleTo(d.Screen()));
  EXPECT_TRUE(d.Screen()->findChild<QLabel*>("StaticText2")->isVisibleTo(d.Screen()));
  EXPECT_FALSE(d.Screen()->AutoTabOrder);
  EXPECT_EQ(NextTabStop(ChildOfType<TTextLbl>(d.Screen(), "TextLbl1")), Edit("TaxEdit1"));
  EXPECT_EQ(NextTabStop(Edit("TaxEdit1")), Edit("TaxEdit2"));
  EXPECT_EQ(NextTabStop(Edit("TaxEdit2")), ChildOfType<TTextLbl>(d.Screen(), "TextLbl4"));
}

// In screen-reader mode the tax file number box is read once as the keys come back into it:
// its focus is told, and its "456 789 127" becoming "456789127" to be edited (and back as the
// keys leave it) is told as no change of its text, which a reader would read again. What is
// typed in it is told as it goes in.
TEST_F(WelcomeScreensTest, TheTaxFileNumberBoxIsReadOnceAsTheKeysComeBackIntoIt) {
  VisionImpairedMode = true;
  d.Show(2);
  TTaxEdit* tfn = Edit("TaxEdit2");
  ASSERT_NE(tfn, nullptr);
  const testing::ScreenReaderWatch reader;
  tfn->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::keyClicks(tfn, "456789127");
  QWidget* after = NextTabStop(tfn);
  ASSERT_NE(after, nullptr);
  QTest::keyClick(tfn, Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), after);
  ASSERT_EQ(tfn->text().toStdString(), "456 789 127");
  EXPECT_EQ(reader.TextChangesOf(tfn).size(), 9u) << "each digit typed is told";
  std::size_t back = reader.told.size();
  QTest::keyClick(after, Qt::Key_Backtab);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), tfn);
  EXPECT_EQ(tfn->text().toStdString(), "456789127");
  EXPECT_EQ(reader.LastFocus(), QAccessible::queryAccessibleInterface(tfn)->text(QAccessible::Name));
  EXPECT_EQ(reader.TextChangesOf(tfn, back), std::vector<std::string>{}) << "told again as it took the focus";
  back = reader.told.size();
  QTest::keyClick(tfn, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(tfn->text().toStdString(), "456 789 127");
  EXPECT_EQ(reader.TextChangesOf(tfn, back), std::vector<std::string>{}) << "told again as it left the focus";
}

// A new user's first steps: a new file, the four personal details screens, and the file
// read back holding every answer.
TEST_F(WelcomeScreensTest, NewReturnThroughThePersonalDetailsIsSavedAndReadBack) {
  d.Show(1);
  NewFile("citizen", "123456782");
  ASSERT_EQ(d.SubScreen(), 11);
  d.Show(201);
  ASSERT_EQ(d.ScreenClass(), "TWelcome06a");
  EXPECT_EQ(d.Control(1) ? static_cast<TTaxEdit*>(d.Control(1))->ValueText() : "", "123 456 782");
  d.Screen()->findChild<QComboBox*>("TitleComboBox1")->setCurrentIndex(TitleIndexOf("MS"));
  d.Type(7, "Citizen");
  d.Type(576, "Jane");
  d.Type(577, "Mary");
  d.Screen()->findChild<QComboBox*>("cmbSex")->setCurrentIndex(1);
  d.Type(27, "15/03/1970");
  d.Screen()->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(0);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 202);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 203);
  d.Type(11, "12 Example Street");
  d.Type(13, "Canberra");
  static_cast<QComboBox*>(d.Control(14))->setCurrentIndex(0);
  d.Type(15, "2600");
  d.Type(28, "02");
  d.Type(29, "62161111");
  ChildOfType<TTaxEdit>(d.Screen(), "edtEmail")->setText("jane@example.com.au");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 204);
  d.Toggle(961);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 205);
  SaveReturnFile(DataFileName);

  ClearAllFields();
  ResetReturnFileState();
  EnteredTFN = "123456782";
  ASSERT_EQ(LoadReturnFile(DataFileName), rfOk);
  const std::pair<int, const char*> texts[] = {
      {6, "MS"},         {7, "Citizen"},   {8, "Jane Mary"}, {27, "15/03/1970"},     {11, "12 Example Street"},
      {13, "Canberra"},  {14, "ACT"},      {15, "2600"},     {21, "12 Example Street"}, {24, "ACT"},
      {28, "02"},        {29, "62161111"}, {1489, "jane@example.com.au"}, {930, "CITIZEN"}};
  for (const auto& [field, text] : texts) EXPECT_EQ(GetFieldStr(field), text) << field;
  for (int f : {2, 5, 9, 17, 19, 961}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {3, 4, 10, 18, 20}) EXPECT_FALSE(FieldChecked(f)) << f;
}

// Every screen of the welcome and personal details steps keeps its bound controls inside
// the screen and apart from each other.
TEST_F(WelcomeScreensTest, BoundControlsLieInsideTheScreenAndApart) {
  d.returnFilesInFolder = true;
  for (int id : {41, 42, 0, 1, 2, 3, 4, 5, 6, 7, 8, 101, 201, 202, 203, 204}) {
    d.frame->NavigatingBack = true;  // leaving as Prev does, without the screens' checks
    d.Show(id);
    ASSERT_EQ(d.ScreenId(), id);
    ASSERT_NE(d.Screen(), nullptr) << id;
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "screen " << id;
  }
}

}  // namespace
}  // namespace ovix::shell
