// A value of another kind than the program writes in a field (a file written elsewhere, by
// another version, or changed on disk) never changes what is lodged or printed without a
// word. For every field the full return holds, the return holding that field as each other
// kind of value (a text, an amount, a tick, a list) is saved, opened with every question
// answered Yes, settled, printed with the print screen's default ticks and its lodgment text
// built: either what is lodged and printed is what the full return lodges and prints, or the
// file was asked about, naming the field, and what is lodged and printed is exactly what the
// full return without that field lodges and prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "checking/SettledReturn.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/CheckedValues.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "support/Fakes.h"
#include "support/FieldKinds.h"
#include "support/RecordingCanvas.h"
#include "support/SettledFullReturn.h"

namespace ovix {
namespace oddkindcataloguetest_cpp {

// The fields are split over this many cases, which run side by side.
constexpr int kShards = 32;

// What a return file, once opened, holds, lodges and prints, and what opening it asked.
struct Outcome {
  int code = rfOk;
  std::vector<std::string> asked;  // the texts of the boxes opening it showed
  FieldStoreCopy opened;           // the return as opening it left the store
  // Made when asked for: the return settled (Settle), and from it (Print) the lodgment text
  // and each text the pages draw ("page n: text").
  FieldStoreCopy settled;
  bool printed = false;
  std::string lodgment;
  std::vector<std::string> pages;
};

// The lines of the lodgment text (one tag and its value each).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t to = text.find('\n', from);
    std::string line = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return lines;
}

// The first place two lists differ, as "had ... now ...".
std::string FirstDifference(const std::vector<std::string>& was, const std::vector<std::string>& now) {
  const auto at = std::mismatch(was.begin(), was.end(), now.begin(), now.end());
  const auto shown = [](auto it, auto end) { return it == end ? std::string("(nothing)") : "\"" + *it + "\""; };
  return "had " + shown(at.first, was.end()) + ", now " + shown(at.second, now.end());
}

// The field a line of the damage question names: the last "field N" outside its quotes (a
// table's, a worksheet's), or 0.
int FieldOfDoubt(std::string line) {
  if (const std::size_t quote = line.find('"'); quote != std::string::npos) line.erase(quote);
  int field = 0;
  for (std::size_t at = line.find("field "); at != std::string::npos; at = line.find("field ", at + 1)) {
    field = std::atoi(line.c_str() + at + 6);
  }
  return field;
}

class OddKindCatalogueTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    (void)testing::SettledFullReturn();
    if (!FieldStoreExists()) CreateFieldStore();
  }

  // The full return without the values its file is asked about (it is filled with the widest
  // letters, some of them where a box takes only digits): one the program opens without a
  // question. Made once.
  const FieldStoreCopy& OpenableFullReturn() {
    static const FieldStoreCopy copy = [this] {
      testing::RestoreFieldStore(testing::SettledFullReturn());
      for (;;) {
        FieldStoreCopy current = CopyFieldStore();
        const Outcome o = SavedAndOpened();
        testing::RestoreFieldStore(current);
        if (o.asked.empty()) return current;
        // The first line the question lists, after its opening.
        const std::string& text = o.asked.front();
        const std::size_t from = text.find("\r\r");
        const std::size_t to = from == std::string::npos ? from : text.find('\r', from + 2);
        const int field = to == std::string::npos ? 0 : FieldOfDoubt(text.substr(from + 2, to - from - 2));
        if (field == 0 || GetFieldType(field) == dtNone) {
          ADD_FAILURE() << "the full return is asked about with no field to leave out: " << text;
          return current;
        }
        FieldSlot(field)->Reset(dtNone);
      }
    }();
    return copy;
  }
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }

  // The store saved as it is and opened with Yes to every question.
  Outcome SavedAndOpened() {
    Outcome o;
    o.code = testing::SavedAndOpenedWithYes(dialogs);
    o.asked = dialogs.Texts();
    if (o.code == rfOk) o.opened = CopyFieldStore();
    return o;
  }

  // The opened return settled as opening a file settles it. (Every file of a case differs from
  // the full return's in one field only, so what opening it set beside the store is the same.)
  static void Settle(Outcome& o) {
    if (!o.settled.empty()) return;
    testing::RestoreFieldStore(o.opened);
    SettleReturnWrittenOutsideScreens();
    o.settled = CopyFieldStore();
  }

  // What the opened return lodges and prints with the print screen's default ticks.
  static void Print(Outcome& o) {
    if (o.printed) return;
    Settle(o);
    testing::RestoreFieldStore(o.settled);
    BuildPrintReport(DefaultPrintSelection(), [] { SettleReturnWrittenOutsideScreens(); });
    for (int page = 1; page <= CurrentReport->PageCount(); ++page) {
      testing::RecordingCanvas canvas(true);
      CurrentReport->DrawPage(page, &canvas, false, 1.0);
      for (const std::string& text : canvas.Texts()) o.pages.push_back("page " + std::to_string(page) + ": " + text);
    }
    CurrentReport.reset();
    o.lodgment = lodgment::BuildLodgmentText();
    o.printed = true;
  }

  // Whether two opened returns lodge and print the same: the same return opened, or settled,
  // does.
  static bool Same(Outcome& a, Outcome& b) {
    testing::RestoreFieldStore(a.opened);
    if (FieldStoreEquals(b.opened)) return true;
    Settle(a);
    Settle(b);
    testing::RestoreFieldStore(a.settled);
    if (FieldStoreEquals(b.settled)) return true;
    Print(a);
    Print(b);
    return a.lodgment == b.lodgment && a.pages == b.pages;
  }

  // Where two opened returns lodge or print otherwise, for a failure's message.
  static std::string Difference(Outcome& was, Outcome& now) {
    Print(was);
    Print(now);
    return "lodged " + FirstDifference(Lines(was.lodgment), Lines(now.lodgment)) + "; printed " +
           FirstDifference(was.pages, now.pages);
  }

  testing::FakeDialogs dialogs;
  testing::SeededRandom random{1};
  testing::FixedClock clock{39300.5};  // 6 August 2007, midday
};

