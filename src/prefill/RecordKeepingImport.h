#pragma once
// The import of the record-keeping product's export file (Quillbook). The file is the
// DES encryption of comma-separated text lines under a key made from the taxpayer's TFN
// digits and a fixed text the exporting product uses too. The whole file is decrypted and
// decoded and every record checked before anything is written into the return, so a bad
// file changes nothing.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lodgment/PayloadCipher.h"  // ECryptoError, also raised when an import file cannot be decrypted
#include "store/FieldStore.h"

namespace ovix {

// Raised when the decrypted text is not a valid import (the message says why).
class EImportFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* QuillbookHeaderLiteral = "Ovix Quillbook Import File";
// Bounds of what an import file may hold.
inline constexpr std::size_t MaxImportFileSize = 2 * 1024 * 1024;
inline constexpr std::size_t MaxImportLines = 20000;
inline constexpr std::size_t MaxImportFields = 64;  // fields of one line

// "The selected file "name" is not a valid import file": the box of a file that cannot be
// an export, naming it by `shownName`.
std::string NotValidImportFileMessage(const std::string& shownName);
// Whether the file at `path` is larger than an import file can be: such a file is never read
// or copied.
bool LargerThanImportFile(const std::string& path);

// The text that follows the TFN digits in the pass phrase. A setting
// ("Import/QuillbookPassPhrase") whose default is the value the exporting product uses.
std::string QuillbookPassPhraseConstant();

// The text of a CryptoAPI-style error code of the decryption (the codes this program can
// meet and the ones the exporting product reports); "Error " + the code for others.
std::string CryptoErrorText(unsigned long code);
inline constexpr unsigned long NteBadData = 0x80090005UL;
inline constexpr unsigned long NteFail = 0x80090020UL;

// Decrypts the file's bytes: single DES in CBC mode with a zero initial vector and PKCS#5
// padding, the key the first eight bytes of the MD5 digest of the pass phrase; the first
// eight plaintext bytes are a prefix that is not part of the text. Raises ECryptoError.
std::string DecryptQuillbookData(std::string_view cipherText, std::string_view passPhrase);

// One decoded line: its record number (-1 when the line does not start with one) and the
// fields after it.
struct TQuillbookRecord {
  int Number = -1;
  std::vector<std::string> Fields;
  std::size_t Line = 0;  // 1-based line of the decrypted text
};

// Splits one line: the header line gets "0,0,2004" put in front; the text before the first
// comma is the record number; double quotes switch quoting on and off and are dropped.
TQuillbookRecord DecodeQuillbookLine(std::string_view line);

// The lines of a text (CR LF, CR or LF breaks; a break at the end adds no line).
StringList SplitImportLines(std::string_view text);

// Calls the callback once per line, in order.
class TQuillbookFileDecoder {
 public:
  StringList Lines;
  std::function<void(const TQuillbookRecord&)> OnRecord;
  void Decode() const;
};

// Everything a file brings, checked but not yet written into the return.
struct TQuillbookImport {
  int FileVersion = 0;
  std::string HeaderText;  // the header's second field; kept, not used
  std::string FileTFN;     // the header's TFN, as the file gives it
  std::vector<TQuillbookRecord> Records;  // every record, the header included, in order
};

// Decodes and checks the decrypted text. `shownName` is the file name the messages give.
// Raises EImportFileError ("Error decoding file", "Unknown record number ...", "... is not a
// valid import file", "Unknown file version ...", a record of the wrong size, or a line with a
// value the return cannot keep as it would be written: an amount no box of its column takes,
// an identifier that is none, a text with a byte no box takes or written in UTF-8; the line
// and the value are named).
TQuillbookImport DecodeQuillbookText(std::string_view plainText, const std::string& shownName);

// Writes a checked import into the return: the tables, the rental property rows, the
// totals they feed and the screens to review.
void ApplyQuillbookImport(const TQuillbookImport& import);

// Runs one import: checks the file name, the file and the TFN (an information box each),
// reads and decrypts the file (an error box when that fails: the result is False and the
// return is untouched), decodes it and, when the file's TFN has the digits of `tfn`,
// writes it into the return. Raises EImportFileError for a file larger than an export can be
// and for one that decrypts but does not decode or belongs to another TFN; nothing is
// written then. `shownName` (default: the file name) is the name the messages give.
class TFileImporter {
 public:
  std::string FileName;
  std::string TFN;
  std::string ShownName;
  int FileVersion = 0;
  std::string HeaderText;
  bool Run();
};

bool ImportQuillbookFile(const std::string& fileName, const std::string& tfn, const std::string& shownName = {});

}  // namespace ovix
