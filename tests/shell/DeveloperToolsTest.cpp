// The help desk's tools: the internals window and its options, the field inspector, and
// the interview window's developer tools of a helpdesk build.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Debugger.h"
#include "platform/WorkFolder.h"
#include "shell/ChildForm.h"
#include "shell/DeveloperTools.h"
#include "shell/FrameWnd.h"
#include "shell/InternalsWindow.h"
#include "shell/InterviewRules.h"
#include "shell/MainForm.h"
#include "shell/NavigatorFrame.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace developertoolstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

// A setting of "0" and a missing setting both give an empty variable: in the second case
// ShowRequirements "0" leaves #EnableRequirements empty, while ShowTagsOnForms "1" comes through
// as "1".
TEST(InternalVariables, ComeFromTheProgramsOwnSettings) {
  testing::FakeSettings settings;
  struct Case {
    std::map<std::string, std::string> values;
    const char* enable;
    const char* tags;
    const char* url;
  };
  for (const Case& c : std::vector<Case>{
           {{}, "", "", ""},  // no address is built in
           {{{internals::ShowRequirements, "0"}, {internals::ShowTagsOnForms, "1"}}, "", "1", ""},
           {{{internals::ShowRequirements, "1"}, {internals::RequirementsURL, "https://req.example/x"}}, "1", "",
            "https://req.example/x"},
       }) {
    // The whole map is replaced, so SetInternalVariables must also empty what is no longer set:
    // #ShowTagsOnForms is "1" after the second case and has to be "" after the third.
    settings.values = c.values;
    SetInternalVariables();
    EXPECT_EQ(TVariableManager::GetVariable("#EnableRequirements"), c.enable);
    EXPECT_EQ(TVariableManager::GetVariable("#ShowTagsOnForms"), c.tags);
    EXPECT_EQ(TVariableManager::GetVariable("#RequirementsURL"), c.url);
  }
  // The variables outlive this test, which has no fixture to clean up. A last run on empty
  // settings removes the third case's values.
  settings.values.clear();
  SetInternalVariables();
}

class InternalsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextVariables();
    CreateFieldStore();
    // This label is the name under which the settings' own preset appears, and the text that
    // Choose("Production") looks up.
    settings.values["Internals/ProductionLabel"] = "Production";
    settings.values["Internals/ProductionVerificationHost"] = "verify.prod.example";
    settings.values["Internals/ProductionLodgementHost"] = "lodge.prod.example";
    form = std::make_unique<TXVarForm>();
    // Hosts resolve from the map, so no test depends on a network or a HOSTS file. A host that a
    // test has not listed resolves to an empty string.
    form->ResolveHost = [this](const std::string& host) { return resolved[host]; };
  }
  void TearDown() override {
    form.reset();
    ClearAllFields();
  }
  // The handler is called directly because setCurrentIndex signals no change when the index is
  // already current, as when a test chooses the same preset twice. A failed assertion leaves only
  // this helper, and the calling test goes on.
  void Choose(const char* label) {
    const int index = form->cmbConnect->findText(label);
    ASSERT_GE(index, 0) << label;
    form->cmbConnect->setCurrentIndex(index);
    form->cmbConnectChange(index);
  }
  // Each cell of the column must hold an item, even an empty one, since item() returns null for a
  // cell never filled.
  std::vector<std::string> Column(QTableWidget* g, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < g->rowCount(); ++r) out.push_back(g->item(r, col)->text().toStdString());
    return out;
  }
  // Members are destroyed in reverse order, so the form, declared last, goes before the fakes and
  // the map its resolver reads.
  testing::FakeSettings settings;
  testing::FakeDialogs dialogs;
  std::map<std::string, std::string> resolved;
  std::unique_ptr<TXVarForm> form;
};

TEST_F(InternalsWindowTest, PresetsAreTheBuiltInOnesAndThoseTheSettingsName) {
  std::vector<std::string> labels;
  for (const TServerPreset& p : ServerPresets()) labels.push_back(p.label);
  // Comparing whole vectors checks the order too: the preset from the settings stands between the
  // default and the localhost entries.
  EXPECT_EQ(labels, (std::vector<std::string>{"(default settings)", "Production", "(localhost)", "(custom)"}));
}

