#pragma once
// The window system's texts are Unicode; the program's are Windows-1252. Every Qt
// caption, label and edit goes through these two.
#include <QString>
#include <string>

namespace ovix::platform::qt {

QString ToQt(const std::string& cp1252);
std::string FromQt(const QString& text);

}  // namespace ovix::platform::qt
