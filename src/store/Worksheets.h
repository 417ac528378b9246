#pragma once
// Worksheets: repeating rows of one kind (children, rental properties, depreciating
// assets, ...) kept as entries in field WorksheetFieldBase + w. The row being edited is
// copied into the working fields 710-749 and 1100-1199 and saved back as entries.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {

// The worksheet and row whose values the working fields hold; 0 when none.
extern int CurrentWorksheet;
extern int CurrentWorksheetRow;
// The worksheet group open in the interview and the 1-based worksheet of it held in the
// working fields; 0 when none.
extern int CurrentWorksheetKind;
extern int CurrentWorksheetIndex;
// Resets the four values above to 0 (a new or opened return).
void ResetWorksheetState();

// Called whenever a row is saved, so that the interview drops its list of row names and
// builds it again. The interview window installs it; empty by default.
void SetWorksheetNamesReleaseHook(std::function<void()> hook);

// Fields 750 and 1200 travel with a row of the interview's worksheet panel but are not
// part of the working fields that a reset empties.
constexpr int WorkFieldsLowExtra = 750, WorkFieldsHighExtra = 1200;
bool IsWorksheetWorkingField(int field);  // 710-750 or 1100-1200

// The entry list of worksheet w, or nullptr when its field holds none (or w is invalid).
WorksheetEntryList* WorksheetEntries(int w);
// Makes the working fields 710-749 and 1100-1199 dtNone and empty.
void ResetWorkingFields();

void LoadWorksheetRow(int w, int rowKey);
void SaveWorksheetRow(int w, int rowKey);
void LoadWorksheetListRow(const WorksheetEntryList* list, int rowKey);
void PeekWorksheetRow(const WorksheetEntryList* list, int rowKey);
bool DeleteWorksheetRow(int w, int rowKey);
bool WorksheetHasRows(int w);
bool WorksheetEmpty(int w);
int WorksheetMaxRowKey(int w);
bool WorksheetListHasField(const WorksheetEntryList* list, int field);

// A worksheet value: Null (monostate), an amount, a text or a check flag.
using WorksheetValue = std::variant<std::monostate, Extended, std::string, bool>;
WorksheetValue GetWorksheetValue(int w, int rowIndex, int field);

std::string WorksheetDumpText(int w);

// The store side of the interview's worksheet panel, which numbers its worksheets from 1.
// Stores the working fields as worksheet `index` of group `kind`: its old entries go; with
// data, fields 710-750 and 1100-1200 that show a value are copied in (an unnamed one
// gets "Worksheet No." and the index); without data the later worksheets move down one.
void StoreWorksheetEntries(int kind, int index, bool hasData);
// Resets the working fields and copies worksheet `index` of group `kind` into them.
void SelectWorksheetEntries(int kind, int index);
// The names (field 710) of the group's worksheets, in entry order.
std::vector<std::string> WorksheetRowNames(int kind);

}  // namespace ovix
