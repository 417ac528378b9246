// Reading damaged layouts: every length is bounded by what remains, and the reading
// stops with a message that says what is wrong.
#include <gtest/gtest.h>

#include "printing/LayoutReader.h"
#include "printing/LayoutText.h"

namespace ovix::layout {
namespace {

// A failed compile marks the test as failed but does not stop it, so the caller goes on with
// whatever bytes came back.
std::vector<std::uint8_t> Compile(const char* src) {
  auto r = CompileLayoutText(src);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.bytes;
}

TEST(LayoutReader, DamageEndsTheReadingWithAMessageAndKeepsWhatWasRead) {
  // The offsets in the cases follow from this source: page header 0 to 17, pos 18 to 35, text
  // record 36 to 53, its length (low byte first) at 54 and 55, "hello" and its zero at 56 to 61,
  // second header from 62. Changing the text moves them.
  const auto good = Compile("page kind=0\npos x1=1\ntext \"hello\"\npage kind=0\nrect x1=5\n");
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::size_t pages;
    // Records kept in the last page that was read, so those ahead of the damage.
    std::size_t recordsOfLast;
    const char* error;
  } cases[] = {
      {"a count larger than the records", [](auto& b) { b[3] = 9; b.resize(62); }, 1, 2,
       "page 1, record 3: the page declares 9 records but the layout ends after 2"},
      {"an unknown kind", [](auto& b) { b[18] = 0x01; }, 1, 0, "page 1, record 1: unknown record kind 1"},
      {"a non-zero second byte", [](auto& b) { b[19] = 7; }, 1, 0, "page 1, record 1: unknown record kind 35"},
      {"a text length past the end", [](auto& b) { b[54] = 0xFF; b[55] = 0x7F; }, 1, 1,
       "page 1, record 2: a text of 32767 bytes runs past the end of the layout"},
      {"a cut text length", [](auto& b) { b.resize(55); }, 1, 1, "page 1, record 2: the layout ends inside a text length"},
      {"a second header that is not one", [](auto& b) { b[62] = 'X'; }, 1, 2, "page 2: a page header was expected"},
      {"a cut header", [](auto& b) { b.resize(62 + 10); }, 1, 2, "the layout ends inside a page header"},
  };
  for (const auto& c : cases) {
    // Each case damages its own copy, since the lambdas overwrite and shorten the bytes in place.
    auto bytes = good;
    c.damage(bytes);
    ParsedLayout p = ReadLayout(bytes.data(), bytes.size());
    EXPECT_EQ(p.error, c.error) << c.what;
    // Must stop the test on a mismatch, because back() below needs at least one page.
    ASSERT_EQ(p.pages.size(), c.pages) << c.what;
    EXPECT_EQ(p.pages.back().records.size(), c.recordsOfLast) << c.what;
  }
}

TEST(LayoutReader, ASoundLayoutReadsWhole) {
  const auto good = Compile("page kind=0\npos x1=1\ntext \"hello\"\npage kind=0\nrect x1=5\n");
  ParsedLayout p = ReadLayout(good.data(), good.size());
  EXPECT_TRUE(p.error.empty());
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.pages[0].records[1].text, "hello");
  // No bytes at all give no pages, even with a null pointer.
  EXPECT_TRUE(ReadLayout(nullptr, 0).pages.empty());
}

TEST(LayoutReader, TextLengthCountsTheTerminatingZero) {
  auto bytes = Compile("page kind=0\ntext \"\"\ntext \"ab\"\n");
  // The empty text is stored with length 1, the other with length 3.
  EXPECT_EQ(bytes[36], 1);
  // From the first length at 36: 2 length bytes, 1 byte of text and the 18-byte second record lead
  // to offset 57.
  EXPECT_EQ(bytes[36 + 2 + 1 + 18], 3);
  ParsedLayout p = ReadLayout(bytes.data(), bytes.size());
  ASSERT_TRUE(p.error.empty());
  EXPECT_EQ(p.pages[0].records[0].text, "");
  EXPECT_EQ(p.pages[0].records[1].text, "ab");
}

}  // namespace
}  // namespace ovix::layout
