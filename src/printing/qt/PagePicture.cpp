#include "printing/qt/PagePicture.h"

#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/qt/QtText.h"

namespace ovix {

namespace pagepicture_cpp {

// The row the reader is on, kept on the picture.
constexpr const char* kReaderRow = "ovixReaderRow";
// Where each row stands on the picture: a point of its top (x) and its foot (y).
constexpr const char* kRowPlaces = "ovixPageRowPlaces";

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

// What a reader hears past the last page (`direction` 1) or the first (-1).
QString EndOfThePages(int direction) {
  return direction > 0 ? QStringLiteral("End of the last page") : QStringLiteral("Top of the first page");
}

// Where the reader is left on a picture whose view moved: the row it goes to, and what it hears.
struct Place {
  int row = 0;
  QString said;
};

// The rows whose middle stands in the part of the picture its scroll box shows; the reader goes
// to the first of them, or where none does, to the row last passed (the first, above them all).
Place PlaceInView(const QWidget* picture) {
  const QVariantList places = picture->property(kRowPlaces).toList();
  const int rows = static_cast<int>(places.size());
  QRect shown = picture->rect();
  if (const QWidget* port = picture->parentWidget()) shown &= QRect(picture->mapFrom(port, QPoint(0, 0)), port->size());
  int first = -1, last = -1, passed = -1;
  for (int i = 0; i < rows; ++i) {
    const QPoint place = places[i].toPoint();
    const int middle = (place.x() + place.y()) / 2;
    if (middle < shown.top()) passed = i;
    if (middle < shown.top() || middle > shown.bottom()) continue;
    if (first < 0) first = i;
    last = i;
  }
  const QString name = picture->accessibleName();
  if (first >= 0) return {first, QStringLiteral("%1, rows %2 to %3 of %4").arg(name).arg(first + 1).arg(last + 1).arg(rows)};
  if (passed >= 0) return {passed, QStringLiteral("%1, blank below row %2 of %3").arg(name).arg(passed + 1).arg(rows)};
  return {0, QStringLiteral("%1, blank above row 1 of %2").arg(name).arg(rows)};
}

}  // namespace pagepicture_cpp

QString PageName(const QString& part, int page, int pages) {
  const QString name = QStringLiteral("page %1 of %2").arg(page).arg(pages);
  return part.isEmpty() ? name.at(0).toUpper() + name.mid(1) : part + QLatin1Char(' ') + name;
}

void ShowPageToReader(QWidget* picture, const QString& name, const std::vector<PageRow>& rows) {
  using namespace pagepicture_cpp;
  const bool newPage = picture->accessibleName() != name;
  if (newPage) picture->setAccessibleName(name);
  const int row = newPage ? 0 : std::clamp(ReaderRow(picture), 0, std::max(static_cast<int>(rows.size()) - 1, 0));
  picture->setProperty(kReaderRow, row);
  // A text wrapped on the page (a column's heading of several lines) is read with its row, a
  // row a line: the reader reads a line at a time.
  QStringList lines;
  QVariantList places;
  lines.reserve(static_cast<qsizetype>(rows.size()));
  places.reserve(static_cast<qsizetype>(rows.size()));
  for (const PageRow& r : rows) {
    lines << platform::qt::ToQt(r.text).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    places << QPoint(r.top, r.bottom);
  }
  picture->setProperty(kRowPlaces, places);
  picture->setProperty(PageTextProperty, lines);
  if (newPage) Tell(picture, PageReaderChange::NewPage);
}

void TellPageShown(QWidget* picture) { pagepicture_cpp::Tell(picture, PageReaderChange::ShownBy, picture->accessibleName()); }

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
  Tell(picture, PageReaderChange::AtEnd, EndOfThePages(direction));
  return ReaderStep::End;
}

void PageOnByKey(QWidget* picture, int direction, const std::function<bool(int)>& scroll,
                 const std::function<bool(int)>& turnPage) {
  using namespace pagepicture_cpp;
  if (scroll(direction)) {
    const Place place = PlaceInView(picture);
    const bool moved = place.row != ReaderRow(picture);
    picture->setProperty(kReaderRow, place.row);
    Tell(picture, PageReaderChange::InView, place.said);
    if (moved) Tell(picture, PageReaderChange::NewRow);
    return;
  }
  // A new page is told by its name as it comes; then the row the reader reads on from.
  if (turnPage(direction)) {
    Tell(picture, PageReaderChange::NewRow);
    return;
  }
  Tell(picture, PageReaderChange::AtEnd, EndOfThePages(direction));
}

void SetPageReaderHooks(PageReaderHooks hooks) { pagepicture_cpp::Hooks() = std::move(hooks); }

}  // namespace ovix
