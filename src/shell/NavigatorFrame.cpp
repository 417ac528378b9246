#include "shell/NavigatorFrame.h"

#include <QBackingStore>
#include <algorithm>
#include <cmath>
#include <QHeaderView>
#include <QPaintEngine>
#include <QAccessible>
#include <QLabel>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "shell/CaptionLines.h"
#include "shell/ChosenEntry.h"
#include "shell/DormantAccessibility.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/NavigatorData.h"
#include "shell/RowInView.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/ItemCodes.h"
#include "store/TextVariables.h"
#include "store/Tracer.h"

namespace ovix::shell {

using platform::qt::FromQt;
using platform::qt::ToQt;

namespace navigatorframe_cpp {

constexpr int kEntryRole = Qt::UserRole + 1;

TNavigatorItem* EntryOf(const QTreeWidgetItem* node) {
  return node ? reinterpret_cast<TNavigatorItem*>(node->data(0, kEntryRole).value<quintptr>()) : nullptr;
}

QColor Rgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Traces entering an operation and, on every way out, leaving it.
struct TraceScope {
  explicit TraceScope(const std::string& text) { TraceEnter(text); }
  ~TraceScope() { TraceExit(); }
};

// The arrow of a topic, 12 x 12 with its top left corner at (x, y): pointing right while
// collapsed, down while expanded; white on a highlighted row, black otherwise.
void DrawArrow(QPainter& p, int index, bool highlighted, int x, int y) {
  if (index < 0) return;
  const bool expanded = index >= 2;
  QPolygon arrow;
  if (expanded) arrow << QPoint(x + 2, y + 4) << QPoint(x + 10, y + 4) << QPoint(x + 6, y + 9);
  else arrow << QPoint(x + 4, y + 2) << QPoint(x + 9, y + 6) << QPoint(x + 4, y + 10);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(highlighted ? Qt::white : Qt::black);
  p.drawPolygon(arrow);
  p.restore();
}

// The room of the question numbers: the design's, or what the widest number needs in the
// tree's font (a larger font moves the captions right, never the numbers off the tree).
int NumberRoom(const QFont& font, int labelLeft) {
  static QFont measured;
  static int widest = -1;
  if (widest < 0 || !(font == measured)) {
    const QFontMetrics fm(font);
    widest = 0;
    const TOvixNavigatorData& data = TOvixNavigatorData::Instance();
    for (int t = 0; t < data.TopicCount(); ++t) {
      const TNavigatorTopic* topic = data.GetTopic(t);
      for (int i = 0; i < topic->ItemCount(); ++i) {
        const std::string& number = topic->GetItem(i)->GetQuestionNumber();
        if (!number.empty()) widest = std::max(widest, fm.horizontalAdvance(ToQt(number + " - ")));
      }
    }
    measured = font;
  }
  return std::max(TNavigatorFrame::QuestionNumberWidth, widest + 2 - labelLeft);
}

// Where an entry's row puts its caption: right of a topic's arrow, of an item's number, or
// at an unnumbered item's start; the caption runs to the tree's right edge (the room of its
// scroll bar kept, so that the bar coming and going does not break the captions anew).
struct CaptionPlace {
  int left = 0;
  int right = 0;
};
CaptionPlace PlaceCaption(const QTreeWidget* tree, const TNavigatorItem* entry, int rowLeft, const QFont& font) {
  const bool topic = entry->IsTopic();
  const int labelLeft = rowLeft + (topic ? TNavigatorFrame::QuestionNumberWidth : 0);
  const bool numbered = !topic && !entry->GetQuestionNumber().empty();
  CaptionPlace place;
  place.left = labelLeft + (numbered ? NumberRoom(font, labelLeft) : 0) + 2;
  const int bar = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree->verticalScrollBar());
  place.right = std::max(place.left + 20, tree->width() - 2 * tree->frameWidth() - bar - 2);
  return place;
}

constexpr int kRowPadding = 2;  // above and below the text, clear of the row's white edges

// Draws each row as the navigator's own: whole-row highlight, the arrow of a topic, the
// question number of an item right-aligned in its column before the caption, the caption
// whole over as many lines as it takes, and, while the tree has the focus, a dotted frame
// around the entry the arrow keys are on.
class NodeDelegate final : public QStyledItemDelegate {
 public:
  explicit NodeDelegate(TNavigatorFrame* frame) : QStyledItemDelegate(frame), frame_(frame) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* tree = frame_->navigatorTreeView;
    QTreeWidgetItem* node = tree->itemFromIndex(index);
    const TNavigatorItem* entry = EntryOf(node);
    if (!entry) return QStyledItemDelegate::sizeHint(option, index);
    const int rowLeft = index.parent().isValid() ? tree->indentation() : 0;
    QFont font = option.font;
    const bool bold = frame_->LookOf(node).bold;
    if (bold) font.setBold(true);
    frame_->RememberSizedBold(node, bold);
    const CaptionPlace place = PlaceCaption(tree, entry, rowLeft, option.font);
    const TCaptionLines lines(ToQt(entry->GetCaption()), font, place.right - place.left);
    return QSize(place.right, lines.Height() + 2 * kRowPadding);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* tree = frame_->navigatorTreeView;
    QTreeWidgetItem* node = tree->itemFromIndex(index);
    TNavigatorItem* entry = EntryOf(node);
    if (!entry) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const auto* topic = entry->IsTopic() ? static_cast<const TNavigatorTopic*>(entry) : nullptr;
    TNavigatorFrame::RowLook look = frame_->LookOf(node);
    const bool highlighted = look.highlighted;
    const QRect row(0, option.rect.top(), tree->viewport()->width(), option.rect.height());
    p->save();
    p->fillRect(row, highlighted ? QColor(Qt::black) : Rgb(TCustomNavigatorData::BackgroundColor()));
    p->setPen(Qt::white);
    p->drawLine(row.left(), row.top(), row.right(), row.top());
    p->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    QFont font = option.font;
    if (look.bold) font.setBold(true);
    p->setFont(font);
    const QColor ink = highlighted ? Qt::white : Qt::black;
    p->setPen(ink);
    const QFontMetrics fm(font);
    const CaptionPlace place = PlaceCaption(tree, entry, option.rect.left(), option.font);
    const int textTop = row.top() + kRowPadding;
    if (topic) {
      const int x = place.left - 2 + (fm.height() - 12) / 2 - TNavigatorFrame::QuestionNumberWidth + 2;
      DrawArrow(*p, look.image, highlighted, x, textTop + (fm.height() - 12) / 2);
    } else if (!look.number.empty()) {
      const QString number = ToQt(look.number + " - ");
      p->drawText(QPoint(place.left - fm.horizontalAdvance(number), textTop + fm.ascent()), number);
    }
    TCaptionLines(ToQt(look.caption), font, place.right - place.left).Draw(p, QPoint(place.left, textTop));
    if (look.focused) {
      p->setPen(QPen(ink, 1, Qt::DotLine));
      p->setBrush(Qt::NoBrush);
      p->drawRect(row.adjusted(1, 1, -2, -2));
    }
    p->restore();
    // Only a paint on the window counts: a picture of the tree (a grab) leaves the window as it was.
    QBackingStore* window = tree->window()->backingStore();
    if (window && p->paintEngine() && p->paintEngine()->paintDevice() == window->paintDevice()) {
      frame_->RememberDrawnLook(node, row, std::move(look));
    }
  }

