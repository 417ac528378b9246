#pragma once
// The web update's link to the network and the desktop: HTTPS requests through Qt
// Network, window events between download pieces and installers started as programs of
// their own. The program's end is the main window's to install (RequestProgramEnd).
#include <memory>
#include <string>

#include "lodgment/WebUpdate.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace ovix::qt {

class QtUpdateTransport final : public UpdateTransport {
 public:
  QtUpdateTransport();
  ~QtUpdateTransport() override;
  bool OpenSession(const std::string& proxy, const std::string& proxyUser, const std::string& proxyPassword) override;
  void CloseSession() override;
  // Only https addresses are fetched; redirects must stay on https.
  bool Open(const std::string& url, int& httpStatus, long long& contentLength) override;
  long long Read(char* out, long long max) override;
  void Close() override;

  // How long one request may stay silent before it fails.
  static constexpr int TimeoutMs = 30000;

 private:
  std::unique_ptr<QNetworkAccessManager> manager_;
  QNetworkReply* reply_ = nullptr;
};

// Installs the transport and the hooks of the web update for the program's run.
void InstallQtWebUpdate();

}  // namespace ovix::qt
