#pragma once
// The download of the Medicare financial tax statement (request "HIC") from the Medicare
// card screen: the card details the request carries, the request itself through the one
// order of every online step, the screen each result code leads to, and the writing of the
// statement's services into the medical expenses table and the statement's print rows.
#include <string>

#include "lodgment/OnlineStep.h"

namespace ovix {

// What the taxpayer typed on the card screen.
struct MedicareCardDetails {
  std::string cardNumber;   // as typed, blanks allowed
  std::string primaryIRN;   // the Individual Reference Number box
  std::string checkedIRNs;  // the dependants' numbers ticked, "2,3" (empty when none)
};

// The card screen's part in the download: its progress bar besides the buttons.
class MedicareDownloadScreen : public OnlineStepScreen {
 public:
  virtual void ShowProgress(bool shown) = 0;
  virtual void SetProgress(int percent) = 0;
  // The request is under way while the progress stands at 50.
  void ShowConnectingText(bool shown) override;
};

struct MedicareDownloadResult {
  // Sub-screen of section 63 where the interview goes on: 2 the medical expenses table,
  // 20 the tax file number error, 22 the download error; 23 keeps the card screen (its
  // controls as when first shown); 0 when nothing was sent or a notice ended the step
  // (the screen stays as it is).
  int subScreen = 0;
  // A statement was read and written into the return.
  bool downloaded = false;
};

// Sends the request "HIC" with the card details and the password, and handles the reply:
// the statement written into the return (all or nothing), or the result code's screen with
// fields 2050, 2118, 1491 and 1493 as the outcome says.
MedicareDownloadResult DownloadMedicareStatement(MedicareDownloadScreen& screen, const MedicareCardDetails& card,
                                                 const std::string& password);

// Reads a statement text and writes it into the return: the lines (2013), one row per
// service appended to the medical expenses table (500) in place of the rows an earlier
// statement wrote there, the print rows (2025), the statement's name and id (2023, 2024),
// the downloaded mark (2010), the reference (2035), and the offset cleared (221) for the
// table's screen to work out again. A text that does not read is reported in a warning
// box and nothing of it is written: false.
bool WriteMedicareStatement(const std::string& statementText, const std::string& reference);

// The number in the IRN box: 0 to 9, or -1 when the box is empty or holds anything else.
int PrimaryIRNOf(const std::string& text);
// Download is offered once the card box is not empty and the IRN is 1 to 9.
bool CanDownloadStatement(const std::string& cardNumber, const std::string& irn);

// The warning before dependants' IRNs are sent.
inline constexpr const char* DependantIRNWarning =
    "Warning\r\nYou can only select IRNs for dependants on your Medicare card that are UNDER 18 years .\r\n"
    "If you have selected IRNs for dependants that are aged 18 years or older then click Cancel and uncheck these "
    "IRNs before continuing.\r\nOtherwise, click OK";
inline constexpr const char* InvalidMedicareCardMessage = "Invalid Medicare Card Number";
inline constexpr const char* InvalidIRNMessage = "Invalid Individual Reference Number";

}  // namespace ovix