TEST_F(InternalsWindowTest, CustomKeepsTheBoxesAndUnlocksThem) {
  // Only a box is set, with no environment key, and before FormActivate, which loads the settings
  // into the form.
  settings.values[internals::ServerBoxes[0]] = "verify.test";
  form->FormActivate();
  // Boxes without an environment: custom, unlocked.
  EXPECT_EQ(form->cmbConnect->currentText().toStdString(), "(custom)");
  EXPECT_TRUE(form->cbDelusional->isChecked());
  EXPECT_TRUE(form->ServerEdits[0]->isEnabled());
  // Filling the form from the settings does not count as a change by the user.
  EXPECT_FALSE(form->Modified);

  Choose("(localhost)");
  EXPECT_EQ(form->ServerEdits[0]->text().toStdString(), "localhost");
  EXPECT_EQ(form->ServerEdits[1]->text().toStdString(), "verification/x40403.asp");
  EXPECT_FALSE(form->ServerEdits[0]->isEnabled());
  // A disabled box refuses typing but still accepts setText. The text serves as a marker: if
  // choosing custom rewrote the boxes, "kept.example" would be gone.
  form->ServerEdits[0]->setText("kept.example");
  Choose("(custom)");
  EXPECT_EQ(form->ServerEdits[0]->text().toStdString(), "kept.example");
  EXPECT_TRUE(form->ServerEdits[0]->isEnabled());
  EXPECT_TRUE(form->Modified);
}

TEST_F(InternalsWindowTest, ClosingAfterAPresetAsksToSave) {
  form->FormActivate();
  struct Case {
    MsgResult answer;
    bool closes;
    bool saved;
  };
  // The order matters, as the settings are not reset between answers: Yes comes last because the
  // environment key it saves would stay and spoil the checks for Cancel and No.
  for (const Case c : {Case{MsgResult::Cancel, false, false}, Case{MsgResult::No, true, false},
                       Case{MsgResult::Yes, true, true}}) {
    // The preset is chosen again on each pass so that there is a change to ask about, whatever the
    // previous answer left behind.
    Choose("(localhost)");
    dialogs.Answer(c.answer);
    EXPECT_EQ(form->FormCloseQuery(), c.closes);
    // count() is used because operator[] would insert the missing key and make the environment
    // look saved.
    EXPECT_EQ(settings.values.count(internals::ServerEnvironment) == 1, c.saved);
  }
  EXPECT_EQ(dialogs.Texts().back(), "Options have changed.\r\n\r\nDo you want to save changes?");
  EXPECT_EQ(settings.values[internals::ServerEnvironment], "(localhost)");
  EXPECT_EQ(settings.values[internals::ServerBoxes[2]], "localhost");
  EXPECT_FALSE(form->Modified);
  // Unchanged options close without a question.
  dialogs.shown.clear();
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(InternalsWindowTest, TheHostCheckOnlySaysWhereTheServersPoint) {
  form->FormActivate();
  // The addresses are set before the preset is chosen, because the check runs as part of that
  // choice.
  resolved["verify.prod.example"] = "192.168.1.20";  // a test host where production is expected
  resolved["lodge.prod.example"] = "203.0.113.7";
  Choose("Production");
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(dialogs.Texts()[0],
            "Your HOSTS file verify.prod.example is not set up for the Production environment (it points to "
            "192.168.1.20).\r\n");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Warning);
}

