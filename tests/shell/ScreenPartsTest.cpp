#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ChildForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/YesNoFrame.h"
#include "store/AgeRules.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;

TEST(YesNoFrameTest, AtMostOneBoxIsTickedAndChangesAreReported) {
  TYesNoFrame f;
  int changes = 0;
  f.SetOnChange([&](QObject*) { ++changes; });
  struct Step {
    const char* action;
    int state;
  };
  const Step steps[] = {{"yes", 1}, {"no", 2}, {"no", 0}, {"yes", 1}, {"yes", 0}};
  for (const auto& s : steps) {
    QCheckBox* box = std::string(s.action) == "yes" ? f.YesCheckBox : f.NoCheckBox;
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(f.GetState(), s.state) << s.action;
    EXPECT_FALSE(f.IsYesChecked() && f.IsNoChecked());
  }
  EXPECT_GE(changes, 5);
  const int cases[][2] = {{1, 1}, {2, 2}, {0, 0}, {5, 0}, {-1, 0}};
  for (const auto& c : cases) {
    f.SetState(c[0]);
    EXPECT_EQ(f.GetState(), c[1]) << c[0];
  }
}

TEST(ChildFormTest, MessageBoxButtonSetsAndResults) {
  testing::FakeDialogs dialogs;
  struct Case {
    unsigned buttons;
    unsigned expectBoxButtons;
    MsgResult answer;
    int expectResult;
  };
  const Case cases[] = {
      {cbYes | cbNo, platform::mbYesNo, MsgResult::No, mrNo},
      {cbYes | cbNo | cbCancel, platform::mbYesNoCancel, MsgResult::Cancel, mrCancel},
      {cbOK | cbCancel, platform::mbOKCancel, MsgResult::OK, mrOk},
      {cbRetry | cbCancel, platform::mbRetry | platform::mbCancel, MsgResult::Retry, mrRetry},
      {cbAbort | cbRetry | cbIgnore, platform::mbAbort | platform::mbRetry | platform::mbIgnore, MsgResult::Ignore,
       mrIgnore},
      {cbYes, platform::mbOK, MsgResult::OK, mrOk},  // any other set shows OK
      {cbYes | cbNo | cbHelp, platform::mbYesNo, MsgResult::Yes, mrYes},
  };
  TChildForm form;
  for (const auto& c : cases) {
    dialogs.Answer(c.answer);
    EXPECT_EQ(form.ShowMessageBox("Sure?", mtConfirmation, c.buttons), c.expectResult);
    EXPECT_EQ(dialogs.shown.back().buttons, c.expectBoxButtons);
    EXPECT_EQ(dialogs.shown.back().icon, platform::MsgIcon::Question);
    EXPECT_EQ(dialogs.shown.back().caption, "Ovix 2007");
  }
}

TEST(ChildFormTest, GroupedCheckBoxes) {
  QWidget parent;
  auto* a = new QCheckBox(&parent);
  a->setObjectName("a");
  auto* b = new QCheckBox(&parent);
  b->setObjectName("b");
  auto* c = new QCheckBox(&parent);
  c->setObjectName("c");
  // A pair that toggles: always exactly one ticked.
  a->setChecked(true);
  TChildForm::CheckBoxGroupClick(a, true);
  EXPECT_FALSE(b->isChecked());
  a->setChecked(false);
  TChildForm::CheckBoxGroupClick(a, true);
  EXPECT_TRUE(b->isChecked());
  // Without toggling, ticking one clears the others; clearing it changes nothing.
  c->setChecked(true);
  TChildForm::CheckBoxGroupClick(c, false);
  EXPECT_FALSE(a->isChecked());
  EXPECT_FALSE(b->isChecked());
  c->setChecked(false);
  TChildForm::CheckBoxGroupClick(c, false);
  EXPECT_FALSE(a->isChecked());
}

class NoteScreen : public TChildForm {
 public:
  explicit NoteScreen(QWidget* o) : TChildForm(o) {
    TScreenBuilder b(this);
    b.label("Income year <@TaxYear>");
    note = b.note(tlkAttention, {"Check the <T1>dates<.>."});
  }
  TTextLbl* note;
};

