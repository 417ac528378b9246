/*
 * Works DES on blocks held as 64-bit integers: the constructor turns a key into sixteen round
 * keys, and one shared routine encrypts or decrypts a block in place with them. Two such objects
 * in turn make two-key Triple-DES, on which the CBC decryption at the end is built. Every bit
 * selection goes through one table-driven helper, so the bit numbering is settled in a single
 * place.
 */
#pragma once
// A plain, slow, bit-by-bit DES written from the published tables, used by tests to check
// the return file cipher independently of the library the program uses.
#include <array>
#include <cstdint>
#include <vector>

namespace ovix::testing {

class TestDes {
 public:
  // Picks 56 of the key's 64 bits, leaving out the lowest bit of each byte, and splits them into
  // two 28-bit halves. Each round rotates both halves and picks 48 bits for its round key. Keys
  // that differ only in those lowest bits therefore encrypt alike.
  explicit TestDes(const std::uint8_t key[8]) {
    static constexpr int PC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                                    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                                    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
    static constexpr int PC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
    // The shifts add up to 28, so both halves end where they began.
    static constexpr int SHIFTS[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
    const std::uint64_t k = Load(key);
    std::uint64_t cd = Permute(k, PC1, 56, 64);
    std::uint32_t c = static_cast<std::uint32_t>(cd >> 28) & 0xFFFFFFF;
    // The mask drops the four bits of the other half that the 32-bit cast leaves in.
    std::uint32_t d = static_cast<std::uint32_t>(cd) & 0xFFFFFFF;
    for (int i = 0; i < 16; ++i) {
      for (int s = 0; s < SHIFTS[i]; ++s) {
        // A rotation within 28 bits: bit 27 comes round to bit 0, and the mask removes its copy at
        // bit 28.
        c = ((c << 1) | (c >> 27)) & 0xFFFFFFF;
        d = ((d << 1) | (d >> 27)) & 0xFFFFFFF;
      }
      subkeys_[i] = Permute((static_cast<std::uint64_t>(c) << 28) | d, PC2, 48, 56);
    }
  }

  void Encrypt(std::uint8_t block[8]) const { Crypt(block, false); }
  void Decrypt(std::uint8_t block[8]) const { Crypt(block, true); }

  // Two-key Triple-DES, encrypt-decrypt-encrypt.
  static void Ede2Decrypt(const std::uint8_t key16[16], std::uint8_t block[8]) {
    // The first eight bytes key the outer two steps and the last eight the middle one. With equal
    // halves two steps cancel out, which leaves single DES.
    TestDes k1(key16), k2(key16 + 8);
    // Encryption runs encrypt, decrypt, encrypt, so undoing it takes the opposite steps in reverse
    // order.
    k1.Decrypt(block);
    k2.Encrypt(block);
    k1.Decrypt(block);
  }
  static void Ede2Encrypt(const std::uint8_t key16[16], std::uint8_t block[8]) {
    TestDes k1(key16), k2(key16 + 8);
    k1.Encrypt(block);
    k2.Decrypt(block);
    k1.Encrypt(block);
  }

 private:
  static std::uint64_t Load(const std::uint8_t b[8]) {
    std::uint64_t v = 0;
    // The first byte ends up most significant, so table position 1 is the top bit of byte 0.
    for (int i = 0; i < 8; ++i) v = (v << 8) | b[i];
    return v;
  }
  // Table positions are 1-based from the most significant of `width` input bits.
  static std::uint64_t Permute(std::uint64_t in, const int* table, int n, int width) {
    std::uint64_t out = 0;
    // Position 58 of 64 bits is reached by shifting right by 6. The n picked bits end up
    // right-aligned in the result, and a table may repeat positions or leave some out.
    for (int i = 0; i < n; ++i) out = (out << 1) | ((in >> (width - table[i])) & 1);
    return out;
  }

  // The round function: widens 32 bits to 48 by repeating some, mixes in the round key, replaces
  // each six bits by four, which gives 32 again, and permutes those.
  static std::uint32_t F(std::uint32_t r, std::uint64_t k) {
    static constexpr int E[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                  12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                  22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
    static constexpr int P[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                  2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
    static constexpr std::uint8_t S[8][64] = {
        {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,
         13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2, 11, 15, 12, 9,  7,
         3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0, 6,  13},
        {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10, 3,  13, 4, 7,  15, 2,
         8,  14, 12, 0,  1,  10, 6,  9,  11, 5, 0,  14, 7,  11, 10, 4,  13, 1, 5, 8,  12, 6,
         9,  3,  2,  15, 13, 8,  10, 1,  3,  15, 4,  2,  11, 6,  7,  12, 0,  5, 14, 9},
        {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7, 0,  9,  3,  4,
         6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0, 11, 1,  2,  12,
         5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5, 2,  12},
        {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15, 13, 8,  11, 5, 6,  15,
         0,  3,  4,  7, 2,  12, 1,  10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3,  14,
         5,  2,  8,  4, 3,  15, 0,  6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
        {2,  12, 4,  1,  7,  10, 11, 6, 8,  5,  3,  15, 13, 0, 14, 9,  14, 11, 2,  12, 4,  7,
         13, 1,  5,  0,  15, 10, 3,  9, 8,  6,  4,  2,  1,  11, 10, 13, 7,  8, 15, 9,  12, 5,
         6,  3,  0,  14, 11, 8,  12, 7, 1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3},
        {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4, 2,  7,  12,
         9,  5,  6,  1,  13, 14, 0,  11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3,  7, 0,  4,  10,
         1,  13, 11, 6,  4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8, 13},
        {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9, 7,  5,  10, 6, 1,  13, 0,  11, 7,  4,  9,
         1,  10, 14, 3,  5,  12, 2,  15, 8,  6,  1, 4,  11, 13, 12, 3, 7,  14, 10, 15, 6,  8,
         0,  5,  9,  2,  6,  11, 13, 8,  1,  4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
        {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3,
         7,  4,  12, 5, 6,  11, 0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13,
         15, 3,  5,  8, 2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};
    const std::uint64_t x = Permute(r, E, 48, 32) ^ k;
    std::uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
      // Groups are taken from the top: the first shifts by 42, the last by 0.
      const int six = static_cast<int>((x >> (42 - 6 * i)) & 0x3F);
      // The outer two bits choose the row and the middle four the column: 011011 gives row 1,
      // column 13, which is index 29 of the box.
      const int row = ((six & 0x20) >> 4) | (six & 1);
      const int col = (six >> 1) & 0xF;
      out = (out << 4) | S[i][row * 16 + col];
    }
    return static_cast<std::uint32_t>(Permute(out, P, 32, 32));
  }

  void Crypt(std::uint8_t block[8], bool decrypt) const {
    static constexpr int IP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                   62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                   57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                   61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
    static constexpr int FP[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                   38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                   36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                   34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
    const std::uint64_t ip = Permute(Load(block), IP, 64, 64);
    std::uint32_t l = static_cast<std::uint32_t>(ip >> 32), r = static_cast<std::uint32_t>(ip);
    for (int i = 0; i < 16; ++i) {
      // Decryption is the same sixteen rounds with the round keys taken from last to first.
      const std::uint32_t next = l ^ F(r, subkeys_[decrypt ? 15 - i : i]);
      l = r;
      r = next;
    }
    // The halves are joined with `r` in front, undoing the last round's swap. Without this the
    // same routine with reversed keys would not restore the block.
    const std::uint64_t out = Permute((static_cast<std::uint64_t>(r) << 32) | l, FP, 64, 64);
    // Writes the most significant byte first, the mirror of Load.
    for (int i = 0; i < 8; ++i) block[i] = static_cast<std::uint8_t>(out >> (56 - 8 * i));
  }

  // Each entry holds 48 bits, right-aligned, in the order encryption uses them.
  std::array<std::uint64_t, 16> subkeys_{};
};

// Decrypts a return file's CBC stream (initial block, full blocks, counted last block).
inline std::vector<std::uint8_t> TestDecryptCbc(const std::vector<std::uint8_t>& in, const std::uint8_t key16[16]) {
  std::vector<std::uint8_t> out;
  std::uint8_t chain[8];
  // The initial block is not decrypted; it only seeds the chain. The input must hold at least
  // these eight bytes.
  for (int i = 0; i < 8; ++i) chain[i] = in[i];
  // Bytes after the last whole block are left out.
  const std::size_t blocks = in.size() / 8;
  // Starts after the initial block, so an input of that block alone gives an empty result.
  for (std::size_t b = 1; b < blocks; ++b) {
    std::uint8_t block[8];
    for (int i = 0; i < 8; ++i) block[i] = in[8 * b + i];
    TestDes::Ede2Decrypt(key16, block);
    for (int i = 0; i < 8; ++i) block[i] ^= chain[i];
    // The next block is chained to this one's encrypted bytes, so they are read again from the
    // input, `block` having been overwritten by the decryption.
    for (int i = 0; i < 8; ++i) chain[i] = in[8 * b + i];
    if (b + 1 < blocks) {
      out.insert(out.end(), block, block + 8);
    } else {
      // The last block's final byte tells how many of its bytes are content: 3 keeps the first
      // three, 0 none. A count above 7 also keeps none. Content that fills whole blocks is thus
      // followed by one more block that counts 0.
      out.insert(out.end(), block, block + (block[7] <= 7 ? block[7] : 0));
    }
  }
  return out;
}

}  // namespace ovix::testing
