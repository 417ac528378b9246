#include "store/AutoSave.h"

namespace ovix {

bool TAutoSaveClock::Tick(bool dataModified, bool lodged, const std::string& fileName) {
  ++minutes_;
  if (minutes_ < MinutesBetweenSaves || !dataModified || lodged || fileName.empty()) return false;
  minutes_ = 0;
  return true;
}

}  // namespace ovix
