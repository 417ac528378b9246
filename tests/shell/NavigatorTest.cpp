// The navigator: its topic list and the lookup of a screen's entry, the tree that follows
// the interview and reports picks, the estimate frame, and jumps through the interview.
#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "shell/CaptionLines.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewRules.h"
#include "shell/DormantAccessibility.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/NavigatorData.h"
#include "shell/NavigatorFrame.h"
#include "shell/ScreenAccessibility.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ItemCodes.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/ScreenTexts.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace navigatortest_cpp {

using testing::InterviewDriver;

// The lines a label shows, each trimmed, joined by one blank.
constexpr auto Shown = &testing::ShownOnOneLine;

std::string Describe(const TNavigatorItem* e) {
  return e ? (e->IsTopic() ? "topic " : "item ") + e->GetCaption() + " " + std::to_string(e->ScreenId()) : "none";
}

TEST(NavigatorData, FindsTheEntryOfAScreen) {
  InitTextVariables();
  TOvixNavigatorData::ReleaseInstance();
  const TOvixNavigatorData& data = TOvixNavigatorData::Instance();
  struct Case {
    int screen;
    const char* expected;
  };
  for (const Case c : {
           Case{505, "item Salary and wages 501"},              // not "Lump sum payments", also 501
           Case{3, "topic Welcome 3"},                          // the topic before its first item
           Case{310, "topic Pre-filling 310"},
           Case{2699, "item Other income 2603"},
           Case{2702, "item Income Summary 2701"},
           Case{7950, "item Baby bonus 7910"},                  // under "Tax offsets", by number
           Case{305, "item Managed Funds 301"},
           Case{6000, "none"},                                  // 5801 lies in another section
           Case{232, "item Did you have a spouse at any time during 2006-2007 230"},
           Case{8150, "topic Printing 8103"},
           Case{2, "none"},
           Case{9999, "none"},
       }) {
    EXPECT_EQ(Describe(data.FindItemByScreenId(c.screen)), c.expected) << c.screen;
  }
}

TEST(NavigatorData, TopicsHoldTheirItemsAndSelectTogether) {
  InitTextVariables();
  TOvixNavigatorData::ReleaseInstance();
  TOvixNavigatorData& data = TOvixNavigatorData::Instance();
  EXPECT_EQ(data.TopicCount(), 15);
  EXPECT_EQ(data.GetTopic(0)->GetItem(1)->GetCaption(), "Ovix 2007 Overview");
  const TNavigatorTopic* income = data.GetTopic(4);
  EXPECT_EQ(income->GetCaption(), "Income");
  EXPECT_EQ(income->ItemCount(), 26);
  EXPECT_FALSE(data.GetTopic(14)->HasItems());

  TNavigatorItem* rent = data.FindItemByScreenId(2401);
  data.SelectItem(rent);
  EXPECT_TRUE(rent->GetSelected());
  EXPECT_TRUE(income->GetSelected());
  EXPECT_TRUE(income->HasSelectedItem());
  EXPECT_EQ(data.FindTopicOf(rent), income);
  EXPECT_EQ(data.FindTopicOf(income), nullptr);
  EXPECT_EQ(rent->AsText(), "fQuestionNumber: '20'; fCaption: 'Rent'; fScreenId: 2401; fEnabled: True; fSelected: True");
  EXPECT_EQ(data.GetTopic(14)->AsText(),
            "(fQuestionNumber: ''; fCaption: 'Lodgment'; fScreenId: 8201; fEnabled: True; fSelected: False); "
            "fItems: (Count: 0)");
  data.SelectItem(data.FindItemByScreenId(3601));
  EXPECT_FALSE(rent->GetSelected());
  EXPECT_FALSE(income->GetSelected());
  data.SetAllSelected(false);
}

TEST(NavigatorData, ItemsThatHoldAnswersAreMarked) {
  InitTextVariables();
  CreateFieldStore();
  TOvixNavigatorData& data = TOvixNavigatorData::Instance();
  struct Case {
    int screen;
    const char* code;
  };
  for (const Case c : {Case{501, "Y01"}, Case{2603, "Y22"}, Case{3601, "D01"}, Case{5101, "L01"}, Case{6601, "T15"},
                       Case{7501, "M02"}, Case{301, "MF"}, Case{2701, ""}, Case{204, ""}}) {
    EXPECT_EQ(ItemCodeOf(*data.FindItemByScreenId(c.screen)), c.code) << c.screen;
  }
  TNavigatorItem* rent = data.FindItemByScreenId(2401);
  EXPECT_FALSE(TNavigatorFrame::ItemAnswered(rent));
  SetFieldVal(199, 5200);
  EXPECT_TRUE(TNavigatorFrame::ItemAnswered(rent));
  EXPECT_FALSE(TNavigatorFrame::ItemAnswered(data.FindItemByScreenId(401)));  // a topic
  ClearAllFields();
}

TEST(NavigatorData, ContinuationScreensShowUnderTheirFirstScreen) {
  for (auto [shown, under] : std::vector<std::pair<int, int>>{{231, 228}, {4603, 4601}, {5302, 5301}, {5309, 5301},
                                                              {5532, 5501}, {6107, 6101}, {6303, 6301}, {6406, 6401},
                                                              {7003, 7001}, {7703, 7701}, {230, 230}, {5303, 5303}}) {
    EXPECT_EQ(TNavigatorFrame::NavigatorScreenId(shown), under) << shown;
  }
}

