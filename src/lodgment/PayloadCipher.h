#pragma once
// Encryption of the lodgment payload. The lodgment file travels encrypted under a 16-byte
// key derived from a pass phrase made up for the one lodgment; the pass phrase itself
// travels encrypted with the RSA public key that came with the lodgment token. Fiscora
// undoes both with the same algorithms, so every step here must stay byte for byte as it
// is: the key derivation, the block transformation (built from the Blowfish key schedule,
// but not the Blowfish cipher), the chaining with its closing block and the RSA block
// layout with its integers least significant byte first.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/PiFractionBytes.h"

namespace ovix {

// A failure of the payload cipher: an unusable public key, a pass phrase too long for its
// block. The message is meant for the user.
class ECryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace lodgment {

using CipherKey = std::array<std::uint8_t, 16>;


// The 16-byte key derived from the pass phrase.
CipherKey DeriveCipherKey(std::string_view passPhrase);

// The block transformation of the lodgment file under one key. It is its own inverse.
class PayloadBlockTransform {
 public:
  explicit PayloadBlockTransform(const CipherKey& key);
  // One 8-byte block as two 32-bit words, each little-endian in the file.
  void Apply(std::uint32_t& left, std::uint32_t& right) const {
    left ^= evenMask_;
    right ^= oddMask_;
  }
  std::uint32_t EvenMask() const { return evenMask_; }
  std::uint32_t OddMask() const { return oddMask_; }

 private:
  std::uint32_t evenMask_ = 0;  // P0 ^ P2 ^ ... ^ P16 of the final subkey array
  std::uint32_t oddMask_ = 0;   // P1 ^ P3 ^ ... ^ P17
};

// The encrypted lodgment file: the transformed initial block, every whole 8-byte block
// chained on the block written before it, and a closing block that carries the remaining
// 0 to 7 bytes with their count in its last byte: 8 * (n / 8 + 2) bytes for n bytes.
// `initialBlock` is the initial block before its transformation.
std::string EncryptPayload(std::string_view plain, const CipherKey& key,
                           const std::array<std::uint8_t, 8>& initialBlock);
// As above with an initial block of random bytes.
std::string EncryptPayload(std::string_view plain, const CipherKey& key);
// The reverse, as Fiscora does it; raises ECryptoError for a text of the wrong size or
// with an impossible closing block.
std::string DecryptPayload(std::string_view encrypted, const CipherKey& key);

// An RSA public key (modulus and public exponent).
class RsaPublicKey {
 public:
  RsaPublicKey();
  ~RsaPublicKey();
  RsaPublicKey(RsaPublicKey&&) noexcept;
  RsaPublicKey& operator=(RsaPublicKey&&) noexcept;
  RsaPublicKey(const RsaPublicKey&) = delete;
  RsaPublicKey& operator=(const RsaPublicKey&) = delete;
  struct Parts;
  const Parts& parts() const { return *parts_; }
  Parts& parts() { return *parts_; }
  // Size of the modulus in bits.
  int ModulusBits() const;

 private:
  std::unique_ptr<Parts> parts_;
};

// The key structure in hexadecimal: 0x30, a length, then the modulus and the public
// exponent, each 0x02, a length and the integer's bytes least significant first. Bytes
// after the structure are ignored. Raises ECryptoError ("Invalid Asymmetric Key" for a
// damaged structure, "Invalid RSA Key" for numbers that cannot be a 1,024-bit key).
RsaPublicKey LoadPublicKeyHex(std::string_view hex);
// The token reply's key text: the key structure followed by two digits that are dropped.
RsaPublicKey LoadTokenPublicKey(std::string_view tokenKeyText);

// Bytes of input and output per RSA block.
inline constexpr std::size_t RsaInputBlockSize = 117;
inline constexpr std::size_t RsaOutputBlockSize = 128;

// One RSA block: the bytes, a zero byte, random padding bytes from 1 to 253, then 0x02
// and 0x00 at the top, all least significant byte first; raised to the public exponent
// modulo the modulus and written as 128 bytes least significant first. More than 117
// bytes raise ECryptoError "RSA encoding error: too much data for block".
std::string EncryptRsaBlock(std::string_view data, const RsaPublicKey& key);
// Any length: cut into 117-byte pieces (the last shorter), 128 bytes out for each.
std::string EncryptWithPublicKey(std::string_view data, const RsaPublicKey& key);

// Bytes as hexadecimal text, two upper-case digits a byte.
std::string HexText(std::string_view bytes);

// The pass phrase of one lodgment: the verified tax file number, the date and time of
// `moment` (days since 30/12/1899) as "dd/mm/yyyy" and the long time format, and the
// year of birth from the date of birth text; with every "/" and blank removed.
std::string BuildPassPhrase(std::string_view verifiedTfn, double moment, std::string_view birthDateText);

// Overwrites a secret text before it is released.
void WipeSecret(std::string& secret);

}  // namespace lodgment
}  // namespace ovix
