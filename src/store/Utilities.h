#pragma once
// Small shared routines: application identifiers and titles, settings ("registry")
// values, the private temporary folder, program version information, facts about the
// taxpayer, helpers over groups of fields and
// flat tables, the saved verification fields and a few interview shortcuts.
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "store/FieldStore.h"

namespace ovix {

// ---- Application identity ----

// The path of the running program file; start-up may set it, else the system's.
std::string RunningProgramFileName();
void SetRunningProgramFileName(const std::string& path);
// The leading run of letters a-z of the file's name (without folder), lower-cased.
std::string ApplicationIdFromName(const std::string& fileName);
// "Ovix 2007" and the titles of the other applications of the family.
std::string ApplicationTitle(const std::string& id);
// The main window's caption: the title, the open file and the lodgment details.
std::string MainWindowCaption(bool lodged);

// ---- Settings ("registry" values of the program's key) ----

// A value: unassigned, a text or an integer.
using RegistryValue = std::variant<std::monostate, std::string, long long>;
enum TRegistryDataType { rdKeep = 0, rdString = 1, rdExpandString = 2, rdInteger = 4, rdBinary = 3 };
// The root key is part of the settings path ("HKEY_CURRENT_USER" and the like).
RegistryValue ReadRegistryValue(const std::string& rootKey, const std::string& keyPath, const std::string& name);
// Raises std::runtime_error for a data type other than the four above.
void WriteRegistryValue(const std::string& rootKey, const std::string& keyPath, const std::string& name,
                        const RegistryValue& value, int dataType = rdKeep);

// The dotted address of a host (the last of its addresses); empty when it does not resolve.
std::string ResolveHostAddress(const std::string& host);

// ---- Temporary files ----

// The program's private temporary folder (created with mode 0700, owned by the user),
// with a trailing '/'. Raises EFileError when it cannot be made private.
std::string TempDirectory();
// A new empty file in that folder named "OVX..."; raises EFileError when it cannot.
std::string CreateTempFileName();
// Opens an address at an anchor with the desktop; a local document goes through a small
// redirect page in the temporary folder (removed at the next call or at exit).
void OpenUrlAtAnchor(const std::string& address, const std::string& anchor);

// ---- Version information ----

// The version block of a program file: named texts ("FileVersion", "LegalCopyright", ...).
class TEPInfoExe {
 public:
  std::string LangId = "0409";
  std::string ExeName;  // empty: the running program
  std::string CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTradeMarks,
      OriginalFilename, ProductName, ProductVersion, Comments;
  // Reads the block; a file without one changes nothing.
  void ReadVersionBlock();
  // The same from a file's bytes already in memory.
  void ParseVersionBlock(std::string_view fileBytes);
};

class TExeVersion {
 public:
  explicit TExeVersion(const std::string& programFile);
  static std::string FileVersionOf(const std::string& programFile);
  std::string FileVersion;
  std::string LegalCopyright;

 private:
  TEPInfoExe info_;
};

// The version block text that a program file carries (what ReadVersionBlock looks for).
std::string VersionBlockText(const std::string& langId, std::initializer_list<std::pair<const char*, std::string>> values);

// ---- Field groups and flat tables ----

Extended SumFields(std::initializer_list<int> fields);
bool AllFieldsNull(std::initializer_list<int> fields);
bool AnyFieldNull(std::initializer_list<int> fields);
bool AnyFieldNotNull(std::initializer_list<int> fields);
// The field's date (serial day) or the default when its text is not a valid date.
int GetFieldDate(int field, int defaultDate);
bool DeleteListRow(StringList* list, int columns, int row);
std::string GetListCell(const StringList* list, int column, int row, int columns);
// Target := the display form of the tax file number in the source field.
void CopyFormattedTFN(int sourceField, int targetField);
// The display forms of the taxpayer's (2103) and the spouse's (2104) tax file numbers.
void SetFormattedTFNFields();

// ---- Taxpayer facts ----

bool IsResident();
// Age on 30 June 2007 by the year and month of birth (field 27). Without a valid date of
// birth the first gives the age of one born on 30 December 1899; the second gives nothing.
int AgeAtEndOfYear();
std::optional<int> KnownAgeAtEndOfYear();
int AgeInYears(int date, int birthDate);
Extended AgeInYearsAndMonths(int date, int birthDate);
// Resident, 55 or older by a valid date of birth, with net income from working (2051)
// from $1 to under $63,000.
bool MatureAgeOffsetEligible();
bool PartnershipWorkIncomeComplete(const StringList* table, int columns);
bool HadSpouseAtEndOfYear();
// Full title (of the abbreviation in field 6), given name, initial of the other given
// name and surname, each trimmed, joined by single blanks; empty parts left out.
std::string TaxpayerFullName();
bool PrefillDownloaded();
bool CcrDataDownloaded();

// ---- Lodgment verification ----

constexpr std::array<int, 10> SavedVerificationFieldNumbers = {1472, 2169, 1474, 1475, 1483,
                                                               1476, 1477, 1487, 1488, 1489};
// The texts saved by SaveVerificationFields, in the order above.
extern std::array<std::string, 10> SavedVerificationFields;
std::string VerificationFamilyName();
std::string VerificationBirthDateText();
bool HasVerificationDetails();
bool HasPreviousVerification();
bool HasPreviousDownload();
bool HasCentrelinkCategory2Data();
void ClearSavedVerificationFields();
void SaveVerificationFields();
void RestoreVerificationFields();

// An edit box as ConfirmTfnOrDobChange sees it; the window code adapts its boxes.
class EditBoxRef {
 public:
  virtual ~EditBoxRef() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetFocus() = 0;
};
// Warns before a change of TFN or date of birth deletes a downloaded Medicare statement.
bool ConfirmTfnOrDobChange(EditBoxRef& tfnBox, EditBoxRef* dobBox, bool& accept);

// The child care tax rebate transfer record of the lodgment file.
std::string CctrTransferLine();

// ---- Interview shortcuts (they set InterviewSection and InterviewSubScreen) ----

void NavigateToBabyBonus();
void NavigateToForeignEntities();
void NavigateToOtherItemsSummary();
void NavigateToChildCareRebate();
void NavigateToPrefill();
void ReturnFromPrefill();
// Writes the downloaded baby bonus details into the store; installed by the pre-fill code.
void SetPopulateBabyBonusHandler(std::function<void(const std::string& downloadedText)> handler);
void BabyBonusNextStep();

// ---- Spouse data ----

void ClearSpouseTransferFields();

}  // namespace ovix