// The frame over the program's data, with the picks it reports.
class NavigatorFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextVariables();
    TOvixNavigatorData::Instance().SetAllSelected(false);
    frame.resize(139, 403);
    frame.Initialise(&TOvixNavigatorData::Instance());
    frame.SetOnSelectItem([this](TNavigatorFrame*, TNavigatorItem* item) { picked.push_back(item->ScreenId()); });
    frame.show();
  }
  void TearDown() override { TOvixNavigatorData::Instance().SetAllSelected(false); }
  QTreeWidgetItem* Node(const char* text) { return frame.FindNodeByText(text); }
  // The topics that are open.
  std::vector<std::string> Expanded() {
    std::vector<std::string> out;
    for (int t = 0; t < frame.navigatorTreeView->topLevelItemCount(); ++t) {
      if (frame.navigatorTreeView->topLevelItem(t)->isExpanded())
        out.push_back(frame.navigatorTreeView->topLevelItem(t)->text(0).toStdString());
    }
    return out;
  }
  void Click(const char* text) {
    QTreeWidgetItem* node = Node(text);
    ASSERT_NE(node, nullptr) << text;
    frame.navigatorTreeView->scrollToItem(node);
    const QPoint at = frame.navigatorTreeView->visualItemRect(node).center();
    QTest::mouseClick(frame.navigatorTreeView->viewport(), Qt::LeftButton, {}, at);
  }
  TNavigatorFrame frame;
  std::vector<int> picked;
};

TEST_F(NavigatorFrameTest, TheTreeShowsTopicsWithTheirNumberedItems) {
  ASSERT_EQ(frame.navigatorTreeView->topLevelItemCount(), 15);
  QTreeWidgetItem* deductions = Node("Deductions");
  ASSERT_NE(deductions, nullptr);
  EXPECT_EQ(deductions->child(0)->text(0).toStdString(), "D1 - Work related car expenses");
  EXPECT_EQ(Node("income summary")->text(0).toStdString(), "Income Summary");  // found in any letter case
  EXPECT_EQ(frame.navigatorTreeView->currentItem(), nullptr);
  EXPECT_EQ(frame.NodeImageIndex(Node("Lodgment")), -1);
  EXPECT_EQ(frame.NodeImageIndex(deductions), 0);
}

TEST_F(NavigatorFrameTest, FollowingTheInterviewSelectsWithoutReportingAPick) {
  frame.SelectItemByScreenID(225);  // shows under the spouse question
  EXPECT_EQ(Describe(frame.GetSelectedItem()), "item Did you have a spouse at any time during 2006-2007 230");
  EXPECT_EQ(Expanded(), (std::vector<std::string>{"Personal details"}));
  EXPECT_TRUE(frame.GetSelectedItem()->GetSelected());
  EXPECT_TRUE(picked.empty());

  frame.SelectItemByScreenID(228);
  ASSERT_EQ(Describe(frame.GetSelectedItem()), "item Consent to repay FAO debt 228");
  // A continuation screen of the selected entry leaves the tree as it is.
  frame.navigatorTreeView->collapseAll();
  frame.SelectItemByScreenID(231);
  EXPECT_EQ(Describe(frame.GetSelectedItem()), "item Consent to repay FAO debt 228");
  EXPECT_TRUE(Expanded().empty());

  // A screen without an entry leaves the selection.
  frame.SelectItemByScreenID(6000);
  EXPECT_EQ(Describe(frame.GetSelectedItem()), "item Consent to repay FAO debt 228");
  frame.SelectItemByScreenID(2410);
  EXPECT_EQ(Describe(frame.GetSelectedItem()), "item Rent 2401");
  EXPECT_EQ(Expanded(), (std::vector<std::string>{"Income"}));
  EXPECT_TRUE(picked.empty());
  // The handler is back for the next pick.
  EXPECT_TRUE(static_cast<bool>(frame.GetOnSelectItem()));
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Following the interview repaints the tree only when a row in view would look other than
// it was drawn: a changed answer, or a row drawn only in part or into a picture meanwhile.
TEST_F(NavigatorFrameTest, FollowingTheInterviewRepaintsOnlyRowsThatChanged) {
  CreateFieldStore();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QWidget* viewport = frame.navigatorTreeView->viewport();
  const auto settle = [] {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  };
  struct Case {
    const char* what;
    std::function<void()> between;
    bool repaints;
  };
  for (const Case& c : {
           Case{"nothing changed", [] {}, false},
           Case{"the item gains an answer", [] { SetFieldVal(199, 5200); }, true},
           Case{"the answer stays", [] {}, false},
           Case{"the answer goes", [] { ClearAllFields(); }, true},
           Case{"drawn in part after a change",
                [this] {
                  SetFieldVal(199, 5200);
                  QRect row = frame.navigatorTreeView->visualItemRect(Node("20 - Rent"));
                  row.setWidth(row.width() / 2);
                  frame.navigatorTreeView->viewport()->repaint(row);
                },
                true},
           Case{"drawn into a picture after a change",
                [this] {
                  ClearAllFields();
                  (void)frame.grab();
                },
                true},
       }) {
    frame.SelectItemByScreenID(2410);
    settle();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    c.between();
    counter.paints = 0;
    frame.SelectItemByScreenID(2410);
    settle();
    viewport->removeEventFilter(&counter);
    EXPECT_EQ(counter.paints > 0, c.repaints) << c.what;
  }
  ClearAllFields();
}

TEST_F(NavigatorFrameTest, PickingATopicOpensItAloneAndPickingAnItemOpensItsTopic) {
  Node("Income")->setExpanded(true);
  Click("Deductions");
  EXPECT_EQ(picked, (std::vector<int>{3501}));
  EXPECT_EQ(Expanded(), (std::vector<std::string>{"Deductions"}));
  EXPECT_EQ(frame.NodeImageIndex(Node("Deductions")), 3);
  Click("D4 - Work related self-education expenses");
  EXPECT_EQ(picked, (std::vector<int>{3501, 3901}));
  EXPECT_EQ(Expanded(), (std::vector<std::string>{"Deductions"}));
  EXPECT_TRUE(Node("D4 - Work related self-education expenses")->parent()->isExpanded());
  // Picking by code (the navigator's own pick) also opens the topic.
  frame.navigatorTreeViewClick(Node("10 - Gross interest"));
  EXPECT_EQ(picked.back(), 1301);
  EXPECT_EQ(Expanded(), (std::vector<std::string>{"Income"}));
}

// How much text a picture shows: the darkness of its pixels on a light row (the navigator's
// grey), their lightness on a dark one. Smoothed glyphs give the same sum wherever they stand.
long Ink(const QImage& image, const QRect& area, bool darkRow) {
  long ink = 0;
  for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
    for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
      const int grey = qGray(image.pixel(x, y));
      ink += darkRow ? grey : std::max(0, 235 - grey);
    }
  }
  return ink;
}

