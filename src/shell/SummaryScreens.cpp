// The screens that ask nothing: the four summaries that list the items of a part of the
// return with their amounts (income 2701, deductions 5201, tax offsets 6701, other items
// 7303) and the five overviews that open a part (401, 3501, 5401, 6801, 7304). A summary
// recomputes the return when it is made, marks the items that hold data or need review,
// opens an item's help from its number and jumps to its screens from its caption.
#include <QPushButton>
#include <QScrollArea>
#include <cmath>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenCatalogue.h"
#include "shell/SummaryScreens.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/ForeignIncome.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ItemCodes.h"
#include "store/OpenReturnState.h"

namespace ovix::shell {

namespace summaryscreens_cpp {

// One line of a summary: an item (code, number, caption, help topic, first screen) and the
// fields shown right-aligned at their x positions; a line without a code is a plain text
// line (a heading, a total).
struct Line {
  // Key that ties a line to its tax question: MarkUp writes it into the icon and font tags, and
  // the screen's handlers turn it back into a question with TaxQuestionFromName. Two lines may
  // share a code, as the L01 lines do, and then take their bold and colour from the same status.
  const char* code;     // "" for a line that is not an item's
  const char* number;   // "" for none
  const char* caption;
  // The jump is written into the number's tag, so it has no effect on a line without a number.
  // There a value other than 0 still counts, because it keeps the line out of MarkUp's
  // right-aligned form.
  int help;             // 0: no help jump
  int screen;           // 0: no screen link
  // In kIncome this is the credit and field2 the income; the other tables put their single amount
  // here. At 0 nothing is written and x1 is ignored.
  int field1;           // 0: none
  int x1;
  int field2;           // 0: none
  int x2;
  bool bold;            // the caption in bold (totals)
  // Placed at SummaryValueRight whatever x1 says. MarkUp would write field1's amount as well, so a
  // line with text keeps field1 at 0.
  const char* text;     // shown in place of an amount
};

// An item with one amount. A smaller x sets an amount apart from the main column, as for the
// losses carried forward, 50 to the left.
constexpr Line Item(const char* code, const char* number, const char* caption, int help, int screen, int field,
                    int x = SummaryValueRight) {
  return {code, number, caption, help, screen, field, x, 0, 0, false, nullptr};
}
// Still yields a row: MarkUp returns just the opening alignment tag, which leaves a gap between
// groups.
constexpr Line Blank() { return {"", "", "", 0, 0, 0, 0, 0, 0, false, nullptr}; }
// Has no code, so it gets no icon, status styling or link; the bold flag carries over to its
// amount.
constexpr Line Total(const char* caption, int field, int x = SummaryValueRight) {
  return {"", "", caption, 0, 0, field, x, 0, 0, true, nullptr};
}

// Income (credits or tax withheld in the column before the income).
constexpr int kCreditRight = SummaryValueRight - 100;
// Fills both amount columns. A credit of 0 leaves the left column empty, and the credit's position
// is fixed so that all rows line up.
constexpr Line Income(const char* code, const char* number, const char* caption, int help, int screen, int credit,
                      int income, int incomeX = SummaryValueRight) {
  return {code, number, caption, help, screen, credit, kCreditRight, income, incomeX, false, nullptr};
}

// Fields 78, 192 and 1352 are not shown as stored: SummaryTextLblScreenTag replaces them with
// computed amounts. Changing one of these ids here without changing its case there would bring
// back the plain field. The Y09 amount stands 50 left of the column because it is not part of the
// total.
constexpr Line kIncome[] = {
    Income("Y01", "1.", "Salary or wages", 655, 501, 1347, 394),
    Income("Y02", "2.", "Allowances, earnings, tips, director's fees, etc.", 119, 601, 55, 56),
    Income("Y03", "3.", "Lump sum payments", 655, 501, 1348, 395),
    Income("Y04", "4.", "Eligible termination payments", 1169, 701, 63, 599),
    Income("Y05", "5.", "Australian Government allowances and payments", 2, 801, 64, 65),
    Income("Y06", "6.", "Australian Government pensions and allowances", 14, 901, 66, 67),
    Income("Y07", "7.", "Other Australian pensions or annuities", 667, 1001, 70, 71),
    Income("Y08", "8.", "Attributed personal services income", 398, 1101, 385, 386),
    Income("Y09", "9.", "Total reportable fringe benefits amounts (not included in total income)", 73, 1201, 0, 126,
           SummaryValueRight - 50),
    Income("Y10", "10.", "Gross interest", 123, 1301, 74, 73),
    Income("Y11", "11.", "Dividends", 29, 1401, 78, 445),
    Income("MF", "MF", "Managed Funds", 583, 0, 0, 0),
    Income("Y12", "12.", "Partnerships and trusts", 149, 1502, 1349, 446),
    Income("Y13", "13.", "Personal services income (PSI)", 478, 1601, 1350, 387),
    Income("Y14", "14.", "Net income or loss from business", 697, 1701, 1351, 364),
    Income("Y15", "15.", "Deferred non-commercial business losses", 142, 1801, 0, 392),
    Income("Y16", "16.", "Net farm management deposits or withdrawals", 740, 1901, 0, 167),
    Income("Y17", "17.", "Capital gains", 674, 2001, 0, 174),
    Income("Y18", "18.", "Foreign entities", 1047, 2201, 0, 416),
    Income("Y19", "19.", "Foreign source income and foreign assets or property", 271, 2301, 192, 418),
    Income("Y20", "20.", "Rent", 134, 2401, 0, 199),
    Income("Y21", "21.", "Bonuses from life insurance companies and friendly societies", 147, 2501, 0, 200),
    Income("Y22", "22.", "Other income", 86, 2601, 206, 432),
    Blank(),
    {"", "", "Total", 0, 0, 1352, kCreditRight, 80, SummaryValueRight, true, nullptr},
};

// The second L01 line has no number, so it gets no icon and no help jump. Its help topic of 56
// makes MarkUp treat it as an ordinary caption at x 50 instead of a right-aligned one.
constexpr Line kDeductions[] = {
    Item("D01", "D1.", "Work related car expenses", 51, 3601, 81),
    Item("D02", "D2.", "Work related travel expenses", 174, 3701, 83),
    Item("D03", "D3.", "Work-related clothing, laundry and dry-cleaning", 53, 3801, 84),
    Item("D04", "D4.", "Work related self-education expenses", 54, 3901, 86),
    Item("D05", "D5.", "Other work related expenses", 55, 4001, 88),
    Item("D06", "D6.", "Low value pool deduction", 281, 4101, 1334),
    Item("D07", "D7.", "Interest and dividend deductions", 61, 4201, 89),
    Item("D08", "D8.", "Gifts or donations", 62, 4301, 90),
    Item("D09", "D9.", "Deductible amount of undeducted purchase price of an Australian pension or annuity", 63, 4401,
         92),
    Item("D10", "D10.", "Cost of managing tax affairs", 65, 4501, 93),
    Item("D11", "D11.", "Australian film industry incentive", 264, 4601, 210),
    Item("D12", "D12.", "Deductible amount of undeducted purchase price of a foreign pension or annuity", 758, 4701,
         211),
    Item("D13", "D13.", "Personal superannuation contributions", 59, 4801, 214),
    Item("D14", "D14.", "Deduction for project pool", 18, 4901, 1304),
    Item("D15", "D15.", "Other deductions", 66, 5001, 98),
    Blank(),
    Total("Total Deductions", 95),
    Blank(),
    Item("L01", "L1.", "Tax losses of earlier income years claimed this income year", 56, 5101, 378),
    Item("L01", "", "Losses of earlier years carried forward", 56, 5101, 2042, SummaryValueRight - 50),
};

// T13 and T14 appear twice. The numbered lines carry a text that points below in place of an
// amount, and the lines after the total carry the amounts, which are not counted in it.
constexpr Line kOffsets[] = {
    Item("T01", "T1.", "Spouse (without dependent child or student), child-housekeeper or housekeeper", 797, 5501, 99),
    Item("T02", "T2.", "Senior Australians", 219, 5601, 103),
    Item("T03", "T3.", "Pensioner", 663, 5301, 68),
    Item("T04", "T4.", "Superannuation annuity and pension", 220, 5701, 109),
    Item("T05", "T5.", "Private health insurance", 214, 5801, 106),
    Item("T06", "T6.", "30% Child care tax rebate", 473, 2801, 2073),
    Item("T07", "T7.", "Baby bonus", 339, 7910, 1470, SummaryValueRight - 75),
    Item("T08", "T8.", "Superannuation contributions on behalf of your spouse", 824, 6101, 219),
    Item("T09", "T9.", "Zone or Overseas forces", 45, 6201, 220),
    Item("T10", "T10.", "20% tax offset on net medical expenses over the threshold amount", 47, 6301, 221),
    Item("T11", "T11.", "Parent, spouse's parent or invalid relative", 817, 6401, 222),
    Item("T12", "T12.", "Landcare and water facility", 628, 6501, 257),
    {"T13", "T13.", "Net income from working (supplementary section)", 291, 6510, 0, SummaryValueRight, 0, 0, false,
     "see Mature age worker below"},
    {"T14", "T14.", "Entrepreneurs tax offset", 455, 6551, 0, SummaryValueRight, 0, 0, false,
     "see Entrepreneurs tax offset below"},
    Item("T15", "T15.", "Other tax offsets", 537, 6601, 223),
    Blank(),
    Total("Total Tax Offsets", 112),
    Blank(),
    // Caption-only lines, right-aligned at x 420.
    {"T13", "", "Mature age worker (Not included in total tax offsets)", 0, 6510, 2055, SummaryValueRight, 0, 0, false,
     nullptr},
    {"T14", "", "Entrepreneurs tax offset (Not included in total tax offsets)", 0, 6551, 2115, SummaryValueRight, 0, 0,
     false,
     nullptr},
};

// Shown without review icons, since the constructor passes false for them, and without a total
// line.
constexpr Line kOtherItems[] = {
    Item("C01", "C1.", "Credit for interest on early payments", 39, 6901, 226),
    Blank(),
    Item("A01", "A1.", "Under 18", 685, 7001, 121),
    Item("A02", "A2.", "Part-year tax-free threshold", 75, 7101, 883),
    Item("A03", "A3.", "Amount on which family trust distribution tax has been paid", 633, 7201, 107),
};

std::string Num(int v) { return std::to_string(v); }

// The marked-up line of a summary; `icons` puts the item's review icon in front.
std::string MarkUp(const Line& l, bool icons) {
  // Each piece after this sets its own position and returns to left alignment where it changed it,
  // so the pieces can be left out independently. For D01 the result is the icon, the number at x
  // 16 with help jump 51, the caption at x 50 linked to screen 3601, and field 81 right-aligned at
  // SummaryValueRight.
  std::string s = "<AL;X0>";
  const std::string code = l.code;
  // All three conditions are needed: the second L01 line has a code and no number but a help
  // topic, and must stay at x 50 under the line it continues.
  const bool captionOnly = !code.empty() && *l.number == '\0' && l.help == 0;
  // The icon depends on the number too, so an item with a second line does not show its icon
  // twice.
  if (!code.empty() && icons && *l.number) s += "<i" + code + ">";
  if (*l.number) {
    // The part after the dash tells SummaryTextLblFontTag whether it is styling a number or a
    // caption, since a status colour applies to captions alone.
    s += "<X16;C12;f" + code + "-Number" + (l.help ? ";J" + Num(l.help) : "") + ">" + l.number + "<.>";
  }
  if (captionOnly) {
    s += "<AR;X420;f" + code + "-Caption" + (l.screen ? ";G" + Num(l.screen) : "") + ">" + l.caption + "<.;AL>";
  } else if (l.bold) {
    // This form drops the code and the screen link, so a bold line given either would lose it.
    s += "<X50;T1>" + std::string(l.caption) + "<.>";
  } else if (*l.caption) {
    // The link is left out when the screen is 0, as for Managed Funds, which keeps a help jump on
    // its number but leads to no screen.
    s += "<X50" + (code.empty() ? std::string() : ";f" + code + "-Caption") + (l.screen ? ";G" + Num(l.screen) : "") +
         ">" + l.caption + "<.>";
  }
  if (l.text) s += "<AR;X" + Num(SummaryValueRight) + ">" + std::string(l.text) + "<AL>";
  // Only the field's id goes into the text. The amount is supplied through OnScreenTag, which is
  // what lets a screen replace a stored field by a computed one.
  if (l.field1) s += "<AR;X" + Num(l.x1) + (l.bold ? ";T1" : "") + ";V" + Num(l.field1) + "><.;AL>";
  if (l.field2) s += "<AR;X" + Num(l.x2) + (l.bold ? ";T1" : "") + ";V" + Num(l.field2) + "><.;AL>";
  return s;
}

// Takes the table by reference so that its length is deduced; rows come out in table order, one
// string each.
template <std::size_t N>
std::vector<std::string> MarkUp(const Line (&lines)[N], bool icons) {
  std::vector<std::string> out;
  for (const Line& l : lines) out.push_back(MarkUp(l, icons));
  return out;
}

// An amount computed for the income summary: empty when `test` is below 0.001 in size,
// else the value to two places.
std::string ComputedAmount(Extended value, Extended test) {
  // Works on the size, so negative amounts are shown. A test of 0.0005 gives an empty string,
  // while a value and test of 0.004 pass and are shown as 0.00.
  if (std::fabs(static_cast<double>(test)) < 0.001) return {};
  return FormatFloat("0.00", value);
}

// FrameWnd may be null, so it is checked first. Both kinds of screen call this each time they are
// shown.
void HideMore() {
  if (FrameWnd) FrameWnd->BtnIntHelp->hide();
}

enum class Kind { Income, Deductions, Offsets, OtherItems };

// One class serves all four summaries, with kind_ choosing the table, headings and behaviour. The
// constructor turns the table into marked-up lines; the label then asks the three handlers for
// amounts, icons and fonts, so the tables hold ids and codes and never values.
class TSummaryScreen : public TChildForm {
 public:
  TSummaryScreen(QWidget* owner, Kind kind) : TChildForm(owner), kind_(kind) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    const char* heading = nullptr;
    std::vector<std::string> lines;
    switch (kind) {
      case Kind::Income:
        Caption = "Income Summary";
        HelpContext = 300;
        heading = "Income Items Summary Screen";
        lines = MarkUp(kIncome, true);
        // The column titles are not in kIncome, so they are put in front here. The bold opened
        // before the first title is closed after the second and covers both, and the two positions
        // are those of the credit and income amounts.
        lines.insert(lines.begin(), "<AR;X" + Num(kCreditRight) + ";T1>Credits/Tax Withheld<AR;X" +
                                        Num(SummaryValueRight) + ">Income<.;AL>");
        break;
      case Kind::Deductions:
        Caption = "Deductions Summary";
        HelpContext = 77;
        heading = "Deduction Items Summary Screen";
        lines = MarkUp(kDeductions, true);
        break;
      case Kind::Offsets:
        Caption = "Tax Offsets";
        heading = "Tax Offset Items Summary Screen";
        lines = MarkUp(kOffsets, true);
        break;
      case Kind::OtherItems:
        Caption = "Other Items Summary Screen";
        HelpContext = 88;
        heading = "Other Items Summary Screen";
        lines = MarkUp(kOtherItems, false);
        break;
    }
    // The shared helper builds the heading, the scrolled list and the click that opens a screen;
    // the handlers that depend on the kind of summary are added below.
    const TSummaryLabels labels = AddSummaryLabels(this, heading);
    TextLbl1 = labels.heading;
    SummaryTextLbl = labels.list;
    // The handlers are set before SetText, so a tag met while the text is being set already has
    // its handler.
    SummaryTextLbl->OnScreenTag = [this](TTextLbl*, int id, std::string& tag) { SummaryTextLblScreenTag(id, tag); };
    SummaryTextLbl->OnIconTag = [](TTextLbl*, const std::string& tag, TTextLblKind& icon) {
      SummaryTextLblIconTag(tag, icon);
    };
    SummaryTextLbl->OnFontTag = [this](TTextLbl*, const std::string& tag, markup::FontState& font) {
      SummaryTextLblFontTag(tag, font);
    };
    SummaryTextLbl->SetText(lines);

