#include "prefill/RolloverFlow.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

#include "checking/SettledReturn.h"
#include "platform/Settings.h"
#include "platform/WorkFolder.h"
#include "prefill/PickedFileCopies.h"
#include "prefill/Rollover.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"

namespace ovix {

namespace rolloverflow_cpp {

namespace fs = std::filesystem;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string LastYearFolderName() { return Format("ovix%.4d", {static_cast<long long>(LastYearFileYear)}); }

// A folder inside the work folder, created when missing; empty (after the box) when it
// cannot be made.
std::string WorkSubfolder(const std::string& name, bool report) {
  std::string error;
  const std::string base = platform::WorkFolder(&error);
  if (base.empty()) {
    if (report) AppMessageDlg("Cannot create " + name + "\r\n" + error, mtError, mbsOK);
    return {};
  }
  const std::string folder = base + name;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    if (report) AppMessageDlg("Cannot create " + folder, mtError, mbsOK);
    return {};
  }
  return WithSlash(folder);
}

bool HasTaxExtension(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".tax";
}

bool CopyOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec && fs::is_regular_file(to, ec);
}

void RemoveWorkingFolder() {
  const std::string folder = RolloverWorkingFolder();
  if (folder.empty()) return;
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// True when the file is one of this program's own return files of the taxpayer whose
// number keys it: its header names an income year other than last year's.
bool IsReturnOfAnotherYear(const std::string& path, const std::string& tfnDigits) {
  try {
    ByteBuffer key = DeriveFileKey(tfnDigits, 32);
    key.resize(16);
    const ByteBuffer plain = TripleDesCbcStream(ReadWholeFile(path, MaxReturnFileSize), key, false);
    const std::string header(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(
                                                                std::min(plain.size(), FileHeaderLength)));
    const std::string lastYear = BuildFileHeaderText(LastYearFileYear);
    return header.size() == FileHeaderLength && header.compare(0, 10, "Electronic") == 0 &&
           header.substr(19, 4) != lastYear.substr(19, 4);
  } catch (const std::exception&) {
    return false;
  }
}

std::string NotReturnFileText() { return "is not an Ovix " + IntToStr(LastYearFileYear) + " return file"; }

// Why the file at `path` can hold no return, told by its kind and size alone before it is
// copied or read: not a plain file, empty, too short for a return's heading, larger than a
// return file can be, or beginning as a document, a picture or an archive does. "" when it
// may be a return.
std::string WhyNoReturnByKindOrSize(const std::string& path) {
  if (std::string kind = NotAPlainFile(path); !kind.empty()) {
    if (kind.back() == '.') kind.pop_back();  // the box ends the sentence itself
    return kind;
  }
  const std::string notReturn = NotReturnFileText();
  if (FileLargerThan(path, MaxReturnFileSize)) return notReturn;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return {};
  if (size == 0) return "is empty";
  if (size < FileHeaderLength) return notReturn;
  // The cipher's bytes begin so with a chance of a few in a hundred million.
  static constexpr std::string_view kOtherKinds[] = {
      "%PDF-", "PK\x03\x04", "\xD0\xCF\x11\xE0", "{\\rtf", "\x89PNG", "\xFF\xD8\xFF", "GIF8",
  };
  std::ifstream in(path, std::ios::binary);
  char start[8] = {};
  in.read(start, sizeof start);
  const std::string_view begins(start, static_cast<std::size_t>(in.gcount()));
  for (const std::string_view kind : kOtherKinds) {
    if (begins.substr(0, kind.size()) == kind) return notReturn;
  }
  return {};
}

// Why the file at `path`, which the key of this return's number does not open, holds no
// return of last year whatever number keyed it: the reasons above, or a length that no return
// file has (not whole blocks of the cipher). "" when it may be a return (of another
// taxpayer).
std::string WhyNoReturnFile(const std::string& path) {
  if (std::string why = WhyNoReturnByKindOrSize(path); !why.empty()) return why;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return {};
  if (size % 8 != 0) return NotReturnFileText();
  return {};
}

// The box of a chosen file that holds no return (`why` as WhyNoReturnFile gives it): the
// choice of the file stays.
TRolloverOutcome ToldNoReturnFile(const std::string& chosen, const std::string& why) {
  AppMessageDlg("The file selected for rollover, \"" + chosen + "\", " + why + ". Choose the file of your " +
                    IntToStr(LastYearFileYear) + " return.",
                mtError, mbsOK);
  return TRolloverOutcome::Stay;
}

// The files the user picked, by the paths of their copies in the copy folder.
TPickedFileCopies& PickedFiles() {
  static TPickedFileCopies picked;
  return picked;
}

// Reads last year's file (from the working copy at `path` of the file the user chose) into
// the store; gives the load result, or rfWrongReturnType for a file that cannot be read at all
// (no box; a file read with another number's key is such). A damaged file's box names the
// chosen file. A failed read leaves `current`.
int LoadLastYearQuietly(const std::string& path, const std::string& chosen, const TOpenReturnSnapshot& current) {
  ReadingLastYearFile = true;
  int code = rfWrongReturnType;
  try {
    code = LoadOrKeepCurrent([&] { return TOvixFile(path, chosen).Load(); }, &current);
  } catch (const std::exception&) {
    code = rfWrongReturnType;
  }
  ReadingLastYearFile = false;
  return code;
}

// Reads the open return back from its file with its own number; False (after the box)
// when it cannot be read, with `current` back in the store under its own name.
bool ReloadCurrent(const std::string& curFile, const std::string& tfn, const TOpenReturnSnapshot& current) {
  EnteredTFN = tfn;
  ReadingLastYearFile = false;
  try {
    return OpenReturnKeepingCurrentOnFailure(curFile, &current) == rfOk;
  } catch (const EAbort&) {
    return false;
  }
}

}  // namespace rolloverflow_cpp

