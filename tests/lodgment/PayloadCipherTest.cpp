// The payload cipher against a separately written form of the same algorithms, plus a few
// pinned answers, the RSA block read back with the private key, and damaged key texts.
#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>
#include <vector>

#include "lodgment/PayloadCipher.h"
#include "lodgment/ReferencePayloadCipher.h"
#include "store/Dates.h"
#include "store/Format.h"
#include "support/Fakes.h"

namespace ovix::testing {
namespace payloadciphertest_cpp {

namespace ref = ovix_reference_cipher;
using namespace ovix::lodgment;

// Checks the payload cipher from both ends: what the program encrypts must match the reference
// form byte for byte or be opened by it, and what the program decrypts must give the plain text
// back. A pass phrase becomes a 16-byte key, the key drives the chained blocks, and phrases are
// also sent through an RSA block under a public key read from hexadecimal text. The RSA tests
// share one generated key pair, made at first use, and build their key texts from it with the
// small hex helpers.
ref::Bytes AsBytes(std::string_view s) { return ref::Bytes(s.begin(), s.end()); }
std::string AsText(const ref::Bytes& b) { return std::string(b.begin(), b.end()); }
ref::Bytes KeyBytes(const CipherKey& k) { return ref::Bytes(k.begin(), k.end()); }

// Each character depends on its index alone, so a shorter sample is the start of a longer one.
// Indexes 0, 1, 2 and 3 pick places 0, 7, 14 and 22 % 16 = 6, which are ^, 4, a carriage return
// and 3.
std::string Sample(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>("^ABC1234567890\r\n"[(i * 7 + i / 3) % 16]);
  return s;
}

TEST(PayloadCipherKey, PiTableMatchesComputedDigits) {
  const ref::Bytes pi = ref::PiFraction256();
  ASSERT_EQ(pi.size(), 256u);
  // Two forms could agree on wrong digits, so two bytes are also held against the known expansion
  // 3.243F6A88.
  EXPECT_EQ(pi[0], 0x24);
  EXPECT_EQ(pi[3], 0x88);
  EXPECT_EQ(ref::Bytes(PiFractionBytes.begin(), PiFractionBytes.end()), pi);
}

TEST(PayloadCipherKey, MatchesReferenceForPassPhrasesOfEveryShape) {
  // In the reference a 1 and then zeros fill the phrase up to a multiple of eight, and at least
  // one closing byte is added. Seven characters take only the 1; eight take the 1 and seven zeros.
  // The bytes 0xFF and 0x80 would show a sign extension of char, and the given length keeps the
  // zero byte inside the phrase.
  const std::vector<std::string> phrases = {
      "",  // only the closing bytes
      "7",
      "1234567",    // closing byte lands on the last key byte
      "12345678",   // a whole group: a full group of closing bytes follows
      "123456789",
      "12345678214122026" "9:05:03AM1975",
      std::string(117, 'Z'),
      std::string("\xFF\x80\x01\x00 high bytes", 16),
      std::string(300, '9'),  // wraps the digest index
  };
  for (const auto& p : phrases) {
    SCOPED_TRACE(p.size());
    EXPECT_EQ(KeyBytes(DeriveCipherKey(p)), ref::Key(p));
  }
  EXPECT_NE(DeriveCipherKey("12345678"), DeriveCipherKey("12345679"));
}

TEST(PayloadCipherKey, PinnedAnswers) {
  // Worked out once with the reference form; a change here breaks every lodgment.
  EXPECT_EQ(HexText(std::string_view(reinterpret_cast<const char*>(DeriveCipherKey("1234567821412202611:20:33AM1975").data()), 16)),
            "5D9FEE430116B4DAF573365341CE3853");
  const CipherKey key = DeriveCipherKey("1234567821412202611:20:33AM1975");
  const PayloadBlockTransform t(key);
  // The reference's eighteen steps xor the even subkey entries into one half and the odd entries
  // into the other, so the transformation comes down to one mask for each half. Pinning both shows
  // a change in the schedule apart from the chaining.
  EXPECT_EQ(Format("%.8x %.8x", {static_cast<long long>(t.EvenMask()), static_cast<long long>(t.OddMask())}),
            "342A903E 8FF1DDFE");
  const std::array<std::uint8_t, 8> iv = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  // Nineteen bytes give four blocks: the transformed initial block, two whole blocks and a closing
  // block with the last three bytes. That is 32 bytes, or 64 digits.
  EXPECT_EQ(HexText(EncryptPayload("^TFN123456782\r\n^ZZZ", key, iv)), "2EA27E4266672D714E661238A988EFCA45C00F346558141B210A7F009B85E597");
}

TEST(PayloadCipherTransform, MatchesReferenceScheduleAndIsItsOwnInverse) {
  for (const char* phrase : {"", "abc", "1234567821412202611:20:33AM1975"}) {
    const CipherKey key = DeriveCipherKey(phrase);
    const ref::Schedule s = ref::MakeSchedule(KeyBytes(key));
    const PayloadBlockTransform t(key);
    std::uint32_t l = 0x01234567, r = 0x89ABCDEF, rl = l, rr = r;
    t.Apply(l, r);
    s.Transform(rl, rr);
    EXPECT_EQ(l, rl);
    EXPECT_EQ(r, rr);
    // A second pass xors the same words in again, which cancels the first. Decryption relies on
    // this, because it runs the same transformation as encryption.
    t.Apply(l, r);
    EXPECT_EQ(l, 0x01234567u);
    EXPECT_EQ(r, 0x89ABCDEFu);
  }
}

TEST(PayloadCipherChaining, MatchesReferenceForEveryRemainder) {
  const CipherKey key = DeriveCipherKey("1234567821412202611:20:33AM1975");
  const std::array<std::uint8_t, 8> iv = {1, 2, 3, 4, 250, 251, 252, 253};
  // The lengths lie on both sides of the block edges, because a closing block is added even when
  // nothing remains.
  for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 1000u, 4099u}) {
    SCOPED_TRACE(n);
    const std::string plain = Sample(n);
    const std::string enc = EncryptPayload(plain, key, iv);
    // One block for the initial value, n / 8 whole blocks and one closing block: 7 bytes give 16,
    // 8 give 24 and 4,099 give 8 * 514 = 4,112.
    EXPECT_EQ(enc.size(), 8 * (n / 8 + 2));
    EXPECT_EQ(AsBytes(enc), ref::Encrypt(AsBytes(plain), KeyBytes(key), iv.data()));
    ref::Bytes back;
    ASSERT_TRUE(ref::Decrypt(AsBytes(enc), KeyBytes(key), back));
    EXPECT_EQ(AsText(back), plain);
    EXPECT_EQ(DecryptPayload(enc, key), plain);
  }
}

