/*
 * Counts minutes; a refused tick keeps the count, so saving is merely postponed.
 */
#include "store/AutoSave.h"

namespace ovix {

bool TAutoSaveClock::Tick(bool dataModified, bool lodged) {
  ++minutes_;
  if (minutes_ < MinutesBetweenSaves || !dataModified || lodged) return false;
  minutes_ = 0;
  return true;
}

}  // namespace ovix
