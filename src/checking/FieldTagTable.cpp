/*
 * Turns the compiled field-tag bytes into records and finds a record, or its field number, by tag.
 * FieldTagTable decodes the bytes on its first call and keeps the result, and the lookups search
 * that list from the top. TagToFieldNumber goes through FindTagRecord, so both settle on the same
 * first match.
 */
#include "checking/FieldTagTable.h"

#include <array>
#include <vector>

#include "checking/FieldTagTableData.h"
#include "store/FieldStore.h"

namespace ovix {

namespace fieldtagtable_cpp {

// Stops the build when the resource and the two constants disagree, so the offsets below always
// fall on record boundaries.
static_assert(generated::kFieldTagTableBytes.size() ==
                  static_cast<std::size_t>(FieldTagRecordCount) * FieldTagRecordSize,
              "the field-tag table resource must hold 784 ten-byte records");

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameTag(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::vector<TTagTableEntry> DecodeAll() {
  std::vector<TTagTableEntry> out;
  const auto& bytes = generated::kFieldTagTableBytes;
  for (std::size_t at = 0; at + FieldTagRecordSize <= bytes.size(); at += FieldTagRecordSize) {
    out.push_back(DecodeTagTableEntry(bytes.data() + at));
    // The test follows push_back, so the closing record is part of the list and whatever lies
    // after it is not.
    if (out.back().field == FieldTagTableEnd) break;
  }
  return out;
}

}  // namespace fieldtagtable_cpp

std::span<const std::uint8_t> FieldTagTableBytes() {
  return {generated::kFieldTagTableBytes.data(), generated::kFieldTagTableBytes.size()};
}

TTagTableEntry DecodeTagTableEntry(const std::uint8_t* r) {
  TTagTableEntry e;
  // Low byte first: 0x0E and 0x27 give 0x270E, which is 9998. The cast to a signed type lets
  // 0xFFFF read as -1.
  e.field = static_cast<std::int16_t>(static_cast<std::uint16_t>(r[0] | (r[1] << 8)));
  e.tagLength = r[2];
  e.tagChars[0] = static_cast<char>(r[3]);
  e.tagChars[1] = static_cast<char>(r[4]);
  e.tagChars[2] = static_cast<char>(r[5]);
  e.flag = static_cast<char>(r[6]);
  e.valueType = static_cast<char>(r[7]);
  e.maxLength = static_cast<std::uint16_t>(r[8] | (r[9] << 8));
  return e;
}

std::span<const TTagTableEntry> FieldTagTable() {
  static const std::vector<TTagTableEntry> table = fieldtagtable_cpp::DecodeAll();
  return table;
}

std::optional<int> FindTagRecord(std::string_view tag) {
  if (tag.empty()) return std::nullopt;
  const auto table = FieldTagTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TTagTableEntry& e = table[i];
    // The section markers lie above MaxFieldNumber, so they can't be returned as fields.
    if (e.field > MaxFieldNumber || !e.HasTag()) continue;
    if (fieldtagtable_cpp::SameTag(e.Tag(), tag)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> TagToFieldNumber(std::string_view tag) {
  const auto at = FindTagRecord(tag);
  if (!at) return std::nullopt;
  return FieldTagTable()[static_cast<std::size_t>(*at)].field;
}

}  // namespace ovix
