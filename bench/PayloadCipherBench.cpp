// Preparing the lodgment payload: the lodgment file of a full return, the key from the
// pass phrase, the encrypted file and the encrypted pass phrase, both as hexadecimal text;
// and the cipher's parts on their own.
#include <benchmark/benchmark.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>
#include <vector>

#include "lodgment/PayloadCipher.h"
#include "lodgment/VrxWriter.h"
#include "store/FieldStore.h"

// The full return of the lodgment file benchmark (VrxBench.cpp).
namespace vrxbench_cpp {
void FillFullReturn();
}

namespace payloadcipherbench_cpp {

using namespace ovix;

// The token reply's key text of a new 1,024-bit key: modulus and exponent least
// significant byte first, with two trailing digits.
std::string MakeTokenKeyText() {
  EVP_PKEY* pkey = EVP_RSA_gen(1024);
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &n);
  EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_E, &e);
  auto integer = [](const BIGNUM* b) {
    std::string le(static_cast<std::size_t>(BN_num_bytes(b)), '\0');
    BN_bn2lebinpad(b, reinterpret_cast<unsigned char*>(le.data()), static_cast<int>(le.size()));
    std::string out = "\x02";
    if (le.size() >= 0x80) out += "\x81";
    out += static_cast<char>(le.size());
    return out + le;
  };
  const std::string body = integer(n) + integer(e);
  std::string der = "\x30";
  der += "\x81";
  der += static_cast<char>(body.size());
  der += body;
  BN_free(n);
  BN_free(e);
  EVP_PKEY_free(pkey);
  return lodgment::HexText(der) + "00";
}

void BM_PayloadPrepareFullReturn(benchmark::State& state) {
  CreateFieldStore();
  vrxbench_cpp::FillFullReturn();
  lodgment::SetScheduleRequiredTest([] { return true; });
  const std::string tokenKey = MakeTokenKeyText();
  std::size_t payloadHexSize = 0;
  for (auto _ : state) {
    const std::string file = lodgment::BuildLodgmentText();
    std::string phrase = lodgment::BuildPassPhrase("123456782", 39339.5, "03/02/1975");
    const lodgment::CipherKey key = lodgment::DeriveCipherKey(phrase);
    const std::string payloadHex = lodgment::HexText(lodgment::EncryptPayload(file, key));
    const lodgment::RsaPublicKey publicKey = lodgment::LoadTokenPublicKey(tokenKey);
    const std::string keyHex = lodgment::HexText(lodgment::EncryptWithPublicKey(phrase, publicKey));
    lodgment::WipeSecret(phrase);
    payloadHexSize = payloadHex.size();
    benchmark::DoNotOptimize(keyHex.data());
  }
  state.counters["payload_hex_chars"] = static_cast<double>(payloadHexSize);
  lodgment::SetScheduleRequiredTest({});
  FreeFieldStore();
}
BENCHMARK(BM_PayloadPrepareFullReturn)->Unit(benchmark::kMillisecond);

void BM_PayloadEncrypt(benchmark::State& state) {
  const std::string plain(static_cast<std::size_t>(state.range(0)), '^');
  const lodgment::CipherKey key = lodgment::DeriveCipherKey("1234567821409200712:00:00PM1975");
  for (auto _ : state) {
    const std::string hex = lodgment::HexText(lodgment::EncryptPayload(plain, key));
    benchmark::DoNotOptimize(hex.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PayloadEncrypt)->Range(1 << 10, 1 << 20);

void BM_PayloadCipherKey(benchmark::State& state) {
  for (auto _ : state) {
    const lodgment::CipherKey key = lodgment::DeriveCipherKey("1234567821409200712:00:00PM1975");
    const lodgment::PayloadBlockTransform t(key);
    benchmark::DoNotOptimize(t.EvenMask());
  }
}
BENCHMARK(BM_PayloadCipherKey);

}  // namespace payloadcipherbench_cpp
