/*
 * Computes SHA-256 digests and checks signatures through OpenSSL's EVP interface, with the host
 * and public key taken from the settings or their defaults. The digest functions signal failure
 * with an empty string, while VerifyUpdateSignature returns false and puts a reason in its error
 * argument. It keeps the last key it parsed in static variables, so repeated checks with the same
 * PEM text skip the parsing.
 */
#include "lodgment/UpdateSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>
#include <fstream>
#include <memory>

#include "platform/Settings.h"

namespace ovix {

namespace updatesignature_cpp {

// The deleters let unique_ptr release OpenSSL objects on each early return.
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The high half of a byte comes first, so the byte 175 becomes "af". Digests are compared as text
// elsewhere, which makes the lower case part of the contract.
std::string Hex(const unsigned char* bytes, unsigned int count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (unsigned int i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

}  // namespace updatesignature_cpp

std::string UpdateHost() { return platform::settings().ReadString(UpdateHostSetting, DefaultUpdateHost); }

std::string UpdatePublicKey() {
  return platform::settings().ReadString(UpdatePublicKeySetting, DefaultUpdatePublicKey);
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr) != 1) return {};
  return updatesignature_cpp::Hex(md, len);
}

std::string FileSha256Hex(const std::string& path) {
  using namespace updatesignature_cpp;
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
  // The file is hashed in blocks, so its size does not affect memory use: 150000 bytes are read as
  // 65536, 65536 and 18928.
  std::array<char, 65536> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last, short read puts the stream in a failed state but still delivers bytes, so they are
    // hashed before the loop tests the stream again.
    const std::streamsize n = in.gcount();
    if (n > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(n)) != 1) return {};
  }
  // Reaching the end also sets the fail bit; bad() singles out a real read error, after which the
  // digest would cover part of the file.
  if (in.bad()) return {};
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) return {};
  return Hex(md, len);
}

bool VerifyUpdateSignature(std::string_view data, std::string_view signature, const std::string& publicKeyPem,
                           std::string& error) {
  using namespace updatesignature_cpp;
  // The key of the last text read stays read (reading a PEM text is the slow part). It is
  // kept for the whole run, never released at exit, when the library may be gone already.
  static std::string keyText;
  static EVP_PKEY* key = nullptr;
  // A text that could not be parsed leaves key null, so the next call tries again.
  if (!key || keyText != publicKeyPem) {
    EVP_PKEY_free(key);
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())));
    key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    keyText = key ? publicKeyPem : std::string();
  }
  if (!key) {
    error = "the public key of the updates cannot be read";
    return false;
  }
  const int id = EVP_PKEY_get_id(key);
  // Ed25519 and Ed448 do their own hashing, and OpenSSL requires a null digest for them.
  const EVP_MD* md = (id == EVP_PKEY_ED25519 || id == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key) != 1) {
    error = "the signature cannot be checked";
    return false;
  }
  const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                  signature.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
  // The call returns 1 for a match, 0 for a mismatch and other values for errors, so comparing
  // with 1 rejects both of the latter.
  if (ok != 1) {
    error = "the signature is not valid";
    return false;
  }
  return true;
}

}  // namespace ovix