TEST(ChildFormTest, CreationExpandsCaptionsAndTheAttentionTextFollowsVisibility) {
  InitTextVariables();
  CreateFieldStore();
  auto* screen = static_cast<NoteScreen*>(CreateScreen<NoteScreen>(nullptr, "TNoteScreen"));
  EXPECT_EQ(screen->findChildren<QLabel*>()[0]->text(), "Income year 2007");
  EXPECT_FALSE(screen->ShowYesButton || screen->ShowNoButton || screen->ShowNextButton || screen->ShowPrevButton ||
               screen->ShowCloseButton || screen->ShowDecideButton);
  EXPECT_EQ(screen->GetReviewKey(), "TNoteScreen");
  EXPECT_FALSE(screen->GetReviewNoticeVisible());
  EXPECT_EQ(screen->GetAttentionText(), "Check the dates .");  // one blank between segments
  screen->note->hide();
  EXPECT_EQ(screen->GetAttentionText(), "");
  delete screen;
  FreeFieldStore();
}

// Two panels to build into, the second in a font twice the size of the first.
struct TwoFonts {
  TwoFonts() {
    QFont big = large.font();
    big.setPointSize(big.pointSize() * 2);
    large.setFont(big);
  }
  QWidget small;
  QWidget large;
};

// A caption's height is kept per what the label measures from: each label gets the height
// a fresh label of its own text and font asks for.
TEST(ChildFormTest, ACaptionIsAsTallAsItsOwnTextAndFontNeed) {
  const QString longText =
      "Enter the amount of the reportable employer superannuation contributions your employer made for you "
      "during the income year, as shown on your payment summary, if any.";
  TwoFonts panels;
  QWidget& small = panels.small;
  QWidget& large = panels.large;
  TChildForm form(nullptr);
  auto built = [&](QWidget* parent, const QString& text) {
    TScreenBuilder b(&form, parent);
    return b.label(text.toStdString(), 300)->height();
  };
  auto fresh = [](QWidget* parent, const QString& text) {
    QLabel l(text, parent);
    l.setWordWrap(true);
    return l.sizeHint().height();
  };
  for (int round = 0; round < 2; ++round) {  // the second round answers from what was kept
    EXPECT_EQ(built(&small, "Short"), fresh(&small, "Short")) << round;
    EXPECT_EQ(built(&small, longText), fresh(&small, longText)) << round;
    EXPECT_EQ(built(&large, longText), fresh(&large, longText)) << round;
  }
  EXPECT_GT(built(&large, longText), built(&small, longText));
  EXPECT_GT(built(&small, longText), built(&small, "Short"));
}

// A form that makes its parts later lays them out with the heights the builder would give
// them made: the same for a text or caption, in each font, measured or kept.
TEST(ChildFormTest, MeasuredHeightsAreThoseOfTheMadeTextsAndCaptions) {
  InitTextVariables();
  const std::string longText =
      "Did you receive it following the death of your partner or another person? If so, their details, as the "
      "fund told you.";
  TwoFonts panels;
  QWidget& small = panels.small;
  QWidget& large = panels.large;
  TChildForm form(nullptr);
  for (int round = 0; round < 2; ++round) {  // the second round answers from what was kept
    for (QWidget* parent : {&small, &large}) {
      SCOPED_TRACE(parent == &small ? "small" : "large");
      TScreenBuilder b(&form, parent);
      for (const std::string& text : {std::string("Short"), longText}) {
        const int measuredText = b.textHeight({"<T1>" + text}, 300);
        const int measuredCaption = b.labelHeight(text, 300);
        EXPECT_EQ(measuredText, TScreenBuilder(&form, parent).text({"<T1>" + text}, 300)->height()) << round;
        EXPECT_EQ(measuredCaption, TScreenBuilder(&form, parent).label(text, 300)->height()) << round;
      }
      // Measuring leaves nothing behind but what the lines above made.
      EXPECT_EQ(parent->findChildren<QWidget*>().size(), 4 * (round + 1));
    }
  }
  EXPECT_GT(TScreenBuilder(&form, &large).labelHeight(longText, 300), TScreenBuilder(&form, &small).labelHeight(longText, 300));
  EXPECT_GT(TScreenBuilder(&form, &small).textHeight({"<T1>" + longText}, 300),
            TScreenBuilder(&form, &small).textHeight({"<T1>Short"}, 300));
}

