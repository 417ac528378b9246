// The Medicare items summary (7601): the values of items M1 and M2 in one label. An item's
// number opens its help, its description jumps to its first screen; what holds data is
// bold in the title's colour, and item M2 marks a screen that waits for review.
#include <cctype>

#include "screens/medicare/MedicareScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/SummaryScreens.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/ItemCodes.h"

#include <QPushButton>

namespace ovix::shell {

namespace medicaresummary_cpp {

// One line: the item's number (with its help topic) and description (with its first
// screen), or a description with the field whose value ends the line.
struct Line {
  const char* item;   // "M01", "M02", or "" for a value line
  const char* text;
  int help;           // the number's help topic
  int link;           // the description's screen, or the field of a value line
  bool icon;          // the item's review mark in front
};

constexpr Line kLines[] = {
    {"M01", "Medicare levy reduction or exemption", 42, 7401, false},
    {"", "Number of dependent children and students", 0, 113, false},
    {"", "Full 1.5% levy exemption - number of days", 0, 114, false},
    {"", "Half 1.5% levy exemption - number of days", 0, 116, false},
    {"", "", 0, 0, false},
    {"M02", "Medicare levy surcharge (MLS)", 860, 7501, true},
    {"", "Covered for WHOLE period", 0, 120, false},
    {"", "Number of days NOT liable for surcharge", 0, 117, false},
    {"", "Number of dependent children", 0, 118, false},
};

std::string MarkUp(const Line& l) {
  const std::string item = l.item;
  if (item.empty()) {
    if (l.link == 0) return "";
    const std::string f = std::to_string(l.link);
    return "<AL;X50;f" + f + ">" + l.text + "<.><AR;X" + std::to_string(SummaryValueRight) + ";V" + f + "><.;AL>";
  }
  std::string s = "<AL;X0>";
  if (l.icon) s += "<i" + item + ">";
  s += "<X16;C12;f" + item + "-Number;J" + std::to_string(l.help) + ">M" + item.substr(2) + ".<.>";
  s += "<X50;f" + item + "-Caption;G" + std::to_string(l.link) + ">" + l.text + "<.>";
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int StatusOf(const std::string& item) {
  const int q = TaxQuestionFromName(item);
  return q < 0 ? 0 : TaxQuestionStatus(static_cast<TTaxQuestion>(q));
}

class TQMedSum : public TChildForm {
 public:
  explicit TQMedSum(QWidget* owner) : TChildForm(owner) {
    Caption = "Medicare Items Summary Screen";
    HelpContext = 88;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    const TSummaryLabels labels = AddSummaryLabels(this, "Medicare Items Summary Screen");
    TextLbl1 = labels.heading;
    SummaryTextLbl = labels.list;
    SummaryTextLbl->OnScreenTag = [](TTextLbl*, int id, std::string& tag) { tag = ValueTag(id); };
    SummaryTextLbl->OnFontTag = [](TTextLbl*, const std::string& tag, markup::FontState& font) { FontTag(tag, font); };
    SummaryTextLbl->OnIconTag = [](TTextLbl*, const std::string& tag, TTextLblKind& icon) {
      if (StatusOf(tag) == 1) icon = tlkAttention;
    };
    std::vector<std::string> lines;
    for (const Line& l : kLines) lines.push_back(MarkUp(l));
    SummaryTextLbl->SetText(lines);
    // 114, 115, 116 and the surcharge's days as the return now gives them.
    Recalculate();
  }

  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
  }

  static std::string ValueTag(int id) {
    if (id != 120) return FieldAsText(id);
    std::string answer;
    if (FieldAsText(120) == "X") answer = "Y";
    if (FieldAsText(119) == "X") answer = "N";
    return answer;
  }

  static void FontTag(const std::string& tag, markup::FontState& font) {
    font.bold = false;
    const std::size_t dash = tag.find('-');
    if (dash == std::string::npos) {
      if (!FieldTextEmpty(std::atoi(tag.c_str()))) {
        font.bold = true;
        if (FrameWnd) font.color = FrameWnd->TitleColourRgb;
      }
      return;
    }
    const std::string item = tag.substr(0, dash);
    const bool caption = Lower(tag.substr(dash + 1)) == "caption";
    if (item == "M01") {
      const int q = TaxQuestionFromName(item);
      if (q >= 0 && TaxQuestionHasData(static_cast<TTaxQuestion>(q))) {
        font.bold = true;
        if (caption && FrameWnd) font.color = FrameWnd->TitleColourRgb;
      }
      return;
    }
    const int status = StatusOf(item);
    if (status == 1 || status == 2) font.bold = true;
    if (status == 2 && caption && FrameWnd) font.color = FrameWnd->TitleColourRgb;
  }

  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* SummaryTextLbl = nullptr;
};

}  // namespace medicaresummary_cpp

void RegisterMedicareSummaryScreen() {
  RegisterScreenClassFactory("TQMedSum",
                             [](QWidget* owner) { return CreateScreen<medicaresummary_cpp::TQMedSum>(owner, "TQMedSum"); });
}

}  // namespace ovix::shell