    // What the summary shows is worked out when it is made.
    auto& svc = Services();
    // Foreign income matters to this summary alone, and the tax estimate to the other items alone.
    // Both run before the derived fields are recalculated, so that last step works on whatever
    // they changed.
    if (kind == Kind::Income) CalculateForeignIncome();
    if (kind == Kind::OtherItems) svc.runTaxEstimate();
    svc.recalculateDerivedFields();
  }

  void FormShow() override {
    HideMore();
    // Leaving the income summary leads to the deductions overview, and leaving the deductions
    // summary to the tax offsets overview. The other two kinds keep the handler they already have.
    if (kind_ == Kind::Income) AnswerHandler = [](QObject*) { SetNextScreen(3501); };
    if (kind_ == Kind::Deductions) {
      AnswerHandler = [](QObject*) {
        SetNextScreen(5401);
        InterviewScreenId = 5401;
      };
    }
  }

  // Supplies the text for a field id in the list. The special cases apply to the income summary
  // alone; the same id on another summary is shown as stored.
  void SummaryTextLblScreenTag(int id, std::string& tag) const {
    if (kind_ == Kind::Income) {
      switch (id) {
        // The total of the credit column leaves out field 226, which the other items summary lists
        // as item C1, and adds field 2006, which the foreign income row also includes. With 500 in
        // field 1352, 20 in 226 and 30 in 2006 the total is 510.00.
        case 1352:
          tag = ComputedAmount(GetFieldVal(1352, true) - GetFieldVal(226, true) + GetFieldVal(2006, true),
                               GetFieldVal(1352, true) - GetFieldVal(226, true) + GetFieldVal(2006));
          return;
        // The dividends row has room for one credit, so fields 77 and 78 are added: 40 and 60 show
        // as 100.00. The sum is also the test, so two amounts that cancel out leave the column
        // empty.
        case 78: {
          const Extended credits = GetFieldVal(77, true) + GetFieldVal(78, true);
          tag = ComputedAmount(credits, credits);
          return;
        }
        // Field 2006 is added here as it is in the total, so that the row and the total agree.
        case 192: {
          const Extended credits = GetFieldVal(192, true) + GetFieldVal(2006, true);
          tag = ComputedAmount(credits, credits);
          return;
        }
        default: break;
      }
    }
    // Reached by every id without a special case, including field 80, the income total.
    tag = FieldAsText(id);
  }

