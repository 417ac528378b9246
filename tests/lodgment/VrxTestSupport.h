#pragma once
// Helpers for the lodgment file tests: building returns through the field store and
// reading records back out of the file text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lodgment/VrxWriter.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Worksheets.h"

namespace ovix::lodgment::vrxtest {

constexpr std::uint8_t kIndividualReturn = 1;

// The lines of a lodgment file, split at CR LF (the closing "^ZZZ" is the last one).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find("\r\n", from);
    if (at == std::string::npos) {
      out.push_back(text.substr(from));
      return out;
    }
    out.push_back(text.substr(from, at - from));
    from = at + 2;
  }
}

// The values of every record under the tag, in file order.
inline std::vector<std::string> ValuesOf(const std::string& text, const std::string& tag) {
  std::vector<std::string> out;
  for (const std::string& line : Lines(text)) {
    if (line.size() >= 4 && line[0] == '^' && line.compare(1, 3, tag) == 0) out.push_back(line.substr(4));
  }
  return out;
}

// The lines from the first one equal to `from` on, `count` of them.
inline std::vector<std::string> LinesFrom(const std::string& text, const std::string& from, std::size_t count) {
  const std::vector<std::string> all = Lines(text);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == from) {
      const std::size_t end = std::min(all.size(), i + count);
      return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(i),
                                      all.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
  return {};
}

inline void SetAmount(int field, Extended value, TDataType type = dtCurrency) {
  ResetFieldAs(field, type);
  SetFieldVal(field, value);
}

inline void SetCents(int field, Extended value) { SetAmount(field, value, dtCurrencyCnt); }

inline void SetList(int field, std::initializer_list<std::string> cells) {
  SetFieldLst(field, std::make_unique<StringList>(cells));
}

// Saves one worksheet row: `fill` writes the working fields, as a screen would.
inline void AddWorksheetRow(int worksheet, int rowKey, const std::function<void()>& fill) {
  ResetWorkingFields();
  fill();
  SaveWorksheetRow(worksheet, rowKey);
}

// Compares a lodgment file's text with tests/data/vrx/<name>.vrx, byte for byte. With
// OVIX_UPDATE_GOLDEN=1 the file is rewritten instead and the test skipped (review every
// change by hand before keeping it).
inline void ExpectGoldenFile(const std::string& text, const std::string& name) {
  const std::string path = std::string(OVIX_TEST_DATA_DIR) + "/vrx/" + name + ".vrx";
  const char* update = std::getenv("OVIX_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream golden;
  golden << in.rdbuf();
  ASSERT_FALSE(golden.str().empty()) << path;
  EXPECT_EQ(text, golden.str());
}

// Puts the process-wide settings of the writer back as a new return has them.
inline void ResetWriterState() {
  FormType = kIndividualReturn;
  SetScheduleRequiredTest({});
  ResetWorksheetState();
}

// The personal details of the returns of the golden files.
inline void PersonalDetails() {
  SetFieldStr(997, "11110047");        // tax agent number
  SetFieldStr(1, "123 456 782");       // tax file number
  SetFieldChecked(2);                  // Australian resident
  SetFieldChecked(4);                  // male
  SetFieldStr(6, "MR");
  SetFieldStr(7, "CITIZEN");
  SetFieldStr(576, "JOHN");
  SetFieldStr(577, "PAUL");
  SetFieldStr(11, "12 MAIN ST");       // postal address
  SetFieldStr(13, "SYDNEY");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "2000");
  SetFieldStr(27, "14/02/1970");       // date of birth
  SetFieldStr(28, "02");               // daytime phone: area code and number
  SetFieldStr(29, "9999 0000");
  SetFieldStr(35, "062-000");          // bank account: BSB, number, name
  SetFieldStr(36, "12345678");
  SetFieldStr(37, "J P CITIZEN");
}

}  // namespace ovix::lodgment::vrxtest