TEST(PayloadCipherChaining, ClosingBlockCarriesTheRemainder) {
  const CipherKey key = DeriveCipherKey("closing");
  const ref::Schedule s = ref::MakeSchedule(KeyBytes(key));
  const std::array<std::uint8_t, 8> iv{};
  // The closing block before chaining: transform the last block and undo the chaining.
  auto closing = [&](const std::string& plain) {
    const ref::Bytes enc = AsBytes(EncryptPayload(plain, key, iv));
    // Even an empty text gives two blocks, so there is a block before this one to undo the
    // chaining with.
    const std::size_t at = enc.size() - 8;
    ref::u32 l = ref::Le(&enc[at]), r = ref::Le(&enc[at + 4]);
    s.Transform(l, r);
    l ^= ref::Le(&enc[at - 8]);
    r ^= ref::Le(&enc[at - 4]);
    ref::Bytes b(8);
    ref::PutLe(b.data(), l);
    ref::PutLe(b.data() + 4, r);
    return b;
  };
  // Sixteen bytes leave no remainder, so the closing block holds no data and a count of 0.
  EXPECT_EQ(closing(Sample(16)), ref::Bytes(8, 0));
  // 23 is two whole blocks and 7 bytes, the largest remainder: the data fills every place but the
  // last, which holds the count.
  const std::string seven = Sample(23);
  ref::Bytes expect(seven.end() - 7, seven.end());
  expect.push_back(7);
  EXPECT_EQ(closing(seven), expect);
}

TEST(PayloadCipherChaining, ThousandBytesGiveTheAnnouncedSizes) {
  // 1,000 bytes are 125 whole blocks; with the initial and closing blocks that makes 127 * 8 =
  // 1,016 bytes, and twice as many digits.
  const std::string enc = EncryptPayload(Sample(1000), DeriveCipherKey("x"));
  EXPECT_EQ(enc.size(), 1016u);
  EXPECT_EQ(HexText(enc).size(), 2032u);
}

