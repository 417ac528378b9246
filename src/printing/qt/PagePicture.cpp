#include "printing/qt/PagePicture.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace ovix {

namespace pagepicture_cpp {

// The row the reader is on, kept on the picture.
constexpr const char* kReaderRow = "ovixReaderRow";

PageReaderHooks& Hooks() {
  static PageReaderHooks hooks;
  return hooks;
}

int RowCount(const QWidget* picture) { return static_cast<int>(picture->property(PageTextProperty).toStringList().size()); }

void Tell(QWidget* picture, PageReaderChange change, const QString& said = {}) {
  if (const auto& told = Hooks().told) told(picture, change, said);
}

// The reader moves `rows` rows down (up when negative), kept on the page; false when it
// stays where it was.
bool MoveReaderRow(QWidget* picture, int rows) {
  const int from = ReaderRow(picture);
  const int to = std::clamp(from + rows, 0, std::max(RowCount(picture) - 1, 0));
  if (to == from) return false;
  picture->setProperty(kReaderRow, to);
  Tell(picture, PageReaderChange::NewRow);
  return true;
}

}  // namespace pagepicture_cpp

QString PageName(const QString& part, int page, int pages) {
  const QString name = QStringLiteral("page %1 of %2").arg(page).arg(pages);
  return part.isEmpty() ? name.at(0).toUpper() + name.mid(1) : part + QLatin1Char(' ') + name;
}

void ShowPageToReader(QWidget* picture, const QString& name, const QStringList& rows) {
  using namespace pagepicture_cpp;
  const bool newPage = picture->accessibleName() != name;
  if (newPage) picture->setAccessibleName(name);
  const int row = newPage ? 0 : std::clamp(ReaderRow(picture), 0, std::max(static_cast<int>(rows.size()) - 1, 0));
  picture->setProperty(kReaderRow, row);
  // A text wrapped on the page (a column's heading of several lines) is read with its row, a
  // row a line: the reader reads a line at a time.
  QStringList lines;
  lines.reserve(rows.size());
  for (const QString& r : rows) lines << QString(r).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  picture->setProperty(PageTextProperty, lines);
  if (newPage) Tell(picture, PageReaderChange::NewPage);
}

void ReadPageFromFoot(QWidget* picture) {
  picture->setProperty(pagepicture_cpp::kReaderRow, std::max(pagepicture_cpp::RowCount(picture) - 1, 0));
}

int ReaderRow(const QWidget* picture) { return picture->property(pagepicture_cpp::kReaderRow).toInt(); }

ReaderStep ReadOnByKey(QWidget* picture, int direction, const std::function<bool(int)>& turnPage) {
  using namespace pagepicture_cpp;
  if (!Hooks().reads || !Hooks().reads(picture)) return ReaderStep::NotReading;
  if (MoveReaderRow(picture, direction)) return ReaderStep::Row;
  if (turnPage(direction)) {
    // The new page is told by its name as it comes; then the row the reader reads on from.
    Tell(picture, PageReaderChange::NewRow);
    return ReaderStep::Page;
  }
  Tell(picture, PageReaderChange::AtEnd,
       direction > 0 ? QStringLiteral("End of the last page") : QStringLiteral("Top of the first page"));
  return ReaderStep::End;
}

void SetPageReaderHooks(PageReaderHooks hooks) { pagepicture_cpp::Hooks() = std::move(hooks); }

}  // namespace ovix
