// Verification and registration against the stand-in Fiscora library, and the checks of
// the registration forms.
#include <gtest/gtest.h>

#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/Verification.h"

namespace ovix::testing {
namespace verificationtest_cpp {

TEST_F(ServerBridgeTest, VerificationLeadsToItsScreens) {
  struct Case {
    const char* scenario;
    int offset;
  } cases[] = {
      {"", 3},                             // prior lodger, one password issued
      {"firsttime=1", 2},                  // first-time lodger
      {"firsttime=1;slot3=4", 2},          // below the lock-out
      {"firsttime=1;slot3=5", 1},          // five passwords: lock-out even for a first-time lodger
      {"slot3=12", 1},
      {"slot3=many", 3},                   // not a number counts as none
      {"unknown=123456782", 4},            // not on Fiscora's database
      {"result=2090", 0},                  // an error: the screen stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    // Dialogs from earlier cases would otherwise count towards the single one expected below.
    dialogs.shown.clear();
    EXPECT_EQ(RunVerification(screen), c.offset);
    if (c.offset == 0) {
      ASSERT_EQ(dialogs.Texts().size(), 1u);
      // rfind with position 0 tests whether the text starts with this sentence; what follows it is
      // left open.
      EXPECT_EQ(dialogs.Texts()[0].rfind("An error has occurred during the verification process.", 0), 0u);
    }
  }
  // A new session asks to connect again; without a connection the screen stays.
  Scenario("");
  ResetServerSession();
  prompt.answer = false;
  EXPECT_EQ(RunVerification(screen), 0);
}

// The type is left at its default, which slot 22 shows to be F. Punctuation and spaces in the
// address line and the suburb travel as character codes in brackets, so a comma becomes [44] and
// an apostrophe [39], while the country in slot 18 keeps its plain space.
TEST_F(ServerBridgeTest, FirstTimeRegistrationSendsTheFormAndKeepsThePasswordOutOfTheReturn) {
  PeerProbe probe;
  SetFieldStr(27, "03/02/1975");
  SetFieldStr(11, "Unit 2, 10 O'Neil St");
  SetFieldStr(13, "ALICE SPRINGS");
  SetFieldStr(16, "NEW ZEALAND");  // overseas: no state, no postcode
  TRegistrationDetails d;
  d.title = "Mr";
  d.givenName = "Jo";
  d.familyName = "Citizen";
  d.areaCode = "02";
  d.phone = "99998888";
  int offset = 0;
  ASSERT_TRUE(RunRegistration(screen, d, offset));
  EXPECT_EQ(offset, 3);
  EXPECT_EQ(probe.RequestSlot(0), "REGISTRATION");
  EXPECT_EQ(probe.RequestSlot(2), "2007");
  EXPECT_EQ(probe.RequestSlot(6), "Mr");
  // The year part of the birth date in field 27.
  EXPECT_EQ(probe.RequestSlot(10), "1975");
  EXPECT_EQ(probe.RequestSlot(11), "Unit[32]2[44][32]10[32]O[39]Neil[32]St");
  EXPECT_EQ(probe.RequestSlot(15), "ALICE[32]SPRINGS");
  // Fields 14 and 15 were never filled, yet the request carries 9999 and VIC in the postcode and
  // state slots.
  EXPECT_EQ(probe.RequestSlot(16), "9999");
  EXPECT_EQ(probe.RequestSlot(17), "VIC");
  EXPECT_EQ(probe.RequestSlot(18), "NEW ZEALAND");
  EXPECT_EQ(probe.RequestSlot(22), "F");
  // The password has to match the one the library side holds for this file number. It lives in
  // LodgmentPassword, while the reference number also goes into field 1481 of the return.
  EXPECT_EQ(LodgmentPassword, probe.Password(TestTfn));
  EXPECT_EQ(GetFieldStr(1481), RegistrationReference);
  EXPECT_FALSE(RegistrationReference.empty());
  EXPECT_TRUE(IsNull(1482)) << "the password is not kept in the return";
}

// Type R identifies the lodger by full name, notice date and sequence number, and moves on by 2
// where the first-time form moves by 3.
TEST_F(ServerBridgeTest, PriorLodgerRegistrationFailureAndLockOut) {
  PeerProbe probe;
  TRegistrationDetails d;
  d.type = 'R';
  d.fullName = "MR JO CITIZEN";
  d.sequenceFirst6 = "123456";
  d.sequenceLast3 = "789";
  d.noticeDate = "14/09/2006";
  int offset = 0;
  ASSERT_TRUE(RunRegistration(screen, d, offset));
  EXPECT_EQ(offset, 2);
  EXPECT_EQ(probe.RequestSlot(3), "123456");
  EXPECT_EQ(probe.RequestSlot(5), "14/09/2006");
  EXPECT_EQ(probe.RequestSlot(7), "MR JO CITIZEN");
  EXPECT_EQ(probe.RequestSlot(22), "R");

  ResetServerSession();
  // Two digits in place of three.
  d.sequenceLast3 = "78";  // incomplete: Fiscora refuses, the form stays
  EXPECT_FALSE(RunRegistration(screen, d, offset));
  EXPECT_EQ(offset, 0);
  EXPECT_TRUE(LodgmentPassword.empty());

  // With this result RunRegistration returns true although no registration took place, because the
  // screen does change: the offset is negative and depends on the form, -3 for type R and -2 for
  // type F.
  Scenario("result=2001");
  EXPECT_TRUE(RunRegistration(screen, d, offset));
  EXPECT_EQ(offset, -3);
  d.type = 'F';
  EXPECT_TRUE(RunRegistration(screen, d, offset));
  EXPECT_EQ(offset, -2);
}

// The part after the "@" must hold a dot, but not at its start, at its end or twice in a row, and
// a second "@" is refused. Something must stand before the "@".
TEST(RegistrationChecks, EmailAddresses) {
  struct Case {
    const char* address;
    bool ok;
  } cases[] = {
      {"jo@example.com", true},  {"j@e.au", true},           {"@example.com", false},
      {"jo@.example.com", false}, {"jo@example..com", false}, {"jo@exa@mple.com", false},
      {"jo@example.com.", false}, {"jo@example", false},      {"jo.example.com", false},
      {"j..o@example.com", true},  // ".." before the "@" is not checked
  };
  for (const auto& c : cases) EXPECT_EQ(ValidEmailAddress(c.address), c.ok) << c.address;
}

// The first name must be a whole word of the full name with another word after it; case and outer
// spaces do not matter. So " jo " fits "Jo Citizen", but Jo does not fit JOE, JO-ANNE, a name that
// ends in JO, or JO alone. An empty first name does not match.
TEST(RegistrationChecks, FirstNameInTheFullName) {
  struct Case {
    const char* full;
    const char* first;
    bool ok;
  } cases[] = {
      {"MR JO CITIZEN", "Jo", true},       {"Jo Citizen", " jo ", true}, {"MR CITIZEN JO", "Jo", false},
      {"MR JOE CITIZEN", "Jo", false},     {"MR JO-ANNE CITIZEN", "Jo", false}, {"JO", "Jo", false},
      {"MR JO CITIZEN", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstNameMatches(c.full, c.first), c.ok) << c.full << " / " << c.first;
}

// PostalAddressComplete reads the field store, so each test gets a new one.
class PostalAddressTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(PostalAddressTest, LineAndSuburbOrStateOrPostcodeWithCountry) {
  struct Case {
    std::vector<int> filled;
    bool ok;
  } cases[] = {
      {{11, 13}, true}, {{11}, false}, {{13, 14, 15}, false}, {{15, 16}, true}, {{14, 16}, true}, {{16}, false}, {{}, false},
  };
  for (const auto& c : cases) {
    // The cases share one store, so fields filled by the case before must be emptied first.
    for (int f : {11, 13, 14, 15, 16}) ClearField(f);
    for (int f : c.filled) SetFieldStr(f, "X");
    EXPECT_EQ(PostalAddressComplete(), c.ok) << ::testing::PrintToString(c.filled);
  }
}

}  // namespace verificationtest_cpp
}  // namespace ovix::testing
