// Every field the program writes as a list or a worksheet has a kind the return file's reader
// knows: a box's kind, or the kind the program keeps it as (KeptFields). A full return settled,
// printed with every item ticked and its lodgment text built, as saving leaves it, holds only
// such lists and worksheets, and every field of a known kind holds a value of its kind, so a
// value of another kind in a file is damage the reader can name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/TaxScales.h"
#include "checking/SettledReturn.h"
#include "checking/VRXEdit.h"
#include "lodgment/VrxWriter.h"
#include "printing/FieldDrawing.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/CheckedValues.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"
#include "support/Fakes.h"
#include "support/FullReturn.h"

namespace ovix {
namespace {

TEST(FilledFields, EveryListAndWorksheetAFullReturnHoldsHasAKindItsValueIsOf) {
  testing::FakeDialogs dialogs;
  testing::SeededRandom random(1);
  CreateFieldStore();
  InitTextVariables();
  BuildTaxScales();
  EnsureRuleEngine();
  ASSERT_EQ(testing::FillFullReturn(), std::vector<std::string>{});
  SettleReturnWrittenOutsideScreens();
  BuildPrintReport(EnabledPrintItems(), [] { SettleReturnWrittenOutsideScreens(); });
  CurrentReport.reset();
  (void)lodgment::BuildLodgmentText();
  TOvixFile("full.tax").PrepareFieldsForSave();
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    const TDataType type = GetFieldType(f);
    const bool working = (f >= WorkFieldsLowFirst && f <= WorkFieldsLowLast) ||
                         (f >= WorkFieldsHighFirst && f <= WorkFieldsHighLast);
    if (working || type == dtNone || (IsNull(f) && type != dtNumeric)) continue;
    const char kind = FieldKind(f);
    if (type == dtList || type == dtWorksheet) {
      EXPECT_NE(kind, 0) << "field " << f << " holds " << DataTypeName(type) << " and has no kind";
    }
    EXPECT_TRUE(BoxKeepsType(kind, type)) << "field " << f << " of kind " << kind << " holds " << DataTypeName(type);
  }
  FreeFieldStore();
}

// The paper-form view types each field of its pages (the return form, the supplement, the
// business schedule) as its box shows it, as the program starts: a field the user then types
// in there, or a count it types, is saved in that kind. Each such field has a kind the reader
// takes it in, but a table or a worksheet, which the view never retypes once it holds rows.
TEST(FilledFields, EveryFieldThePaperFormViewTypesIsOfAKindTheReaderTakes) {
  CreateFieldStore();
  TXReport view;
  view.UnitFactor = 0.1;
  view.OnSetFieldType = [](int field, std::uint8_t code) {
    ReportSetFieldType(field, code);
    const TDataType type = GetFieldType(field);
    const char kind = FieldKind(field);
    if (type == dtNone || kind == 'l' || kind == 'w' || kind == 'm') return;
    EXPECT_TRUE(BoxKeepsType(kind, type))
        << "field " << field << " of kind " << kind << " is typed " << DataTypeName(type) << " by the form view";
  };
  view.AddScriptPages("MAINFORM", 1, false, 8);
  view.AddScriptPages("SUPPLEMENT", 1, false, 4);
  view.AddScriptPages("BUSINESS", 1, false, 4);
  EXPECT_GT(view.PageCount(), 0);
  FreeFieldStore();
}

}  // namespace
}  // namespace ovix
