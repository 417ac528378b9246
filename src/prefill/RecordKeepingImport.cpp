#include "prefill/RecordKeepingImport.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "checking/SettledReturn.h"
#include "platform/Cp1252.h"
#include "platform/Settings.h"
#include "store/CheckedValues.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/MessageBoxes.h"
#include "store/ReturnCipher.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "store/SafeFile.h"
#include "store/Worksheets.h"

namespace ovix {

namespace recordkeepingimport_cpp {

constexpr const char* kHeaderPrefix = "0,0,2004";
constexpr int kRentalWorksheet = 4;
constexpr std::size_t kRentalFields = 28;

struct CryptoErrorRow {
  unsigned long code;
  const char* text;
};
constexpr CryptoErrorRow kCryptoErrors[] = {
    {6, "One of the parameters specifies an invalid handle."},
    {87, "One of the parameters contains an invalid value. This is most often an illegal pointer."},
    {0x80090001, "The CSP context that was specified when the key was created cannot be found."},
    {0x80090002, "The hHash parameter contains an invalid handle."},
    {0x80090003, "The hKey parameter does not contain a valid handle to a key."},
    {0x80090004, "The size of the output buffer is too small to hold the generated plaintext."},
    {0x80090005,
     "The data to be decrypted is invalid. (For example, when a block cipher is used and the Final flag FALSE, the "
     "value specified by pdwDataLen must be a multiple of the block size. This error can also be returned when the "
     "padding is found to be invalid."},
    {0x80090006,
     "The provider DLL signature did not verify correctly. Either the DLL or the digital signature has been tampered "
     "with."},
    {0x80090008, "The hKey session key specifies an algorithm that this CSP does not support."},
    {0x80090009, "The dwFlags parameter is nonzero."},
    {0x8009000E, "The CSP ran out of memory during the operation."},
    {0x8009000F, "The dwFlags parameter is CRYPT_NEWKEYSET, but the key container already exists."},
    {0x80090012, "The application attempted to decrypt the same data twice."},
    {0x80090014,
     "The value of the dwProvType parameter is out of range. All provider types must be from 1 to 999, inclusive."},
    {0x80090016, "Keyset does not exist"},
    {0x80090017, "No Registry entry exists for the provider type specified by dwProvType."},
    {0x80090018,
     "The Registry entry for the provider type specified by dwProvType is corrupt. This error may relate to either the "
     "user default CSP list or the machine default CSP list. See the section System Administration for details about "
     "CryptoAPI's Registry usage."},
    {0x80090019,
     "No Registry entry exists in the HKEY_CURRENT_USER window for the key container specified by pszContainer."},
    {0x8009001A,
     "The Registry entry for the pszContainer key container was found (in the HKEY_CURRENT_USER window), but is "
     "corrupt. See the section System Administration for details about CryptoAPI's Registry usage."},
    {0x8009001B,
     "The provider type specified by dwProvType does not match the provider type found in the Registry. Note that "
     "this error can only occur when pszProvider specifies an actual CSP name."},
    {0x8009001C, "The digital signature file is corrupt."},
    {0x8009001D,
     "The provider DLL file could not be loaded, and may not exist. If it exists, then the file is not a valid DLL."},
    {0x8009001E, "The provider DLL file does not exist or is not on the current path."},
    {0x8009001F, "The Keyset parameter is invalid"},
    {0x80090020, "The function failed in some unexpected way."},
};

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

[[noreturn]] void CryptoFail(unsigned long code) { throw ECryptoError(CryptoErrorText(code)); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] void DecodeFail(const TQuillbookRecord& r, const std::string& why) {
  throw EImportFileError("Error decoding file (line " + IntToStr(static_cast<long long>(r.Line)) + ": " + why + ")");
}

// The table a record is appended to, with the record's field count (its row width less the
// cells the import adds itself), the check box it ticks, its totals and review keys.
struct TableRecord {
  int number;
  int list;
  std::size_t fields;
  int checkField;
  void (*totals)();
  const char* reviewKeys[2];
};
constexpr TableRecord kTableRecords[] = {
    {3, 405, 3, 0, TotalAllowancesTable, {"TQ03_11"}},
    {4, 409, 3, 0, TotalInterestTable, {"TQ09_02"}},
    {5, 508, 5, 0, TotalDividendsTable, {"TQ17_02"}},
    {9, 554, 4, 831, TotalCarCentsPerKmTable, {"TQ21_02", "TQ21_03"}},
    {10, 556, 4, 832, TotalCarTwelvePercentTable, {"TQ21_02", "TQ21_05"}},
    {11, 558, 6, 833, TotalCarOneThirdTable, {"TQ21_02", "TQ21_07"}},
    {12, 560, 3, 834, TotalCarLogbookTable, {"TQ21_02", "TQ21_09"}},
    {13, 449, 2, 0, TotalTravelExpensesTable, {"TQ22_03"}},
    {14, 450, 3, 0, TotalClothingExpensesTable, {"TQ23_03"}},
    {15, 564, 2, 0, TotalSelfEducationTableA, {"TQ24_05"}},
    {16, 566, 2, 0, TotalSelfEducationTableB, {"TQ24_06"}},
    {17, 568, 2, 0, TotalSelfEducationTableC, {"TQ24_07"}},
    {18, 570, 2, 0, TotalSelfEducationTableD, {"TQ24_08"}},
    {19, 572, 2, 0, TotalSelfEducationTableE, {"TQ24_09"}},
    {20, 453, 2, 0, TotalOtherWorkExpensesTable, {"TQ25_04"}},
    {21, 453, 2, 0, TotalOtherWorkExpensesTable, {"TQ25_04"}},
    {22, 830, 2, 0, TotalInterestDividendDeductionsTable, {"TQ29_02"}},
    {23, 500, 4, 0, TotalMedicalExpensesTable, {"TQ40_01"}},
};
constexpr std::size_t kSalaryFields = 7;

const TableRecord* FindTableRecord(int number) {
  for (const auto& t : kTableRecords)
    if (t.number == number) return &t;
  return nullptr;
}

// The number of fields a record must have; 0 for a record without data.
std::size_t ExpectedFields(int number) {
  if (number == 2) return kSalaryFields;
  if (number == 8) return kRentalFields;
  if (const TableRecord* t = FindTableRecord(number)) return t->fields;
  return 0;
}

Extended NumberOf(const std::string& text) { return StrToFloatDef(text, 0); }

// The fields of a rental property record that hold its weeks, its income and its expenses,
// and the working fields they go into.
constexpr std::size_t kRentalTexts = 6, kRentalWeeks = 6;
int RentalField(std::size_t i) { return i < 9 ? 710 + static_cast<int>(i) : 711 + static_cast<int>(i); }

// The cells a table record appends to its table, as the table's columns keep them.
StringList TableRow(const TQuillbookRecord& r) {
  const auto& f = r.Fields;
  switch (r.Number) {
    case 2: return {FormatABN(f[0]), f[1], f[2], f[4], f[5], f[6], f[3], ""};
    case 4: return {f[0], f[1], f[2], "N", "N/A", "N/A", "N/A", "1"};
    case 5: return {f[0], f[1], f[2], f[3], f[4], "N", "N/A", "N/A", "N/A", "N/A", "N/A", "1"};
    case 14: return {f[0], f[1]};  // the third field is the clothing's kind (field 85)
    default: return f;
  }
}
int TableListOf(int number) {
  if (number == 2) return 404;
  const TableRecord* t = FindTableRecord(number);
  return t ? t->list : 0;
}

// Why a text of the file is none the return can keep, or "": a character no box takes (a
// control character, one of the bytes of the code page without a letter), or a text written
// in UTF-8, whose letters beyond ASCII the return would keep as other letters.
std::string TextRefusal(const std::string& text) {
  if (!CouldBeTypedText(text) || text.find_first_of("\t\r\n") != std::string::npos) {
    return "the text " + QuotedText(text) + " holds a character no box takes";
  }
  if (platform::IsUtf8BeyondAscii(text)) {
    return "the text " + QuotedText(text) + " is written in UTF-8, which the return does not keep";
  }
  return {};
}

// Why a cell is not one column `column` of the table in `list` keeps, or "": a text as any box
// keeps it, an identifier or date that its box would take, an amount its column's box takes.
std::string CellRefusal(int list, std::size_t column, const std::string& cell) {
  const char kind = TableCells(list)[column];
  if (kind == 't') return TextRefusal(cell);
  const int at = static_cast<int>(column);
  if (const TNumberBox* box = NumberBoxOf(list, at)) return NumberBoxRefusal(*box, cell);
  const std::optional<TCheckedKind> checked = kind == 'a'   ? std::optional(TCheckedKind::ABN)
                                              : kind == 'f' ? std::optional(TCheckedKind::TFN)
                                              : kind == 'd' ? std::optional(TCheckedKind::Date)
                                                            : std::nullopt;
  if (CouldBeCell(kind, cell) && (!checked || CouldBeCheckedValue(*checked, cell))) return {};
  return QuotedText(cell) + " is not " + CellKindName(kind);
}

// Why a record holds a value the return cannot keep as it would be written, or "".
std::string ValueRefusal(const TQuillbookRecord& r) {
  const auto& f = r.Fields;
  if (r.Number == 0) return TextRefusal(f[2]);  // the TFN, kept in field 1
  if (r.Number == 8) {
    for (std::size_t i = 0; i < f.size(); ++i) {
      std::string why;
      if (i < kRentalTexts) {
        why = TextRefusal(f[i]);
      } else {
        // The weeks are cut to whole weeks: their box takes what stands before the point.
        const std::size_t point = i == kRentalWeeks ? f[i].find('.') : std::string::npos;
        const bool cut = point != std::string::npos && f[i].find_first_not_of("0123456789", point + 1) == std::string::npos;
        why = NumberBoxRefusal(*NumberBoxOf(RentalField(i), -1, kRentalWorksheet), cut ? f[i].substr(0, point) : f[i]);
      }
      if (!why.empty()) return why;
    }
    return {};
  }
  const int list = TableListOf(r.Number);
  if (!list) return {};
  const StringList row = TableRow(r);
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (std::string why = CellRefusal(list, c, row[c]); !why.empty()) return why;
  }
  if (r.Number == 14) return TextRefusal(f[2]);
  return {};
}

void Append(StringList& list, const StringList& cells) { list.insert(list.end(), cells.begin(), cells.end()); }

void ApplyRental(const std::vector<std::string>& f) {
  const int rowKey = WorksheetMaxRowKey(kRentalWorksheet) + 1;
  LoadWorksheetRow(kRentalWorksheet, rowKey);
  for (std::size_t i = 0; i < kRentalTexts; ++i) SetFieldStr(RentalField(i), f[i]);
  SetFieldVal(716, std::trunc(NumberOf(f[kRentalWeeks])));
  SetFieldVal(717, NumberOf(f[7]));
  SetFieldVal(718, NumberOf(f[8]));
  SetFieldVal(719, GetFieldVal(717) + GetFieldVal(718));
  Extended expenses = 0;
  for (std::size_t i = 9; i < kRentalFields; ++i) {
    const Extended v = NumberOf(f[i]);
    SetFieldVal(RentalField(i), v);
    expenses += v;
  }
  ClearField(739);
  SetFieldVal(739, expenses);
  const std::string depreciation = "Q20|2403|" + GetFieldStr(710) + "|depr";
  const std::string property = "Q20|2403|" + GetFieldStr(710);
  TReviewManager::RegisterLookup(depreciation, depreciation);
  TReviewManager::RegisterLookup(property, property);
  MarkLookupForReview(property);
  SaveWorksheetRow(kRentalWorksheet, rowKey);
}

// The totals routines of the tables an import writes, each run once after the last record.
// A routine works its totals out from the whole of its table (other work expenses from the
// start amount of field 951 too, which no record writes), and no record reads a total, so
// one run after the last record leaves what a run after every record would: the same rows
// rounded, cut and capped the same way, without going over the earlier rows again with each
// record. The routines write boxes of their own and read none of each other's.
class TTableTotals {
 public:
  void Add(void (*totals)()) {
    if (std::find(routines_.begin(), routines_.end(), totals) == routines_.end()) routines_.push_back(totals);
  }
  void Run() const {
    for (const auto totals : routines_) totals();
  }