// Every entry shows its whole number and caption, whatever the font and the screen's scale:
// a caption too long for the tree takes more lines and the row grows with them (the
// working-expense items D1 to D4 all begin "Work related"), and no line loses its
// descenders. The ink of each row is held against the same texts drawn freely.
TEST_F(NavigatorFrameTest, EveryEntryShowsItsWholeCaptionAtEveryScale) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QTreeWidget* tree = frame.navigatorTreeView;
  const QFont design = tree->font();
  for (int points : {design.pointSize(), design.pointSize() * 2}) {
    for (qreal ratio : {1.0, 2.0}) {
      QFont font = design;
      font.setPointSize(points);
      tree->setFont(font);
      for (const char* topic : {"Deductions", "Tax offsets", "Personal details"}) {
        frame.SelectNodeByName(topic, true, true);
        tree->clearFocus();
        QCoreApplication::processEvents();
        QImage shown(tree->viewport()->size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        tree->viewport()->render(&shown);
        for (QTreeWidgetItem* node = tree->itemAt(0, 0); node; node = tree->itemBelow(node)) {
          // The whole width: an item's number stands left of its place in the tree.
          const QRect row(0, tree->visualItemRect(node).top(), tree->viewport()->width(),
                          tree->visualItemRect(node).height());
          if (row.bottom() >= tree->viewport()->height()) break;
          const bool dark = frame.LookOf(node).highlighted;
          const QRect scaled(row.topLeft() * ratio, row.size() * ratio);
          // The same texts drawn freely, one after the other on one line.
          QFont drawn = font;
          drawn.setBold(frame.LookOf(node).bold);
          const QString text = node->text(0);
          const QFontMetrics fm(drawn);
          QImage free(QSize(fm.horizontalAdvance(text) + 20, fm.height() * 3) * ratio, QImage::Format_RGB32);
          free.setDevicePixelRatio(ratio);
          free.fill(dark ? Qt::black : QColor(235, 235, 235));
          {
            QPainter p(&free);
            p.setFont(drawn);
            p.setPen(dark ? Qt::white : Qt::black);
            const bool numbered = text.contains(" - ");
            const QString number = numbered ? text.section(" - ", 0, 0) + " - " : QString();
            p.drawText(QPoint(10, fm.height() + fm.ascent()), number);
            // The caption in the font it is drawn in (its letters set closer where a word needs it).
            p.setFont(frame.CaptionFontOf(node));
            p.drawText(QPoint(10 + fm.horizontalAdvance(number), fm.height() + fm.ascent()),
                       numbered ? text.section(" - ", 1) : text);
          }
          const long expected = Ink(free, free.rect(), dark);
          const long got = Ink(shown, scaled.adjusted(0, 1, 0, -1), dark);
          // An arrow adds a little to a topic's row.
          EXPECT_NEAR(got, expected, expected * 0.03 + (node->parent() ? 0 : 40 * 235 * ratio * ratio))
              << text.toStdString() << " at " << points << " points, scale " << ratio;
        }
      }
    }
  }
  tree->setFont(design);
}

// Every entry comes into view when the interview shows its screen, and every caption is
// broken only between words (at a blank or after a hyphen), in the fonts the program draws
// the tree in.
TEST_F(NavigatorFrameTest, EveryEntryComesIntoViewAndBreaksOnlyBetweenWords) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QTreeWidget* tree = frame.navigatorTreeView;
  const TOvixNavigatorData& data = TOvixNavigatorData::Instance();
  for (int t = 0; t < data.TopicCount(); ++t) {
    const TNavigatorTopic* topic = data.GetTopic(t);
    std::vector<const TNavigatorItem*> entries = {topic};
    for (int i = 0; i < topic->ItemCount(); ++i) entries.push_back(topic->GetItem(i));
    for (const TNavigatorItem* entry : entries) {
      frame.SelectItemByScreenID(entry->ScreenId());
      QCoreApplication::processEvents();
      QTreeWidgetItem* node = frame.navigatorTreeView->selectedItems().value(0);
      ASSERT_NE(node, nullptr) << entry->GetCaption();
      const QRect row = tree->visualItemRect(node);
      EXPECT_TRUE(row.top() >= 0 && row.top() + row.height() <= tree->viewport()->height())
          << node->text(0).toStdString() << " at " << row.top() << " of " << tree->viewport()->height();
      const QStringList lines = frame.CaptionLinesOf(node);
      for (int l = 0; l + 1 < lines.size(); ++l) {
        EXPECT_TRUE(lines[l].endsWith(' ') || lines[l].endsWith('-'))
            << node->text(0).toStdString() << " breaks inside a word: \"" << lines.join("|").toStdString() << "\"";
      }
    }
  }
}

