// Layout bytes of any shape: reading, decompiling, adding to a report and drawing must
// never crash or read outside the input.
#include <cstdint>
#include <cstddef>
#include <vector>

#include "printing/FieldDrawing.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "support/RecordingCanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  layout::ReadLayout(data, size);
  layout::DecompileLayout(data, size, "FUZZ");
  if (!FieldStoreExists()) CreateFieldStore();
  layout::AddLayoutResource("FUZZ", std::vector<std::uint8_t>(data, data + size));
  TXReport rep;
  rep.OnDrawField = ReportDrawField;
  rep.AddScriptPages("FUZZ", 1, false, 300);
  ovix::testing::RecordingCanvas canvas;
  for (int n = 1; n <= rep.PageCount() && n <= 3; ++n) rep.DrawPage(n, &canvas, false, 1.0);
  layout::AddLayoutResource("FUZZ", {});
  return 0;
}