TEST(PayloadCipherChaining, InitialBlockComesFromTheRandomSource) {
  const CipherKey key = DeriveCipherKey("x");
  SeededRandom random(7);
  const std::string a = EncryptPayload("same text", key);
  const std::string b = EncryptPayload("same text", key);
  // The first eight bytes are the transformed initial block, so a difference here means a new one
  // was drawn. It travels with the text, which is why decryption needs only the key.
  EXPECT_NE(a.substr(0, 8), b.substr(0, 8));
  EXPECT_NE(a, b);
  EXPECT_EQ(DecryptPayload(a, key), "same text");
  EXPECT_EQ(DecryptPayload(b, key), "same text");
}

TEST(PayloadCipherChaining, DecryptRefusesDamagedTexts) {
  const CipherKey key = DeriveCipherKey("x");
  // The shortest payload is 16 bytes, an initial and a closing block, so an empty text and a
  // single block are refused, as is a length that is no multiple of eight.
  EXPECT_THROW(DecryptPayload("", key), ECryptoError);
  EXPECT_THROW(DecryptPayload(std::string(8, 'a'), key), ECryptoError);
  EXPECT_THROW(DecryptPayload(std::string(17, 'a'), key), ECryptoError);
  std::string enc = EncryptPayload("abc", key);
  // Chaining carries a changed bit to the same place in the plain block: the count 3 of "abc"
  // becomes 3 ^ 0x40 = 67, above the highest count of 7.
  enc[enc.size() - 1] ^= 0x40;  // the count byte of the closing block
  EXPECT_THROW(DecryptPayload(enc, key), ECryptoError);
}

TEST(Hex, TwoUpperCaseDigitsPerByte) {
  // The length is given because the text starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(HexText(std::string("\x00\x0f\xa0\xff", 4)), "000FA0FF");
  EXPECT_EQ(HexText(""), "");
}

// ---- RSA ----

struct TestKey {
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  BIGNUM* d = nullptr;
};

// One 1,024-bit key pair whose modulus has a lowest byte above 0x80 (for the sign byte case).
const TestKey& Key1024() {
  // Generated once and kept until the process ends, so the tests share the numbers and must not
  // free them.
  static TestKey key = [] {
    TestKey k;
    for (int tries = 0; tries < 64; ++tries) {
      EVP_PKEY* pkey = EVP_RSA_gen(1024);
      BN_free(k.n);
      BN_free(k.e);
      BN_free(k.d);
      // EVP_PKEY_get_bn_param allocates a number only when the pointer is null, so the freed
      // pointers must be cleared before the next three calls.
      k = {};
      EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &k.n);
      EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_E, &k.e);
      EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_D, &k.d);
      EVP_PKEY_free(pkey);
      std::vector<unsigned char> le(static_cast<std::size_t>(BN_num_bytes(k.n)));
      BN_bn2lebinpad(k.n, le.data(), static_cast<int>(le.size()));
      // A modulus is odd, and 64 of the 128 odd byte values lie above 0x80, so about every second
      // try succeeds.
      if (le[0] > 0x80) break;
    }
    return k;
  }();
  return key;
}

std::string LeHex(const BIGNUM* b) {
  // BN_num_bytes counts no leading zero bytes, and the lowest byte comes first: the exponent 65537
  // becomes 010001.
  std::vector<unsigned char> v(static_cast<std::size_t>(BN_num_bytes(b)));
  BN_bn2lebinpad(b, v.data(), static_cast<int>(v.size()));
  return HexText(std::string(v.begin(), v.end()));
}

std::string Len(std::size_t n) {
  // Lengths below 0x80 take one byte; longer ones follow a byte that tells how many length bytes
  // come, highest first. The 128-byte modulus gives 8180, and a body of 300 bytes would give
  // 82012C.
  if (n < 0x80) return HexText(std::string(1, static_cast<char>(n)));
  if (n < 0x100) return "81" + HexText(std::string(1, static_cast<char>(n)));
  return "82" + HexText(std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)});
}

// The content goes in as given, lowest byte first and without an added sign byte, so a test can
// place a zero or a wrong value exactly where it wants it.
std::string Integer(const std::string& contentHex) { return "02" + Len(contentHex.size() / 2) + contentHex; }
std::string Sequence(const std::string& bodyHex) { return "30" + Len(bodyHex.size() / 2) + bodyHex; }
std::string KeyText(const std::string& modulusHex, const std::string& exponentHex) {
  return Sequence(Integer(modulusHex) + Integer(exponentHex));
}