  // The tag is the bare item code. An unknown code, or a status other than 1, leaves the icon as
  // the label passed it in.
  static void SummaryTextLblIconTag(const std::string& tag, TTextLblKind& icon) {
    const int q = TaxQuestionFromName(tag);
    if (q >= 0 && TaxQuestionStatus(static_cast<TTaxQuestion>(q)) == 1) icon = tlkAttention;
  }

  // Receives tags such as D01-Caption and splits them at the dash into the code and the part.
  // Without a dash the whole tag is taken as the code and the part is empty, so no colour is set.
  void SummaryTextLblFontTag(const std::string& tag, markup::FontState& font) const {
    const std::size_t dash = tag.find('-');
    const int q = TaxQuestionFromName(tag.substr(0, dash));
    // A code that names no question counts as status 0 and is styled as an item without a mark.
    const int status = q >= 0 ? TaxQuestionStatus(static_cast<TTaxQuestion>(q)) : 0;
    // Statuses 1 and 2 are both bold, and status 2 also colours the caption further down. For
    // other statuses the offsets summary keeps the weight the font came with, while the other
    // summaries clear it.
    if (status == 1 || status == 2) font.bold = true;
    else if (kind_ != Kind::Offsets) font.bold = false;
    std::string part = dash == std::string::npos ? std::string() : tag.substr(dash + 1);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (part == "caption" && status == 2 && FrameWnd) font.color = FrameWnd->TitleColourRgb;
  }

  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* SummaryTextLbl = nullptr;

