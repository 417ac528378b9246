// Feeds the replies of the secure-communication library to the lodgment road: the tax
// file number verification, the registration, the lodgment token with its public key
// (read and used to encrypt the pass phrase, as a lodgment does) and the lodgment receipt.
// A stand-in library answers each request with the next reply of the input: the first
// byte picks the registration form, the rest is the script of replies (see the stand-in).
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lodgment/OnlineStep.h"
#include "lodgment/PayloadCipher.h"
#include "lodgment/ServerCommunication.h"
#include "lodgment/Verification.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "support/Fakes.h"

namespace lodgment_replies_fuzz {

class Screen final : public ovix::OnlineStepScreen {
 public:
  void SetNavigationEnabled(bool) override {}
};

using SetReplies = void (*)(const char*, std::size_t);

struct Environment {
  Environment() {
    settings.values[ovix::ServerLibrarySetting] = OVIX_FUZZ_REPLY_PEER;
    peer = ::dlopen(OVIX_FUZZ_REPLY_PEER, RTLD_NOW | RTLD_LOCAL);
    if (!peer) std::abort();
    setReplies = reinterpret_cast<SetReplies>(::dlsym(peer, "OvixFuzzSetReplies"));
    if (!setReplies) std::abort();
    ovix::CreateFieldStore();
    ovix::InitTextVariables();
  }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::FakeSettings settings;
  ovix::testing::SeededRandom random{1};
  ovix::testing::FixedClock clock{39300.5};
  void* peer = nullptr;
  SetReplies setReplies = nullptr;
};

}  // namespace lodgment_replies_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static lodgment_replies_fuzz::Environment env;
  if (size == 0) return 0;
  env.setReplies(reinterpret_cast<const char*>(data + 1), size - 1);
  SetFieldStr(1, "123 456 782");
  SetFieldStr(7, "Citizen");
  SetFieldStr(576, "Jane");
  SetFieldStr(27, "12/03/1960");
  SetFieldStr(11, "PO Box 12");
  SetFieldStr(13, "Melbourne");
  SetFieldStr(14, "VIC");
  SetFieldStr(15, "3000");
  lodgment_replies_fuzz::Screen screen;

  (void)RunVerification(screen);
  TRegistrationDetails details;
  details.type = (data[0] & 1) ? 'R' : 'F';
  details.title = "Mrs";
  details.givenName = "Jane";
  details.familyName = "Citizen";
  details.sequenceFirst6 = "123456";
  details.sequenceLast3 = "789";
  details.noticeDate = "01/09/2006";
  details.fullName = "Jane Citizen";
  details.email = "jane@example.com";
  int subOffset = 0;
  (void)RunRegistration(screen, details, subOffset);

  OnlineStepRequest token;
  token.kind = "GETTOKEN";
  token.fill = [](TStrIPRec& r) { FillTokenRequest(r); };
  token.verificationWording = false;
  token.onSuccess = [] { KeepTokenReply(); };
  if (RunOnlineStep(screen, token).outcome == OnlineStepOutcome::Succeeded) {
    // What the lodgment does with the token's key: the pass phrase goes out under it.
    try {
      const lodgment::RsaPublicKey key = lodgment::LoadTokenPublicKey(TokenPublicKey);
      const std::string block = lodgment::EncryptWithPublicKey(
          lodgment::BuildPassPhrase(VerifiedTFN, 39300.5, GetFieldStr(27)), key);
      if (block.empty() || block.size() % lodgment::RsaOutputBlockSize != 0) std::abort();
    } catch (const ECryptoError&) {
    }
  }

  OnlineStepRequest lodge;
  lodge.kind = "LODGEMENT";
  lodge.verificationWording = false;
  lodge.onSuccess = [] { KeepLodgmentReply(); };
  (void)RunOnlineStep(screen, lodge);

  ResetServerSession();
  ClearAllFields();
  // What the input left in the stand-in and the fakes is freed now, not by the next input:
  // the fuzzer looks for leaks in an input whose allocations outnumber its frees.
  env.setReplies(nullptr, 0);
  std::vector<platform::MessageRequest>().swap(env.dialogs.shown);
  return 0;
}
