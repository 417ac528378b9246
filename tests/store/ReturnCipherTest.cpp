/*
 * Checks the encryption of return files: the key made from the digits of a number, the layout of
 * the ECB and CBC streams, and how broken input is handled. Expected blocks come from TestDes, a
 * separate implementation, so a mistake shared by encrypting and decrypting would still show. CBC
 * streams begin with an initial block from the random source, which is why tests that compare such
 * streams fix its seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "store/ReturnCipher.h"
#include "support/Fakes.h"
#include "support/TestDes.h"

namespace ovix {
namespace returncipertest_cpp {

using testing::TestDes;

ByteBuffer FromHex(const std::string& hex) {
  ByteBuffer out;
  // Takes two digits a byte; an odd last digit is dropped and an empty text gives no bytes.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const ByteBuffer& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (auto x : b) {
    s += d[x >> 4];
    s += d[x & 15];
  }
  return s;
}

// Two-key Triple DES takes 16 bytes, two DES keys of 8, so the first half of the 32-byte key is
// used.
ByteBuffer Key16(const std::string& text) {
  ByteBuffer k = DeriveFileKey(text, 32);
  k.resize(16);
  return k;
}

ByteBuffer Bytes(std::size_t n, std::uint8_t start = 1) {
  ByteBuffer b(n);
  // Steps of 7 make neighbouring bytes differ, so bytes out of place show up; the values wrap at
  // 256.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(start + i * 7);
  return b;
}

TEST(TestDesTest, PublishedVector) {
  // The worked example of the standard's literature.
  const ByteBuffer key = FromHex("133457799bbcdff1");
  ByteBuffer block = FromHex("0123456789abcdef");
  TestDes des(key.data());
  des.Encrypt(block.data());
  EXPECT_EQ(ToHex(block), "85e813540f0ab405");
  des.Decrypt(block.data());
  EXPECT_EQ(ToHex(block), "0123456789abcdef");
}

TEST(ReturnCipherTest, BlocksAreTwoKeyTripleDes) {
  const ByteBuffer key = Key16("123456782");
  const ByteBuffer plain = Bytes(8, 3);
  // ECB: one full block, then the counted last block holding nothing (count 0).
  const ByteBuffer enc = TripleDesEcbStream(plain, key, true);
  ASSERT_EQ(enc.size(), 16u);
  ByteBuffer expect = plain;
  TestDes::Ede2Encrypt(key.data(), expect.data());
  // Only the first block can be compared like this; the second is decrypted to see its filling and
  // its count.
  EXPECT_EQ(ByteBuffer(enc.begin(), enc.begin() + 8), expect);
  ByteBuffer last(enc.begin() + 8, enc.end());
  TestDes::Ede2Decrypt(key.data(), last.data());
  EXPECT_EQ(last, ByteBuffer(8, 0));
}

TEST(ReturnCipherTest, FramingSizes) {
  testing::SeededRandom random(7);
  const ByteBuffer key = Key16("1");
  struct Case {
    // The last block holds up to 7 bytes and their count, and is written even when no bytes are
    // left: 15 bytes make 16 in ECB, 16 make 24. CBC adds 8 for the initial block.
    std::size_t plain, cbc, ecb;
  } cases[] = {{0, 16, 8}, {1, 16, 8}, {7, 16, 8}, {8, 24, 16}, {15, 24, 16}, {16, 32, 24}, {1000, 1016, 1008}};
  for (const auto& c : cases) {
    const ByteBuffer p = Bytes(c.plain);
    const ByteBuffer cbc = TripleDesCbcStream(p, key, true);
    const ByteBuffer ecb = TripleDesEcbStream(p, key, true);
    EXPECT_EQ(cbc.size(), c.cbc) << c.plain;
    EXPECT_EQ(ecb.size(), c.ecb) << c.plain;
    EXPECT_EQ(TripleDesCbcStream(cbc, key, false), p) << c.plain;
    EXPECT_EQ(TripleDesEcbStream(ecb, key, false), p) << c.plain;
    // Bytes beyond the last whole block are ignored.
    ByteBuffer longer = cbc;
    longer.push_back(0xEE);
    EXPECT_EQ(TripleDesCbcStream(longer, key, false), p) << c.plain;
  }
}

TEST(ReturnCipherTest, InitialBlockComesFromTheRandomSource) {
  const ByteBuffer key = Key16("123456782");
  const ByteBuffer p = Bytes(40);
  ByteBuffer a, b, c;
  {
    // The object is not passed on: it serves as the random source while it exists, and the braces
    // end it before the next seed is set.
    testing::SeededRandom r(1);
    a = TripleDesCbcStream(p, key, true);
  }
  {
    testing::SeededRandom r(2);
    b = TripleDesCbcStream(p, key, true);
  }
  {
    testing::SeededRandom r(1);
    c = TripleDesCbcStream(p, key, true);
  }
  EXPECT_EQ(a, c);
  ASSERT_EQ(a.size(), b.size());
  // Chaining carries a different initial block into each block after it, so all 7 blocks of the 56
  // bytes must differ, though key and content are the same.
  for (std::size_t blk = 0; blk < a.size() / 8; ++blk) {
    EXPECT_NE(ByteBuffer(a.begin() + 8 * blk, a.begin() + 8 * blk + 8), ByteBuffer(b.begin() + 8 * blk, b.begin() + 8 * blk + 8))
        << "block " << blk;
  }
  EXPECT_EQ(TripleDesCbcStream(a, key, false), p);
  EXPECT_EQ(TripleDesCbcStream(b, key, false), p);
  // The independent implementation reads it the same way.
  EXPECT_EQ(testing::TestDecryptCbc(a, key.data()), p);
}

// Encrypting in place, after room for the initial block, gives the very stream the copying
// form gives from the same random source, whatever the room held before and however
// much spare capacity the buffer has.
TEST(ReturnCipherTest, EncryptingInPlaceGivesTheSameStream) {
  const ByteBuffer key = Key16("123456782");
  // Lengths on both sides of a block's end, where the last block changes its filling or a new one
  // is added.
  for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 1001u}) {
    const ByteBuffer p = Bytes(n);
    ByteBuffer expected;
    {
      testing::SeededRandom r(static_cast<unsigned>(n) + 3);
      expected = TripleDesCbcStream(p, key, true);
    }
    ByteBuffer buffer(kCbcHeadBytes + n + 64, 0xEE);
    // The content starts behind the room for the initial block. That room holds 0xEE, so reading
    // it instead of overwriting it would change the stream.
    std::copy(p.begin(), p.end(), buffer.begin() + kCbcHeadBytes);
    buffer.resize(kCbcHeadBytes + n);  // stale bytes stay in the spare capacity
    {
      testing::SeededRandom r(static_cast<unsigned>(n) + 3);
      TripleDesCbcEncryptInPlace(buffer, key);
    }
    EXPECT_EQ(buffer, expected) << n;
    EXPECT_EQ(TripleDesCbcStream(buffer, key, false), p) << n;
  }
  // One byte less than the initial block needs is refused.
  ByteBuffer tooShort(kCbcHeadBytes - 1, 0);
  EXPECT_THROW(TripleDesCbcEncryptInPlace(tooShort, key), ECipherException);
}

TEST(ReturnCipherTest, InputWithoutWholeBlocksIsRefused) {
  const ByteBuffer key = Key16("1");
  const ByteBuffer enc = TripleDesCbcStream(Bytes(20), key, true);
  // A CBC stream needs two whole blocks, the initial one and the counted last one, so even 15
  // bytes are too few. ECB needs just one, as the 8 bytes below show.
  for (std::size_t cut : {0u, 7u, 8u, 15u}) {
    const ByteBuffer shortData(enc.begin(), enc.begin() + static_cast<std::ptrdiff_t>(cut));
    try {
      TripleDesCbcStream(shortData, key, false);
      // Reached only when nothing was thrown, which EXPECT_THROW could also catch, but the message
      // is checked here too.
      ADD_FAILURE() << cut;
    } catch (const ECipherException& e) {
      EXPECT_STREQ(e.what(), "Invalid file format");
    }
  }
  EXPECT_THROW(TripleDesEcbStream(ByteBuffer(7, 1), key, false), ECipherException);
  EXPECT_NO_THROW(TripleDesEcbStream(ByteBuffer(8, 1), key, false));
}

TEST(ReturnCipherTest, LastBlockCountAboveSevenKeepsNothingOfIt) {
  const ByteBuffer key = Key16("42");
  // Two blocks whose last one decrypts to a count byte of 200.
  ByteBuffer first = Bytes(8, 9), last = {1, 2, 3, 4, 5, 6, 7, 200};
  // The blocks are encrypted by hand because the stream function would write a proper count. A
  // last block has room for 7 bytes, so 200 cannot be true and only the 8 bytes before it come
  // out.
  TestDes::Ede2Encrypt(key.data(), first.data());
  TestDes::Ede2Encrypt(key.data(), last.data());
  ByteBuffer enc(16);
  std::copy(first.begin(), first.end(), enc.begin());
  std::copy(last.begin(), last.end(), enc.begin() + 8);
  EXPECT_EQ(TripleDesEcbStream(enc, key, false), Bytes(8, 9));
  // A wrong key decrypts without an exception (the header check reports it).
  const ByteBuffer good = TripleDesCbcStream(Bytes(100), key, true);
  for (const char* other : {"43", "", "123456789"}) EXPECT_NO_THROW(TripleDesCbcStream(good, Key16(other), false));
}

TEST(ReturnCipherTest, KeyDerivation) {
  // Pinned digests: the same digits must always open the same files.
  struct Case {
    const char* text;
    const char* key32;
  } cases[] = {
      {"", "0bd132aa831c56ac1f92e61084a342d27e4f9a70b731ca1d0b76a3b9da8ece2c"},
      {"123456782", "0c9ca25cfb00eafaefc224eca751fad1cf7f85685d1b76ec8463909c5de4daeb"},
      {"12345678901234567", "c2cb4616520ca77252c7c932c5af942e760c2e7159a51e9df0b282f4c4a309c1"},
  };
  for (const auto& c : cases) {
    const ByteBuffer k32 = DeriveFileKey(c.text, 32);
    EXPECT_EQ(ToHex(k32), c.key32) << '"' << c.text << '"';
    const ByteBuffer k16 = DeriveFileKey(c.text, 16);
    // The 16-byte key is the first half of the 32-byte one, so both lengths come from a single
    // derivation.
    EXPECT_EQ(k16, ByteBuffer(k32.begin(), k32.begin() + 16));
  }
  EXPECT_NE(DeriveFileKey("123456782", 16), DeriveFileKey("123456783", 16));
  // The length of the text matters as well: a 0 added at its end gives another key.
  EXPECT_NE(DeriveFileKey("12345678", 16), DeriveFileKey("123456780", 16));
  // Only digits are kept, so a number typed with blanks or dashes leads to the same key as the
  // bare digits.
  EXPECT_EQ(KeyDigits("123 456 782"), "123456782");
  EXPECT_EQ(KeyDigits(" 12-3a/4\t"), "1234");
  EXPECT_EQ(KeyDigits("abc"), "");
}

}  // namespace returncipertest_cpp
}  // namespace ovix