 private:
  // Kept because FormShow and the tag handlers run after the constructor and still need to tell
  // the summaries apart.
  Kind kind_;
};

// ---- overviews ----

struct Overview {
  // Serves both as the name the screen is registered under and as the key
  // TOverviewScreen::FormShow compares, so a change here must be made there too.
  const char* className;
  const char* caption;
  // Set into the middle of a sentence, hence the lower case except for a proper name.
  const char* part;          // "income", "deductions", ...
  const char* summaryEntry;  // the navigator's summary entry
  // One entry per paragraph, not per displayed line.
  std::vector<const char*> about;
};

// The five overviews, in section order (made on first use).
const std::vector<Overview>& Overviews() {
  static const std::vector<Overview> overviews = {
      {
          "TQIncOvr_01", "Income Section", "income", "Income Summary",
          {"In this section you tell Ovix about the income you received in the year ended 30 June <@TaxYear>: salary and "
           "wages, allowances, government payments and pensions, interest, dividends, distributions, business income, "
           "capital gains, foreign income, rent and any other income."}},
      {
          "TQDedOvr_01", "Deduction Section", "deductions", "Deduction Summary",
          {"In this section you tell Ovix about the expenses you can claim as deductions: work related expenses, the low "
           "value pool, interest and dividend deductions, gifts, the cost of managing your tax affairs, personal "
           "superannuation contributions, other deductions and the tax losses of earlier income years."}},
      {
          "TQTaxOffOvr_01", "Tax Offset Section", "tax offsets", "Tax Offset Summary",
          {"In this section you tell Ovix about the tax offsets you may be entitled to: for a spouse or housekeeper, "
           "senior Australians and pensioners, superannuation pensions, private health insurance, the child care tax "
           "rebate, the baby bonus, zone or overseas forces, medical expenses and the other offsets."}},
      {
          "TQOthOvr_01", "Other Items Section", "other items", "Other Items Summary",
          {"In this section you tell Ovix about the other items of your return: a credit for interest on early payments, "
           "income of a person under 18, a part-year tax-free threshold and family trust distribution tax."}},
      {
          "TQMedOvr_01", "Medicare Items Section", "Medicare items", "Medicare Items Summary",
          {"In this section you tell Ovix whether you can claim a reduction of or an exemption from the Medicare levy, and "
           "whether the Medicare levy surcharge applies to you."}}
  };
  return overviews;
}

// Each paragraph is one line; the screen breaks it to the label's width.
std::vector<std::string> OverviewText(const Overview& o) {
  // Builds the same page twice as sections 1 and 2 of one text. They differ in one paragraph:
  // section 1 explains the navigator, while section 2 leaves it out and mentions the summary at
  // the end. The screen picks section 2 for a screen reader.
  std::vector<std::string> lines;
  for (int section : {1, 2}) {
    // The section tag leads the first line of each copy, so the lines that follow must stay
    // together and in order behind it.
    lines.push_back("<s" + Num(section) + "><S12;T1>" + o.caption + "<.>");
    lines.push_back("");
    for (const char* l : o.about) lines.push_back(l);
    lines.push_back("");
    lines.push_back("<T1>How to work through this section<.>");
    // This beginning is common to both sections; the branches below add the rest of the same
    // paragraph, so it ends with a space.
    std::string how = "Answer each question and click <T1>Yes<.>, <T1>No<.> or <T1>Next<.>: Ovix asks only about the "
                      "items that apply to you. ";
    if (section == 1) {
      how += std::string("Or choose an item in the <T1>Navigator<.> on the left to go straight to it. The "
                         "navigator's <T1>") +
             o.summaryEntry + "<.> entry lists the " + o.part +
             " of your return with their amounts, and takes you to any item from there.";
    } else {
      how += std::string("At the end of the section the ") + o.summaryEntry + " screen lists the " + o.part +
             " of your return with their amounts.";
    }
    lines.push_back(how);
    lines.push_back("");
    lines.push_back("To see your answers on the tax return form itself, click the <T1>View Tax Return<.> button at the "
                    "top of the window. Ovix has written to your return.");
  }
  return lines;
}

// Shows one entry of Overviews. The entry is read during construction, and just its class name is
// kept, to choose the next step when the screen is shown.
class TOverviewScreen : public TChildForm {
 public:
  TOverviewScreen(QWidget* owner, const Overview& o) : TChildForm(owner), className_(o.className) {
    Caption = o.caption;
    HelpContext = 123;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl1 = b.text(OverviewText(o));
    TextLbl1->setObjectName("TextLbl1");
    // Both sections are already in the label, so this merely switches to the one that does not
    // send the user to the navigator.
    if (ScreenReaderMode()) TextLbl1->SetCurrentSection(2);
  }
  void FormShow() override {
    HideMore();
    // The income overview goes on to salary and wages. Overviews not named here keep the handler
    // they already have.
    if (className_ == "TQIncOvr_01") AnswerHandler = [](QObject*) { GoToSalaryWages(); };
    // Past the occupation summary to the first deduction item.
    if (className_ == "TQDedOvr_01") AnswerHandler = [](QObject*) { SetNextScreen(3601); };
  }
  TTextLbl* TextLbl1 = nullptr;