TEST_F(InternalsWindowTest, TheFieldsPageListsAndFindsFields) {
  // The fields are set out of order (7, 394, 3, 404) to show that the grid sorts by number, and
  // before FormActivate, which fills it.
  SetFieldStr(7, "Citizen");
  SetFieldVal(394, 52000);
  SetFieldChecked(3);
  auto list = std::make_unique<StringList>();
  list->push_back("ACME");
  list->push_back("1200");
  // The store takes ownership of the list; the local pointer is null from here on.
  SetFieldLst(404, std::move(list));
  form->FormActivate();
  EXPECT_EQ(Column(form->sgFields, 0), (std::vector<std::string>{"3", "7", "394", "404"}));
  EXPECT_EQ(Column(form->sgFields, 2), (std::vector<std::string>{"dtCheckbox", "dtSmallStr", "dtCurrency", "dtList"}));
  // Row 3 is field 404. Its value cell gives the item count, then one item to a line.
  EXPECT_EQ(form->sgFields->item(3, 4)->text().toStdString(), "<b>List</b>: 2 items\nACME\n1200\n");
  // The tag of the lodgment file, when the field has one.
  EXPECT_FALSE(form->sgFields->item(1, 1)->text().isEmpty());

  form->cmbDataType->setCurrentIndex(form->cmbDataType->findText("dtCurrency"));
  form->PopulateFields();
  EXPECT_EQ(Column(form->sgFields, 0), (std::vector<std::string>{"394"}));
  form->cmbDataType->setCurrentIndex(0);
  form->cbNulls->setChecked(true);
  form->PopulateFields();
  // With empty fields included there is one row for each field number, which also shows that index
  // 0 of the type box filters nothing out.
  EXPECT_EQ(form->sgFields->rowCount(), MaxFieldNumber);

  // Finding goes on from the row after the start and wraps round.
  form->cbNulls->setChecked(false);
  form->PopulateFields();
  // The rows are now 3, 7, 394 and 404. A start of -1 makes row 0 the first one searched.
  EXPECT_EQ(TXVarForm::FindNext(form->sgFields, "Citizen", -1), 1);
  // The search runs through rows 2, 3 and 0 and ends on the start row itself, so a single match is
  // found again.
  EXPECT_EQ(TXVarForm::FindNext(form->sgFields, "Citizen", 1), 1);
  EXPECT_EQ(TXVarForm::FindNext(form->sgFields, "citizen", 0), -1);  // letter case counts
  // Part of a cell's text is enough. From row 2 the search tries row 3 (dtList), wraps, and stops
  // at row 0 (dtCheckbox) before it gets back to dtCurrency.
  EXPECT_EQ(TXVarForm::FindNext(form->sgFields, "dtC", 2), 0);
}

TEST_F(InternalsWindowTest, TheRulesPageRunsTheImplementedRules) {
  form->FormActivate();
  const int all = form->sgVRXRules->rowCount();
  ASSERT_GT(all, 0);
  form->cbImplemented->setChecked(true);
  form->PopulateRules();
  const int implemented = form->sgVRXRules->rowCount();
  // Strictly fewer: the full list must contain rules that are not implemented, or the filter would
  // prove nothing.
  EXPECT_LT(implemented, all);
  for (const std::string& man : Column(form->sgVRXRules, 1)) EXPECT_EQ(man, "Y");
  form->cbForceResult->setChecked(true);
  form->cbResultTrue->setChecked(true);
  form->PopulateRules();
  // Forcing a result changes what the rules report, not which are listed. cbImplemented is still
  // checked, so the count stays the same.
  EXPECT_EQ(form->sgVRXRules->rowCount(), implemented);
  for (const std::string& result : Column(form->sgVRXRules, 3)) EXPECT_EQ(result, "True");
  EXPECT_GT(form->sgVRXTags->rowCount(), 0);
}

TEST(FieldInspector, GetsAndSetsOneField) {
  CreateFieldStore();
  SetFieldVal(394, 52000.5);
  SetFieldStr(7, "Citizen");
  SetFieldUnchecked(3);
  TfrmGetTag form;
  struct Case {
    const char* tag;
    const char* value;
    int type;  // radio button
  };
  // Tags 0, 2313 and "x" are refused as tags. 1500 is accepted, but its type has no value to show,
  // so its radio button is checked beside the message. A type of -1 means no button is examined.
  for (const Case c : {Case{"0", "Invalid Tag", -1}, Case{"2313", "Invalid Tag", -1}, Case{"x", "Invalid Tag", -1},
                       Case{"394", "52000.5", 1}, Case{"7", "Citizen", 5}, Case{"1500", "Unsupported Data Type", 6}}) {
    form.edtTag->setText(c.tag);
    // Several cases expect the same message, so the box is emptied to prove that this click wrote
    // it.
    form.edtValue->clear();
    form.btnGetIt->click();
    EXPECT_EQ(form.edtValue->text().toStdString(), c.value) << c.tag;
    if (c.type >= 0) { EXPECT_TRUE(form.rgDataType[static_cast<std::size_t>(c.type)]->isChecked()) << c.tag; }
  }
  form.edtTag->setText("394");
  form.edtValue->setText("12.25");
  form.btnSetIt->click();
  // 12.25 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(GetFieldVal(394), 12.25L);
  form.edtValue->setText("not a number");
  form.btnSetIt->click();
  // Text that is no number stores 0; the earlier 12.25 is not kept.
  EXPECT_EQ(GetFieldVal(394), 0);

  // A check field: "Set It" first only shows the box; then it sets the state shown.
  form.edtTag->setText("3");
  form.cbChecked->hide();
  form.cbChecked->setChecked(true);
  form.btnSetIt->click();
  EXPECT_FALSE(FieldChecked(3));
  // isHidden tells whether the box itself was hidden. isVisible would be false either way, as the
  // form is never shown.
  EXPECT_FALSE(form.cbChecked->isHidden());
  form.btnSetIt->click();
  EXPECT_TRUE(FieldChecked(3));
  ClearAllFields();
}

