#include "shell/ControlBinding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/KeyNote.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "shell/YesNoFrame.h"
#include "store/CheckedValues.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/ReturnFile.h"

namespace ovix::shell {

namespace controlbinding_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

bool IsNumericBox(TNumericType t) {
  switch (t) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntNumeric:
    case ntDecimals4:
      return true;
    default:
      return false;
  }
}

int ComboMaxLength(const QComboBox* c) { return c->property(ComboMaxLengthProperty).toInt(); }

bool IsNumericBox(const TTaxEdit* e) { return IsNumericBox(e->NumericType()); }

// Whether loading `field` gives an amount box a number (else its text).
bool LoadsNumber(TNumericType boxType, int field) {
  const TDataType t = GetFieldType(field);
  return t == dtNone ? IsNumericBox(boxType) : (t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt);
}

// A field about to take what a box of `kind` (as BoxKind gives kinds) holds: a value of a type
// no such box keeps, which only a damaged return opened all the same leaves there and which
// the box showed as empty, gives way, so that the field is then of the box's kind as if the
// box had filled it first. Else the store refuses what the user set in the box without a word.
void TakeBoxKind(int field, char kind) {
  const TDataType type = GetFieldType(field);
  if (type != dtNone && !BoxKeepsType(kind, type)) RetypeField(field, dtNone);
}

void SaveAmount(TTaxEdit* e, int field) {
  TakeBoxKind(field, IsNumericBox(e) ? 'n' : 't');
  if (IsNumericBox(e)) SetFieldVal(field, e->GetNumValue(), true);
  else SetFieldStr(field, e->ValueText(), true);
}

void LoadAmount(TTaxEdit* e, int field) {
  if (LoadsNumber(e->NumericType(), field)) e->SetNumValue(GetFieldVal(field, false));
  else e->SetValueText(GetFieldStr(field));
}

void SaveCombo(QComboBox* c, int field) {
  std::string text = FromQt(c->currentText());
  const int max = ComboMaxLength(c);
  if (max > 0 && static_cast<int>(text.size()) > max) text.resize(static_cast<std::size_t>(max));
  TakeBoxKind(field, 't');
  SetFieldStr(field, text, true);
}

void LoadCombo(QComboBox* c, int field) {
  c->setCurrentIndex(-1);
  const int max = ComboMaxLength(c);
  if (max == 0) return;
  const std::string value = GetFieldStr(field);
  for (int i = 0; i < c->count(); ++i) {
    if (FromQt(c->itemText(i)).substr(0, static_cast<std::size_t>(max)) == value) {
      c->setCurrentIndex(i);
      return;
    }
  }
}

void SaveGrid(TXGrid* g, int field) {
  auto list = std::make_unique<StringList>(GetGridRows(g->Rows(), g->ColCount()));
  TakeBoxKind(field, 'l');
  ListFieldStrings(field) = std::move(*list);
  // The edit is recorded once: saving the screen again (the save before closing, say) marks
  // the return changed only when the user has typed or deleted in the table since.
  if (g->Modified) DataModified = true;
  g->Modified = false;
}

// The widest a cell of column `col` can be: its length where the column has one, else the
// widest cell it holds.
std::size_t WidestCell(const TXGrid& g, int col, const std::vector<std::string>& cells) {
  if (const int max = g.Column(col).maxLength; max > 0) return static_cast<std::size_t>(max);
  std::size_t widest = 0;
  const auto columns = static_cast<std::size_t>(g.ColCount());
  for (std::size_t i = static_cast<std::size_t>(col); i < cells.size(); i += columns) {
    widest = std::max(widest, cells[i].size());
  }
  return widest;
}

void LoadGrid(TXGrid* g, int field) {
  const StringList* list = GetFieldLst(field);
  const std::vector<std::string> cells = list ? *list : std::vector<std::string>{};
  GridRows rows = g->Rows();
  SetGridRows(rows, g->ColCount(), cells);
  while (g->rowCount() < static_cast<int>(rows.size())) g->insertRow(g->rowCount());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) g->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
  }
  g->Modified = false;
}

// An empty memo holds no line, so that its field reads as empty.
void SaveEmptyMemo(int field) {
  RetypeField(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>());
}

// What a memo's field holds, as saving the memo loaded from it would store it: its lines
// joined without separators.
std::string MemoFieldText(int field) {
  const TDataType t = GetFieldType(field);
  if (t == dtString || t == dtSmallStr) return GetFieldStr(field);
  std::string joined;
  if (t == dtList) {
    if (const StringList* list = GetFieldLst(field)) {
      for (const auto& l : *list) joined += l;
    }
  }
  return joined;
}

void SaveMemo(QPlainTextEdit* m, int field) {
  std::string joined;
  const QStringList lines = m->toPlainText().split('\n');
  for (const QString& l : lines) joined += FromQt(l);
  // Typing in a memo changes the return, as typing in a box does: only when the text differs
  // from what the field held, so saving the screen again marks nothing.
  if (joined != MemoFieldText(field)) DataModified = true;
  if (m->toPlainText().isEmpty()) return SaveEmptyMemo(field);
  RetypeField(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(StringList{joined}));
}

void LoadMemo(QPlainTextEdit* m, int field) {
  const TDataType t = GetFieldType(field);
  if (t == dtString || t == dtSmallStr) {
    m->setPlainText(ToQt(GetFieldStr(field)));
    return;
  }
  m->clear();
  if (const StringList* list = GetFieldLst(field)) {
    QStringList lines;
    for (const auto& l : *list) lines << ToQt(l);
    m->setPlainText(lines.join('\n'));
  }
}

