// The return's items as the screens name them: the first screens of each item carry the
// catalogue's caption, and every "item N" a screen's text refers the user to is an item of
// this return, the one about what the sentence speaks of.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "shell/ChildForm.h"
#include "shell/NavigatorData.h"
#include "shell/TextLbl.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenTexts.h"

namespace ovix::testing {
namespace {

// ---- the captions of the items' screens ----

struct ItemCaption {
  int section;
  const char* caption;
};
// The catalogue's caption of the first titled screen of each income and deduction item.
constexpr ItemCaption kItemCaptions[] = {
    {5, "1 & 3 - Income - Salary or Wages"},
    {6, "2 - Income - Allowances, Earnings, Tips, Director's Fees, etc."},
    {7, "4 - Income - Eligible Termination Payments"},
    {8, "5 - Income - Australian Government Allowances and Payments"},
    {9, "6 - Income - Australian Government Pensions and Allowances"},
    {10, "7 - Income - Other Australian Pensions or Annuities"},
    {11, "8 - Income - Attributed Personal Services Income"},
    {12, "9 - Income - Total Reportable Fringe Benefits Amount"},
    {13, "10 - Income - Gross Interest"},
    {14, "11 - Income - Dividends"},
    {15, "12 - Income - Partnerships"},
    {16, "13 - Income - Personal Services Income"},
    {17, "14 - Income - Net Income or Loss from Business"},
    {18, "15 - Income - Deferred Non-Commercial Business Losses"},
    {19, "16 - Income - Net Farm Management Deposits or Withdrawals"},
    {21, "17 - Income - Capital gains and capital losses"},
    {22, "18 - Income - Foreign Entities"},
    {23, "19 - Income - Foreign Source Income"},
    {24, "20 - Income - Rent"},
    {25, "21 - Income - Bonuses from Life Insurance Companies and Friendly Societies"},
    {26, "22 - Income - Special Professional Income"},
    {36, "D1 - Deductions - Work Related Car Expenses"},
    {37, "D2 - Deductions - Work Related Travel Expenses"},
    {38, "D3 - Deductions - Work related clothing, laundry and dry cleaning expenses"},
    {39, "D4 - Deductions - Work Related Self-Education Expenses"},
    {40, "D5 - Deductions - Other Work Related Expenses"},
    {41, "D6 - Deductions - Low value pool deduction"},
    {42, "D7 - Deductions - Interest and Dividends"},
    {43, "D8 - Deductions - Gifts or Donations"},
    {44, "D9 - Deductible amount of UPP of Australian Pension or Annuity"},
    {45, "D10 - Deductions - Cost of Managing Tax Affairs"},
    {46, "D11 - Deductions - Australian Film Industry Incentives"},
    {47, "D12 - Deductible Amount of UPP of a Foreign Pension or Annuity"},
    {48, "D13 - Deductions - Personal Superannuation Contributions"},
    {49, "D14 - Deductions - Deduction for project pool"},
    {50, "D15 - Deductions - Other Deductions"},
    {51, "L1 - Losses - Tax Losses of Earlier Income Years"},
};

TEST(ItemNumberingTest, TheScreensOfEachItemCarryTheCataloguesCaption) {
  InterviewDriver d;
  std::map<int, std::set<std::string>> titles;  // by section
  for (const ScreenVisit& v : EveryScreenVisit()) {
    if (!v.context.empty()) continue;
    ShowVisit(d, v);
    titles[d.ScreenId() / 100].insert(d.Title());
  }
  EndVisits(d);
  for (const ItemCaption& c : kItemCaptions) {
    EXPECT_TRUE(titles[c.section].count(c.caption)) << "section " << c.section << ": " << c.caption;
  }
  // The dash between an item's code, its part of the return and its name stands between
  // blanks ("T1 - Tax Offsets - ..."): one glued to a word on one side only is a slip.
  static const std::regex glued(R"([A-Za-z0-9]- |[A-Za-z0-9]-$| -[A-Za-z0-9])");
  for (const auto& [section, inSection] : titles) {
    for (const std::string& title : inSection) EXPECT_FALSE(std::regex_search(title, glued)) << section << ": " << title;
  }
}

// ---- the items the texts refer to ----

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What the user reads on a screen, a text at a time: every section of the marked-up texts,
// the captions, and the captions of buttons and boxes.
std::vector<std::string> TextsOf(const shell::TChildForm* screen) {
  std::vector<std::string> texts;
  for (shell::TTextLbl* l : shell::FindTextLabels(screen)) {
    if (!l->isVisibleTo(screen) || dynamic_cast<shell::TReviewLabel*>(l)) continue;
    const int shown = l->CurrentSection();
    std::set<int> sections = TextSections(l->Text());
    sections.insert(shown);
    for (int s : sections) {
      l->SetCurrentSection(s);
      l->Relayout();
      texts.push_back(l->GetplainText());
    }
    l->SetCurrentSection(shown);
    l->Relayout();
  }
  for (const QLabel* l : screen->findChildren<QLabel*>())
    if (l->isVisibleTo(screen)) texts.push_back(l->text().toStdString());
  for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(screen)) texts.push_back(b->text().toStdString());
  return texts;
}

// The sentences of a text, blanks run together.
std::vector<std::string> Sentences(const std::string& text) {
  std::vector<std::string> out;
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    if (c == ' ' && (s.empty() || s.back() == ' ')) continue;
    s += c;
    const bool end = (c == '.' || c == '?' || c == '!') && (i + 1 == text.size() || text[i + 1] == ' ');
    if (end) {
      out.push_back(s);
      s.clear();
    }
  }
  if (!s.empty()) out.push_back(s);
  return out;
}

