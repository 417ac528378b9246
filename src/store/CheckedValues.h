#pragma once
// What the boxes of the screens let a return keep, as far as the return file's reader holds
// a file against it. The identifiers and dates a return keeps outside its worksheets, which the screens check
// as they are typed: the boxes of a tax file number, an Australian business number or a
// date, and the columns of those kinds in the tables (a table's list field holds its cells
// row by row, whole rows only). The return file's reader holds what a file brings for them against their
// kind (store/ReturnFile.cpp); a test over every screen of the catalogue keeps the lists
// whole. Field 1, the taxpayer's tax file number, is not among them: the file's key is
// made from it, which the reader checks exactly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovix {

enum class TCheckedKind { TFN, ABN, Date };

struct TCheckedField {
  int field;
  TCheckedKind kind;
};

struct TCheckedColumn {
  int field;   // the table's list field (of TableFields)
  int column;  // from 0
  TCheckedKind kind;
};

// The tables the screens keep: a list field whose cells are its rows one after another,
// whole rows only (a grid stores nothing else), `cells` giving what each column's cells keep,
// one letter a column:
//   t     text: any character the return's texts keep
//   n     a number: digits, a point and a minus sign (what a cell of a number column is left
//         holding, and what a download, the import or a calculation writes there)
//   w     a number the program writes set in its place: the same, and blanks before it (every
//         column the user does not type in, and one the roll-over fills so)
//   d     a date: digits and "/"
//   a, f  an Australian business number, a tax file number: digits and the blanks between
//         their groups
//   N, W  as n and w, or "N/A": the downloaded columns of a row the user added to a table of
//         downloaded rows (its screen, the roll-over and the import write that)
// Outside the worksheets a table is known by its field (`worksheet` 0); inside them by its
// worksheet and working field, as one working field holds tables of other kinds in other
// worksheets. A test over every screen of the catalogue holds the list to the screens' grids.
struct TTableField {
  int field;
  const char* cells;
  int worksheet = 0;
};
const std::vector<TTableField>& TableFields();
// The cells a row of the table in `field` (of worksheet `worksheet`; 0 outside them), or 0
// where no table is kept.
int TableColumns(int field, int worksheet = 0);
// The title of the screen that shows the table in `field` outside the worksheets, as its
// title bar gives it ("1 & 3 - Income - Salary or Wages"): the name the program tells that
// table by. nullptr where no screen shows one. A test over every screen of the catalogue
// holds the list to the screens.
const char* TableScreenTitle(int field);
// The title of a column (from 1) of that table, as the grid of that screen shows it (its
// lines joined by blanks), for each column the lodgment carries: a cell the lodgment cannot
// carry whole is told by the screen, the column and the row. nullptr for another column. A
// test over every screen of the catalogue holds the list to the grids.
const char* TableColumnTitle(int field, int column);
// The letters of that table's columns (as TTableField::cells), or nullptr.
const char* TableCells(int field, int worksheet = 0);
// Whether a cell of a column of that kind keeps every character of `text`.
bool CouldBeCell(char kind, std::string_view text);
// "a number", "a date", "an Australian business number", "a tax file number"; "" for text.
const char* CellKindName(char kind);

// The working fields the rows of a worksheet keep: those of the boxes and tables of its
// screens, and those the program writes into its rows besides (its calculations, the
// downloads, the import, the roll-over). The rows of a module library's worksheets (the
// Family Tax Benefit claim's, the capital gains worksheets) may keep any working field, and
// so may those of a worksheet the list does not name. A test over every screen of the
// catalogue holds `shown` to the screens.
struct TFieldRange {
  int first, last;
};
struct TWorksheetFields {
  int first, last;                     // the worksheets: one, or a run of one kind
  std::vector<TFieldRange> shown;      // the boxes and tables of its screens
  std::vector<TFieldRange> workedOut;  // what the program writes into its rows besides
  bool module = false;                 // a module library writes its rows
  bool rowZero = false;                // its one row has the row key 0, and it has no other
};
const std::vector<TWorksheetFields>& WorksheetFields();
// Whether a row of worksheet `worksheet` can keep `field`: a working field, and for a
// worksheet of WorksheetFields one of its own.
bool WorksheetKeepsField(int worksheet, int field);
// Whether the program writes the worksheet's rows itself (one of WorksheetFields, not a
// module library's), so that a row holds each field once.
bool WorksheetWrittenHere(int worksheet);
// Whether the worksheet's one row has the row key 0 (every other worksheet numbers its rows
// 1 to n without a gap).
bool WorksheetRowZero(int worksheet);

// The kinds of value the boxes of the screens keep in the fields they show, outside the
// worksheets and in the rows of the worksheets the program writes, one letter a kind:
//   c  a tick: a check box or an option button
//   n  a number: a box of an amount, a count or a number, a pair of yes and no buttons
//   t  a text: a text box, a box of an identifier or a date, a drop-down list
//   l  a list: a table, a list of ticks
//   m  a memo box's lines: a list (or one text, which the memo shows as its one line)
// Saving writes each value with the type of its field as the box left it, so a record of
// another type was changed on disk: a tick read as an amount shows unticked, and the box
// can no longer keep what is typed. A field no box shows is not listed. A test over every
// screen of the catalogue holds the list to the screens.
struct TBoxFields {
  int first, last;  // the worksheets whose rows these are; 0 and 0 outside the worksheets
  char kind;
  std::vector<TFieldRange> fields;
};
const std::vector<TBoxFields>& BoxFields();
// The kind of the boxes that show `field` in the rows of worksheet `worksheet` (0: outside
// the worksheets), or 0 where no box shows it.
char BoxKind(int worksheet, int field);
// Whether a value of type code `type` is one a box of that kind keeps (any for kind 0).
bool BoxKeepsType(char kind, std::uint8_t type);
// "a check box", "a box of a number", "a box of a text", "a table", "a memo box".
const char* BoxKindName(char kind);

