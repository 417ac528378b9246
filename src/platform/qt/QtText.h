#pragma once
// The window system's texts are Unicode; the program's are Windows-1252. Every Qt
// caption, label and edit goes through these two.
#include <QString>
#include <string>

namespace ovix::platform::qt {

QString ToQt(const std::string& cp1252);
std::string FromQt(const QString& text);
// A message's text with its line breaks as the window system breaks lines: a carriage
// return and a line feed together, in either order, are one break, and each one alone is one.
QString WithLineBreaks(const std::string& cp1252);

}  // namespace ovix::platform::qt