// The interview window of a helpdesk build.
class DeveloperToolsTest : public ::testing::Test {
 protected:
  static std::unique_ptr<InterviewDriver> Driver(bool helpdesk, bool debugger) {
    // Both switches count only while the driver is built and are put back before it is returned,
    // so the tests themselves run with HelpdeskMode false.
    HelpdeskMode = helpdesk;
    platform::SetDebuggerAttached(debugger);
    auto d = std::make_unique<InterviewDriver>();
    HelpdeskMode = false;
    platform::SetDebuggerAttached(std::nullopt);
    return d;
  }
};

TEST_F(DeveloperToolsTest, TheDeliveredBuildHasNone) {
  // The debugger is attached here, which shows that it brings no tools without the helpdesk mode.
  auto d = Driver(false, true);
  EXPECT_EQ(d->frame->DevTools, nullptr);
  // The buttons are looked up by object name: they must not exist at all, not merely be hidden.
  for (const char* name : {"JumpBtn", "btnScan", "btnBack", "btnDump", "btnPrint", "BtnPrevInspect", "btnInternals"})
    EXPECT_EQ(d->frame->findChild<QPushButton*>(name), nullptr) << name;
}

TEST_F(DeveloperToolsTest, JumpScanAndBackMoveByScreenNumber) {
  auto d = Driver(true, false);
  TDeveloperTools* tools = d->frame->DevTools;
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->btnInternals->text().toStdString(), "Tags");
  EXPECT_EQ(tools->pmInternals, nullptr);  // no debugger: no menu
  std::string typed = "1302";
  tools->InputQuery = [&](const std::string& caption, const std::string& prompt, std::string& value) {
    EXPECT_EQ(caption, "Jump");
    EXPECT_EQ(prompt, "Enter screen number to jump to: ");
    value = typed;
    return true;
  };
  tools->JumpBtnClick();
  EXPECT_EQ(d->ScreenId(), 1302);
  EXPECT_FALSE(d->Visible(d->frame->BtnYes));
  EXPECT_FALSE(d->main->NewBtn->isHidden());
  EXPECT_FALSE(d->frame->Jumping);

  struct Case {
    int from;
    bool forward;
    int to;
  };
  // Past a section's last sub-screen to the next section; back from sub-screen 1 to the
  // last of the section before; section 82 stays on its last. Numbers without a screen are
  // stepped over both ways (section 13's screens end at 1304, its numbers at 1325): the
  // screen cycle would go back from them to the screen shown, and the scan never pass them.
  for (const Case c : {Case{1302, true, 1303}, Case{1325, true, 1401}, Case{1304, true, 1401}, Case{1401, false, 1304},
                       Case{1302, false, 1301}, Case{8221, true, 8221}}) {
    // The position is set directly, without showing a screen, so a number that has none can be a
    // start: 1325 splits into section 13 and sub-screen 25.
    InterviewSection = c.from / 100;
    InterviewSubScreen = c.from % 100;
    if (c.forward) tools->btnScanClick();
    else tools->btnBackClick();
    EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, c.to) << c.from;
  }
  d->dialogs.shown.clear();
  // A confirmed but empty entry moves nowhere: the position stays at 8221, where the last case
  // ended.
  typed = "";
  tools->JumpBtnClick();
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 8221);
}

