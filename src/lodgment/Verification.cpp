/*
 * Runs the two online identity steps and turns their outcomes into sub-screen offsets, and checks
 * what the registration forms hold. Each step fills an OnlineStepRequest with callbacks that write
 * to local variables by reference, so RunOnlineStep has to finish with them before it returns.
 */
#include "lodgment/Verification.h"

#include "lodgment/ServerCommunication.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/ServerReplies.h"

namespace ovix {

namespace verification_cpp {

// Strips blanks alone; tabs and line breaks stay.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace verification_cpp


int RunVerification(OnlineStepScreen& screen, bool verificationWording) {
  int offset = 0;
  OnlineStepRequest step;
  step.kind = "TFNVALIDANDEXIST";
  step.verificationWording = verificationWording;
  step.fill = FillVerificationRequest;
  step.onSuccess = [&offset] {
    KeepVerificationReply();
    const long long issued = StrToIntDef(PasswordsIssued, 0);
    // The lock-out is tested first, so five issued passwords give 1 even for a first-time lodger.
    // Text that is not a number counts as none issued.
    offset = issued >= PasswordLockOutCount ? 1 : IsFirstTimeLodger ? 2 : 3;
  };
  step.onFailure = [&offset](std::int32_t code) {
    if (code != 2081) return false;
    offset = 4;
    return true;
  };
  RunOnlineStep(screen, step);
  return offset;
}

bool RunRegistration(OnlineStepScreen& screen, const TRegistrationDetails& details, int& subOffset) {
  subOffset = 0;
  bool ok = false;
  OnlineStepRequest step;
  step.kind = "REGISTRATION";
  step.fill = [&details](TStrIPRec& r) { FillRegistrationRequest(r, details); };
  step.onSuccess = [&] {
    KeepRegistrationReply();
    SetFieldStr(1484, FirstTimeLodgerFlag);
    ClearField(1482);
    SetFieldToReplyText(1481, RegistrationReference);
    subOffset = details.type == 'R' ? 2 : 3;
    ok = true;
  };
  step.onFailure = [&](std::int32_t code) {
    if (code != 2001) return false;
    // The prior lodger form (type 'R') sits one sub-screen after the first-time form, hence the
    // extra step back. From offsets 3 and 2, adding the answer handler's 1, both land on offset 1,
    // the lock-out.
    subOffset = details.type == 'R' ? -3 : -2;
    ok = true;
    return true;
  };
  RunOnlineStep(screen, step);
  return ok;
}

bool ValidEmailAddress(const std::string& address) {
  const auto at = address.find('@');
  if (at == std::string::npos || at == 0) return false;
  const std::string domain = address.substr(at + 1);
  if (domain.find('@') != std::string::npos || domain.find("..") != std::string::npos) return false;
  const auto dot = domain.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  return address.back() != '.';
}

bool PostalAddressComplete() {
  return (IsNotNull(11) && IsNotNull(13)) || ((IsNotNull(14) || IsNotNull(15)) && IsNotNull(16));
}

bool FirstNameMatches(const std::string& fullName, const std::string& firstName) {
  const std::string full = verification_cpp::Lower(verification_cpp::Trim(fullName));
  const std::string first = verification_cpp::Lower(verification_cpp::Trim(firstName));
  // An empty name would turn the searches below into searches for blanks.
  if (first.empty()) return false;
  // Needing a blank after the name keeps "ann" from matching "joanne lee", and keeps the last word
  // of the full name from counting as a first name.
  return full.find(" " + first + " ") != std::string::npos || full.rfind(first + " ", 0) == 0;
}

}  // namespace ovix
