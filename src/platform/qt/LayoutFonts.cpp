#include "platform/qt/LayoutFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>

namespace ovix::platform::qt {

namespace layoutfonts_cpp {

std::vector<std::string>& Missing() {
  static std::vector<std::string> missing;
  return missing;
}

// The named families with the ones drawn for them, once as Qt texts; a family counts only
// while its font is there.
struct Mapping {
  QString named, family;
  bool there = false;
};
std::vector<Mapping>& Mappings() {
  static std::vector<Mapping> mappings = [] {
    std::vector<Mapping> m;
    for (const LayoutFontFamily& f : LayoutFontFamilies) m.push_back({QString::fromLatin1(f.named), QString::fromLatin1(f.family)});
    return m;
  }();
  return mappings;
}

}  // namespace layoutfonts_cpp

QStringList LayoutFontFolders() {
  QStringList folders;
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << QDir(data).filePath(QStringLiteral("fonts/truetype/liberation"));
  return folders;
}

std::vector<std::string> InstallLayoutFonts(const QStringList& folders) {
  using namespace layoutfonts_cpp;
  std::vector<std::string>& missing = Missing();
  missing.clear();
  for (const LayoutFontFamily& f : LayoutFontFamilies) {
    for (const char* file : f.files) {
      for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(file));
        if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) break;
      }
    }
  }
  const QStringList families = QFontDatabase::families();
  for (Mapping& m : Mappings()) {
    m.there = families.contains(m.family);
    if (m.there) {
      // A font made by the name elsewhere gets the same font where the name itself is missing.
      QFont::removeSubstitutions(m.named);
      QFont::insertSubstitution(m.named, m.family);
    } else {
      missing.push_back(m.family.toStdString());
    }
  }
  return missing;
}

const std::vector<std::string>& MissingLayoutFonts() { return layoutfonts_cpp::Missing(); }

QString DrawingFamily(const QString& named) {
  for (const layoutfonts_cpp::Mapping& m : layoutfonts_cpp::Mappings()) {
    if (m.there && named.compare(m.named, Qt::CaseInsensitive) == 0) return m.family;
  }
  return named;
}

}  // namespace ovix::platform::qt
