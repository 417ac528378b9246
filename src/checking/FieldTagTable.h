#pragma once
// The field-tag table of the lodgment file: which field goes under which three-letter
// tag, in which order, with which flag, value type and maximum length. The lodgment
// writer walks it from top to bottom; the rule engine resolves tags through it.
//
// The table is kept readable in resources/lodgment/field_tags.txt and compiled at build
// time into ten-byte little-endian records:
//   bytes 0-1  signed field number (a column number, from 1, in a group member row;
//              0 in an end row; 9998 around the optional-schedule section; 9999 last)
//   byte  2    tag length (3, or 0 without a tag); bytes 3-5 the tag characters
//   byte  6    flag; byte 7 value type; bytes 8-9 maximum length (cells of one row in a
//              group row)
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ovix {

constexpr int FieldTagRecordSize = 10;
constexpr int FieldTagRecordCount = 784;
// Field numbers with a meaning of their own in the table.
constexpr int FieldTagSectionEnd = 9998;
constexpr int FieldTagTableEnd = 9999;

// Flags.
constexpr char TagOptional = ' ';
constexpr char TagMandatory = 'Y';
constexpr char TagMember = 'M';
constexpr char TagEndRow = 'E';
constexpr char TagMandatoryFromChecked = 'y';

// One record of the table.
struct TTagTableEntry {
  std::int16_t field = 0;
  std::uint8_t tagLength = 0;
  char tagChars[3] = {' ', ' ', ' '};
  char flag = ' ';
  char valueType = ' ';
  std::uint16_t maxLength = 0;

  // The tag ("" for an entry without one).
  std::string_view Tag() const { return {tagChars, tagLength > 3 ? 3u : tagLength}; }
  bool HasTag() const { return tagLength != 0; }
};

// The raw records, exactly as compiled (FieldTagRecordCount * FieldTagRecordSize bytes).
std::span<const std::uint8_t> FieldTagTableBytes();

// Decodes one ten-byte record.
TTagTableEntry DecodeTagTableEntry(const std::uint8_t* record);

// The records in order, up to and including the closing record (field 9999).
std::span<const TTagTableEntry> FieldTagTable();

// The number under a tag, case ignored: the field number, or for a group member the
// column number of its group's list. When a tag stands in several records the first
// one counts; records whose number is above 2312 (the section markers and the closing
// record) and records without a tag are not looked at. Empty when no record holds it.
std::optional<int> TagToFieldNumber(std::string_view tag);

// The index of the first record with this tag (case ignored), or empty.
std::optional<int> FindTagRecord(std::string_view tag);

}  // namespace ovix
