// A new user's first session, through the main window as the program runs it: from the
// update offer to a new return file, through the roll-over and import questions and the
// welcome screens to the personal details; the return is saved with the program's own
// file dialog, the program closed, and the file opened again in a new run.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "support/Fakes.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace newuserwalktest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

class NewUserWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    settings.values["Rollover/SearchFolders"] = folder.path().toStdString() + "/none";
    settings.values["Import/DefaultImportFolder"] = folder.path().toStdString() + "/none";
  }
  void TearDown() override { QDir::setCurrent(previous); }

  // A run of the program: the main window with its file dialog and TFN box scripted.
  std::unique_ptr<InterviewDriver> Run() {
    auto d = std::make_unique<InterviewDriver>();
    d->main->ExecSaveBox = [this](TfrmSaveBox& box) {
      box.edtFName->setText(QString::fromStdString(typedName));
      box.btnAction->click();
      return box.result() == QDialog::Accepted;
    };
    d->main->InputQuery = [this](const std::string&, const std::string&, std::string& value) {
      value = typedTfn;
      return true;
    };
    return d;
  }
  static void Choose(InterviewDriver& d, const char* combo, int index) {
    auto* c = d.Screen()->findChild<QComboBox*>(combo);
    ASSERT_NE(c, nullptr) << combo;
    c->setCurrentIndex(index);
  }

  testing::FakeSettings settings;
  QTemporaryDir folder;
  QString previous;
  std::string typedName = "citizen";
  std::string typedTfn = "123 456 782";
};

TEST_F(NewUserWalkTest, NewReturnThroughThePersonalDetailsIsSavedClosedAndOpenedAgain) {
  auto d = Run();
  d->Show(51);  // where the interview starts
  d->Next();
  ASSERT_EQ(d->ScreenId(), 1) << "no return files yet: straight to a new one";
  d->Type(930, "citizen");
  d->Type(1, "123 456 782");
  d->Next();
  const std::string file = folder.path().toStdString() + "/CITIZEN.TAX";
  ASSERT_EQ(DataFileName, file);
  ASSERT_EQ(d->ScreenId(), 11);  // last year's return?
  d->No();
  ASSERT_EQ(d->ScreenId(), 21);  // a record keeping tool?
  d->No();
  std::vector<int> seen;
  for (int i = 0; i < 8 && d->ScreenId() != 201; ++i) {
    seen.push_back(d->ScreenId());
    d->Next();
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 7, 8, 101}));
  ASSERT_EQ(d->ScreenId(), 201);

  Choose(*d, "TitleComboBox1", TitleIndexOf("MS"));
  d->Type(7, "Citizen");
  d->Type(576, "Jane");
  Choose(*d, "cmbSex", 1);
  d->Type(27, "15/03/1970");
  Choose(*d, "ComboBox1", 0);
  d->Next();
  ASSERT_EQ(d->ScreenId(), 202);
  d->Next();
  ASSERT_EQ(d->ScreenId(), 203);
  d->Type(11, "12 Example Street");
  d->Type(13, "Canberra");
  static_cast<QComboBox*>(d->Control(14))->setCurrentIndex(0);  // ACT
  d->Type(15, "2600");
  d->Next();
  ASSERT_EQ(d->ScreenId(), 204);
  d->Type(21, "3 Home Road");
  d->Type(23, "Hall");
  d->Type(25, "2618");
  EXPECT_TRUE(d->Messages().empty()) << d->Messages().front();

  // Saved through the program's own dialog, over the file the new-file screen made.
  d->Answer(MsgResult::Yes);  // "File exists - Overwrite?"
  d->main->SaveBtn->click();
  ASSERT_EQ(d->Messages().size(), 1u);
  EXPECT_EQ(d->Messages().back(), "File exists - Overwrite?");
  EXPECT_FALSE(DataModified);
  d->main->close();
  EXPECT_EQ(d->Messages().size(), 1u) << "nothing unsaved, nothing asked";
  d.reset();

  // A new run opens it with its TFN and resumes on the home address.
  d = Run();
  d->main->OpenReturn();
  d->Settle();
  EXPECT_EQ(DataFileName, file);
  EXPECT_EQ(d->ScreenId(), 204);
  const std::pair<int, const char*> texts[] = {{1, "123 456 782"}, {6, "MS"}, {7, "Citizen"}, {8, "Jane"},
                                               {27, "15/03/1970"}, {11, "12 Example Street"}, {13, "Canberra"},
                                               {14, "ACT"}, {15, "2600"}, {21, "3 Home Road"}, {23, "Hall"},
                                               {25, "2618"}, {930, "CITIZEN"}};
  for (const auto& [field, text] : texts) EXPECT_EQ(GetFieldStr(field), text) << field;
  for (int f : {2, 5, 9, 17}) EXPECT_TRUE(FieldChecked(f)) << f;
}

}  // namespace newuserwalktest_cpp
}  // namespace ovix::shell
