#pragma once
// The return file a fuzz input stands for, and forgetting it again: shared by the fuzz
// targets that start from a return file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace ovix::fuzz {

// The tax file number every fuzzed file is keyed with.
inline constexpr const char* FuzzTfn = "123456782";

// The first byte picks how the rest is used: 0 as the plain content, 1 as the plain
// content after the header of `year`, 2 as the encrypted file itself. Plain content is
// encrypted under the key of FuzzTfn (this year's stream, or last year's for 2006), so
// that mutations reach the record reader. `size` is at least 1.
inline ByteBuffer ReturnFileFromInput(const std::uint8_t* data, std::size_t size, int year) {
  const bool lastYear = year == LastYearFileYear;
  static const ByteBuffer key = [] {
    ByteBuffer k = DeriveFileKey(FuzzTfn, 32);
    k.resize(16);
    return k;
  }();
  const std::uint8_t mode = data[0] % 3;
  ByteBuffer body(data + 1, data + size);
  if (mode == 2) return body;
  ByteBuffer plain;
  if (mode == 1) {
    const std::string header = BuildFileHeaderText(year);
    plain.assign(header.begin(), header.end());
  }
  plain.insert(plain.end(), body.begin(), body.end());
  return lastYear ? TripleDesEcbStream(plain, key, true) : TripleDesCbcStream(plain, key, true);
}

// Forgets the return that was read: its fields, position and per-return state.
inline void ForgetReturn() {
  ClearAllFields();
  ResetInterviewState();
  ResetFileState();
  ResetWorksheetState();
  ReturnLoaded = false;
  DataFileName.clear();
}

}  // namespace ovix::fuzz
