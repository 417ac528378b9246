/*
 * Finds rows and lists in the family benefit worksheets, and tests and deletes the fields a claim
 * fills. Row indexes count from 0 here, and -1 stands for no spouse row. The deletion works from
 * one field list, built on first use, and asks once before clearing.
 */
#include "store/FamilyBenefitRoutines.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/Dialogs.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/Worksheets.h"

namespace ovix {

namespace familybenefitroutines_cpp {

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for a negative char, so each one goes through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<int> MakeDataFields() {
  std::vector<int> fields;
  constexpr int kKept[] = {1268, 1269, 1270, 1274, 1277, 1281, 1297, 1298};
  // 58 numbers less the 8 kept leave 50 fields; the five worksheets below make 55.
  for (int f = 1242; f <= 1299; ++f) {
    if (std::find(std::begin(kKept), std::end(kKept), f) == std::end(kKept)) fields.push_back(f);
  }
  for (int kind : {FtbDependantKind, FtbSpouseKind, FtbClaimantKind, FtbProfileKind, FtbReturnToWorkKind})
    fields.push_back(WorksheetFieldBase + kind);
  return fields;
}

}  // namespace familybenefitroutines_cpp

StringList GetWorksheetListValue(int kind, int rowIndex, int field) {
  StringList out;
  const WorksheetEntryList* list = WorksheetEntries(kind);
  if (!list) return out;
  // Row keys count from 1, so index 0 reads key 1.
  for (std::uint32_t i : list->Rows().Row(rowIndex + 1)) {
    const WorksheetEntry& e = (*list)[i];
    // An entry of this field that is no list does not end the search; the first that is one does.
    if (e.field != field || e.value.type != dtList) continue;
    if (e.value.list) out = *e.value.list;
    break;
  }
  return out;
}

int FindSpouseRowByName(const std::string& name) {
  const int rows = WorksheetMaxRowKey(FtbSpouseKind);
  for (int i = 0; i < rows; ++i) {
    const WorksheetValue v = GetWorksheetValue(FtbSpouseKind, i, 710);
    // Null when the row's name is not held as a text; such a row is passed over.
    const std::string* text = std::get_if<std::string>(&v);
    if (text && !text->empty() && *text == name) return i;
  }
  return -1;
}

bool NamesTheClaimant(const std::string& name) {
  const std::string lower = familybenefitroutines_cpp::Lower(name);
  return lower == "you" || lower == "the taxpayer";
}

// Gives -1 both for the claimant and for an unknown name; a caller that must tell them apart has
// to ask NamesTheClaimant.
int RecipientRowByName(const std::string& name) { return NamesTheClaimant(name) ? -1 : FindSpouseRowByName(name); }

bool ClearFieldsIfAnyData(std::initializer_list<int> fields) {
  if (!AnyFieldHasData(fields)) return false;
  for (int f : fields) ClearField(f);
  return true;
}

const std::vector<int>& FamilyBenefitDataFields() {
  static const std::vector<int> fields = familybenefitroutines_cpp::MakeDataFields();
  return fields;
}

bool ConfirmDeleteFTBData() {
  std::vector<int> filled;
  for (int f : FamilyBenefitDataFields())
    if (IsNotNull(f)) filled.push_back(f);
  if (filled.empty()) return true;
  platform::MessageRequest r;
  r.caption = "Warning You Are About to Delete Data";
  r.text =
      "You have previously entered FTB data, are you sure you want to continue with this deletion?\r"
      "If you select \"Yes\" all FTB data will be lost.";
  r.icon = platform::MsgIcon::Warning;
  r.buttons = platform::mbYesNo;
  r.defaultButton = platform::MsgResult::No;
  // Any result but Yes leaves the claim as it was.
  if (platform::dialogs().ShowMessage(r) != platform::MsgResult::Yes) return false;
  for (int f : filled) ClearField(f);
  ScreenHistory.clear();
  return true;
}

}  // namespace ovix