 private:
  std::vector<void (*)()> routines_;  // in the order their tables were first written
};

void ApplyRecord(const TQuillbookRecord& r, TTableTotals& totals) {
  const auto& f = r.Fields;
  if (r.Number == 0) {
    SetFieldStr(1, f[2]);
    return;
  }
  if (r.Number == 1) return;
  if (r.Number == 2) {
    Append(ListFieldStrings(404), TableRow(r));
    totals.Add(TotalSalaryWagesTable);
    MarkForReview("TQ03_07");
    return;
  }
  if (r.Number == 8) {
    ApplyRental(f);
    return;
  }
  const TableRecord* t = FindTableRecord(r.Number);
  if (!t) return;  // cannot happen: decoding refuses unknown records
  Append(ListFieldStrings(t->list), TableRow(r));
  if (r.Number == 14) SetFieldStr(85, f[2]);
  DataModified = true;
  if (t->checkField) SetFieldChecked(t->checkField);
  totals.Add(t->totals);
  for (const char* key : t->reviewKeys)
    if (key) MarkForReview(key);
}

}  // namespace recordkeepingimport_cpp

using namespace recordkeepingimport_cpp;

std::string NotValidImportFileMessage(const std::string& shownName) {
  return "The selected file " + Quoted(shownName) + " is not a valid import file";
}