 private:
  TNavigatorFrame* frame_;
};

}  // namespace navigatorframe_cpp

// ---- the navigator ----

TNavigatorFrame::TNavigatorFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("navigatorFrame");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  titlePanel = new QLabel(QStringLiteral("Navigator"), this);
  titlePanel->setObjectName("titlePanel");
  titlePanel->setAlignment(Qt::AlignCenter);
  titlePanel->setFixedHeight(20);
  QFont tf = titlePanel->font();
  tf.setBold(true);
  titlePanel->setFont(tf);
  navigatorTreeView = new QTreeWidget(this);
  navigatorTreeView->setObjectName("navigatorTreeView");
  navigatorTreeView->setFrameShape(QFrame::NoFrame);
  navigatorTreeView->setHeaderHidden(true);
  navigatorTreeView->setColumnCount(1);
  navigatorTreeView->setRootIsDecorated(false);
  navigatorTreeView->setIndentation(15);
  navigatorTreeView->setExpandsOnDoubleClick(false);
  navigatorTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  navigatorTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The entry of the screen shown is selected; it is the tree's current entry only while the
  // tree has the keyboard.
  CurrentEntryFollowsKeyboard(navigatorTreeView);
  navigatorTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A caption too long for one line takes two or more: its row is as high as they are.
  navigatorTreeView->setUniformRowHeights(false);
  navigatorTreeView->setWordWrap(true);
  // Rows of unlike heights are scrolled by the pixel: scrolled by the row, the tree counts
  // the rows a page holds at the foot of the list, and an entry below the view can count
  // as in view and stay there.
  navigatorTreeView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Named for a screen reader, and its one column by the same name (never the number "1").
  navigatorTreeView->setAccessibleName(QStringLiteral("Navigator"));
  navigatorTreeView->setHeaderLabel(QStringLiteral("Navigator"));
  navigatorTreeView->setItemDelegate(new navigatorframe_cpp::NodeDelegate(this));
  QFont nf = navigatorTreeView->font();
  nf.setPointSize(8);
  navigatorTreeView->setFont(nf);
  layout->addWidget(titlePanel);
  layout->addWidget(navigatorTreeView, 1);
  // A pick is a click on an entry (or Enter on the current one); moving the selection by
  // code or with the arrow keys never jumps.
  connect(navigatorTreeView, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* node, int) { navigatorTreeViewClick(node); });
  connect(navigatorTreeView, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* node, int) { navigatorTreeViewClick(node); });
  connect(navigatorTreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
    TraceEnter("TNavigatorFrame.navigatorTreeViewExpanded(Node: " + FromQt(node->text(0)) + ")");
    navigatorTreeView->viewport()->update();
    TellOpenedOrClosed(node);
    TraceExit();
  });
  connect(navigatorTreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
    navigatorTreeView->viewport()->update();
    TellOpenedOrClosed(node);
  });
  navigatorTreeView->viewport()->installEventFilter(this);
  navigatorTreeView->installEventFilter(this);
}

