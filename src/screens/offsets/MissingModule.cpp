// The missing-module screen (7800 for the Family Tax Benefit module, 2000 for the capital
// gains module): why the module cannot run, from field 1070, and where to get it.
#include <QPushButton>

#include "platform/Settings.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ModuleLibraries.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace missingmodule_cpp {

// One section per reason code -1 to 4 (section = code + 2).
constexpr const char* kReasonText[] = {
    "<s1><S12;T1>Incorrect FTB module version<.>",
    "The Family Tax Benefit module installed on your computer is an older version than this copy of Ovix needs.",
    "Please download the latest version of the module from the Fiscora web site and install it, then come back to "
    "this part of the interview.",
    "<s2><S12;T1>Missing FTB module<.>",
    "The Family Tax Benefit claim is completed in a module of its own, and the module is not installed on your "
    "computer.",
    "Please download the module first and install it, then come back to this part of the interview.",
    "<s3><S12;T1>Incorrect FTB module version<.>",
    "The Family Tax Benefit module installed on your computer is a later version than this copy of Ovix.",
    "Please update Ovix to the latest version, then come back to this part of the interview.",
    "<s4><S12;T1>Incorrect CGT module version<.>",
    "The capital gains module installed on your computer is an older version than this copy of Ovix needs.",
    "Please download the latest version of the module and install it, then come back to this part of the "
    "interview.",
    "<s5><S12;T1>Missing CGT module<.>",
    "The capital gains worksheets are completed in a module of their own, and the module is not installed on your "
    "computer.",
    "Please download the module first and install it, then come back to this part of the interview.",
    "<s6><S12;T1>Incorrect CGT module version<.>",
    "The capital gains module installed on your computer is a later version than this copy of Ovix.",
    "Please update Ovix to the latest version, then come back to this part of the interview.",
    "<s999>",
    "Click <T1>Next<.> to go back to <T1>Getting Started<.>, the start of the interview.",
};

// The download pages of the two modules.
constexpr const char* kFamilyPageSetting = "Modules/FamilyDownloadPage";
constexpr const char* kCapitalGainsPageSetting = "Modules/CapitalGainsDownloadPage";
constexpr const char* kFamilyPage = "https://www.ovix.example/downloads/ftb";
constexpr const char* kCapitalGainsPage = "https://www.ovix.example/downloads/cgt";

// A link address ends at the first ";" or ">" of a tag: such characters cannot be part of it.
std::string LinkAddress(const char* setting, const char* fallback) {
  // The setting replaces the built-in page, and both are cut by the same loop. It is read each
  // time the screen is created, so a changed setting shows the next time the screen is built.
  std::string url = platform::settings().ReadString(setting, fallback);
  std::string out;
  for (char c : url) {
    // The result goes straight after the H of a tag, so one of these characters would end the tag
    // early and spill the rest into the visible text. Everything from the first one on is dropped:
    // "page;v=2" becomes "page". An opening "<" is cut too, since it would start another tag.
    if (c == ';' || c == '>' || c == '<') break;
    out += c;
  }
  return out;
}

// Explains why a module cannot run and offers its download page. The constructor builds the text
// for both modules and picks caption and help from the interview section; FormShow then picks the
// paragraph and link from the reason code, so the two choices rest on different values and must
// agree.
class TQFTBNoDLL : public TChildForm {
 public:
  explicit TQFTBNoDLL(QWidget* owner) : TChildForm(owner) {
    // Section 20 gives the capital gains caption and help; any other section gets those of the
    // Family Tax Benefit.
    const bool capitalGains = InterviewSection == 20;
    Caption = capitalGains ? "17 - Income - Capital gains and capital losses" : "Family Tax Benefit";
    HelpContext = capitalGains ? 325 : 43;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl1 = b.text({std::begin(kReasonText), std::end(kReasonText)});
    TextLbl1->setObjectName("TextLbl1");
    b.gap(8);
    // Both links are built at once, as sections 1 and 2 of one label, because the reason is not
    // read until FormShow.
    LinkLbl = b.text({"<s1><C12;H" + LinkAddress(kFamilyPageSetting, kFamilyPage) +
                          ">Download the latest version of this module<.>",
                      "<s2><C12;H" + LinkAddress(kCapitalGainsPageSetting, kCapitalGainsPage) +
                          ">Download the latest version of this module<.>"});
    LinkLbl->setObjectName("LinkLbl");
  }
  void FormShow() override {
    const int reason = static_cast<int>(GetFieldInt(ModuleReasonField));
    // Codes -1 to 4 map to sections 1 to 6: code 1 gives section 3, the later Family Tax Benefit
    // module. A code outside the range has no section, so the whole label is hidden rather than
    // left on an earlier choice.
    if (reason >= -1 && reason <= 4) {
      TextLbl1->show();
      TextLbl1->SetCurrentSection(reason + 2);
    } else {
      TextLbl1->hide();
    }
    // Codes up to 1 concern the family module and the others the capital gains module. There is no
    // range check here, so the link stays visible even when the reason text is hidden.
    LinkLbl->SetCurrentSection(reason <= 1 ? 1 : 2);
    // The sender is ignored: whichever button reaches the handler sets the position to screen 101.
    AnswerHandler = [](QObject*) { SetNextScreen(101); };
  }
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* LinkLbl = nullptr;
};

}  // namespace missingmodule_cpp

void RegisterMissingModuleScreen() {
  RegisterScreenClass("TQFTBNoDLL", [](QWidget* owner) {
    return CreateScreen<missingmodule_cpp::TQFTBNoDLL>(owner, "TQFTBNoDLL");
  });
}

}  // namespace ovix::shell
