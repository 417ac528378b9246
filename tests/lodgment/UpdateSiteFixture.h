/*
 * Lets update tests run with no network and no real installer. A test puts answers under addresses
 * in the files map, and update code reaches them through the UpdateTransport calls: Open picks an
 * answer, then repeated Read calls hand out its body. PublishControlFile stores a text together
 * with the signer's signature of it, at the same address plus ".sig", so a test can check it
 * against the signer's publicPem. The site and the installation object hook themselves into
 * process-wide settings in their constructors and clear these in their destructors, so each must
 * outlive the update code that runs against it.
 */
#pragma once
// A stand-in for the maker's download site: answers requests from a table of addresses,
// serves the bodies piece by piece, and signs control files with a key made for the test.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lodgment/UpdateManager.h"
#include "lodgment/UpdateSignature.h"
#include "store/Utilities.h"
#include "lodgment/WebUpdate.h"

namespace ovix::testing {

class UpdateSigner {
 public:
  UpdateSigner() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    // key_ is null here, so keygen allocates the key and this object owns it until the destructor
    // frees it; copying is deleted because two owners would free it twice.
    EVP_PKEY_keygen(ctx, &key_);
    EVP_PKEY_CTX_free(ctx);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key_);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text has to be copied before BIO_free.
    const long n = BIO_get_mem_data(bio, &data);
    publicPem.assign(data, static_cast<std::size_t>(n));
    BIO_free(bio);
  }
  ~UpdateSigner() { EVP_PKEY_free(key_); }
  UpdateSigner(const UpdateSigner&) = delete;
  UpdateSigner& operator=(const UpdateSigner&) = delete;
  std::string Sign(const std::string& data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 takes no separate digest, so the digest argument must be null and the data is signed
    // in one EVP_DigestSign call, not in updates.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
    std::size_t len = 0;
    // With a null output this call reports just the signature length; the second call writes the
    // bytes into a buffer of that size.
    EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    std::string sig(len, '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EVP_MD_CTX_free(ctx);
    sig.resize(len);
    return sig;
  }
  std::string publicPem;

 private:
  EVP_PKEY* key_ = nullptr;
};

class FakeUpdateSite final : public UpdateTransport {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool announceLength = true;
  };
  FakeUpdateSite() { InstallUpdateTransport(this); }
  ~FakeUpdateSite() override { InstallUpdateTransport(nullptr); }

  // The control file and its signature at `address`.
  void PublishControlFile(const std::string& address, const std::string& text, const UpdateSigner& signer) {
    files[address] = {200, text};
    files[address + ".sig"] = {200, signer.Sign(text)};
  }

  bool Connected() override { return online; }
  bool Dial() override { return dialAnswer; }
  bool OpenSession(const std::string& proxy, const std::string& user, const std::string&) override {
    sessionProxy = proxy;
    sessionUser = user;
    return sessionOk;
  }
  void CloseSession() override { ++sessionsClosed; }
  bool Open(const std::string& url, int& status, long long& length) override {
    requested.push_back(url);
    const auto it = files.find(url);
    if (it == files.end()) {
      // An unlisted address is a 404 answer, not a failed Open, and the length -1 stands for one
      // that was not announced.
      status = 404;
      length = -1;
      body_.clear();
    } else {
      status = it->second.status;
      body_ = it->second.body;
      length = it->second.announceLength ? static_cast<long long>(body_.size()) : -1;
    }
    url_ = url;
    // Each Open starts at the first byte again, on a copy of the body, so changing the files map
    // during a download does not alter the answer being read.
    at_ = 0;
    return true;
  }
  // Hands out at most max bytes and returns 0 once the body is used up: a body of 10 read with max
  // 4 gives 4, 4, 2 and then 0. That last read is logged in reads as well.
  long long Read(char* out, long long max) override {
    reads.push_back(url_);
    const long long n = std::min<long long>(max, static_cast<long long>(body_.size() - at_));
    std::copy_n(body_.data() + at_, n, out);
    at_ += static_cast<std::size_t>(n);
    // Runs after at_ has moved on, so the hook gets the total received so far, including this
    // piece.
    if (onPiece) onPiece(url_, static_cast<long long>(at_));
    return n;
  }
  void Close() override {}

  std::map<std::string, Answer> files;
  std::vector<std::string> requested;
  std::vector<std::string> reads;  // the address of every read, in order
  std::function<void(const std::string& url, long long received)> onPiece;
  bool online = true;
  bool dialAnswer = false;
  bool sessionOk = true;
  int sessionsClosed = 0;
  std::string sessionProxy, sessionUser;

 private:
  std::string url_;
  std::string body_;
  std::size_t at_ = 0;
};

// This installation at version 1.0.0.5 as `programFile`, and the installers it would start
// and the program ends it would ask for, recorded instead of done; all undone at the end.
class UpdateInstallation {
 public:
  explicit UpdateInstallation(const std::string& programFile) {
    std::ofstream(programFile, std::ios::binary) << VersionBlockText("0C09", {{"FileVersion", "1.0.0.5"}});
    SetRunningProgramFileName(programFile);
    ResetUpdateState();
    StartInstaller = [this](const std::string& path) {
      started.push_back(std::filesystem::path(path).filename().string());
      return true;
    };
    RequestProgramEnd = [this] { ++endRequests; };
    WaitForInstallerStart = nullptr;
  }
  ~UpdateInstallation() {
    StartInstaller = nullptr;
    RequestProgramEnd = nullptr;
    SetRunningProgramFileName({});
    ResetUpdateState();
  }
  UpdateInstallation(const UpdateInstallation&) = delete;
  UpdateInstallation& operator=(const UpdateInstallation&) = delete;
  std::vector<std::string> started;
  int endRequests = 0;
};

}  // namespace ovix::testing
