// The program's help window over its own help topics, compiled in as Qt resources.
#include <QApplication>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "platform/Shell.h"
#include "platform/qt/HelpTopics.h"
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

// Every written topic by its title, A to Z.
QString TopicList() {
  std::vector<std::pair<QString, int>> topics;
  for (int n : HelpTopicNumbers()) topics.emplace_back(TopicTitle(n), n);
  std::sort(topics.begin(), topics.end(), [](const auto& a, const auto& b) {
    const int order = QString::compare(a.first, b.first, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.second < b.second;
  });
  QString list = QStringLiteral("<ul>\n");
  for (const auto& [title, n] : topics) {
    list += QStringLiteral("<li><a href=\"%1.html\">%2</a></li>\n").arg(n).arg(title.toHtmlEscaped());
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

// The help window: Back, Forward and Contents over the topic shown.
class THelpWindow final : public QWidget {
 public:
  THelpWindow() {
    setObjectName("HelpWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kWindowTitle);
    resize(560, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout();
    back = new QPushButton("&Back", this);
    back->setObjectName("BackButton");
    forward = new QPushButton("&Forward", this);
    forward->setObjectName("ForwardButton");
    contents = new QPushButton("&Contents", this);
    contents->setObjectName("ContentsButton");
    for (QPushButton* b : {contents, back, forward}) bar->addWidget(b);
    bar->addStretch(1);
    layout->addLayout(bar);
    browser = new QTextBrowser(this);
    browser->setObjectName("HelpBrowser");
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(false);
    layout->addWidget(browser, 1);
    QObject::connect(back, &QPushButton::clicked, this, [this] { Step(-1); });
    QObject::connect(forward, &QPushButton::clicked, this, [this] { Step(+1); });
    QObject::connect(contents, &QPushButton::clicked, this, [] { ShowHelpTopic(0); });
    QObject::connect(browser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
      if (const auto topic = LinkedTopic(url)) {
        ShowHelpTopic(*topic);
      } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        shell().Open(url.toString().toStdString());
      }
    });
    UpdateButtons();
    // Escape closes the window, wherever in it the focus is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    QObject::connect(escape, &QShortcut::activated, this, &QWidget::close);
  }
  // Shows a topic; a new one (not Back or Forward) drops the topics ahead of the current one.
  void Show(int topic, bool record) {
    browser->setHtml(QString::fromStdString(HelpTopicHtml(topic)));
    // The text is what a person came for: it has the focus, named for a screen reader by
    // the topic's title (a button pressed by its key gives the focus back to it too). A
    // reader speaks the name as the focus lands on the text, then its description: the
    // topic's text below the heading that repeats the title, so the whole topic is read.
    const QString documentTitle = browser->documentTitle().simplified();
    const QString title = documentTitle.isEmpty() ? TopicTitle(topic) : documentTitle;
    browser->setAccessibleName(title);
    QString body = browser->toPlainText().trimmed();
    if (body.startsWith(title)) body = body.mid(title.size()).trimmed();
    browser->setAccessibleDescription(body);
    browser->setFocus(Qt::OtherFocusReason);
    shown = topic;
    if (record) {
      if (index + 1 < static_cast<int>(history.size())) history.resize(static_cast<std::size_t>(index + 1));
      if (history.empty() || history.back() != topic) history.push_back(topic);
      index = static_cast<int>(history.size()) - 1;
    }
    UpdateButtons();
  }
  void Step(int by) {
    const int to = index + by;
    if (to < 0 || to >= static_cast<int>(history.size())) return;
    index = to;
    Show(history[static_cast<std::size_t>(index)], false);
  }
  void UpdateButtons() {
    back->setEnabled(index > 0);
    forward->setEnabled(index + 1 < static_cast<int>(history.size()));
  }
  QTextBrowser* browser = nullptr;
  QPushButton* back = nullptr;
  QPushButton* forward = nullptr;
  QPushButton* contents = nullptr;
  std::vector<int> history;
  int index = -1;
  int shown = -1;
};

QPointer<THelpWindow> gHelpWindow;

}  // namespace helpwindow_cpp

bool HelpTopicExists(int helpContext) {
  helpwindow_cpp::EnsureResources();
  return QFile::exists(helpwindow_cpp::TopicPath(helpContext));
}

std::string HelpFileText(const std::string& name) {
  helpwindow_cpp::EnsureResources();
  QFile f(QStringLiteral(":/help/") + QString::fromStdString(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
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
  // A topic's figures of the year come from the text variables ("<@Name>").
  QString html = QString::fromStdString(platform::ExpandHelpText(ReadTopic(helpContext).toStdString()));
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
  if (!gHelpWindow) gHelpWindow = new THelpWindow();
  return gHelpWindow;
}

QTextBrowser* HelpBrowser() { return static_cast<helpwindow_cpp::THelpWindow*>(HelpWindow())->browser; }

void ShowHelpTopic(int helpContext) {
  auto* w = static_cast<helpwindow_cpp::THelpWindow*>(HelpWindow());
  // Asked for from a window kept above the others (the print preview), help is kept above
  // too, or it would open hidden behind that window.
  if (const QWidget* from = QApplication::activeWindow(); from && from != w) {
    const bool onTop = from->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  }
  w->Show(helpContext, true);
  ShowWithKeyboard(w);
}

void ShowWithKeyboard(QWidget* window) {
  window->show();
  window->raise();
  if (!QApplication::activeModalWidget()) window->activateWindow();
}

int HelpWindowTopic() {
  if (!helpwindow_cpp::gHelpWindow) return -1;
  return helpwindow_cpp::gHelpWindow->shown;
}

void CloseHelpWindow() { delete helpwindow_cpp::gHelpWindow.data(); }

void QtShell::ShowHelp(int helpContext) { ShowHelpTopic(ResolveHelpTopic(helpContext)); }

void QtShell::ShowScreenHelp(int helpContext, int screenId) {
  ShowHelpTopic(ResolveHelpTopic(helpContext, screenId));
}

}  // namespace ovix::platform::qt
