#pragma once
// Follows the changes of a table's rows for a screen that keeps a figure worked out from them
// row by row (a total moved by each row's change as a key is typed): which rows had a cell
// changed since the screen last took them, or that the rows must be worked out whole again,
// as after rows were added, removed or moved, or the table was reset.
#include <QObject>
#include <vector>

class QAbstractItemModel;

namespace ovix::shell {

class TGridRowChanges : public QObject {
 public:
  // Follows the rows of `model` (a table's), for as long as it lives.
  explicit TGridRowChanges(QAbstractItemModel* model);
  // The rows (0-based, each once) whose cells changed since the last Take or Forget, into
  // `rows`; false when the rows are to be worked out whole instead, as they are at first.
  // Either way it follows the changes afresh from here.
  bool Take(std::vector<int>& rows);
  // Forgets the changes so far (what the screen itself has just written, worked out).
  void Forget();

 private:
  void Changed(int first, int last);
  void Whole();
  QAbstractItemModel* model_;
  std::vector<int> rows_;
  std::vector<char> marked_;  // by row, while rows_ names it
  bool whole_ = true;
};

}  // namespace ovix::shell