// The kind of value a type is, as HeldKinds names them.
const char* KindOf(TDataType type) {
  switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return "an amount";
    case dtString:
    case dtSmallStr: return "a text";
    case dtCheckBox: return "a tick";
    case dtList: return "a list";
    default: return "";
  }
}

TEST_P(OddKindCatalogueTest, AValueOfAnotherKindChangesNothingLodgedOrPrintedOrIsAskedAboutAndReadAsEmpty) {
  const FieldStoreCopy& base = OpenableFullReturn();
  testing::RestoreFieldStore(base);
  Outcome full = SavedAndOpened();
  ASSERT_EQ(full.code, rfOk);
  ASSERT_EQ(full.asked, std::vector<std::string>{}) << "the full return is asked about";
  for (int field = 1 + GetParam(); field <= MaxFieldNumber; field += kShards) {
    const FieldValue& held = base[static_cast<std::size_t>(field)];
    if (held.type == dtNone || held.type == dtWorksheet) continue;
    Outcome empty;
    for (const testing::HeldKind& kind : testing::HeldKinds()) {
      if (std::string(kind.name) == KindOf(held.type)) continue;
      const std::string where = "field " + std::to_string(field) + " holding " + kind.name;
      FieldValue value = kind.value(field);
      // A kind the program writes in the field too (the occupation code's number or text).
      if (FieldKind(field) != 0 && ValueOfWrittenKind(0, field, value)) continue;
      testing::RestoreFieldStore(base);
      *FieldSlot(field) = std::move(value);
      Outcome odd = SavedAndOpened();
      if (odd.code != rfOk) {
        EXPECT_FALSE(odd.asked.empty()) << where << ": refused without a word";
        continue;
      }
      if (Same(odd, full)) continue;
      const std::string named = "field " + std::to_string(field) + ",";
      const bool asked = std::any_of(odd.asked.begin(), odd.asked.end(),
                                     [&](const std::string& text) { return text.find(named) != std::string::npos; });
      if (!asked) {
        ADD_FAILURE() << where << " changes what is lodged or printed without a word: " << Difference(full, odd);
        continue;
      }
      if (empty.code != rfOk || empty.opened.empty()) {
        testing::RestoreFieldStore(base);
        FieldSlot(field)->Reset(dtNone);
        empty = SavedAndOpened();
      }
      EXPECT_TRUE(Same(odd, empty)) << where << " is asked about but lodged or printed otherwise than the return "
                                    << "without it: " << Difference(empty, odd);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OddKindCatalogueTest, ::testing::Range(0, kShards));

}  // namespace oddkindcataloguetest_cpp
}  // namespace ovix
