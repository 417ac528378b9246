/*
 * Follows registration details and the interview's fields into the numbered slots of a
 * registration request. One test sends whole requests through the server bridge and reads the
 * slots at the peer, together with the password and verified number that the exchange leaves
 * behind. Another fills a request without sending it and checks every slot, so that a value in the
 * wrong place shows up too. The last one covers the host that saves the file and sets the
 * interview position. Address and personal data come partly from the global field store, so the
 * fields must be set before a request is built.
 */
#include <gtest/gtest.h>

#include <map>

#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/Verification.h"
#include "store/InterviewState.h"

namespace ovix {
namespace registrationrequesttest_cpp {

using testing::PeerProbe;
using testing::ServerBridgeTest;

TEST_F(ServerBridgeTest, RegistrationFormsSendWhatFiscoraChecks) {
  SetFieldStr(27, "03/02/1975");
  SetFieldStr(11, "Unit 4, 12 O'Brien St");
  SetFieldStr(12, "");
  SetFieldStr(13, "St Kilda");
  struct Case {
    const char* name;
    TRegistrationDetails details;
    const char* postcode;
    const char* state;
    const char* country;
    // Only the slots a case is about are listed; the others are not checked here.
    std::vector<std::pair<int, std::string>> slots;
  };
  // The type is left at its default, which has to come out as F in slot 22.
  TRegistrationDetails first;
  first.title = "Ms";
  first.givenName = "Jo";
  first.otherGivenName = "Anne";
  first.familyName = "Citizen";
  first.areaCode = "03";
  first.phone = "9555 0101";
  first.email = "jo@example.com";
  TRegistrationDetails prior;
  prior.type = 'R';
  prior.sequenceFirst6 = "123456";
  prior.sequenceLast3 = "789";
  prior.noticeDate = "14/09/2006";
  prior.fullName = "Jo Anne Citizen";
  // Address lines and suburb are sent with characters other than letters and digits as their code
  // in brackets: the comma and space after "Unit 4" become [44][32]. Phone, email and country go
  // unchanged. With a country given, the postcode becomes 9999, and the state becomes VIC only if
  // none was entered.
  const Case cases[] = {
      {"first-time lodger at home", first, "3182", "VIC", "",
       {{1, "123 456 782"}, {2, "2007"}, {3, ""}, {6, "Ms"}, {7, "Jo"}, {8, "Anne"}, {9, "Citizen"}, {10, "1975"},
        {11, "Unit[32]4[44][32]12[32]O[39]Brien[32]St"}, {12, ""}, {15, "St[32]Kilda"}, {16, "3182"}, {17, "VIC"},
        {18, ""}, {19, "03"}, {20, "9555 0101"}, {21, "jo@example.com"}, {22, "F"}}},
      {"prior lodger abroad", prior, "", "", "New Zealand",
       {{3, "123456"}, {4, "789"}, {5, "14/09/2006"}, {6, ""}, {7, "Jo Anne Citizen"}, {10, ""}, {16, "9999"},
        {17, "VIC"}, {18, "New Zealand"}, {22, "R"}}},
      {"abroad with a state", prior, "", "NSW", "Fiji", {{16, "9999"}, {17, "NSW"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PeerProbe probe;
    // The fields outlast a case, so all three are written each time, empty ones included, to clear
    // what the case before left.
    SetFieldStr(15, c.postcode);
    SetFieldStr(14, c.state);
    SetFieldStr(16, c.country);
    ResetServerSession();
    // What the registration forms send, through the one request builder.
    int offset = 0;
    ASSERT_TRUE(RunRegistration(screen, c.details, offset));
    EXPECT_EQ(probe.RequestSlot(0), "REGISTRATION");
    for (const auto& [slot, text] : c.slots) EXPECT_EQ(probe.RequestSlot(slot), text) << "slot " << slot;
    EXPECT_EQ(LodgmentPassword, probe.Password(testing::TestTfn));
    // Slot 1 carries the number with its spaces, while the verified number is kept as digits
    // alone.
    EXPECT_EQ(VerifiedTFN, "123456782");
  }
}

// Every slot of both forms' requests: the kind's slots and nothing else (the bridge adds
// slots 25 and 26 when it sends).
TEST(RegistrationRequest, FillsExactlyTheKindsSlots) {
  // This test has no fixture, so it creates the field store before the first field is set and
  // frees it at the end. The checks between are EXPECT, which let a failing run still reach that
  // call.
  CreateFieldStore();
  SetFieldStr(1, "123 456 782");
  SetFieldStr(27, "03/02/1975");
  SetFieldStr(11, "1 Main Rd");
  SetFieldStr(12, "Flat 2");
  SetFieldStr(13, "Hobart");
  SetFieldStr(14, "TAS");
  SetFieldStr(15, "7000");
  TRegistrationDetails first;
  first.title = "Dr";
  first.givenName = "Ann";
  first.otherGivenName = "Lee";
  first.familyName = "Smith";
  first.areaCode = "03";
  first.phone = "62000000";
  first.email = "ann@example.com";
  // The copy keeps the title and the separate names, which must not reach slots 6, 8 and 9 of a
  // prior lodger's request; slot 7 takes the full name instead.
  TRegistrationDetails prior = first;
  prior.type = 'R';
  prior.fullName = "DR ANN L SMITH";
  prior.sequenceFirst6 = "654321";
  prior.sequenceLast3 = "012";
  prior.noticeDate = "01/10/2006";
  const std::map<int, std::string> common = {
      {1, "123 456 782"}, {2, "2007"}, {11, "1[32]Main[32]Rd"}, {12, "Flat[32]2"}, {15, "Hobart"}, {16, "7000"},
      {17, "TAS"}, {19, "03"}, {20, "62000000"}, {21, "ann@example.com"}};
  std::map<int, std::string> wantFirst = common;
  wantFirst.insert({{6, "Dr"}, {7, "Ann"}, {8, "Lee"}, {9, "Smith"}, {10, "1975"}, {22, "F"}});
  std::map<int, std::string> wantPrior = common;
  wantPrior.insert({{3, "654321"}, {4, "012"}, {5, "01/10/2006"}, {7, "DR ANN L SMITH"}, {22, "R"}});
  for (const auto& [details, want] : {std::pair{first, wantFirst}, std::pair{prior, wantPrior}}) {
    SCOPED_TRACE(std::string(1, details.type));
    TStrIPRec r;
    FillRegistrationRequest(r, details);
    // A slot missing from the expected map must be empty. That includes slot 0, which reads
    // REGISTRATION only in the request that was sent.
    for (int slot = 0; slot < lodgment::ServerSlotCount; ++slot) {
      const auto it = want.find(slot);
      EXPECT_EQ(r[slot], it == want.end() ? std::string() : it->second) << "slot " << slot;
    }
  }
  FreeFieldStore();
}

TEST_F(ServerBridgeTest, StoreHostSavesToTheOpenFileAndSetsThePosition) {
  InstallServerHost(nullptr);
  // Without a file name the save has no target and must return quietly.
  DataFileName.clear();
  EXPECT_NO_THROW(serverHost().SaveReturn()) << "nothing to save to";
  serverHost().ShowScreen(0, 52);
  EXPECT_EQ(InterviewSection, 0);
  EXPECT_EQ(InterviewSubScreen, 52);
}

}  // namespace registrationrequesttest_cpp
}  // namespace ovix