void TNavigatorFrame::TellOpenedOrClosed(QTreeWidgetItem* node) {
  // The entry the keys are on (Right and Left open and close a topic): a reader hears it as it
  // hears the entry the keys move to. The platform tells no reader of an entry's new state.
  if (!AssistiveTechnologyListening() || !navigatorTreeView->hasFocus() || navigatorTreeView->currentItem() != node)
    return;
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(navigatorTreeView);
  QAccessibleInterface* entry = tree ? tree->focusChild() : nullptr;
  if (!entry) return;
  const QString said =
      entry->text(QAccessible::Name) + (node->isExpanded() ? QStringLiteral(" expanded") : QStringLiteral(" collapsed"));
  AnnounceToScreenReader(navigatorTreeView, FromQt(said));
}

QTreeWidgetItem* TNavigatorFrame::SelectedNode() const {
  const QList<QTreeWidgetItem*> selected = navigatorTreeView->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

bool TNavigatorFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == navigatorTreeView->viewport()) {
    paintRegion_ = static_cast<QPaintEvent*>(event)->region();
  }
  // The captions are broken to the tree's width: a new width breaks them again.
  if (watched == navigatorTreeView && event->type() == QEvent::Resize &&
      static_cast<QResizeEvent*>(event)->oldSize().width() != navigatorTreeView->width()) {
    navigatorTreeView->doItemsLayout();
  }
  // The entry the arrow keys are on is framed while the tree has the focus.
  if (watched == navigatorTreeView && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    navigatorTreeView->viewport()->update();
  }
  return QWidget::eventFilter(watched, event);
}

