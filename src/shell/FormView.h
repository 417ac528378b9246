#pragma once
// The return drawn as the printed paper form: the 16 pages of "MAINFORM", "SUPPLEMENT"
// and "BUSINESS" shown one at a time on a picture at the window's scale, with one of the
// 200 read-only form-view boxes over each editable place of the page. A double-click on
// a box jumps to the interview screen that asks for its field.
#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "printing/PageText.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"

class QLabel;
class QScrollArea;
class QTabBar;

namespace ovix::shell {

class TFormView;

// One form-view box: read-only, frameless, bound to a field by its tag. It shows its
// field's text as the printed page prints it (`FieldRecordText` of its layout record: an
// amount without its sign, a loss with its "L" or "/L", a tick as "X", a yes/no box's
// answer, the declaration's question answered as a printout answers it), whatever the store
// hands it.
class TFormViewEdit : public QLineEdit, public RegisteredEdit {
 public:
  TFormViewEdit(TFormView* owner, QWidget* parent);
  int Tag() const override { return tag; }
  void SetNumericValue(Extended value) override;
  void SetValueText(const std::string& text) override;
  void SetText(const std::string& text) override;
  // Shows the field as the store holds it now.
  void ShowField();

  // Draws the box's value at `at` as the printed page draws a value (the box paints
  // itself this way, so the form view and the paper show a value alike).
  void DrawValue(Canvas& canvas, const Rect& at) const;

  int tag = 0;
  int helpContext = 0;  // the screen that asks for the field
  TPageRec record{};    // the layout's record of the box
  // How the value is drawn: its font on the page, alignment and margin.
  CanvasFont valueFont;
  TextAlign valueAlign = TextAlign::Left;
  int valueMargin = 0;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  TFormView* owner_;
};

class TFormView : public QWidget {
 public:
  explicit TFormView(QWidget* parent = nullptr);
  ~TFormView() override;

  // The main window's resize handler, with the new client width.
  void MainFormResize(int clientWidth);
  void TabSetChange(int newTab);
  // Shows the next page (`direction` 1) from its head or the page before (-1) from its foot, a
  // reader on its first or its last row; false where there is none.
  bool TurnPage(int direction);
  // Reloads every placed box from the store.
  void RefreshFormView();
  // Empties every box (a new or closed return).
  void ClearBoxes();
  // Draws the page shown again over the picture as it stands, after the derived fields
  // changed.
  void RedrawShownPage();
  void FormViewEditDblClick(TFormViewEdit* box);
  // A box shown on the page has a new value: the page's text is given again once the
  // values have settled (a recompute changes many at once).
  void BoxValueChanged();

  // The report's callbacks.
  void ReportAddTaxEdit(int edtIdx, const TPageRec& rec, Canvas& canvas, const Rect& r, double fontScl, double xScl,
                        double yScl);

  // Switches to the interview after a double-click has set InterviewSection and
  // InterviewSubScreen (the main window shows the screen).
  std::function<void()> OnShowInterview;

  double FormScale = 1.0;
  TXReport Report;
  QScrollArea* ScrollBox = nullptr;
  QLabel* Image = nullptr;
  QWidget* StatusPanel = nullptr;
  QTabBar* TabSet = nullptr;
  // Empty until the first page is drawn.
  std::array<TFormViewEdit*, RegisteredEditCount> Boxes{};

  // The tab captions, in order.
  static const char* const TabCaptions[16];

 private:
  void CreateBoxes();
  void DrawCurrentPage(bool keepBackground = false);
  // Gives the page's text to a screen reader: what the page prints, each box's value in its
  // place beside its label, in reading order.
  void GivePageText();
  QImage page_;
  std::vector<DrawnText> printed_;  // the texts drawn on the page shown
  bool pageTextDue_ = false;
};

}  // namespace ovix::shell