using namespace rolloverflow_cpp;

std::vector<std::string> RolloverSearchFolders(const std::string& lastYearReturnFolder) {
  std::vector<std::string> out;
  const std::string setting = platform::settings().ReadString(RolloverSearchFoldersKey);
  if (!setting.empty()) {
    std::size_t at = 0;
    while (at <= setting.size()) {
      const std::size_t end = std::min(setting.find(';', at), setting.size());
      const std::string folder = setting.substr(at, end - at);
      if (!folder.empty()) out.push_back(WithSlash(folder));
      at = end + 1;
    }
    return out;
  }
  if (!lastYearReturnFolder.empty()) out.push_back(WithSlash(lastYearReturnFolder));
  const std::string home = EnvOr("HOME", "");
  const std::string data = EnvOr("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share");
  if (!data.empty()) out.push_back(WithSlash(data) + LastYearFolderName() + "/");
  if (!home.empty()) out.push_back(WithSlash(home) + LastYearFolderName() + "/");
  return out;
}

std::string RolloverCopyFolder() {
  return WorkSubfolder(Format("ovix%.4d data files", {static_cast<long long>(ReturnFileYear)}), false);
}

std::string RolloverWorkingFolder() { return WorkSubfolder("rollover temp working", false); }

std::string RolloverWorkingCopy() {
  const std::string folder = RolloverWorkingFolder();
  return folder.empty() ? std::string() : folder + "temp file for 2002 rollover.tax";
}

void ClearRolloverFiles() {
  PickedFiles().Clear();
  if (GetFieldType(RolloverFilesField) != dtList && GetFieldType(RolloverFilesField) != dtNone) {
    ResetFieldAs(RolloverFilesField, dtList);
  }
  SetFieldLst(RolloverFilesField, std::make_unique<StringList>());
}

std::vector<std::string> RolloverFiles() {
  if (GetFieldType(RolloverFilesField) != dtList) return {};
  const StringList* list = GetFieldLst(RolloverFilesField);
  return list ? *list : std::vector<std::string>{};
}

int FindRolloverCandidates(const std::string& lastYearReturnFolder) {
  ClearRolloverFiles();
  StringList& list = ListFieldStrings(RolloverFilesField);
  for (const std::string& folder : RolloverSearchFolders(lastYearReturnFolder)) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code typeEc;
      if (it->is_regular_file(typeEc) && HasTaxExtension(it->path())) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) list.push_back(folder + n);
  }
  return static_cast<int>(list.size());
}

bool CopyBrowsedFile(const std::string& picked) {
  // What can hold no return is told before anything is copied.
  if (const std::string why = WhyNoReturnByKindOrSize(picked); !why.empty()) {
    ToldNoReturnFile(picked, why);
    return false;
  }
  const std::string folder = WorkSubfolder(Format("ovix%.4d data files", {static_cast<long long>(ReturnFileYear)}), true);
  const std::string failed = Format("Ovix was not able to copy the selected %.4d data file. Please try again.",
                                    {static_cast<long long>(LastYearFileYear)});
  if (folder.empty()) {
    AppMessageDlg(failed, mtError, mbsOK);
    return false;
  }
  const std::string copy = folder + fs::path(picked).filename().string();
  std::error_code ec;
  const bool alreadyThere = fs::equivalent(picked, copy, ec);  // picked from the copy folder itself
  if (!alreadyThere && !CopyOver(picked, copy)) {
    AppMessageDlg(failed, mtError, mbsOK);
    return false;
  }
  // The copy folder is the program's own, out of the person's sight: the box and the list
  // name the file where it was picked.
  ShowInfoMessage(CopiedAndListedMessage(picked));
  if (GetFieldType(RolloverFilesField) != dtList) ClearRolloverFiles();
  // A file browsed again is listed once.
  StringList& files = ListFieldStrings(RolloverFilesField);
  if (std::find(files.begin(), files.end(), copy) == files.end()) files.push_back(copy);
  if (!alreadyThere) PickedFiles().Remember(copy, picked);
  return true;
}

