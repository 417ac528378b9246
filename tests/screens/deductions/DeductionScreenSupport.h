#pragma once
// What the deduction screen tests share beyond the screen tests of the income items:
// finding a screen's grid and labels by name, filling grid rows from a given row, and
// typing into a cell's editor.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <functional>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "screens/income/IncomeScreenSupport.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

inline shell::TXGrid* GridOf(const InterviewDriver& d, const char* name = "XGrid1") {
  return d.Screen() ? shell::ChildOfType<shell::TXGrid>(d.Screen(), name) : nullptr;
}

inline shell::TTextLbl* LabelOf(const InterviewDriver& d, const char* name) { return d.Label(name); }

// Fills data rows from `firstRow` on (row 0 is the titles).
inline void FillGridAt(shell::TXGrid* g, int firstRow, const std::vector<std::vector<std::string>>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      g->SetCell(static_cast<int>(c), static_cast<int>(r) + firstRow, rows[r][c]);
    }
  }
}

// Opens the editor of a cell and gives it the text the user has typed so far.
inline QLineEdit* EditCell(shell::TXGrid* g, int col, int row, const std::string& text) {
  g->setCurrentCell(row - 1, col);
  if (!g->item(row - 1, col)) g->SetCell(col, row, "");
  g->editItem(g->item(row - 1, col));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>()) {
    if (!e->isHidden()) editor = e;
  }
  if (editor) {
    editor->setText(QString::fromStdString(text));
    emit editor->textEdited(editor->text());
  }
  return editor;
}

// The ways a control of a long scrolled form comes into view, for the tests of what such a
// form makes only as its rows come into view.
struct RevealRoute {
  const char* what;
  bool screenReader;  // read by a screen reader: everything is made at once
  std::function<void(QScrollArea*, QWidget*)> reveal;
};
inline const std::vector<RevealRoute>& RevealRoutes() {
  static const std::vector<RevealRoute> routes = {
      {"scrolled to, control by control", false, [](QScrollArea* a, QWidget* w) { a->ensureWidgetVisible(w); }},
      {"a view tall enough for the whole form", false,
       [](QScrollArea* a, QWidget*) { a->resize(a->width(), a->widget()->height() + 10); }},
      {"read by a screen reader", true, [](QScrollArea*, QWidget*) {}},
  };
  return routes;
}

}  // namespace ovix::testing
