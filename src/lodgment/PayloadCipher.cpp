/*
 * Turns a pass phrase into a 16-byte key, encrypts a text under it in chained 8-byte blocks, and
 * encrypts short data such as the phrase itself with an RSA public key. BuildPassPhrase supplies
 * the phrase, DeriveCipherKey the key, and EncryptPayload applies a PayloadBlockTransform made
 * from that key. The RSA side parses a hexadecimal key with LoadTokenPublicKey or LoadPublicKeyHex
 * before EncryptWithPublicKey cuts the data into blocks. Nothing is shared between calls. Failures
 * raise ECryptoError, and HexText makes binary results printable.
 */
#include "lodgment/PayloadCipher.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include <vector>

#include "platform/Random.h"
#include "store/Dates.h"
#include "store/Format.h"
#include "store/PiFractionBytes.h"

namespace ovix::lodgment {


namespace payloadcipher_cpp {

// Assembles the word byte by byte, so the result does not depend on the byte order of the
// computer: 01 02 03 04 gives 0x04030201.
inline std::uint32_t LoadLE(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void StoreLE(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

inline void AppendLE(std::string& out, std::uint32_t v) {
  std::uint8_t b[4];
  StoreLE(b, v);
  out.append(reinterpret_cast<const char*>(b), 4);
}

// The mixing step of the key derivation, in place.
inline void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d) {
  a += d; d += a; a ^= a >> 7;
  b += a; a += b; b ^= b << 13;
  c += b; b += c; c ^= c >> 17;
  d += c; c += d; d ^= d << 9;
  a += d; d += a; a ^= a >> 3;
  b += a; a += b; b ^= b << 7;
  c += b; b += c; c ^= d >> 15;
  d += c; c += d; d ^= d << 11;
}

// Running state of the key derivation. Each byte fed goes both into a 256-byte digest and into
// four key words; keyIndex stays between 0 and 7, so bytes enter only k[0] and k[1] directly and
// reach the other two through the mixing.
struct KeyState {
  std::array<std::uint8_t, 256> digest = PiFractionBytes;
  unsigned digestIndex = 0;
  std::array<std::uint32_t, 4> k{0x55555555u, 0x55555555u, 0x55555555u, 0x55555555u};
  unsigned keyIndex = 0;

  void Feed(std::uint8_t x) {
    digest[digestIndex] ^= x;
    // Wraps after 256 bytes, so a longer phrase is XORed over the start of the digest again.
    digestIndex = (digestIndex + 1) & 0xFFu;
    k[keyIndex / 4] ^= static_cast<std::uint32_t>(x) << (8 * (keyIndex % 4));
    if (++keyIndex == 8) {
      // The words are loaded in reverse order and stored back in forward order, so after every
      // eighth byte the halves also change places. Without that, k[2] and k[3] would not take the
      // place where the next bytes enter.
      std::uint32_t a = k[3], b = k[2], c = k[1], d = k[0];
      for (int i = 0; i < 4; ++i) Mix(a, b, c, d);
      k[0] = a;
      k[1] = b;
      k[2] = c;
      k[3] = d;
      keyIndex = 0;
    }
  }
};

using SubkeyPairs = std::array<std::array<std::uint32_t, 2>, 16>;

// Each of the four seeds gives four pairs after eight rounds, 16 in all. The statements use values
// changed just before them, so their order is part of the result.
SubkeyPairs ExpandKey(const std::array<std::uint32_t, 4>& k) {
  SubkeyPairs pairs{};
  std::size_t next = 0;
  for (std::uint32_t s : {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu}) {
    std::uint32_t A = k[0], B = s, C = k[1], D = s, E = k[2], F = s, G = k[3], H = s;
    for (int i = 0; i < 8; ++i) {
      A ^= B << 11; D += A; B += C;
      B ^= C >> 2; E += B; C += D;
      C ^= D << 8; F += C; D += E;
      D ^= E >> 16; G += D; E += F;
      E ^= F << 10; H += E; F += G;
      F ^= G >> 4; A += F; G += H;
      G ^= H << 8; B += G; H += A;
      H ^= A >> 9; C += H; A += B;
    }
    pairs[next++] = {A, B};
    pairs[next++] = {C, D};
    pairs[next++] = {E, F};
    pairs[next++] = {G, H};
  }
  return pairs;
}

// Encrypts 16 bytes in place in eight rounds, round r taking pair r. Each round mixes the half w0,
// w1 with the pair, XORs the outcome into the other half and swaps the halves.
void EncryptDigestBlock(std::uint8_t* block, const SubkeyPairs& pairs) {
  std::uint32_t w0 = LoadLE(block), w1 = LoadLE(block + 4), w2 = LoadLE(block + 8), w3 = LoadLE(block + 12);
  for (int r = 0; r < 8; ++r) {
    std::uint32_t a = w0, b = pairs[static_cast<std::size_t>(r)][0], c = w1, d = pairs[static_cast<std::size_t>(r)][1];
    Mix(a, b, c, d);
    std::uint32_t a2 = c, b2 = d, c2 = a, d2 = b;
    Mix(a2, b2, c2, d2);
    const std::uint32_t t0 = b2 ^ a2 ^ w2;
    const std::uint32_t t1 = d2 ^ c2 ^ w3;
    w2 = w0;
    w3 = w1;
    w0 = t0;
    w1 = t1;
  }
  // The halves are stored crosswise, which undoes the swap made by the last round.
  StoreLE(block, w2);
  StoreLE(block + 4, w3);
  StoreLE(block + 8, w0);
  StoreLE(block + 12, w1);
}

// Frees the context on every way out. BN_CTX_new may return null, so the user must test ctx before
// relying on it.
struct BnCtx {
  BN_CTX* ctx = BN_CTX_new();
  ~BnCtx() { BN_CTX_free(ctx); }
};

[[noreturn]] void BadKey() { throw ECryptoError("Invalid Asymmetric Key"); }

// Reads a length at `pos` of `bytes[0, end)`.
std::size_t ReadLength(const std::vector<std::uint8_t>& bytes, std::size_t& pos, std::size_t end) {
  if (pos >= end) BadKey();
  const std::uint8_t first = bytes[pos++];
  // Below 0x80 the byte is the length itself; otherwise its low bits count the length bytes that
  // follow, most significant first. For example 0x81 0x80 means 128. A count of zero or above 4 is
  // refused.
  if (first < 0x80) return first;
  const std::size_t count = first - 0x80u;
  if (count == 0 || count > 4 || count > end - pos) BadKey();
  std::size_t len = 0;
  for (std::size_t i = 0; i < count; ++i) len = (len << 8) | bytes[pos++];
  return len;
}

// Reads one integer and moves pos past it. The caller owns the returned number and must free it.
BIGNUM* ReadInteger(const std::vector<std::uint8_t>& bytes, std::size_t& pos, std::size_t end) {
  if (pos >= end || bytes[pos++] != 0x02) BadKey();
  std::size_t len = ReadLength(bytes, pos, end);
  // Comparing with the room left, rather than adding len to pos, cannot overflow.
  if (len == 0 || len > end - pos) BadKey();
  std::size_t start = pos;
  pos += len;
  // A leading zero before a byte above 0x80 is a sign byte, not part of the number.
  if (len >= 2 && bytes[start] == 0x00 && bytes[start + 1] > 0x80) {
    ++start;
    --len;
  }
  BIGNUM* n = BN_lebin2bn(bytes.data() + start, static_cast<int>(len), nullptr);
  if (!n) BadKey();
  return n;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace payloadcipher_cpp


CipherKey DeriveCipherKey(std::string_view passPhrase) {
  payloadcipher_cpp::KeyState st;
  for (char c : passPhrase) st.Feed(static_cast<std::uint8_t>(c));
  // The phrase is closed with a 1 and then zeros up to the next multiple of eight, so the last
  // bytes are always mixed in. Five characters get 1, 0, 0; eight characters get a whole extra
  // group of 1 and seven zeros.
  const unsigned closing = 8 - st.keyIndex;
  st.Feed(1);
  for (unsigned i = 1; i < closing; ++i) st.Feed(0);
  const payloadcipher_cpp::SubkeyPairs pairs = payloadcipher_cpp::ExpandKey(st.k);
  for (std::size_t blk = 0; blk < 16; ++blk) payloadcipher_cpp::EncryptDigestBlock(st.digest.data() + 16 * blk, pairs);
  CipherKey key{};
  // The key is the encrypted first block of the digest. Phrase bytes after the sixteenth influence
  // it through the key words that made the pairs.
  std::copy(st.digest.begin(), st.digest.begin() + 16, key.begin());
  OPENSSL_cleanse(st.digest.data(), st.digest.size());
  OPENSSL_cleanse(st.k.data(), sizeof st.k);
  return key;
}

// Builds 18 subkeys, replaces them pair by pair, and keeps only the XOR of the even ones and of
// the odd ones, which is all that Apply needs.
PayloadBlockTransform::PayloadBlockTransform(const CipherKey& key) {
  std::array<std::uint32_t, 18> p{};
  for (std::size_t i = 0; i < 18; ++i) {
    const std::uint8_t* pi = PiFractionBytes.data() + 4 * i;
    const std::uint32_t initial = static_cast<std::uint32_t>(pi[0]) << 24 | static_cast<std::uint32_t>(pi[1]) << 16 |
                                  static_cast<std::uint32_t>(pi[2]) << 8 | pi[3];
    std::uint32_t keyWord = 0;
    // The key repeats every four words: subkey 0 takes key bytes 0 to 3, and subkey 4 takes them
    // again. Bytes are joined most significant first, unlike in the payload blocks.
    for (std::size_t j = 0; j < 4; ++j) keyWord = (keyWord << 8) | key[(4 * i + j) % 16];
    p[i] = initial ^ keyWord;
  }
  auto masks = [&p](std::uint32_t& even, std::uint32_t& odd) {
    even = 0;
    odd = 0;
    for (std::size_t i = 0; i < 18; i += 2) {
      even ^= p[i];
      odd ^= p[i + 1];
    }
  };
  std::uint32_t left = 0, right = 0;
  for (std::size_t i = 0; i < 18; i += 2) {
    std::uint32_t even = 0, odd = 0;
    // The masks are recomputed for every pair because the pairs replaced so far already count in
    // them. Moving this out of the loop would change the key schedule.
    masks(even, odd);
    left ^= even;
    right ^= odd;
    p[i] = left;
    p[i + 1] = right;
  }
  masks(evenMask_, oddMask_);
  OPENSSL_cleanse(p.data(), sizeof p);
}

std::string EncryptPayload(std::string_view plain, const CipherKey& key, const std::array<std::uint8_t, 8>& initialBlock) {
  const PayloadBlockTransform t(key);
  std::string out;
  out.reserve(8 * (plain.size() / 8 + 2));
  std::uint32_t chainL = payloadcipher_cpp::LoadLE(initialBlock.data());
  std::uint32_t chainR = payloadcipher_cpp::LoadLE(initialBlock.data() + 4);
  // The initial block is written in its transformed form, and the first block of text is chained
  // on that form.
  t.Apply(chainL, chainR);
  payloadcipher_cpp::AppendLE(out, chainL);
  payloadcipher_cpp::AppendLE(out, chainR);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.data());
  const std::size_t whole = plain.size() / 8;
  for (std::size_t i = 0; i < whole; ++i) {
    chainL ^= payloadcipher_cpp::LoadLE(bytes + 8 * i);
    chainR ^= payloadcipher_cpp::LoadLE(bytes + 8 * i + 4);
    t.Apply(chainL, chainR);
    payloadcipher_cpp::AppendLE(out, chainL);
    payloadcipher_cpp::AppendLE(out, chainR);
  }
  std::array<std::uint8_t, 8> closing{};
  const std::size_t rest = plain.size() % 8;
  std::copy(bytes + 8 * whole, bytes + plain.size(), closing.begin());
  // At most seven bytes remain, so the last byte is free for the count. Ten bytes of text give 24
  // bytes out, the closing block holding two bytes, five zeros and the count 2. A text of whole
  // blocks still gets a closing block, with count 0.
  closing[7] = static_cast<std::uint8_t>(rest);
  chainL ^= payloadcipher_cpp::LoadLE(closing.data());
  chainR ^= payloadcipher_cpp::LoadLE(closing.data() + 4);
  t.Apply(chainL, chainR);
  payloadcipher_cpp::AppendLE(out, chainL);
  payloadcipher_cpp::AppendLE(out, chainR);
  return out;
}

std::string EncryptPayload(std::string_view plain, const CipherKey& key) {
  std::array<std::uint8_t, 8> initial{};
  platform::random().Fill(initial.data(), initial.size());
  return EncryptPayload(plain, key, initial);
}

std::string DecryptPayload(std::string_view encrypted, const CipherKey& key) {
  // The shortest result, for an empty text, is the initial block and the closing block: 16 bytes.
  if (encrypted.size() < 16 || encrypted.size() % 8 != 0) throw ECryptoError("The encrypted lodgment has the wrong size");
  const PayloadBlockTransform t(key);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(encrypted.data());
  const std::size_t blocks = encrypted.size() / 8;
  std::string out;
  out.reserve(encrypted.size());
  // Only the written form of the initial block is needed for unchaining, so it is not transformed
  // back.
  std::uint32_t prevL = payloadcipher_cpp::LoadLE(bytes), prevR = payloadcipher_cpp::LoadLE(bytes + 4);
  std::array<std::uint8_t, 8> last{};
  for (std::size_t i = 1; i < blocks; ++i) {
    const std::uint32_t cl = payloadcipher_cpp::LoadLE(bytes + 8 * i), cr = payloadcipher_cpp::LoadLE(bytes + 8 * i + 4);
    std::uint32_t l = cl, r = cr;
    t.Apply(l, r);
    l ^= prevL;
    r ^= prevR;
    // The next block is unchained with the encrypted words, so these are kept and not the
    // decrypted ones.
    prevL = cl;
    prevR = cr;
    if (i + 1 < blocks) {
      payloadcipher_cpp::AppendLE(out, l);
      payloadcipher_cpp::AppendLE(out, r);
    } else {
      payloadcipher_cpp::StoreLE(last.data(), l);
      payloadcipher_cpp::StoreLE(last.data() + 4, r);
    }
  }
  const std::size_t rest = last[7];
  if (rest > 7) throw ECryptoError("The encrypted lodgment has a damaged closing block");
  for (std::size_t i = rest; i < 7; ++i)
    if (last[i] != 0) throw ECryptoError("The encrypted lodgment has a damaged closing block");
  out.append(reinterpret_cast<const char*>(last.data()), rest);
  return out;
}

// Owns both numbers. BN_free accepts null, so a key that was only partly read is released
// correctly too.
struct RsaPublicKey::Parts {
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  ~Parts() {
    BN_free(n);
    BN_free(e);
  }
};

RsaPublicKey::RsaPublicKey() : parts_(std::make_unique<Parts>()) {}
// The destructor and the moves are defined here because unique_ptr needs the complete Parts to
// delete it. A key that was moved from has no Parts, so it may only be assigned to or destroyed.
RsaPublicKey::~RsaPublicKey() = default;
RsaPublicKey::RsaPublicKey(RsaPublicKey&&) noexcept = default;
RsaPublicKey& RsaPublicKey::operator=(RsaPublicKey&&) noexcept = default;
int RsaPublicKey::ModulusBits() const { return parts_->n ? BN_num_bits(parts_->n) : 0; }

RsaPublicKey LoadPublicKeyHex(std::string_view hex) {
  if (hex.size() % 2 != 0) payloadcipher_cpp::BadKey();
  std::vector<std::uint8_t> bytes(hex.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hi = payloadcipher_cpp::HexDigit(hex[2 * i]), lo = payloadcipher_cpp::HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) payloadcipher_cpp::BadKey();
    bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  std::size_t pos = 0;
  if (bytes.empty() || bytes[pos++] != 0x30) payloadcipher_cpp::BadKey();
  const std::size_t len = payloadcipher_cpp::ReadLength(bytes, pos, bytes.size());
  if (len > bytes.size() - pos) payloadcipher_cpp::BadKey();
  const std::size_t end = pos + len;
  RsaPublicKey key;
  // Each number belongs to the key as soon as it is read, so nothing leaks when reading the
  // exponent throws.
  key.parts().n = payloadcipher_cpp::ReadInteger(bytes, pos, end);
  key.parts().e = payloadcipher_cpp::ReadInteger(bytes, pos, end);
  const BIGNUM* n = key.parts().n;
  const BIGNUM* e = key.parts().e;
  // A 1,024-bit odd modulus and an odd exponent from 3 to below the modulus; an exponent
  // of 1 would send the pass phrase as it is.
  if (BN_num_bits(n) != 1024 || !BN_is_odd(n) || !BN_is_odd(e) || BN_num_bits(e) < 2 || BN_cmp(e, n) >= 0)
    throw ECryptoError("Invalid RSA Key");
  return key;
}

RsaPublicKey LoadTokenPublicKey(std::string_view tokenKeyText) {
  if (tokenKeyText.size() < 2) payloadcipher_cpp::BadKey();
  return LoadPublicKeyHex(tokenKeyText.substr(0, tokenKeyText.size() - 2));
}

std::string EncryptRsaBlock(std::string_view data, const RsaPublicKey& key) {
  if (data.size() > RsaInputBlockSize) throw ECryptoError("RSA encoding error: too much data for block");
  if (!key.parts().n || !key.parts().e) throw ECryptoError("Invalid RSA Key");
  std::array<std::uint8_t, RsaOutputBlockSize> block{};
  std::copy(data.begin(), data.end(), block.begin());
  block[data.size()] = 0x00;
  std::size_t pos = data.size() + 1;
  std::array<std::uint8_t, 64> pool{};
  while (pos < 126) {
    platform::random().Fill(pool.data(), pool.size());
    for (std::uint8_t b : pool) {
      // Zero is skipped because the zero byte marks the end of the data. With 117 bytes of data
      // the padding fills positions 118 to 125, its minimum of eight bytes.
      if (pos >= 126) break;
      if (b >= 1 && b <= 253) block[pos++] = b;
    }
  }
  block[126] = 0x02;
  // This is the most significant byte. Being zero, it keeps the number below a 1,024-bit modulus,
  // as the exponentiation requires.
  block[127] = 0x00;
  payloadcipher_cpp::BnCtx ctx;
  BIGNUM* m = BN_lebin2bn(block.data(), static_cast<int>(block.size()), nullptr);
  BIGNUM* c = BN_new();
  OPENSSL_cleanse(block.data(), block.size());
  OPENSSL_cleanse(pool.data(), pool.size());
  std::string out(RsaOutputBlockSize, '\0');
  // Failures are collected in one flag so that both numbers are freed before anything is thrown.
  // The padded output keeps 128 bytes even when the result has leading zeros.
  const bool ok = m && c && ctx.ctx && BN_mod_exp(c, m, key.parts().e, key.parts().n, ctx.ctx) == 1 &&
                  BN_bn2lebinpad(c, reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size())) ==
                      static_cast<int>(out.size());
  BN_clear_free(m);
  BN_free(c);
  if (!ok) throw ECryptoError("Invalid RSA Key");
  return out;
}

std::string EncryptWithPublicKey(std::string_view data, const RsaPublicKey& key) {
  std::string out;
  std::size_t pos = 0;
  // The body runs once even for empty data, which therefore gives one block of 128 bytes. 118
  // bytes give two blocks, 256 bytes.
  do {
    const std::size_t take = std::min(RsaInputBlockSize, data.size() - pos);
    out += EncryptRsaBlock(data.substr(pos, take), key);
    pos += take;
  } while (pos < data.size());
  return out;
}

std::string HexText(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out(bytes.size() * 2, '0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    out[2 * i] = digits[b >> 4];
    out[2 * i + 1] = digits[b & 0x0F];
  }
  return out;
}

std::string BuildPassPhrase(std::string_view verifiedTfn, double moment, std::string_view birthDateText) {
  // The long time format names the 12-hour marker "tt"; the date module calls it "ampm".
  std::string timePattern = FormatSettings.LongTimeFormat;
  for (std::size_t p = timePattern.find("tt"); p != std::string::npos; p = timePattern.find("tt", p))
    timePattern.replace(p, 2, "ampm");
  std::string text(verifiedTfn);
  text += dates::FormatDateTime("dd/mm/yyyy", moment);
  text += ' ';
  text += dates::FormatDateTime(timePattern, moment);
  // In a dd/mm/yyyy text the year starts at index 6. A text of six characters or fewer adds
  // nothing.
  if (birthDateText.size() > 6) text += birthDateText.substr(6, 4);
  std::string phrase;
  phrase.reserve(text.size());
  for (char c : text)
    if (c != '/' && c != ' ') phrase += c;
  // The unfiltered text holds the same secrets as the phrase. The returned phrase is left for the
  // caller to wipe.
  WipeSecret(text);
  return phrase;
}

void WipeSecret(std::string& secret) {
  // Unlike a plain memset, OPENSSL_cleanse is not dropped by the optimiser when the text is not
  // read again.
  if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
  // Its room is given back too: a session that has been wiped holds no memory of it.
  std::string().swap(secret);
}

}  // namespace ovix::lodgment
