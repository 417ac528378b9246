#pragma once
// A second, separately written form of the lodgment payload cipher, for known answers in
// the tests and for the stand-in Fiscora library, which uses it to decrypt what the program
// sends. It shares no code with the program's cipher: it works its pi digits out itself,
// keeps its state as plain byte arrays and runs the subkey schedule through the
// transformation itself. Header-only, OpenSSL only.
#include <openssl/bn.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace ovix_reference_cipher {

using u32 = std::uint32_t;
using Bytes = std::vector<unsigned char>;

// 256 bytes of the fraction of pi, worked out as 16 * atan(1/5) - 4 * atan(1/239) in
// fixed point with 2,048 + 64 bits.
inline Bytes PiFraction256() {
  static Bytes cached;
  if (!cached.empty()) return cached;
  const int bits = 2048 + 64;
  BN_CTX* ctx = BN_CTX_new();
  auto arctanInverse = [&](unsigned long x) {
    BIGNUM* sum = BN_new();
    BIGNUM* term = BN_new();
    BIGNUM* q = BN_new();
    BN_zero(sum);
    BN_one(term);
    BN_lshift(term, term, bits);
    BN_div_word(term, x);
    const unsigned long x2 = x * x;
    for (unsigned long n = 1; !BN_is_zero(term); n += 2) {
      BN_copy(q, term);
      BN_div_word(q, n);
      if ((n / 2) % 2 == 0) BN_add(sum, sum, q);
      else BN_sub(sum, sum, q);
      BN_div_word(term, x2);
    }
    BN_free(term);
    BN_free(q);
    return sum;
  };
  BIGNUM* a = arctanInverse(5);
  BIGNUM* b = arctanInverse(239);
  BIGNUM* pi = BN_new();
  BN_mul_word(a, 16);
  BN_mul_word(b, 4);
  BN_sub(pi, a, b);
  BN_rshift(pi, pi, 64);  // 2 + 2,048 bits: "3." and the fraction
  BN_mask_bits(pi, 2048);  // the fraction alone
  Bytes out(256);
  BN_bn2binpad(pi, out.data(), 256);
  BN_free(a);
  BN_free(b);
  BN_free(pi);
  BN_CTX_free(ctx);
  cached = out;
  return out;
}

inline u32 Le(const unsigned char* p) { u32 v; std::memcpy(&v, p, 4); return v; }  // x86-64 is little-endian
inline void PutLe(unsigned char* p, u32 v) { std::memcpy(p, &v, 4); }

// The eight-line mixing of four words, one table row a line: x += y; y += x; x ^= z
// shifted (positive left, negative right), with x, y, z as indexes of a, b, c, d.

inline void Mix4(u32 v[4]) {
  // a=0 b=1 c=2 d=3; each line: x += y; y += x; x ^= z shifted
  static const int rows[8][5] = {
      {0, 3, 3, 0, -7},   // a += d; d += a; a ^= a >> 7
      {1, 0, 0, 1, 13},   // b += a; a += b; b ^= b << 13
      {2, 1, 1, 2, -17},  // c += b; b += c; c ^= c >> 17
      {3, 2, 2, 3, 9},    // d += c; c += d; d ^= d << 9
      {0, 3, 3, 0, -3},   // a += d; d += a; a ^= a >> 3
      {1, 0, 0, 1, 7},    // b += a; a += b; b ^= b << 7
      {2, 1, 1, 3, -15},  // c += b; b += c; c ^= d >> 15
      {3, 2, 2, 3, 11},   // d += c; c += d; d ^= d << 11
  };
  for (const auto& r : rows) {
    v[r[0]] += v[r[1]];
    v[r[2]] += v[r[0]];
    const u32 src = v[r[3]];
    v[r[0]] ^= r[4] > 0 ? src << r[4] : src >> -r[4];
  }
}

inline Bytes Key(const std::string& phrase) {
  Bytes digest = PiFraction256();
  unsigned char k[16];
  for (unsigned char& c : k) c = 0x55;
  size_t di = 0, ki = 0;
  auto feed = [&](unsigned char x) {
    digest[di] ^= x;
    di = (di + 1) % 256;
    k[ki] ^= x;
    ++ki;
    if (ki == 8) {
      u32 v[4] = {Le(k + 12), Le(k + 8), Le(k + 4), Le(k)};
      for (int i = 0; i < 4; ++i) Mix4(v);
      PutLe(k, v[0]);
      PutLe(k + 4, v[1]);
      PutLe(k + 8, v[2]);
      PutLe(k + 12, v[3]);
      ki = 0;
    }
  };
  for (unsigned char c : phrase) feed(c);
  const size_t pad = 8 - ki;
  for (size_t i = 0; i < pad; ++i) feed(i == 0 ? 1 : 0);

  // Sixteen subkey pairs from four rounds of an eight-word mix.
  std::vector<u32> pairs;
  const u32 fills[4] = {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu};
  for (u32 s : fills) {
    u32 x[8] = {Le(k), s, Le(k + 4), s, Le(k + 8), s, Le(k + 12), s};
    // Each step i: x[i] ^= x[i+1] shifted; x[i+3] += x[i]; x[i+1] += x[i+2].
    static const int shifts[8] = {11, -2, 8, -16, 10, -4, 8, -9};
    for (int round = 0; round < 8; ++round) {
      for (int i = 0; i < 8; ++i) {
        const u32 nb = x[(i + 1) % 8];
        x[i] ^= shifts[i] > 0 ? nb << shifts[i] : nb >> -shifts[i];
        x[(i + 3) % 8] += x[i];
        x[(i + 1) % 8] += x[(i + 2) % 8];
      }
    }
    for (u32 w : x) pairs.push_back(w);
  }

  for (size_t blk = 0; blk < 256; blk += 16) {
    u32 w[4] = {Le(&digest[blk]), Le(&digest[blk + 4]), Le(&digest[blk + 8]), Le(&digest[blk + 12])};
    for (int r = 0; r < 8; ++r) {
      u32 m[4] = {w[0], pairs[2 * r], w[1], pairs[2 * r + 1]};
      Mix4(m);
      u32 m2[4] = {m[2], m[3], m[0], m[1]};
      Mix4(m2);
      const u32 n0 = m2[1] ^ m2[0] ^ w[2];
      const u32 n1 = m2[3] ^ m2[2] ^ w[3];
      w[2] = w[0];
      w[3] = w[1];
      w[0] = n0;
      w[1] = n1;
    }
    PutLe(&digest[blk], w[2]);
    PutLe(&digest[blk + 4], w[3]);
    PutLe(&digest[blk + 8], w[0]);
    PutLe(&digest[blk + 12], w[1]);
  }
  return Bytes(digest.begin(), digest.begin() + 16);
}