// A yellow help note is as tall as its tallest section, whether a section starts a line or
// follows other commands in a tag; a note without sections is as tall as its text.
TEST(ChildFormTest, AHelpNoteIsAsTallAsItsTallestSection) {
  InitTextVariables();
  const std::string longer = "A line that is long enough to need a second row in a note this narrow.";
  struct Case {
    const char* name;
    std::vector<std::string> markup;
    int tallestSection;
  };
  const Case cases[] = {
      {"sections", {"<s1>Short.", "<s4>" + longer, longer, longer, "<s2>Two."}, 4},
      {"after a command", {"<T1;s1>Short.", "<T0;s6>" + longer, longer, longer}, 6},
      {"none", {"Short.", longer}, 1},
  };
  TChildForm form(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScreenBuilder b(&form);
    TTextLbl* note = b.helpNote(c.markup, 200);
    EXPECT_EQ(note->CurrentSection(), 1);
    const int placed = note->height();
    int expected = 0;
    for (int section = 1; section <= 9; ++section) {
      note->SetCurrentSection(section);
      note->Relayout();
      expected = std::max(expected, note->height());
      if (section == c.tallestSection) { EXPECT_EQ(note->height(), expected); }
    }
    EXPECT_EQ(placed, expected);
  }
}

TEST(ScreenCatalogueTest, HoldsEveryEntryAndOnlyCatalogueClassesAreRegistered) {
  EXPECT_EQ(CatalogueEntryCount(), 606);
  RegisterAllScreens();
  EXPECT_TRUE(IsScreenClassRegistered("TEndIntrScr"));
  const auto names = CatalogueClassNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "TQ27_NON"), names.end());
  for (const char* built : {"TEndIntrScr", "TAssessScr1", "TAssessScr2", "TValidScr", "TAuditScr", "TCheckList"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), built), names.end()) << built;
    EXPECT_TRUE(IsScreenClassRegistered(built)) << built;
  }
  const CatalogueChoice own = ChooseScreenClass(2121);
  EXPECT_FALSE(own.module);
  EXPECT_EQ(own.className, "TQCGT_UnappliedNCLs");
  EXPECT_TRUE(ChooseScreenClass(2120).module);
  EXPECT_TRUE(ChooseScreenClass(7850).module);
  EXPECT_FALSE(ChooseScreenClass(2900).found);
  EXPECT_EQ(ChooseScreenClass(303).className, "TQ10_08");
  EXPECT_EQ(ChooseScreenClass(1510).className, "TQ10_08");
}

TEST(ScreenCatalogueTest, AgeAndSexChooseTheScreen) {
  CreateFieldStore();
  struct Case {
    const char* dob;
    int sexField;  // 4 man, 5 woman
    int screen;
    const char* expectClass;
    int expectId;
  };
  const Case cases[] = {
      {"30/06/1949", 5, 5301, "TQT3_01", 5301},  // a woman aged exactly 58
      {"01/07/1949", 5, 5301, "TQT3_02", 5302},  // 57 on the day
      {"30/06/1947", 4, 5301, "TQT3_01", 5301},  // a man aged 60
      {"30/06/1949", 4, 5301, "TQT3_02", 5302},  // a man aged 58
      {"", 5, 5301, "TQT3_02", 5302},
      {"31/02/1940", 5, 5301, "TQT3_02", 5302},  // not a date
      {"01/08/1989", 4, 7001, "TQ46_01", 7001},  // 17 years and 11 months
      {"30/06/1989", 4, 7001, "TQ46_03", 7003},  // 18
      {"", 4, 7001, "TQ46_01", 7001},            // no date of birth: age 0
  };
  for (const auto& c : cases) {
    ClearAllFields();
    SetFieldStr(27, c.dob);
    SetFieldChecked(c.sexField);
    const CatalogueChoice choice = ChooseScreenClass(c.screen);
    EXPECT_EQ(choice.className, c.expectClass) << c.dob;
    EXPECT_EQ(choice.screenId, c.expectId) << c.dob;
  }
  ClearAllFields();
  SetFieldStr(103, "A");  // a tax offset code
  EXPECT_EQ(ChooseScreenClass(5301).className, "TQT3_09");
  EXPECT_EQ(ChooseScreenClass(5301).screenId, 5309);
  FreeFieldStore();
}

