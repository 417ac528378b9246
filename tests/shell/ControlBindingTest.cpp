/*
 * Checks the path between a screen's controls and the field store in both directions. A fixture
 * screen with one control for each of its bound fields is shown, filled in and left with Next,
 * which saves it; the store is then read, and showing the screen again loads the values back. The
 * last test works without a screen, calling the load and save functions directly on single
 * controls.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "shell/ChildForm.h"
#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "shell/YesNoFrame.h"
#include "store/FieldStore.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace controlbindingtest_cpp {

using ovix::testing::InterviewDriver;

constexpr int kAmount = 900, kCents = 901, kDate = 902, kTfn = 903, kGrid = 904, kCombo = 905, kMemo = 906,
              kCheckList = 907, kLabel = 908, kLabelCents = 909;

// One screen with a control of every bound kind.
class AllControls : public TChildForm {
 public:
  explicit AllControls(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = true;
    TScreenBuilder b(this);
    b.amount(kAmount, "Amount", ntCurrency);
    b.amount(kCents, "Amount with cents", ntCurrencyCnt);
    b.amount(kDate, "Date", ntDate);
    b.amount(kTfn, "Tax file number", ntTFN);
    grid = b.grid(kGrid, 2, {"Payer|0|0|20|0|F|F|1", "Amount|1|1|8|0|F|F|2|F|||"}, 400, 100, true);
    // The 2 is the length of the code kept in the store: choosing "PR - Pro rata" saves "PR".
    b.combo(kCombo, "State", {"AN - Annual", "PR - Pro rata"}, 2);
    memo = new QPlainTextEdit;
    b.control(memo, kMemo, bkMemo, 60);
    checks = new QListWidget;
    for (const char* item : {"Red", "Green", "Blue"}) {
      auto* it = new QListWidgetItem(item, checks);
      // A list item has no tick box in Qt until it is given a check state.
      it->setCheckState(Qt::Unchecked);
    }
    b.control(checks, kCheckList, bkCheckList, 60);
    b.control(new QLabel, kLabel, bkLabel, 20);
    b.control(new QLabel, kLabelCents, bkLabel, 20);
  }
  TXGrid* grid = nullptr;
  QPlainTextEdit* memo = nullptr;
  QListWidget* checks = nullptr;
};

class Plain : public TChildForm {
 public:
  explicit Plain(QWidget* o) : TChildForm(o) { ShowNextButton = ShowPrevButton = true; }
};

class ControlBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.AddFixture<AllControls>(9002, "TFixtureAllControls");
    d.AddFixture<Plain>(9003, "TFixturePlain");
    d.AddFixture<Plain>(9004, "TFixturePlainToo");
  }
  // The cast holds only while screen 9002 is up, so after Next the tests read the store, or show
  // 9002 again before using this.
  AllControls* Screen() { return static_cast<AllControls*>(d.Screen()); }
  InterviewDriver d;
};

TEST_F(ControlBindingTest, EveryKindIsSavedAndLoadedBack) {
  d.Show(9002);
  // Stops the test here if another screen came up, because the casts below would then be invalid.
  ASSERT_EQ(d.ScreenClass(), "TFixtureAllControls");
  d.Type(kAmount, "0");
  d.Type(kCents, "1234.5");
  d.Type(kDate, "010707");
  d.Type(kTfn, "123456782");
  Screen()->grid->SetCell(0, 1, "BANK");
  Screen()->grid->SetCell(1, 1, "10.50");
  // Cells are addressed by column, then by row counted from 1. Row 2 is left blank on purpose, so
  // OTHER is saved as the second row and comes back in row 2.
  Screen()->grid->SetCell(0, 3, "OTHER");
  static_cast<QComboBox*>(d.Control(kCombo))->setCurrentIndex(1);
  Screen()->memo->setPlainText("first\nsecond\nthird");
  Screen()->checks->item(2)->setCheckState(Qt::Checked);
  d.Next();

  EXPECT_EQ(GetFieldVal(kAmount), ZeroMarker);  // a typed zero is kept as entered
  EXPECT_EQ(GetFieldType(kCents), dtCurrency);
  EXPECT_EQ(GetFieldVal(kCents), 1234.5L);
  EXPECT_EQ(GetFieldStr(kDate), "01/07/2007");
  EXPECT_EQ(GetFieldStr(kTfn), "123 456 782");
  EXPECT_EQ(GetFieldLstText(kGrid), "BANK\r\n10.50\r\nOTHER\r\n");  // blank rows dropped
  EXPECT_EQ(GetFieldStr(kCombo), "PR");
  // The memo's lines are joined with nothing between them, so the line breaks are gone when it is
  // loaded again.
  EXPECT_EQ(GetFieldLstText(kMemo), "firstsecondthird");
  // Only the text of the ticked item is stored, not a state for each item.
  EXPECT_EQ(GetFieldLstText(kCheckList), "Blue");

  // The labels take no input, so their values are put straight into the store, before the screen
  // is shown and loads them.
  SetFieldVal(kLabel, 12345);
  SetFieldType(kLabelCents, dtCurrencyCnt);
  SetFieldVal(kLabelCents, 0.005L);
  d.Show(9002);
  EXPECT_EQ(static_cast<TTaxEdit*>(d.Control(kAmount))->ValueText(), "0");
  EXPECT_EQ(static_cast<TTaxEdit*>(d.Control(kCents))->ValueText(), "1234.50");
  EXPECT_EQ(static_cast<TTaxEdit*>(d.Control(kDate))->ValueText(), "01/07/2007");
  EXPECT_EQ(Screen()->grid->Cell(0, 2), "OTHER");
  // Loading fills the cells without marking the grid as modified; otherwise merely viewing a
  // screen would count as a change.
  EXPECT_FALSE(Screen()->grid->Modified);
  EXPECT_EQ(static_cast<QComboBox*>(d.Control(kCombo))->currentIndex(), 1);
  EXPECT_EQ(Screen()->memo->toPlainText().toStdString(), "firstsecondthird");
  EXPECT_EQ(Screen()->checks->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(Screen()->checks->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(static_cast<QLabel*>(d.Control(kLabel))->text().toStdString(), "$12,345");
  // Half a cent is shown as an empty text, not as a zero amount.
  EXPECT_EQ(static_cast<QLabel*>(d.Control(kLabelCents))->text().toStdString(), "");
}

TEST_F(ControlBindingTest, AGridTheUserTypedInMarksTheReturnChanged) {
  ListFieldStrings(kGrid) = {"BANK", "10.50"};
  d.Show(9002);
  // Cleared after the screen is shown, so that only leaving it with Next can set the flag again.
  DataModified = false;
  Screen()->grid->Modified = true;  // typed, then put back as it was
  d.Next();
  EXPECT_TRUE(DataModified);
  // The stored text is the same as before, so the change was taken from the grid's Modified flag
  // and not from comparing cells.
  EXPECT_EQ(GetFieldLstText(kGrid), "BANK\r\n10.50");
}

TEST_F(ControlBindingTest, AStoredTextMatchingNoItemSelectsNothing) {
  // Neither item begins with "XX", and the combo must then show no choice instead of its first
  // item.
  SetFieldStr(kCombo, "XX");
  d.Show(9002);
  EXPECT_EQ(static_cast<QComboBox*>(d.Control(kCombo))->currentIndex(), -1);
}

// A control a form has not made yet saves what the made control would save empty: for
// each kind, the store after saving a fresh control loaded from an empty field is the store
// after the empty save.
TEST_F(ControlBindingTest, AnEmptySaveWritesWhatAFreshControlSaves) {
  // boxType goes to SaveEmptyBinding, which gets no control to ask; for an amount box it must be
  // the type that make gives the control.
  struct Case {
    const char* what;
    TBindKind kind;
    TNumericType boxType;
    std::function<QWidget*()> make;
  };
  const auto box = [](TNumericType t) {
    // The type is captured by value because the returned function runs after this call has ended.
    return [t]() -> QWidget* {
      auto* e = new TTaxEdit;
      e->SetNumericType(t);
      return e;
    };
  };
  const Case cases[] = {
      {"whole dollars", bkAmount, ntCurrency, box(ntCurrency)},
      {"dollars and cents", bkAmount, ntCurrencyCnt, box(ntCurrencyCnt)},
      {"a portion", bkAmount, ntDecimals4, box(ntDecimals4)},
      {"a whole number", bkAmount, ntNumeric, box(ntNumeric)},
      {"a date", bkAmount, ntDate, box(ntDate)},
      {"a percentage", bkAmount, ntPercentage, box(ntPercentage)},
      {"two decimals as text", bkAmount, ntDec2, box(ntDec2)},
      {"a tax file number", bkAmount, ntTFN, box(ntTFN)},
      {"a text", bkAmount, ntNone, box(ntNone)},
      {"an edit box", bkEdit, ntNone, [] { return new QLineEdit; }},
      {"a Yes/No pair", bkYesNo, ntNone, [] { return new TYesNoFrame; }},
      {"a tick box", bkCheck, ntNone, [] { return new QCheckBox; }},
      {"a memo", bkMemo, ntNone, [] { return new QPlainTextEdit; }},
      {"a combo box", bkCombo, ntNone,
       [] {
         auto* c = new QComboBox;
         // Adding items to an empty combo box selects the first, so before the load this one
         // stands at Male.
         c->addItems({"Male", "Female"});
         c->setProperty(ComboMaxLengthProperty, 6);
         return c;
       }},
  };
  constexpr int field = 712;
  // Describes the field by type, text and, for a list, its size. The size matters because an empty
  // list and a list of one empty string give the same text, yet differ as [0] and [1].
  const auto read = [] {
    std::string r = std::to_string(GetFieldType(field)) + ":" + FieldAsText(field);
    if (const StringList* list = GetFieldType(field) == dtList ? GetFieldLst(field) : nullptr)
      r += "[" + std::to_string(list->size()) + "]";
    return r;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RetypeField(field, dtNone);  // empty, of no type yet
    // The control has no parent, so it is owned here and freed at the end of each pass; the
    // binding only points to it.
    const std::unique_ptr<QWidget> control(c.make());
    const TBinding binding{control.get(), field, c.kind};
    LoadBinding(binding);
    SaveBinding(binding);
    const std::string made = read();
    // Emptied again, so that the second save starts from the same state as the first and cannot
    // pass on what that one left behind.
    RetypeField(field, dtNone);
    SaveEmptyBinding(c.kind, field, c.boxType);
    EXPECT_EQ(read(), made);
  }
}

}  // namespace controlbindingtest_cpp
}  // namespace ovix::shell
