#pragma once
// The readable text form of the page layouts, and its translation to and from the
// binary records that the layout engine reads.
//
// One record a line: a kind name, then named fields ("field=714"), and for the text
// records a quoted text ("\n" is a line break, CR LF; "\xHH" any byte; "\"" and "\\").
// Comments start with "//". Besides the plain record kinds there are macros for the
// recurring boxes of a form (labelled amount boxes, Y/N boxes, date boxes, captions,
// banners, table columns); each expands to a few plain records. The decompiler writes
// plain records only, so compile(decompile(b)) == b for every well-formed layout b.
//
// This file depends on nothing but the standard library: the build-time layout compiler
// links it on its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovix::layout {

// What a column of a table page holds, from its grid's Display line (kept beside the
// bytes, which do not carry it).
struct TableColumnInfo {
  int list = 0;      // the table's list field
  int cell = 0;      // the cell of a row the column shows
  int kind = 0;      // 0 text, 1 number, 2 date, 3 ABN, 4 TFN, 5 prose (words)
  int length = 0;    // the longest value, in characters
  int decimals = 0;  // of a number
};

struct CompileResult {
  std::vector<std::uint8_t> bytes;
  std::vector<TableColumnInfo> tableColumns;  // of every table page, in order
  std::string name;    // from the "layout" line; empty when the source has none
  std::string error;   // "line N: ..." when the source is wrong; bytes are then incomplete
  bool ok() const { return error.empty(); }
};

// Translates a layout source to its binary records.
CompileResult CompileLayoutText(std::string_view source);

struct DecompileResult {
  std::string text;
  std::string error;  // set when the bytes are damaged; text then holds what was read
  bool ok() const { return error.empty(); }
};

// Writes the binary records of a layout as plain text records, one a line.
DecompileResult DecompileLayout(const std::uint8_t* data, std::size_t size, std::string_view name = {});

// Quoting of texts in the source form.
std::string QuoteLayoutText(std::string_view text);

}  // namespace ovix::layout
