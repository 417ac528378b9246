#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

namespace ovix::shell {

QString DefaultInstanceKey() { return QString("ovix2007-%1").arg(static_cast<qulonglong>(getuid())); }

SingleInstance::SingleInstance(const QString& key) {
  {
    QLocalSocket probe;
    probe.connectToServer(key);
    if (probe.waitForConnected(500)) {
      probe.write("show\n");
      probe.waitForBytesWritten(500);
      probe.disconnectFromServer();
      first_ = false;
      return;
    }
  }
  // No copy answers: a socket left behind by a crashed run is cleared.
  QLocalServer::removeServer(key);
  server_ = std::make_unique<QLocalServer>();
  // Only this user may knock.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(key);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      if (handler_) handler_();
    }
  });
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

}  // namespace ovix::shell