// An item answered is drawn in bold, and its caption broken as it is when not: between words
// wherever a word fits the room, for every entry of the tree (T4 - "Superannuation annuity or
// pension" broke inside "Superannuation" once bold). A word is broken only where it alone is
// wider than the room, in the font it is drawn in: the lines then hold a piece of it each.
TEST_F(NavigatorFrameTest, AnAnsweredEntryBreaksBetweenWordsAsAPlainOneDoes) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  TReviewManager::FreeLists();
  RegisterReviewItems();
  for (int q = 0; q < TaxQuestionCount; ++q) {
    const std::string_view first = TaxQuestionFirstScreen(static_cast<TTaxQuestion>(q));
    if (!first.empty()) MarkForReview(std::string(first));
  }
  QTreeWidget* tree = frame.navigatorTreeView;
  const TOvixNavigatorData& data = TOvixNavigatorData::Instance();
  int bold = 0;
  for (int t = 0; t < data.TopicCount(); ++t) {
    const TNavigatorTopic* topic = data.GetTopic(t);
    for (int i = 0; i < topic->ItemCount(); ++i) {
      frame.SelectItemByScreenID(topic->GetItem(i)->ScreenId());
      QCoreApplication::processEvents();
      QTreeWidgetItem* node = tree->selectedItems().value(0);
      ASSERT_NE(node, nullptr) << topic->GetItem(i)->GetCaption();
      if (!frame.LookOf(node).bold) continue;
      ++bold;
      const QStringList lines = frame.CaptionLinesOf(node);
      EXPECT_EQ(lines.join(QString()).toStdString(), frame.LookOf(node).caption);
      for (int l = 0; l + 1 < lines.size(); ++l) {
        EXPECT_TRUE(lines[l].endsWith(' ') || lines[l].endsWith('-'))
            << node->text(0).toStdString() << " breaks inside a word in bold: \"" << lines.join("|").toStdString()
            << "\"";
      }
    }
  }
  EXPECT_GT(bold, 40) << "the items answered are not drawn in bold";
  TReviewManager::FreeLists();
}

// A caption's lines in a room: broken between words wherever the words fit, the letters set a
// little closer (and the caption a little smaller) where that makes the widest word fit, and a
// word broken only where it alone is wider than the room in the font the caption is drawn in;
// in the program's fonts, plain and bold.
TEST(CaptionLinesTest, BreaksBetweenWordsWhereverAWordFits) {
  const QFont plain = QApplication::font();
  for (const bool heavy : {false, true}) {
    QFont font = plain;
    font.setBold(heavy);
    const QFontMetricsF fm(font);
    QFont closest = font;
    closest.setLetterSpacing(QFont::PercentageSpacing, 90);
    const QFontMetricsF closer(closest);
    QFont smallest = closest;  // the closest the letters are set, a little smaller
    smallest.setPointSizeF(font.pointSizeF() * 0.84);
    const QFontMetricsF tightest(smallest);
    for (const QString& text : {QStringLiteral("Superannuation annuity or pension"),
                                QStringLiteral("Work related self-education expenses"),
                                QStringLiteral("Australian Government allowances and payments")}) {
      // Widths about every word: just wider, just as wide as, and a little narrower than it.
      std::vector<int> widths;
      for (const QString& word : text.split(QLatin1Char(' '))) {
        const int w = static_cast<int>(std::ceil(fm.horizontalAdvance(word)));
        widths.insert(widths.end(), {w + 1, w, w - 3, static_cast<int>(std::floor(closer.horizontalAdvance(word))) - 2,
                                     static_cast<int>(std::ceil(tightest.horizontalAdvance(word))) + 1});
      }
      for (const int width : widths) {
        if (width < 10) continue;
        SCOPED_TRACE(text.toStdString() + (heavy ? " in bold" : "") + " in " + std::to_string(width) + " pixels");
        const TCaptionLines caption(text, font, width);
        const QStringList lines = caption.Texts();
        const QFontMetricsF inDrawn(caption.Font());
        EXPECT_EQ(lines.join(QString()).toStdString(), text.toStdString());
        // Where every word fits with the letters closest, none is broken.
        const QStringList words = text.split(QLatin1Char(' '));
        const bool allFit = std::all_of(words.begin(), words.end(),
                                        [&](const QString& w) { return tightest.horizontalAdvance(w) <= width; });
        for (int l = 0; l + 1 < lines.size(); ++l) {
          if (lines[l].endsWith(' ') || lines[l].endsWith('-')) continue;
          EXPECT_FALSE(allFit) << "broken though every word fits: \"" << lines.join("|").toStdString() << "\"";
          // Broken inside a word: the word is wider than the room in the font drawn.
          const qsizetype at = lines.mid(0, l + 1).join(QString()).size();
          const qsizetype from = text.lastIndexOf(QLatin1Char(' '), at - 1) + 1;
          const qsizetype to = text.indexOf(QLatin1Char(' '), at);
          const QString word = text.mid(from, to < 0 ? -1 : to - from);
          EXPECT_GT(inDrawn.horizontalAdvance(word), width)
              << "\"" << word.toStdString() << "\" broken though it fits: \"" << lines.join("|").toStdString() << "\"";
        }
      }
    }
  }
}

TEST(TaxEstimateFrameTest, NamesTheScreenAndShowsTheEstimateInItsColour) {
  InitTextVariables();
  CreateFieldStore();
  TTaxEstimateFrame frame;
  frame.ShowScreenId(501);
  EXPECT_EQ(frame.screenIdStaticText->text().toStdString(), "   Screen 501");
  frame.screenIdStaticText->setText("changed");
  frame.ShowScreenId(501);  // the same number: the panel is left alone
  EXPECT_EQ(frame.screenIdStaticText->text().toStdString(), "changed");
  EXPECT_EQ(frame.GetShownScreenId(), 501);

  // Before any estimate nothing is shown.
  frame.ShowEstimate();
  EXPECT_TRUE(frame.EstimateTextLbl->isHidden());
  struct Case {
    const char* caption;
    double amount;
    const char* shown;
    const char* colour;  // green for a refund, red for tax payable
  };
  for (const Case c : {Case{"<C3>ESTIMATED REFUND DUE", 1234.5, "ESTIMATED REFUND DUE $1,234.50", ";C3>"},
                       Case{"<C10>ESTIMATED TAX PAYABLE", 87, "ESTIMATED TAX PAYABLE $87.00", ";C10>"}}) {
    SetFieldStr(1699, c.caption);
    SetFieldVal(675, c.amount);
    frame.Refresh();
    EXPECT_FALSE(frame.EstimateTextLbl->isHidden());
    EXPECT_EQ(Shown(frame.EstimateTextLbl), c.shown);
    for (const std::string& line : frame.EstimateTextLbl->Text()) EXPECT_NE(line.find(c.colour), std::string::npos) << line;
  }
  frame.HideEstimate();
  EXPECT_TRUE(frame.EstimateTextLbl->isHidden());
  ClearAllFields();
}

