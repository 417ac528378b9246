#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"

namespace interviewcyclebench_cpp {

using namespace ovix;
using namespace ovix::shell;

// A typical question screen: a marked-up question, a note, three boxes and two ticks.
class TypicalScreen : public TChildForm {
 public:
  explicit TypicalScreen(QWidget* o) : TChildForm(o) {
    Caption = "10 - Income - Gross Interest";
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.text({"<S11;T1>Interest<.>", "Did you receive any interest from Australian sources in <@TaxYear>? Include "
            "interest from <C12;J1064>bank accounts<.>, term deposits and the like.",
            "<s2>Hidden section text"});
    b.edit(900, "Name of the bank");
    b.edit(902, "Account number");
    b.edit(903, "Branch");
    b.check(901, "This is a joint account");
    b.check(904, "The account was closed");
    b.note(tlkAttention, {"Keep your statements for five years."});
  }
};

void ScreenCycle(benchmark::State& state) {
  InitTextVariables();
  for (const char* name : {"TQ09_02", "TQ09_02a"}) {
    RegisterScreenClass(name, [name](QWidget* o) { return CreateScreen<TypicalScreen>(o, name); });
  }
  auto* main = new TMainForm({});
  main->show();
  FrameWnd->show();
  GotoScreenId(1302);
  QCoreApplication::sendPostedEvents();
  int next = 1303;
  for (auto _ : state) {
    GotoScreenId(next);
    QCoreApplication::sendPostedEvents();
    next = next == 1303 ? 1302 : 1303;
  }
  delete main;
}
BENCHMARK(ScreenCycle)->Unit(benchmark::kMillisecond);

}  // namespace interviewcyclebench_cpp
