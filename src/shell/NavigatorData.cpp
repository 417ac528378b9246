/*
 * Builds the navigator's two-level list from one fixed table and answers which entry belongs to a
 * screen. The first use of the single instance runs the constructor, which walks the table,
 * expands the text variables in each caption and hangs each item under the topic last met. Topics
 * own their items and the list owns its topics, so the plain pointers handed out stay good until
 * the instance is released. Selection is a flag on each entry, kept here apart from whatever
 * widget shows the list.
 */
#include "shell/NavigatorData.h"

#include <algorithm>

#include "shell/KernelHooks.h"
#include "store/Format.h"

namespace ovix::shell {

namespace navigatordata_cpp {

const char* BoolText(bool v) { return v ? "True" : "False"; }

// The entries of the program's navigator, topic lines with an empty number of "-".
struct Entry {
  // An empty string marks an item without a question number, which still belongs to the topic
  // above it.
  const char* number;  // "-" for a topic
  const char* caption;
  // Not unique: 501 stands for both "Salary and wages" and "Lump sum payments", and 310 for a
  // topic and its first item.
  int screenId;
};

// Order matters here: a "-" row opens a topic and the rows after it become its items, so the table
// has to begin with a topic. Screen numbers need not rise (T3 has 5301 after T2's 5601), because
// the lookup scans the whole list.
constexpr Entry kEntries[] = {
    {"-", "Welcome", 3},
    {"", "Our commitment to you", 3},
    {"", "Ovix <@TaxYear> Overview", 5},
    {"", "Frequently Asked Questions", 8},
    {"-", "Getting started", 101},
    {"", "Messages", 102},
    {"-", "Personal details", 201},
    {"", "Change of name", 202},
    {"", "Current postal address", 203},
    {"", "Different home address", 204},
    {"", "Do you have to lodge a tax return this year", 205},
    {"", "Will you need to lodge an Australian tax return in the future", 218},
    {"", "Simplified tax system", 219},
    {"", "Did you have a spouse at any time during <@LastYear>-<@TaxYear>", 230},
    {"", "Electronic Funds Transfer", 226},
    {"", "Consent to repay FAO debt", 228},
    {"-", "Pre-filling", 310},
    {"", "Download data", 310},
    {"", "Download status", 324},
    {"-", "Income", 401},
    {"1", "Salary and wages", 501},
    {"2", "Allowances, earnings, tips, director's fees etc.", 601},
    {"3", "Lump sum payments", 501},
    {"4", "Eligible termination payments", 701},
    {"5", "Australian Government allowances and payments", 801},
    {"6", "Australian Government pensions and allowances", 901},
    {"7", "Other Australian pensions or annuities", 1001},
    {"8", "Attributed personal services income", 1101},
    {"9", "Total reportable fringe benefits amounts", 1201},
    {"10", "Gross interest", 1301},
    {"11", "Dividends", 1401},
    {"", "Managed Funds", 301},
    {"12", "Partnerships", 1502},
    {"12", "Trusts", 1506},
    {"13", "Personal services income (PSI)", 1601},
    {"14", "Net income or loss from business", 1701},
    {"15", "Deferred non-commercial business losses", 1801},
    {"16", "Net farm management deposits or withdrawals", 1901},
    {"17", "Capital gains", 2001},
    {"18", "Foreign entities", 2201},
    {"19", "Foreign source income and foreign assets or property", 2301},
    {"20", "Rent", 2401},
    {"21", "Bonuses from life insurance companies and friendly societies", 2501},
    {"22", "Special professional income", 2601},
    {"22", "Other income", 2603},
    {"", "Income Summary", 2701},
    {"-", "Deductions", 3501},
    {"D1", "Work related car expenses", 3601},
    {"D2", "Work related travel expenses", 3701},
    {"D3", "Work related clothing, laundry and dry cleaning expenses", 3801},
    {"D4", "Work related self-education expenses", 3901},
    {"D5", "Other work related expenses", 4001},
    {"D6", "Low value pool deduction", 4101},
    {"D7", "Interest and dividend deductions", 4201},
    {"D8", "Gifts or donations", 4301},
    {"D9", "Deductible amount of UPP of Australian pension or annuity", 4401},
    {"D10", "Cost of managing tax affairs", 4501},
    {"D11", "Australian film industry incentives", 4601},
    {"D12", "Deductible amount of UPP of foreign pension or annuity", 4701},
    {"D13", "Personal superannuation contributions", 4801},
    {"D14", "Deduction for project pool", 4901},
    {"D15", "Other deductions", 5001},
    {"L1", "Tax losses of earlier income years", 5101},
    {"", "Deduction Summary", 5201},
    {"-", "Tax offsets", 5401},
    {"T1", "Spouse (without dependent child or student), Child-housekeeper or Housekeeper", 5501},
    {"T2", "Senior Australians", 5601},
    {"T3", "Pensioners", 5301},
    {"T4", "Superannuation annuity or pension", 5701},
    {"T5", "Private health insurance", 5801},
    {"T6", "30% Child Care Tax Rebate", 2801},
    {"T7", "Baby bonus", 7910},
    {"T8", "Superannuation contributions on behalf of your spouse", 6101},
    {"T9", "Zone or Overseas forces", 6201},
    {"T10", "20% tax offset on net medical expenses over the threshold amount", 6301},
    {"T11", "Parent, spouse's parent or invalid relative", 6401},
    {"T12", "Landcare and water facility", 6501},
    {"T13", "Mature age worker - net income from working", 6510},
    {"T14", "Entrepreneurs tax offset", 6551},
    {"T15", "Other tax offsets", 6601},
    {"", "Tax Offset Summary", 6701},
    {"-", "Other Items", 6801},
    {"C1", "Credit for interest on early payments", 6901},
    {"A1", "Under 18", 7001},
    {"A2", "Part-year tax-free threshold", 7101},
    {"A3", "Family Trust Distribution Tax", 7201},
    {"", "Other Items Summary", 7303},
    {"-", "Medicare items", 7304},
    {"M1", "Medicare levy reduction or exemption", 7401},
    {"M2", "Medicare levy surcharge", 7501},
    {"", "Medicare Items Summary", 7601},
    {"-", "Spouse Details", 7701},
    {"-", "Family tax benefit - tax claim", 7801},
    {"-", "HELP/SFSS", 7901},
    {"-", "Tax Estimate", 8101},
    {"-", "Printing", 8103},
    {"-", "Lodgment", 8201},
};

// Returns the pointer by reference, so that building and releasing the instance change the same
// slot. It is null before the first use and again after a release.
TOvixNavigatorData*& InstanceSlot() {
  static TOvixNavigatorData* instance = nullptr;
  return instance;
}

}  // namespace navigatordata_cpp

TNavigatorItem::TNavigatorItem(std::string questionNumber, std::string caption, int screenId)
    : fQuestionNumber(std::move(questionNumber)), fCaption(std::move(caption)), fScreenId(screenId) {}

std::string TNavigatorItem::AsText() const {
  using navigatordata_cpp::BoolText;
  return "fQuestionNumber: '" + fQuestionNumber + "'; fCaption: '" + fCaption + "'; fScreenId: " +
         IntToStr(fScreenId) + "; fEnabled: " + BoolText(fEnabled) + "; fSelected: " + BoolText(fSelected);
}

// Pads the number to two digits and puts "Y" before one that has no letter: "1" gives "Y01", "D4"
// gives "D04" and "T10" stays "T10".
std::string ItemCodeOf(const TNavigatorItem& item) {
  const std::string& n = item.GetQuestionNumber();
  // The match is on the exact caption, so rewording "Managed Funds" in the table would lose its
  // code. Topics have no number either and end here with an empty code.
  if (n.empty()) return item.GetCaption() == "Managed Funds" ? "MF" : "";
  std::string letter;
  std::string digits = n;
  if (!n.empty() && (n[0] < '0' || n[0] > '9')) {
    letter = n.substr(0, 1);
    digits = n.substr(1);
  }
  // What follows the optional letter must be one or two digits; a letter alone, three digits or a
  // second letter gives no code.
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return {};
  if (letter.empty()) letter = "Y";
  return letter + (digits.size() == 1 ? "0" : "") + digits;
}

TNavigatorTopic::TNavigatorTopic(std::string caption, int screenId)
    : TNavigatorItem(std::string(), std::move(caption), screenId) {}

std::string TNavigatorTopic::AsText() const {
  return "(" + TNavigatorItem::AsText() + "); fItems: (Count: " + IntToStr(ItemCount()) + ")";
}

TNavigatorItem* TNavigatorTopic::AddItem(std::string questionNumber, std::string caption, int screenId) {
  // Each item is allocated on its own, so the pointer returned stays valid when the vector grows
  // and moves its elements.
  fItems.push_back(std::make_unique<TNavigatorItem>(std::move(questionNumber), std::move(caption), screenId));
  return fItems.back().get();
}

// The navigator frame uses this to leave an open topic without highlight while one of its items
// carries the selection.
bool TNavigatorTopic::HasSelectedItem() const {
  return std::any_of(fItems.begin(), fItems.end(), [](const auto& i) { return i->GetSelected(); });
}

// Compares addresses, not numbers or captions, since two entries can share either a question
// number or a screen.
bool TNavigatorTopic::ContainsItem(const TNavigatorItem* item) const {
  return std::any_of(fItems.begin(), fItems.end(), [item](const auto& i) { return i.get() == item; });
}

TNavigatorTopic* TCustomNavigatorData::AddTopic(std::string caption, int screenId) {
  topics_.push_back(std::make_unique<TNavigatorTopic>(std::move(caption), screenId));
  return topics_.back().get();
}

// Screen 1505 finds "Partnerships" (1502), the nearest start at or below it, as "Trusts" begins
// only at 1506.
TNavigatorItem* TCustomNavigatorData::FindItemByScreenId(int target) const {
  int best = 0;
  TNavigatorItem* found = nullptr;
  const auto consider = [&](TNavigatorItem* entry) {
    // The strict comparison keeps the first of equal numbers, so 501 finds "Salary and wages".
    // With best starting at 0, an entry needs a positive screen number to be found.
    if (best < entry->ScreenId() && entry->ScreenId() <= target) {
      best = entry->ScreenId();
      found = entry;
    }
  };
  for (const auto& topic : topics_) {
    consider(topic.get());
    for (int i = 0; i < topic->ItemCount(); ++i) consider(topic->GetItem(i));
  }
  // A section is the screen number divided by 100 without remainder. Screen 2900 comes nearest to
  // 2801, but section 28 is not 29, so it has no entry.
  if (found && found->GetSection() != target / 100) return nullptr;
  return found;
}

TNavigatorTopic* TCustomNavigatorData::FindTopicOf(const TNavigatorItem* item) const {
  for (const auto& topic : topics_) {
    if (topic->ContainsItem(item)) return topic.get();
  }
  return nullptr;
}

void TCustomNavigatorData::SetAllSelected(bool value) {
  for (const auto& topic : topics_) {
    topic->SetSelected(value);
    for (int i = 0; i < topic->ItemCount(); ++i) topic->GetItem(i)->SetSelected(value);
  }
}

void TCustomNavigatorData::SelectItem(TNavigatorItem* item) {
  // Clearing comes before the null check, so a null item leaves nothing selected.
  SetAllSelected(false);
  if (!item) return;
  item->SetSelected(true);
  // When the entry is itself a topic no topic holds it, so it is then the only one selected.
  if (TNavigatorTopic* topic = FindTopicOf(item)) topic->SetSelected(true);
}

TOvixNavigatorData& TOvixNavigatorData::Instance() {
  auto*& slot = navigatordata_cpp::InstanceSlot();
  if (!slot) slot = new TOvixNavigatorData();
  return *slot;
}

// Destroys every entry, so pointers taken from the list, such as those the navigator's tree nodes
// keep, must not be used afterwards. Resetting the slot lets a later Instance() build a new list;
// with no instance the call does nothing.
void TOvixNavigatorData::ReleaseInstance() {
  auto*& slot = navigatordata_cpp::InstanceSlot();
  delete slot;
  slot = nullptr;
}

// The base class cannot make this call from its own constructor, where the pure virtual
// BuildTopics has no override in force yet.
TOvixNavigatorData::TOvixNavigatorData() { BuildTopics(); }

void TOvixNavigatorData::BuildTopics() {
  TNavigatorTopic* topic = nullptr;
  for (const auto& e : navigatordata_cpp::kEntries) {
    // Expanded once, as the list is built: a text variable that changes later shows only after a
    // release and a new build.
    const std::string caption = ExpandTextVariables(e.caption);
    // The "-" is only a marker and is not passed on; the topic is made with an empty number.
    if (std::string(e.number) == "-") topic = AddTopic(caption, e.screenId);
    else if (topic) topic->AddItem(e.number, caption, e.screenId);
  }
}

}  // namespace ovix::shell
