#pragma once
// What the tests of the Medicare item screens share: the interview driver with the
// program's own recompute and estimate, keys typed into a box, and the policy table.
#include <QTest>

#include <string>
#include <vector>

#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"

namespace ovix::shell::medicaretest {

class MedicareScreensTest : public offsettest::OffsetScreensTest {
 protected:
  MedicareScreensTest() {
    d.UseRealChecks();  // the recompute and the estimate the screens rely on
    SetFieldChecked(2);  // a resident
  }
  TTaxEdit* Box(int field) const { return dynamic_cast<TTaxEdit*>(d.Control(field)); }
  // Types as the keyboard does, so that the screen sees each key released.
  void Keys(int field, const char* text) {
    TTaxEdit* box = Box(field);
    ASSERT_NE(box, nullptr) << field;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  std::string BoxText(int field) const { return Box(field) ? Box(field)->ValueText() : "(no box)"; }
  TXGrid* Grid() const { return ChildOfType<TXGrid>(d.Screen(), "XGrid1"); }
  // One policy of the surcharge's table: start, end, type of cover, fund, membership.
  void Policy(int row, const char* start, const char* end, const char* cover = "H", const char* fund = "MBP",
              const char* membership = "12345") {
    ASSERT_NE(Grid(), nullptr);
    const char* cells[] = {start, end, cover, fund, membership};
    for (int c = 0; c < 5; ++c) Grid()->SetCell(c, row, cells[c]);
  }
  void SetList(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
  // The messages shown since the mark.
  std::vector<std::string> MessagesSince(std::size_t mark) const {
    const std::vector<std::string> all = d.Messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
};

}  // namespace ovix::shell::medicaretest
