#include "store/DownloadMarkers.h"

#include "store/FieldStore.h"
#include "store/Identifiers.h"

namespace ovix {

namespace downloadmarkers_cpp {

bool Filled(int field) { return !Trim(FieldAsText(field)).empty(); }

}  // namespace downloadmarkers_cpp

using downloadmarkers_cpp::Filled;

bool CentrelinkDataDownloaded() { return Filled(2026); }
bool BankInterestDataDownloaded() { return Filled(2142); }
bool BankInterestDownloadTimed() { return Filled(2145); }
bool SharesDataDownloaded() { return Filled(2193); }
bool SharesDownloadTimed() { return Filled(2196); }
bool ManagedFundsDataDownloaded() { return Filled(2147); }
bool ManagedFundsDownloadTimed() { return Filled(2150); }
bool BabyBonusDownloadTimed() { return Filled(2227); }
bool MedicareStatementDownloaded() { return Filled(2035); }

}  // namespace ovix
