// How field records show their values, and the field types a layout gives.
#include <gtest/gtest.h>

#include "printing/FieldDrawing.h"
#include "store/FieldStore.h"
#include "support/RecordingCanvas.h"

namespace ovix {
namespace {

class FieldDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  // Builds an 'S' record. For list codes the same bytes serve another purpose: the length byte
  // holds the cells per row, the help word the column and the size byte the row, so a cell stands
  // at row × cells + column.
  static TPageRec Field(int field, int code, int flags = 0, int cells = 0, int col = 0, int row = 0) {
    TPageRec r;
    r.b[0] = 'S';
    r.b[layout::FldLength] = static_cast<std::uint8_t>(cells);
    r.SetI16(layout::FldField, field);
    r.SetI16(layout::FldHelp, col);
    r.b[layout::FldCode] = static_cast<std::uint8_t>(code);
    r.b[layout::FldFlags] = static_cast<std::uint8_t>(flags);
    r.b[layout::FldSize] = static_cast<std::uint8_t>(row);
    return r;
  }
};

TEST_F(FieldDrawingTest, EachCodeShowsItsText) {
  SetFieldType(10, dtCurrency);
  // The sign is not printed with the amount: code 1 gives "1234", code 17 adds "/L" and code 7
  // gives the "L" alone. Field 15 is an empty currency field and prints a blank for codes 1 and 7.
  SetFieldVal(10, -1234);
  SetFieldType(11, dtCheckBox);
  SetFieldChecked(11);
  SetFieldType(12, dtCheckBox);
  SetFieldType(13, dtSmallStr);
  SetFieldStr(13, "-abc");
  SetFieldType(14, dtList);
  // Seven cells at two per row make three full rows and a lone "D". Row 2, column 1 is cell 2 × 2
  // + 1 = 5, "2.25"; row 3, column 1 would be cell 7, past the last index 6. With row 255, codes
  // 33 and 34 total the column: 1.5 + 0 + 2.25 = 3.75, shown as "4" and "3.75".
  SetFieldLst(14, std::make_unique<StringList>(StringList{"A", "1.5", "B", "x", "C", "2.25", "D"}));
  SetFieldType(15, dtCurrency);
  struct Case {
    TPageRec rec;
    const char* text;
  } cases[] = {
      {Field(10, 1), "1234"},           {Field(10, 17), "1234/L"},      {Field(10, 7), "L"},
      {Field(15, 7), " "},              {Field(11, 14), "Y"},           {Field(12, 14), "N"},
      {Field(11, 15), "FINAL"},         {Field(12, 15), " "},           {Field(11, 6), "X"},
      {Field(13, 0), "abc"},            {Field(15, 1), " "},            {Field(14, 9, 0, 2, 0, 1), "B"},
      {Field(14, 32, 0, 2, 1, 2), "2.25"}, {Field(14, 9, 0, 2, 1, 3), " "},  // past the end
      {Field(14, 9, 0, 0, 0, 0), " "},  // no columns
      {Field(16, 9, 0, 2, 0, 0), " "},  // no list at all
      {Field(14, 33, 0, 2, 1, 255), "4"}, {Field(14, 34, 0, 2, 1, 255), "3.75"},  // "x" counts 0; "D" is no full row
  };
  for (const auto& c : cases)
    EXPECT_EQ(FieldRecordText(c.rec), c.text) << "field " << c.rec.I16(3) << " code " << int(c.rec.b[7]);
}

TEST_F(FieldDrawingTest, AWholeDollarBoxEndsEarlyAndStrikesTheCents) {
  SetFieldType(20, dtCurrency);
  SetFieldVal(20, 500);
  testing::RecordingCanvas c(false, 254);
  c.isFormView = true;
  ReportDrawField('S', Field(20, 1, 2), c, Rect{100, 100, 600, 150}, 1.0, 1.0, 1.0);
  ASSERT_EQ(c.Calls("rect").size(), 1u);
  // The box stops at 560 of the 600 given, which leaves 40 units on the right for the cents, "00".
  EXPECT_EQ(c.Calls("rect")[0], "rect 100,100,560,150 pen=000000/0/0 brush=FFFFFF/0");
  const auto texts = c.Calls("textrect");
  ASSERT_EQ(texts.size(), 1u);
  // Right-aligned 10 units in from the inset box and a pixel more for its last glyph
  // (559 − 10 − the 19 pixels of "500" at 11 points − 1), its capitals (rows 119-129 of the
  // recorder's font) centred on the box's height.
  EXPECT_EQ(texts[0].substr(0, 34), "textrect 101,101,559,149 529,117 \"");
  EXPECT_EQ(c.Calls("ellipse").size(), 1u);
  EXPECT_EQ(c.texts.back(), "00");
  EXPECT_EQ(c.Calls("line").size(), 2u);
}

TEST_F(FieldDrawingTest, PlainTextHasNoBoxAndNoMargin) {
  SetFieldType(21, dtSmallStr);
  SetFieldStr(21, "Smith");
  testing::RecordingCanvas c(false, 254);
  ReportDrawField('S', Field(21, 0, 1), c, Rect{0, 0, 300, 40}, 1.0, 1.0, 1.0);
  EXPECT_TRUE(c.Calls("rect").empty());
  EXPECT_EQ(c.Calls("textrect")[0].substr(0, 22), "textrect 0,0,300,40 0,");
  // The recorder keeps adding to its list, so the calls of the first drawing must go before the
  // check that the next one draws nothing.
  c.calls.clear();
  ReportDrawField('T', Field(21, 0, 1), c, Rect{0, 0, 300, 40}, 1.0, 1.0, 1.0);
  EXPECT_TRUE(c.calls.empty());  // kinds it does not know draw nothing
  ReportDrawField('1', Field(0, 0), c, Rect{0, 0, 100, 100}, 1.0, 1.0, 1.0);
  EXPECT_EQ(c.texts.back(), "CAUTION");
  EXPECT_EQ(c.Calls("polygon").size(), 1u);
}

TEST_F(FieldDrawingTest, LayoutCodesGiveStoreTypesButNeverTakeATableApart) {
  struct Case {
    int code;
    TDataType type;
  } cases[] = {{0, dtSmallStr}, {1, dtCurrency}, {2, dtCurrencyCnt}, {3, dtNumeric}, {4, dtSmallStr},
               {5, dtSmallStr}, {6, dtCheckBox}, {14, dtCheckBox},   {15, dtCheckBox}, {9, dtNone}, {12, dtNone}};
  // Field 30 is cleared and set back to dtNone for each code, so the type found can only come from
  // this call. Codes 9 and 12 leave it at dtNone.
  for (const auto& c : cases) {
    ClearAllFields();
    SetFieldType(30, dtNone);
    ReportSetFieldType(30, static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(GetFieldType(30), c.type) << "code " << c.code;
  }
  SetFieldType(31, dtList);
  SetFieldLst(31, std::make_unique<StringList>(StringList{"row"}));
  // Code 0 turned field 30 into dtSmallStr above, but a field that already is a list keeps both
  // its type and its cells.
  ReportSetFieldType(31, 0);
  EXPECT_EQ(GetFieldType(31), dtList);
  ASSERT_TRUE(FieldHoldsList(31));
  // Nothing is checked after these two calls: they need only return for a field number of 0 and
  // for one as high as 5000.
  ReportSetFieldType(0, 1);
  ReportSetFieldType(5000, 1);
}

}  // namespace
}  // namespace ovix
