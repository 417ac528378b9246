#pragma once
// One update check for the "Updates" screen: runs the web-update component with fixed
// settings, narrows the control file's entries to this edition and version, asks the
// screen whether to download, passes progress and status on, and after the downloads
// starts the downloaded installers (each only after its digest has been checked again)
// and asks the program to end.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lodgment/WebUpdate.h"

namespace ovix {

class ECustomDownloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Set once an installer has been started or the program is about to end for an
// installation; stays set for the rest of the run (tests reset it).
extern bool InstallerStarted;
void ResetUpdateState();

// Starts a downloaded installer as a program of its own, without arguments and never
// through a shell; false when it could not be started. Set by the window program.
extern std::function<bool(const std::string& program)> StartInstaller;
// Lets window events run for about a second while an installer starts.
extern std::function<void()> WaitForInstallerStart;
// Asks the program to end (through its normal close).
extern std::function<void()> RequestProgramEnd;

class TUpdateManager {
 public:
  TUpdateManager();
  ~TUpdateManager();
  TUpdateManager(const TUpdateManager&) = delete;
  TUpdateManager& operator=(const TUpdateManager&) = delete;

  std::string SettingsFile;
  std::string DownloadFolder;  // the private folder the files are downloaded into
  std::string TempFolder;      // where the control file goes (DownloadFolder when empty)
  bool Silent = false;
  bool ReportProgress = true;
  bool Finished = false;
  std::function<void(TUpdateManager*, const std::string& file, long long pos, long long size)> OnFileProgress;
  std::unique_ptr<TWebUpdate_Custom> Component;
  std::function<void(TUpdateManager*, const std::string& text, int code, int err)> OnStatus;
  std::function<void(TUpdateManager*, int count)> OnFinished;
  std::function<void(TUpdateManager*, const std::vector<std::string>& files, bool& allow)> OnAskInstall;
  std::string SiteAddress;
  std::string ControlFileName;
  bool AskBeforeDownload = false;
  std::string ProductCode;
  bool InstallAllowed = true;
  std::function<void(TUpdateManager*, bool silent, bool& flag)> OnNoUpdates;
  std::function<void(TUpdateManager*, bool silent, bool& decline)> OnUpdatesFound;
  bool ConfirmCancel = false;
  std::function<void(TUpdateManager*)> OnStartDownload;
  bool CancelRequested = false;
  std::string ProductKey;
  std::vector<std::string>* StatusLines = nullptr;  // not owned

  void SetSiteAddress(const std::string& text);
  void SetControlFileName(const std::string& name);
  void SetURL(const std::string& text);
  void SetThreaded(bool flag);
  // One whole run; returns after the transfer. Raises ECustomDownloadError when the
  // download folder cannot be made (after OnFinished with 0).
  void Run();
  void Cancel() { CancelRequested = true; }
  void ReadProxySettings();
  // Starts the downloaded installers; gives the number of files accepted for installing
  // (files that fail their check are deleted, reported and not counted).
  int InstallDownloadedFiles(const std::vector<std::string>& files);

 private:
  void SelectFiles(TInternetUpdateControlFileHandler& list);
  void UpdateComplete();
};

// The progress display of a download: the bar, its caption and the time-left label.
struct TDownloadProgress {
  int BarPosition = 0;
  int Percent = 0;
  std::string BarCaption;
  std::string TimeLabel;
};
// `elapsedSeconds` since the file's download began.
TDownloadProgress DownloadProgress(const std::string& fileName, long long pos, long long size, double elapsedSeconds);

}  // namespace ovix
