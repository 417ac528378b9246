// Feeds arbitrary statement text to the HIC data parser, then reads every service of what
// it split and compares it with rows made from the same input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "prefill/HicDataParser.h"
#include "store/DownloadParsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  const std::string text(reinterpret_cast<const char*>(data), size);
  THICDataParser parser;
  StringList lines;
  parser.ParseText(text, lines);
  // What the split kept (all of it, or the lines before a failure) is read service by
  // service; so are the input's own lines, which need not be well formed.
  try {
    const StringList rows = downloadparsers::SplitLines(text);
    int changed = 0, missing = 0;
    CountHicDifferences(parser, lines, &rows, changed, missing);
  } catch (const EHicException&) {
  } catch (const EConvertError&) {
  }
  try {
    const StringList raw = downloadparsers::SplitLines(text);
    std::string name, id;
    THicExpenseDetails d;
    for (bool more = parser.FirstExpense(raw, name, id, d); more; more = parser.NextExpense(d)) {
    }
  } catch (const EHicException&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
