#include "printing/qt/PagePicture.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace ovix {

namespace pagepicture_cpp {

// The row the reader is on, kept on the picture.
constexpr const char* kReaderRow = "ovixReaderRow";

std::function<void(QWidget*, PageReaderChange)>& Hook() {
  static std::function<void(QWidget*, PageReaderChange)> hook;
  return hook;
}

int RowCount(const QWidget* picture) { return static_cast<int>(picture->property(PageTextProperty).toStringList().size()); }

void Tell(QWidget* picture, PageReaderChange change) {
  if (const auto& hook = Hook()) hook(picture, change);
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
  picture->setProperty(PageTextProperty, rows);
  if (newPage) Tell(picture, PageReaderChange::NewPage);
}

void ReadPageFromFoot(QWidget* picture) {
  picture->setProperty(pagepicture_cpp::kReaderRow, std::max(pagepicture_cpp::RowCount(picture) - 1, 0));
}

int ReaderRow(const QWidget* picture) { return picture->property(pagepicture_cpp::kReaderRow).toInt(); }

bool MoveReaderRow(QWidget* picture, int rows) {
  using namespace pagepicture_cpp;
  const int from = ReaderRow(picture);
  const int to = std::clamp(from + rows, 0, std::max(RowCount(picture) - 1, 0));
  if (to == from) return false;
  picture->setProperty(kReaderRow, to);
  Tell(picture, PageReaderChange::NewRow);
  return true;
}

void SetPageReaderHook(std::function<void(QWidget*, PageReaderChange)> hook) { pagepicture_cpp::Hook() = std::move(hook); }

}  // namespace ovix
