// The program's help window over its own help topics, compiled in as Qt resources.
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "platform/qt/QtPlatform.h"

// The resource registration of the help topics (outside any namespace, as the resource
// compiler's initialiser is declared there).
static void OvixInitHelpTopicResources() { Q_INIT_RESOURCE(ovix_help); }

namespace ovix::platform::qt {

namespace helpwindow_cpp {

constexpr const char* kWindowTitle = "Ovix 2007 Help";

void EnsureResources() {
  static const bool done = [] {
    OvixInitHelpTopicResources();
    return true;
  }();
  (void)done;
}

QString TopicPath(int helpContext) {
  return helpContext == 0 ? QStringLiteral(":/help/contents.html") : QStringLiteral(":/help/%1.html").arg(helpContext);
}

QString ReadTopic(int helpContext) {
  EnsureResources();
  QFile f(TopicPath(helpContext));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// A topic's title: its <title>, else its first heading, else "Topic n".
QString TopicTitle(int helpContext) {
  const QString html = ReadTopic(helpContext);
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression heading(QStringLiteral("<h[1-3][^>]*>(.*?)</h[1-3]>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  for (const auto* re : {&title, &heading}) {
    const auto m = re->match(html);
    if (m.hasMatch()) {
      QString t = m.captured(1);
      t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
      t = t.simplified();
      if (!t.isEmpty()) return t;
    }
  }
  return QStringLiteral("Topic %1").arg(helpContext);
}

QString TopicList() {
  QString list = QStringLiteral("<ul>\n");
  for (int n : HelpTopicNumbers()) {
    list += QStringLiteral("<li><a href=\"%1.html\">%2</a></li>\n").arg(n).arg(TopicTitle(n).toHtmlEscaped());
  }
  list += QStringLiteral("</ul>\n");
  return list;
}

// The topic number a link inside a topic points at: "13.html" or "contents.html";
// nullopt for anything else.
std::optional<int> LinkedTopic(const QUrl& url) {
  if (!url.scheme().isEmpty() && url.scheme() != QLatin1String("qrc")) return std::nullopt;
  const QString name = url.path().section('/', -1);
  if (name.compare(QLatin1String("contents.html"), Qt::CaseInsensitive) == 0) return 0;
  static const QRegularExpression topic(QStringLiteral("^(\\d{1,6})\\.html$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = topic.match(name);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toInt();
}

QPointer<QTextBrowser> gHelpWindow;

}  // namespace helpwindow_cpp

bool HelpTopicExists(int helpContext) {
  helpwindow_cpp::EnsureResources();
  return QFile::exists(helpwindow_cpp::TopicPath(helpContext));
}

std::vector<int> HelpTopicNumbers() {
  helpwindow_cpp::EnsureResources();
  std::vector<int> numbers;
  static const QRegularExpression topic(QStringLiteral("^(\\d{1,6})\\.html$"));
  QDirIterator it(QStringLiteral(":/help"));
  while (it.hasNext()) {
    it.next();
    const auto m = topic.match(it.fileName());
    if (m.hasMatch()) numbers.push_back(m.captured(1).toInt());
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string HelpTopicHtml(int helpContext) {
  using namespace helpwindow_cpp;
  QString html = ReadTopic(helpContext);
  if (helpContext == 0) {
    if (html.isEmpty()) html = QStringLiteral("<html><body><h2>Ovix 2007 Help</h2><!--topics--></body></html>");
    html.replace(QStringLiteral("<!--topics-->"), TopicList());
  } else if (html.isEmpty()) {
    html = QStringLiteral(
               "<html><head><title>Ovix 2007 Help</title></head><body><h2>Ovix 2007 Help</h2>"
               "<p>This help topic has not been written yet (topic %1).</p>"
               "<p>See the <a href=\"contents.html\">contents</a> for the topics there are.</p></body></html>")
               .arg(helpContext);
  }
  return html.toStdString();
}

QWidget* HelpWindow() {
  using namespace helpwindow_cpp;
  if (!gHelpWindow) {
    gHelpWindow = new QTextBrowser();
    gHelpWindow->setObjectName("HelpWindow");
    gHelpWindow->setAttribute(Qt::WA_DeleteOnClose);
    gHelpWindow->setOpenExternalLinks(false);
    gHelpWindow->setOpenLinks(false);
    gHelpWindow->setWindowTitle(kWindowTitle);
    gHelpWindow->resize(560, 520);
    gHelpWindow->setProperty("helpContext", -1);
    QObject::connect(gHelpWindow, &QTextBrowser::anchorClicked, gHelpWindow, [](const QUrl& url) {
      if (const auto topic = LinkedTopic(url)) {
        ShowHelpTopic(*topic);
      } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        shell().Open(url.toString().toStdString());
      }
    });
  }
  return gHelpWindow;
}

void ShowHelpTopic(int helpContext) {
  auto* w = static_cast<QTextBrowser*>(HelpWindow());
  w->setHtml(QString::fromStdString(HelpTopicHtml(helpContext)));
  w->setProperty("helpContext", helpContext);
  w->show();
  w->raise();
}

int HelpWindowTopic() {
  if (!helpwindow_cpp::gHelpWindow) return -1;
  return helpwindow_cpp::gHelpWindow->property("helpContext").toInt();
}

void CloseHelpWindow() { delete helpwindow_cpp::gHelpWindow.data(); }

void QtShell::ShowHelp(int helpContext) { ShowHelpTopic(helpContext); }

}  // namespace ovix::platform::qt
