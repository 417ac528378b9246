#include "shell/ReturnFolder.h"

#include <sys/stat.h>

#include <QDir>
#include <QStandardPaths>

#include "platform/Settings.h"
#include "platform/qt/QtText.h"
#include "store/IncomeYear.h"

namespace ovix::shell {

namespace returnfolder_cpp {

// The folder of the year's return files in the user's documents folder (the home folder
// where there is none).
std::string FolderInDocuments(int year) {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return QDir::cleanPath(documents + QLatin1Char('/') + QString::fromStdString(ReturnFolderName(year))).toStdString();
}

}  // namespace returnfolder_cpp

std::string ReturnFolder() {
  const std::string configured = platform::settings().ReadString(ReturnFolderSetting);
  const std::string folder = configured.empty() ? returnfolder_cpp::FolderInDocuments(TaxYear) : configured;
  const QString path = QString::fromStdString(folder);
  if (QDir(path).exists()) return QDir::cleanPath(path).toStdString();
  // Made on first use, for the user alone.
  if (QDir().mkpath(path)) {
    ::chmod(path.toLocal8Bit().constData(), 0700);
    return QDir::cleanPath(path).toStdString();
  }
  return QDir::homePath().toStdString();
}

std::string LastYearReturnFolder() { return returnfolder_cpp::FolderInDocuments(PreviousTaxYear); }

bool ReturnFilesInFolder(const std::string& folder) {
  return !QDir(QString::fromStdString(folder)).entryList({QStringLiteral("*.[tT][aA][xX]")}, QDir::Files).isEmpty();
}

}  // namespace ovix::shell
