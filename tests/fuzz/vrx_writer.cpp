// Fills the field store with whatever a damaged or hostile return file could hold (texts
// with line breaks, odd types, grids of any length, worksheet rows) and writes the
// lodgment file: it must never crash, must end with "^ZZZ" and must keep every line
// break a CR LF pair, so that no value can start a record of its own.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "checking/FieldTagTable.h"
#include "lodgment/VrxWriter.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace vrx_writer_fuzz {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  unsigned Word() { return Byte() | (Byte() << 8); }
  std::string Text() {
    const size_t n = Byte() % 40;
    std::string s;
    for (size_t i = 0; i < n && More(); ++i) s += static_cast<char>(Byte());
    return s;
  }
};

int TableField(Input& in) {
  const auto table = ovix::FieldTagTable();
  return table[in.Word() % table.size()].field;
}

void Apply(Input& in) {
  using namespace ovix;
  switch (in.Byte() % 7) {
    case 0:
      SetFieldStr(TableField(in), in.Text());
      break;
    case 1:
      SetFieldVal(TableField(in), static_cast<int16_t>(in.Word()) / 100.0L);
      break;
    case 2:
      SetFieldChecked(TableField(in));
      break;
    case 3: {
      const int field = TableField(in);
      auto list = std::make_unique<StringList>();
      const int cells = in.Byte() % 24;
      for (int i = 0; i < cells; ++i) list->push_back(in.Text());
      if (ValidFieldNumber(field)) {
        RetypeField(field, dtList);
        SetFieldLst(field, std::move(list));
      }
      break;
    }
    case 4: {
      const int worksheet = TableField(in) - WorksheetFieldBase;
      const int row = 1 + in.Byte() % 4;
      ResetWorkingFields();
      const int values = in.Byte() % 8;
      for (int i = 0; i < values; ++i) {
        const int f = (in.Byte() % 2 == 0) ? 710 + in.Byte() % 40 : 1100 + in.Byte() % 100;
        switch (in.Byte() % 3) {
          case 0: SetFieldStr(f, in.Text()); break;
          case 1: SetFieldVal(f, static_cast<int16_t>(in.Word()) / 10.0L); break;
          default: SetFieldChecked(f); break;
        }
      }
      if (worksheet >= 1) SaveWorksheetRow(worksheet, row);
      break;
    }
    case 5:
      SetFieldStr(1 + static_cast<int>(in.Word() % MaxFieldNumber), in.Text());
      break;
    default:
      ClearField(TableField(in));
      break;
  }
}

bool LineBreaksArePairs(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

}  // namespace vrx_writer_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  if (!FieldStoreExists()) CreateFieldStore();
  ClearAllFields();
  vrx_writer_fuzz::Input in{data, size};
  for (int ops = 0; in.More() && ops < 64; ++ops) vrx_writer_fuzz::Apply(in);
  const std::string text = lodgment::BuildLodgmentText();
  if (text.size() < 4 || text.compare(text.size() - 4, 4, "^ZZZ") != 0) std::abort();
  if (!vrx_writer_fuzz::LineBreaksArePairs(text)) std::abort();
  return 0;
}