TEST(TextLblWidgetTest, HeightFollowsTheTextAndThePicture) {
  TTextLbl l;
  l.resize(400, 10);
  l.SetCalculateHeight(true);
  l.SetText({"one", "two", "three"});
  l.Relayout();
  const int lineHeight = QFontMetrics([] {
                           QFont f("Arial");
                           f.setPixelSize(13);
                           return f;
                         }()).height();
  EXPECT_EQ(l.height(), 3 * lineHeight + 3);
  l.SetText({"one"});
  l.SetKind(tlkDirection);
  l.SetBottomMargin(0);
  l.Relayout();
  EXPECT_EQ(l.height(), std::max(20, lineHeight));
}

TEST(TextLblWidgetTest, ClicksFollowJumpsAndOpenOnlyWebLinks) {
  testing::FakeShell shell;
  TTextLbl l;
  l.resize(600, 60);
  l.SetText({"<J42>Jump here<.>", "<Hjavascript:alert(1)>bad<.> <Hhttps://example.org/a>good<.>"});
  l.Relayout();
  int jumped = 0;
  l.OnJumpClick = [&](TTextLbl*, int id, const std::string& url) {
    jumped = id;
    EXPECT_TRUE(url.empty());
  };
  auto clickOn = [&](const markup::Rect& r) {
    const QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QMouseEvent move(QEvent::MouseMove, p, l.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&l, &move);
    QTest::mouseClick(&l, Qt::LeftButton, Qt::NoModifier, p);
  };
  ASSERT_EQ(l.JumpCount(), 1);
  clickOn(l.GetJump(0).rect);
  EXPECT_EQ(jumped, 42);
  ASSERT_EQ(l.LinkCount(), 2);
  clickOn(l.GetLink(0).rect);
  EXPECT_TRUE(shell.opened.empty());
  clickOn(l.GetLink(1).rect);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://example.org/a"}));
  // Beside the links nothing happens.
  QTest::mouseClick(&l, Qt::LeftButton, Qt::NoModifier, QPoint(590, 55));
  EXPECT_EQ(shell.opened.size(), 1u);
}

TEST(TextLblWidgetTest, ALabelWithoutTextShowsItsName) {
  TTextLbl l;
  l.setObjectName("TextLbl7");
  l.Relayout();
  EXPECT_EQ(l.GetplainText(), "");
  TReviewLabel review;
  review.Relayout();
  EXPECT_EQ(review.GetplainText(),
            "Data has been imported and/or pre-filled and must be reviewed before lodgment.");
  EXPECT_EQ(review.width(), 610);
}

// A label keeps its picture between paints; it must still show every change of what it
// draws, whether the change comes from its settings or from what the screen answers.
TEST(TextLblWidgetTest, TheKeptPictureFollowsEveryChangeOfWhatIsDrawn) {
  TTextLbl l;
  l.resize(300, 60);
  std::string value = "100";
  l.OnScreenTag = [&](TTextLbl*, int, std::string& tag) { tag = value; };
  l.SetText({"<s1>Total <V1>", "<s2>Other section"});
  auto picture = [&] { return l.grab().toImage(); };
  const QImage first = picture();
  EXPECT_EQ(picture(), first) << "painting twice without a change draws the same";
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"the screen's value", [&] { value = "250"; }},
      {"the section", [&] { l.SetCurrentSection(2); }},
      {"the background", [&] { l.SetColor(0xFFFF00); }},
      {"the kind", [&] { l.SetKind(tlkAttention); }},
      {"the size", [&] { l.resize(280, 60); }},
      {"the text", [&] { l.SetText({"<s2>Changed"}); }},
  };
  QImage before = first;
  for (const Change& c : changes) {
    c.make();
    const QImage after = picture();
    EXPECT_NE(after, before) << c.what;
    before = after;
  }
}