// The fields outside the worksheets that no bound box of the interview shows, by the kind of
// value the program writes in them, as BoxFields names kinds (and w for a worksheet's rows):
// what it works out, checks, downloads, imports, rolls over and prints, what a screen's own
// handlers keep (option buttons, drop-down lists), what the paper-form view types as its boxes
// show it and what a printout copies out of a worksheet's row. A field the program writes in
// two kinds has both: x, a number or a text (the occupation code, typed as a text and made a
// number by the checks). Like a box's, a value of another kind in a return file was not
// written by the program: the reader asks about it and, opened all the same, reads the field
// as empty. A field the program never writes has no kind, and any value is taken. The tests
// hold the list to what the program writes: every return a test saves holds only values of
// these kinds (support/SavedKindsWatch.h), and a full return, settled, printed and lodged,
// holds each field in its kind.
struct TKeptFields {
  char kind;
  std::vector<TFieldRange> fields;
};
const std::vector<TKeptFields>& KeptFields();
// The kind of `field` outside the worksheets: its boxes' (BoxKind), else the kind the program
// writes it in (KeptFields), else 0.
char FieldKind(int field);
// "a number the program keeps", "a list the program keeps", ...
const char* KeptKindName(char kind);

const std::vector<TCheckedField>& CheckedFields();
const std::vector<TCheckedColumn>& CheckedColumns();

// "a tax file number", "an Australian business number", "a date".
const char* CheckedKindName(TCheckedKind kind);

// Whether a value of the kind can be as a screen let it be kept: an identifier holds only
// digits and blanks, and one typed in full (the nine digits of a tax file number, the
// eleven of an ABN) passes its check digits; a date holds only digits, blanks and "/", and
// one of the whole form dd/mm/yyyy is a day of the calendar. An empty value, and a shorter
// one (as a box holds it while it is typed), can be.
bool CouldBeCheckedValue(TCheckedKind kind, const std::string& text);

// Texts outside the worksheets whose boxes keep only some characters (every box that shows
// the field takes only those and refuses a text with another, pasted, as it is left;
// `chars` is the list of all of them together, in the boxes' form "0..9,A..Z"). The
// identifiers and dates above are not among them.
struct TCharsField {
  int field;
  const char* chars;
};
const std::vector<TCharsField>& CharsFields();
// Whether every character of `text` is one the boxes of the field take (any character for a
// field that is not in CharsFields).
bool WithinFieldChars(int field, std::string_view text);

// The other texts outside the worksheets kept only by boxes of one line (edit boxes, which
// keep what is pasted on one line, and drop-down lists): a line break in one was not typed.
const std::vector<int>& OneLineFields();

// Counts outside the worksheets: whole numbers typed in boxes of digits, from 0 to
// `highest` (the boxes' range where they check it, else as many digits as they take).
struct TCountField {
  int field;
  int highest;
};
const std::vector<TCountField>& CountFields();

// What the box of a number column of a table, or an amount box of a worksheet's row, takes
// as it is typed: at most `length` characters (a minus sign and the point among them),
// `decimals` places after the point (none, and no point, for whole numbers), a minus sign
// only where `negative`, and, where `lowest` < `highest`, a value between them (an empty
// box and 0 are always taken). The boxes of the values the program writes in from outside
// its screens (the import of a record-keeping tool's export) are listed; a test over every
// screen of the catalogue holds the list to the screens' grids and boxes.
struct TNumberBox {
  int length = 0;
  int decimals = 0;
  bool negative = false;
  double lowest = 0, highest = 0;
};
struct TNumberBoxOf {
  int field;   // a table's list field (of TableFields), or a working field of a worksheet's row
  int column;  // from 0; -1 for the box of the field itself
  TNumberBox box;
  int worksheet = 0;  // 0 outside the worksheets
};
const std::vector<TNumberBoxOf>& NumberBoxes();
// The box of a column of the table in `field` (`column` -1: of the field itself, in a row of
// `worksheet`); nullptr where the list names none.
const TNumberBox* NumberBoxOf(int field, int column, int worksheet = 0);
// Why the box does not take `text`, a sentence that quotes it ("\"1e308\" is not an amount
// ..."); "" when it does.
std::string NumberBoxRefusal(const TNumberBox& box, std::string_view text);

// A text as a message quotes it: at most `most` characters, each one no box takes as "?",
// in double quotes, with "..." where it was cut.
std::string QuotedText(std::string_view text, std::size_t most = 40);

// Whether every character of a text is one the program keeps in a text: a letter of the
// Windows-1252 code page, a blank, a tab or a line break (the replies of the services are
// kept with their lines). Another control character, or one of the five bytes of the code
// page without a letter, is not. A line break in the text of a box of one line is told by
// the box's characters (CharsFields).
bool CouldBeTypedText(std::string_view text);

}  // namespace ovix
