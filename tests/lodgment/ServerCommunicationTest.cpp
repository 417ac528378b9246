#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <string>

#include "lodgment/ServerBridgeFixture.h"
#include "platform/LibraryFolder.h"
#include "store/MessageBoxes.h"

namespace ovix {
namespace servercommunicationtest_cpp {

using testing::PeerPath;
using testing::PeerProbe;
using testing::ServerBridgeTest;

const char* const LibraryMissingText =
    "An error has occurred during the security initialisation process\r\n\r\n"
    "The file KQLM10.DLL cannot be located";
const char* const RoutineMissingText =
    "An error has occurred during the security initialisation process\r\n\r\n"
    "The routine GETLODGEMENTDETAILS cannot be located";

// Result 1 stands for a file that is absent or unusable, 2 for a library without the needed
// routine. Either way the user sees exactly one error box, and handle and records stay null, so a
// failed load leaves nothing half set up.
TEST_F(ServerBridgeTest, LoadingReportsAMissingLibraryOrRoutine) {
  // The assert shows that this path does lead to the library from the current folder, so the
  // failure expected below can only come from the path being relative.
  const std::string relative = std::filesystem::relative(PeerPath).string();
  ASSERT_TRUE(std::filesystem::exists(relative));
  struct Case {
    std::string path;
    int result;
    std::string box;
  };
  const Case cases[] = {
      {"/nonexistent/folder/KQLM10.DLL", 1, LibraryMissingText},
      // A relative path is never searched for, even when it would find the library.
      {relative, 1, LibraryMissingText},
      {testing::PeerWithoutRoutinePath, 2, RoutineMissingText},
      // A file that is no library is refused before it is loaded, by what it is.
      {"/etc/hostname", 1,
       "An error has occurred during the security initialisation process\r\n\r\nThe file KQLM10.DLL cannot be "
       "loaded: \"/etc/hostname\" is not a library."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Boxes add up across rounds; without this the count of one would hold for the first case
    // alone.
    dialogs.shown.clear();
    settings.values[ServerLibrarySetting] = c.path;
    EXPECT_EQ(LoadServerLibrary(), c.result);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, c.box);
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(dialogs.shown[0].caption, AppTitle);
    EXPECT_EQ(ServerLibrary, nullptr);
    EXPECT_EQ(ServerRequest, nullptr);
    EXPECT_EQ(ServerReply, nullptr);
  }
}

TEST_F(ServerBridgeTest, DefaultLibraryPathIsInTheLibrariesFolder) {
  // SetUp always configures a path, which has to go before the default is worked out.
  settings.values.erase(ServerLibrarySetting);
  const std::string path = ServerLibraryPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(std::filesystem::path(path).filename(), "KQLM10.DLL");
  // Run from the build tree, the libraries folder is the program's own folder.
  EXPECT_EQ(std::filesystem::path(path).parent_path(),
            std::filesystem::canonical("/proc/self/exe").parent_path());
  platform::SetLibraryFolder("/opt/ovix/lib");
  EXPECT_EQ(ServerLibraryPath(), "/opt/ovix/lib/KQLM10.DLL");
  // The folder set above is not part of what TearDown restores, so it is taken back here for later
  // tests in the same process. The check before it is an EXPECT, not an ASSERT, so this line is
  // reached even when that check fails.
  platform::SetLibraryFolder({});
}

// Two loads are answered by one free: if the second load had taken another reference, the library
// would still be resident at the end. A PeerProbe must not be used here, because its own handle
// would keep the library in memory and make the last check fail.
TEST_F(ServerBridgeTest, LoadingTwiceKeepsOneLibraryReferenceAndOnePairOfRecords) {
  ASSERT_EQ(LoadServerLibrary(), 0);
  ASSERT_EQ(LoadServerLibrary(), 0);
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_NE(ServerRequest, nullptr);
  ASSERT_NE(ServerReply, nullptr);
  for (int i = 0; i < lodgment::ServerSlotCount; ++i) {
    EXPECT_TRUE((*ServerRequest)[i].empty());
    EXPECT_EQ(ServerReplySlot(i), "");
  }
  FreeServerLibrary();
  EXPECT_EQ(ServerLibrary, nullptr);
  EXPECT_EQ(ServerRequest, nullptr);
  // Released exactly once per load: nothing holds the library any more.
  EXPECT_EQ(dlopen(PeerPath, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(ServerBridgeTest, RequestCarriesProgramVersionAndApplicationId) {
  PeerProbe probe;
  ASSERT_EQ(LoadServerLibrary(), 0);
  (*ServerRequest)[0] = "TFNVALIDANDEXIST";
  (*ServerRequest)[1] = testing::TestTfn;
  // The caller owns slots 0 and 1, and filling must leave them as they are. By the time the
  // request arrives, slots 2, 25 and 26 hold the year, the program version and the application id,
  // while an unused slot such as 3 arrives empty.
  FillVerificationRequest(*ServerRequest);
  EXPECT_EQ(SendServerRequest(testing::TestTfn), 0);
  EXPECT_EQ(probe.RequestSlot(0), "TFNVALIDANDEXIST");
  EXPECT_EQ(probe.RequestSlot(2), "2007");
  EXPECT_EQ(probe.RequestSlot(25), ProgramFileVersion());
  EXPECT_FALSE(ProgramFileVersion().empty());
  EXPECT_EQ(probe.RequestSlot(26), "ovix");
  EXPECT_EQ(probe.RequestSlot(3), "");
  EXPECT_EQ((std::vector<std::string>{"save", "busy", "idle", "busy", "idle"}), host.log)
      << "saved before the library is loaded (the hourglass while it loads, and while it answers)";
}

// The number passed to the call and the one in reply slot 1 are compared without their blanks, so
// "123 456782" matches 123456782. A mismatch turns a success into 99998, a throwing library gives
// 99999, and other codes, negative ones too, come back unchanged.
TEST_F(ServerBridgeTest, ResultCodesOfTheBridge) {
  struct Case {
    const char* scenario;
    std::int32_t result;
  };
  const Case cases[] = {
      {"", 0},
      {"slot1=123 456 782", 0},      // blanks in the reply's number do not matter
      {"slot1=876543217", 99998},    // a successful reply for another number
      {"slot1=", 99998},             // or for none
      {"nullslot1=1", 99998},        // a slot the library leaves unset reads as empty
      {"slot1=876543217;result=2081", 2081},  // failures keep their own code
      {"throw=1", 99999},
      {"result=-7", -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    ASSERT_EQ(LoadServerLibrary(), 0);
    (*ServerRequest)[0] = "TFNVALIDANDEXIST";
    (*ServerRequest)[1] = testing::TestTfn;
    FillVerificationRequest(*ServerRequest);
    EXPECT_EQ(SendServerRequest("123 456782"), c.result);
  }
  FreeServerLibrary();
  // With no library loaded, sending is still allowed and gives an ordinary failure code.
  EXPECT_EQ(SendServerRequest(testing::TestTfn), lodgment::ResultCallFailed);
}

// Every reply text is read whole, whatever its length and wherever it lies: short texts
// read together, texts longer than a first read, texts up to their slot's bound, and a
// text that ends where the memory the process can read ends (the slots after it too).
TEST_F(ServerBridgeTest, ReplyTextsAreReadWholeWhereverTheyLie) {
  // The alphabet repeats, so a misplaced piece shows up in the text: position 256 holds W (256 %
  // 26 is 22), and a second read that started over at the beginning would put A there.
  const auto letters = [](std::size_t n) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + i % 26);
    return s;
  };
  struct Case {
    std::string scenario;
    std::map<int, std::string> slots;  // what the reply's slots read as
  };
  // Lengths 255, 256 and 257 lie on both sides of a round size, where an error of one in a
  // piecewise read or its terminator would show.
  const Case cases[] = {
      {"slot3=abc;slot4=;nullslot5=1;slot49=last", {{3, "abc"}, {4, ""}, {5, ""}, {49, "last"}}},
      {"long=3:255", {{3, letters(255)}}},
      {"long=3:256", {{3, letters(256)}}},
      {"long=3:257", {{3, letters(257)}}},
      {"long=3:1024", {{3, letters(1024)}}},
      {"long=10:16384", {{10, letters(16384)}}},
      {"edge3=at the edge;slot4=after it;slot30=far after", {{3, "at the edge"}, {4, "after it"}, {30, "far after"}}},
      {"edge3=;slot4=after an empty text", {{3, ""}, {4, "after an empty text"}}},
      {"edge3=" + letters(600) + ";slot4=after", {{3, letters(600)}, {4, "after"}}},
  };
  for (const auto& c : cases) {
    // One scenario carries 600 letters, so the trace is cut to keep failure output readable.
    SCOPED_TRACE(c.scenario.substr(0, 60));
    Scenario(c.scenario);
    ASSERT_EQ(LoadServerLibrary(), 0);
    (*ServerRequest)[0] = "TFNVALIDANDEXIST";
    (*ServerRequest)[1] = testing::TestTfn;
    FillVerificationRequest(*ServerRequest);
    EXPECT_EQ(SendServerRequest(testing::TestTfn), 0);
    EXPECT_EQ(ServerReplySlot(1), testing::TestTfn);
    for (const auto& [slot, text] : c.slots) EXPECT_EQ(ServerReplySlot(slot), text) << "slot " << slot;
  }
}

// The stop flag in slot 27 counts only when spelled exactly "True", while the update flag in slot
// 25 is accepted in any case. A stop shows a box and does not save; otherwise the return is saved,
// and an update also stores the text of slot 26 and changes screen.
TEST_F(ServerBridgeTest, StopAndUpdateFlags) {
  struct Case {
    const char* scenario;
    bool stops;
    std::vector<std::string> hostLog;  // after the call's busy/idle
    const char* updateField;
    const char* errorBox;  // nullptr: no box
  };
  // A bar in the notice splits code from message: "Closed|Closed today" becomes "Closed: Closed
  // today". A notice without a bar is shown under the general code 9999. The recorded screen
  // number is section * 100 + sub.
  const Case cases[] = {
      {"", false, {"save"}, "", nullptr},
      {"slot27=True;slot26=Service closed for maintenance", true, {}, "",
       "An error has occurred during the security / lodgment process\r\n\r\n9999: A problem has occurred. Please "
       "Try again."},
      {"slot27=TRUE;slot26=x", false, {"save"}, "", nullptr},
      {"slot27=true;slot26=x", false, {"save"}, "", nullptr},
      {"slot25=true;slot26=Version 7.1 is available", true, {"save", "screen 52"}, "Version 7.1 is available",
       nullptr},
      {"slot25=TrUe;slot26=Get the update", true, {"save", "screen 52"}, "Get the update", nullptr},
      {"slot25=yes;slot26=x", false, {"save"}, "", nullptr},
      // A stop notice wins over an update notice.
      {"slot27=True;slot25=TRUE;slot26=Closed|Closed today", true, {}, "",
       "An error has occurred during the security / lodgment process\r\n\r\nClosed: Closed today"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    dialogs.shown.clear();
    // The field store lives for the whole test, so an earlier round's notice would otherwise still
    // be there.
    SetFieldStr(UpdateNoticeField, "");
    ASSERT_EQ(LoadServerLibrary(), 0);
    (*ServerRequest)[0] = "TFNVALIDANDEXIST";
    (*ServerRequest)[1] = testing::TestTfn;
    FillVerificationRequest(*ServerRequest);
    SendServerRequest(testing::TestTfn);
    // Loading and sending log a save and cursor changes of their own; dropping them leaves what
    // the notice handling does.
    host.log.clear();
    EXPECT_EQ(HandleServerNotice(), c.stops);
    EXPECT_EQ(host.log, c.hostLog);
    EXPECT_EQ(GetFieldStr(UpdateNoticeField), c.updateField);
    if (c.errorBox) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(dialogs.shown[0].text.rfind(c.errorBox, 0), 0u) << dialogs.shown[0].text;
      EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
}

TEST_F(ServerBridgeTest, ResetForgetsTheSessionAndClearsTheRecords) {
  ASSERT_EQ(LoadServerLibrary(), 0);
  (*ServerRequest)[0] = "GETTOKEN";
  (*ServerRequest)[1] = testing::TestTfn;
  // The temporary probe closes its handle at the end of this statement, but the bridge's own
  // reference keeps the library loaded, and the password has been copied into a string by then.
  LodgmentPassword = PeerProbe().Password(testing::TestTfn);
  FillTokenRequest(*ServerRequest);
  ASSERT_EQ(SendServerRequest(testing::TestTfn), 0);
  KeepTokenReply();
  EXPECT_EQ(VerifiedTFN, testing::TestTfn);
  EXPECT_FALSE(LodgmentToken.empty());
  EXPECT_FALSE(TokenPublicKey.empty());
  EXPECT_FALSE(LodgmentTokenCheck.empty());
  // These values do not come from the token reply, so they are set by hand to give the reset
  // something to clear.
  IsFirstTimeLodger = true;
  FirstTimeLodgerFlag = "Y";
  BabyBonusSessionValues[12] = "6500.00";
  ReceiptNumber = "L1";

  // Secrets long enough to take memory of their own, which a forgotten session gives back.
  const std::string longSecret(100, 'S');
  LodgmentPassword = longSecret;
  MedicareDownloadPassword = longSecret;
  LodgmentPayloadHex = longSecret;
  (*ServerRequest)[5] = longSecret;

  ResetServerSession();
  // The capacity of a fresh string is the yardstick, because clear() would empty a string of 100
  // characters yet keep its buffer.
  const std::size_t empty = std::string().capacity();
  for (const std::string* v : {&VerifiedTFN, &FirstTimeLodgerFlag, &PasswordsIssued, &LodgmentPassword,
                               &RegistrationReference, &LodgmentToken, &TokenPublicKey, &LodgmentTokenCheck,
                               &LodgmentPayloadHex, &LodgmentKeyHex, &ReceiptNumber, &ReceiptDate, &ReceiptTime,
                               &MedicareDownloadPassword}) {
    EXPECT_TRUE(v->empty());
    EXPECT_EQ(v->capacity(), empty) << "a forgotten session keeps no memory of its values";
  }
  for (const auto& v : BabyBonusSessionValues) EXPECT_TRUE(v.empty());
  EXPECT_FALSE(IsFirstTimeLodger);
  // The records themselves survive the reset, since the library is still loaded; only their
  // contents go.
  for (int i = 0; i < lodgment::ServerSlotCount; ++i) {
    EXPECT_TRUE((*ServerRequest)[i].empty());
    EXPECT_EQ((*ServerRequest)[i].capacity(), empty) << "request slot " << i;
    EXPECT_EQ(ServerReplySlot(i), "");
    EXPECT_EQ((*ServerReply)[static_cast<std::size_t>(i)].capacity(), empty) << "reply slot " << i;
  }
}

}  // namespace servercommunicationtest_cpp
}  // namespace ovix
