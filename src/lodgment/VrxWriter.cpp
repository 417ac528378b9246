/*
 * Turns the return held in the field store into the text of the lodgment file, driven by the field
 * tag table. Writer walks the table from top to bottom; each handler writes its records and
 * returns the index of the next entry, so groups and worksheets consume their own rows. Values
 * longer than their entry allows are collected beside the text. WriteLodgmentFile refuses to write
 * when there are such values and removes the file at that path whenever it fails. WhereEntered and
 * OverlongValuesMessage explain the long values to the user.
 */
#include "lodgment/VrxWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "checking/CapitalAllowancesSchedule.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/FieldTagTable.h"
#include "platform/WorkFolder.h"
#include "store/CheckedValues.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/IncomeYear.h"
#include "store/SafeFile.h"
#include "store/Worksheets.h"
#include "store/Identifiers.h"

namespace ovix::lodgment {

namespace vrxwriter_cpp {

// When set, this replaces CapitalAllowancesScheduleRequired as the test for worksheet kind 13.
std::function<bool()> gScheduleRequired;

constexpr std::string_view kCrLf = "\r\n";

// Fields whose amounts go out as a description record and an amount record of their own.
constexpr int kCarBalancingAdjustment = 563;
constexpr int kEligibleIncomeElsewhere = 543;
constexpr int kProfitOnDisposal = 2066;
constexpr int kBusinessProfitOnDisposal = 496;

constexpr int kHomeAddressFirst = 21, kHomeAddressLast = 26;
constexpr int kPostalAddressFirst = 11;
constexpr int kIndustryGroupField = 201;
constexpr int kBonusGroup = 540;
constexpr int kSpouseGridWithSpareCell = 973;
constexpr int kOccupationCodeField = 38;
constexpr int kOptionalSchedulesAnswer = 275;
constexpr int kOptionalSchedulesWorksheet = 7;

const char* const kCreditNote =
    "The foreign tax credit has been calculated and picks up foreign"
    " credits attaching to items 17, 18 and 19.  Further, it takes into account"
    " any Australian losses of earlier income years applied against foreign income";

// A line break inside a value would end its record early and start a false one.
std::string OneLine(std::string s) {
  // Each character is replaced by one blank, so a CR LF pair becomes two blanks and the length
  // used in the limit check stays the same.
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

std::string DisplayText(int field) { return OneLine(FieldAsText(field)); }

// Signs, blanks and punctuation all go: "12 345-6" becomes "123456". Text without digits gives an
// empty string, which callers treat as no value.
std::string DigitsOnly(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

// An empty value stays empty, so a missing entry does not turn into zeros. "571" at width 4
// becomes "0571", and a longer text is returned unchanged.
std::string PadWithZeros(std::string s, std::size_t width) {
  if (!s.empty() && s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// "ddmmyyyy" of a day/month/year text; empty when it is not a date.
std::string DateValue(const std::string& text) {
  if (InvalidDateText(text)) return {};
  // Ten characters are the length of a "dd/mm/yyyy" text; whatever follows them is ignored.
  const auto serial = dates::TryStrToDate(text.substr(0, 10));
  if (!serial) return {};
  return dates::FormatDate("ddmmyyyy", *serial);
}

// Whole dollars of a display text: the "." and the two characters after it go.
std::string DollarsOfText(std::string t) {
  // Cents are cut, not rounded: "99.95" becomes "99".
  const auto dot = t.find('.');
  if (dot != std::string::npos) t.erase(dot, 3);
  return t;
}

// An amount that may be a loss: "-1234" becomes "1234/L" ("-0" stays "0").
std::string LossValue(int field) {
  std::string t = Trim(DisplayText(field));
  // The sign comes from FieldNegative, not from the text, so a loss displayed without a leading
  // minus still gets its "/L".
  if (!FieldNegative(field)) return t;
  if (!t.empty() && t[0] == '-') t.erase(0, 1);
  if (t != "0") t += "/L";
  return t;
}

// An amount with cents: the value with two decimals; empty for an empty field.
std::string CentsValue(int field) {
  // Tested before formatting, so that a field without an entry is kept apart from an amount of
  // zero.
  if (FieldTextEmpty(field)) return {};
  return Trim(FormatFloat("0.00", GetFieldVal(field)));
}

// An unticked box gives "N" for a mandatory entry and nothing for an optional one, whose record is
// then left out.
std::string CheckedYes(int field, bool mandatory) {
  if (FieldChecked(field)) return "Y";
  return mandatory ? "N" : "";
}

// The reverse of CheckedYes: the tick itself means "N".
std::string CheckedNo(int field, bool mandatory) {
  if (FieldChecked(field)) return "N";
  return mandatory ? "Y" : "";
}

// The two boxes are neighbouring fields; the first wins if both are ticked.
std::string SexValue(int field) {
  if (FieldChecked(field)) return "M";
  if (FieldChecked(field + 1)) return "F";
  return {};
}

// The edition of the individual return, the one this program prepares.
constexpr std::uint8_t kIndividualReturn = 1;

// Where the entries are read: on their own, in a worksheet row, or in a row of the
// termination payment worksheet.
enum class Place { Return, Worksheet, XxpWorksheet };

// The value of a single entry (not a group, list or worksheet).
std::string EntryValue(const TTagTableEntry& e, Place place, bool mandatory) {
  // The switches are ordered by place. Types that mean the same everywhere come first, then the
  // termination payment rows with their own meaning for 'X', 'E' and 'I', then the types shared by
  // the return and ordinary worksheets. After that a worksheet falls back to the display text, and
  // in the return an unknown type gives nothing. Moving a case between switches changes what the
  // same letter means in another place.
  const int f = e.field;
  // A worksheet entry with field 0 has no value of its own; if it is mandatory its record still
  // goes out, empty.
  if (place != Place::Return && f == 0) return {};
  switch (e.valueType) {
    case 'Q':
      return CheckedYes(f, mandatory);
    case 'D':
      return DateValue(DisplayText(f));
    case 'C':
      return CentsValue(f);
    default:
      break;
  }
  if (place == Place::XxpWorksheet) {
    switch (e.valueType) {
      case 'X':
        // Four neighbouring boxes stand for the letters A to D: with f + 2 ticked first the result
        // is "C".
        for (int k = 0; k < 4; ++k) {
          if (FieldChecked(f + k)) return std::string(1, static_cast<char>('A' + k));
        }
        return {};
      case 'E':
        return FieldChecked(f) ? "P" : "S";
      case 'I': {
        const std::string digits = DigitsOnly(DisplayText(f));
        return (digits.empty() && mandatory) ? "0" : digits;
      }
      default:
        return DisplayText(f);
    }
  }
  switch (e.valueType) {
    case 'T':
      return Trim(DisplayText(f));
    case 'I': {
      std::string digits = DigitsOnly(DisplayText(f));
      // Restores leading zeros of the occupation code, in the return alone; the same field number
      // inside a worksheet is a different place.
      if (place == Place::Return && f == kOccupationCodeField) digits = PadWithZeros(digits, 4);
      return digits;
    }
    case 'i':
      // Here maxLength is also the fixed width, so a value of this type fills its place completely
      // unless it is empty.
      return PadWithZeros(DigitsOnly(DisplayText(f)), e.maxLength);
    case 'L':
      return LossValue(f);
    case 'q':
      return CheckedNo(f, mandatory);
    case 'X':
      return SexValue(f);
    case 'y':
      return GetFieldInt(f) >= 3 ? "M" : "";
    case 'U':
      return Trim(DisplayText(f)).empty() ? "" : "X";
    default:
      break;
  }
  // In a worksheet the types '$', 'x' and 'Y' therefore go out as plain display text.
  if (place == Place::Worksheet) return DisplayText(f);
  switch (e.valueType) {
    case '$':
      return DollarsOfText(Trim(DisplayText(f)));
    case 'x':
      return FieldChecked(f) ? "1" : "";
    case 'Y':
      return FieldChecked(f) ? "X" : "";
    default:
      return {};
  }
}

// The value of one grid cell under a member's type.
std::string CellValue(std::string cell, const TTagTableEntry& m, bool inWorksheet) {
  // The early return also protects cell[0] in the 'L' case below.
  if (cell.empty()) return cell;
  switch (m.valueType) {
    case 'I':
      return DigitsOnly(cell);
    case 'i':
      return PadWithZeros(DigitsOnly(cell), m.maxLength);
    // Completes the text to two decimals without converting it: "12", "12." and "12.0" become
    // "12.00" and "12.5" becomes "12.50". Further decimals are kept.
    case 'C': {
      const auto dot = cell.find('.');
      if (dot == std::string::npos) return cell + ".00";
      const std::size_t decimals = cell.size() - dot - 1;
      if (decimals == 0) return cell + "00";
      if (decimals == 1) return cell + "0";
      return cell;
    }
    case '$': {
      const auto dot = cell.find('.');
      return dot == std::string::npos ? cell : cell.substr(0, dot);
    }
    case 'D':
      return DateValue(cell);
    case 'L':
      if (cell[0] == '-') return cell.substr(1) + "/L";
      return cell;
    case 'U':
      // Inside a worksheet any non-blank text becomes the mark "X"; in the return's own grids the
      // text itself goes out.
      if (inWorksheet) return Trim(cell).empty() ? "" : "X";
      return cell;
    default:
      return cell;
  }
}

// An unlisted group gives an empty heading, so its "^AEB" record goes out without text.
std::string AdditionalInformationHeading(int group) {
  const char* topic = nullptr;
  switch (group) {
    case 410: topic = "Trust or Managed Fund distributions"; break;
    case 540: topic = "Life Assurance Bonuses"; break;
    case 840:
    case 841: topic = "Foreign Trusts"; break;
    case 842: topic = "Item 10 - Gross Interest"; break;
    case 974: topic = "Private health insurance details"; break;
    case 1398: topic = "calculation of foreign tax credit"; break;
    case 2007: topic = "Item 11 - Dividends"; break;
    case 2125: topic = "T14"; break;
    default: return {};
  }
  return std::string("Additional Information for ") + topic;
}

// One line of an additional-information group: the cell's value with its label.
std::string AdditionalInformationLine(int group, int column, const std::string& v) {
  auto labelled = [&](const char* label) { return std::string(label) + v; };
  auto withCreditNote = [&](const char* label) {
    // The note goes on a line of its own but is part of the same value, so it counts towards the
    // length limit that Group passes for the line.
    return std::string(label) + v + std::string(kCrLf) + kCreditNote;
  };
  // Group and column are packed into one number: group 410, column 2 is 4102. Columns must stay
  // below 10, because group 840 with column 11 would meet group 841 with column 1.
  switch (group * 10 + column) {
    case 4101: return labelled("Trust Name: ");
    case 4102:
      if (Trim(v) == "Non-resident trust") {
        return "Situation: " + v + " This credit has not been claimed anywhere on the tax return";
      }
      return "Situation: " + v + " This credit has been claimed at item 12 label S";
    case 4103: return labelled("Share of Income: ");
    case 4104: return labelled("Credits: ");
    case 5401: return labelled("Bonus Description: ");
    case 5402: return labelled("Amount of bonus: ");
    case 5403: return labelled("Indicator: ");
    case 8401: return labelled("Trust Name: ");
    case 8402: return labelled("Trustee Name: ");
    case 8403: return labelled("Attributed Income: ");
    case 8411: return labelled("FIF / FLP Name: ");
    case 8412: return labelled("Attributed Income: ");
    case 8413: return withCreditNote("Foreign Tax Credit: ");
    case 8421: return labelled("Description: ");
    case 8422: return labelled("Gross Interest: ");
    case 9741: return {};
    case 9742: return labelled("Health fund name is ");
    case 13981: return v;
    case 13982: return labelled("Net foreign capital gain amount: ");
    case 13983: return withCreditNote("Foreign tax paid on net foreign capital gain amount: ");
    case 20071: return labelled("Company or Trust: ");
    case 20072: return labelled("Unfranked Amount: ");
    case 21251: return labelled("Simplified Tax System Group Turnover: ");
    case 21252: return labelled("Net Simplified Tax System income: ");
    case 21253: return labelled("Code: ");
    default: return v;
  }
}

// A null result means that the rows of this worksheet kind are written without a heading record.
const char* WorksheetRowHeading(int kind) {
  switch (kind) {
    case 4: return "^XXXB";
    case 9: return "^XXXT";
    case 8: return "^XXXBJ";
    case 469: return "^XXXBK";
    case 13: return "^XXXBL";
    case 18: return "^XXXFS";
    case 19: return "^XXXFB";
    case 20: return "^XXXFE";
    case 22: return "^XXXFC";
    case 26: return "^XXXFD";
    case 1333: return "^XXXFQ";
    default: return nullptr;
  }
}

// Some headings hold a line break and so write two records, the section and its title. A field
// without its own case gets the section with an empty title.
const char* ListHeading(int field) {
  switch (field) {
    case 553: return "^XXXA\r\n^AEBAdditional Information for Question T1 Housekeeper Special Circumstances";
    case 926: return "^XXXA\r\n^AEBAdditional Information Standalone";
    case 1393: return "^XXXA\r\n^AEBAdditional Information - losses applied against foreign income";
    case 1010: return "^CEY";
    case 1011: return "^CFD";
    case 1012: return "^CFH";
    case 1013: return "^CFL";
    case 1014: return "^CFR";
    default: return "^XXXA\r\n^AEB";
  }
}

bool ListHasLines(int field) {
  const StringList* l = GetFieldLst(field);
  return l != nullptr && !l->empty();
}

bool ScheduleRequired() { return gScheduleRequired ? gScheduleRequired() : CapitalAllowancesScheduleRequired(); }

// Holds one pass over the tag table. Handlers append to out_, and the position members record the
// current worksheet and grid so that Value can describe a long value. Whoever sets a position
// member has to reset it to zero before returning, or later entries would be reported in the wrong
// place.
class Writer {
 public:
  // The span does not own the table, which has to outlive the writer.
  explicit Writer(std::span<const TTagTableEntry> table) : t_(table) {}

  // Call it once per writer, since it moves the result out. The closing "^ZZZ" is added without a
  // line break, unlike the other records.
  LodgmentText Run() {
    if (FormType == 0) Line("^AWREI");
    else if (FormType == 1) Line("^AWRSI");
    Line("^ABB" + YearText(TaxYear));
    std::size_t i = 0;
    while (i < t_.size() && t_[i].field != FieldTagTableEnd) i = Entry(i);
    out_.text += "^ZZZ";
    return std::move(out_);
  }

 private:
  void Line(std::string_view s) {
    out_.text += s;
    out_.text += kCrLf;
  }

  // A value goes out whole; one longer than its entry takes is noted, and the file that
  // holds it is never sent.
  void Value(std::size_t at, const TTagTableEntry& e, std::string_view tag, std::string_view value, std::size_t max) {
    if (value.size() > max) {
      OverlongValue o;
      o.entry = at;
      o.tag = std::string(tag);
      // Inside a grid the member's field number is a column, so the list field is reported as the
      // field and the member as the column.
      o.field = grid_ != 0 ? grid_ : e.field;
      o.column = grid_ != 0 ? e.field : 0;
      o.worksheet = worksheet_;
      o.worksheetRow = worksheetRow_;
      o.gridRow = gridRow_;
      o.value = std::string(value);
      o.maxLength = max;
      out_.overlong.push_back(std::move(o));
    }
    out_.text += value;
    out_.text += kCrLf;
  }

  void Record(std::size_t at, const TTagTableEntry& e, std::string_view value) {
    // An entry without a tag puts its value alone on the line.
    if (e.HasTag()) {
      out_.text += '^';
      out_.text += e.Tag();
    }
    Value(at, e, e.Tag(), value, e.maxLength);
  }

  // Handles the entry at `i` on its own level; returns the index of the next one.
  std::size_t Entry(std::size_t i) {
    // A copy, because the field number may be changed below while the table stays constant.
    TTagTableEntry e = t_[i];
    // Worksheets and groups consume their own rows, so a row of these kinds met here closes or
    // belongs to something already handled.
    if (e.flag == TagEndRow || e.flag == TagMember) return i + 1;
    switch (e.valueType) {
      case 'a':
        return OptionalSchedules(i);
      case 'G':
        return Group(i, false);
      case 'M':
        List(e.field);
        return i + 1;
      case 'W':
        return Worksheet(i);
      case 'w':
        return XxpWorksheet(i);
      case ' ':
        return i + 1;
      default:
        break;
    }
    // Without a home address the postal address goes under the home address tags.
    if (FormType == kIndividualReturn && e.field >= kHomeAddressFirst && e.field <= kHomeAddressLast &&
        IsNull(kHomeAddressFirst)) {
      // The offset within the address block is kept: field 23 is read from field 13. The entry's
      // tag does not change.
      e.field = static_cast<std::int16_t>(e.field - kHomeAddressFirst + kPostalAddressFirst);
    }
    if (e.valueType == '$' && OwnAmountRecords(i, e)) return i + 1;
    const bool mandatory = e.flag == TagMandatory;
    const std::string v = EntryValue(e, Place::Return, mandatory);
    // An empty optional value writes nothing, while a mandatory one writes its tag with nothing
    // after it.
    if (!v.empty() || mandatory) Record(i, e, v);
    return i + 1;
  }

  // Returns true when the field is one of these four, even if its amount is empty and nothing was
  // written, so that Entry does not write it a second time.
  bool OwnAmountRecords(std::size_t at, const TTagTableEntry& e) {
    const char* description = nullptr;
    std::string_view amountTag;
    // The extra "^DHUN" record goes out for forms other than the individual return, with field
    // 2066 as the exception.
    bool businessMark = FormType != kIndividualReturn;
    switch (e.field) {
      case kCarBalancingAdjustment:
        description = "^CZCBalancing Adj on sale of Car";
        amountTag = "CZD";
        break;
      case kEligibleIncomeElsewhere:
        description = "^CZEEligible Income not shown elsewhere";
        amountTag = "CZF";
        break;
      case kProfitOnDisposal:
        description = "^CZCProfit on disposal of asset or pool";
        amountTag = "CZD";
        businessMark = false;
        break;
      case kBusinessProfitOnDisposal:
        // The description of an amount under CZF goes under CZE, as for field 543.
        description = "^CZEProfit on disposal of asset or pool";
        amountTag = "CZF";
        break;
      default:
        return false;
    }
    // Fetched before the description is written, so that no description goes out without its
    // amount.
    const std::string amount = EntryValue(e, Place::Return, false);
    if (amount.empty()) return true;
    Line(description);
    if (businessMark) Line("^DHUN");
    out_.text += '^';
    out_.text += amountTag;
    Value(at, e, amountTag, amount, e.maxLength);
    return true;
  }

  std::size_t MembersEnd(std::size_t group) const {
    std::size_t end = group + 1;
    while (end < t_.size() && t_[end].flag == TagMember) ++end;
    return end;
  }

  // Index of the end row that closes the worksheet group at `at`.
  std::size_t WorksheetEnd(std::size_t at) const {
    // Field 0 tells a worksheet's end row from the end of an optional section, which uses
    // FieldTagSectionEnd. The table end stops the search if no end row follows.
    std::size_t end = at + 1;
    while (end < t_.size() && !(t_[end].flag == TagEndRow && t_[end].field == 0) &&
           t_[end].field != FieldTagTableEnd) {
      ++end;
    }
    return end;
  }

  // A grid held in a list field, one line per cell and member, row after row.
  std::size_t Group(std::size_t at, bool inWorksheet) {
    const TTagTableEntry& g = t_[at];
    const std::size_t end = MembersEnd(at);
    const StringList* list = GetFieldLst(g.field);
    if (list == nullptr || list->empty()) return end;
    // Bonuses are written only when the first character of field 201 is 'C'.
    if (g.field == kBonusGroup && FieldFirstChar(kIndustryGroupField) != 'C') return end;
    const bool additional = !inWorksheet && g.Tag() == "XXA";
    if (!inWorksheet && g.Tag() == "XPS") Line("^XXXPS");
    if (additional) {
      Line("^XXXA");
      Line("^AEB" + AdditionalInformationHeading(g.field));
    }
    // The group entry's maxLength is the number of cells in a row, not a text length. The list of
    // field 973 has one more cell per row, which must be stepped over to keep the columns aligned.
    std::size_t stride = g.maxLength + (g.field == kSpouseGridWithSpareCell ? 1 : 0);
    // A step of zero would keep the row loop from ever advancing.
    if (stride == 0) stride = 1;
    // Two of the groups whose lines carry the foreign tax credit note, 841 and 1398, get the
    // larger limit.
    const std::size_t additionalMax = (g.field == 841 || g.field == 1398) ? 355 : 255;
    grid_ = g.field;
    for (std::size_t row = 0; row < list->size(); row += stride) {
      gridRow_ = static_cast<int>(row / stride) + 1;
      for (std::size_t k = at + 1; k < end; ++k) {
        const TTagTableEntry& m = t_[k];
        if (FormType == kIndividualReturn && (m.Tag() == "DHU" || m.Tag() == "DHT")) continue;
        std::string cell;
        // Member fields are columns counted from 1: with a step of 4, column 3 of the second row
        // is cell 4 + 3 - 1 = 6. A short last row gives empty cells instead of reading past the
        // list.
        if (m.field >= 1 && row + static_cast<std::size_t>(m.field) - 1 < list->size()) {
          cell = OneLine((*list)[row + static_cast<std::size_t>(m.field) - 1]);
        }
        std::string v = CellValue(std::move(cell), m, inWorksheet);
        if (additional) {
          // These lines have no tag, so a long value is noted with an empty one, which
          // OverlongValuesMessage words as "on its line".
          Value(k, m, "", AdditionalInformationLine(g.field, m.field, v), additionalMax);
        } else {
          // Unlike single entries, empty cells are written too, so each row has the same sequence
          // of records.
          Record(k, m, v);
        }
      }
    }
    grid_ = gridRow_ = 0;
    return end;
  }

  void List(int field) {
    const StringList* list = GetFieldLst(field);
    // Leaves before the heading, so an empty list adds no section.
    if (list == nullptr || list->empty()) return;
    Line(ListHeading(field));
    for (const std::string& line : *list) Line(OneLine(line));
  }

  // A worksheet with rows may still be left out because of amounts elsewhere in the return. For
  // kind 469 one of the two fields reaching 10001 is enough to write it: 10001 and 0 writes it,
  // 10000 and 10000 does not.
  bool SkipWorksheet(int kind) {
    if (!WorksheetHasRows(kind)) return true;
    switch (kind) {
      case 8:
        return GetFieldVal(89, true) < 5000;
      case 13:
        return !ScheduleRequired();
      case 469:
        return GetFieldVal(169, true) < 10001 && GetFieldVal(983, true) < 10001;
      default:
        return false;
    }
  }

  std::size_t Worksheet(std::size_t at) {
    const std::size_t end = WorksheetEnd(at);
    const int kind = t_[at].field - WorksheetFieldBase;
    // Returning end + 1 passes over the entries and the end row together, so Run does not meet
    // them as entries of the return.
    if (SkipWorksheet(kind)) return end + 1;
    const TWorksheetRows index(WorksheetEntries(kind));
    const int rows = index.MaxRowKey();
    const char* heading = WorksheetRowHeading(kind);
    worksheet_ = kind;
    for (int row = 1; row <= rows; ++row) {
      worksheetRow_ = row;
      // EntryValue takes a field number but no row, so the row has to be loaded before its entries
      // are read.
      index.LoadListRow(row);
      if (heading) Line(heading);
      std::size_t k = at + 1;
      while (k < end) {
        const TTagTableEntry& m = t_[k];
        if (m.valueType == 'G') {
          // Group returns the index after its members, so the increment at the end of the loop
          // must be skipped.
          k = Group(k, true);
          continue;
        }
        if (m.flag != TagMember) {
          const bool mandatory = m.flag == TagMandatory;
          const std::string v = EntryValue(m, Place::Worksheet, mandatory);
          if (!v.empty() || mandatory) Record(k, m, v);
        }
        ++k;
      }
    }
    worksheet_ = worksheetRow_ = 0;
    return end + 1;
  }

  // The termination payment worksheet: each row under "^XXXP".
  std::size_t XxpWorksheet(std::size_t at) {
    const std::size_t end = WorksheetEnd(at);
    const int kind = t_[at].field - WorksheetFieldBase;
    const TWorksheetRows index(WorksheetEntries(kind));
    const int rows = index.MaxRowKey();
    // A "y" entry becomes mandatory from the first row whose check field below it is
    // ticked, and stays so for the later rows.
    bool mandatoryFromHere = false;
    worksheet_ = kind;
    for (int row = 1; row <= rows; ++row) {
      worksheetRow_ = row;
      // Makes the row current before its fields are read; the values below depend on it.
      index.Peek(row);
      Line("^XXXP");
      for (std::size_t k = at + 1; k < end; ++k) {
        const TTagTableEntry& m = t_[k];
        bool mandatory = m.flag == TagMandatory;
        if (m.flag == TagMandatoryFromChecked) {
          // The check is the field numbered one below the entry's own, so the two have to stay
          // neighbours.
          if (!mandatoryFromHere && FieldChecked(m.field - 1)) mandatoryFromHere = true;
          mandatory = mandatoryFromHere;
        }
        const std::string v = EntryValue(m, Place::XxpWorksheet, mandatory);
        if (!v.empty() || mandatory) Record(k, m, v);
      }
    }
    worksheet_ = worksheetRow_ = 0;
    return end + 1;
  }

  // The optional schedules: written only when the return asks for them and one holds data.
  std::size_t OptionalSchedules(std::size_t at) {
    // The answer box alone is not enough: the worksheet or one of the four lists must also hold
    // something, or the section would go out empty.
    const bool wanted = FieldChecked(kOptionalSchedulesAnswer) &&
                        (WorksheetHasRows(kOptionalSchedulesWorksheet) || ListHasLines(449) ||
                         ListHasLines(450) || ListHasLines(548) || ListHasLines(452));
    if (wanted) {
      Line("^XXXW");
      // Continues with the section's first entry, which Run then handles like others; the
      // section's end row is skipped by Entry.
      return at + 1;
    }
    // Jumps over the whole section. If no section end is found, the index of the table end is
    // returned and Run stops there.
    std::size_t k = at + 1;
    while (k < t_.size() && !(t_[k].flag == TagEndRow && t_[k].field == FieldTagSectionEnd) &&
           t_[k].field != FieldTagTableEnd) {
      ++k;
    }
    return k < t_.size() && t_[k].field == FieldTagSectionEnd ? k + 1 : k;
  }

  std::span<const TTagTableEntry> t_;
  LodgmentText out_;
  // Where the writer is: the worksheet kind and row, the grid's list field and row (0: none).
  int grid_ = 0;
  int worksheet_ = 0;
  int worksheetRow_ = 0;
  int gridRow_ = 0;
};

}  // namespace vrxwriter_cpp

// Passing an empty function brings back the built-in test.
void SetScheduleRequiredTest(std::function<bool()> test) { vrxwriter_cpp::gScheduleRequired = std::move(test); }

std::string LodgmentFileName() {
  if (FormType == vrxwriter_cpp::kIndividualReturn || DataFileName.empty()) return "OVIX2007.VRX";
  // The folder is cut off before the last dot is looked for, so a dot in a folder name does no
  // harm. "/data/client.v2.dat" gives "client.v2.VRX".
  std::string name = DataFileName;
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".VRX";
}

std::string LodgmentFilePath(std::string* error) {
  const std::string folder = platform::WorkFolder(error);
  if (folder.empty()) return {};
  // The name is appended directly, so the work folder has to end with its separator.
  return folder + LodgmentFileName();
}

LodgmentText BuildLodgment() { return vrxwriter_cpp::Writer(FieldTagTable()).Run(); }

// Drops the list of overlong values, so code that writes a file for sending needs BuildLodgment
// instead.
std::string BuildLodgmentText() { return BuildLodgment().text; }

// The result has one text per value, in the same order; a text stays empty when no place is found.
// Values in grids of the return are placed by table titles, others by the lines of a checking
// pass.
std::vector<std::string> WhereEntered(const std::vector<OverlongValue>& values,
                                      const std::function<std::string(int screenId)>& navigatorEntry) {
  std::vector<std::string> out(values.size());
  bool checked = false;
  for (std::size_t n = 0; n < values.size(); ++n) {
    const OverlongValue& v = values[n];
    std::string& where = out[n];
    if (v.column != 0 && v.worksheet == 0) {
      if (const char* screen = TableScreenTitle(v.field)) {
        const char* column = TableColumnTitle(v.field, v.column);
        where = "in row " + std::to_string(v.gridRow) + ", column " +
                  (column ? "\"" + std::string(column) + "\"" : std::to_string(v.column)) +
                  ", of the table on the screen \"" + screen + "\"";
      }
      continue;
    }
    if (!checked) {
      // Runs at most once per call, and not at all when the values are all in grids of the return.
      // The loop below reads the Validation lists it works on.
      RunErrorEdits(false);
      checked = true;
    }
    // The first line of the pass about the value's field (in its worksheet row).
    for (std::size_t i = 0; i < ValidationMessages.size() && i < ValidationFields.size(); ++i) {
      const std::vector<int>& about = ValidationFields[i];
      if (std::find(about.begin(), about.end(), v.field) == about.end()) continue;
      // The same field number occurs in each row of a worksheet, so the worksheet and row have to
      // match as well.
      if (v.worksheet != 0 && !(ValidationRows[i] == TCheckedRow{v.worksheet, v.worksheetRow})) continue;
      const std::string entry = navigatorEntry ? navigatorEntry(ValidationScreenIds[i]) : std::string();
      if (entry.empty()) break;
      where = "under \"" + entry + "\" in the Navigator";
      if (v.worksheet != 0) {
        // Rows are counted from 1 in the writer but from 0 here, so row 3 is asked for as 2. The
        // value found names the row's worksheet, and is quoted if it is text and not blank.
        const WorksheetValue name = GetWorksheetValue(v.worksheet, v.worksheetRow - 1, WorkFieldsLowFirst);
        const std::string* text = std::get_if<std::string>(&name);
        if (text && !Trim(*text).empty()) where = "in the worksheet \"" + Trim(*text) + "\" " + where;
      }
      break;
    }
  }
  return out;
}

// Names the first five values and counts the rest: eight values end with "and 3 more". The place
// comes from where, which may be shorter than values or hold empty texts; such a value is
// described by its tag, field and row.
std::string OverlongValuesMessage(const std::vector<OverlongValue>& values, const std::vector<std::string>& where) {
  using vrxwriter_cpp::kCrLf;
  constexpr std::size_t kNamed = 5;    // values named one by one
  constexpr std::size_t kQuoted = 60;  // characters of a value quoted
  std::string out =
      "Ovix cannot lodge this return as it stands. These values are longer than the lodgment takes in "
      "their places, and Ovix never sends a value shortened:";
  out += kCrLf;
  for (std::size_t i = 0; i < values.size() && i < kNamed; ++i) {
    const OverlongValue& v = values[i];
    // The dots count towards the limit: a value of 61 characters is cut to 57 plus "...", which
    // makes 60. The full length is still stated after it.
    const std::string quoted = v.value.size() > kQuoted ? v.value.substr(0, kQuoted - 3) + "..." : v.value;
    out += kCrLf;
    out += "- \"" + quoted + "\" (" + std::to_string(v.value.size()) + " characters; at most " +
           std::to_string(v.maxLength) + " are taken";
    if (i < where.size() && !where[i].empty()) {
      out += "), entered " + where[i];
      continue;
    }
    // Its place in the lodgment, where no screen names it.
    out += std::string(" ") + (v.tag.empty() ? "on its line" : "under " + v.tag) + ", field " + std::to_string(v.field);
    if (v.column != 0) out += " row " + std::to_string(v.gridRow) + " column " + std::to_string(v.column);
    if (v.worksheet != 0) out += ", worksheet " + std::to_string(v.worksheet) + " row " + std::to_string(v.worksheetRow);
    out += ")";
  }
  if (values.size() > kNamed) {
    out += kCrLf;
    out += "- and " + std::to_string(values.size() - kNamed) + " more";
  }
  out += kCrLf;
  out += kCrLf;
  out += "Nothing has been sent. Change the value where it was entered, then lodge again.";
  return out;
}

LodgmentFileResult WriteLodgmentFile(const std::string& path) {
  LodgmentFileResult r;
  r.path = path;
  try {
    const LodgmentText lodgment = BuildLodgment();
    // With an overlong value nothing is written, and ok stays unset, so the removal below applies
    // to this case too.
    if (!lodgment.overlong.empty()) r.error = OverlongValuesMessage(lodgment.overlong);
    else r.ok = WriteFileReplacing(path, lodgment.text, r.error);
  } catch (const std::exception& e) {
    // An exception becomes an error text here, which lets the removal of the old file still run.
    r.error = std::string("The lodgment file could not be prepared: ") + e.what();
  }
  if (!r.ok) {
    // An older lodgment file must not stay behind to be sent in place of this return.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      // A file that was not there is no error. Otherwise the reason is added to the first error
      // instead of replacing it.
      r.error += std::string(" The old lodgment file could not be removed: ") + std::strerror(errno);
    }
  }
  return r;
}

LodgmentFileResult CreateLodgmentFile() {
  LodgmentFileResult r;
  r.path = LodgmentFilePath(&r.error);
  // Without a work folder there is no path to write or remove, so the error from LodgmentFilePath
  // is returned as it is.
  if (r.path.empty()) return r;
  return WriteLodgmentFile(r.path);
}

}  // namespace ovix::lodgment
