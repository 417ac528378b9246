// The download of every pre-fill source against the stand-in Fiscora library: what each
// reply writes into the return, what a repeated download leaves alone, and a download
// whose data does not read, which leaves the return exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lodgment/ServerBridgeFixture.h"
#include "prefill/PrePopulator.h"
#include "prefill/ConnectToInternet.h"
#include "prefill/PrefillDownload.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/ManagedFundRows.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace prefilldownloadtest_cpp {

using Cells = std::vector<std::string>;
using testing::PeerProbe;

// One log takes the calls of all four methods, so the tests can compare their order. A log with
// nothing but "focus" shows that navigation and progress were left alone.
class RecordingDownloadScreen final : public PrefillDownloadScreen {
 public:
  void SetNavigationEnabled(bool enabled) override { log.push_back(enabled ? "enable" : "disable"); }
  void ShowProgress(bool shown) override { log.push_back(shown ? "progress shown" : "progress hidden"); }
  void SetProgress(int percent) override { log.push_back(std::to_string(percent) + "%"); }
  void FocusPassword() override { log.push_back("focus"); }
  std::vector<std::string> log;
};

// Adds the review lists to the base's environment: they are prepared after it and freed before it
// is taken down. StoreImage and Differences turn the return into text, which lets a test compare
// the whole of it before and after a download.
class PrefillDownloadTest : public testing::ServerBridgeTest {
 protected:
  void SetUp() override {
    ServerBridgeTest::SetUp();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    settings.values["Support/HelpDeskPhone"] = "1300 555 010";
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    ServerBridgeTest::TearDown();
  }
  // Downloads with the right password typed, Fiscora answering as the scenario says.
  PrefillResult Download(const std::string& scenario) {
    Scenario(scenario);
    return DownloadAll(download, probe.Password(testing::TestTfn));
  }
  static Cells List(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : Cells{};
  }
  // Everything the return holds, as text: every field, every worksheet and the review list.
  static std::string StoreImage() {
    std::string out;
    for (int f = 1; f <= MaxFieldNumber; ++f) {
      // The type is written beside the text, so a field that changed its type but still reads the
      // same shows as a difference.
      out += std::to_string(f) + ":" + std::to_string(GetFieldType(f)) + ":";
      out += GetFieldType(f) == dtWorksheet ? WorksheetDumpText(f - WorksheetFieldBase) : FieldAsText(f);
      out += "\n";
    }
    StringList reviews;
    TReviewManager::GetPendingReviews(reviews);
    for (const auto& r : reviews) out += "review " + r + "\n";
    return out;
  }
  // The lines of two store images that differ.
  static std::string Differences(const std::string& before, const std::string& after) {
    auto lines = [](const std::string& s) {
      std::vector<std::string> out;
      for (std::size_t at = 0; at < s.size();) {
        const auto end = s.find('\n', at);
        out.push_back(s.substr(at, end - at));
        // Text without a closing line break ends the loop here; end + 1 on npos would wrap to 0
        // and start over for ever.
        at = end == std::string::npos ? s.size() : end + 1;
      }
      return out;
    };
    const auto a = lines(before), b = lines(after);
    std::string out;
    // Lines are compared by position and the shorter side is filled up with empty text, so a line
    // that one image has extra is reported too.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
      if (x != y) out += "- " + x + "\n+ " + y + "\n";
    }
    return out;
  }

  RecordingDownloadScreen download;
  PeerProbe probe;
};

