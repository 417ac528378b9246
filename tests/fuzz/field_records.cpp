// Reads the input as records of a return (a field, the kind of value it holds, the value),
// puts each into a return as a file written elsewhere would hold it, whatever kind the
// program keeps the field as, saves it as the program saves, then opens the file with every
// question answered Yes, settles it as opening does, runs the error pass and builds its
// lodgment text.
//
//   record := field (2 bytes, little-endian, taken modulo the fields) kind (1 byte) length
//             (1 byte) value (length bytes)
//   kind % 5: 0 a text (the bytes), 1 an amount (the bytes as a signed number of cents),
//             2 a tick, 3 a list (the bytes, a line at each 0x0A), 4 a worksheet (each three
//             bytes an entry: its row, its working field, the first letter of its text)
//
// The seeds (tests/data/fuzz/field_records/) hold the fields the program keeps as lists,
// numbers, texts, ticks and worksheets each holding every other kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "calc/TaxScales.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/SettledReturn.h"
#include "checking/VRXEdit.h"
#include "fuzz/driver/ReturnFileInput.h"
#include "lodgment/VrxWriter.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Utilities.h"
#include "support/Fakes.h"

namespace field_records_fuzz {

using namespace ovix;

struct Environment {
  Environment() {
    CreateFieldStore();
    InitTextVariables();
    SetRunningProgramFileName("/opt/ovix/ovix");
    BuildTaxScales();
    EnsureRuleEngine();
  }
  testing::FakeDialogs dialogs;
  testing::SeededRandom random{1};
};

// The value of one record.
FieldValue ValueOf(std::uint8_t kind, const std::uint8_t* bytes, std::size_t length) {
  FieldValue v;
  const std::string text(reinterpret_cast<const char*>(bytes), length);
  switch (kind % 5) {
    case 0:
      StoreSlotString(v, text);
      break;
    case 1: {
      long long cents = 0;
      for (std::size_t i = 0; i < length && i < 8; ++i) cents |= static_cast<long long>(bytes[i]) << (8 * i);
      v.type = dtCurrency;
      v.number = static_cast<Extended>(cents) / 100;
      break;
    }
    case 2:
      v.type = dtCheckBox;
      v.checked = length == 0 || bytes[0] % 2 == 0;
      break;
    case 3: {
      v.type = dtList;
      v.list = std::make_unique<StringList>();
      std::size_t from = 0;
      for (std::size_t at = 0; at <= length; ++at) {
        if (at == length || text[at] == '\n') {
          v.list->push_back(text.substr(from, at - from));
          from = at + 1;
        }
      }
      break;
    }
    default: {
      v.type = dtWorksheet;
      v.worksheet = std::make_unique<WorksheetEntryList>();
      for (std::size_t at = 0; at + 3 <= length; at += 3) {
        WorksheetEntry e;
        e.rowKey = static_cast<std::uint16_t>(1 + bytes[at] % 8);
        e.field = bytes[at + 1] % 2 == 0 ? WorkFieldsLowFirst + bytes[at + 1] % 40 : WorkFieldsHighFirst + bytes[at + 1] % 100;
        StoreSlotString(e.value, std::string(1, static_cast<char>(bytes[at + 2])));
        v.worksheet->push_back(std::move(e));
      }
      break;
    }
  }
  return v;
}

}  // namespace field_records_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static field_records_fuzz::Environment env;
  ClearAllFields();
  SetFieldDefaults();
  SetFieldStr(1, fuzz::FuzzTfn);
  SetFieldStr(2281, ApplicationIdFromName(RunningProgramFileName()));
  for (std::size_t at = 0; at + 4 <= size;) {
    const int field = 1 + (data[at] | data[at + 1] << 8) % MaxFieldNumber;
    const std::uint8_t kind = data[at + 2];
    const std::size_t length = std::min<std::size_t>(data[at + 3], size - at - 4);
    if (FieldValue* slot = FieldSlot(field)) *slot = field_records_fuzz::ValueOf(kind, data + at + 4, length);
    at += 4 + length;
  }
  static const ByteBuffer key = [] {
    ByteBuffer k = DeriveFileKey(fuzz::FuzzTfn, 32);
    k.resize(16);
    return k;
  }();
  const ByteBuffer file = TripleDesCbcStream(TOvixFile::BuildContent(), key, true);
  fuzz::ForgetReturn();
  TReviewManager::FreeLists();
  RegisterReviewItems();
  EnteredTFN = fuzz::FuzzTfn;
  env.dialogs.shown.clear();
  env.dialogs.answers.assign(8, platform::MsgResult::Yes);
  const int code = TOvixFile("fuzz.tax").LoadFromData(file);
  env.dialogs.answers.clear();
  if (code == rfOk) {
    SettleReturnWrittenOutsideScreens();
    ClearValidationMessages();
    (void)RunErrorEdits(false);
    const std::string text = lodgment::BuildLodgmentText();
    if (text.size() < 4 || text.compare(text.size() - 4, 4, "^ZZZ") != 0) std::abort();
  } else if (env.dialogs.shown.empty()) {
    std::abort();  // refused without a word
  }
  fuzz::ForgetReturn();
  return 0;
}
