/*
 * Offers deduction information for sixteen occupation groups, as a short label on question screens
 * and as a summary screen behind its link. Both texts are built from one table, with a numbered
 * section for each group, so a single category number picks matching sections in the two labels. A
 * click on the link records the screen on show in the frame window and goes to the summary, whose
 * answer handler later turns that record back into an interview section and sub-screen. The label
 * text is the same for every taxpayer; only the section chosen by ShowOccupationSection depends on
 * the occupation.
 */
#include "shell/OccupationLbl.h"

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MarkupWrap.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"

namespace ovix::shell {

namespace occupationlbl_cpp {

// One row of the table. Both text builders read it, so a changed row alters the question label and
// the summary together.
struct Group {
  const char* name;     // as the label names the group
  const char* heading;  // as the summary names it after "Did you know"
  // Pieces of one running paragraph, not separate lines: a sentence may run on from one string to
  // the next, and the breaks on screen are made later by the wrapping.
  std::vector<const char*> tips;
  int helpContext;  // the "More information" topic; 0 for none
};

// In the order of the occupation groups (1 to 16).
const std::vector<Group>& Groups() {
  // A row's place is its section number: airline employees are 1, nurses 10, truck drivers 16.
  // Moving or inserting a row shifts the sections after it away from their occupation categories,
  // and a row added at the end stays hidden until OccupationGroupCount is raised as well.
  static const std::vector<Group> groups = {
      {"airline employees", "... what airline employees can claim?",
       {"You may claim the cost of your uniform and its laundry, overtime meals paid for under an award",
        "allowance, and the accommodation and meals of a layover when your employer does not pay them.",
        "You cannot claim your travel between home and the airport, or grooming and hair care."},
       249},
      {"defence force members", "... what defence force members can claim?",
       {"You may claim compulsory uniform items you paid for, their cleaning, the cost of keeping fit when",
        "your duties require a fitness above the general standard, and union or association fees.",
        "You cannot claim items supplied by the defence force, or your travel between home and the base."},
       250},
      {"building workers", "... what building and construction workers can claim?",
       {"You may claim protective clothing and boots, the tools and equipment you use at work (their decline",
        "in value when they cost over $300), and travel between work sites during the day.",
        "You cannot claim your travel between home and a regular site, or plain work clothes."},
       251},
      {"cleaners", "... what cleaners can claim?",
       {"You may claim protective clothing, gloves and footwear, the cleaning products and equipment you buy",
        "for your work, and travel between the places you clean on the same day.",
        "You cannot claim your travel between home and your usual place of work."},
       252},
      {"lawyers", "... what lawyers and paralegals can claim?",
       {"You may claim practising certificate fees, professional association fees, legal journals and",
        "seminars connected to your current work, and the cost of court robes and wigs.",
        "You cannot claim conventional business clothing or the cost of gaining your first admission."},
       253},
      {"factory workers", "... what factory workers can claim?",
       {"You may claim protective clothing and footwear, a compulsory uniform and its laundry, tools you",
        "must supply, and union fees.",
        "You cannot claim your travel between home and the factory, or meals eaten during a normal shift."},
       254},
      {"hairdressers", "... what hairdressers can claim?",
       {"You may claim the scissors, combs and other tools you use at work, a compulsory uniform, protective",
        "aprons, and courses that keep your skills current.",
        "You cannot claim your own grooming, hair care or conventional clothing."},
       255},
      {"hospitality employees", "... what hospitality workers can claim?",
       {"You may claim a compulsory uniform or protective clothing and their laundry, knives and other tools",
        "you must supply, and union fees.",
        "You cannot claim the cost of meals eaten during your shift or your travel between home and work."},
       256},
      {"journalists", "... what journalists and presenters can claim?",
       {"You may claim the newspapers, magazines and subscriptions you need for your work, the costs of",
        "researching a story, and the equipment you must supply (its decline in value).",
        "You cannot claim personal grooming or conventional clothing, even when you appear on screen."},
       0},
      {"nurses", "... what nursing industry employees can claim?",
       {"You may claim a compulsory uniform, protective shoes and their laundry, watches and stethoscopes",
        "(their decline in value), professional registration fees and courses related to your work.",
        "You cannot claim your travel between home and the hospital or conventional clothing."},
       257},
      {"performing artists", "... what performing artists can claim?",
       {"You may claim costumes, make-up used in performances, agent's fees, coaching that maintains your",
        "skills, and travel between venues.",
        "You cannot claim conventional clothing or the general upkeep of your appearance."},
       258},
      {"police officers", "... what police officers can claim?",
       {"You may claim compulsory uniform items you paid for and their cleaning, association fees, and the",
        "equipment you must supply for your duties.",
        "You cannot claim items your employer supplies or your travel between home and the station."},
       259},
      {"real estate employees", "... what real estate agents can claim?",
       {"You may claim the car expenses of showing properties and visiting clients, your licence renewal,",
        "mobile phone calls for work, and advertising you pay for yourself.",
        "You cannot claim conventional business clothing or your travel between home and the office."},
       260},
      {"shop assistants", "... what shop assistants can claim?",
       {"You may claim a compulsory uniform and its laundry, protective clothing, and union fees.",
        "You cannot claim conventional clothing, even when your employer asks you to wear a colour, or your",
        "travel between home and the shop."},
       261},
      {"teachers", "... what teachers can claim?",
       {"You may claim teaching aids, professional journals, courses that maintain or improve your teaching",
        "skills, and the decline in value of a computer used for your work.",
        "You cannot claim the cost of gaining your teaching qualification or conventional clothing."},
       262},
      {"truck drivers", "... what truck drivers can claim?",
       {"You may claim the meals and accommodation of an overnight trip that your employer does not pay,",
        "licence renewals for special licences, log books, and protective clothing.",
        "You cannot claim your travel between home and the depot or the cost of your first licence."},
       263},
  };
  return groups;
}

class TQEmpSum : public TChildForm {
 public:
  explicit TQEmpSum(QWidget* owner) : TChildForm(owner) {
    Caption = "Occupation summary";
    HelpContext = 176;
    ShowPrevButton = true;
    ShowCloseButton = true;
    TScreenBuilder b(this);
    // The label takes the sections of all groups here; FormShow then picks the one to display.
    OccupationLbl = b.text(OccupationSummaryText());
    OccupationLbl->setObjectName("OccupationLbl");
  }
  void FormShow() override {
    // The category is read at each showing rather than at construction, so a changed occupation is
    // picked up by a screen that already exists.
    ShowOccupationSection(OccupationLbl);
    AnswerHandler = [](QObject*) {
      if (!FrameWnd) return;
      const int id = FrameWnd->SummaryReturnScreenId;
      // A record of -1 names no screen to go back to: the interview moves on to the first
      // sub-screen of the next section.
      if (id == -1) {
        InterviewSection += 1;
        InterviewSubScreen = 1;
      } else {
        // A screen id is the section times 100 plus the sub-screen, so 3407 gives section 34 and
        // sub-screen 7.
        InterviewSection = id / 100;
        InterviewSubScreen = id % 100;
      }
      // The record serves one return only; the next click on the question label's link sets it
      // again.
      FrameWnd->SummaryReturnScreenId = 0;
    };
  }
  TTextLbl* OccupationLbl = nullptr;
};

}  // namespace occupationlbl_cpp

// Gives two lines for each group, a question and a link. The first group's question reads "Are you
// one of the airline employees?" in section 1, and the link carries the summary's screen id, 3502,
// whatever the group.
std::vector<std::string> OccupationLblText() {
  std::vector<std::string> lines;
  int section = 0;
  for (const auto& g : occupationlbl_cpp::Groups()) {
    // Raised before use, so sections count from 1 as the occupation categories do.
    ++section;
    lines.push_back("<s" + std::to_string(section) + "><T1>Are you one of the " + g.name + "?<.>");
    lines.push_back("Ovix has special information on your work-related expenses: <G" +
                    std::to_string(OccupationSummaryScreenId) + ">read it here<G>.");
  }
  return lines;
}

std::vector<std::string> OccupationSummaryText() {
  std::vector<std::string> lines;
  int section = 0;
  for (const auto& g : occupationlbl_cpp::Groups()) {
    ++section;
    lines.push_back("<s" + std::to_string(section) + "><T1>Did you know<.> " + g.heading);
    lines.push_back("");
    // The tips as one paragraph, broken to fit the label.
    std::string paragraph;
    // A blank goes in front of each piece but the first, so the strings in the table need none at
    // their ends.
    for (const char* tip : g.tips) paragraph += (paragraph.empty() ? "" : " ") + std::string(tip);
    for (const std::string& line : WrapMarkupLines({paragraph}, 600)) lines.push_back(line);
    // Journalists have topic 0, so their section ends with the tips; the others get an empty line
    // and a link to their topic, such as 249 for airline employees.
    if (g.helpContext != 0) {
      lines.push_back("");
      lines.push_back("<J" + std::to_string(g.helpContext) + "><T4>More information<.>");
    }
  }
  return lines;
}

// Places the label with all its sections but chooses none; ShowOccupationSection does that for the
// taxpayer's occupation.
TTextLbl* AddOccupationLbl(TScreenBuilder& b) {
  TTextLbl* l = b.note(tlkDirection, OccupationLblText());
  l->setObjectName("OccupationLbl");
  l->OnScreenClick = [](TTextLbl*, int screenId) {
    if (!FrameWnd) return;
    // Recorded before the move, while InterviewScreenId still stands for the question screen; the
    // summary's answer handler reads it to find the way back.
    FrameWnd->SummaryReturnScreenId = InterviewScreenId;
    GotoScreenId(screenId);
  };
  return l;
}

// Serves both the question label and the summary label. A null label is ignored.
void ShowOccupationSection(TTextLbl* label) {
  if (!label) return;
  const int category = TaxpayerOccupationCategory();
  // Both ends count: categories 1 and 16 have a section, while 0 or 17 hides the label.
  if (category >= 1 && category <= OccupationGroupCount) {
    label->SetCurrentSection(category);
    // Sections differ in length, so the label is laid out again for the new one before it is
    // shown.
    label->Relayout();
    label->show();
  } else {
    label->hide();
  }
}

void RegisterOccupationSummaryScreen() {
  // Only the means of making the screen is handed over here; the screen itself is built when the
  // function is called with an owner.
  RegisterScreenClass("TQEmpSum", [](QWidget* owner) {
    return CreateScreen<occupationlbl_cpp::TQEmpSum>(owner, "TQEmpSum");
  });
}

}  // namespace ovix::shell
