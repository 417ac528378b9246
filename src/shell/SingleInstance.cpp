#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include "platform/qt/QtText.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

namespace singleinstance_cpp {

// How long a second start waits for the first copy to say where it runs.
constexpr int kAnswerMs = 2000;

// A request of a second start: "show", a blank and its display, a line feed.
QByteArray Request(const QString& display) { return "show " + display.toUtf8() + "\n"; }

}  // namespace singleinstance_cpp

QString DefaultInstanceKey() { return QString("ovix2007-%1").arg(static_cast<qulonglong>(getuid())); }

QString SingleInstance::CurrentDisplay() {
  const QString platform = QGuiApplication::platformName();
  QString display;
  if (platform == QLatin1String("xcb")) {
    // ":0" and ":0.0" are one display: the screen number is left out.
    display = qEnvironmentVariable("DISPLAY");
    display.remove(QRegularExpression(QStringLiteral("\\.\\d+$")));
  } else if (platform.startsWith(QLatin1String("wayland"))) {
    display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
  }
  return display.isEmpty() ? platform : platform + QLatin1Char(' ') + display;
}

SingleInstance::SingleInstance(const QString& key, const QString& display) : display_(display) {
  using namespace singleinstance_cpp;
  {
    QLocalSocket probe;
    probe.connectToServer(key);
    if (probe.waitForConnected(500)) {
      first_ = false;
      probe.write(Request(display_));
      probe.waitForBytesWritten(500);
      // The first copy answers with its display.
      while (!probe.canReadLine() && probe.waitForReadyRead(kAnswerMs)) {
      }
      if (probe.canReadLine()) firstDisplay_ = QString::fromUtf8(probe.readLine()).trimmed();
      probe.disconnectFromServer();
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
      QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
        if (!s->canReadLine()) return;
        const QString request = QString::fromUtf8(s->readLine()).trimmed();
        s->write(display_.toUtf8() + "\n");
        s->flush();
        // Brought to the front where the second start was made, never on another display.
        const QString theirs = request.startsWith(QLatin1String("show ")) ? request.mid(5) : QString();
        if (theirs == display_ && handler_) handler_();
      });
    }
  });
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

void EndSecondStart(const SingleInstance& instance) {
  if (instance.IsFirst() || instance.FirstOnThisDisplay()) return;
  const std::string where = platform::qt::FromQt(instance.FirstCopysDisplay());
  AppMessageDlg(where.empty() ? "Ovix 2007 is already running for you, but it does not answer. Only one copy of Ovix "
                                "can run at a time: close the running one (or wait until it answers), then start "
                                "Ovix again."
                              : "Ovix 2007 is already running for you on another display (" + where +
                                    "). Only one copy of Ovix can run at a time: close it there, then start Ovix "
                                    "here again.",
                mtInformation, mbsOK);
}

}  // namespace ovix::shell