void TNavigatorFrame::RememberDrawnLook(const QTreeWidgetItem* node, const QRect& row, RowLook look) const {
  // A row drawn in part shows two looks: it is known again once drawn whole (as far as it
  // is in view).
  const QRegion shown = QRegion(row).intersected(navigatorTreeView->viewport()->rect());
  if (paintRegion_.intersected(shown) == shown) drawnLooks_[node] = std::move(look);
  else drawnLooks_.erase(node);
}

void TNavigatorFrame::Initialise(TCustomNavigatorData* data) {
  navigatorframe_cpp::TraceScope trace("TNavigatorFrame.Initialise");
  Data = data;
  QPalette pal = palette();
  const QColor back = navigatorframe_cpp::Rgb(TCustomNavigatorData::BackgroundColor());
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::Base, back);
  setPalette(pal);
  setAutoFillBackground(true);
  navigatorTreeView->setPalette(pal);
  Initialised = true;
  navigatorTreeView->clear();
  drawnLooks_.clear();
  sizedBold_.clear();
  if (!Data) return;
  const auto makeNode = [](TNavigatorItem* entry, const std::string& text) {
    auto* node = new QTreeWidgetItem(QStringList(ToQt(text)));
    node->setData(0, navigatorframe_cpp::kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
    node->setToolTip(0, ToQt(entry->GetCaption()));
    return node;
  };
  for (int t = 0; t < Data->TopicCount(); ++t) {
    TNavigatorTopic* topic = Data->GetTopic(t);
    QTreeWidgetItem* topNode = makeNode(topic, topic->GetCaption());
    navigatorTreeView->addTopLevelItem(topNode);
    // A topic without items (Lodgment) is an entry like any other: it never opens, so neither
    // the tree nor a screen reader calls it open with nothing under it.
    if (topic->ItemCount() == 0) topNode->setFlags(topNode->flags() | Qt::ItemNeverHasChildren);
    for (int i = 0; i < topic->ItemCount(); ++i) {
      TNavigatorItem* item = topic->GetItem(i);
      const std::string text =
          item->GetQuestionNumber().empty() ? item->GetCaption() : item->GetQuestionNumber() + " - " + item->GetCaption();
      topNode->addChild(makeNode(item, text));
    }
  }
  navigatorTreeView->setCurrentItem(nullptr);
}

void TNavigatorFrame::SetOnSelectItem(TSelectItemHandler handler) {
  navigatorframe_cpp::TraceScope trace("TNavigatorFrame.SetOnSelectItem(aValue: " +
                                        std::string(handler ? "assigned" : "nil") + ")");
  OnSelectItem = std::move(handler);
}

int TNavigatorFrame::NavigatorScreenId(int screenId) {
  TraceEnter("TNavigatorFrame.NavigatorScreenId(ScreenId: " + IntToStr(screenId) + ")");
  int result = screenId;
  switch (screenId) {
    case 231: result = 228; break;
    case 4603: result = 4601; break;
    case 5302:
    case 5309: result = 5301; break;
    case 5532: result = 5501; break;
    case 6107: result = 6101; break;
    case 6303: result = 6301; break;
    case 6406: result = 6401; break;
    case 7003: result = 7001; break;
    case 7703: result = 7701; break;
    default: break;
  }
  TraceInfo("result: " + IntToStr(result));
  TraceExit();
  return result;
}

QTreeWidgetItem* TNavigatorFrame::FindNodeByText(const std::string& name) const {
  const QString wanted = ToQt(name);
  for (int t = 0; t < navigatorTreeView->topLevelItemCount(); ++t) {
    QTreeWidgetItem* top = navigatorTreeView->topLevelItem(t);
    if (top->text(0).compare(wanted, Qt::CaseInsensitive) == 0) return top;
    for (int i = 0; i < top->childCount(); ++i) {
      if (top->child(i)->text(0).compare(wanted, Qt::CaseInsensitive) == 0) return top->child(i);
    }
  }
  return nullptr;
}

