#include <gtest/gtest.h>

#include "lodgment/ServerBridgeFixture.h"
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
    std::vector<std::pair<int, std::string>> slots;
  };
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
  prior.sequenceNumber = "123456789";
  prior.noticeDate = "14/09/2006";
  prior.fullName = "Jo Anne Citizen";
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
    SetFieldStr(15, c.postcode);
    SetFieldStr(14, c.state);
    SetFieldStr(16, c.country);
    LodgmentPassword.clear();
    OnlineStepRequest step;
    step.kind = "REGISTRATION";
    step.fill = [&](TStrIPRec& r) { FillRegistrationRequest(r, c.details); };
    step.onSuccess = KeepRegistrationReply;
    EXPECT_EQ(RunOnlineStep(screen, step).outcome, OnlineStepOutcome::Succeeded);
    for (const auto& [slot, text] : c.slots) EXPECT_EQ(probe.RequestSlot(slot), text) << "slot " << slot;
    EXPECT_EQ(LodgmentPassword, probe.Password(testing::TestTfn));
    EXPECT_EQ(VerifiedTFN, "123456782");
  }
}

TEST_F(ServerBridgeTest, StoreHostSavesToTheOpenFileAndSetsThePosition) {
  InstallServerHost(nullptr);
  DataFileName.clear();
  EXPECT_NO_THROW(serverHost().SaveReturn()) << "nothing to save to";
  serverHost().ShowScreen(0, 52);
  EXPECT_EQ(InterviewSection, 0);
  EXPECT_EQ(InterviewSubScreen, 52);
}

}  // namespace registrationrequesttest_cpp
}  // namespace ovix