bool LargerThanImportFile(const std::string& path) { return FileLargerThan(path, MaxImportFileSize); }

std::string QuillbookPassPhraseConstant() {
  return platform::settings().ReadString("Import/QuillbookPassPhrase", "qulm7381");
}

std::string CryptoErrorText(unsigned long code) {
  for (const auto& row : kCryptoErrors)
    if (row.code == code) return row.text;
  return "Error " + IntToStr(static_cast<long long>(code));
}

std::string DecryptQuillbookData(std::string_view cipherText, std::string_view passPhrase) {
  if (cipherText.empty()) return {};
  if (cipherText.size() % 8 != 0 || cipherText.size() > MaxImportFileSize) CryptoFail(NteBadData);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  if (EVP_Digest(passPhrase.data(), passPhrase.size(), digest, &digestLength, EVP_md5(), nullptr) != 1 ||
      digestLength < 8) {
    CryptoFail(NteFail);
  }
  // Single DES as Triple-DES with the one key three times.
  unsigned char key[24];
  for (int i = 0; i < 3; ++i) std::memcpy(key + 8 * i, digest, 8);
  OPENSSL_cleanse(digest, sizeof digest);
  const unsigned char iv[8] = {};
  std::string plain(cipherText.size() + 8, '\0');
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  int n = 0, last = 0;
  const bool setUp = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_des_ede3_cbc(), nullptr, key, iv) == 1;
  OPENSSL_cleanse(key, sizeof key);
  if (!setUp) CryptoFail(NteFail);
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  if (EVP_DecryptUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char*>(cipherText.data()),
                        static_cast<int>(cipherText.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out + n, &last) != 1) {
    OPENSSL_cleanse(plain.data(), plain.size());
    CryptoFail(NteBadData);
  }
  plain.resize(static_cast<std::size_t>(n + last));
  // The first eight bytes are the exporting product's prefix, not text.
  plain.erase(0, std::min<std::size_t>(8, plain.size()));
  return plain;
}

