#include "checking/FieldTagTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace ovix {
namespace {

using Bytes = std::array<std::uint8_t, FieldTagRecordSize>;

Bytes RecordAt(int position) {
  Bytes b{};
  const auto all = FieldTagTableBytes();
  for (int i = 0; i < FieldTagRecordSize; ++i) b[i] = all[position * FieldTagRecordSize + i];
  return b;
}

TEST(FieldTagTable, HoldsExactly784TenByteRecords) {
  EXPECT_EQ(FieldTagTableBytes().size(), 7840u);
  ASSERT_EQ(FieldTagTable().size(), 784u);
  EXPECT_EQ(FieldTagTable().back().field, FieldTagTableEnd);
}

TEST(FieldTagTable, SampleRecordsByteForByte) {
  struct Case {
    int position;
    Bytes bytes;
  };
  const Case cases[] = {
      // 997 AAE Y T 8: the first record of the file after the header.
      {0, {0xE5, 0x03, 3, 'A', 'A', 'E', 'Y', 'T', 8, 0}},
      // 404 G 8: a group row without a tag (length 0, three blanks), flag blank.
      {35, {0x94, 0x01, 0, ' ', ' ', ' ', ' ', 'G', 8, 0}},
      // 1 GFA M I 11: a member row holds the column number.
      {36, {1, 0, 3, 'G', 'F', 'A', 'M', 'I', 11, 0}},
      // 0 AEI M C 11: a member with column 0.
      {39, {0, 0, 3, 'A', 'E', 'I', 'M', 'C', 11, 0}},
      // 96 ATY Y L 10
      {82, {96, 0, 3, 'A', 'T', 'Y', 'Y', 'L', 10, 0}},
      // 1 _ M T 250: an untagged member of an additional-information group.
      {382, {1, 0, 0, ' ', ' ', ' ', 'M', 'T', 250, 0}},
      // 0 _ E - 0: the end row of the first worksheet group.
      {431, {0, 0, 0, ' ', ' ', ' ', 'E', ' ', 0, 0}},
      // 753 XXP - w 16 and its 712 ABA y Q 1.
      {432, {0xF1, 0x02, 3, 'X', 'X', 'P', ' ', 'w', 16, 0}},
      {435, {0xC8, 0x02, 3, 'A', 'B', 'A', 'y', 'Q', 1, 0}},
      // 1220 XBK - W 99
      {460, {0xC4, 0x04, 3, 'X', 'B', 'K', ' ', 'W', 99, 0}},
      // 9998 XXW - a 0 opens the optional-schedule section, 9998 _ E - 0 closes it.
      {610, {0x0E, 0x27, 3, 'X', 'X', 'W', ' ', 'a', 0, 0}},
      {657, {0x0E, 0x27, 0, ' ', ' ', ' ', 'E', ' ', 0, 0}},
      // 1160 GCB - $ 12: part O's label S of the capital gains schedule, as wide as labels
      // Q, U and W beside it.
      {541, {0x88, 0x04, 3, 'G', 'C', 'B', ' ', '$', 12, 0}},
      // 2084 XFQ - W 2
      {751, {0x24, 0x08, 3, 'X', 'F', 'Q', ' ', 'W', 2, 0}},
      // The closing record: 9999 and zero bytes.
      {783, {0x0F, 0x27, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordAt(c.position), c.bytes) << "record " << c.position;
  }
}

TEST(FieldTagTable, DecodesRecords) {
  const TTagTableEntry& first = FieldTagTable()[0];
  EXPECT_EQ(first.field, 997);
  EXPECT_EQ(first.Tag(), "AAE");
  EXPECT_EQ(first.flag, TagMandatory);
  EXPECT_EQ(first.valueType, 'T');
  EXPECT_EQ(first.maxLength, 8);

  const TTagTableEntry& group = FieldTagTable()[35];
  EXPECT_FALSE(group.HasTag());
  EXPECT_EQ(group.Tag(), "");
  EXPECT_EQ(group.flag, TagOptional);
}

TEST(FieldTagTable, GroupsAndWorksheetsAreWellFormed) {
  const auto table = FieldTagTable();
  bool inGroup = false;
  bool inWorksheet = false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TTagTableEntry& e = table[i];
    if (e.flag == TagMember) {
      EXPECT_TRUE(inGroup) << "member without its group row at " << i;
    } else {
      inGroup = e.valueType == 'G';
    }
    if (e.valueType == 'W' || e.valueType == 'w') {
      EXPECT_FALSE(inWorksheet) << "worksheet group inside another at " << i;
      inWorksheet = true;
    }
    if (e.flag == TagEndRow && e.field == 0) {
      EXPECT_TRUE(inWorksheet) << "end row outside a worksheet group at " << i;
      inWorksheet = false;
    }
  }
  EXPECT_FALSE(inWorksheet);
}

TEST(FieldTagTable, TagsResolveToTheFirstRecordsNumber) {
  struct Case {
    const char* tag;
    int number;
  };
  // A selection of the tags the edit rules read, with the numbers they must resolve to.
  const Case cases[] = {
      {"AAD", 1},    {"aad", 1},     {"ABL", 722},  {"ABM", 262},  {"ABQ", 27},   {"ADM", 2},
      {"AED", 4},    {"AEF", 6},     {"AMP", 7},    {"AQE", 3},    {"ATY", 96},   {"BMK", 3},
      {"CZD", 2},    {"CZF", 3},     {"AFH", 721},  {"AFS", 195},  {"GSV", 1082}, {"GZD", 1440},
      {"IKM", 2037}, {"ILY", 2075},  {"IOH", 2216}, {"IOI", 2217}, {"DYA", 120},  {"FLT", 808},
      {"GTY", 1304}, {"IFW", 2006},  {"AAE", 997},  {"ABH", 11},   {"ABK", 21},   {"IOJ", 2236},
  };
  for (const Case& c : cases) {
    const auto n = TagToFieldNumber(c.tag);
    ASSERT_TRUE(n.has_value()) << c.tag;
    EXPECT_EQ(*n, c.number) << c.tag;
  }
}

TEST(FieldTagTable, UnknownAndSectionTagsAreNotFound) {
  for (const char* tag : {"ZZZ", "XXW", "", "AA", "AAEX"}) {
    EXPECT_FALSE(TagToFieldNumber(tag).has_value()) << tag;
  }
  ASSERT_TRUE(FindTagRecord("XXP").has_value());
  EXPECT_EQ(*FindTagRecord("XXP"), 432);
}

}  // namespace
}  // namespace ovix
