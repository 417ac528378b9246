#pragma once
// The web-update component: fetches the update control file from the maker's download
// site, checks its signature, hands the entries to its owner for selection, downloads the
// selected files in 4,096-byte pieces (letting window events run between pieces), and
// keeps each file only when it has the size and the digest the control file gives.
// Every step is reported as a status text. The network is reached through a transport
// that start-up installs; tests install their own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lodgment/UpdateControlFile.h"

namespace ovix {

// An HTTP(S) client, one request at a time.
class UpdateTransport {
 public:
  virtual ~UpdateTransport() = default;
  // Whether the machine is online; when it is not, Dial may try to connect.
  virtual bool Connected() { return true; }
  virtual bool Dial() { return false; }
  virtual void HangUp() {}
  // A session through `proxy` ("host:port"; empty for the system's settings).
  virtual bool OpenSession(const std::string& proxy, const std::string& proxyUser, const std::string& proxyPassword) = 0;
  virtual void CloseSession() = 0;
  // Sends the request. False when no answer came; else the HTTP status and the announced
  // length (-1 when none).
  virtual bool Open(const std::string& url, int& httpStatus, long long& contentLength) = 0;
  // Up to `max` bytes of the answer: fewer only at its end; 0 at the end, -1 on failure.
  virtual long long Read(char* out, long long max) = 0;
  virtual void Close() = 0;
};

// The installed transport (none until start-up or a test installs one).
UpdateTransport* updateTransport();
void InstallUpdateTransport(UpdateTransport* transport);
// Lets window events run between pieces of a download (set by the window program).
extern std::function<void()> ProcessWindowEvents;

enum TWebUpdateConnect { wucNoConnect, wucConnectPrompt, wucConnectSilent, wucConnectPromptHangup, wucConnectSilentHangup };
enum TWebUpdateType { ftpUpdate, httpUpdate, fileUpdate };
enum TWebUpdateUpdate { wuuPromptOnce, wuuPromptAll, wuuSilent };

// The kinds of status texts.
enum TWebUpdateStatus { wusError = 1, wusFailure = 2, wusInfo = 3, wusHttpError = 6, wusSizeError = 10 };

class TWebUpdate_Custom {
 public:
  TWebUpdate_Custom() = default;
  virtual ~TWebUpdate_Custom() = default;

  std::string URL;             // the update control file
  std::string SiteAddressURL;  // the entries' SitePath values lie below it
  void SetDownloadDir(const std::string& dir);
  const std::string& DownloadDir() const { return downloadDir_; }
  std::string TempDir;  // where the control file goes, with a trailing '/'
  std::string Proxy, ProxyUserID, ProxyPassword;
  TWebUpdateConnect UpdateConnect = wucConnectPromptHangup;
  TWebUpdateType UpdateType = httpUpdate;
  TWebUpdateUpdate UpdateUpdate = wuuSilent;
  bool Threaded = false;
  bool IsUpdating = false;
  int Port = 21;
  // The SitePath of every file downloaded with the right size and digest, in order, and
  // the digest each was checked against.
  std::vector<std::string> FilesDownloaded;
  std::map<std::string, std::string> DownloadedDigests;
  // The maker's public key that must have signed the control file.
  std::string PublicKey;

  std::function<void(TWebUpdate_Custom*, const std::string& text, int code, int err)> OnStatus;
  std::function<void(TWebUpdate_Custom*, const std::string& file, long long pos, long long size)> OnFileProgress;
  std::function<void(TWebUpdate_Custom*, bool& cancel)> OnProgressCancel;
  std::function<void(TWebUpdate_Custom*)> OnStartDownloadFile;
  std::function<void(TInternetUpdateControlFileHandler&)> OnSelectFiles;
  std::function<void(TWebUpdate_Custom*)> OnUpdateComplete;
  std::function<void(TWebUpdate_Custom*, std::string& path)> OnConvertPrefix;

  void RunUpdate();
  // Fetches one file into the folder (at most `limit` bytes); true when bytes arrived.
  bool DownloadOneFile(const std::string& address, const std::string& targetFolder, long long limit);
  std::string ExpandPrefixes(const std::string& text);
  static std::string FileNamePart(const std::string& path);
  static bool FileSizeMatches(const std::string& folder, const std::string& path, long long size);
  void ProcessControlFile(const std::string& fileName);

  static constexpr int PieceSize = 4096;
  // The largest file an entry may announce.
  static constexpr long long MaxUpdateFileSize = 512LL * 1024 * 1024;
  static constexpr long long MaxSignatureSize = 4096;

 protected:
  virtual bool ConvertPrefix(const std::string& prefix, std::string& path);

 private:
  void Status(const std::string& text, int code, int err = 0);
  bool ControlFileSigned(const std::string& address, const std::string& fileName);
  std::string downloadDir_;
};

}  // namespace ovix
