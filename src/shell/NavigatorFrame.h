#pragma once
// The two frames of the interview window's side column: the navigator, which shows the
// topics and items of the interview as a tree, keeps its selection on the entry of the
// screen shown and reports the entry the user picks; and the estimate frame, which names
// the screen shown and the estimated refund or tax payable.
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <unordered_map>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ovix::shell {

class TCustomNavigatorData;
class TNavigatorItem;
class TTextLbl;

class TNavigatorFrame : public QWidget {
 public:
  // The room left of an item's caption for its question number.
  static constexpr int QuestionNumberWidth = 20;

  explicit TNavigatorFrame(QWidget* parent = nullptr);

  using TSelectItemHandler = std::function<void(TNavigatorFrame* sender, TNavigatorItem* item)>;

  // Builds the tree from the data (once); no entry is selected.
  void Initialise(TCustomNavigatorData* data);
  void SetOnSelectItem(TSelectItemHandler handler);
  const TSelectItemHandler& GetOnSelectItem() const { return OnSelectItem; }
  // Moves the selection to the entry of a screen without reporting it.
  void SelectItemByScreenID(int screenId);
  // The screen under which the navigator shows a continuation screen.
  static int NavigatorScreenId(int screenId);
  void SelectNodeByName(const std::string& nodeName, bool expand, bool collapseOthers);
  // Marks the entry selected and reports it.
  void DoSelectItem(TNavigatorItem* item);
  TNavigatorItem* GetSelectedItem() const;
  QTreeWidgetItem* FindNodeByText(const std::string& name) const;
  // The arrow of a topic: 3 selected and expanded, 2 expanded, 1 selected, 0 neither,
  // -1 for an entry without items.
  int NodeImageIndex(QTreeWidgetItem* node) const;
  // The entry is one of the return's items and holds answers (or needs review): its
  // caption is drawn in bold.
  static bool ItemAnswered(const TNavigatorItem* item);
  // A click on the tree at a point of its viewport, as the mouse gives it.
  void navigatorTreeViewClick(QTreeWidgetItem* node);

  TCustomNavigatorData* Data = nullptr;
  bool Initialised = false;
  QLabel* titlePanel = nullptr;
  QTreeWidget* navigatorTreeView = nullptr;

  // How an entry's row looks: everything its drawing takes from the entries and the return
  // (the tree's own state, such as fonts, sizes and scrolling, repaints by itself).
  struct RowLook {
    bool highlighted = false;
    bool bold = false;
    int image = -1;
    std::string number;
    std::string caption;
    bool focused = false;  // the entry the arrow keys are on, while the tree has the focus
    bool operator==(const RowLook&) const = default;
  };
  RowLook LookOf(QTreeWidgetItem* node) const;
  // The row was drawn (or partly drawn) with this look.
  void RememberDrawnLook(const QTreeWidgetItem* node, const QRect& row, RowLook look) const;
  // The lines the row's caption is drawn in, in the tree's font and width as they stand, and
  // the font they are drawn in.
  QStringList CaptionLinesOf(QTreeWidgetItem* node) const;
  QFont CaptionFontOf(QTreeWidgetItem* node) const;
  // The row was sized for its caption in bold or not.
  void RememberSizedBold(const QTreeWidgetItem* node, bool bold) const;
  // Repaints the tree when a row in view would now look other than it was drawn (and lays
  // it out again when an item in view gained or lost its bold).
  void RepaintChangedRows();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Scrolls the tree so that the whole row of the entry is in view.
  void ScrollIntoView(QTreeWidgetItem* node);
  // The entry selected (the screen shown), whether or not the tree has the focus.
  QTreeWidgetItem* SelectedNode() const;
  // Tells a reader of the topic the keys opened or closed.
  void TellOpenedOrClosed(QTreeWidgetItem* node);

  TSelectItemHandler OnSelectItem;
  // The region of the tree's paint under way, and the rows wholly drawn since the tree was built.
  QRegion paintRegion_;
  mutable std::unordered_map<const QTreeWidgetItem*, RowLook> drawnLooks_;
  mutable std::unordered_map<const QTreeWidgetItem*, bool> sizedBold_;
};

class TTaxEstimateFrame : public QWidget {
 public:
  explicit TTaxEstimateFrame(QWidget* parent = nullptr);

  // "   Screen %d", changed only when the number changes.
  void ShowScreenId(int screenId);
  int GetShownScreenId() const { return shownScreenId_; }
  void HideEstimate();
  void ShowEstimate();
  // Shows the estimate of the last run: the caption of field 1699 in its colour and the
  // amount of field 675; nothing before the estimate has run.
  void Refresh();
  // The estimate of the last run as a reader hears it ("ESTIMATED REFUND DUE $87.00");
  // empty before the estimate has run.
  std::string SpokenEstimate() const;

  TTextLbl* EstimateTextLbl = nullptr;
  QWidget* EstimateBorderShape = nullptr;
  QLabel* screenIdStaticText = nullptr;

 private:
  int shownScreenId_ = 0;
};

}  // namespace ovix::shell
