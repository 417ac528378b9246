// Whoever lodges on paper finds on the printed pages every claim the lodgment file would
// send: each entry of the lodgment file's field-tag table has a box or column that prints
// its field, or is listed below with the reason it has none.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "checking/FieldTagTable.h"
#include "store/Worksheets.h"
#include "support/FullReturn.h"
#include "support/LayoutFields.h"

namespace ovix {
namespace lodgedonpapertest_cpp {

using testing::LayoutField;

// The layouts that print the rows of each worksheet the lodgment file sends (by kind):
// each row's working fields go on a page of these (the claim's second page prints your own
// maintenance and periods overseas). A worksheet whose pages copy its rows into other
// fields is listed below instead.
const std::map<int, std::vector<std::string>>& WorksheetLayouts() {
  static const std::map<int, std::vector<std::string>> layouts = {
      {4, {"RENT"}},
      {13, {"SCHEDDEPN"}},
      {18, {"BBDET", "NUVAELG"}},
      {19, {"FTB2", "FTB3", "FTBSPSC"}},
      {20, {"FTB1", "FTB2"}},
      {22, {"FTB4", "FTB5", "FTBDSC"}},
      {26, {"FTB6", "FTB7", "FTBPRSC"}},
      {469, {"SCHEDCGT"}},
  };
  return layouts;
}

// Entries of the table that no box of the printed pages names, each with why. An entry is
// named by its tag and field ("-" for an entry without a tag; a list's cell as list.cell),
// "*" names every entry of a worksheet; the worksheet is its kind, 0 for the return itself.
// Entries copied into other fields as they print name those fields, which the worksheet's
// pages (the return's, for kind 0) must print.
struct NotPrinted {
  int worksheet;
  const char* entries;  // separated by blanks
  const char* why;
  std::vector<int> printedAs = {};
};
const std::vector<NotPrinted>& NotPrintedEntries() {
  static const std::vector<NotPrinted> entries = {
      // Printed, but built into other boxes or pages as they print.
      {0, "CZF 563 CZF 543 CZF 496 CZD 2066 CZE 846.0 CZF 846.1",
       "the other income of item 22: when its description says \"See Attachments\" the schedules of additional "
       "information list each of these amounts by name (lists 977 and 978, built as they print)",
       {977, 978}},
      {0, "XXA 541",
       "lines written from the answers of the request about the undeducted purchase price (D9), whose pages print "
       "those answers"},
      {2, "*", "the termination payment pages copy each payment into their own boxes, three payments a page"},
      {1333, "*", "copied as they print into the pairs of periods of worksheet 1348, which the return-to-work schedule prints"},
      {0, "AIC 2128",
       "the main business's industry code again, written with five digits: printed at P2's industry code box "
       "(field 984) of the business schedule",
       {984}},
      {0, "GAV 2129 GBA 2135 GBG 2141",
       "the industry codes of the activities whose non-commercial losses are deferred, again, written with five "
       "digits: printed at their industry code boxes (fields 231, 237 and 243) of the business schedule",
       {231, 237, 243}},
      {0, "- 1398.0 - 1398.1 - 1398.2",
       "the hidden row of the capital gains screen: a fixed sentence with the net foreign capital gain and the "
       "foreign tax paid on it (fields 1396 and 1397), both of which the schedule of additional information prints "
       "from list 2179 (\"Foreign capital gains\")",
       {2179}},
      {18, "GVP 726 GVQ 737",
       "the spouse's given name and other given names, printed joined as \"Spouse's given names\" (field 1110) on "
       "the baby bonus claim's second page",
       {1110}},
      // Sent by the lodgment file, but nothing in the program fills them.
      {0, "BAW 981 FLP 128",
       "no screen, import or calculation of the program fills fields 981 and 128: the lodgment file sends them "
       "empty"},
      {0, "GZA 1433 GZB 1434",
       "the days and code of a baby bonus claim carried on from an earlier year: no screen or import of the program "
       "fills fields 1433 and 1434; this year's claim prints on the baby bonus claim's pages"},
      {0, "DHU 846.3",
       "a cell of list 846, the category of item 22's other income that no box of the program offers: no screen "
       "or import fills the list (the screens only clear it)"},
      // The work-related expense schedule: sent only when the declaration's "Have you included a schedule of
      // additional information?" (field 275) is ticked.
      {0,
       "CEY 1010 CFD 1011 CFH 1012 CFL 1013 CFR 1014 DTI 1015 CFM 548.0 CFN 548.1 CFO 548.2 CJU 548.3 CFQ 548.4 "
       "CVQ 548.5 CFP 548.6",
       "the work-related expense schedule's notes (lists 1010 to 1014), its self-education list 548 and its "
       "section 82A reduction (field 1015): no screen or import of the program fills them"},
      {0,
       "CJO 449.2 CFG 449.3 CVO 449.4 CFF 449.5 CJT 450.2 CFK 450.3 CVP 450.4 CFJ 450.5 CKQ 452.2 GGK 452.3 "
       "CIJ 452.4 CVR 452.5 CFT 452.6",
       "the schedule reads the tables of D2, D3 and D5 six (D5 nine) cells a row, where the screens keep them two "
       "cells a row (description, amount claimed): these entries send cells of the same rows, every one of which "
       "the worksheet pages of D2, D3 and D5 print",
       {449, 450, 452}},
      // Worksheets no screen of the program fills: only the roll-over of last year's return,
      // which carries every worksheet it does not name as it is, could bring rows into them.
      {7, "*",
       "the car worksheets of the work-related expense schedule (D1's cars print on the worksheet pages of D1's "
       "four methods)"},
      {8, "*",
       "schedule BJ of interest and dividend deductions, sent when D7 is 5000 or more (D7's rows print on its "
       "worksheet page, list 830)"},
      {9, "*", "the schedule of payment summaries not received or lost"},
      // The Family Tax Benefit claim prints its worksheets' rows in a print form of their own,
      // written as it prints.
      {19, "GER 1110", "the spouse's number, printed as the heading \"SPOUSE\" and the number", {1119}},
      {19, "GDN 713 GDO 714", "the first given name and the other given names, printed joined as \"Given names\"",
       {1116}},
      {19, "GKU 1109", "whether this was the spouse on 30 June, printed as the Yes and No ticks of that question",
       {1117, 1118}},
      {19, "GFZ 1107.0 GEC 1107.1 GGA 1108.0 GED 1108.1 GEE 1108.2",
       "the maintenance the spouse received, by payer, and the payers' periods: the first payer's amount and first "
       "two periods print on the spouse's part, the other payers and periods on the schedule of maintenance income",
       {1111, 1112, 1113, 1114, 1115}},
      {20, "GFX 719.0 GCW 719.1 GFY 720.0 GCX 720.1 GCY 720.2",
       "the maintenance you received, by payer, and the payers' periods: the first payer's amount and first two "
       "periods print on the claim's second page, the other payers and periods on the schedule of maintenance income",
       {1125, 1126, 1127, 1128, 1129}},
      {20, "GDF 721.0 GDG 721.1",
       "your periods overseas: the first two print on the claim's second page, the others on the schedule of periods "
       "overseas",
       {1130, 1131, 1132, 1133}},
      {22, "GET 1107", "the dependant's number, printed as the heading \"DEPENDANT\" and the number", {1134, 1135}},
      {22, "GEF 741", "the family name, printed in the dependant's part (the first of a page's two in another box)",
       {1130, 1117}},
      {22, "GEG 711 GEH 712", "the given names, printed joined as \"Given names\"", {1111, 1118}},
      {22, "GEI 735", "the sex, printed as the Male and Female ticks", {1131, 1132, 1119, 1120}},
      {22, "GEJ 713", "the date of birth", {1133, 1121}},
      {22, "GEK 733", "a multiple birth, printed as \"M\" under \"Multiple birth (M)\"", {1116, 1129}},
      {22, "GEL 747.0 GEM 747.1",
       "the periods overseas: the first two print in the dependant's part, the others on the schedule of periods "
       "overseas",
       {1112, 1113, 1114, 1115, 1125, 1126, 1127, 1128}},
      {22, "GEN 745.1 GEO 745.2 GFR 745.3",
       "the maintenance action tests: the first prints in the dependant's part (its dates and \"Exemption "
       "applies\"), the others on the schedule of maintenance action tests",
       {1108, 1109, 1110, 1122, 1123, 1124}},
      {26, "*",
       "the family profiles, rebuilt as they print into the claim's profile blocks: each profile's dates, spouse "
       "number and agreed percentage, and its dependants' periods (the periods the blocks have no room for on the "
       "schedule of additional periods)",
       {712, 713, 714, 715, 716, 1112, 1113, 1114, 1115, 1116, 1195, 1196}},
  };
  return entries;
}

// A place a layout prints: a field (cell -1) or a cell of a list's rows.
using Place = std::pair<int, int>;

std::set<Place> PlacesOf(const std::vector<std::string>& layouts) {
  std::set<Place> places;
  for (const std::string& name : layouts)
    for (const LayoutField& r : testing::LayoutFields(name)) places.insert({r.field, r.cell});
  return places;
}

bool Prints(const std::set<Place>& places, int field, int cell, bool anyCell) {
  if (anyCell) {
    auto it = places.lower_bound({field, -1});
    return it != places.end() && it->first == field;
  }
  return places.count({field, cell}) > 0;
}

// The entries of NotPrintedEntries, each with its worksheet.
std::set<std::pair<int, std::string>> Listed() {
  std::set<std::pair<int, std::string>> listed;
  for (const NotPrinted& n : NotPrintedEntries()) {
    std::istringstream words(n.entries);
    std::string tag, field;
    while (words >> tag) {
      if (tag == "*") listed.insert({n.worksheet, tag});
      else if (words >> field) listed.insert({n.worksheet, tag + " " + field});
    }
  }
  return listed;
}

TEST(LodgedOnPaperTest, EveryEntryOfTheLodgmentFilePrintsOnThePaperReturn) {
  const std::set<Place> returnPlaces = PlacesOf(testing::PrintedLayouts());
  std::map<int, std::set<Place>> worksheetPlaces;
  for (const auto& [kind, layouts] : WorksheetLayouts()) worksheetPlaces[kind] = PlacesOf(layouts);
  const std::set<std::pair<int, std::string>> listed = Listed();

  std::vector<std::string> faults;
  std::set<std::pair<int, std::string>> met;
  int worksheet = 0;  // the kind of the worksheet whose members follow, 0 outside
  int group = 0;      // the list of the group row whose members follow, 0 outside
  for (const TTagTableEntry& e : FieldTagTable()) {
    if (e.field == FieldTagTableEnd) break;
    if (e.flag == TagEndRow) {
      if (e.field == 0) worksheet = 0;
      group = 0;
      continue;
    }
    if (e.valueType == 'a') continue;  // the optional-schedule section's marker
    if (e.flag != TagMember) group = 0;
    if (e.valueType == 'G') {
      group = e.field;
      continue;
    }
    if (e.valueType == 'W' || e.valueType == 'w') {
      worksheet = e.field - WorksheetFieldBase;
      continue;
    }
    if (e.flag == TagMember && e.field == 0) continue;  // column 0 sends an empty value
    const int field = e.flag == TagMember ? group : e.field;
    const int cell = e.flag == TagMember ? e.field - 1 : -1;
    const std::string name = (e.HasTag() ? std::string(e.Tag()) : "-") + " " + std::to_string(field) +
                             (cell >= 0 ? "." + std::to_string(cell) : "");
    const auto it = worksheet ? worksheetPlaces.find(worksheet) : worksheetPlaces.end();
    const std::set<Place>* places = worksheet == 0 ? &returnPlaces : it == worksheetPlaces.end() ? nullptr : &it->second;
    bool printed = places && Prints(*places, field, cell, e.valueType == 'M');
    // The two boxes of a yes/no question share a tag: the question's box prints the answer.
    if (!printed && places && (e.valueType == 'Q' || e.valueType == 'q'))
      for (const TTagTableEntry& other : FieldTagTable())
        if (&other != &e && other.HasTag() && other.Tag() == e.Tag() && Prints(*places, other.field, -1, false))
          printed = true;
    const std::string where = worksheet ? "worksheet " + std::to_string(worksheet) + ": " : "";
    if (listed.count({worksheet, "*"})) {
      met.insert({worksheet, "*"});
    } else if (listed.count({worksheet, name})) {
      met.insert({worksheet, name});
      if (printed) faults.push_back(where + name + ": printed, yet listed as not printed");
    } else if (!printed) {
      faults.push_back(where + name + ": sent, but printed nowhere");
    }
  }
  for (const NotPrinted& n : NotPrintedEntries()) {
    const std::set<Place>& places = n.worksheet ? worksheetPlaces[n.worksheet] : returnPlaces;
    for (int field : n.printedAs)
      if (!Prints(places, field, -1, true))
        faults.push_back("worksheet " + std::to_string(n.worksheet) + ": " + n.entries + ": printed as field " +
                         std::to_string(field) + ", which none of its pages prints");
  }
  for (const auto& [worksheet, name] : listed)
    if (!met.count({worksheet, name}))
      faults.push_back("worksheet " + std::to_string(worksheet) + ": " + name + ": listed, but the table sends no such entry");
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " entries:\n" << report;
}

}  // namespace lodgedonpapertest_cpp
}  // namespace ovix