TEST_F(PrefillDownloadTest, EverySourceWithNewDataIsWrittenIntoTheReturn) {
  // A scenario is a list of name=value parts joined by semicolons. The date given as dated comes
  // back as the stored date of a source, 20/07/2007 in field 2218 below.
  const PrefillResult r = Download("cl22=1;childcare=1;dated=20/07/2007");
  EXPECT_EQ(r.outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(r.subScreen, DownloadStatusSubScreen);
  EXPECT_EQ(probe.RequestSlot(0), "ALL");
  EXPECT_EQ(probe.RequestSlot(2), "");
  EXPECT_EQ(probe.RequestSlot(3), probe.Password(testing::TestTfn));
  EXPECT_EQ(LodgmentPassword, probe.Password(testing::TestTfn)) << "a typed password is the session's from then on";
  EXPECT_EQ(GetFieldStr(1492), "ALL");
  EXPECT_FALSE(GetFieldStr(2212).empty()) << "the download took place";
  EXPECT_EQ(GetFieldStr(2180), "1");
  EXPECT_EQ(download.log, (Cells{"disable", "progress shown", "0%", "50%", "100%", "enable", "progress hidden", "0%"}));

  // The status of each source, and the data of each.
  EXPECT_EQ(GetFieldStr(2201), "Data downloaded. View by clicking the Preview or Print button.");
  EXPECT_EQ(GetFieldStr(2218), "20/07/2007");
  EXPECT_EQ(List(401), (Cells{"NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007", "5230", "412", "Y", "0"}));
  EXPECT_EQ(List(402), (Cells{"AGE PENSION from 01/07/2006 to 31/12/2006", "3100", "0", "Y", "0"}));
  // The name in this table is cut after 36 characters, in the middle of the date, while the rows
  // of 401 and 402 keep theirs whole.
  EXPECT_EQ(List(847), (Cells{"EDUCATION ENTRY PAYMENT from 01/09/2", "O", "208", "Y", "0"}));
  EXPECT_TRUE(List(2033).empty()) << "every payment was reported at an item";
  EXPECT_EQ(GetFieldStr(2238), "CL0001");
  for (int f : {2027, 2028, 2277}) EXPECT_EQ(GetFieldStr(f), "true") << f;
  EXPECT_EQ(List(409), (Cells{"Harbour Bank 062000 12345678", "122.80", "0.00", "Y", "2", "245.60", "0.00", "0"}));
  EXPECT_EQ(List(508).at(0), "Coastal Mining Ltd X0012345678");
  EXPECT_EQ(WorksheetMaxRowKey(ManagedFundWorksheet), 1);
  EXPECT_EQ(WorksheetMaxRowKey(1401), 1);
  EXPECT_EQ(List(2076).at(0), "Sam Lee Citizen") << "the child care table";
  EXPECT_EQ(GetFieldStr(2083), "1");
  EXPECT_EQ(GetFieldStr(2225).substr(0, 13), "BabyBonus|Sam") << "kept for the baby bonus screens";
  EXPECT_FALSE(GetFieldStr(2227).empty());
  for (const char* key : {"TQ01_03", "TQ02_02", "TQ19_02", "TQ19_10", "TQ09_02", "TQ17_02", "TQManagedFunds02",
                          "TfmEditCCB", "TQBB_01"})
    EXPECT_TRUE(ScreenNeedsReview(key)) << key;
}

TEST_F(PrefillDownloadTest, DataThatIsNotNewerThanTheLastDownloadIsLeftAlone) {
  ASSERT_EQ(Download("dated=20/07/2007").outcome, PrefillOutcome::Downloaded);
  // The taxpayer corrects a downloaded amount.
  ListFieldStrings(409)[1] = "150.00";
  // The same date does not count as newer, so the flag 2230 goes off and the table is not written,
  // which is what keeps the edited amount.
  ASSERT_EQ(Download("dated=20/07/2007").outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(GetFieldStr(2203), "No updated data available.");
  EXPECT_FALSE(FieldChecked(2230));
  EXPECT_EQ(List(409).at(1), "150.00") << "the taxpayer's change stays";

  ASSERT_EQ(Download("dated=21/07/2007").outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(GetFieldStr(2203), "Updated data downloaded. Review your data and delete any duplicated records.");
  // Editing the amount left the Y mark in the row, so newer data still takes it for a downloaded
  // one and the 150.00 is lost. The size of 8 below is one row: it was replaced, not joined by a
  // second.
  EXPECT_EQ(List(409).at(1), "122.80") << "newer data replaces the downloaded row";
  EXPECT_EQ(List(409).size(), 8u);
}

// A download whose data does not read is refused whole: the return stays exactly as an
// earlier download left it, the taxpayer is told which data failed, and the download does
// not count as done.
TEST_F(PrefillDownloadTest, ADownloadThatDoesNotReadLeavesTheReturnExactlyAsItWas) {
  struct Case {
    const char* scenario;
    const char* named;
  };
  // Each case spoils one thing: the data of a source, the number of holders in the interest record
  // or, with slot10, the date of a status, since "next week" does not read as one.
  const Case cases[] = {
      {"bad=BI", "bank interest"},
      {"holders=two", "bank interest"},
      {"bad=MFD", "managed fund distributions"},
      {"bad=SD", "share dividends"},
      {"bad=CL", "Centrelink, DEST and DVA payments"},
      {"bad=BB", "baby bonus details"},
      {"childcare=1;bad=CCR", "child care details"},
      {"slot10=0|Data available|next week", "status of the share dividends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    // Each pass starts from a new return. The review lists are not part of the field store and
    // have to be renewed separately, and the tax file number is set again because the new store is
    // empty.
    CreateFieldStore();
    SetFieldStr(1, "123 456 782");
    TReviewManager::FreeLists();
    RegisterReviewItems();
    ASSERT_EQ(Download("childcare=1;dated=19/07/2007").outcome, PrefillOutcome::Downloaded);
    const std::string downloadedAt = GetFieldStr(2212);
    // The flag is reset and the image taken after the first download, so a difference found later
    // comes from the second.
    DataModified = false;
    const std::string before = StoreImage();
    dialogs.shown.clear();

    // One day later than the first download, so the sources count as having new data that is due
    // to be written; with the old date the spoiled data might be passed over.
    const PrefillResult r = Download(std::string(c.scenario) + ";dated=20/07/2007");
    EXPECT_EQ(r.outcome, PrefillOutcome::Refused);
    EXPECT_EQ(r.subScreen, 0) << "the taxpayer stays on the password screen";
    // Comparing the differences with empty text, rather than the two images, makes a failure print
    // just the lines that changed.
    EXPECT_EQ(Differences(before, StoreImage()), "");
    EXPECT_FALSE(DataModified);
    EXPECT_EQ(GetFieldStr(2212), downloadedAt) << "not counted as a download";
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.Texts()[0].find(std::string("The downloaded ") + c.named + " could not be read"),
              std::string::npos)
        << dialogs.Texts()[0];
    EXPECT_NE(dialogs.Texts()[0].find("Nothing of this download was written"), std::string::npos);
  }
}

TEST_F(PrefillDownloadTest, AFirstDownloadThatDoesNotReadLeavesANewReturnEmpty) {
  DataModified = false;
  const std::string before = StoreImage();
  EXPECT_EQ(Download("bad=SD").outcome, PrefillOutcome::Refused);
  EXPECT_EQ(Differences(before, StoreImage()), "");
  EXPECT_FALSE(PrefillDownloaded());
  EXPECT_FALSE(HasPreviousDownload()) << "the next offer does not speak of an earlier download";
}

TEST_F(PrefillDownloadTest, TheResultCodeDecidesWhereTheWizardGoes) {
  struct Case {
    const char* scenario;
    PrefillOutcome outcome;
    int subScreen;
  };
  const Case cases[] = {
      {"result=5010", PrefillOutcome::LockedOut, PrefillLockOutSubScreen},
      {"result=1007", PrefillOutcome::TaxFileNumberError, PrefillTaxFileNumberErrorSubScreen},
      {"result=3052", PrefillOutcome::TaxFileNumberError, PrefillTaxFileNumberErrorSubScreen},
      {"result=4000", PrefillOutcome::Failed, DownloadStatusSubScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    CreateFieldStore();
    SetFieldStr(1, "123 456 782");
    SetFieldStr(1491, "earlier error");
    const PrefillResult r = Download(std::string("dated=20/07/2007;") + c.scenario);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.subScreen, c.subScreen);
    EXPECT_TRUE(dialogs.Texts().empty()) << "the status screen says what happened";
    // The statuses and the baby bonus text are kept whatever the result; no data is.
    EXPECT_EQ(GetFieldStr(2201), "Data downloaded. View by clicking the Preview or Print button.");
    EXPECT_FALSE(GetFieldStr(2225).empty());
    EXPECT_FALSE(GetFieldStr(2212).empty());
    // The return is new and holds no earlier date, so an empty table shows that the result code,
    // and not the date, held the data back.
    EXPECT_TRUE(List(409).empty());
    EXPECT_TRUE(IsNull(2180));
    // Both sides are truth values: after the plain failure, 4000, field 1491 is null, and after a
    // lockout or a tax file number error it still holds something.
    EXPECT_EQ(IsNull(1491), c.outcome == PrefillOutcome::Failed);
  }
}

TEST_F(PrefillDownloadTest, AReplyWithoutStatusesMarksEverySourceFailed) {
  // An emptied slot 18 takes the statuses away. The outcome is then still Downloaded, and the
  // failure shows only per source, as code 1030.
  const PrefillResult r = Download("slot18=");
  EXPECT_EQ(r.outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(r.subScreen, DownloadStatusSubScreen);
  for (const TPrefillSource& s : PrefillSources()) {
    SCOPED_TRACE(s.code);
    EXPECT_EQ(GetFieldStr(s.resultField), "1030");
    EXPECT_EQ(GetFieldStr(s.textField).rfind("Download failed. Unable to connect to Ovix server.", 0), 0u);
    EXPECT_NE(GetFieldStr(s.textField).find("1300 555 010"), std::string::npos);
    EXPECT_FALSE(FieldChecked(s.flagField));
  }
  EXPECT_TRUE(List(401).empty());
  EXPECT_TRUE(List(409).empty());
  EXPECT_TRUE(IsNull(2225));
}

TEST_F(PrefillDownloadTest, CentrelinkPaymentsOutsideTheItemsWriteNoRows) {
  // Without slots 13 and 14 the tables 401 and 402 stay bare, but the emergency payment still
  // counts as data, so the Centrelink status keeps the text of a successful download.
  ASSERT_EQ(Download("slot13=;slot14=;emg=1").outcome, PrefillOutcome::Downloaded);
  EXPECT_TRUE(List(401).empty());
  EXPECT_TRUE(List(402).empty());
  EXPECT_EQ(List(2033).size(), 1u) << "the emergency payment, reported at no item";
  EXPECT_TRUE(FieldChecked(EmergencyPaymentField));
  EXPECT_EQ(GetFieldStr(2201), "Data downloaded. View by clicking the Preview or Print button.");

  CreateFieldStore();
  SetFieldStr(1, "123 456 782");
  // With slots 15 and 16 empty as well nothing is left to show, and the status text turns into the
  // no-data message although the outcome stays Downloaded.
  ASSERT_EQ(Download("slot13=;slot14=;slot15=;slot16=").outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(GetFieldStr(2201), NoDataAvailableMessage);
  EXPECT_FALSE(FieldChecked(EmergencyPaymentField));
}

TEST_F(PrefillDownloadTest, UnchangedChildCareDetailsLeaveTheTaxpayersTable) {
  ASSERT_EQ(Download("childcare=1;dated=19/07/2007").outcome, PrefillOutcome::Downloaded);
  ListFieldStrings(2076)[1] = "4000";  // the taxpayer's fees
  // The date is newer but the details are the same as last time, and the details decide: a rebuild
  // would put 5230 back over the typed 4000.
  ASSERT_EQ(Download("childcare=1;dated=20/07/2007").outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(List(2076).at(1), "4000") << "the same details: the table stays";
  // With 2106 checked the same details are written again, so the 4000 goes although the download
  // brought nothing different.
  SetFieldChecked(2106);  // the taxpayer changed the table
  ASSERT_EQ(Download("childcare=1;dated=21/07/2007").outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(List(2076).at(1), "5230") << "rebuilt from the download";
  EXPECT_TRUE(FieldChecked(2236));
}

TEST_F(PrefillDownloadTest, ThePasswordIsTheSessionsOrTheOneTyped) {
  // None kept and none typed, or too short: nothing is sent.
  for (const std::string& typed : {std::string(), std::string("ABC")}) {
    dialogs.shown.clear();
    download.log.clear();
    // Called without the helper, which would put in the right password. Both inputs stop before
    // navigation is locked or progress shown, so the log holds the move to the password box alone.
    const PrefillResult r = DownloadAll(download, typed);
    EXPECT_EQ(r.outcome, typed.empty() ? PrefillOutcome::PasswordMissing : PrefillOutcome::PasswordInvalid);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], typed.empty() ? PrefillPasswordMissingMessage : PrefillPasswordInvalidMessage);
    EXPECT_EQ(download.log, Cells{"focus"});
  }
  EXPECT_EQ(probe.CallCount(), 0);

  // The password of this session's registration goes when the box is empty.
  LodgmentPassword = probe.Password(testing::TestTfn);
  EXPECT_EQ(DownloadAll(download, "").outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(probe.RequestSlot(3), LodgmentPassword);

  // A typed one, in lower case, goes in upper case and is the session's from then on; one
  // typed for a download that never connected is not kept.
  CreateFieldStore();
  SetFieldStr(1, "123 456 782");
  std::string typed = probe.Password(testing::TestTfn);
  // tolower is defined only for unsigned char values and EOF, hence the inner cast; a plain char
  // may be negative.
  for (char& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // A password unlike the typed one, so that a change of the session's password can be seen.
  LodgmentPassword = "0123456789ABCDEF";
  // The yes given for the download above is remembered, and without this call the prompt would not
  // come up to be refused.
  ForgetConnectAnswer();  // asked again, and refused
  prompt.answer = false;
  EXPECT_EQ(DownloadAll(download, typed).outcome, PrefillOutcome::Cancelled);
  EXPECT_EQ(LodgmentPassword, "0123456789ABCDEF") << "not connected: the session's password is left as it was";
  prompt.answer = true;
  EXPECT_EQ(DownloadAll(download, typed).outcome, PrefillOutcome::Downloaded);
  EXPECT_EQ(probe.RequestSlot(3), probe.Password(testing::TestTfn));
  EXPECT_EQ(LodgmentPassword, probe.Password(testing::TestTfn));
}

TEST_F(PrefillDownloadTest, ANoticeThatEndsTheDownloadWritesNothing) {
  DataModified = false;
  const std::string before = StoreImage();
  // The answer is laid out before the download because the notice's dialog is shown in the course
  // of it.
  dialogs.Answer(platform::MsgResult::OK);
  EXPECT_EQ(Download("notice=Information|The service is closed for maintenance").outcome,
            PrefillOutcome::NoticeEnded);
  EXPECT_EQ(Differences(before, StoreImage()), "");
}

// A reply that gives the baby bonus as new data with no details (its text empty) leaves the
// claim's next step nothing to write: the box says so in plain words, never the parser's
// inner index error ("List index out of bounds (0)"), and nothing is written into the claim.
TEST_F(PrefillDownloadTest, ABabyBonusDownloadWithoutDetailsSaysSoInPlainWords) {
  InstallBabyBonusPrePopulation();
  ASSERT_EQ(Download("slot11=").outcome, PrefillOutcome::Downloaded);
  // The download itself stays quiet, and only the status text says that no data came. The box
  // compared below therefore comes from the next step alone.
  ASSERT_TRUE(dialogs.Texts().empty());
  EXPECT_EQ(GetFieldStr(2211), NoDataAvailableMessage);
  SetFieldStr(1494, "Claimant");
  BabyBonusNextStep();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"The downloaded baby bonus details could not be read, so they "
                                                      "were not written into your claim.\r\nThe download holds no "
                                                      "baby bonus details."});
  EXPECT_FALSE(FieldChecked(2279));
  // 1493 holds no list at all, as opposed to an empty one, so no claim was begun.
  EXPECT_FALSE(FieldHoldsList(1493));
}

}  // namespace prefilldownloadtest_cpp
}  // namespace ovix