void TNavigatorFrame::SelectNodeByName(const std::string& nodeName, bool expand, bool collapseOthers) {
  navigatorframe_cpp::TraceScope trace("TNavigatorFrame.SelectNodeByName(aNodeName: " + nodeName +
                                        "; aExpand: " + (expand ? "True" : "False") +
                                        "; aCollapseOthers: " + (collapseOthers ? "True" : "False") + ")");
  QTreeWidgetItem* node = FindNodeByText(nodeName);
  if (!node) return;
  // The entry is chosen; it becomes the current one only while the tree has the focus: Qt
  // tells a screen reader each new current entry as the focus, which would take the reader
  // from the screen to the navigator.
  ChooseEntry(navigatorTreeView, navigatorTreeView->indexFromItem(node));
  QTreeWidgetItem* kept = node;
  if (node->parent()) {
    kept = node->parent();
    kept->setExpanded(true);
  } else if (expand) {
    node->setExpanded(true);
  }
  if (collapseOthers) {
    for (int t = 0; t < navigatorTreeView->topLevelItemCount(); ++t) {
      QTreeWidgetItem* top = navigatorTreeView->topLevelItem(t);
      if (top != kept) top->setExpanded(false);
    }
  }
  ScrollIntoView(node);
}

void TNavigatorFrame::ScrollIntoView(QTreeWidgetItem* node) {
  const int height = navigatorTreeView->viewport()->height();
  const auto inView = [&] {
    const QRect row = navigatorTreeView->visualItemRect(node);
    return row.isValid() && row.top() >= 0 && row.top() + row.height() <= height;
  };
  // An entry in view is left as it is (the tree would draw it again).
  if (inView()) return;
  navigatorTreeView->scrollToItem(node);
  TakeRowWhollyIntoView(navigatorTreeView, navigatorTreeView->indexFromItem(node));
}

void TNavigatorFrame::DoSelectItem(TNavigatorItem* item) {
  navigatorframe_cpp::TraceScope trace("TNavigatorFrame.DoSelectItem(aItem: " + (item ? item->AsText() : "nil") + ")");
  if (Data) Data->SelectItem(item);
  if (Initialised && OnSelectItem) {
    const TSelectItemHandler handler = OnSelectItem;
    handler(this, item);
  }
  navigatorTreeView->viewport()->update();
}

TNavigatorItem* TNavigatorFrame::GetSelectedItem() const {
  navigatorframe_cpp::TraceScope trace("TNavigatorFrame.GetSelectedItem");
  return navigatorframe_cpp::EntryOf(SelectedNode());
}

void TNavigatorFrame::navigatorTreeViewClick(QTreeWidgetItem* node) {
  navigatorframe_cpp::TraceScope trace("TNavigatorFrame.navigatorTreeViewClick");
  TNavigatorItem* entry = navigatorframe_cpp::EntryOf(node);
  if (!Initialised || !entry) return;
  SelectNodeByName(FromQt(node->text(0)), entry->IsTopic(), true);
  DoSelectItem(entry);
}

bool TNavigatorFrame::ItemAnswered(const TNavigatorItem* item) {
  if (!item || item->IsTopic()) return false;
  const int q = TaxQuestionFromName(ItemCodeOf(*item));
  return q >= 0 && TaxQuestionStatus(static_cast<TTaxQuestion>(q)) != 0;
}

int TNavigatorFrame::NodeImageIndex(QTreeWidgetItem* node) const {
  const TNavigatorItem* entry = navigatorframe_cpp::EntryOf(node);
  if (!entry || !entry->IsTopic() || !static_cast<const TNavigatorTopic*>(entry)->HasItems()) return -1;
  const bool selected = entry->GetSelected();
  if (node->isExpanded()) return selected ? 3 : 2;
  return selected ? 1 : 0;
}

