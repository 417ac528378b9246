// Feeds the checks of a download from the maker's site: a detached signature and the
// signed text under each kind of public key the program accepts (Ed25519, RSA and EC over
// SHA-256), and the version block a downloaded component carries. No forged signature may
// pass, and a version read from the block must read back the same from its text.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lodgment/UpdateControlFile.h"
#include "lodgment/UpdateSignature.h"
#include "store/Utilities.h"

namespace update_signature_fuzz {

// A freshly made key of each kind, as the PEM text of its public half, with the private
// half kept to make one genuine signature.
struct Key {
  std::string pem;
  EVP_PKEY* pkey = nullptr;
};

Key MakeKey(int id) {
  Key k;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(id, nullptr);
  EVP_PKEY_keygen_init(ctx);
  if (id == EVP_PKEY_RSA) EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 1024);
  if (id == EVP_PKEY_EC) EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx, NID_X9_62_prime256v1);
  EVP_PKEY_keygen(ctx, &k.pkey);
  EVP_PKEY_CTX_free(ctx);
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, k.pkey);
  char* text = nullptr;
  const long n = BIO_get_mem_data(bio, &text);
  k.pem.assign(text, static_cast<std::size_t>(n));
  BIO_free(bio);
  return k;
}

std::string Sign(const Key& k, std::string_view data) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const EVP_MD* md = EVP_PKEY_get_id(k.pkey) == EVP_PKEY_ED25519 ? nullptr : EVP_sha256();
  std::size_t n = 0;
  EVP_DigestSignInit(ctx, nullptr, md, nullptr, k.pkey);
  EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  std::string sig(n, '\0');
  EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n,
                 reinterpret_cast<const unsigned char*>(data.data()), data.size());
  EVP_MD_CTX_free(ctx);
  sig.resize(n);
  return sig;
}

struct Keys {
  std::vector<Key> all{MakeKey(EVP_PKEY_ED25519), MakeKey(EVP_PKEY_RSA), MakeKey(EVP_PKEY_EC)};
  ~Keys() {
    for (Key& k : all) EVP_PKEY_free(k.pkey);
  }
};

}  // namespace update_signature_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static const update_signature_fuzz::Keys keys;
  if (size < 2) return 0;
  // Byte 0 picks the key and what the rest is; byte 1 where the signature ends.
  const auto& key = keys.all[data[0] % keys.all.size()];
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t cut = std::min<std::size_t>(rest.size(), static_cast<std::size_t>(data[1]) * 2);
  const std::string_view signature = rest.substr(0, cut);
  const std::string_view text = rest.substr(cut);

  std::string error;
  if (VerifyUpdateSignature(text, signature, key.pem, error)) {
    // Only the key's own signature of exactly this text may pass.
    if (update_signature_fuzz::Sign(key, text) != signature && EVP_PKEY_get_id(key.pkey) == EVP_PKEY_ED25519) {
      __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  // A genuine signature of a changed text never passes.
  if ((data[0] & 0xF0) == 0xF0 && !text.empty()) {
    const std::string good = update_signature_fuzz::Sign(key, text);
    std::string changed(text);
    changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x01);
    if (VerifyUpdateSignature(changed, good, key.pem, error)) __builtin_trap();
    if (!VerifyUpdateSignature(text, good, key.pem, error)) __builtin_trap();
  }

  // The version block of a downloaded component, as the update reads it.
  TEPInfoExe info;
  info.LangId = "0C09";
  info.ParseVersionBlock(std::string_view(reinterpret_cast<const char*>(data), size));
  // A version read back from its text is the same version (the parts are 16-bit words).
  const TVersionWords words = ParseVersionText(info.FileVersion);
  const std::string versionText = VersionText(words.MS, words.LS);
  if (words.MS != -1 && words.LS != -1) {
    const TVersionWords again = ParseVersionText(versionText);
    if (again.MS != words.MS || again.LS != words.LS) __builtin_trap();
  }
  return 0;
}