std::string PickedFileOf(const std::string& listed) { return PickedFiles().PickedFileOf(listed); }

TRolloverOutcome RollOverSelectedFile(const std::string& selected) {
  // The file as the user chose it: the boxes name it, never the copy read.
  const std::string chosen = PickedFileOf(selected);
  const std::string working = RolloverWorkingCopy();
  if (working.empty()) {
    WorkSubfolder("rollover temp working", true);
    return TRolloverOutcome::Stay;
  }
  const std::string curFile = DataFileName;
  if (curFile.empty()) {
    AppMessageDlg("Save your return to a file before rolling over last year's return.", mtError, mbsOK);
    return TRolloverOutcome::Stay;
  }
  const std::string tfn = KeyDigits(FieldAsText(1));
  try {
    SaveReturnFile(curFile);
  } catch (const EAbort&) {
    return TRolloverOutcome::Stay;  // the box has said why
  }
  EnteredTFN = tfn;
  // The open return as just saved: whatever read fails below, this is what stays open.
  TOpenReturnSnapshot current;
  current.Take();

  // Nothing that can hold no return by its kind or size is copied: it is told first.
  if (const std::string why = WhyNoReturnByKindOrSize(selected); !why.empty()) {
    RemoveWorkingFolder();
    return ToldNoReturnFile(chosen, why);
  }
  // Last year's file is read from a working copy, keyed with this return's number.
  std::error_code ec;
  fs::remove(working, ec);
  if (!CopyOver(selected, working)) {
    AppMessageDlg(Format("Ovix was not able to copy the selected %.4d data file. Please try again.",
                         {static_cast<long long>(LastYearFileYear)}),
                  mtError, mbsOK);
    return TRolloverOutcome::Stay;
  }
  const int code = LoadLastYearQuietly(working, chosen, current);
  std::string oldTfn;
  bool otherYear = code == rfOtherIncomeYear;
  if (code == rfOk) {
    oldTfn = KeyDigits(FieldAsText(1));
  } else if (!otherYear) {
    otherYear = IsReturnOfAnotherYear(working, tfn);
  }

  if (!ReloadCurrent(curFile, tfn, current)) {
    RemoveWorkingFolder();
    return TRolloverOutcome::ShowSelection;
  }
  // A damaged file of the taxpayer (its key fits) has been told as such by its box: the user
  // chooses again, rather than be asked about the tax file number.
  if (code == rfDamagedFile || code == rfBadFieldTag || code == rfBadRowKey) {
    RemoveWorkingFolder();
    return TRolloverOutcome::Stay;
  }
  if (tfn != oldTfn) {
    // A file that holds no return at all is no question of the number: the choice stays.
    const std::string noReturn = otherYear ? std::string() : WhyNoReturnFile(working);
    RemoveWorkingFolder();
    if (!noReturn.empty()) return ToldNoReturnFile(chosen, noReturn);
    if (otherYear) {
      AppMessageDlg("The file selected for rollover is not a valid " + IntToStr(LastYearFileYear) + " tax file",
                    mtError, mbsOK);
      return TRolloverOutcome::Stay;
    }
    return TRolloverOutcome::TfnMismatch;
  }

  // The roll-over itself, on last year's data, saved as this return's file.
  bool rolled = false;
  ReadingLastYearFile = true;
  try {
    const int again = OpenReturnKeepingCurrentOnFailure(working, &current, chosen);
    ReadingLastYearFile = false;
    if (!TOvixFile::ShowOpenError(again)) {
      RollOverReturn(curFile);
      rolled = true;
    }
  } catch (const EAbort&) {
    // The box of the load or the save has been shown.
  }
  ReadingLastYearFile = false;

  const bool reloaded = ReloadCurrent(curFile, tfn, current);
  RemoveWorkingFolder();
  if (!reloaded) return TRolloverOutcome::ShowSelection;
  if (!rolled) return TRolloverOutcome::Stay;
  SetFieldDefaults();
  ClearScreenHistory();
  InterviewSection = 0;
  InterviewSubScreen = 14;
  try {
    SaveReturnFile(curFile);
  } catch (const EAbort&) {
    // The rolled-over return is open and saved once already; the box has said why.
  }
  return TRolloverOutcome::Done;
}

}  // namespace ovix
