// One update run against a stand-in download site: what is fetched, what is kept, what is
// refused and what is started.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lodgment/UpdateManager.h"
#include "lodgment/UpdateSignature.h"
#include "lodgment/UpdateSiteFixture.h"
#include "store/Utilities.h"
#include "support/Fakes.h"

namespace ovix {
namespace updatemanagertest_cpp {

namespace fs = std::filesystem;
using testing::FakeUpdateSite;
using testing::UpdateSigner;

// Prefix of each address in these tests; the control file lies directly below it, and Offer puts
// downloads under files/.
constexpr const char* kSite = "https://downloads.test/content/downloads/ovix2007";
const std::string kControl = std::string(kSite) + "/ovixupdate.txt";

// One call of OnStatus as it was received; err carries the HTTP status where there is one, such as
// 404.
struct Status {
  std::string text;
  int code;
  int err;
};

class UpdateRunTest : public ::testing::Test {
 protected:
  // The process id keeps parallel runs apart, and the folder is emptied first in case an earlier
  // run left it behind. The signer's public key goes into the settings, so a control file counts
  // as the maker's only when this signer signed it.
  void SetUp() override {
    folder = fs::temp_directory_path() / ("ovix-update-run-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    installation = std::make_unique<testing::UpdateInstallation>((folder / "bin" / "ovix2007.exe").string());
    settings.values[UpdatePublicKeySetting] = signer.publicPem;
  }
  void TearDown() override {
    // Released before the folder that holds its program path is deleted.
    installation.reset();
    fs::remove_all(folder);
  }
  // A file on the site and its control line.
  std::string Offer(const std::string& name, const std::string& body, const std::string& version = "1.0.0.6",
                    const std::string& product = "OVIX", const std::string& component = "ovix2007.exe") {
    // Size and digest in the line are taken from the body given here. A test that changes the
    // site's copy afterwards therefore creates a mismatch with the control file. The base version
    // stays empty, which makes each offer a complete file and not a patch.
    site.files[std::string(kSite) + "/files/" + name] = {200, body};
    return product + ", " + component + ", 0, " + version + ", " + std::to_string(body.size()) + ", , files/" + name +
           ", " + Sha256Hex(body) + "\n";
  }
  // The handlers capture the fixture and write into its members, so a manager must not outlive the
  // test that made it. Neither the work folder nor the updates folder exists yet; SetUp makes only
  // bin, and the run has to create the others.
  std::unique_ptr<TUpdateManager> Manager() {
    auto m = std::make_unique<TUpdateManager>();
    m->SetSiteAddress(kSite);
    m->SetControlFileName("ovixupdate.txt");
    m->ProductCode = "OVIX2007_all";
    m->ProductKey = "OVIX";
    m->DownloadFolder = (folder / "work" / "updates").string();
    m->TempFolder = (folder / "work").string();
    m->AskBeforeDownload = true;
    m->OnStatus = [this](TUpdateManager*, const std::string& t, int c, int e) { statuses.push_back({t, c, e}); };
    m->OnFinished = [this](TUpdateManager*, int count) { finished.push_back(count); };
    m->OnNoUpdates = [this](TUpdateManager*, bool, bool&) { ++noUpdates; };
    m->OnUpdatesFound = [this](TUpdateManager*, bool, bool& decline) {
      ++found;
      decline = declineDownload;
    };
    // Hands the manager's own InstallAllowed back as the answer, so the run's decision stands. A
    // test that wants to step in between download and installation replaces this handler.
    m->OnAskInstall = [](TUpdateManager* self, const std::vector<std::string>&, bool& allow) {
      allow = self->InstallAllowed;
    };
    return m;
  }
  // Both text and code must match in the same call; a right text with a wrong code does not count.
  bool HasStatus(const std::string& text, int code) const {
    for (const auto& s : statuses)
      if (s.text == text && s.code == code) return true;
    return false;
  }
  // A missing folder gives an empty list instead of an exception, so an empty result does not
  // prove that the folder exists. The order of the names is unspecified.
  std::vector<std::string> FilesIn(const fs::path& dir) const {
    std::vector<std::string> names;
    if (fs::exists(dir))
      for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path folder;
  testing::FakeSettings settings;
  testing::FakeDialogs dialogs;
  UpdateSigner signer;
  FakeUpdateSite site;
  std::vector<Status> statuses;
  std::vector<int> finished;
  std::unique_ptr<testing::UpdateInstallation> installation;
  int noUpdates = 0, found = 0;
  bool declineDownload = false;
};

// The one entry is far newer but belongs to another product, so it is filtered out before versions
// matter. The control file and its signature are still fetched, in that order, and OnFinished
// reports 0.
TEST_F(UpdateRunTest, NoEntryForTheEditionMeansNoUpdates) {
  site.PublishControlFile(kControl, "// updates\nNuva, nuva2007.exe, 0, 9.0.0.0, 5, , files/nuva.exe, 00\n", signer);
  auto m = Manager();
  m->Run();
  EXPECT_EQ(noUpdates, 1);
  EXPECT_EQ(found, 0);
  EXPECT_FALSE(m->InstallAllowed);
  EXPECT_EQ(finished, std::vector<int>{0});
  EXPECT_EQ(site.requested, (std::vector<std::string>{kControl, kControl + ".sig"}));
  EXPECT_TRUE(FilesIn(folder / "work").size() == 1u);  // only the (empty) download folder is left
  EXPECT_TRUE(FilesIn(folder / "work" / "updates").empty());
}

TEST_F(UpdateRunTest, DeclinedDownloadFetchesNothing) {
  site.PublishControlFile(kControl, Offer("module.exe", "installer", "1.0.0.6", "OVIX", "ovixcgt2007.dll"), signer);
  declineDownload = true;
  auto m = Manager();
  m->Run();
  EXPECT_EQ(found, 1);
  EXPECT_EQ(noUpdates, 0);  // declining is not being told there are no updates
  EXPECT_FALSE(m->InstallAllowed);
  // The two requests are the control file and its signature; the module itself was not asked for.
  EXPECT_EQ(site.requested.size(), 2u);
  EXPECT_EQ(finished, std::vector<int>{0});
  EXPECT_TRUE(installation->started.empty());
  EXPECT_EQ(installation->endRequests, 0);
}

// The main program's file is listed first but started last, after the module installer, because
// installing it closes the program. One box announces this, naming the manager's ProductCode, and
// the end of the program is requested once for both files.
TEST_F(UpdateRunTest, ModuleInstallerIsStartedAndTheProgramEnds) {
  const std::string lines = Offer("OVIX2007_all_patch.exe", "main program") +
                            Offer("cgtsetup.exe", "module installer", "1.0.0.6", "OVIX", "ovixcgt2007.dll");
  site.PublishControlFile(kControl, lines, signer);
  // The main program's own update is a complete file; the patch rule does not apply.
  auto m = Manager();
  m->Run();
  ASSERT_EQ(finished, std::vector<int>{2});
  EXPECT_TRUE(InstallerStarted);
  EXPECT_EQ(installation->endRequests, 1);
  EXPECT_EQ(installation->started, (std::vector<std::string>{"cgtsetup.exe", "OVIX2007_all_patch.exe"}));
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(dialogs.Texts()[0],
            "The update for OVIX2007_all which has been downloaded from\rthe internet, will now be installed.\r"
            "OVIX2007_all will be closed when the installation begins. \rOnce the installation has finished, restart "
            "OVIX2007_all.\rOther updates, which were downloaded, have already been installed on this computer. ");
  // A module installer does not stay in the download folder after it has been started.
  EXPECT_FALSE(fs::exists(folder / "work" / "updates" / "cgtsetup.exe"));
  EXPECT_TRUE(HasStatus("Download complete cgtsetup.exe", wusInfo));
}

// The file still counts as one finished update. The request to end the program thus depends on an
// update having been taken, not on an installer having been started.
TEST_F(UpdateRunTest, ADataFileStartsNothingButTheProgramStillEnds) {
  site.PublishControlFile(kControl, Offer("tables.dat", "data", "1.0.0.6", "OVIX", "ovixftb2007.dll"), signer);
  auto m = Manager();
  m->Run();
  EXPECT_EQ(finished, std::vector<int>{1});
  EXPECT_TRUE(installation->started.empty());
  EXPECT_TRUE(dialogs.Texts().empty());
  EXPECT_EQ(installation->endRequests, 1);
}

TEST_F(UpdateRunTest, AFileOfTheWrongSizeIsReportedAndDeleted) {
  std::string line = Offer("cgtsetup.exe", "module installer", "1.0.0.6", "OVIX", "ovixcgt2007.dll");
  // The line already announces 16 bytes for "module installer"; the site now delivers 21.
  site.files[std::string(kSite) + "/files/cgtsetup.exe"].body += "extra";
  site.PublishControlFile(kControl, line, signer);
  auto m = Manager();
  m->Run();
  EXPECT_TRUE(HasStatus("Downloaded file cgtsetup.exe not correct size so deleted", wusSizeError));
  EXPECT_TRUE(FilesIn(folder / "work" / "updates").empty());
  EXPECT_TRUE(installation->started.empty());
  EXPECT_EQ(finished, std::vector<int>{0});
  EXPECT_EQ(installation->endRequests, 0);
}

// With 16 bytes on both sides the size check passes, so the digest alone tells the files apart.
// The status is wusFailure here, not wusSizeError.
TEST_F(UpdateRunTest, AFileThatIsNotTheOnePublishedIsNeverStarted) {
  std::string line = Offer("cgtsetup.exe", "module installer", "1.0.0.6", "OVIX", "ovixcgt2007.dll");
  site.files[std::string(kSite) + "/files/cgtsetup.exe"].body = "MODULE INSTALLER";  // same size, other bytes
  site.PublishControlFile(kControl, line, signer);
  auto m = Manager();
  m->Run();
  EXPECT_TRUE(HasStatus("Downloaded file cgtsetup.exe is not the file the maker published so deleted", wusFailure));
  EXPECT_TRUE(installation->started.empty());
  EXPECT_TRUE(FilesIn(folder / "work" / "updates").empty());
  EXPECT_FALSE(InstallerStarted);
}

TEST_F(UpdateRunTest, AnUnsignedOrForgedControlFileIsNotUsed) {
  const std::string lines = Offer("cgtsetup.exe", "module installer", "1.0.0.6", "OVIX", "ovixcgt2007.dll");
  UpdateSigner stranger;
  // Round 0 has a signature made with a key other than the configured one, round 1 has none at
  // all. Publishing again in each round puts the file and its signature in place before the second
  // round removes the signature.
  for (int round = 0; round < 2; ++round) {
    site.PublishControlFile(kControl, lines, stranger);
    if (round == 1) site.files.erase(kControl + ".sig");
    statuses.clear();
    auto m = Manager();
    m->Run();
    // Refusal is a third outcome: neither updates found nor no updates is reported, so the user is
    // not told that the program is up to date. Both counters run over the two rounds and must stay
    // 0.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(noUpdates, 0);
    EXPECT_EQ(site.requested.back(), kControl + ".sig");
    bool refused = false;
    for (const auto& s : statuses) refused |= s.code == wusFailure && s.text.find("is not signed by the maker") != std::string::npos;
    EXPECT_TRUE(refused) << round;
    EXPECT_TRUE(FilesIn(folder / "work" / "updates").empty());
    EXPECT_TRUE(installation->started.empty());
  }
}

TEST_F(UpdateRunTest, AFileChangedAfterItsDownloadIsRefusedAtInstall) {
  site.PublishControlFile(kControl, Offer("cgtsetup.exe", "module installer", "1.0.0.6", "OVIX", "ovixcgt2007.dll"),
                          signer);
  auto m = Manager();
  // This handler runs after the download has passed its checks and before anything is started. The
  // replacement is as long as the original, so the size cannot give it away and the digest has to
  // be checked again at installation. The temporary stream is closed at the end of its statement,
  // so the new bytes are on disk when the handler returns.
  m->OnAskInstall = [this](TUpdateManager*, const std::vector<std::string>&, bool& allow) {
    std::ofstream(folder / "work" / "updates" / "cgtsetup.exe", std::ios::binary) << "tampered!!!!!!!!";
    allow = true;
  };
  m->Run();
  EXPECT_TRUE(installation->started.empty());
  EXPECT_FALSE(fs::exists(folder / "work" / "updates" / "cgtsetup.exe"));
  EXPECT_EQ(finished, std::vector<int>{0});
  EXPECT_EQ(installation->endRequests, 0);
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_NE(dialogs.Texts()[0].find("could not be verified"), std::string::npos);
}

// Nothing is published, so the site answers 404. The connection is still closed as the last step,
// and OnFinished is called even though the run got no further than the control file.
TEST_F(UpdateRunTest, AMissingControlFileIsReportedInOrder) {
  auto m = Manager();
  m->Run();
  std::vector<std::string> texts;
  for (const auto& s : statuses) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Checking for Internet connection", "Found open Internet connection",
                                             "Download : " + kControl, "Http status : 404",
                                             "Update control file not found at " + kControl,
                                             "Closed Internet connection"}));
  // The HTTP answer and the conclusion drawn from it are separate entries: number 3 carries 404 as
  // its error, number 4 is the failure shown for the control file.
  EXPECT_EQ(statuses[3].code, wusHttpError);
  EXPECT_EQ(statuses[3].err, 404);
  EXPECT_EQ(statuses[4].code, wusFailure);
  EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(UpdateRunTest, CancelStopsTheFileAndEveryLaterOne) {
  // 12,298 bytes would take four reads of up to 4096 bytes, so a single read shows that the file
  // was broken off.
  const std::string big(3 * 4096 + 10, 'x');
  const std::string lines = Offer("a.dat", big, "1.0.0.6", "OVIX", "ovixcgt2007.dll") +
                            Offer("b.dat", big, "1.0.0.6", "OVIX", "ovixftb2007.dll");
  site.PublishControlFile(kControl, lines, signer);
  auto m = Manager();
  // Cancels once the first piece of a.dat has arrived. The manager is captured by reference and
  // must be alive during the run.
  site.onPiece = [&m](const std::string& url, long long received) {
    if (url.ends_with("/a.dat") && received == 4096) m->Cancel();
  };
  m->Run();
  int readsA = 0, readsB = 0;
  for (const auto& u : site.reads) {
    readsA += u.ends_with("/a.dat");
    readsB += u.ends_with("/b.dat");
  }
  EXPECT_EQ(readsA, 1);
  // Cancelling does not skip the later file: it is opened, gets one read and is then thrown away
  // for its size like the first.
  EXPECT_EQ(readsB, 1);
  EXPECT_TRUE(HasStatus("Downloaded file a.dat not correct size so deleted", wusSizeError));
  EXPECT_TRUE(HasStatus("Downloaded file b.dat not correct size so deleted", wusSizeError));
  EXPECT_TRUE(FilesIn(folder / "work" / "updates").empty());
  EXPECT_EQ(finished, std::vector<int>{0});
}

// The line announces 5 bytes while the site holds 100,000, which would take 25 reads of 4096.
// Reading stops as soon as the announced size is passed, so an endless answer cannot fill the
// disk.
TEST_F(UpdateRunTest, AFileLongerThanAnnouncedIsCutOffAndDeleted) {
  const std::string line = Offer("a.dat", "short", "1.0.0.6", "OVIX", "ovixcgt2007.dll");
  site.files[std::string(kSite) + "/files/a.dat"].body = std::string(100000, 'x');
  site.PublishControlFile(kControl, line, signer);
  auto m = Manager();
  m->Run();
  int reads = 0;
  for (const auto& u : site.reads) reads += u.ends_with("/a.dat");
  EXPECT_EQ(reads, 1);  // one piece past the announced size
  EXPECT_TRUE(HasStatus("Downloaded file a.dat not correct size so deleted", wusSizeError));
}

// Each entry breaks one rule: the first has a digest but climbs out of the site with "..", the
// second has a plain path but no digest. Both are reported, and the two requests are again the
// control file and its signature.
TEST_F(UpdateRunTest, EntriesThatLeaveTheSiteOrLackADigestAreNotFetched) {
  site.PublishControlFile(kControl,
                          "OVIX, ovixcgt2007.dll, 0, 1.0.0.6, 5, , ../../etc/x.exe, " + Sha256Hex("12345") +
                              "\nOVIX, ovixftb2007.dll, 0, 1.0.0.6, 5, , files/y.exe\n",
                          signer);
  auto m = Manager();
  m->Run();
  EXPECT_EQ(site.requested.size(), 2u);
  EXPECT_TRUE(HasStatus("Update file ../../etc/x.exe is not described correctly in the update control file", wusFailure));
  EXPECT_TRUE(HasStatus("Update file files/y.exe is not described correctly in the update control file", wusFailure));
}

TEST_F(UpdateRunTest, AFolderThatCannotBeMadeEndsTheRun) {
  // A regular file in the place of a parent folder makes creating the download folder fail on any
  // account, which removing permissions would not do for an administrator.
  std::ofstream(folder / "blocker") << "a file where the folder should be";
  auto m = Manager();
  m->DownloadFolder = (folder / "blocker" / "updates").string();
  try {
    m->Run();
    // Reached only when Run returns normally, so a missing exception fails the test.
    ADD_FAILURE() << "no error";
  } catch (const ECustomDownloadError& e) {
    EXPECT_EQ(std::string(e.what()), "Download directory \"" + m->DownloadFolder + "\" not found");
  }
  // OnFinished comes before the exception leaves Run, and the folder is checked before the site is
  // contacted.
  EXPECT_EQ(finished, std::vector<int>{0});
  EXPECT_TRUE(site.requested.empty());
}

TEST(UpdateProgressDisplay, ShowsPercentTimeLeftAndKilobytes) {
  const TDownloadProgress p = DownloadProgress("/work/updates/setup.exe", 512000, 1500000, 10.0);
  EXPECT_EQ(p.Percent, 34);
  EXPECT_EQ(p.BarPosition, 34);
  EXPECT_EQ(p.BarCaption, "Downloading File : setup.exe ( 34% )");
  EXPECT_EQ(p.TimeLabel, "Estimated Time Left 19 sec ( 500KB of 1,464KB )");
  // Minutes appear once the whole download takes them; nothing is divided by zero.
  EXPECT_EQ(DownloadProgress("f", 100000, 1000000, 10.0).TimeLabel, "Estimated Time Left 1 min 30 sec ( 97KB of 976KB )");
  // With no size and no time the percentage is 0 and the label keeps its frame with the numbers
  // left blank.
  const TDownloadProgress none = DownloadProgress("f", 0, 0, 0.0);
  EXPECT_EQ(none.Percent, 0);
  EXPECT_EQ(none.TimeLabel, "Estimated Time Left  ( KB of KB )");
}

}  // namespace updatemanagertest_cpp
}  // namespace ovix