// The subkey array after its schedule, and the transformation through it.
struct Schedule {
  u32 p[18];
  // Eighteen alternate steps over the halves; the round function's contributions cancel.
  void Transform(u32& l, u32& r) const {
    for (int i = 0; i < 18; ++i) (i % 2 == 0 ? l : r) ^= p[i];
  }
};

inline Schedule MakeSchedule(const Bytes& key) {
  const Bytes pi = PiFraction256();
  Schedule s{};
  for (int i = 0; i < 18; ++i) {
    u32 init = 0, kw = 0;
    for (int j = 0; j < 4; ++j) {
      init = init << 8 | pi[4 * i + j];
      kw = kw << 8 | key[(4 * i + j) % key.size()];
    }
    s.p[i] = init ^ kw;
  }
  u32 l = 0, r = 0;
  for (int i = 0; i < 18; i += 2) {
    s.Transform(l, r);
    s.p[i] = l;
    s.p[i + 1] = r;
  }
  return s;
}

inline Bytes Encrypt(const Bytes& plain, const Bytes& key, const unsigned char iv[8]) {
  const Schedule s = MakeSchedule(key);
  Bytes out;
  u32 cl = Le(iv), cr = Le(iv + 4);
  s.Transform(cl, cr);
  auto put = [&](u32 l, u32 r) {
    unsigned char b[8];
    PutLe(b, l);
    PutLe(b + 4, r);
    out.insert(out.end(), b, b + 8);
  };
  put(cl, cr);
  Bytes padded = plain;
  const size_t rest = plain.size() % 8;
  padded.resize(plain.size() - rest + 8, 0);
  padded.back() = static_cast<unsigned char>(rest);
  for (size_t i = 0; i < padded.size(); i += 8) {
    cl ^= Le(&padded[i]);
    cr ^= Le(&padded[i + 4]);
    s.Transform(cl, cr);
    put(cl, cr);
  }
  return out;
}

// Empty result and false when the text cannot be a payload.
inline bool Decrypt(const Bytes& enc, const Bytes& key, Bytes& plain) {
  plain.clear();
  if (enc.size() < 16 || enc.size() % 8) return false;
  const Schedule s = MakeSchedule(key);
  for (size_t i = 8; i < enc.size(); i += 8) {
    u32 l = Le(&enc[i]), r = Le(&enc[i + 4]);
    s.Transform(l, r);
    l ^= Le(&enc[i - 8]);
    r ^= Le(&enc[i - 4]);
    unsigned char b[8];
    PutLe(b, l);
    PutLe(b + 4, r);
    plain.insert(plain.end(), b, b + 8);
  }
  const unsigned rest = plain.back();
  if (rest > 7) return false;
  plain.resize(plain.size() - 8 + rest);
  return true;
}

// The RSA block read back with the private exponent: the bytes below the zero byte that
// ends them, with 0x02, 0x00 at the top and padding bytes from 1 to 253 between.
inline bool OpenRsaBlock(const Bytes& block128, const BIGNUM* n, const BIGNUM* d, std::string& data) {
  if (block128.size() != 128) return false;
  BN_CTX* ctx = BN_CTX_new();
  BIGNUM* c = BN_lebin2bn(block128.data(), 128, nullptr);
  BIGNUM* m = BN_new();
  Bytes plain(128);
  bool ok = BN_cmp(c, n) < 0 && BN_mod_exp(m, c, d, n, ctx) == 1 && BN_bn2lebinpad(m, plain.data(), 128) == 128;
  BN_CTX_free(ctx);
  BN_free(c);
  BN_clear_free(m);
  if (!ok || plain[127] != 0 || plain[126] != 2) return false;
  size_t i = 126;
  while (i > 0 && plain[i - 1] != 0) {
    if (plain[i - 1] > 253) return false;
    --i;
  }
  if (i == 0) return false;
  data.assign(plain.begin(), plain.begin() + static_cast<long>(i - 1));
  return true;
}

}  // namespace ovix_reference_cipher