// A label lays its text out again only when something it was laid out from has changed:
// each change after a paint shows at the next paint (what is drawn and what a screen reader
// reads), never the text as it was.
TEST(TextLblWidgetTest, EveryChangeOfWhatTheTextIsLaidOutFromShowsAtTheNextPaint) {
  TTextLbl l;
  l.resize(300, 80);
  std::string value = "100";
  bool shown = true;
  bool bold = false;
  l.OnScreenTag = [&](TTextLbl*, int, std::string& tag) { tag = value; };
  l.OnCheckTag = [&](TTextLbl*, int, bool& pass) { pass = shown; };
  l.OnFontTag = [&](TTextLbl*, const std::string&, markup::FontState& f) { f.bold = bold; };
  l.SetText({"<s1>Total <X80><V1>", "<v7>Shown while asked<.>", "<fLine>Label<.>", "<Y-0>At the bottom",
             "<s2>Other section"});
  // What a paint laid out: the plain text, and each drawn piece with its place and look.
  auto laidOut = [&] {
    l.grab();
    std::string all = l.GetplainText();
    for (const markup::TDrawnSegment& s : l.DrawnSegments()) {
      all += "|" + s.text + (s.bold ? " (bold)" : "") + "@" + std::to_string(s.rect.left) + "," +
             std::to_string(s.rect.top) + "," + std::to_string(s.size);
    }
    return all;
  };
  const std::string first = laidOut();
  EXPECT_NE(first.find("|100@80,"), std::string::npos) << first;
  EXPECT_EQ(laidOut(), first) << "painting twice without a change lays out the same";
  struct Change {
    const char* what;
    std::function<void()> make;
    const char* shows;  // a piece of what is laid out after it, or null
  };
  const Change changes[] = {
      {"the screen's value", [&] { value = "250"; }, "|250@80,"},
      {"a line the screen hides", [&] { shown = false; }, nullptr},
      {"a font the screen chooses", [&] { bold = true; }, "Label (bold)"},
      {"the height, for a text placed from the bottom", [&] { l.resize(300, 120); }, nullptr},
      {"the scale", [&] { l.SetScale(3, 2); }, "|250@120,"},
      {"the font", [&] {
         markup::FontState f = l.Font();
         f.size = 14;
         l.SetFont(f);
       }, nullptr},
      {"the section", [&] { l.SetCurrentSection(2); }, "Other section"},
      {"the text", [&] { l.SetText({"Changed after it was painted"}); }, "Changed after it was painted"},
  };
  std::string before = first;
  for (const Change& c : changes) {
    c.make();
    const std::string after = laidOut();
    EXPECT_NE(after, before) << c.what;
    if (c.shows) {
      EXPECT_NE(after.find(c.shows), std::string::npos) << c.what << ": " << after;
    }
    before = after;
  }
}

// Labels made from the same text share a layout only where their screens answer the same;
// a handler set after the text was laid out is asked at the next paint.
TEST(TextLblWidgetTest, LabelsShareALayoutOnlyWhereTheirScreensAnswerTheSame) {
  auto make = [](const std::string& value) {
    auto l = std::make_unique<TTextLbl>();
    l->resize(300, 40);
    l->OnScreenTag = [value](TTextLbl*, int, std::string& tag) { tag = value; };
    l->SetText({"Total <V1>"});
    l->grab();
    return l;
  };
  EXPECT_EQ(make("100")->GetplainText(), "Total 100");
  EXPECT_EQ(make("100")->GetplainText(), "Total 100");
  EXPECT_EQ(make("101")->GetplainText(), "Total 101");
  TTextLbl late;
  late.resize(300, 40);
  late.SetText({"Total <V1>"});
  late.grab();
  const std::string without = late.GetplainText();
  late.OnScreenTag = [](TTextLbl*, int, std::string& tag) { tag = "7"; };
  late.grab();
  EXPECT_EQ(late.GetplainText(), "Total 7");
  EXPECT_NE(without, "Total 7");
}

// Pictures are shared between labels that draw the same, and only between those.
TEST(TextLblWidgetTest, LabelsShareAPictureOnlyWhenTheyDrawTheSame) {
  auto make = [](const std::string& value) {
    auto l = std::make_unique<TTextLbl>();
    l->resize(300, 40);
    l->OnScreenTag = [value](TTextLbl*, int, std::string& tag) { tag = value; };
    l->SetText({"Total <V1>"});
    return l;
  };
  const QImage first = make("100")->grab().toImage();
  EXPECT_EQ(make("100")->grab().toImage(), first);
  EXPECT_NE(make("101")->grab().toImage(), first);
  // Many other pictures later (more than the shared room holds), the first is drawn again.
  for (int i = 0; i < 200; ++i) {
    auto big = std::make_unique<TTextLbl>();
    big->resize(600, 400);
    big->SetText({"Filler " + std::to_string(i)});
    big->grab();
  }
  EXPECT_EQ(make("100")->grab().toImage(), first);
}

}  // namespace
}  // namespace ovix::shell
