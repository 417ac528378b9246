#pragma once
// The update control file that the maker publishes beside its update files: one line per
// downloadable file, "//" comment lines, fields separated by a comma and one character
// (normally ", "):
//   Name, FileName, Number, NewVersion, Size, BaseVersion, SitePath, Digest
// Name is the product key, FileName the installed component the entry updates, NewVersion
// (a.b.c.d) the version offered, Size the exact size in bytes, BaseVersion the version a
// patch applies to (empty for a complete file), SitePath the file's path below the site
// address and Digest the SHA-256 of the file in hexadecimal. Readers that know only the
// first seven fields ignore the digest. The list is narrowed to what this installation
// needs by product key and by version.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovix {

// One entry of the control file.
struct TDownloadFileDetails {
  std::string Name;
  std::string FileName;
  std::string NewVersion;
  std::string BaseVersion;
  std::string SitePath;
  std::string InstalledVersion;  // filled by CheckInstalledVersions
  std::string Digest;            // SHA-256 of the file, lower-case hexadecimal
  std::int32_t Size = 0;
  std::int32_t Number = 0;
  std::int32_t BaseVersionMS = -1, BaseVersionLS = -1;
  std::int32_t NewVersionMS = -1, NewVersionLS = -1;
  std::int32_t InstalledVersionMS = -1, InstalledVersionLS = -1;
  // 1 a patch, 2 a complete file of an installed component, 0 a file of no known component.
  std::uint8_t Status = 0;
};

// The two version words of a.b.c.d: MS = a * 65536 + b, LS = c * 65536 + d; -1 when unset.
struct TVersionWords {
  std::int32_t MS = -1;
  std::int32_t LS = -1;
};

// Commas count as dots; "1.2.3.4" sets both words, "1.2.3" only MS, "1.2" and "7" neither.
TVersionWords ParseVersionText(std::string_view text);
// "a.b.c.d"; an unset MS gives "0.0." and an unset LS "0.0".
std::string VersionText(std::int32_t ms, std::int32_t ls);
// The file version a component carries: its version block, or for the running program
// the program's own version; (-1, -1) when it has none.
TVersionWords ReadFileVersion(const std::string& path);

// The installed components of this installation: the name the control file gives their
// file and the path of that file here.
struct TInstalledComponent {
  std::string Name;
  std::string FileName;
  std::string Path;
};
std::vector<TInstalledComponent> InstalledComponents(const std::string& runningProgramFile);

class TInternetUpdateControlFileHandler {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  bool GetEntry(int index, TDownloadFileDetails& entry) const;
  void AddEntry(const TDownloadFileDetails& entry) { entries_.push_back(entry); }
  void DeleteEntry(int index);
  void ClearEntries() { entries_.clear(); }
  const std::vector<TDownloadFileDetails>& Entries() const { return entries_; }

  // Clears the list, reads the file when it exists (at most MaxControlFileSize bytes; a
  // larger one counts as missing) and fills the installed versions.
  void LoadFromFile(const std::string& path);
  // The same from the file's text.
  void LoadFromText(std::string_view text);
  static void ParseControlLine(std::string_view line, TDownloadFileDetails& entry);
  // The installed version of every entry for a component of this installation, then the
  // entries' status. The components come from the running program's folder.
  void CheckInstalledVersions();
  void CheckInstalledVersions(const std::vector<TInstalledComponent>& components);
  // Keeps only the entries of one product (compared in upper case).
  void KeepProduct(const std::string& key);
  // Keeps the entries that update this installation: newer than what is installed, a
  // patch only for the version it applies to, and a patch before a complete file.
  void SelectUpdates();
  void RemoveAllEntries() { entries_.clear(); }

  static constexpr std::size_t MaxControlFileSize = 256 * 1024;

 private:
  bool HasPatchOf(const std::string& name) const;
  std::vector<TDownloadFileDetails> entries_;
};

}  // namespace ovix
