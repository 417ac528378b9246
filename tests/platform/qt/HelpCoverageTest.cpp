// Every help request a user can make opens a written topic: the More button and every link
// of every screen of the catalogue (the yellow column help of the tables among them), every
// line of the check message list and every entry of the review list; and every written
// topic is readable and can be reached from the contents.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextDocument>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/WarningPass.h"
#include "platform/qt/HelpTestSupport.h"
#include "platform/qt/HelpTopics.h"
#include "platform/qt/QtPlatform.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::platform::qt {
namespace helpcoveragetest_cpp {

using shell::TChildForm;

// A help request: its context, the screen it is made on or about, and where it comes from.
struct Request {
  int context;
  int screen;
  std::string from;
};

// The help jumps of a marked-up text ("J" and the context, alone or among other commands of
// a tag), in every section of the text.
std::vector<int> JumpsOf(const std::vector<std::string>& lines) {
  static const QRegularExpression tag(QStringLiteral("<([^<>]*)>"));
  static const QRegularExpression jump(QStringLiteral("^J(\\d{1,5})$"));
  std::vector<int> jumps;
  for (const std::string& line : lines) {
    auto tags = tag.globalMatch(QString::fromLatin1(line.c_str()));
    while (tags.hasNext()) {
      for (const QString& command : tags.next().captured(1).split(';')) {
        if (const auto m = jump.match(command); m.hasMatch()) jumps.push_back(m.captured(1).toInt());
      }
    }
  }
  return jumps;
}

// What a screen lets the user open: its More button and the links of its texts.
void AddRequestsOf(const TChildForm* s, int screen, const std::string& how, std::vector<Request>& out) {
  if (!s) return;
  const std::string name = std::to_string(screen) + " " + s->ClassName + " (" + how + ")";
  out.push_back({s->HelpContext, s->HelpScreenId >= 0 ? s->HelpScreenId : screen, name + ": More"});
  for (const shell::TTextLbl* label : s->TextLabels()) {
    for (int jump : JumpsOf(label->Text())) {
      out.push_back({jump, screen, name + ": link in " + label->objectName().toStdString()});
    }
  }
}

// Every screen of the catalogue as it is made in its section, and as the interview shows it
// there (a screen may choose its help as it shows).
std::vector<Request> ScreenRequests(testing::InterviewDriver& d) {
  std::vector<Request> requests;
  for (const shell::CatalogueEntry& e : shell::CatalogueEntries()) {
    const shell::CatalogueChoice choice = shell::ChooseScreenClass(e.id);
    if (!choice.found || choice.module) continue;
    InterviewSection = e.id / 100;
    InterviewSubScreen = e.id % 100;
    std::unique_ptr<TChildForm> made(shell::CreateScreenOfClass(choice.className, d.frame));
    EXPECT_TRUE(made) << e.id << " " << choice.className;
    AddRequestsOf(made.get(), e.id, "made", requests);
    made.reset();
    d.Jump(e.id);
    AddRequestsOf(d.Screen(), d.ScreenId(), "shown", requests);
  }
  return requests;
}

bool Written(int topic) { return HelpTopicExists(topic); }

class HelpCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetValidationMessages(); }
  void TearDown() override { ResetValidationMessages(); }
  testing::InterviewDriver d;
};

TEST_F(HelpCoverageTest, TheTableReadsWithoutErrorsAndNamesWrittenTopics) {
  const HelpTopicTable& table = HelpTopics();
  EXPECT_TRUE(table.errors.empty()) << table.errors.front();
  for (int topic : table.Topics()) EXPECT_TRUE(Written(topic)) << "the table names topic " << topic;
  // No context the table maps has a topic of its own: its line would never be read.
  for (const auto& [context, topic] : table.contexts) EXPECT_FALSE(Written(context)) << context;
}

TEST_F(HelpCoverageTest, EveryHelpRequestOfEveryScreenOpensAWrittenTopic) {
  const std::vector<Request> requests = ScreenRequests(d);
  ASSERT_FALSE(requests.empty());
  for (const Request& r : requests) {
    const int topic = ResolveHelpTopic(r.context, r.screen);
    EXPECT_TRUE(Written(topic) && topic != 0) << r.from << ": context " << r.context << " opens " << topic;
    // The table names every context a screen can open, so that it opens the same topic
    // wherever it is asked for.
    if (r.context != 0) {
      EXPECT_TRUE(Written(ResolveHelpTopic(r.context))) << r.from << ": context " << r.context << " is not mapped";
    }
  }
}

TEST_F(HelpCoverageTest, EveryScreenNumberOpensTheTopicOfItsPart) {
  // Check messages and review entries open the topic of the screen they point at; every
  // number a screen of the interview can have (sections 0 to 82) has one.
  for (int screen = 0; screen <= 8299; ++screen) {
    const int topic = ResolveHelpTopic(0, screen);
    ASSERT_TRUE(Written(topic) && topic != 0) << "screen " << screen;
  }
}

