// The last section of the error pass: the first screen whose imported, downloaded or
// rolled-over data the user has not reviewed yet becomes an error on that screen.
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "store/Format.h"
#include "store/ReviewList.h"

namespace ovix {

void ReportFirstReviewError() {
  StringList lines;
  GetFirstReviewError(&lines);
  for (const std::string& line : lines) {
    long long screen = 0;
    if (!TryStrToInt(line.substr(0, 4), screen)) screen = 0;
    AddValidationResMessage(5019, static_cast<int>(screen), ReviewHelpContext, 0, line.size() > 4 ? line.substr(4) : "");
  }
}

}  // namespace ovix
