/*
 * Drives RunOnlineStep against a peer library whose replies are scripted by Scenario, and checks
 * how a step ends: its outcome and code, the boxes shown, and the order of saves, screen changes
 * and calls. Each test fills an OnlineStepRequest, whose fill callback writes the request slots
 * and whose onSuccess keeps what the reply brought, while PeerProbe reads back what the peer
 * received. Most tests use the verification request; the last chains registration, token and
 * lodgment, which must run in that order because each needs values the one before left in globals.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <openssl/bn.h>

#include <vector>

#include "lodgment/PayloadCipher.h"
#include "lodgment/ServerBridgeFixture.h"

namespace ovix {
namespace onlinesteptest_cpp {

using testing::PeerProbe;
using testing::ServerBridgeTest;

using Log = std::vector<std::string>;

// The pointer is copied into the callback, so the caller's flag must outlive the run of the step.
// With null, the reply is still kept and only the flag is left out.
OnlineStepRequest Verification(bool* succeeded = nullptr) {
  OnlineStepRequest r;
  r.kind = "TFNVALIDANDEXIST";
  r.fill = FillVerificationRequest;
  r.onSuccess = [succeeded] {
    KeepVerificationReply();
    if (succeeded) *succeeded = true;
  };
  return r;
}

TEST_F(ServerBridgeTest, VerificationRunsTheWholeOrder) {
  PeerProbe probe;
  Scenario("firsttime=1");
  bool succeeded = false;
  const auto r = RunOnlineStep(screen, Verification(&succeeded));
  EXPECT_EQ(r.outcome, OnlineStepOutcome::Succeeded);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_EQ(screen.log, (Log{"disable", "connecting", "connected", "enable"}));
  // Saved before the library is loaded and again after its reply; the hourglass while the
  // library loads and while it answers.
  EXPECT_EQ(host.log, (Log{"save", "busy", "idle", "busy", "idle", "save"}));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(probe.RequestSlot(1), "123456782");  // field 1 without its blanks
  EXPECT_EQ(VerifiedTFN, "123456782");
  EXPECT_EQ(FirstTimeLodgerFlag, "Y");
  EXPECT_TRUE(IsFirstTimeLodger);
  EXPECT_EQ(PasswordsIssued, "1");
  EXPECT_EQ(ServerLibrary, nullptr) << "the library is released at the end of the step";
}

TEST_F(ServerBridgeTest, StepsThatEndEarly) {
  struct Case {
    const char* name;
    const char* scenario;
    bool connect;
    bool libraryPresent;
    OnlineStepOutcome outcome;
    Log screenLog;
    std::vector<std::string> boxes;  // the start of each box's text
    int calls;
  };
  // The first two cases end before the screen is touched or the peer is called, so their log is
  // empty and their count 0. The others get an answer, so the buttons must come back ("enable")
  // although the step did not succeed. A stop flag in slot 27 shows slot 26 in a box,
  // "9100|Service closed" becoming "9100: Service closed"; an update flag in slot 25 has the same
  // outcome but no box.
  const Case cases[] = {
      {"no library", "", true, false, OnlineStepOutcome::LibraryMissing, {},
       {"An error has occurred during the security initialisation process"}, 0},
      {"not connected", "", false, true, OnlineStepOutcome::Cancelled, {}, {}, 0},
      {"notice that stops", "notice=Warning|Lodgment closes at midnight", true, true,
       OnlineStepOutcome::NoticeEnded, {"disable", "connecting", "connected", "enable"},
       {"Lodgment closes at midnight"}, 1},
      {"stop flag on success", "slot27=True;slot26=9100|Service closed", true, true,
       OnlineStepOutcome::ServerNotice, {"disable", "connecting", "connected", "enable"},
       {"An error has occurred during the security / lodgment process\r\n\r\n9100: Service closed"}, 1},
      {"update flag", "slot25=TRUE;slot26=Please update", true, true, OnlineStepOutcome::ServerNotice,
       {"disable", "connecting", "connected", "enable"}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PeerProbe probe;
    // Calls are compared as a difference, so what earlier cases added to the count does not
    // matter.
    const int callsBefore = probe.CallCount();
    Scenario(c.scenario);
    settings.values[ServerLibrarySetting] = c.libraryPresent ? testing::PeerPath : "/nonexistent/KQLM10.DLL";
    prompt.answer = c.connect;
    dialogs.shown.clear();
    screen.log.clear();
    bool succeeded = false;
    const auto r = RunOnlineStep(screen, Verification(&succeeded));
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_FALSE(succeeded) << "a step that ends early never reports success";
    EXPECT_EQ(screen.log, c.screenLog);
    // Must stop the test on a mismatch, since the loop below indexes the shown boxes by the
    // expected count.
    ASSERT_EQ(dialogs.shown.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
      EXPECT_EQ(dialogs.shown[i].text.rfind(c.boxes[i], 0), 0u) << dialogs.shown[i].text;
    EXPECT_EQ(probe.CallCount() - callsBefore, c.calls);
    EXPECT_EQ(ServerLibrary, nullptr);
    // Holds also for the cases where the peer did answer: the number is kept by onSuccess, which a
    // server notice prevents.
    EXPECT_TRUE(VerifiedTFN.empty());
  }
}

// The word Continue in the notice's type is what lets the step go on; the plain "Warning" notice
// in StepsThatEndEarly ends it after one call.
TEST_F(ServerBridgeTest, ContinuingNoticeIsShownThenTheStepGoesOn) {
  Scenario("notice=Information Continue|Returns lodged today are processed within 14 days");
  bool succeeded = false;
  EXPECT_EQ(RunOnlineStep(screen, Verification(&succeeded)).outcome, OnlineStepOutcome::Succeeded);
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(dialogs.Texts(), (Log{"Returns lodged today are processed within 14 days"}));
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Warning);
}

TEST_F(ServerBridgeTest, UpdateNoticeSavesFirstAndMovesToTheUpdateScreen) {
  Scenario("slot25=true;slot26=Version 7.1 of Ovix is available");
  RunOnlineStep(screen, Verification());
  // The save that follows the reply comes before the move to screen 52, so the return is already
  // stored when the user leaves the step's screen.
  EXPECT_EQ(host.log, (Log{"save", "busy", "idle", "busy", "idle", "save", "screen 52"}));
  EXPECT_EQ(GetFieldStr(UpdateNoticeField), "Version 7.1 of Ovix is available");
}

TEST_F(ServerBridgeTest, FailuresAreReportedNeverSucceeded) {
  struct Case {
    const char* scenario;
    std::int32_t code;
    bool verificationWording;
    const char* composed;
  };
  // The box shows the code, then the text of slot 24 if the reply has one, else a general
  // sentence: 4242 alone gives "Please Try again", with slot 24 set it gives "Gateway timed out".
  // Two codes do not come from a scripted result: 99999 when the peer throws, and 99998 when slot
  // 1 comes back as 876543217 instead of the 123456782 that was sent.
  const Case cases[] = {
      {"unknown=123456782", 2081, true, "2081: The tax file number is not on the Fiscora database."},
      {"result=4242", 4242, true, "4242: A problem has occurred. Please Try again."},
      {"result=4242;slot24=Gateway timed out", 4242, false, "4242: Gateway timed out"},
      {"result=4242;slot10=   ;slot24=Gateway timed out", 4242, true, "4242: Gateway timed out"},
      {"throw=1", 99999, true, "99999: A problem has occurred. Please Try again."},
      {"slot1=876543217", 99998, true, "99998: A problem has occurred. Please Try again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    dialogs.shown.clear();
    screen.log.clear();
    auto step = Verification();
    step.verificationWording = c.verificationWording;
    bool succeeded = false;
    // Replaces the callback that Verification set, so no reply would be kept here even on success.
    step.onSuccess = [&] { succeeded = true; };
    const auto r = RunOnlineStep(screen, step);
    EXPECT_EQ(r.outcome, OnlineStepOutcome::Failed);
    EXPECT_EQ(r.code, c.code);
    EXPECT_FALSE(succeeded);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string heading = c.verificationWording
                                    ? "An error has occurred during the verification process."
                                    : "An error has occurred during the security / lodgment process";
    // Only the start of the text is compared, up to the line break after the composed message;
    // what follows it is left open.
    EXPECT_EQ(dialogs.shown[0].text.rfind(heading + "\r\n\r\n" + c.composed + "\r\n", 0), 0u)
        << dialogs.shown[0].text;
    EXPECT_EQ(dialogs.shown[0].helpContext, 301);
    EXPECT_EQ(screen.log, (Log{"disable", "connecting", "connected", "enable"}));
  }
}

TEST_F(ServerBridgeTest, ScreenMayHandleItsOwnFailureCodes) {
  Scenario("result=1");
  auto step = Verification();
  std::int32_t seen = 0;
  // Returning true tells the step that the screen has dealt with the code, which suppresses the
  // error box. The outcome is Failed all the same.
  step.onFailure = [&](std::int32_t code) {
    seen = code;
    return code == 1;
  };
  EXPECT_EQ(RunOnlineStep(screen, step).outcome, OnlineStepOutcome::Failed);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(dialogs.shown.empty());
}

// A save that fails, before the library is loaded or after its reply, aborts the step.
TEST_F(ServerBridgeTest, FailedSaveAbortsTheStep) {
  // savesBefore is the number of saves that work before one fails. With 0 the save ahead of
  // loading fails and the peer is never called; with 1 the peer has answered once, and the save
  // after its reply fails.
  struct Case {
    int savesBefore;
    Log screenLog;
    int calls;
  };
  const Case cases[] = {
      {0, {}, 0},
      {1, {"disable", "connecting", "connected", "enable"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savesBefore);
    PeerProbe probe;
    const int callsBefore = probe.CallCount();
    host.failSave = true;
    host.failSavesAfter = c.savesBefore;
    // The host is shared by both cases, so its count of saves has to start again for the second.
    host.saves = 0;
    screen.log.clear();
    bool succeeded = false;
    EXPECT_EQ(RunOnlineStep(screen, Verification(&succeeded)).outcome, OnlineStepOutcome::Aborted);
    // In the second case the reply was good, yet onSuccess did not run: the save after the reply
    // comes first, and its failure keeps the callback from being reached.
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(screen.log, c.screenLog);
    EXPECT_EQ(probe.CallCount() - callsBefore, c.calls);
    EXPECT_EQ(ServerLibrary, nullptr);
  }
}

TEST_F(ServerBridgeTest, MedicareStepUsesItsOwnNoticeAndErrorSlotsAndIgnoresFlags) {
  PeerProbe probe;
  OnlineStepRequest step;
  step.kind = "HIC";
  step.noticeSlot = 22;
  step.errorSlot = 23;
  step.obeyServerNotices = false;
  std::string statement;
  std::string card = "2123456701";
  // Captures card by reference, so the same step can be run again further down with the number
  // cleared.
  step.fill = [&](TStrIPRec& r) {
    r[2] = card;
    r[3] = probe.Password(testing::TestTfn);
    r[4] = "1";
    r[5] = "03/02/1975";
    r[6] = "Jo";
    r[7] = "Citizen";
    r[9] = "2007";
    r[10] = "T10";
  };
  step.onSuccess = [&] { statement = ServerReplySlot(3); };

  Scenario("slot25=TRUE;slot26=Update now");
  EXPECT_EQ(RunOnlineStep(screen, step).outcome, OnlineStepOutcome::Succeeded);
  EXPECT_EQ(statement.rfind("1|77|Stmt|", 0), 0u);
  EXPECT_EQ(host.log, (Log{"save", "busy", "idle", "busy", "idle"})) << "no save after the reply and no update screen";

  // Ignoring the server flags does not switch off notices: one that does not say Continue still
  // ends this step.
  Scenario("notice=Warning|Statement not ready");
  EXPECT_EQ(RunOnlineStep(screen, step).outcome, OnlineStepOutcome::NoticeEnded);

  // Removes the box of the notice above, so that the count of one below covers the error box
  // alone.
  dialogs.shown.clear();
  card.clear();
  Scenario("");
  EXPECT_EQ(RunOnlineStep(screen, step).code, 6001);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].text.find("6001: The Medicare card number is not valid."), std::string::npos);
}

// Encrypts the pass phrase into the 128-byte key block with the public key text of a token
// reply, the way the lodge screen does, so that the peer can take it apart.
std::string EncryptPassPhrase(const std::string& keyText, const std::string& passPhrase) {
  // Two hex digits make one byte, and an odd last digit is dropped.
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 1 < keyText.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoi(keyText.substr(i, 2), nullptr, 16)));
  // 30 81 88 02 81 80 <modulus, least significant first> 02 03 <exponent> 00
  EXPECT_EQ(bytes.at(0), 0x30);
  EXPECT_EQ(bytes.at(3), 0x02);
  EXPECT_EQ(bytes.at(4), 0x81);
  EXPECT_EQ(bytes.at(5), 0x80);
  BIGNUM* n = BN_lebin2bn(&bytes[6], 128, nullptr);
  // The modulus fills bytes 6 to 133, so the exponent's tag is at 134, its length at 135 and its
  // value from 136. Reading by that length leaves out any bytes after the exponent.
  const std::size_t e0 = 6 + 128;
  EXPECT_EQ(bytes.at(e0), 0x02);
  BIGNUM* e = BN_lebin2bn(&bytes[e0 + 2], bytes[e0 + 1], nullptr);
  // A PKCS#1 type 2 block stored least significant byte first: pass phrase, zero, nonzero filler,
  // 02, 00. For the 14 characters of "pass phrase 42" the zero is at 14 and the filler runs from
  // 15 to 125. The filler must not contain a zero, which would look like the separator, and the
  // top 00 keeps the number below a full 1024-bit modulus. A phrase of up to 117 characters leaves
  // the eight filler bytes the standard asks for.
  std::vector<unsigned char> block(128, 0x5A);
  std::copy(passPhrase.begin(), passPhrase.end(), block.begin());
  block[passPhrase.size()] = 0;
  block[126] = 0x02;
  block[127] = 0x00;
  BIGNUM* m = BN_lebin2bn(block.data(), 128, nullptr);
  BIGNUM* c = BN_new();
  BN_CTX* ctx = BN_CTX_new();
  BN_mod_exp(c, m, e, n, ctx);
  std::vector<unsigned char> out(128);
  // Padded to the full 128 bytes, so the text is 256 digits long even when the result has leading
  // zero bytes.
  BN_bn2lebinpad(c, out.data(), 128);
  BN_CTX_free(ctx);
  for (BIGNUM* b : {n, e, m, c}) BN_free(b);
  std::string hex;
  char buf[3];
  for (unsigned char b : out) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    hex += buf;
  }
  return hex;
}

TEST_F(ServerBridgeTest, RegistrationTokenAndLodgmentEndToEnd) {
  PeerProbe probe;
  OnlineStepRequest registration;
  registration.kind = "REGISTRATION";
  registration.fill = [](TStrIPRec& r) {
    r[2] = "2007";
    r[7] = "Jo";
    r[9] = "Citizen";
    r[10] = "1975";
    r[22] = "F";
  };
  registration.onSuccess = KeepRegistrationReply;
  ASSERT_EQ(RunOnlineStep(screen, registration).outcome, OnlineStepOutcome::Succeeded);
  EXPECT_EQ(LodgmentPassword.size(), 16u);
  EXPECT_FALSE(RegistrationReference.empty());

  OnlineStepRequest token;
  token.kind = "GETTOKEN";
  token.verificationWording = false;
  token.fill = FillTokenRequest;
  token.onSuccess = KeepTokenReply;
  ASSERT_EQ(RunOnlineStep(screen, token).outcome, OnlineStepOutcome::Succeeded);

  const std::string lodgmentFile = "^TFN123456782\r\n^ZZZ";
  // The peer learns the pass phrase only from the key block, so the phrase used here and the one
  // encrypted on the next line must be identical.
  LodgmentPayloadHex = lodgment::HexText(lodgment::EncryptPayload(lodgmentFile, lodgment::DeriveCipherKey("pass phrase 42")));
  LodgmentKeyHex = EncryptPassPhrase(TokenPublicKey.substr(0, TokenPublicKey.size() - 2), "pass phrase 42");
  OnlineStepRequest lodgment;
  lodgment.kind = "LODGEMENT";
  lodgment.verificationWording = false;
  lodgment.fill = [](TStrIPRec& r) {
    // The length sent is that of the hex text, twice the number of encrypted bytes.
    r[6] = std::to_string(LodgmentPayloadHex.size());
    r[7] = LodgmentToken;
    r[9] = LodgmentTokenCheck;
    r[12] = LodgmentPayloadHex;
    r[13] = LodgmentKeyHex;
  };
  lodgment.onSuccess = KeepLodgmentReply;
  ASSERT_EQ(RunOnlineStep(screen, lodgment).outcome, OnlineStepOutcome::Succeeded) << dialogs.Texts().back();
  EXPECT_EQ(probe.LastPassPhrase(), "pass phrase 42");
  EXPECT_EQ(probe.LastPayload(), lodgmentFile);
  EXPECT_FALSE(ReceiptNumber.empty());
  EXPECT_EQ(ReceiptDate.size(), 10u);
  EXPECT_EQ(ReceiptTime.size(), 8u);

  // A wrong password gets no token.
  LodgmentPassword = "0000000000000000";
  // Cleared because the key of the earlier token would still be there; empty afterwards shows that
  // a refused request stored nothing.
  TokenPublicKey.clear();
  EXPECT_EQ(RunOnlineStep(screen, token).code, 3001);
  EXPECT_TRUE(TokenPublicKey.empty());
}

}  // namespace onlinesteptest_cpp
}  // namespace ovix