// Jumps through the interview: the navigator is beside every item's first screen.
class NavigatorJumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services().runTaxEstimate = [this] {
      ++estimates;
      if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor) ++waited;
      SetFieldStr(1699, "<C3>ESTIMATED REFUND DUE");
      SetFieldVal(675, 100.0 * estimates);
    };
    frame()->SetSetupComplete(true);
    d.Show(101);
    d.Show(3601);
  }
  TFrameWnd* frame() { return d.frame; }
  void Pick(const char* text) {
    QTreeWidgetItem* node = frame()->navigatorFrame->FindNodeByText(text);
    ASSERT_NE(node, nullptr) << text;
    ASSERT_TRUE(frame()->navigatorFrame->isVisible());
    QTreeWidget* tree = frame()->navigatorFrame->navigatorTreeView;
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    d.Settle();
  }
  std::string Selected() { return Describe(frame()->navigatorFrame->GetSelectedItem()); }
  InterviewDriver d;
  int estimates = 0;
  int waited = 0;  // estimates run under the wait cursor
};

// Tab reaches the tree (in either mode, beside a screen); the entry the arrow keys are on is
// drawn framed while the tree has the focus, Enter goes to it, and a screen reader finds the
// tree named, its one column too.
TEST_F(NavigatorJumpTest, TheKeyboardReachesTheNavigatorAndSeesItsCurrentEntry) {
  QTreeWidget* tree = frame()->navigatorFrame->navigatorTreeView;
  for (bool screenReader : {false, true}) {
    SetScreenReaderMode(screenReader);
    d.Show(3601);
    QApplication::setActiveWindow(d.main);
    ASSERT_TRUE(testing::TabTo(tree)) << "screen reader " << screenReader;
    QTreeWidgetItem* d1 = frame()->navigatorFrame->FindNodeByText("D1 - Work related car expenses");
    ASSERT_EQ(tree->currentItem(), d1);
    QTest::keyClick(tree, Qt::Key_Down);
    QTreeWidgetItem* d2 = tree->currentItem();
    ASSERT_EQ(d2, frame()->navigatorFrame->FindNodeByText("D2 - Work related travel expenses"));
    const QRect row = tree->visualItemRect(d2);
    const QImage current = tree->viewport()->grab(row).toImage();
    QTest::keyClick(tree, Qt::Key_Down);
    const QImage passed = tree->viewport()->grab(row).toImage();
    EXPECT_TRUE(current != passed) << "the entry the keys are on looks like the others";
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Return);
    d.Settle();
    EXPECT_EQ(d.ScreenId(), 3701);
  }
  SetScreenReaderMode(false);
  SetAssistiveTechnologyListening(true);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tree);
  EXPECT_EQ(iface->text(QAccessible::Name), "Navigator");
  QAccessibleTableInterface* table = iface->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnDescription(0), "Navigator");
  SetAssistiveTechnologyListening(false);
}

// The entry of the screen shown is in view, however far down its topic it stands (items 8
// and 9 of the income lie below the rows a first view of the topic shows).
TEST_F(NavigatorJumpTest, TheEntryOfTheScreenShownIsInView) {
  QTreeWidget* tree = frame()->navigatorFrame->navigatorTreeView;
  for (int id : {1101, 1201, 2701, 501, 5201, 6701, 7501}) {
    d.Show(id);
    ASSERT_TRUE(frame()->navigatorFrame->isVisible()) << id;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    ASSERT_EQ(selected.size(), 1) << id;
    const QRect row = tree->visualItemRect(selected.front());
    EXPECT_TRUE(row.top() >= 0 && row.top() + row.height() <= tree->viewport()->height())
        << id << ": " << selected.front()->text(0).toStdString() << " at " << row.top() << " to "
        << row.top() + row.height() << " of " << tree->viewport()->height();
  }
}

TEST_F(NavigatorJumpTest, JumpsLandOnTheItemsFirstScreenAndPrevGoesBack) {
  ASSERT_EQ(d.ScreenId(), 3601);
  EXPECT_TRUE(frame()->navigatorFrame->isVisible());
  EXPECT_EQ(Selected(), "item Work related car expenses 3601");

  Pick("1 - Salary and wages");
  EXPECT_EQ(d.ScreenId(), 501);
  EXPECT_EQ(Selected(), "item Salary and wages 501");
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 3601);
  EXPECT_EQ(Selected(), "item Work related car expenses 3601");

  Pick("D4 - Work related self-education expenses");
  EXPECT_EQ(d.ScreenId(), 3901);
  EXPECT_EQ(d.Title().rfind("D4", 0), 0u) << d.Title();
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 3601);

  // The lodgment topic runs the checks of section 82 and lands on the first screen with
  // something to show.
  d.errorsFound = true;
  Pick("Lodgment");
  EXPECT_EQ(d.ScreenId(), 8201);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 3601);
  d.errorsFound = false;
  Pick("Lodgment");
  EXPECT_EQ(d.ScreenId(), 8203);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 3601);
  EXPECT_EQ(d.History(), (std::vector<int>{3601}));
}

