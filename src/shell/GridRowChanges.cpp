/*
 * Listens to a model's signals and gathers the changed rows until Take or Forget empties the
 * record. Cell changes add row numbers through Changed; structural changes call Whole, which drops
 * the numbers because they may name other rows by then. The tracker is the model's child and is
 * destroyed with it.
 */
#include "shell/GridRowChanges.h"

#include <QAbstractItemModel>

namespace ovix::shell {

TGridRowChanges::TGridRowChanges(QAbstractItemModel* model) : QObject(model), model_(model) {
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            Changed(topLeft.row(), bottomRight.row());
          });
  // Rows that come, go or move take the rows after them elsewhere.
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { Whole(); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { Whole(); });
  connect(model, &QAbstractItemModel::rowsMoved, this, [this] { Whole(); });
  connect(model, &QAbstractItemModel::columnsInserted, this, [this] { Whole(); });
  connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { Whole(); });
  connect(model, &QAbstractItemModel::layoutChanged, this, [this] { Whole(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { Whole(); });
}

void TGridRowChanges::Changed(int first, int last) {
  if (whole_) return;
  // A range outside the marks cannot be recorded by row, so it falls back to a whole
  // recalculation.
  if (first < 0 || last < first || last >= static_cast<int>(marked_.size())) {
    Whole();
    return;
  }
  for (int r = first; r <= last; ++r) {
    char& marked = marked_[static_cast<std::size_t>(r)];
    if (marked) continue;
    marked = 1;
    rows_.push_back(r);
  }
}

void TGridRowChanges::Whole() {
  whole_ = true;
  rows_.clear();
}

bool TGridRowChanges::Take(std::vector<int>& rows) {
  const bool byRow = !whole_;
  rows.clear();
  if (byRow) rows = rows_;
  Forget();
  return byRow;
}

void TGridRowChanges::Forget() {
  // Unmarks just the recorded rows, which keeps a take after one typed key cheap; the marks are
  // resized to the row count after a whole change.
  for (int r : rows_) marked_[static_cast<std::size_t>(r)] = 0;
  rows_.clear();
  if (whole_) marked_.assign(static_cast<std::size_t>(model_->rowCount()), 0);
  whole_ = false;
}

}  // namespace ovix::shell