StringList SplitImportLines(std::string_view text) {
  StringList lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

TQuillbookRecord DecodeQuillbookLine(std::string_view line) {
  TQuillbookRecord r;
  std::string text(line);
  if (text.find(QuillbookHeaderLiteral) != std::string::npos) text = std::string(kHeaderPrefix) + text;
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) {
    long long number = 0;
    if (TryStrToInt(std::string_view(text).substr(0, comma), number) && number >= 0 && number <= 1000000) {
      r.Number = static_cast<int>(number);
    }
    text.erase(0, comma + 1);
  }
  bool quoted = false;
  std::string field;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      r.Fields.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  r.Fields.push_back(std::move(field));
  return r;
}

void TQuillbookFileDecoder::Decode() const {
  std::size_t lineNumber = 0;
  for (const std::string& line : Lines) {
    TQuillbookRecord r = DecodeQuillbookLine(line);
    r.Line = ++lineNumber;
    if (OnRecord) OnRecord(r);
  }
}

TQuillbookImport DecodeQuillbookText(std::string_view plainText, const std::string& shownName) {
  if (plainText.size() > MaxImportFileSize) throw EImportFileError(NotValidImportFileMessage(shownName));
  TQuillbookImport import;
  bool headerSeen = false;
  TQuillbookFileDecoder decoder;
  decoder.Lines = SplitImportLines(plainText);
  if (decoder.Lines.size() > MaxImportLines) throw EImportFileError(NotValidImportFileMessage(shownName));
  decoder.OnRecord = [&](const TQuillbookRecord& r) {
    if (r.Number == -1) {
      throw EImportFileError("Error decoding file (line " + IntToStr(static_cast<long long>(r.Line)) + ")");
    }
    if (r.Fields.size() > MaxImportFields) DecodeFail(r, "too many fields");
    for (const std::string& f : r.Fields)
      if (f.size() > MaxTextLength) DecodeFail(r, "a field is longer than 255 characters");
    if (r.Number == 0) {
      const auto& f = r.Fields;
      if (f.size() != 4 || f[3] != QuillbookHeaderLiteral) throw EImportFileError(NotValidImportFileMessage(shownName));
      long long version = 0;
      if (!TryStrToInt(f[0], version) || version < 0 || version > 1000000) {
        throw EImportFileError("Unknown file version " + Quoted(f[0]));
      }
      if (headerSeen && KeyDigits(f[2]) != KeyDigits(import.FileTFN)) {
        throw EImportFileError(NotValidImportFileMessage(shownName));
      }
      headerSeen = true;
      import.FileVersion = static_cast<int>(version);
      import.HeaderText = f[1];
      import.FileTFN = f[2];
    } else if (r.Number != 1) {
      const std::size_t expected = ExpectedFields(r.Number);
      if (expected == 0) {
        throw EImportFileError("Unknown record number " + IntToStr(r.Number) + " in data file");
      }
      if (r.Fields.size() != expected) {
        DecodeFail(r, "record " + IntToStr(r.Number) + " has " + IntToStr(static_cast<long long>(r.Fields.size())) +
                          " fields instead of " + IntToStr(static_cast<long long>(expected)));
      }
    }
    if (const std::string why = ValueRefusal(r); !why.empty()) DecodeFail(r, why);
    import.Records.push_back(r);
  };
  decoder.Decode();
  if (!headerSeen) throw EImportFileError(NotValidImportFileMessage(shownName));
  return import;
}