// The words that show a sentence speaks of an item: those of its caption in the navigator,
// and the other words the screens use for it.
std::map<std::string, std::vector<std::string>> ItemWords() {
  static const std::set<std::string> common = {"and", "or", "of", "the", "for", "from", "etc", "your", "other",
                                              "amount", "amounts", "income", "with", "without", "over", "under",
                                              "deductions", "deduction", "tax", "offset", "offsets", "related",
                                              "work", "australian", "total", "net", "loss", "items"};
  std::map<std::string, std::vector<std::string>> words;
  const auto& data = shell::TOvixNavigatorData::Instance();
  for (int t = 0; t < data.TopicCount(); ++t) {
    const shell::TNavigatorTopic* topic = data.GetTopic(t);
    for (int i = 0; i < topic->ItemCount(); ++i) {
      const shell::TNavigatorItem* item = topic->GetItem(i);
      if (item->GetQuestionNumber().empty()) continue;
      std::string word;
      for (char c : Lower(item->GetCaption()) + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
          word += c;
          continue;
        }
        if (word.size() >= 4 && !common.count(word)) words[item->GetQuestionNumber()].push_back(word);
        word.clear();
      }
    }
  }
  const std::map<std::string, std::vector<std::string>> also = {
      {"4", {"termination", "etp", "lump sum"}},
      {"7", {"pension", "annuity", "annuities"}},
      {"10", {"interest"}},
      {"11", {"dividend", "franking"}},
      {"12", {"partnership", "trust", "distribution", "managed fund"}},
      {"13", {"personal services"}},
      {"14", {"business"}},
      {"17", {"capital gain", "cgt"}},
      {"19", {"foreign", "overseas", "new zealand"}},
      {"20", {"rent", "rental"}},
      {"22", {"other income", "professional", "election"}},
      {"D1", {"car"}},
      {"D5", {"decline in value", "depreciation", "washing machine"}},
      {"D6", {"low-value", "low value"}},
      {"D8", {"gift"}},
      {"T1", {"spouse"}},
      {"M2", {"surcharge"}},
  };
  for (const auto& [item, more] : also) words[item].insert(words[item].end(), more.begin(), more.end());
  return words;
}

// The sentence has a word that starts with `word`.
bool Mentions(const std::string& sentence, const std::string& word) {
  for (std::size_t at = sentence.find(word); at != std::string::npos; at = sentence.find(word, at + 1)) {
    if (at == 0 || !std::isalpha(static_cast<unsigned char>(sentence[at - 1]))) return true;
  }
  return false;
}

