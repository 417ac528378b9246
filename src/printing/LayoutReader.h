#pragma once
// Reading a compiled layout: its pages, each a header and its records with their texts.
// Every length is bounded by what remains; damage ends the reading with a message, and
// the pages read up to the damage are kept.
#include <cstdint>
#include <string>
#include <vector>

#include "printing/LayoutFormat.h"

namespace ovix::layout {

struct LayoutRecord {
  TPageRec rec;
  bool hasText = false;
  std::string text;  // without the terminating 0
};

struct LayoutPage {
  TPageRec header;
  std::vector<LayoutRecord> records;

  int Number() const { return header.b[HdrPage]; }
  int DeclaredCount() const { return header.U16(HdrCount); }
  int InclusionKind() const { return header.I16(HdrKind); }
  char PageCode() const { return static_cast<char>(header.b[HdrCode]); }
  int Height() const { return header.I16(HdrHeight); }
  int FitHeight() const { return header.I16(HdrFit); }
};

struct ParsedLayout {
  std::vector<LayoutPage> pages;
  // Empty for a sound layout; else what is wrong and where ("page 3, record 12: ...").
  std::string error;
};

ParsedLayout ReadLayout(const std::uint8_t* data, std::size_t size);

}  // namespace ovix::layout