TEST(PayloadCipherRsa, PassPhraseReadsBackWithThePrivateKey) {
  const TestKey& k = Key1024();
  // A byte 7F follows the sequence here, and the token form must still load the full modulus.
  const RsaPublicKey key = LoadTokenPublicKey(KeyText(LeHex(k.n), LeHex(k.e)) + "7F");
  EXPECT_EQ(key.ModulusBits(), 1024);
  // 117 is the longest phrase for a 128-byte block: two bytes at the top, eight padding bytes and
  // the zero that ends them take the other 11.
  for (const std::string& phrase : {std::string(), std::string("1234567821412202611:20:33AM1975"), std::string(117, 'Q')}) {
    SCOPED_TRACE(phrase.size());
    const std::string block = EncryptRsaBlock(phrase, key);
    ASSERT_EQ(block.size(), 128u);
    std::string back;
    ASSERT_TRUE(ref::OpenRsaBlock(AsBytes(block), k.n, k.d, back));
    EXPECT_EQ(back, phrase);
    EXPECT_EQ(HexText(block).size(), 256u);
  }
}

// A random source that gives mostly the bytes the padding must not use.
class HostileRandom final : public platform::Random {
 public:
  // The object installs itself, so it must be alive during the encryption; the destructor takes
  // the pointer out again before it would dangle.
  HostileRandom() { platform::InstallRandom(this); }
  ~HostileRandom() override { platform::InstallRandom(nullptr); }
  void Fill(std::uint8_t* out, std::size_t count) override {
    // Only 17, 253 and 1 of these ten are allowed as padding, and 1 and 253 are the ends of the
    // range.
    static const std::uint8_t cycle[] = {0, 254, 255, 0, 255, 17, 254, 0, 253, 1};
    for (std::size_t i = 0; i < count; ++i) out[i] = cycle[next_++ % sizeof cycle];
  }

 private:
  // The position carries on between calls. Starting again at 0 each time would give a caller that
  // redraws one byte the same 0 without end.
  std::size_t next_ = 0;
};

TEST(PayloadCipherRsa, PaddingBytesLieFromOneTo253) {
  HostileRandom random;
  const TestKey& k = Key1024();
  const RsaPublicKey key = LoadPublicKeyHex(KeyText(LeHex(k.n), LeHex(k.e)));
  // Three data bytes leave 122 padding bytes, so the cycle is run through many times. A zero among
  // them would end the padding early and make the text read back longer than "abc".
  const std::string block = EncryptRsaBlock("abc", key);
  std::string back;
  // OpenRsaBlock refuses padding outside 1..253 and a block without the 0x02 0x00 top.
  ASSERT_TRUE(ref::OpenRsaBlock(AsBytes(block), k.n, k.d, back));
  EXPECT_EQ(back, "abc");
}

TEST(PayloadCipherRsa, LongInputIsCutIntoBlocksAndOneBlockRefusesMore) {
  const TestKey& k = Key1024();
  const RsaPublicKey key = LoadPublicKeyHex(KeyText(LeHex(k.n), LeHex(k.e)));
  // Caught by hand because EXPECT_THROW checks the type of an exception but not its message.
  try {
    EncryptRsaBlock(std::string(118, 'x'), key);
    ADD_FAILURE() << "no exception";
  } catch (const ECryptoError& e) {
    EXPECT_STREQ(e.what(), "RSA encoding error: too much data for block");
  }
  const std::string data = Sample(200);
  // 200 bytes are cut into 117 and 83, and each part fills a 128-byte block of its own.
  const std::string out = EncryptWithPublicKey(data, key);
  ASSERT_EQ(out.size(), 256u);
  std::string first, second;
  ASSERT_TRUE(ref::OpenRsaBlock(AsBytes(out.substr(0, 128)), k.n, k.d, first));
  ASSERT_TRUE(ref::OpenRsaBlock(AsBytes(out.substr(128)), k.n, k.d, second));
  EXPECT_EQ(first + second, data);
  EXPECT_EQ(first.size(), 117u);
}

TEST(PayloadCipherRsa, SignByteBeforeAHighByteIsSkippedOtherwiseKept) {
  const TestKey& k = Key1024();
  // The modulus's lowest byte is above 0x80: a zero in front of it is a sign byte.
  const RsaPublicKey key = LoadPublicKeyHex(KeyText("00" + LeHex(k.n), LeHex(k.e)));
  std::string back;
  // Reading back with the original modulus shows that the zero was dropped; kept as the lowest
  // byte, it would have made the modulus 256 times as large.
  ASSERT_TRUE(ref::OpenRsaBlock(AsBytes(EncryptRsaBlock("pp", key)), k.n, k.d, back));
  EXPECT_EQ(back, "pp");
  // A zero before 0x01 stays as the lowest byte: exponent 0x01000100, which is even.
  try {
    LoadPublicKeyHex(KeyText(LeHex(k.n), "00010001"));
    ADD_FAILURE() << "no exception";
  } catch (const ECryptoError& e) {
    EXPECT_STREQ(e.what(), "Invalid RSA Key");
  }
}