struct Reference {
  std::string item;
  bool single;  // the only item of its reference: "item 19", not "items 12, 17 and 19"
};

// The items a sentence refers to: "item 19", "items 12, 17 and 19", "items D1 to D4",
// "Item T11".
std::vector<Reference> References(const std::string& sentence) {
  static const std::regex ref(R"(\b[Ii]tems?\s+([A-Z]?\d+(?:(?:\s*,\s*|\s+and\s+|\s+or\s+|\s+to\s+)[A-Z]?\d+)*))");
  static const std::regex number(R"([A-Z]?\d+)");
  std::vector<Reference> out;
  for (auto m = std::sregex_iterator(sentence.begin(), sentence.end(), ref); m != std::sregex_iterator(); ++m) {
    const std::string list = (*m)[1];
    const auto first = std::sregex_iterator(list.begin(), list.end(), number);
    const bool single = std::distance(first, std::sregex_iterator()) == 1;
    for (auto n = first; n != std::sregex_iterator(); ++n) out.push_back({n->str(), single});
  }
  return out;
}

TEST(ItemNumberingTest, EveryItemATextRefersToIsTheItemOfWhatItSpeaksOf) {
  const auto words = ItemWords();
  InterviewDriver d;
  std::set<std::string> problems;
  for (const ScreenVisit& v : EveryScreenVisit()) {
    if (!v.context.empty()) continue;
    const int shown = ShowVisit(d, v);
    for (const std::string& text : TextsOf(d.Screen())) {
      const std::vector<std::string> sentences = Sentences(text);
      for (std::size_t i = 0; i < sentences.size(); ++i) {
        for (const Reference& r : References(sentences[i])) {
          const auto item = words.find(r.item);
          const std::string where = "screen " + std::to_string(shown) + ": item " + r.item + " in \"" + sentences[i] + "\"";
          if (item == words.end()) {
            problems.insert(where + " is no item of the return");
            continue;
          }
          // A list or range of items names them for what they are; one item is named for
          // what its sentence, or the one before, speaks of.
          if (!r.single) continue;
          const std::string said = Lower((i > 0 ? sentences[i - 1] + " " : std::string()) + sentences[i]);
          const bool about = std::any_of(item->second.begin(), item->second.end(),
                                         [&said](const std::string& w) { return Mentions(said, w); });
          if (!about) problems.insert(where + " is not about that item");
        }
      }
    }
  }
  EndVisits(d);
  EXPECT_EQ(std::vector<std::string>(problems.begin(), problems.end()), std::vector<std::string>{});
}

// The reading of references and sentences the test above rests on.
TEST(ItemNumberingTest, ReferencesAreReadFromTheirSentences) {
  const struct {
    const char* sentence;
    std::vector<std::string> items;
  } cases[] = {
      {"Do not include interest from overseas (item 19).", {"19"}},
      {"Ovix puts its amounts at items 12, 17 and 19 for you.", {"12", "17", "19"}},
      {"Do not include expenses of cars, travel, clothing or self-education (items D1 to D4).", {"D1", "D4"}},
      {"- item 12, label N - distribution from partnerships", {"12"}},
      {"claimed at item T11 is the last component", {"T11"}},
      {"For each item of the return", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> items;
    for (const Reference& r : References(c.sentence)) {
      items.push_back(r.item);
      EXPECT_EQ(r.single, c.items.size() == 1) << c.sentence;
    }
    EXPECT_EQ(items, c.items) << c.sentence;
  }
  EXPECT_EQ(Sentences("One item.  Two\nlines: still two? Three"),
            (std::vector<std::string>{"One item.", "Two lines: still two?", "Three"}));
  // A word counts where one starts ("rent", not the end of "current").
  EXPECT_TRUE(Mentions("the rental property", "rent"));
  EXPECT_FALSE(Mentions("your current work", "rent"));
}

}  // namespace
}  // namespace ovix::testing
