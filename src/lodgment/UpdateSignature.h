#pragma once
// The checks that make a download from the maker's site trustworthy: the control file
// must carry the maker's signature, made with the private key whose public half this
// program holds in a setting, and every downloaded file must have the SHA-256 digest
// that the signed control file gives for it.
#include <string>
#include <string_view>

namespace ovix {

// Settings of the web update: the download host (a name, without scheme or path) and the
// maker's public key (PEM) that signs the update control file.
inline constexpr const char* UpdateHostSetting = "Update/Host";
inline constexpr const char* UpdatePublicKeySetting = "Update/PublicKey";
inline constexpr const char* DefaultUpdateHost = "downloads.ovix.example";
inline constexpr const char* DefaultUpdatePublicKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAJGrM804kJw1YKZBAQMm/c3e1C1uTAuSJEMXzsMjz9tU=\n"
    "-----END PUBLIC KEY-----\n";
std::string UpdateHost();
std::string UpdatePublicKey();

// The lower-case hexadecimal SHA-256 of some bytes, or of a file (empty when the file
// cannot be read).
std::string Sha256Hex(std::string_view bytes);
std::string FileSha256Hex(const std::string& path);

// True when `signature` is a valid signature of `data` under the PEM public key (Ed25519,
// or RSA/EC over SHA-256). False with the reason in `error` otherwise.
bool VerifyUpdateSignature(std::string_view data, std::string_view signature, const std::string& publicKeyPem,
                           std::string& error);

}  // namespace ovix