void SaveCheckList(QListWidget* l, int field) {
  StringList& list = ListFieldStrings(field);
  list.clear();
  for (int i = 0; i < l->count(); ++i) {
    if (l->item(i)->checkState() == Qt::Checked) list.push_back(FromQt(l->item(i)->text()));
  }
}

void LoadCheckList(QListWidget* l, int field) {
  for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(Qt::Unchecked);
  const StringList* list = GetFieldLst(field);
  if (!list) return;
  for (const auto& s : *list) {
    for (int i = 0; i < l->count(); ++i) {
      if (FromQt(l->item(i)->text()) == s) l->item(i)->setCheckState(Qt::Checked);
    }
  }
}

void LoadLabel(QLabel* l, int field) {
  const TDataType t = GetFieldType(field);
  if (t == dtCurrency || t == dtCurrencyCnt) {
    const Extended v = GetFieldVal(field, false);
    if (std::fabs(v) <= 0.01L) l->setText(QString());
    else l->setText(ToQt(FormatMoney(v, t == dtCurrency ? 0 : 2)));
    return;
  }
  l->setText(ToQt(FieldAsText(field)));
}

}  // namespace controlbinding_cpp

void SaveBinding(const TBinding& b) {
  namespace cb = controlbinding_cpp;
  if (!ValidFieldNumber(b.field) || !b.control) return;
  QWidget* w = b.control;
  if (auto* e = dynamic_cast<TTaxEdit*>(w)) return cb::SaveAmount(e, b.field);
  if (auto* c = qobject_cast<QComboBox*>(w)) return cb::SaveCombo(c, b.field);
  if (auto* c = qobject_cast<QAbstractButton*>(w)) {
    cb::TakeBoxKind(b.field, 'c');
    if (c->isChecked()) SetFieldChecked(b.field);
    else SetFieldUnchecked(b.field);
    return;
  }
  if (auto* g = dynamic_cast<TXGrid*>(w)) return cb::SaveGrid(g, b.field);
  if (auto* y = dynamic_cast<TYesNoFrame*>(w)) {
    cb::TakeBoxKind(b.field, 'n');
    SetFieldInt(b.field, y->GetState(), true);
    return;
  }
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return cb::SaveMemo(m, b.field);
  if (auto* l = qobject_cast<QListWidget*>(w)) return cb::SaveCheckList(l, b.field);
  if (b.kind == bkEdit) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      cb::TakeBoxKind(b.field, 't');
      SetFieldStr(b.field, cb::FromQt(e->text()), true);
    }
  }
}

void SaveEmptyBinding(TBindKind kind, int field, TNumericType boxType) {
  namespace cb = controlbinding_cpp;
  switch (kind) {
    case bkAmount:
      cb::TakeBoxKind(field, cb::IsNumericBox(boxType) ? 'n' : 't');
      if (cb::IsNumericBox(boxType)) SetFieldVal(field, 0, true);
      else SetFieldStr(field, "", true);
      return;
    case bkYesNo:
      cb::TakeBoxKind(field, 'n');
      SetFieldInt(field, 0, true);
      return;
    case bkCheck:
    case bkRadio:
      cb::TakeBoxKind(field, 'c');
      SetFieldUnchecked(field);
      return;
    case bkMemo:
      cb::SaveEmptyMemo(field);
      return;
    case bkEdit:
    case bkCombo:
      cb::TakeBoxKind(field, 't');
      SetFieldStr(field, "", true);
      return;
    case bkGrid:
    case bkCheckList:
    case bkLabel:
      Q_ASSERT(!"a table, check list or label is always made with its screen");
      return;
  }
}

bool AmountLoadsEmpty(const TaxEditModel& settings, int field) {
  TaxEditModel box = settings;
  box.text.clear();
  if (controlbinding_cpp::LoadsNumber(box.numericType(), field)) box.SetNumValue(GetFieldVal(field, false));
  else box.SetValueText(GetFieldStr(field));
  return box.text.empty();
}

std::string TableRowRefusal(const TXGrid& grid, int field) {
  const std::vector<std::string> cells = GetGridRows(grid.Rows(), grid.ColCount());
  std::size_t characters = 0;
  for (const std::string& cell : cells) characters += cell.size();
  for (int c = 0; c < grid.ColCount(); ++c) characters += controlbinding_cpp::WidestCell(grid, c, cells);
  const std::size_t size =
      ReturnFileSizeWithList(field, cells.size() + static_cast<std::size_t>(grid.ColCount()), characters);
  if (size <= MaxReturnFileSize) return {};
  return keynote::NoRoomForRow(MegabytesText(MaxReturnFileSize));
}

void LoadBinding(const TBinding& b) {
  namespace cb = controlbinding_cpp;
  if (!ValidFieldNumber(b.field) || !b.control) return;
  QWidget* w = b.control;
  if (auto* e = dynamic_cast<TTaxEdit*>(w)) return cb::LoadAmount(e, b.field);
  if (auto* c = qobject_cast<QAbstractButton*>(w)) {
    c->setChecked(FieldChecked(b.field));
    return;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) return cb::LoadCombo(c, b.field);
  if (auto* g = dynamic_cast<TXGrid*>(w)) return cb::LoadGrid(g, b.field);
  if (auto* l = qobject_cast<QLabel*>(w)) return cb::LoadLabel(l, b.field);
  if (auto* y = dynamic_cast<TYesNoFrame*>(w)) y->SetState(static_cast<int>(GetFieldInt(b.field)));
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) cb::LoadMemo(m, b.field);
  if (auto* l = qobject_cast<QListWidget*>(w)) cb::LoadCheckList(l, b.field);
  if (b.kind == bkEdit) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(cb::ToQt(GetFieldStr(b.field)));
  }
}

}  // namespace ovix::shell
