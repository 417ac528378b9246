#pragma once
// The return data file: the whole field store, the interview position and the screen
// history behind a header text, encrypted under a key made from the taxpayer's tax file
// number. A previous copy is kept beside it with the extension ".BAK".
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/IncomeYear.h"
#include "store/MessageBoxes.h"
#include "store/ReturnCipher.h"

namespace ovix {

struct FieldValue;

// Load results.
constexpr int rfOk = -1;
constexpr int rfWrongReturnType = 6004;
constexpr int rfBadFieldTag = 6005;
constexpr int rfOtherIncomeYear = 6006;
constexpr int rfOtherApplication = 6007;
// A worksheet row key above the number of the worksheet's entries: no worksheet can hold
// such a row (rows are numbered without gaps and each has an entry), so the file is damaged.
constexpr int rfBadRowKey = 6008;
// Content that this program cannot have written: a record that does not parse, a length
// that does not match, data after the last record, a last block that is not as saving
// leaves it. The file was cut short, added to or changed on disk.
constexpr int rfDamagedFile = 6009;

// The program's edition code (other codes belong to other editions).
constexpr std::uint8_t EditionCode = 1;
// The income year of this program's files, and of last year's.
constexpr int ReturnFileYear = TaxYear;
constexpr int LastYearFileYear = PreviousTaxYear;
// The largest return file. The reader refuses a larger one before it reads it (a file is
// read whole into memory, and what a damaged or hostile one can make it hold is bounded by
// it); saving refuses to write one, before it touches any file, so that every file saved
// opens again. No return a person keeps comes near it.
constexpr std::size_t MaxReturnFileSize = 64u << 20;
// Saving refuses a return whose file would be larger: the text says so, and what to do.
class EReturnTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The silent abort SaveReturnFile raises once it has refused such a return.
class EReturnTooLargeAbort : public EAbort {};
// "67.1": a size in megabytes, to a tenth, as the messages about the size of a return give it;
// rounded down (a limit), or up (what goes beyond one, so that the two never read alike).
std::string MegabytesText(std::size_t bytes, bool roundUp = false);
// The size of the file saving would write for the return in the store.
std::size_t ReturnFileSize();
// The same with the list of `field` holding `cells` cells of `characters` characters in all
// in place of what it holds (a table as it is being typed, before its screen keeps it).
std::size_t ReturnFileSizeWithList(int field, std::size_t cells, std::size_t characters);
// Written into field 960 on every save.
constexpr int FileFormatStamp = 60012;
constexpr std::size_t FileHeaderLength = 36;

// Program-wide state of the return file. ResetReturnFileState empties all four.
extern bool ReturnLoaded;        // a return file has been read into the store
extern std::string EnteredTFN;   // the TFN typed for the file being opened
extern std::string FileKeyText;  // the digits the file key is made from
extern bool ReadingLastYearFile; // the roll-over is reading last year's file
void ResetReturnFileState();

// Called after a successful load so the main window refreshes its caption.
void SetReturnLoadedHook(std::function<void()> hook);
// Whether a number of the screen history is a screen of the interview, as the window
// program knows it; the reader asks about a file whose history holds another number.
// Without it (nullptr, the default) the history is not looked at.
void SetScreenNumberCheck(std::function<bool(int)> isScreen);

// Told each time the return in the store is written as a file (saved, or its content built):
// the tests hold every return the program saves to what its reader takes without a question.
// Without it (nullptr, the default) nothing is told.
void SetReturnWriteWatch(std::function<void()> watch);
// Whether saving writes the value: not an empty one (but a plain number, even 0).
bool FieldIsWritten(const FieldValue& value);
// Whether `value` is of a kind the program writes in `field` (in a row of worksheet
// `worksheet`; 0 outside them), as FieldKind and BoxKind give kinds: a value of another kind in
// a file is asked about, and left out when the file is opened all the same.
bool ValueOfWrittenKind(int worksheet, int field, const FieldValue& value);

std::string BuildFileHeaderText(int year);

class TOvixFile {
 public:
  // `shownName` is the name the boxes give the file: where the program reads a copy of a file
  // the user chose (the roll-over's working copy), the chosen file, whose backup beside it is
  // the way back they name; by default the file itself.
  explicit TOvixFile(std::string fileName, std::string shownName = {});
  // Writes the store to the file (through a temporary file, keeping a ".BAK" copy).
  void Save();
  // Reads the file into the store; gives a load result. Raises for a missing or unreadable
  // file (EFileError) and for a file too short to hold its cipher's blocks
  // (ECipherException). Everything else that is wrong with the file is a result code,
  // after its box (none for a header that does not match in the roll-over).
  int Load();
  // The same from the file's bytes already in memory (Load reads the file and calls it).
  int LoadFromData(const ByteBuffer& raw);
  void PrepareFieldsForSave();
  // Shows the box of a load result; False for rfOk (no box).
  static bool ShowOpenError(int code);

  // The plain content as it is written before encryption, and the reverse step (for
  // tests and tools); Load and Save use them.
  static ByteBuffer BuildContent();
  const std::string& FileName() const { return fileName_; }
  const std::string& ShownName() const { return shownName_.empty() ? fileName_ : shownName_; }

 private:
  std::string fileName_;
  std::string shownName_;
};

bool IsSameApplicationFile();
// True when fewer than count bytes remain at pos (and then nothing is read).
bool StreamReadShort(const ByteBuffer& data, std::size_t pos, std::size_t count);

// The wrappers the rest of the program calls. Both show a box for a failure and then
// raise EAbort (a silent abort of the caller's operation). A return too large to save is
// refused with EReturnTooLargeAbort, after its box unless `tellTooLarge` is false (the
// automatic save tells it once, not every few minutes).
void SaveReturnFile(const std::string& fileName, bool tellTooLarge = true);
// `shownName` as TOvixFile's.
int LoadReturnFile(const std::string& fileName, const std::string& shownName = {});

// The 10-byte little-endian extended real of the file.
void EncodeExtended(long double value, std::uint8_t out[10]);
long double DecodeExtended(const std::uint8_t in[10]);

}  // namespace ovix