TEST(PayloadCipherRsa, DamagedKeyTextsAreRefusedWithTheirMessage) {
  const TestKey& k = Key1024();
  const std::string n = LeHex(k.n), e = LeHex(k.e);
  const std::string good = KeyText(n, e);
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::string shortModulus = n.substr(0, 128);  // 512 bits
  // The message tells two kinds of damage apart: text that does not parse as a sequence of two
  // integers gives the first, and well-formed text with unusable numbers gives the second. In the
  // five-byte case 0x85 announces five length bytes, which the ten zeros supply.
  const std::vector<Case> cases = {
      {"empty", "", "Invalid Asymmetric Key"},
      {"odd digit count", good + "0", "Invalid Asymmetric Key"},
      {"not hexadecimal", "30ZZ", "Invalid Asymmetric Key"},
      {"not a sequence", "31" + good.substr(2), "Invalid Asymmetric Key"},
      {"cut short", good.substr(0, good.size() - 2), "Invalid Asymmetric Key"},
      {"sequence only", "3000", "Invalid Asymmetric Key"},
      {"integer tag", Sequence("03" + Integer(n).substr(2) + Integer(e)), "Invalid Asymmetric Key"},
      {"length of five bytes", Sequence("0285" + std::string(10, '0') + Integer(e)), "Invalid Asymmetric Key"},
      {"empty integer", Sequence("0200" + Integer(e)), "Invalid Asymmetric Key"},
      {"missing exponent", Sequence(Integer(n)), "Invalid Asymmetric Key"},
      {"512-bit modulus", KeyText(shortModulus, e), "Invalid RSA Key"},
      {"exponent 1", KeyText(n, "01"), "Invalid RSA Key"},
      {"even modulus", KeyText("00" + n.substr(2), e), "Invalid RSA Key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      LoadPublicKeyHex(c.text);
      ADD_FAILURE() << "no exception";
    } catch (const ECryptoError& ex) {
      EXPECT_STREQ(ex.what(), c.message);
    }
  }
  // Bytes after the structure are ignored.
  EXPECT_EQ(LoadPublicKeyHex(good + "DEADBEEF").ModulusBits(), 1024);
  EXPECT_THROW(LoadTokenPublicKey("3"), ECryptoError);
}

TEST(PassPhrase, NumberDateTimeAndBirthYearWithoutSeparators) {
  // A moment is a day number plus a fraction of a day; 9:05:03 is 32,703 of 86,400 seconds.
  const double moment = dates::EncodeDate(2026, 12, 14) + (9 * 3600 + 5 * 60 + 3) / 86400.0;
  // The parts follow each other as number, day, time and year: 123456782, 14122026, 9:05:03AM,
  // 1975. The hour has no leading zero, and a birth date that is empty or has a two-digit year
  // adds nothing.
  struct Case {
    std::string tfn;
    std::string birth;
    std::string expect;
  } cases[] = {
      {"123456782", "03/02/1975", "123456782141220269:05:03AM1975"},
      {"123456782", "", "123456782141220269:05:03AM"},
      {"", "3/2/75", "141220269:05:03AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildPassPhrase(c.tfn, moment, c.birth), c.expect);
  // One second before midnight, where a time rounded upwards would fall on the next day. Day and
  // month keep their zeros: 02012026.
  const double evening = dates::EncodeDate(2026, 1, 2) + (23 * 3600 + 59 * 60 + 59) / 86400.0;
  EXPECT_EQ(BuildPassPhrase("1", evening, "01/01/2000"), "10201202611:59:59PM2000");
}

TEST(PassPhrase, WipeLeavesNothing) {
  // A short secret (held in the string itself) and a long one (in memory of its own, which
  // is given back).
  for (std::string s : {std::string("secret"), std::string(300, 's')}) {
    // The loop copies each string because the elements of an initializer list are const and the
    // wipe changes its argument.
    WipeSecret(s);
    EXPECT_TRUE(s.empty());
    // The capacity of a fresh string means the separate memory of the long secret was released,
    // not just marked as empty.
    EXPECT_EQ(s.capacity(), std::string().capacity());
  }
}

}  // namespace payloadciphertest_cpp
}  // namespace ovix::testing
