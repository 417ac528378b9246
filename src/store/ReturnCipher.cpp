#include "store/ReturnCipher.h"

#include "store/PiFractionBytes.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/Random.h"

namespace ovix {

namespace returncipher_cpp {

using u32 = std::uint32_t;


struct Quad {
  u32 a, b, c, d;
};

// One pass of the eight mixing lines.
Quad Mix(Quad q) {
  u32 A = q.a, B = q.b, C = q.c, D = q.d;
  A += D; D += A; A ^= (A >> 7);
  B += A; A += B; B ^= (B << 13);
  C += B; B += C; C ^= (C >> 17);
  D += C; C += D; D ^= (D << 9);
  A += D; D += A; A ^= (A >> 3);
  B += A; A += B; B ^= (B << 7);
  C += B; B += C; C ^= (D >> 15);
  D += C; C += D; D ^= (D << 11);
  return {A, B, C, D};
}

u32 LoadWord(const std::uint8_t* p) {
  return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
         (static_cast<u32>(p[3]) << 24);
}

void StoreWord(std::uint8_t* p, u32 w) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
  p[2] = static_cast<std::uint8_t>(w >> 16);
  p[3] = static_cast<std::uint8_t>(w >> 24);
}

class KeyDigest {
 public:
  KeyDigest() {
    std::memcpy(digest_, PiFractionBytes.data(), sizeof digest_);
    for (int w = 0; w < 4; ++w) StoreWord(block_ + 4 * w, 0x55555555u);
  }

  void Feed(std::uint8_t b) {
    digest_[i_] ^= b;
    i_ = (i_ + 1) % 256;
    block_[j_] ^= b;
    if (++j_ == 8) {
      u32 W0 = LoadWord(block_), W1 = LoadWord(block_ + 4), W2 = LoadWord(block_ + 8), W3 = LoadWord(block_ + 12);
      Quad q{W3, W2, W1, W0};
      for (int k = 0; k < 4; ++k) q = Mix(q);
      StoreWord(block_, q.a);
      StoreWord(block_ + 4, q.b);
      StoreWord(block_ + 8, q.c);
      StoreWord(block_ + 12, q.d);
      j_ = 0;
    }
  }

  ByteBuffer Finish(std::size_t n) {
    static constexpr std::uint8_t kTail[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    const std::size_t count = 8 - j_;
    for (std::size_t k = 0; k < count; ++k) Feed(kTail[k]);
    std::array<u32, 32> sk = Subkeys();
    for (int blk = 0; blk < 16; ++blk) EncryptBlock(digest_ + 16 * blk, sk);
    if (n > sizeof digest_) n = sizeof digest_;
    return ByteBuffer(digest_, digest_ + n);
  }

 private:
  std::array<u32, 32> Subkeys() const {
    const u32 K0 = LoadWord(block_), K1 = LoadWord(block_ + 4), K2 = LoadWord(block_ + 8), K3 = LoadWord(block_ + 12);
    std::array<u32, 32> out{};
    std::size_t o = 0;
    for (u32 S : {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu}) {
      u32 a = K0, b = S, c = K1, d = S, e = K2, f = S, g = K3, h = S;
      for (int r = 0; r < 8; ++r) {
        a ^= (b << 11); d += a; b += c;
        b ^= (c >> 2); e += b; c += d;
        c ^= (d << 8); f += c; d += e;
        d ^= (e >> 16); g += d; e += f;
        e ^= (f << 10); h += e; f += g;
        f ^= (g >> 4); a += f; g += h;
        g ^= (h << 8); b += g; h += a;
        h ^= (a >> 9); c += h; a += b;
      }
      for (u32 w : {a, b, c, d, e, f, g, h}) out[o++] = w;
    }
    return out;
  }

  static void EncryptBlock(std::uint8_t* p, const std::array<u32, 32>& sk) {
    u32 L0 = LoadWord(p), L1 = LoadWord(p + 4), R0 = LoadWord(p + 8), R1 = LoadWord(p + 12);
    for (int r = 0; r < 8; ++r) {
      const Quad q1 = Mix({L0, sk[2 * r], L1, sk[2 * r + 1]});
      const Quad q2 = Mix({q1.c, q1.d, q1.a, q1.b});
      const u32 T0 = q2.a ^ q2.b ^ R0;
      const u32 T1 = q2.c ^ q2.d ^ R1;
      R0 = L0;
      R1 = L1;
      L0 = T0;
      L1 = T1;
    }
    StoreWord(p, R0);
    StoreWord(p + 4, R1);
    StoreWord(p + 8, L0);
    StoreWord(p + 12, L1);
  }

  std::uint8_t digest_[256];
  std::uint8_t block_[16];
  std::size_t i_ = 0;
  std::size_t j_ = 0;
};

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Two-key Triple-DES (encrypt-decrypt-encrypt with K1, K2, K1) over whole runs of blocks,
// in ECB or in CBC from a given chaining value.
class Des3 {
 public:
  explicit Des3(const ByteBuffer& key16) {
    if (key16.size() < 16) throw ECipherException();
    std::memcpy(key_, key16.data(), 16);
    std::memcpy(key_ + 16, key16.data(), 8);
  }
  ~Des3() { OPENSSL_cleanse(key_, sizeof key_); }