void TNavigatorFrame::SelectItemByScreenID(int screenId) {
  navigatorframe_cpp::TraceScope trace("TNavigatorFrame.SelectItemByScreenID(aScreenId: " + IntToStr(screenId) + ")");
  if (!Data) return;
  if (const TNavigatorItem* selected = navigatorframe_cpp::EntryOf(SelectedNode())) {
    TraceInfo("Current selected screen id is" + IntToStr(selected->ScreenId()));
    if (NavigatorScreenId(screenId) == selected->ScreenId()) return;
  }
  int lookup = screenId;
  if (screenId == 225) lookup = 230;
  else if (screenId == 232) lookup = 219;
  else if (screenId >= 325 && screenId <= 327) lookup = 310;
  TNavigatorItem* found = Data->FindItemByScreenId(lookup);
  if (!found) return;
  // Following the interview never reports a pick.
  struct Detach {
    explicit Detach(TSelectItemHandler& slot) : slot_(slot), saved_(std::move(slot)) { slot_ = nullptr; }
    ~Detach() { slot_ = std::move(saved_); }
    TSelectItemHandler& slot_;
    TSelectItemHandler saved_;
  } detach(OnSelectItem);
  std::vector<std::string> names;
  for (int t = 0; t < navigatorTreeView->topLevelItemCount(); ++t) {
    QTreeWidgetItem* top = navigatorTreeView->topLevelItem(t);
    if (navigatorframe_cpp::EntryOf(top)->ScreenId() == found->ScreenId()) names.push_back(FromQt(top->text(0)));
    for (int i = 0; i < top->childCount(); ++i) {
      if (navigatorframe_cpp::EntryOf(top->child(i))->ScreenId() == found->ScreenId())
        names.push_back(FromQt(top->child(i)->text(0)));
    }
  }
  for (const std::string& name : names) SelectNodeByName(name, true, true);
  Data->SelectItem(found);
  // Moving the current node, expanding and scrolling repaint by themselves; the entries'
  // selection and answers are drawn by the delegate alone.
  RepaintChangedRows();
}

TNavigatorFrame::RowLook TNavigatorFrame::LookOf(QTreeWidgetItem* node) const {
  RowLook look;
  const TNavigatorItem* entry = navigatorframe_cpp::EntryOf(node);
  if (!entry) return look;
  const auto* topic = entry->IsTopic() ? static_cast<const TNavigatorTopic*>(entry) : nullptr;
  look.highlighted = entry->GetSelected() && (!topic || !topic->HasSelectedItem() || !node->isExpanded());
  look.bold = !topic && ItemAnswered(entry);
  look.image = NodeImageIndex(node);
  if (!topic) look.number = entry->GetQuestionNumber();
  look.caption = entry->GetCaption();
  look.focused = navigatorTreeView->hasFocus() && navigatorTreeView->currentItem() == node;
  return look;
}

void TNavigatorFrame::RememberSizedBold(const QTreeWidgetItem* node, bool bold) const { sizedBold_[node] = bold; }

namespace navigatorframe_cpp {

// The caption of a row as it is drawn, in the tree's font and width as they stand.
TCaptionLines CaptionOf(const TNavigatorFrame& frame, QTreeWidgetItem* node) {
  const TNavigatorItem* entry = EntryOf(node);
  if (!entry) return TCaptionLines(QString(), frame.navigatorTreeView->font(), 20);
  const TNavigatorFrame::RowLook look = frame.LookOf(node);
  QFont font = frame.navigatorTreeView->font();
  if (look.bold) font.setBold(true);
  const int rowLeft = node->parent() ? frame.navigatorTreeView->indentation() : 0;
  const CaptionPlace place = PlaceCaption(frame.navigatorTreeView, entry, rowLeft, frame.navigatorTreeView->font());
  return TCaptionLines(ToQt(look.caption), font, place.right - place.left);
}

}  // namespace navigatorframe_cpp

QStringList TNavigatorFrame::CaptionLinesOf(QTreeWidgetItem* node) const {
  if (!navigatorframe_cpp::EntryOf(node)) return {};
  return navigatorframe_cpp::CaptionOf(*this, node).Texts();
}

QFont TNavigatorFrame::CaptionFontOf(QTreeWidgetItem* node) const {
  return navigatorframe_cpp::CaptionOf(*this, node).Font();
}

