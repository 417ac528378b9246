#pragma once
// A picture of a page (the preview's, the paper-form view's) as a screen reader takes it:
// named by the page ("Form page 2 of 8", "Page 2 of 11"), its text in reading order a row a
// line, and the row the reader is on, which the Up and Down keys move. A new page that comes
// while the picture holds the keyboard is told by its name, a new row as the caret moved to
// it (the interface side, installed with the program's accessibility, tells them).
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ovix {

// The picture's text in reading order, a row a line (a string list).
inline constexpr const char* PageTextProperty = "ovixPageText";

// A page by its part of the report and its number there ("Form page 2 of 8"); without a part,
// by its number in the report ("Page 2 of 11").
QString PageName(const QString& part, int page, int pages);

// Gives the picture the page it shows: its name, then its text. A new page (another name) is
// read from its first row.
void ShowPageToReader(QWidget* picture, const QString& name, const QStringList& rows);
// The page shown was entered at its foot (paging back): it is read from its last row.
void ReadPageFromFoot(QWidget* picture);
// The row of the page the reader is on (0 the first).
int ReaderRow(const QWidget* picture);
// The reader moves `rows` rows down (up when negative), kept on the page; false when it
// stays where it was.
bool MoveReaderRow(QWidget* picture, int rows);

// What changed for a reader of a picture: a new page, or the row it is on.
enum class PageReaderChange { NewPage, NewRow };
// Told of each change; installed by the program's accessibility.
void SetPageReaderHook(std::function<void(QWidget* picture, PageReaderChange change)> hook);

}  // namespace ovix