  // Transforms n bytes (a multiple of 8) in place.
  void Run(std::uint8_t* data, std::size_t n, bool encrypt, const std::uint8_t* iv) const {
    if (n == 0) return;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    const EVP_CIPHER* cipher = iv ? EVP_des_ede3_cbc() : EVP_des_ede3_ecb();
    int len = 0;
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key_, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), data, &len, data, static_cast<int>(n)) != 1 ||
        static_cast<std::size_t>(len) != n) {
      throw std::runtime_error("The cipher is not available");
    }
  }

 private:
  std::uint8_t key_[24];
};

// Makes the plain bytes after `head` bytes of room into blocks: the full blocks, then the
// counted last block (the remaining bytes, zeros, and their count in byte 7).
void FrameBlocks(ByteBuffer& buffer, std::size_t head) {
  const std::size_t size = buffer.size() - head;
  const std::size_t full = size / 8;
  buffer.resize(head + 8 * full + 8, 0);
  buffer.back() = static_cast<std::uint8_t>(size - 8 * full);
}

// The initial block (random bytes encrypted alone, the first chaining value) and the
// framed body after it, encrypted in place.
void EncryptChained(const Des3& des, ByteBuffer& buffer) {
  FrameBlocks(buffer, kCbcHeadBytes);
  platform::random().Fill(buffer.data(), kCbcHeadBytes);
  des.Run(buffer.data(), kCbcHeadBytes, true, nullptr);
  des.Run(buffer.data() + kCbcHeadBytes, buffer.size() - kCbcHeadBytes, true, buffer.data());
}

ByteBuffer Stream(const ByteBuffer& in, const ByteBuffer& key16, bool encrypt, bool chained, TStreamEnd* end) {
  const Des3 des(key16);
  if (encrypt) {
    // One buffer, encrypted where it lies: the initial block (when chained), then the body.
    const std::size_t head = chained ? kCbcHeadBytes : 0;
    ByteBuffer out;
    out.reserve(head + in.size() + 8);
    out.resize(head);
    out.insert(out.end(), in.begin(), in.end());
    if (chained) {
      EncryptChained(des, out);
      return out;
    }
    FrameBlocks(out, 0);
    des.Run(out.data(), out.size(), true, nullptr);
    return out;
  }
  // Decrypting: the initial block (when chained), the full blocks, the counted last block.
  // Bytes beyond the last whole block are ignored.
  const std::size_t full = in.size() / 8;
  const std::size_t head = chained ? 1 : 0;
  if (full < head + 1) throw ECipherException();
  ByteBuffer plain(in.begin() + static_cast<std::ptrdiff_t>(8 * head), in.begin() + static_cast<std::ptrdiff_t>(8 * full));
  des.Run(plain.data(), plain.size(), false, chained ? in.data() : nullptr);
  // A count above 7 cannot come from a well-formed file (a wrong key or damage): none of
  // the last block is kept, and decryption still finishes so that the header check can
  // report it.
  const std::uint8_t count = plain.back();
  if (end) {
    end->wholeBlocks = in.size() % 8 == 0;
    end->lastBlockWellFormed =
        count <= 7 && std::all_of(plain.end() - 8 + count, plain.end() - 1, [](std::uint8_t b) { return b == 0; });
  }
  plain.resize(plain.size() - 8 + (count <= 7 ? count : 0));
  return plain;
}

}  // namespace returncipher_cpp

ByteBuffer DeriveFileKey(const std::string& keyText, std::size_t n) {
  returncipher_cpp::KeyDigest d;
  for (char c : keyText) d.Feed(static_cast<std::uint8_t>(c));
  return d.Finish(n);
}

ByteBuffer TripleDesCbcStream(const ByteBuffer& input, const ByteBuffer& key16, bool encrypt, TStreamEnd* end) {
  return returncipher_cpp::Stream(input, key16, encrypt, true, end);
}

void TripleDesCbcEncryptInPlace(ByteBuffer& buffer, const ByteBuffer& key16) {
  if (buffer.size() < kCbcHeadBytes) throw ECipherException();
  returncipher_cpp::EncryptChained(returncipher_cpp::Des3(key16), buffer);
}

ByteBuffer TripleDesEcbStream(const ByteBuffer& input, const ByteBuffer& key16, bool encrypt, TStreamEnd* end) {
  return returncipher_cpp::Stream(input, key16, encrypt, false, end);
}

std::string KeyDigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

}  // namespace ovix
