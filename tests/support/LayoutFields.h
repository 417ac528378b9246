#pragma once
// The field records of a built-in layout, and a return that gives each of them a value of
// its own: what the tests of the form pages print and show.
#include <string>
#include <vector>

namespace ovix::testing {

// A field record of a layout: its page, its field and how it shows it; a list record
// names the cell of its rows that it shows.
struct LayoutField {
  int page = 0, field = 0, code = 0, length = 0, cell = -1;
};

// The field records of the layout's pages that show a value (a hidden record left out).
std::vector<LayoutField> LayoutFields(const std::string& layout);

// The working fields of a worksheet row.
bool WorkingField(int field);

// The text a list cell is given: distinct on the page; a number for a number cell.
std::string CellText(int list, int cell, bool number);

// Gives the field a value of the record's kind, different from every other field's (the
// k-th), yes/no boxes apart; with `negative`, an amount below zero (a loss).
void FillLayoutField(const LayoutField& record, int k, bool negative = false);

// One row of each list the records show, a distinct text (CellText) in every cell.
void FillLayoutLists(const std::vector<LayoutField>& records);

// The single (not list) fields of the records, each once, in field order.
std::vector<LayoutField> SingleLayoutFields(const std::vector<LayoutField>& records);

}  // namespace ovix::testing
