#pragma once
// Builds record-keeping export files for tests, the way the exporting product does, with
// the test tree's own DES: CBC from a zero initial vector, PKCS#5 padding, an 8-byte
// prefix before the text. The keys are the first eight bytes of the MD5 digest of the TFN
// digits followed by the product's fixed text, worked out once outside the program.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "support/TestDes.h"

namespace ovix::testing {

struct QuillbookKey {
  const char* tfn;
  std::uint8_t key[8];
};
inline constexpr QuillbookKey kQuillbookKey123456789 = {"123456789", {0x71, 0x0c, 0xcb, 0xc2, 0xb9, 0x99, 0x19, 0x22}};
inline constexpr QuillbookKey kQuillbookKey987654321 = {"987654321", {0xe4, 0x4c, 0xa2, 0xda, 0xec, 0xd0, 0x07, 0x64}};

inline std::string EncryptQuillbookText(const std::string& text, const QuillbookKey& key,
                                        const std::string& prefix = "PREFIX!!") {
  std::string plain = prefix.substr(0, 8) + text;
  const std::size_t pad = 8 - plain.size() % 8;
  plain.append(pad, static_cast<char>(pad));
  const TestDes des(key.key);
  std::uint8_t chain[8] = {};
  std::string out;
  for (std::size_t at = 0; at < plain.size(); at += 8) {
    std::uint8_t block[8];
    for (int i = 0; i < 8; ++i) block[i] = static_cast<std::uint8_t>(plain[at + i]) ^ chain[i];
    des.Encrypt(block);
    std::memcpy(chain, block, 8);
    out.append(reinterpret_cast<const char*>(block), 8);
  }
  return out;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A small export: the header and one record of each common kind.
inline std::string QuillbookHeader(const std::string& tfn) {
  return "," + tfn + ",Ovix Quillbook Import File\r\n";
}

}  // namespace ovix::testing
