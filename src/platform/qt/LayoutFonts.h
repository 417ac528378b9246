#pragma once
// The fonts the screens and printed pages are drawn in. Their layouts name four families
// ("Arial", "Arial Narrow", "Courier New", "Times New Roman") and were measured in them;
// the program draws each with its metric-compatible Liberation font (Debian's package
// fonts-liberation), registered by file at start, so that texts take the same room on
// every machine, whatever fonts it has and whichever the machine's own font setup would
// pick for those names.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace ovix::platform::qt {

struct LayoutFontFamily {
  const char* named;     // as the screens and layouts name it
  const char* family;    // the font drawn for it
  const char* files[4];  // its files: regular, bold, italic, bold italic
};
inline constexpr LayoutFontFamily LayoutFontFamilies[] = {
    {"Arial",
     "Liberation Sans",
     {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
      "LiberationSans-BoldItalic.ttf"}},
    {"Arial Narrow",
     "Liberation Sans Narrow",
     {"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf", "LiberationSansNarrow-Italic.ttf",
      "LiberationSansNarrow-BoldItalic.ttf"}},
    {"Courier New",
     "Liberation Mono",
     {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
      "LiberationMono-BoldItalic.ttf"}},
    {"Times New Roman",
     "Liberation Serif",
     {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
      "LiberationSerif-BoldItalic.ttf"}},
};
// The Debian package that brings the fonts.
inline constexpr const char* LayoutFontsPackage = "fonts-liberation";

// Where the package puts the files: fonts/truetype/liberation under each of the system's
// data folders (XDG_DATA_HOME and XDG_DATA_DIRS; /usr/share on Debian).
QStringList LayoutFontFolders();

// Registers the files found in `folders` with the application's fonts and maps each named
// family to its font (also for a font made by name elsewhere). Needs the application
// object; called once at start. Gives the families found neither there nor among the
// machine's fonts.
std::vector<std::string> InstallLayoutFonts(const QStringList& folders = LayoutFontFolders());

// The families the last InstallLayoutFonts found missing.
const std::vector<std::string>& MissingLayoutFonts();

// The family to draw for one a screen or layout names: its Liberation font where that is
// there, otherwise the name as it is (as is any other name).
QString DrawingFamily(const QString& named);

}  // namespace ovix::platform::qt