TEST_F(NavigatorJumpTest, TheEstimateIsRefreshedWithEveryScreenBesideTheNavigator) {
  TTaxEstimateFrame* estimate = frame()->GetTaxEstimateFrame();
  EXPECT_EQ(estimate->screenIdStaticText->text().toStdString(), "   Screen 3601");
  const int before = estimates;
  Pick("1 - Salary and wages");
  EXPECT_EQ(estimates, before + 1);
  // The passes run under the wait cursor, which goes once they are done.
  EXPECT_EQ(waited, estimates);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Shown(estimate->EstimateTextLbl), "ESTIMATED REFUND DUE $" + std::to_string(100 * estimates) + ".00");
  EXPECT_EQ(estimate->screenIdStaticText->text().toStdString(), "   Screen 501");
  EXPECT_TRUE(estimate->EstimateTextLbl->isVisibleTo(frame()));
}

// In the screen reader's mode F7 takes the focus to the estimate, which a screen reader reads
// by what it shows; a new figure is told wherever the focus is, as a screen reader hears it
// through the accessibility bus: a notification that shows with the figure as its name (the
// bus passes no alert event on). Outside that mode F7 leaves the focus where it is.
// Each notification as it shows (what the bus tells a screen reader), with its name then.
struct ShownNotifications : QObject {
  ShownNotifications() { qApp->installEventFilter(this); }
  ~ShownNotifications() override { qApp->removeEventFilter(this); }
  std::vector<std::string> names;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
    if (iface && iface->role() == QAccessible::Notification) names.push_back(iface->text(QAccessible::Name).toStdString());
    return false;
  }
};

TEST_F(NavigatorJumpTest, F7ReachesTheEstimateAndANewFigureIsAnnounced) {
  TTaxEstimateFrame* estimate = frame()->GetTaxEstimateFrame();
  ShownNotifications notifications;
  std::vector<std::string>& alerts = notifications.names;
  SetAssistiveTechnologyListening(true);
  for (bool screenReader : {false, true}) {
    SetScreenReaderMode(screenReader);
    d.Show(3601);
    QApplication::setActiveWindow(d.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
    QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr);
    QTest::keyClick(before, Qt::Key_F7);
    if (!screenReader) {
      EXPECT_EQ(QApplication::focusWidget(), before);
      continue;
    }
    ASSERT_EQ(QApplication::focusWidget(), estimate->EstimateTextLbl);
    const std::string shown = Shown(estimate->EstimateTextLbl);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(estimate->EstimateTextLbl)->text(QAccessible::Name).simplified().toStdString(),
              shown);
    QTest::keyClick(estimate->EstimateTextLbl, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), estimate->EstimateTextLbl);
    alerts.clear();
    Pick("1 - Salary and wages");
    const std::string now = "ESTIMATED REFUND DUE $" + std::to_string(100 * estimates) + ".00";
    ASSERT_NE(now, shown);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(QString::fromStdString(alerts[0]).simplified().toStdString(), now);
  }
  SetAssistiveTechnologyListening(false);
  SetScreenReaderMode(false);
}

// On a screen without the estimate beside it, F7 in the screen reader's mode reads the
// estimate as last worked out and says where it shows (before any estimate, that there is
// none yet); the focus stays where it is.
TEST_F(NavigatorJumpTest, F7OnAScreenWithoutTheEstimateReadsItAndSaysWhereItShows) {
  ShownNotifications notifications;
  SetAssistiveTechnologyListening(true);
  SetScreenReaderMode(true);
  struct Case {
    const char* what;
    bool estimated;
    const char* heard;
  };
  const Case cases[] = {
      {"an estimate worked out", true,
       "ESTIMATED REFUND DUE $100.00, as last worked out. The estimate shows beside the navigator on the first "
       "screen of each item."},
      {"no estimate yet", false,
       "No estimate yet: it is worked out beside the navigator once your personal details are complete."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.Show(502);  // the second screen of item 1: no navigator, no estimate
    ASSERT_FALSE(frame()->GetTaxEstimateFrame()->EstimateTextLbl->isVisible());
    if (!c.estimated) SetFieldStr(1699, "");
    QApplication::setActiveWindow(d.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
    QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr);
    notifications.names.clear();
    QTest::keyClick(before, Qt::Key_F7);
    EXPECT_EQ(QApplication::focusWidget(), before);
    ASSERT_EQ(notifications.names.size(), 1u);
    EXPECT_EQ(notifications.names[0], c.heard);
  }
  SetAssistiveTechnologyListening(false);
  SetScreenReaderMode(false);
}

// A reader takes in the estimate's name as it first meets it and then follows the changes of
// it that are told: the estimate a screen without the navigator works out (a worksheet, the
// entrepreneurs tax offset's table) is the one F7 reads beside the navigator afterwards, even
// when coming back there changes the figure no more.
TEST_F(NavigatorJumpTest, F7ReadsTheEstimateShownAfterAScreenWithoutItWorkedItOut) {
  long double figure = 2705;
  Services().runTaxEstimate = [&figure] {
    SetFieldStr(1699, "<C10>ESTIMATED TAX PAYABLE");
    SetFieldVal(675, figure);
  };
  SetScreenReaderMode(true);
  testing::ScreenReaderWatch reader;
  TTextLbl* estimate = frame()->GetTaxEstimateFrame()->EstimateTextLbl;
  const auto f7 = [this, estimate] {
    QApplication::setActiveWindow(d.main);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.main));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(QApplication::focusWidget(), estimate);
    QTest::keyClick(estimate, Qt::Key_Tab);
  };
  d.Show(3601);
  ASSERT_EQ(Shown(estimate), "ESTIMATED TAX PAYABLE $2,705.00");
  f7();
  EXPECT_EQ(reader.HeldName(estimate).simplified().toStdString(), "ESTIMATED TAX PAYABLE $2,705.00");

  figure = 267.5;
  d.Show(6556);  // the entrepreneurs tax offset's table works the estimate out as it opens
  ASSERT_FALSE(estimate->isVisible());
  d.Prev();
  ASSERT_EQ(d.ScreenId(), 3601);
  ASSERT_EQ(Shown(estimate), "ESTIMATED TAX PAYABLE $267.50");
  f7();
  EXPECT_EQ(reader.HeldName(estimate).simplified().toStdString(), "ESTIMATED TAX PAYABLE $267.50")
      << "F7 reads the estimate as the reader last heard it";
  SetScreenReaderMode(false);
}

