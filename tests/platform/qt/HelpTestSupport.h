#pragma once
// Returns the help tests check the messages of.
#include "calc/BBCalc.h"
#include "checking/CheckFixtures.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix::platform::qt {

// A complete return whose baby bonus claim gives a base-year income below nothing (the
// error V23 of the baby bonus), with work expenses over $300 (the warning TE5002).
inline void FillReturnWithBabyBonusErrorAndWorkExpenses() {
  checkfixtures::FillPersonalDetails();
  checkfixtures::SetAmount(96, 20000);
  ResetWorkingFields();
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Anna");
  SetFieldStr(714, "15/03/2004");
  SetFieldStr(719, "2003");
  checkfixtures::SetAmount(721, -100);
  checkfixtures::SetAmount(723, 20000);
  SaveWorksheetRow(BabyBonusWorksheet, 1);
  checkfixtures::SetAmount(81, 250);
  checkfixtures::SetAmount(88, 200);
}

}  // namespace ovix::platform::qt