TEST_F(DeveloperToolsTest, DumpHistoryAndTheScreensName) {
  auto d = Driver(true, false);
  TDeveloperTools* tools = d->frame->DevTools;
  d->Show(1301);
  d->Show(1302);
  const std::string file = tools->btnDumpClick();
  EXPECT_EQ(file, platform::WorkFolder() + "OVIX1302.bmp");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
  EXPECT_EQ(d->Messages().back(), "Screen image saved to the file " + file);

  // Twelve entries against a limit of ten: the list runs from the newest, 211, back to 202, and
  // the oldest two, 101 and 201, drop out.
  ScreenHistory = {101, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211};
  tools->BtnPrevInspectClick();
  EXPECT_EQ(d->Messages().back(),
            "The last 10 screens are: \r\n\r\n211\r\n210\r\n209\r\n208\r\n207\r\n206\r\n205\r\n204\r\n203\r\n202\r\n");

  QTest::mouseDClick(d->frame->TaxEstimateFrame->screenIdStaticText, Qt::LeftButton);
  EXPECT_EQ(d->frame->TaxEstimateFrame->screenIdStaticText->text().toStdString(), "TQ09_02");

  // Without a debugger there is no menu on this button, and a click brings up the tag form
  // directly.
  tools->btnInternalsClick();
  ASSERT_NE(tools->TagForm, nullptr);
  EXPECT_TRUE(tools->TagForm->isVisible());
}

TEST_F(DeveloperToolsTest, WithADebuggerTheMenuOffersTheRequirementsWhenEnabled) {
  auto d = Driver(true, true);
  TDeveloperTools* tools = d->frame->DevTools;
  ASSERT_NE(tools->pmInternals, nullptr);
  for (const char* enabled : {"", "1"}) {
    TVariableManager::SetVariable("#EnableRequirements", enabled);
    // The menu item follows the variable each time this handler runs, so a change takes effect
    // without building the window again.
    tools->pmInternalsPopup();
    EXPECT_EQ(tools->miRequirements->isVisible(), *enabled != '\0');
  }
  TVariableManager::SetVariable("#EnableRequirements", "");
}

TEST(HelpdeskPresentation, TheHelpdeskSeesTheNavigatorEarlierAndKeepsTheViewSwitch) {
  struct Case {
    int section, sub;
    bool helpdesk;
    std::optional<int> mode;
    ButtonState button;
  };
  // Helpdesk mode alone changes the result for the same screen: 2/4 goes from mode 0 with the
  // button disabled to mode 3 with it enabled. It is not so everywhere, since 2/8 and 13/2 give
  // mode 0 and leave the button alone even for the helpdesk.
  for (const Case c : {Case{2, 4, false, 0, ButtonState::Disabled}, Case{2, 4, true, 3, ButtonState::Enabled},
                       Case{2, 8, true, 0, ButtonState::Unchanged}, Case{3, 12, false, std::nullopt, ButtonState::Unchanged},
                       Case{3, 12, true, 0, ButtonState::Enabled}, Case{13, 2, true, 0, ButtonState::Unchanged},
                       Case{13, 1, true, 3, ButtonState::Unchanged}, Case{1, 1, true, 0, ButtonState::Disabled},
                       Case{82, 1, true, 3, ButtonState::Enabled}}) {
    PresentationInputs in;
    in.section = c.section;
    in.sub = c.sub;
    in.helpdesk = c.helpdesk;
    bool uncheck = false;
    const SectionPresentation p = PresentSection(in, uncheck);
    // Both sides are optional, so "no mode given" differs from mode 0: 3/12 must give no mode
    // outside the helpdesk and 0 within it.
    EXPECT_EQ(p.sidePanelMode, c.mode) << c.section << "/" << c.sub << " " << c.helpdesk;
    EXPECT_EQ(p.interviewButton, c.button) << c.section << "/" << c.sub << " " << c.helpdesk;
  }
}

}  // namespace developertoolstest_cpp
}  // namespace ovix::shell
