#pragma once
// The lodgment file: the return in the field store written as VRX tagged lines, one
// "^" + tag + value record a line (CR LF), in the order of the field-tag table, closed by
// "^ZZZ" without a line break. The lodge screen writes it and then encrypts it; the
// review screens write it to show it.
#include <functional>
#include <string>

namespace ovix::lodgment {

// The lodgment file's name: "OVIX2007.VRX" for the individual return, otherwise the
// return file's name with the extension ".VRX".
std::string LodgmentFileName();

// The lodgment file's full path in the private work folder; empty, with the reason in
// `error`, when the work folder cannot be used.
std::string LodgmentFilePath(std::string* error = nullptr);

// The lodgment file of the return now in the field store, byte for byte. Writing a
// worksheet loads its rows one after the other into the working fields 710-749 and
// 1100-1199, which hold the last row afterwards.
std::string BuildLodgmentText();

struct LodgmentFileResult {
  bool ok = false;
  std::string path;   // where the file was (or was to be) written
  std::string error;  // why it failed
};

// Writes the lodgment file to `path` (through a temporary file that is renamed over it).
// When it fails, no lodgment file is left at `path`, so that no later step can send an
// older return.
LodgmentFileResult WriteLodgmentFile(const std::string& path);

// Writes the lodgment file of the return in the field store into the work folder.
LodgmentFileResult CreateLodgmentFile();

// The capital allowances schedule (worksheet 13) goes into the file only when the
// schedule is required (CapitalAllowancesScheduleRequired). Tests put another test in its
// place; an empty function puts the rule engine's back.
void SetScheduleRequiredTest(std::function<bool()> test);

}  // namespace ovix::lodgment