 private:
  std::string className_;
};

// Ties a class name to a function that makes a new screen on each call, so a summary recomputes
// the return every time it is created. Arg is taken by value and copied into the function, which
// therefore does not depend on the caller's variable; name is kept as a pointer and must outlive
// the registration.
template <class T, class Arg>
void Register(const char* name, Arg arg) {
  RegisterScreenClass(name, [name, arg](QWidget* owner) {
    auto* s = new T(owner, arg);
    // Set after construction but before AfterCreate, so the name is in place for AfterCreate and
    // not yet inside the constructor.
    s->ClassName = name;
    s->AfterCreate();
    return static_cast<TChildForm*>(s);
  });
}

}  // namespace summaryscreens_cpp

// Lays out what the summaries share and returns both labels. The list comes back empty: the caller
// sets its tag handlers and then its text.
TSummaryLabels AddSummaryLabels(TChildForm* screen, const std::string& title) {
  TSummaryLabels labels;
  TScreenBuilder b(screen);
  labels.heading = b.text({"<T1>" + title + "<.>", "",
                           "Click on the item number (blue hyperlink) to view help for the selected item.",
                           "Click on the item description text to jump to the interview screens for that item."});
  labels.heading->setObjectName("TextLbl1");
  // The list scrolls where its rows need more room than the screen has below the heading.
  const int top = labels.heading->y() + labels.heading->height() + 8;
  QScrollArea* area = AddScrolledArea(screen, "SummaryScrollBox",
                                      QRect(10, top, TChildForm::DesignWidth - 10, TChildForm::DesignHeight - top - 4));
  // Created without a parent because setWidget below hands its ownership to the scroll area; it
  // must not be deleted separately.
  TTextLbl* list = new TTextLbl;
  list->setObjectName("SummaryTextLbl");
  list->SetBevels(bvRaised, bvLowered);
  list->SetTransparent(true);
  list->SetCalculateHeight(true);
  // Changes the size on a copy of the label's font, so its other attributes stay as they were.
  markup::FontState f = list->Font();
  f.size = 9;
  list->SetFont(f);
  // Room for the last column inside the bevel (and the screen reader's indent), and for the
  // scroll bar beside it.
  list->setGeometry(0, 0, SummaryValueRight + 15, 20);
  // The height of 20 given above is a starting value, since the label calculates its own height
  // from its text.
  area->setWidget(list);  // the area follows the list's height as its text is laid out
  // SummaryTextLblScreenClick: the item's first screen.
  list->OnScreenClick = [](TTextLbl*, int id) { GotoScreen(id / 100, id % 100); };
  labels.list = list;
  return labels;
}

// Has to run before any of these screens is asked for by name. It creates no screen itself, so
// nothing is recalculated here.
void RegisterSummaryScreens() {
  using namespace summaryscreens_cpp;
  Register<TSummaryScreen>("TQIncSum", Kind::Income);
  Register<TSummaryScreen>("TQDedSum", Kind::Deductions);
  Register<TSummaryScreen>("TQRebSum", Kind::Offsets);
  Register<TSummaryScreen>("TQOthSum", Kind::OtherItems);
  // Each registration holds its own copy of the entry, so a new overview needs just an entry in
  // the list, plus a case in FormShow if it must lead somewhere particular.
  for (const Overview& o : Overviews()) Register<TOverviewScreen>(o.className, o);
}

}  // namespace ovix::shell
