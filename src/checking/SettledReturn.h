#pragma once
// The return after it was written outside a screen: each pre-fill source, the record
// keeping import, the roll-over, the Medicare statement and a return file opened (after a
// module's run among them). Such a writer leaves what a screen works out on leaving to the
// screens, so each ends here: the return is then as the screens would leave it, and the
// estimate beside the navigator is the Tax Estimate screen's from the first screen on.
#include <string>

#include "store/OpenReturnState.h"

namespace ovix {

// The totals that closing a worksheet group works out and the recompute-all does not
// (the fund statements of worksheet 799: item 12, the capital gain, the foreign income),
// then the derived fields and the estimate settled together as the review settles them.
// Must not run while a worksheet row is being edited.
void SettleReturnWrittenOutsideScreens();

// LoadReturnFile of a file name through LoadOrKeepCurrent (its boxes shown, EAbort after
// an unreadable file, the return that was open, or `keep`, back after a failed read); a
// file that opened is settled as above. Gives the load result. `shownName` is the name the
// boxes give the file (LoadReturnFile's).
int OpenReturnKeepingCurrentOnFailure(const std::string& fileName, const TOpenReturnSnapshot* keep = nullptr,
                                      const std::string& shownName = {});

}  // namespace ovix
