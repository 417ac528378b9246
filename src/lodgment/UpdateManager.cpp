/*
 * Runs one web update, from setting up the transfer component to starting the downloaded
 * installers. The constructor routes the component's events to the manager's own callbacks; Run
 * prepares the folders and hands control to the component, which calls back into SelectFiles to
 * choose files and UpdateComplete to install them. InstallDownloadedFiles checks digests, starts
 * the side installers and keeps the program's own update until last. Run and UpdateComplete share
 * Finished so that a run is reported once. DownloadProgress stands apart and turns byte counts and
 * elapsed time into display text.
 */
#include "lodgment/UpdateManager.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "lodgment/UpdateSignature.h"
#include "platform/Settings.h"
#include "store/Format.h"
#include "store/MessageBoxes.h"
#include "store/Rounding.h"
#include "store/Identifiers.h"

namespace ovix {

namespace updatemanager_cpp {

// Compares the last four characters in upper case, so "setup.Exe" passes. The length test comes
// first because size() - 4 would wrap round for a shorter name.
bool EndsWithExe(const std::string& name) {
  const std::string u = UpperCase(name);
  return u.size() >= 4 && u.compare(u.size() - 4, 4, ".EXE") == 0;
}

// The error_code overload keeps a failed delete from throwing; the result is dropped, so callers
// carry on whether or not the file went.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// The hours, minutes and whole seconds of a duration, as a time of day shows them.
struct TimeParts {
  long long h = 0, m = 0, s = 0;
};
// Works in whole milliseconds and takes negative input as zero. 3725.4 seconds is 3725400 ms,
// which gives 1 h, 2 min (62 % 60) and 5 s (3725 % 60).
TimeParts Decode(double seconds) {
  const auto ms = static_cast<long long>(std::llround(std::max(0.0, seconds) * 1000.0));
  return {(ms / 3600000) % 24, (ms / 60000) % 60, (ms / 1000) % 60};
}

}  // namespace updatemanager_cpp

bool InstallerStarted = false;
// These three hooks may stay empty: InstallDownloadedFiles treats a missing StartInstaller as a
// failed start and skips the other two.
std::function<bool(const std::string& program)> StartInstaller;
std::function<void()> WaitForInstallerStart;
std::function<void()> RequestProgramEnd;

void ResetUpdateState() { InstallerStarted = false; }

// The lambdas capture this, so the manager must stay at one address while the component can raise
// events; the deleted copy operations keep that true.
TUpdateManager::TUpdateManager() : Component(std::make_unique<TWebUpdate_Custom>()) {
  TWebUpdate_Custom& c = *Component;
  c.OnFileProgress = [this](TWebUpdate_Custom*, const std::string& file, long long pos, long long size) {
    if (ReportProgress && OnFileProgress) OnFileProgress(this, file, pos, size);
  };
  c.OnStatus = [this](TWebUpdate_Custom*, const std::string& text, int code, int err) {
    // StatusLines belongs to the caller and has to outlive the run, since lines are appended as
    // they arrive.
    if (StatusLines) StatusLines->push_back(text);
    if (OnStatus) OnStatus(this, text, code, err);
  };
  c.OnSelectFiles = [this](TInternetUpdateControlFileHandler& list) { SelectFiles(list); };
  c.OnUpdateComplete = [this](TWebUpdate_Custom*) { UpdateComplete(); };
  // Cancel() merely sets a flag, so a cancel takes effect when the component next raises this
  // event.
  c.OnProgressCancel = [this](TWebUpdate_Custom*, bool& cancel) { cancel = CancelRequested; };
  c.OnStartDownloadFile = [this](TWebUpdate_Custom*) {
    if (OnStartDownload) OnStartDownload(this);
  };
  c.UpdateConnect = wucConnectPromptHangup;
  c.UpdateType = httpUpdate;
  c.UpdateUpdate = wuuSilent;
  c.SiteAddressURL = SiteAddress;
  // The key and the proxy settings are read once, here. A later change of the proxy settings needs
  // another ReadProxySettings call.
  c.PublicKey = UpdatePublicKey();
  ReadProxySettings();
}

TUpdateManager::~TUpdateManager() = default;

void TUpdateManager::SetSiteAddress(const std::string& text) {
  SiteAddress = text;
  Component->SiteAddressURL = text;
}

// The URL is joined from SiteAddress as it is now, so SetSiteAddress has to come first; calling it
// afterwards does not rebuild the URL.
void TUpdateManager::SetControlFileName(const std::string& name) {
  ControlFileName = name;
  Component->URL = SiteAddress + "/" + name;
}

void TUpdateManager::SetURL(const std::string& text) { Component->URL = text; }
void TUpdateManager::SetThreaded(bool flag) { Component->Threaded = flag; }

void TUpdateManager::ReadProxySettings() {
  const auto& s = platform::settings();
  Component->Proxy = s.ReadString("CustomerDetails/ProxyServer");
  Component->ProxyUserID = s.ReadString("CustomerDetails/ProxyUserID");
  Component->ProxyPassword = s.ReadString("CustomerDetails/ProxyPassword");
}

void TUpdateManager::Run() {
  // Cleared first, because UpdateComplete sets it during RunUpdate and the tests below use it to
  // tell whether OnFinished has been called.
  Finished = false;
  try {
    Component->SetDownloadDir(DownloadFolder);
    Component->TempDir = TempFolder.empty() ? Component->DownloadDir() : TempFolder;
    if (!Component->TempDir.empty() && Component->TempDir.back() != '/') Component->TempDir += '/';
    namespace fs = std::filesystem;
    std::error_code ec;
    // create_directories also returns false when it had nothing to create, so the last
    // is_directory test decides. An empty folder name is refused before the disk is touched.
    if (DownloadFolder.empty() || (!fs::is_directory(DownloadFolder, ec) && !fs::create_directories(DownloadFolder, ec)) ||
        !fs::is_directory(DownloadFolder, ec)) {
      throw ECustomDownloadError("Download directory \"" + DownloadFolder + "\" not found");
    }
    // Replaces the mode with owner-only access, also on a folder that existed before. A failure
    // lands in ec and does not stop the run.
    fs::permissions(DownloadFolder, fs::perms::owner_all, fs::perm_options::replace, ec);
    Component->RunUpdate();
  } catch (...) {
    // Reports zero files before the exception goes on to the caller, unless UpdateComplete has
    // already reported.
    if (!Finished && OnFinished) OnFinished(this, 0);
    throw;
  }
  if (!Finished && OnFinished) OnFinished(this, 0);
}

void TUpdateManager::SelectFiles(TInternetUpdateControlFileHandler& list) {
  // The list is narrowed to the product before updates are selected, so the count tested below
  // covers this product's entries alone.
  if (!ProductKey.empty()) list.KeepProduct(ProductKey);
  list.SelectUpdates();
  if (list.Count() > 0 && AskBeforeDownload) {
    bool decline = false;
    if (OnUpdatesFound) OnUpdatesFound(this, Silent, decline);
    if (decline) {
      // Declined updates are not "no updates": the user is not told there are none.
      InstallAllowed = false;
      // Emptying the list leaves nothing to download, and the return skips the no-updates notice
      // below.
      list.RemoveAllEntries();
      return;
    }
  }
  if (list.Count() == 0) {
    InstallAllowed = false;
    bool flag = false;
    if (OnNoUpdates) OnNoUpdates(this, Silent, flag);
  }
}

void TUpdateManager::UpdateComplete() {
  const std::vector<std::string> files = Component->FilesDownloaded;
  // Without an OnAskInstall handler the installation goes ahead.
  bool allow = true;
  if (!files.empty() && OnAskInstall) OnAskInstall(this, files, allow);
  int count = 0;
  if (allow) count = InstallDownloadedFiles(files);
  if (OnFinished) OnFinished(this, count);
  Finished = true;
}

int TUpdateManager::InstallDownloadedFiles(const std::vector<std::string>& files) {
  using namespace updatemanager_cpp;
  // File names are appended to this directly, so DownloadDir() has to end with its separator.
  const std::string folder = Component->DownloadDir();
  bool mainUpdate = false;
  std::string mainPath;
  int accepted = 0;
  // A file is started only when it is still the file whose digest the signed control
  // file gave.
  auto verified = [this, &folder](const std::string& sitePath) {
    // Digests are keyed by the path on the site, not by the local name; a path without a recorded
    // digest fails the check.
    const auto it = Component->DownloadedDigests.find(sitePath);
    return it != Component->DownloadedDigests.end() &&
           FileSha256Hex(folder + TWebUpdate_Custom::FileNamePart(sitePath)) == it->second;
  };
  for (const std::string& sitePath : files) {
    const std::string name = TWebUpdate_Custom::FileNamePart(sitePath);
    const std::string path = folder + name;
    if (!verified(sitePath)) {
      RemoveFile(path);
      AppMessageDlg("The update " + name + " could not be verified as the maker's, so it has been deleted and not installed.",
                    mtError, mbsOK);
      continue;
    }
    ++accepted;
    // A verified file that is not an .exe is counted and left in the folder without being started.
    if (!EndsWithExe(name)) continue;
    // Compares just the start of the name, ignoring case: a ProductCode of "ABC" matches
    // "abcsetup.exe". That file is held back because installing it closes this program.
    if (UpperCase(name).compare(0, ProductCode.size(), UpperCase(ProductCode)) == 0) {
      mainUpdate = true;
      mainPath = path;
      continue;
    }
    std::error_code ec;
    // Starting the file needs execute permission, which owner_all includes.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    if (!StartInstaller || !StartInstaller(path)) {
      AppMessageDlg("The update " + name + " could not be started.", mtError, mbsOK);
    } else if (WaitForInstallerStart) {
      WaitForInstallerStart();
    }
    InstallerStarted = true;
    RemoveFile(path);
  }
  // With nothing accepted the program stays open; one accepted file is enough to reach the end
  // request below.
  if (accepted == 0) return 0;
  InstallerStarted = true;
  if (accepted == 1 && !ProductCode.empty() && mainUpdate) {
    ShowInfoMessage("The update which has just been downloaded from the internet, will now be installed. \r" + ProductCode +
                    " will be closed when the installation begins. " + "\r" + "Once the installation has finished, restart " +
                    ProductCode + ".");
  } else if (mainUpdate) {
    ShowInfoMessage("The update for " + ProductCode + " which has been downloaded from" + "\r" +
                    "the internet, will now be installed." + "\r" + ProductCode +
                    " will be closed when the installation begins. " + "\r" + "Once the installation has finished, restart " +
                    ProductCode + "." + "\r" + "Other updates, which were downloaded, have already been installed on this computer. ");
  }
  // The program's own update starts last, as the program ends; it was checked above and
  // is checked again now that the user has read the message.
  if (mainUpdate) {
    const std::string name = TWebUpdate_Custom::FileNamePart(mainPath);
    std::error_code ec;
    std::filesystem::permissions(mainPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    bool ok = false;
    // mainPath holds just the local name, so the list is searched for the site path that the
    // digest is stored under.
    for (const std::string& sitePath : files)
      if (TWebUpdate_Custom::FileNamePart(sitePath) == name) ok = verified(sitePath);
    if (!ok) {
      RemoveFile(mainPath);
      AppMessageDlg("The update " + name + " could not be verified as the maker's, so it has been deleted and not installed.",
                    mtError, mbsOK);
    } else if (!StartInstaller || !StartInstaller(mainPath)) {
      AppMessageDlg("The update " + name + " could not be started.", mtError, mbsOK);
    }
  }
  // The program ends once the current event has been handled (after the message).
  if (RequestProgramEnd) RequestProgramEnd();
  return accepted;
}

// A quarter of 1048576 bytes after 10 seconds gives 25 percent, an estimated total of 40 seconds
// and 30 seconds left. A size or position of zero skips the divisions and leaves the estimates at
// zero.
TDownloadProgress DownloadProgress(const std::string& fileName, long long pos, long long size, double elapsedSeconds) {
  using namespace updatemanager_cpp;
  TDownloadProgress p;
  const auto P = static_cast<Extended>(pos);
  const auto S = static_cast<Extended>(size);
  if (size > 0) {
    p.BarPosition = static_cast<int>(Round(P / S * 100));
    p.Percent = static_cast<int>(Round(P * 100 / S));
  }
  const double total = pos > 0 ? static_cast<double>(S / P) * elapsedSeconds : 0.0;
  p.BarCaption = "Downloading File : " + TWebUpdate_Custom::FileNamePart(fileName) + " ( " + std::to_string(p.Percent) + "% )";
  const double remaining = size > 0 ? static_cast<double>(std::llabs(size - pos)) / static_cast<double>(size) * total : 0.0;
  const TimeParts t = Decode(total);
  const TimeParts r = Decode(remaining);
  std::string left;
  // The units shown follow the total, not the time left, so they don't vanish during the
  // countdown: with a total of 90 seconds and 30 left the label says "0 min 30 sec".
  if (t.h > 0) left += std::to_string(r.h) + " hour ";
  if (t.h > 0 || t.m > 0) left += std::to_string(r.m) + " min ";
  if (t.h > 0 || t.m > 0 || t.s > 0) left += std::to_string(r.s) + " sec";
  p.TimeLabel = "Estimated Time Left " + left + " ( " + FormatFloat("#,###", static_cast<Extended>(pos / 1024)) + "KB of " +
                FormatFloat("#,###", static_cast<Extended>(size / 1024)) + "KB )";
  return p;
}

}  // namespace ovix
