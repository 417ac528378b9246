#pragma once
// The lodgment file: the return in the field store written as VRX tagged lines, one
// "^" + tag + value record a line (CR LF), in the order of the field-tag table, closed by
// "^ZZZ" without a line break. The lodge screen writes it and then encrypts it; the
// review screens write it to show it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ovix::lodgment {

// The lodgment file's name: "OVIX2007.VRX" for the individual return, otherwise the
// return file's name with the extension ".VRX".
std::string LodgmentFileName();

// The lodgment file's full path in the private work folder; empty, with the reason in
// `error`, when the work folder cannot be used.
std::string LodgmentFilePath(std::string* error = nullptr);

// A value of the return longer than its entry of the field-tag table takes. The lodgment
// file carries every value whole: a file that holds such a value is never sent.
struct OverlongValue {
  std::size_t entry = 0;  // the position of the entry in the field-tag table
  std::string tag;        // the entry's tag ("" for an untagged line)
  int field = 0;          // the field that holds the value (a grid's list field)
  int column = 0;         // in a grid: the column, from 1; else 0
  int worksheet = 0;      // in a worksheet: its kind; else 0
  int worksheetRow = 0;   // and the worksheet's row, from 1
  int gridRow = 0;        // in a grid: the grid's row, from 1
  std::string value;      // the value as the file carries it
  std::size_t maxLength = 0;
};

struct LodgmentText {
  std::string text;                     // the lodgment file, byte for byte
  std::vector<OverlongValue> overlong;  // in file order
};

// The lodgment file of the return now in the field store, with the values it holds that
// are longer than their entries. Writing a worksheet loads its rows one after the other
// into the working fields 710-749 and 1100-1199, which hold the last row afterwards.
LodgmentText BuildLodgment();
// Its text alone.
std::string BuildLodgmentText();

// Where each value was entered, in the person's words, one text a value: a cell
// of a table outside the worksheets by its row, its column's title and its screen's title
// (store/CheckedValues); any other value by the Navigator's entry (`navigatorEntry` of a
// screen number: "" where it has none) of the screen that the check of the return on its
// field leads to, as the errors list goes there, and a worksheet's value by the worksheet's
// name too. Runs the error pass over the return as it stands (the check message list is
// then that pass's); "" for a value that no check speaks of. "in row 2, column "Description
// (Sent to the Fiscora)", of the table on the screen "7 - Income - ..."", "under "Personal
// details" in the Navigator", "in the worksheet "5 Beach Rd." under "20 - Rent" in the
// Navigator".
std::vector<std::string> WhereEntered(const std::vector<OverlongValue>& values,
                                      const std::function<std::string(int screenId)>& navigatorEntry);

// What the person is told of values too long for the lodgment: each value (quoted), its
// length, the length its place takes and where it was entered (`where`, of WhereEntered; its
// place in the lodgment where that names none); and that nothing was sent.
std::string OverlongValuesMessage(const std::vector<OverlongValue>& values, const std::vector<std::string>& where = {});

struct LodgmentFileResult {
  bool ok = false;
  std::string path;   // where the file was (or was to be) written
  std::string error;  // why it failed
};

// Writes the lodgment file to `path` (through a temporary file that is renamed over it).
// A return that holds a value too long for its entry is not written: the error is
// OverlongValuesMessage. When it fails, no lodgment file is left at `path`, so that no
// later step can send an older return.
LodgmentFileResult WriteLodgmentFile(const std::string& path);

// Writes the lodgment file of the return in the field store into the work folder.
LodgmentFileResult CreateLodgmentFile();

// The capital allowances schedule (worksheet 13) goes into the file only when the
// schedule is required (CapitalAllowancesScheduleRequired). Tests put another test in its
// place; an empty function puts the rule engine's back.
void SetScheduleRequiredTest(std::function<bool()> test);

}  // namespace ovix::lodgment
