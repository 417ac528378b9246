#pragma once
// Proving the taxpayer's identity before a first lodgment: the tax file number
// verification and the registration that issues the lodgment password, with the checks of
// the two registration forms. Plain C++: the verification and registration screens call it.
#include <string>

#include "lodgment/OnlineStep.h"

namespace ovix {

// The verification (request TFNVALIDANDEXIST). The result is the number to add to the
// verification screen's sub-screen: 1 lock-out (five or more passwords issued), 2 the
// first-time lodger form, 3 the prior lodger form, 4 "Tax file number not on database";
// 0 when the screen stays (an error box, a cancelled connection, a notice). The error box
// speaks of the verification process, or of the security / lodgment process when
// `verificationWording` is false (the pre-fill wizard).
int RunVerification(OnlineStepScreen& screen, bool verificationWording = true);

// Passwords that may be issued before further ones are locked out.
constexpr int PasswordLockOutCount = 5;

// The registration. On code 0 the session keeps the password and the reference, and
// fields 1484, 1482 (see below) and 1481 are set; `subOffset` is then what to add to the
// form's sub-screen after the answer handler's own 1: 3 ("Your password") for the
// first-time form, 2 for the prior lodger form; on code 2001 (lock-out) -2 or -3.
// False when the form must stay.
// The password is kept in the session only, not in the return: field 1482 is left empty
// so that the saved return does not carry it.
bool RunRegistration(OnlineStepScreen& screen, const TRegistrationDetails& details, int& subOffset);

// The checks of the registration forms.
// An e-mail address: "@" after its first character, no second "@", no ".." after it, a
// "." in the part after it that is not that part's first character, no "." at the end.
bool ValidEmailAddress(const std::string& address);
// The postal address of the return: line 1 and suburb, or state or postcode with a country.
bool PostalAddressComplete();
// The first name as it appears in the full name of the notice of assessment: inside it
// between blanks, or at its start followed by a blank (letter case ignored, both trimmed).
bool FirstNameMatches(const std::string& fullName, const std::string& firstName);

}  // namespace ovix
