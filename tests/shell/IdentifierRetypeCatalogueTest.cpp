// A wrong identifier is retyped, not typed into: in every identifier box of every screen (tax
// file, business, company, fund, document, employer group and Medicare card numbers), a
// number whose check digits fail is refused with its message as the user presses Next (and as
// the box is left by Tab, unless the screen checks it only on Next); the box then has the
// focus back with the wrong number selected, so that the right number typed next replaces it. The real message box takes the window's
// activation while it is up, and so does the stand-in here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>

#include "platform/Dialogs.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/TaxEditModel.h"
#include "store/Identifiers.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace identifierretypecataloguetest_cpp {

using testing::Describe;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

using testing::kShards;

// Whether a box of this kind takes the digits as a number.
bool Takes(TNumericType t, const std::string& digits) {
  TaxEditModel m;
  m.SetNumericType(t);
  m.text = digits;
  return m.Exit().ok;
}

// A number that a box of this kind takes, and one it refuses for its check digits alone (the
// same with one digit changed).
struct Numbers {
  std::string right, wrong;
};
std::optional<Numbers> NumbersFor(TNumericType t, int maxLength) {
  for (int length = 11; length >= 7; --length) {
    if (maxLength > 0 && length > maxLength) continue;
    const auto size = static_cast<std::size_t>(length);
    for (int tail = 0; tail < 100; ++tail) {
      std::string right = std::string("2345678912").substr(0, size - 2) + static_cast<char>('0' + tail / 10) +
                          static_cast<char>('0' + tail % 10);
      if (!Takes(t, right)) continue;
      for (std::size_t at = size; at-- > 0;) {
        for (char other = '0'; other <= '9'; ++other) {
          std::string wrong = right;
          wrong[at] = other;
          if (other != right[at] && !Takes(t, wrong)) return Numbers{right, wrong};
        }
      }
    }
  }
  return std::nullopt;
}

std::string Digits(const std::string& text) {
  std::string d;
  for (char c : text) {
    if (c >= '0' && c <= '9') d += c;
  }
  return d;
}

class IdentifierRetypeCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    // The message box takes the window's activation while it is up.
    d.dialogs.whileShown = [](const platform::MessageRequest&) { QApplication::setActiveWindow(nullptr); };
  }
  void TearDown() override {
    d.dialogs.whileShown = nullptr;
    CatalogueTest::TearDown();
  }
  // Types the wrong number into the box and leaves it as `leave` does; then checks the
  // message, the focus and the selection, and types the right number. False when the screen
  // went away.
  bool Retype(TTaxEdit* box, const Numbers& n, const std::string& what, bool tabbed, const std::function<void()>& leave) {
    TChildForm* screen = d.Screen();
    QWidget* window = screen->window();
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromStdString(n.wrong));
    const std::size_t before = d.Messages().size();
    leave();
    QApplication::processEvents();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    if (d.Screen() != screen) {
      ADD_FAILURE() << what << ": " << n.wrong << " was taken";
      return false;
    }
    if (d.Messages().size() == before) {
      // Taken for now: the screen checks it as the user goes on (Next).
      EXPECT_TRUE(tabbed) << what << ": " << n.wrong << " taken without a message";
      return true;
    }
    EXPECT_EQ(d.Messages().back().rfind("Invalid ", 0), 0u) << what << ": " << d.Messages().back();
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused, box) << what << ": the focus is not back in the box but on "
                            << (focused ? focused->metaObject()->className() + (" " + focused->objectName().toStdString())
                                        : std::string("nothing"));
    EXPECT_TRUE(box->hasSelectedText() && box->selectedText() == box->text())
        << what << ": \"" << box->text().toStdString() << "\" is not selected (\"" << box->selectedText().toStdString()
        << "\")";
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(n.right));
    EXPECT_EQ(Digits(box->ValueText()), n.right) << what << ": the right number typed after the wrong one";
    return true;
  }
};

TEST_P(IdentifierRetypeCatalogueTest, TheRightNumberReplacesTheWrongOne) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    screen->MakeAllBoundControls();
    const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")";
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
      auto* box = dynamic_cast<TTaxEdit*>(edit);
      if (!box || !box->model().IsIdentifierKind() || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
      const std::optional<Numbers> n = NumbersFor(box->NumericType(), box->maxLength());
      const std::string what = where + ", box " + box->objectName().toStdString() + " (field " +
                               std::to_string(box->Tag()) + ")";
      if (!n) {
        ADD_FAILURE() << what << ": no number to try";
        continue;
      }
      if (!Retype(box, *n, what + " left by Tab", true, [box] { QTest::keyClick(box, Qt::Key_Tab); })) break;
      if (!Retype(box, *n, what + " left by Next", false, [this] { d.frame->BtnNext->click(); })) break;
      // The box is left empty again, for the screens' own checks.
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
      d.frame->BtnNext->setFocus();
      QApplication::processEvents();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, IdentifierRetypeCatalogueTest, ::testing::Range(0, kShards));

// A check of the screen's own that refuses a number the box took (a tax file number of eight
// digits where the new file needs nine) leaves it selected too.
TEST(IdentifierRetypeTest, ANumberTheScreenRefusesIsSelected) {
  InterviewDriver d;
  d.Show(1);
  QWidget* window = d.Screen()->window();
  d.dialogs.whileShown = [](const platform::MessageRequest&) { QApplication::setActiveWindow(nullptr); };
  auto* name = ChildOfType<TTaxEdit>(d.Screen(), "TaxEdit1");
  auto* tfn = ChildOfType<TTaxEdit>(d.Screen(), "TaxEdit2");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(tfn, nullptr);
  name->setFocus();
  QTest::keyClicks(name, "Mine");
  // An eight-digit number whose check digits pass.
  std::string eight;
  for (int n = 10000000; n < 10000100 && eight.empty(); ++n) {
    if (IsValidTFN(std::to_string(n))) eight = std::to_string(n);
  }
  ASSERT_FALSE(eight.empty());
  tfn->setFocus();
  QTest::keyClicks(tfn, QString::fromStdString(eight));
  d.frame->BtnNext->click();
  QApplication::processEvents();
  QApplication::setActiveWindow(window);
  QApplication::processEvents();
  d.dialogs.whileShown = nullptr;
  ASSERT_EQ(d.Messages(), std::vector<std::string>{"Tax File Number entered must be 9 numbers in length"});
  EXPECT_EQ(QApplication::focusWidget(), tfn);
  EXPECT_EQ(tfn->selectedText(), tfn->text());
  QTest::keyClicks(tfn, "468291758");
  EXPECT_EQ(Digits(tfn->ValueText()), "468291758");
}

}  // namespace identifierretypecataloguetest_cpp
}  // namespace ovix::shell