void TNavigatorFrame::RepaintChangedRows() {
  QWidget* viewport = navigatorTreeView->viewport();
  const int bottom = viewport->height();
  bool repaint = false;
  for (QTreeWidgetItem* node = navigatorTreeView->itemAt(0, 0); node; node = navigatorTreeView->itemBelow(node)) {
    const QRect row = navigatorTreeView->visualItemRect(node);
    if (row.top() >= bottom) break;
    const RowLook look = LookOf(node);
    // An item that gained or lost its bold may take another number of lines.
    const auto sized = sizedBold_.find(node);
    if (sized != sizedBold_.end() && sized->second != look.bold) {
      navigatorTreeView->doItemsLayout();
      viewport->update();
      return;
    }
    const auto drawn = drawnLooks_.find(node);
    if (drawn == drawnLooks_.end() || !(drawn->second == look)) repaint = true;
  }
  if (repaint) viewport->update();
}

// ---- the estimate frame ----

TTaxEstimateFrame::TTaxEstimateFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("TaxEstimateFrame");
  resize(139, 76);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, navigatorframe_cpp::Rgb(TCustomNavigatorData::BackgroundColor()));
  setPalette(pal);
  EstimateBorderShape = new QWidget(this);
  EstimateBorderShape->setObjectName("EstimateBorderShape");
  EstimateBorderShape->setGeometry(2, 4, 135, 50);
  EstimateBorderShape->setStyleSheet(QStringLiteral("#EstimateBorderShape { border: 2px solid #808080; }"));
  EstimateTextLbl = new TTextLbl(this);
  EstimateTextLbl->setObjectName("EstimateTextLbl");
  EstimateTextLbl->setGeometry(4, 6, 131, 46);
  EstimateTextLbl->SetTransparent(true);
  screenIdStaticText = new QLabel(this);
  screenIdStaticText->setObjectName("screenIdStaticText");
  screenIdStaticText->setGeometry(0, 58, 139, 18);
  screenIdStaticText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  HideEstimate();
}

void TTaxEstimateFrame::ShowScreenId(int screenId) {
  if (screenId == shownScreenId_) return;
  shownScreenId_ = screenId;
  screenIdStaticText->setText(ToQt(Format("   Screen %d", {static_cast<long long>(screenId)})));
}

void TTaxEstimateFrame::HideEstimate() {
  EstimateTextLbl->hide();
  EstimateBorderShape->hide();
}

void TTaxEstimateFrame::ShowEstimate() {
  Refresh();
}

namespace navigatorframe_cpp {
// Field 1699 is the caption behind its colour command: "<C10>" tax payable, "<C3>" refund.
std::string EstimateCaption() {
  const std::string caption = GetFieldStr(1699);
  const std::size_t close = caption.find('>');
  return !caption.empty() && caption[0] == '<' && close != std::string::npos ? caption.substr(close + 1) : caption;
}
}  // namespace navigatorframe_cpp

std::string TTaxEstimateFrame::SpokenEstimate() const {
  if (GetFieldStr(1699).empty()) return {};
  return navigatorframe_cpp::EstimateCaption() + " " + FormatMoney(GetFieldVal(675, true), 2);
}

void TTaxEstimateFrame::Refresh() {
  const std::string caption = GetFieldStr(1699);
  const bool estimated = !caption.empty();
  EstimateBorderShape->setVisible(estimated);
  EstimateTextLbl->setVisible(estimated);
  if (!estimated) return;
  const bool payable = caption.rfind("<C10>", 0) == 0;
  const std::string text = navigatorframe_cpp::EstimateCaption();
  const std::string colour = payable ? "C10" : "C3";
  std::vector<std::string> lines = {"<AC;X65;S7;T1;" + colour + ">" + EscapeMarkup(text),
                                    "<AC;X65;S12;T1;" + colour + ">" + FormatMoney(GetFieldVal(675, true), 2)};
  // Most screens leave the estimate as it was: the label keeps its layout and picture.
  if (lines == EstimateTextLbl->Text()) return;
  const bool before = !EstimateTextLbl->Text().empty();
  EstimateTextLbl->SetText(lines);
  // A screen reader is told of a new figure wherever the focus is.
  if (before) TellWorkedOut(EstimateTextLbl, SpokenEstimate());
}

}  // namespace ovix::shell
