/*
 * Runs one update check from start to end. RunUpdate opens a session on the installed transport
 * and fetches the control file into TempDir. ControlFileSigned must accept that file before
 * ProcessControlFile reads a single entry from it. Each listed file then passes through
 * DownloadOneFile, a size check and a SHA-256 check before it is recorded in FilesDownloaded and
 * DownloadedDigests. Failures are reported through Status rather than returned to the caller of
 * RunUpdate.
 */
#include "lodgment/WebUpdate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "lodgment/UpdateSignature.h"
#include "store/SafeFile.h"
#include "store/Identifiers.h"

namespace ovix {

namespace webupdate_cpp {

// Held without ownership: nothing here deletes it. RunUpdate and DownloadOneFile each fetch it
// anew, so it must stay installed and alive for a whole run, or the downloads would not use the
// session that RunUpdate opened.
UpdateTransport* Installed = nullptr;

// A path below the site address that stays there: relative, no "..", no characters that
// would change the address's host, query or fragment.
bool SafeSitePath(const std::string& p) {
  if (p.empty() || p.front() == '/') return false;
  for (unsigned char c : p) {
    if (c <= ' ' || c >= 0x7F || c == '\\' || c == ':' || c == '?' || c == '#' || c == '@' || c == '%') return false;
  }
  std::size_t start = 0;
  // The bound is <= so that the empty part after a trailing slash is seen too: for "a/" the second
  // pass starts at 2, equal to the size, finds an empty part and refuses the path. "a/b.exe" gives
  // "a" and "b.exe", then start is 8 and the loop ends.
  while (start <= p.size()) {
    const std::size_t end = std::min(p.find('/', start), p.size());
    const std::string part = p.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool HexDigest(const std::string& d) {
  return d.size() == 64 && std::all_of(d.begin(), d.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The error code is dropped on purpose: a file that is already gone counts as removed, so callers
// may remove the same file twice.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace webupdate_cpp

UpdateTransport* updateTransport() { return webupdate_cpp::Installed; }
void InstallUpdateTransport(UpdateTransport* transport) { webupdate_cpp::Installed = transport; }
std::function<void()> ProcessWindowEvents;

void TWebUpdate_Custom::SetDownloadDir(const std::string& dir) {
  downloadDir_ = dir;
  // File names are appended directly to the folder, so a non-empty one must end in a slash. An
  // empty one stays empty, since "/" would mean the root.
  if (!downloadDir_.empty() && downloadDir_.back() != '/') downloadDir_ += '/';
}

void TWebUpdate_Custom::Status(const std::string& text, int code, int err) {
  if (OnStatus) OnStatus(this, text, code, err);
}

bool TWebUpdate_Custom::ConvertPrefix(const std::string& prefix, std::string& path) {
  std::string folder;
  if (prefix == "APP") {
    std::error_code ec;
    folder = std::filesystem::current_path(ec).string();
  } else if (prefix == "TMP") {
    folder = TempDir;
  } else {
    return false;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Trailing slashes are gone by now, except for a lone "/", so that "{TMP}/x" with TempDir "/t/"
  // becomes "/t/x" and not "/t//x".
  path = folder;
  return true;
}

// The handler sees the whole text first; then the built-in prefixes are replaced from left to
// right, in upper or lower case. An unknown prefix keeps its braces, an unclosed "{" ends the
// search with the rest copied as it is, and replaced text is not searched again.
std::string TWebUpdate_Custom::ExpandPrefixes(const std::string& text) {
  std::string s = text;
  if (OnConvertPrefix) OnConvertPrefix(this, s);
  std::string out;
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t open = s.find('{', pos);
    const std::size_t close = open == std::string::npos ? std::string::npos : s.find('}', open);
    if (close == std::string::npos) {
      out += s.substr(pos);
      break;
    }
    out += s.substr(pos, open - pos);
    std::string folder;
    if (ConvertPrefix(UpperCase(s.substr(open + 1, close - open - 1)), folder)) out += folder;
    else out += s.substr(open, close - open + 1);
    pos = close + 1;
  }
  return out;
}

std::string TWebUpdate_Custom::FileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A missing file, or one whose size cannot be read, counts as a mismatch; the error-code overloads
// keep the file system from throwing here.
bool TWebUpdate_Custom::FileSizeMatches(const std::string& folder, const std::string& path, long long size) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::path(folder) / FileNamePart(path);
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const auto actual = std::filesystem::file_size(file, ec);
  return !ec && static_cast<long long>(actual) == size;
}

void TWebUpdate_Custom::RunUpdate() {
  UpdateTransport* net = updateTransport();
  const std::string address = ExpandPrefixes(URL);
  Status("Checking for Internet connection", wusInfo);
  bool dialled = false;
  // Without a transport the dialling is skipped and the OpenSession test below reports the error.
  if (net && !net->Connected()) {
    Status("Prompt to open new Internet connection", wusInfo);
    if (!net->Dial()) return;
    dialled = true;
  }
  Status("Found open Internet connection", wusInfo);
  IsUpdating = true;
  if (!net || !net->OpenSession(Proxy, ProxyUserID, ProxyPassword)) {
    Status("Cannot open Internet connection", wusError);
  } else {
    if (DownloadOneFile(address, TempDir, TInternetUpdateControlFileHandler::MaxControlFileSize)) {
      Status("Update control file found", wusInfo);
      const std::string name = FileNamePart(address);
      if (ControlFileSigned(address, name)) ProcessControlFile(name);
      // Needed when the signature is refused, as ProcessControlFile, which removes the file
      // itself, has then not run.
      webupdate_cpp::RemoveFile(TempDir + name);
      Status("Finished processing update control file", wusInfo);
    } else {
      Status("Update control file not found at " + address, wusFailure);
    }
    net->CloseSession();
  }
  // Only a connection that this run dialled is hung up; one that was already open stays open.
  if (dialled && net) net->HangUp();
  Status("Closed Internet connection", wusInfo);
  IsUpdating = false;
  if (OnUpdateComplete) OnUpdateComplete(this);
}

bool TWebUpdate_Custom::ControlFileSigned(const std::string& address, const std::string& fileName) {
  const std::string sigName = fileName + ".sig";
  // This text stands when the signature cannot be downloaded; a failed check or read replaces it.
  std::string error = "the signature file is missing";
  bool ok = false;
  if (DownloadOneFile(address + ".sig", TempDir, MaxSignatureSize)) {
    try {
      const auto data = ReadWholeFile(TempDir + fileName, TInternetUpdateControlFileHandler::MaxControlFileSize);
      const auto sig = ReadWholeFile(TempDir + sigName, static_cast<std::size_t>(MaxSignatureSize));
      ok = VerifyUpdateSignature(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                                 std::string_view(reinterpret_cast<const char*>(sig.data()), sig.size()), PublicKey,
                                 error);
    } catch (const EFileError&) {
      error = "the file is too large or cannot be read";
    }
  }
  webupdate_cpp::RemoveFile(TempDir + sigName);
  if (!ok) Status("Update control file " + fileName + " is not signed by the maker (" + error + "), so nothing was downloaded", wusFailure);
  return ok;
}

bool TWebUpdate_Custom::DownloadOneFile(const std::string& address, const std::string& targetFolder, long long limit) {
  Status("Download : " + address, wusInfo);
  UpdateTransport* net = updateTransport();
  const std::string name = FileNamePart(address);
  if (!net || name.empty() || name == "." || name == "..") {
    Status("File " + address, wusFailure, 1);
    return false;
  }
  const std::string localFile = targetFolder + name;
  int httpStatus = 0;
  long long length = -1;
  if (!net->Open(address, httpStatus, length)) {
    Status("File " + address, wusFailure, 1);
    return false;
  }
  if (httpStatus > 299) {
    Status("Http status : " + std::to_string(httpStatus), wusHttpError, httpStatus);
    net->Close();
    return false;
  }
  std::ofstream out(localFile, std::ios::binary | std::ios::trunc);
  if (!out) {
    Status("Cannot write " + localFile, wusError);
    net->Close();
    return false;
  }
  const long long size = length > 0 ? length : 0;
  if (OnStartDownloadFile) OnStartDownloadFile(this);
  char piece[PieceSize];
  long long received = 0;
  // Starting at a full piece lets the loop run once. Afterwards any shorter read, zero included,
  // is taken as the end of the file.
  long long last = PieceSize;
  bool any = false;
  bool cancel = false;
  // A file longer than the limit stops one piece past it, so that it fails the size check.
  while (last == PieceSize && !cancel && received <= limit) {
    if (ProcessWindowEvents) ProcessWindowEvents();
    last = net->Read(piece, PieceSize);
    if (last < 0) break;
    if (last == 0) continue;
    out.write(piece, last);
    received += last;
    any = true;
    if (OnFileProgress) OnFileProgress(this, localFile, received, size);
    if (OnProgressCancel) OnProgressCancel(this, cancel);
  }
  out.close();
  net->Close();
  if (!out) Status("Cannot write " + localFile, wusError);
  // True means that at least one piece came, not that the file is whole: a read error or a cancel
  // midway also gives true. Callers must therefore check the size, digest or signature themselves.
  return any;
}

void TWebUpdate_Custom::ProcessControlFile(const std::string& fileName) {
  using namespace webupdate_cpp;
  TInternetUpdateControlFileHandler list;
  list.LoadFromFile(TempDir + fileName);
  if (OnSelectFiles) OnSelectFiles(list);
  if (list.Count() > 0) {
    Status("Download updates", wusInfo);
    // The index moves on only when an entry is kept. After DeleteEntry(1) in a list of three, the
    // former third entry is at 1 and is handled next.
    for (int i = 0; i < list.Count();) {
      TDownloadFileDetails e;
      list.GetEntry(i, e);
      const std::string name = FileNamePart(e.SitePath);
      // Checked after OnSelectFiles, so that whatever the handler leaves in the list is tested
      // before its path reaches an address or its size becomes the download limit.
      if (!SafeSitePath(e.SitePath) || e.Size <= 0 || e.Size > MaxUpdateFileSize || !HexDigest(e.Digest)) {
        Status("Update file " + e.SitePath + " is not described correctly in the update control file", wusFailure);
        list.DeleteEntry(i);
        continue;
      }
      // The site's folders are not recreated: "pub/a.exe" is stored as "a.exe" directly in the
      // download folder.
      const bool arrived = DownloadOneFile(SiteAddressURL + "/" + e.SitePath, DownloadDir(), e.Size);
      if (!arrived) {
        Status("Cannot download update file " + name, wusFailure);
        ++i;
      } else if (!FileSizeMatches(DownloadDir(), e.SitePath, e.Size)) {
        Status("Downloaded file " + name + " not correct size so deleted", wusSizeError);
        RemoveFile(DownloadDir() + name);
        list.DeleteEntry(i);
      } else if (FileSha256Hex(DownloadDir() + name) != e.Digest) {
        Status("Downloaded file " + name + " is not the file the maker published so deleted", wusFailure);
        RemoveFile(DownloadDir() + name);
        list.DeleteEntry(i);
      } else {
        Status("Download complete " + name, wusInfo);
        // Both records use the site path, not the local name, so a reader must look up the digest
        // by the same path.
        FilesDownloaded.push_back(e.SitePath);
        DownloadedDigests[e.SitePath] = e.Digest;
        ++i;
      }
    }
  }
  RemoveFile(TempDir + fileName);
}

}  // namespace ovix
