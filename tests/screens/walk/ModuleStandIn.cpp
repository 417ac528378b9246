#include "screens/walk/ModuleStandIn.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>

#include "lodgment/VrxTestSupport.h"
#include "platform/LibraryFolder.h"
#include "shell/ModuleLibraries.h"
#include "store/CapitalGainsTotals.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace ovix::testing {

ModuleStandIn::ModuleStandIn(const std::string& folder, const char* library) : folder_(folder), library_(library) {
  const QString lib = QString::fromStdString(folder + "/lib");
  QDir().mkpath(lib);
  platform::SetLibraryFolder(lib.toStdString());
  const QString file = lib + "/" + library;
  // QFile::copy refuses to overwrite, so a file already there has to count as installed.
  installed_ = QFile::exists(file) || QFile::copy(OVIX_MODULE_PEER, file);
}

ModuleStandIn::~ModuleStandIn() {
  unsetenv("OVIX_MODULE_SCENARIO");
  platform::SetLibraryFolder({});
  shell::ResetModuleState();
}

// The snapshot brackets the work, so its changes reach only the saved file. Answers typed after
// this call are not in that file.
void ModuleStandIn::Prime(const std::function<void()>& work, int next) {
  const std::string worked = folder_ + "/worked-" + library_ + ".tax";
  TOpenReturnSnapshot before;
  before.Take();
  work();
  SaveReturnFile(worked);
  before.Restore();
  std::string scenario = "copy=" + worked;
  // For the family module and screen 7901 the scenario reads
  // "copy=<folder>/worked-ovixFTB.so.tax;next=7901"; zero leaves the second part out.
  if (next != 0) scenario += ";next=" + std::to_string(next);
  setenv("OVIX_MODULE_SCENARIO", scenario.c_str(), 1);
}

void WorkOutShareSale() {
  using lodgment::vrxtest::AddWorksheetRow;
  using lodgment::vrxtest::SetList;
  SetFieldChecked(1585);
  SetFieldVal(1578, 2500);
  SetFieldVal(1579, 5000);
  AddWorksheetRow(451, 1, [] {
    SetFieldStr(710, "1000 BIG BANK LTD SHARES");
    SetFieldStr(711, "01/03/2001");
    SetFieldStr(712, "15/05/2007");
    SetFieldVal(713, 9000);
    SetFieldVal(714, 5000);
    SetFieldVal(718, 4000);
  });
  // 4,000 and 1,000 make 5,000, halved to 2,500: these must agree with fields 1579 and 1578 above.
  AddWorksheetRow(469, 1, [] {
    SetFieldVal(712, 4000);
    SetFieldVal(730, 1000);
    SetFieldVal(1106, 5000);
    SetFieldVal(1114, 2500);
    SetFieldVal(1126, 2500);
    SetFieldVal(1129, 2500);
  });
  SetList(801, {"1000 BIG BANK LTD SHARES", "", "4000", "Discount"});
  SetList(802, {"CITIZEN FAMILY TRUST", "1000", "", ""});
  UpdateCGTSummary();  // the module leaves item 17's labels consistent
  ResetWorkingFields();
}

}  // namespace ovix::testing