// As the tree takes the focus, a screen reader hears the entry the keys are on: Qt tells the
// tree itself last, which a reader speaks alone, so the entry is told after it.
TEST_F(NavigatorJumpTest, AScreenReaderHearsTheCurrentEntryAsTheTreeTakesTheFocus) {
  QTreeWidget* tree = frame()->navigatorFrame->navigatorTreeView;
  std::vector<QString> focused;
  SetAssistiveTechnologyListening(true);
  WatchAccessibilityEvents([&focused](QAccessibleEvent* e) {
    if (e->type() != QAccessible::Focus) return;
    QAccessibleInterface* iface = e->accessibleInterface();
    focused.push_back(iface ? iface->text(QAccessible::Name) : QString());
  });
  for (bool screenReader : {false, true}) {
    SCOPED_TRACE(screenReader ? "screen-reader mode" : "the ordinary mode");
    SetScreenReaderMode(screenReader);
    d.Show(3601);
    QApplication::setActiveWindow(d.main);
    focused.clear();
    ASSERT_TRUE(testing::TabTo(tree));
    d.Settle();
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused.back(), "D1 - Work related car expenses");
  }
  WatchAccessibilityEvents(nullptr);
  SetScreenReaderMode(false);
  SetAssistiveTechnologyListening(false);
}

// Right and Left open and close the topic the keys are on, and a reader hears it as it does
// the entry the keys move to ("Deductions expanded"): the platform passes the new state of an
// entry on to no reader. A key that only moves says nothing more than the entry moved to.
TEST_F(NavigatorJumpTest, AScreenReaderHearsATopicOpenedAndClosedByTheKeys) {
  QTreeWidget* tree = frame()->navigatorFrame->navigatorTreeView;
  SetScreenReaderMode(true);
  d.Show(3601);
  QApplication::setActiveWindow(d.main);
  ASSERT_TRUE(testing::TabTo(tree));
  ASSERT_EQ(tree->currentItem()->text(0).toStdString(), "D1 - Work related car expenses");
  struct Case {
    Qt::Key key;
    const char* on;     // the entry the keys are on then
    bool expanded;      // whether it is open then
    const char* heard;  // besides the entry moved to; "" for nothing
  };
  const Case cases[] = {
      {Qt::Key_Left, "Deductions", true, ""},  // up to the item's topic
      {Qt::Key_Left, "Deductions", false, "Deductions collapsed"},
      {Qt::Key_Left, "Deductions", false, ""},  // closed already
      {Qt::Key_Right, "Deductions", true, "Deductions expanded"},
      {Qt::Key_Right, "D1 - Work related car expenses", false, ""},  // down to its first item
  };
  for (const Case& c : cases) {
    const std::string key = QKeySequence(c.key).toString().toStdString();
    testing::ScreenReaderWatch reader;
    testing::XKeyClick(tree, c.key);
    QApplication::processEvents();
    ASSERT_EQ(tree->currentItem()->text(0).toStdString(), c.on) << key;
    EXPECT_EQ(tree->currentItem()->isExpanded(), c.expanded) << key << " on " << c.on;
    std::vector<std::string> alerts;
    for (const auto& told : reader.told) {
      if (told.type == QAccessible::Alert) alerts.push_back(told.name.toStdString());
    }
    EXPECT_EQ(alerts, std::string(c.heard).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard})
        << key << " on " << c.on;
  }
  SetScreenReaderMode(false);
}

// Every topic of the navigator, picked with Enter by a reader in the tree: a topic is told
// opened ("Deductions expanded"), and says it is open as the keys come back to it, only where
// entries stand under it, and Down from it then reaches the first of them. A topic without
// entries ("Lodgment") is told as an entry: neither open nor closed.
TEST_F(NavigatorJumpTest, EveryTopicToldOpenHasEntriesThatDownReaches) {
  QTreeWidget* tree = frame()->navigatorFrame->navigatorTreeView;
  SetScreenReaderMode(true);
  SetAssistiveTechnologyListening(true);
  const auto entryState = [tree] {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tree);
    QAccessibleInterface* entry = iface ? iface->focusChild() : nullptr;
    return std::make_pair(entry ? entry->text(QAccessible::Name).toStdString() : std::string(),
                          entry ? entry->state() : QAccessible::State());
  };
  for (int t = 0; t < tree->topLevelItemCount(); ++t) {
    QTreeWidgetItem* topic = tree->topLevelItem(t);
    const std::string caption = topic->text(0).toStdString();
    SCOPED_TRACE(caption);
    d.Jump(3601);
    QApplication::setActiveWindow(d.main);
    tree->setFocus();
    tree->setCurrentItem(topic);
    testing::ScreenReaderWatch reader;
    LeaveCheckHandler = nullptr;  // the screen shown lets the pick go
    QTest::keyClick(tree, Qt::Key_Return);
    d.Settle();
    // What the reader heard of the topic opening.
    for (const QString& alert : reader.AlertsSince(0)) {
      if (alert.endsWith(QLatin1String(" expanded"))) {
        EXPECT_GT(topic->childCount(), 0) << "told \"" << alert.toStdString() << "\" with nothing under it";
      }
    }
    // Back in the tree, on the topic: what it says of itself, and where Down leads.
    tree->setFocus();
    tree->setCurrentItem(topic);
    const auto [name, state] = entryState();
    ASSERT_EQ(name, caption);
    EXPECT_EQ(frame()->navigatorFrame->GetSelectedItem()->GetCaption(), caption) << "the pick went elsewhere";
    if (topic->childCount() == 0) {
      EXPECT_FALSE(state.expanded) << "says it is open";
      EXPECT_FALSE(state.expandable) << "says it can open";
      EXPECT_FALSE(state.collapsed) << "says it is closed";
      continue;
    }
    EXPECT_TRUE(state.expandable);
    EXPECT_TRUE(state.expanded) << "picked and not open";
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), topic->child(0)) << "Down does not reach the first entry under it";
  }
  SetAssistiveTechnologyListening(false);
  SetScreenReaderMode(false);
}

