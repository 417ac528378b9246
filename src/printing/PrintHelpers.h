#pragma once
// Filling the current print report with worksheet pages. A worksheet is printed as one
// copy of its layout per saved row: each row is loaded into the working fields, the
// layout's pages are added and their field records turned into fixed texts at once,
// because the working fields change again for the next row. Long lists on a fixed form
// are spread over as many pages as they need.
//
// Texts of the user's data never read as layout markup: the texts put in place of the
// field records carry every "<" as " less than ". Only the printed copy changes; the
// return's own fields keep what the user typed.
#include <initializer_list>
#include <map>
#include <string>

namespace ovix {

// Turns the field records ("S", and "E" as paper draws them) of page `page` of the current
// report into texts.
void ConvertPageFieldsToText(int page);

// When one of the fields is a list field with items, adds page 1 of the layout for the
// first such list and converts the new page.
void PrintIfListFilled(std::initializer_list<int> fields, const char* layout);

// One copy of the layout per saved row of the worksheet, converted.
void PrintWorksheetRows(int worksheet, const char* layout);

// The capital gains choice summary, the per-asset worksheets and the distributions and
// short-form events pages.
void PrintCapitalGainsWorksheets();

// The printable list (16 cells a row) and title of one depreciation worksheet; titles
// are looked up by the worksheet's number.
void PrepareDepreciationWorksheet(int worksheet, int listField, int titleField, const std::map<int, std::string>& titles);
// Prepares every depreciation worksheet and adds the "DEPNWSH" pages.
void PrintDepreciationWorksheets();

// One list printed on as many copies of a fixed page as it needs: `rowsPerPage` rows a
// page, the last page on layout page firstPage + 1 when `lastPageRows` is above 0 (an
// extra page is added when the rows left for the last page do not fit on it), and
// "Page:  n of m" in the records of field 999 when `withPageNumbers`.
void PrintPagedList(std::initializer_list<int> fields, int firstPage, bool withPageNumbers, const char* layout,
                    int cellsPerRow, int lastPageRows, int rowsPerPage);

}  // namespace ovix
