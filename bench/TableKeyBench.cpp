// A key typed into a cell of a long table whose screen works something out on every key: the
// medical expenses (6302) with 1,000 and 5,000 described rows, a digit typed into a gross
// amount and taken back with Backspace in turn (an iteration is one key), in the main window
// as the interview shows it, the screen's figures and the table's totals repainted after it.
// The goal is under 2 ms a key at 1,000 rows, and a cost that hardly grows with the rows.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"

namespace tablekeybench_cpp {

using namespace ovix;
using namespace ovix::shell;

// Presses and lets go of a key on the control with the keyboard, as the window system
// delivers it, and lets the window repaint what changed. (Not inlined, so that a profiler can
// count the instructions of the keys alone.)
[[gnu::noinline]] void TypeKey(Qt::Key key, const QString& text) {
  QWidget* to = QApplication::focusWidget();
  if (!to) return;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &release);
  QApplication::processEvents();
}

void KeyInMedicalExpenses(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  InitTextVariables();
  auto* main = new TMainForm({});
  main->show();
  FrameWnd->show();
  QApplication::setActiveWindow(main);
  auto expenses = std::make_unique<StringList>();
  for (int r = 1; r <= rows; ++r) {
    for (const std::string& cell : {"Specialist visit " + std::to_string(r), std::to_string(100 + r % 900),
                                    std::string(r % 3 == 0 ? "40" : ""), std::string()})
      expenses->push_back(cell);
  }
  SetFieldLst(500, std::move(expenses));
  SetFieldInt(2118, 1);
  GotoScreenId(6302);
  QApplication::processEvents();
  // The keys go into the gross amount of the middle row, its editor open, after its text.
  TXGrid* table = CurrentScreen ? ChildOfType<TXGrid>(CurrentScreen, QStringLiteral("XGrid1")) : nullptr;
  if (table) {
    table->setFocus();
    table->setCurrentCell(rows / 2, 1);
    QApplication::processEvents();
    TypeKey(Qt::Key_End, {});
  }
  // A key typed there reaches the cell and the net beside it.
  const auto typed = [table, rows] {
    if (!table || !qobject_cast<QLineEdit*>(QApplication::focusWidget())) return false;
    const std::string before = table->Cell(3, rows / 2 + 1);
    TypeKey(Qt::Key_5, QStringLiteral("5"));
    const bool follows = table->Cell(3, rows / 2 + 1) != before;
    TypeKey(Qt::Key_Backspace, QStringLiteral("\b"));
    return follows && table->Cell(3, rows / 2 + 1) == before;
  };
  if (!typed()) {
    state.SkipWithError("the keys typed into the medical expenses did not reach the net");
  } else {
    bool digit = true;
    for (auto _ : state) {
      if (digit) TypeKey(Qt::Key_5, QStringLiteral("5"));
      else TypeKey(Qt::Key_Backspace, QStringLiteral("\b"));
      digit = !digit;
    }
    state.SetLabel(std::to_string(table->rowCount()) + " rows shown");
  }
  LeaveCheckHandler = nullptr;
  delete main;
  ClearField(500);
}
BENCHMARK(KeyInMedicalExpenses)->ArgName("rows")->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace tablekeybench_cpp