// The title bar takes each section's colour, in every colour group, screen after screen:
// also where its palette was replaced while the section stayed the same.
TEST_F(NavigatorJumpTest, TheTitleBarKeepsTheColourOfEachSection) {
  const auto colours = [](const QWidget* w, QPalette::ColorRole role) {
    std::vector<QColor> out;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      out.push_back(w->palette().color(g, role));
    return out;
  };
  const auto expectTitle = [&](TitleColour c) {
    const auto rgb = static_cast<std::uint32_t>(c);
    const QColor want((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    EXPECT_EQ(colours(frame()->TitlePanel, QPalette::Window), std::vector<QColor>(3, want));
    EXPECT_EQ(colours(frame()->TitleLabel, QPalette::WindowText), std::vector<QColor>(3, QColor(Qt::white)));
  };
  expectTitle(TitleColour::DeductionGreen);
  Pick("1 - Salary and wages");
  expectTitle(TitleColour::IncomeOrange);
  d.Prev();
  expectTitle(TitleColour::DeductionGreen);
  d.Show(3601);
  expectTitle(TitleColour::DeductionGreen);
  frame()->TitlePanel->setPalette(QPalette());
  frame()->TitleLabel->setPalette(QPalette());
  d.Show(3601);
  expectTitle(TitleColour::DeductionGreen);
}

TEST_F(NavigatorJumpTest, TheChildCareSectionTakesItsTitleFromTheNavigator) {
  d.Show(2808);
  EXPECT_EQ(d.Title(), "T6 - 30% Child Care Tax Rebate");
}

TEST_F(NavigatorJumpTest, TheNavigatorTitleAndButtonsScaleWithTheScreenArea) {
  TFrameWnd* f = frame();
  const QFont navigator = f->navigatorFrame->navigatorTreeView->font();
  const QFont title = f->TitleLabel->font();
  const QFont button = f->BtnCancel->font();
  const auto size = [](const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSize(); };
  // Twice as large: the fonts grow with the screen area, and the next cycle skips the
  // leave check.
  f->ClientPanel->resize(TChildForm::DesignWidth * 2, TChildForm::DesignHeight * 2);
  EXPECT_EQ(f->ScaleNum, f->ScaleDen * 2);
  EXPECT_EQ(size(f->TitleLabel->font()), size(title) * 2);
  EXPECT_EQ(size(f->navigatorFrame->navigatorTreeView->font()), size(navigator) * 2);
  EXPECT_EQ(size(f->BtnCancel->font()), size(button) * 2);
  EXPECT_EQ(f->BtnNext->font(), f->BtnCancel->font());
  EXPECT_TRUE(f->SkipLeaveCheckOnce);
  // A screen shown at that scale, then back to the design size: the design fonts return.
  d.Show(3601);
  ASSERT_TRUE(f->ScreenScaled);
  f->ClientPanel->resize(TChildForm::DesignWidth, TChildForm::DesignHeight);
  EXPECT_EQ(f->TitleLabel->font(), title);
  EXPECT_EQ(f->BtnNext->font(), button);
  EXPECT_FALSE(f->ScreenScaled);
}

// The estimate beside the navigator is the one the return settles at: a screen with
// nothing typed on it never moves it. A few derived fields read what a later step of the
// recompute writes (the surcharge days read the taxable income), so one run of the
// recompute before the estimate would show the surcharge a screen late.
TEST(SettledEstimate, ANextWithNothingTypedKeepsTheEstimate) {
  InterviewDriver d;
  d.UseRealChecks();
  ClearAllFields();
  SetFieldDefaults();
  SetFieldChecked(2);                  // resident
  SetFieldStr(27, "01/01/1970");
  SetFieldChecked(860);                // no private hospital cover: the surcharge applies
  d.frame->SetSetupComplete(true);
  d.Show(2401);
  d.Yes();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2403);
  QWidget* address = d.Control(710);
  QWidget* rent = d.Control(717);
  ASSERT_NE(address, nullptr);
  ASSERT_NE(rent, nullptr);
  address->setFocus();
  QTest::keyClicks(address, "1 Beach Road");
  rent->setFocus();
  QTest::keyClicks(rent, "80000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2407);
  d.No();  // no other property: on to the next item, whose first screen shows the estimate
  ASSERT_EQ(d.ScreenId(), 2501);
  TTaxEstimateFrame* estimate = d.frame->GetTaxEstimateFrame();
  ASSERT_TRUE(estimate->EstimateTextLbl->isVisibleTo(d.frame));
  const std::string afterTyping = Shown(estimate->EstimateTextLbl);
  d.No();  // nothing typed: on to the next item
  ASSERT_EQ(d.ScreenId(), 2601);
  EXPECT_EQ(Shown(estimate->EstimateTextLbl), afterTyping);
  EXPECT_GT(GetFieldVal(814), 0) << "days liable to the surcharge";
  ClearAllFields();
}

}  // namespace navigatortest_cpp
}  // namespace ovix::shell