// The lines the error and warning passes report over a return, with the topic each opens.
struct Reported {
  std::string text;
  int topic;
};
std::vector<Reported> ReportedLines() {
  std::vector<Reported> lines;
  for (std::size_t i = 0; i < ValidationMessages.size() && i < MaxValidationMessages; ++i) {
    const int topic = ResolveHelpTopic(ValidationHelpContexts[i], ValidationScreenIds[i]);
    EXPECT_TRUE(Written(topic) && topic != 0) << ValidationMessages[i] << ": screen " << ValidationScreenIds[i]
                                              << ", context " << ValidationHelpContexts[i];
    lines.push_back({ValidationMessages[i], topic});
  }
  return lines;
}
int TopicOfLine(const std::vector<Reported>& lines, const std::string& code) {
  for (const Reported& l : lines) {
    if (l.text.rfind(code + " ", 0) == 0) return l.topic;
  }
  ADD_FAILURE() << code << " was not reported";
  return -1;
}

TEST_F(HelpCoverageTest, CheckMessagesOpenTheTopicOfTheirItem) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    bool errors;  // the error pass, else the warning pass
    const char* code;
    int topic;
  };
  const Case cases[] = {
      {"an empty return: the personal details", [] { SetFieldDefaults(); }, true, "V17", 13},
      {"a negative base-year income of the baby bonus", FillReturnWithBabyBonusErrorAndWorkExpenses, true, "V23", 78},
      {"work expenses over $300: keep written evidence", FillReturnWithBabyBonusErrorAndWorkExpenses, false, "TE5002",
       77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreateFieldStore();
    ResetValidationMessages();
    c.fill();
    if (c.errors) RunErrorEdits(false);
    else RunWarningEdits();
    const std::vector<Reported> lines = ReportedLines();
    EXPECT_EQ(TopicOfLine(lines, c.code), c.topic);
  }
}

TEST_F(HelpCoverageTest, EveryReviewEntryOpensTheTopicOfItsScreen) {
  CreateFieldStore();
  RegisterReviewItems();
  int entries = 0;
  for (const std::string& key : shell::CatalogueClassNames()) {
    MarkForReview(key);
    ResetValidationMessages();
    ReportFirstReviewError();
    if (!ValidationMessages.empty()) {
      ++entries;
      ASSERT_EQ(ValidationHelpContexts[0], ReviewHelpContext);
      ReportedLines();
    }
    UnmarkForReview(key);
  }
  EXPECT_GT(entries, 0);
  // The interest table downloaded from the bank is reviewed on the interest screens.
  MarkForReview("TQ09_02");
  ResetValidationMessages();
  ReportFirstReviewError();
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_EQ(ResolveHelpTopic(ValidationHelpContexts[0], ValidationScreenIds[0]), 123);
}

// The topics a page links to: written topic numbers, 0 for the contents; web links are left out.
std::vector<int> LinksOf(const std::string& html, const std::string& page) {
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  static const QRegularExpression topic(QStringLiteral("^(\\d{1,6})\\.html$"));
  std::vector<int> links;
  auto it = href.globalMatch(QString::fromStdString(html));
  while (it.hasNext()) {
    const QString target = it.next().captured(1);
    if (target.startsWith("http://") || target.startsWith("https://")) continue;
    if (target == "contents.html") {
      links.push_back(0);
      continue;
    }
    const auto m = topic.match(target);
    EXPECT_TRUE(m.hasMatch()) << page << " links to " << target.toStdString();
    if (m.hasMatch()) links.push_back(m.captured(1).toInt());
  }
  return links;
}

TEST_F(HelpCoverageTest, EveryTopicIsReadableAndItsLinksOpenWrittenTopics) {
  InitTextVariables();
  static const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
  static const QRegularExpression heading(QStringLiteral("<h1>([^<]+)</h1>"));
  static const QRegularExpression variable(QStringLiteral("<@([^<>]+)>"));
  for (int n : HelpTopicNumbers()) {
    const std::string page = std::to_string(n) + ".html";
    const QString raw = QString::fromStdString(HelpFileText(page));
    const QString html = QString::fromStdString(HelpTopicHtml(n));
    // A title for the contents and a heading that says the same.
    const auto t = title.match(html);
    const auto h = heading.match(html);
    ASSERT_TRUE(t.hasMatch() && h.hasMatch()) << page;
    EXPECT_EQ(t.captured(1), h.captured(1)) << page;
    // Every figure of the year it takes from the text variables has a value.
    auto refs = variable.globalMatch(raw);
    while (refs.hasNext()) {
      const std::string name = "@" + refs.next().captured(1).toStdString();
      EXPECT_FALSE(TVariableManager::GetVariable(name).empty()) << page << " uses " << name;
    }
    EXPECT_FALSE(html.contains("<@")) << page;
    // Some text below its heading.
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = doc.toPlainText().simplified();
    EXPECT_GT(text.size(), h.captured(1).size() + 60) << page << ": " << text.toStdString();
    for (int link : LinksOf(html.toStdString(), page)) EXPECT_TRUE(Written(link)) << page << " links to " << link;
  }
}

TEST_F(HelpCoverageTest, EveryTopicCanBeReachedFromTheContents) {
  std::set<int> reached = {0};
  std::deque<int> pages = {0};
  while (!pages.empty()) {
    const int page = pages.front();
    pages.pop_front();
    for (int link : LinksOf(HelpTopicHtml(page), std::to_string(page))) {
      if (Written(link) && reached.insert(link).second) pages.push_back(link);
    }
  }
  for (int n : HelpTopicNumbers()) EXPECT_TRUE(reached.count(n)) << n << " cannot be reached from the contents";
}

}  // namespace helpcoveragetest_cpp
}  // namespace ovix::platform::qt
