/*
 * Offers the web update plain blocking calls on top of Qt's asynchronous network classes, by
 * running a nested event loop while an answer is on its way. OpenSession has to come first, since
 * Open fails without a manager; then each file takes one Open, repeated Reads and a Close, with a
 * single reply alive at a time. CloseSession drops the reply before the manager that made it. The
 * install function at the end connects one file-wide transport and the desktop hooks to the update
 * code.
 */
#include "lodgment/qt/QtUpdateTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "lodgment/UpdateManager.h"

namespace ovix::qt {

namespace qtupdatetransport_cpp {

// Runs window events until the reply has news (or the time runs out).
void WaitFor(QNetworkReply* reply) {
  // A return from here says only that something may have changed, so callers loop and test their
  // own condition again. The timer ends one round of waiting, not the request.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
  timer.start(QtUpdateTransport::TimeoutMs);
  loop.exec();
}

// Has to live for the whole run, because the installed transport is a bare pointer to it.
QtUpdateTransport Transport;

}  // namespace qtupdatetransport_cpp

// Defined here, as is the destructor, because the header only declares QNetworkAccessManager and
// unique_ptr needs the full type to delete it.
QtUpdateTransport::QtUpdateTransport() = default;

QtUpdateTransport::~QtUpdateTransport() {
  Close();
  manager_.reset();
}

bool QtUpdateTransport::OpenSession(const std::string& proxy, const std::string& proxyUser,
                                    const std::string& proxyPassword) {
  manager_ = std::make_unique<QNetworkAccessManager>();
  manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  if (!proxy.empty()) {
    const QString text = QString::fromStdString(proxy);
    const int colon = text.lastIndexOf(':');
    const QString host = colon > 0 ? text.left(colon) : text;
    // Split at the last colon: "proxy.example:3128" gives port 3128, and a text without a colon is
    // all host, with port 8080.
    const int port = colon > 0 ? text.mid(colon + 1).toInt() : 8080;
    manager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(port),
                                     QString::fromStdString(proxyUser), QString::fromStdString(proxyPassword)));
  }
  return true;
}

void QtUpdateTransport::CloseSession() {
  Close();
  manager_.reset();
}

bool QtUpdateTransport::Open(const std::string& url, int& httpStatus, long long& contentLength) {
  Close();
  const QUrl address(QString::fromStdString(url));
  if (!manager_ || !address.isValid() || address.scheme() != "https") return false;
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setTransferTimeout(TimeoutMs);
  reply_ = manager_->get(request);
  // Ends as soon as the status line is in, without waiting for the body. A connection that fails
  // finishes with no status, and the caller's two output values then stay untouched.
  while (!reply_->isFinished() && !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
    qtupdatetransport_cpp::WaitFor(reply_);
  }
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) {
    Close();
    return false;
  }
  httpStatus = status.toInt();
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  contentLength = length.isValid() ? length.toLongLong() : -1;
  return true;
}

// Waits until `max` bytes are there or the reply has finished, so a short piece marks the end:
// 10,000 bytes read by 4,096 come as 4,096, 4,096 and 1,808.
long long QtUpdateTransport::Read(char* out, long long max) {
  if (!reply_) return -1;
  while (reply_->bytesAvailable() < max && !reply_->isFinished()) qtupdatetransport_cpp::WaitFor(reply_);
  // Bytes that arrived before a failure are handed out first; the failure is told once the buffer
  // is empty.
  if (reply_->bytesAvailable() == 0 && reply_->error() != QNetworkReply::NoError) return -1;
  return reply_->read(out, max);
}

void QtUpdateTransport::Close() {
  // Makes Close harmless to repeat; Open, CloseSession and the destructor all call it without
  // asking whether a reply exists.
  if (!reply_) return;
  reply_->abort();
  reply_->deleteLater();
  reply_ = nullptr;
}

void InstallQtWebUpdate() {
  InstallUpdateTransport(&qtupdatetransport_cpp::Transport);
  ProcessWindowEvents = [] { QCoreApplication::processEvents(); };
  StartInstaller = [](const std::string& program) {
    // The installer runs as a program of its own: no shell, no arguments, started from
    // the folder it lies in.
    const QString path = QString::fromStdString(program);
    // True means that the process was started, not that the installer has done its work.
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
  };
  // Keeps the window answering for one second, in rounds of at most about 50 ms.
  WaitForInstallerStart = [] {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  };
}

}  // namespace ovix::qt