void ApplyQuillbookImport(const TQuillbookImport& import) {
  TTableTotals totals;
  for (const TQuillbookRecord& r : import.Records) ApplyRecord(r, totals);
  totals.Run();
  SettleReturnWrittenOutsideScreens();
}

bool TFileImporter::Run() {
  const std::string shown = ShownName.empty() ? FileName : ShownName;
  if (FileName.empty()) {
    ShowInfoMessage("Filename has not been set");
    return false;
  }
  // A folder, a device or a pipe is named as what it is (and a pipe is never opened).
  if (const std::string why = WhyNotAFile(FileName); !why.empty()) {
    ShowInfoMessage("The selected file " + Quoted(shown) + " " + why);
    return false;
  }
  if (TFN.empty()) {
    ShowInfoMessage("TFN has not been set");
    return false;
  }
  // Nothing so large is an export: it is told as such, never as a file error of the copy
  // read or a failed decryption.
  if (LargerThanImportFile(FileName)) throw EImportFileError(NotValidImportFileMessage(shown));
  std::string plain;
  try {
    const std::vector<std::uint8_t> raw = ReadWholeFile(FileName, MaxImportFileSize);
    const std::string passPhrase = TFN + QuillbookPassPhraseConstant();
    plain = DecryptQuillbookData(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()), passPhrase);
  } catch (const ECryptoError& e) {
    std::string text = "An error arose when coding.";
    if (*e.what()) text += std::string("\rMessage : ") + e.what();
    AppMessageDlg(text, mtError, mbsOK);
    return false;
  } catch (const EFileError& e) {
    AppMessageDlg(std::string("Error with file access.\rMessage : ") + e.what(), mtError, mbsOK);
    return false;
  }
  struct Wipe {
    std::string& s;
    ~Wipe() { OPENSSL_cleanse(s.data(), s.size()); }
  } wipe{plain};
  const TQuillbookImport import = DecodeQuillbookText(plain, shown);
  if (KeyDigits(import.FileTFN) != KeyDigits(TFN)) {
    throw EImportFileError("The selected file " + Quoted(shown) +
                           " holds the records of a different tax file number.");
  }
  FileVersion = import.FileVersion;
  HeaderText = import.HeaderText;
  ApplyQuillbookImport(import);
  return true;
}

bool ImportQuillbookFile(const std::string& fileName, const std::string& tfn, const std::string& shownName) {
  TFileImporter importer;
  importer.FileName = fileName;
  importer.TFN = tfn;
  importer.ShownName = shownName;
  return importer.Run();
}

}  // namespace ovix
