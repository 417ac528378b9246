#pragma once
// Whether a kind of pre-fill data was downloaded into the return: each test is true when
// the text of its field, trimmed, is not empty.
namespace ovix {

bool CentrelinkDataDownloaded();     // 2026, the Centrelink download
bool BankInterestDataDownloaded();   // 2142, the bank interest data
bool BankInterestDownloadTimed();    // 2145, the time of the bank interest download
bool SharesDataDownloaded();         // 2193, the share dividend data
bool SharesDownloadTimed();          // 2196, the time of the share dividend download
bool ManagedFundsDataDownloaded();   // 2147, the managed funds data
bool ManagedFundsDownloadTimed();    // 2150, the time of the managed funds download
bool BabyBonusDownloadTimed();       // 2227, the time of the baby bonus download
bool MedicareStatementDownloaded();  // 2035, the Medicare statement reference

}  // namespace ovix
