/*
 * Builds two diagnostic windows over the running program's state: one lists variables, fields,
 * tags and rules and edits the connection options, the other reads or writes a single field. The
 * first fills itself once, when first shown, reading the tags before the fields because the field
 * list displays them. Its option edits stay in the widgets and set Modified until a save writes
 * them to the settings and republishes the variables that depend on them. Edits of variables and
 * of a single field take effect at once, without a save.
 */
#include "shell/InternalsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "checking/VRXEdit.h"
#include "checking/FieldTagTable.h"
#include "platform/Settings.h"
#include "platform/qt/QtText.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/MessageBoxes.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"

namespace ovix::shell {

using platform::qt::FromQt;
using platform::qt::ToQt;

namespace internalswindow_cpp {

// These labels are more than captions: the chosen one is saved as the environment and looked up
// again by text when the window loads. A changed label no longer matches a setting saved under the
// old one.
constexpr const char* kDefaultPreset = "(default settings)";
constexpr const char* kLocalPreset = "(localhost)";
constexpr const char* kCustomPreset = "(custom)";
// The pages stand in the order verification, lodgement, HIC, and ServerPresets picks them by index
// to pair each with its host.
constexpr std::array<const char*, 3> kTestPages = {"verification/x40403.asp", "lodgement/x50503.asp",
                                                    "HICSvcMgr/HICSvcMgr.aspx"};
constexpr std::array<const char*, 3> kPlainPages = {"x40403.asp", "x50503.asp", "HICSvcMgr/HICSvcMgr.aspx"};

std::string Setting(const char* key) { return platform::settings().ReadString(key); }

// The value text of one number, check, text or list value.
std::string ValueOf(const FieldValue& v) {
  // The three numeric types differ in how much of the fraction shows: plain currency prints
  // without cents and currency with cents prints two places. A field of type dtNone falls to the
  // default text.
  switch (v.type) {
    case dtNumeric: return FloatToStr(v.number);
    case dtCurrency: return FormatFloat("0", v.number);
    case dtCurrencyCnt: return FormatFloat("0.00", v.number);
    case dtString:
    case dtSmallStr: return v.text;
    case dtCheckBox: return v.checked ? "X" : "";
    case dtList: {
      std::string out = "<b>List</b>: " + IntToStr(v.list ? static_cast<long long>(v.list->size()) : 0) + " items\n";
      if (v.list) {
        for (const std::string& l : *v.list) out += l + "\n";
      }
      return out;
    }
    case dtWorksheet: return "<b>Worksheet</b>";
    default: return "<Unknown>";
  }
}

// The names serve twice: they fill the type filter's combo box, and PopulateFields compares the
// chosen text with this function's result. Both sides must keep coming from here, or the filter
// would match nothing.
std::string TypeName(TDataType t) {
  switch (t) {
    case dtNone: return "dtNone";
    case dtNumeric: return "dtNumeric";
    case dtCurrency: return "dtCurrency";
    case dtCurrencyCnt: return "dtCurrencyCnt";
    case dtString: return "dtString";
    case dtSmallStr: return "dtSmallStr";
    case dtCheckBox: return "dtCheckbox";
    case dtList: return "dtList";
    case dtWorksheet: return "dtWorksheet";
  }
  return "<Unknown>";
}

// Tables start out read-only and select whole rows; a caller that wants editing sets the triggers
// again afterwards. The object name matters too, as the double-click handler tells the variables
// table by it.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& titles) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(name);
  g->setColumnCount(static_cast<int>(titles.size()));
  g->setHorizontalHeaderLabels(titles);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->verticalHeader()->hide();
  return g;
}

// The row must already have been inserted. The table takes ownership of each new item, replacing
// and deleting the one that was there, and an invalid colour leaves the default background.
void SetRow(QTableWidget* g, int row, const std::vector<std::string>& cells, const QColor& back = QColor()) {
  for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
    auto* item = new QTableWidgetItem(ToQt(cells[static_cast<std::size_t>(c)]));
    if (back.isValid()) item->setBackground(back);
    g->setItem(row, c, item);
  }
}

// The pointer clears itself when the window is destroyed, which is how ShowInternalsWindow knows
// that it has to build a new one.
QPointer<TXVarForm> gWindow;

}  // namespace internalswindow_cpp

// Copies settings into the variables. A flag is on for the exact text "1" and otherwise becomes an
// empty variable, so code that reads it tests for empty, as FormActivate does. It has to run again
// after the settings change, which tbSaveClick takes care of.
void SetInternalVariables() {
  using internalswindow_cpp::Setting;
  TVariableManager::SetVariable("#EnableRequirements", Setting(internals::ShowRequirements) == "1" ? "1" : "");
  TVariableManager::SetVariable("#ShowTagsOnForms", Setting(internals::ShowTagsOnForms) == "1" ? "1" : "");
  // No address is built in: without the option there is no requirements page.
  TVariableManager::SetVariable("#RequirementsURL", Setting(internals::RequirementsURL));
}

// The list opens with the default preset and ends with the local and custom ones; the named
// environments stand between them if they have a label. The six boxes of a preset alternate host
// and page, in the same order as ServerEdits.
std::vector<TServerPreset> ServerPresets() {
  using namespace internalswindow_cpp;
  std::vector<TServerPreset> presets;
  presets.push_back({kDefaultPreset, {}, false, 0});
  // The help desk's environments, each named and addressed in the settings file.
  struct Named {
    const char* key;
    bool testPages;  // the pages of the contractor test host
    int hostCheck;
  };
  // The last number selects the test HostCheck makes: 0 none, 1 the hosts must resolve to a
  // 192.168 address, 2 they must resolve to some other address.
  for (const Named n : {Named{"ContractorTest", true, 0}, Named{"ContractorProduction", false, 1},
                        Named{"MakerTest", false, 0}, Named{"Production", false, 2}}) {
    const std::string prefix = std::string("Internals/") + n.key;
    const std::string label = platform::settings().ReadString(prefix + "Label");
    if (label.empty()) continue;
    const std::string verification = platform::settings().ReadString(prefix + "VerificationHost");
    const std::string lodgement = platform::settings().ReadString(prefix + "LodgementHost");
    // Without a HIC host of its own, an environment uses its lodgement host.
    const std::string hic = platform::settings().ReadString(prefix + "HICHost", lodgement);
    const auto& pages = n.testPages ? kTestPages : kPlainPages;
    presets.push_back({label, {verification, pages[0], lodgement, pages[1], hic, pages[2]}, false, n.hostCheck});
  }
  presets.push_back({kLocalPreset, {"localhost", kTestPages[0], "localhost", kTestPages[1], "localhost", kTestPages[2]},
                     false, 0});
  presets.push_back({kCustomPreset, {}, true, 0});
  return presets;
}

// Lists and worksheets are expanded item by item here, and other types go through FieldAsText. A
// number without a field slot gives "Error!" rather than failing, so tables can pass what they
// have.
std::string InternalsValueText(int field) {
  using namespace internalswindow_cpp;
  const FieldValue* v = FieldSlot(field);
  if (!v) return "Error!";
  if (v->type == dtList) return ValueOf(*v);
  if (v->type == dtWorksheet) {
    const WorksheetEntryList* list = v->worksheet.get();
    const long long count = list ? static_cast<long long>(list->size()) : 0;
    std::string out = "<b>Worksheet " + IntToStr(field - 751) + "</b>: " + IntToStr(count) + " items\n";
    if (list) {
      // Entries are listed from the last to the first, each as row key, field, type and value: key
      // 3, field 12 and the text "abc" in a dtString read "3-12: dtString:abc=".
      for (auto it = list->rbegin(); it != list->rend(); ++it) {
        out += IntToStr(it->rowKey) + "-" + IntToStr(it->field) + ": " + TypeName(it->value.type) + ":" +
               ValueOf(it->value) + "=\n";
      }
    }
    return out;
  }
  return FieldAsText(field);
}

// ---- the internals window ----

TXVarForm::TXVarForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  using namespace internalswindow_cpp;
  setObjectName("XVarForm");
  setWindowTitle("Ovix Internals");
  resize(760, 520);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QToolBar(this);
  tbSave = bar->addAction("Save");
  // Print, Cut and Paste are shown but disabled, and have no handler.
  bar->addAction("Print")->setEnabled(false);
  bar->addAction("Cut")->setEnabled(false);
  tbCopy = bar->addAction("Copy");
  bar->addAction("Paste")->setEnabled(false);
  tbRefresh = bar->addAction("Refresh");
  tbTimedRefresh = bar->addAction("Auto Refresh");
  tbTimedRefresh->setCheckable(true);
  layout->addWidget(bar);
  TimerRefresh = new QTimer(this);

  Pages = new QTabWidget(this);
  layout->addWidget(Pages, 1);

  // Options.
  auto* options = new QWidget(Pages);
  auto* form = new QFormLayout(options);
  cbShowTags = new QCheckBox("Show Tags and Field IDs", options);
  form->addRow(cbShowTags);
  cmbConnect = new QComboBox(options);
  form->addRow("Connect To", cmbConnect);
  const char* boxLabels[] = {"Verification Server", "Verification Page", "Lodgement Server",
                             "Lodgement Page",      "HIC Server",        "HIC Page"};
  for (std::size_t i = 0; i < ServerEdits.size(); ++i) {
    ServerEdits[i] = new QLineEdit(options);
    // The object name is the part of the setting key after its first slash.
    ServerEdits[i]->setObjectName(QString::fromLatin1(internals::ServerBoxes[i]).section('/', 1));
    form->addRow(boxLabels[i], ServerEdits[i]);
    // textEdited reports typing but not setText, so filling the boxes from a preset or the
    // settings does not mark the options as changed.
    connect(ServerEdits[i], &QLineEdit::textEdited, this, [this] { Modified = true; });
  }
  cbDelusional = new QCheckBox("I Know What I'm Doing", options);
  form->addRow(cbDelusional);
  cbUseProxy = new QCheckBox("Use IE Proxy Settings", options);
  form->addRow(cbUseProxy);
  edtRequirementsURL = new QLineEdit(options);
  form->addRow("Requirements Integration", edtRequirementsURL);
  cbReqHelpdesk = new QCheckBox("Show on Helpdesk menu", options);
  form->addRow(cbReqHelpdesk);
  RefreshInterval = new QSpinBox(options);
  RefreshInterval->setRange(1, 3600);
  RefreshInterval->setValue(2);
  form->addRow("Auto Refresh Interval", RefreshInterval);
  Pages->addTab(options, "Options");

  asgVariables = Grid(Pages, "asgVariables", {"Name", "Default", "Value"});
  // Double-click and the edit key open any cell of this table, but the cellChanged handler stores
  // changes of the Value column alone.
  asgVariables->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  Pages->addTab(asgVariables, "@Variables");

  auto* fieldsPage = new QWidget(Pages);
  auto* fieldsLayout = new QVBoxLayout(fieldsPage);
  auto* filters = new QHBoxLayout();
  cbNulls = new QCheckBox("Show &Nulls", fieldsPage);
  cbVRXTags = new QCheckBox("&VRX Tags", fieldsPage);
  cmbDataType = new QComboBox(fieldsPage);
  // This entry must stay at index 0, because PopulateFields takes an index above 0 to mean that a
  // type filter is set.
  cmbDataType->addItem("(all)");
  for (TDataType t : {dtNone, dtNumeric, dtCurrency, dtCurrencyCnt, dtString, dtSmallStr, dtCheckBox, dtList,
                      dtWorksheet}) {
    cmbDataType->addItem(ToQt(TypeName(t)));
  }
  edtFind = new QLineEdit(fieldsPage);
  auto* fieldFindNext = new QPushButton("Find &Next", fieldsPage);
  for (QWidget* w : std::initializer_list<QWidget*>{cbNulls, cbVRXTags, cmbDataType, edtFind, fieldFindNext})
    filters->addWidget(w);
  fieldsLayout->addLayout(filters);
  sgFields = Grid(fieldsPage, "sgFields", {"Field ID", "VRX Tag", "Datatype", "Description", "Value"});
  fieldsLayout->addWidget(sgFields, 1);
  Pages->addTab(fieldsPage, "Field IDs");

  auto* tagsPage = new QWidget(Pages);
  auto* tagsLayout = new QVBoxLayout(tagsPage);
  auto* tagFind = new QHBoxLayout();
  edtTagFind = new QLineEdit(tagsPage);
  auto* tagFindNext = new QPushButton("Find &Next", tagsPage);
  tagFind->addWidget(edtTagFind);
  tagFind->addWidget(tagFindNext);
  tagsLayout->addLayout(tagFind);
  sgVRXTags = Grid(tagsPage, "sgVRXTags", {"Field ID", "Tag Str", "Mandatory", "DataType", "MaxLength", "Value"});
  tagsLayout->addWidget(sgVRXTags, 1);
  Pages->addTab(tagsPage, "VRX Tags");

  auto* rulesPage = new QWidget(Pages);
  auto* rulesLayout = new QVBoxLayout(rulesPage);
  auto* ruleFilters = new QHBoxLayout();
  cbImplemented = new QCheckBox("Implemented", rulesPage);
  cbResultTrue = new QCheckBox("Result=True", rulesPage);
  cbForceResult = new QCheckBox("Force Result=True", rulesPage);
  for (QWidget* w : std::initializer_list<QWidget*>{cbImplemented, cbResultTrue, cbForceResult})
    ruleFilters->addWidget(w);
  rulesLayout->addLayout(ruleFilters);
  sgVRXRules = Grid(rulesPage, "sgVRXRules", {"Rule", "Man", "Auto", "Result", "Text", "Message"});
  rulesLayout->addWidget(sgVRXRules, 1);
  Pages->addTab(rulesPage, "VRX Rules");

  // Handlers.
  connect(tbSave, &QAction::triggered, this, [this] { tbSaveClick(); });
  connect(tbCopy, &QAction::triggered, this, [this] { tbCopyClick(); });
  // Refresh and the timer rebuild the field and rule tables. The variables and the tag table,
  // including the values shown in it, stay as they were read when the window was first shown.
  connect(tbRefresh, &QAction::triggered, this, [this] {
    PopulateFields();
    PopulateRules();
  });
  connect(TimerRefresh, &QTimer::timeout, this, [this] {
    PopulateFields();
    PopulateRules();
  });
  connect(tbTimedRefresh, &QAction::toggled, this, [this](bool on) {
    // The interval is read at the moment the timer starts: 2 in the box gives 2000 ms. A later
    // change of the box takes effect when auto refresh is next switched on.
    if (on) TimerRefresh->start(RefreshInterval->value() * 1000);
    else TimerRefresh->stop();
  });
  // activated fires when the user picks an entry but not on setCurrentIndex. That lets
  // cbDelusionalClick and LoadServerSettings move the combo without applying a preset or running
  // the host check.
  connect(cmbConnect, &QComboBox::activated, this, [this](int index) { cmbConnectChange(index); });
  connect(cbDelusional, &QCheckBox::clicked, this, [this] {
    Modified = true;
    cbDelusionalClick();
  });
  connect(cbUseProxy, &QCheckBox::clicked, this, [this] {
    Modified = true;
    ShowInfoMessage("This has no effect. Kqlm10.DLL will continue to ignore your proxy settings.");
  });
  for (QCheckBox* b : {cbReqHelpdesk, cbShowTags}) connect(b, &QCheckBox::clicked, this, [this] { Modified = true; });
  connect(edtRequirementsURL, &QLineEdit::textEdited, this, [this] { Modified = true; });
  for (QCheckBox* b : {cbNulls, cbVRXTags}) connect(b, &QCheckBox::clicked, this, [this] { PopulateFields(); });
  connect(cmbDataType, &QComboBox::activated, this, [this] { PopulateFields(); });
  for (QCheckBox* b : {cbImplemented, cbResultTrue, cbForceResult})
    connect(b, &QCheckBox::clicked, this, [this] { PopulateRules(); });
  // Finding: typing searches from the row current when the box was entered; Find Next
  // from the row after the current one.
  const auto find = [this](QTableWidget* g, QLineEdit* box, bool next) {
    // FindNext begins one row after the row it is given, hence the minus 1 that makes typing
    // include the starting row. Each further letter searches from that same start, so a longer
    // text can still match the row already found.
    const int row = FindNext(g, FromQt(box->text()), next ? g->currentRow() : findStart_ - 1);
    if (row >= 0) {
      g->selectRow(row);
      g->scrollToItem(g->item(row, 0));
    }
  };
  connect(edtFind, &QLineEdit::textEdited, this, [this, find] { find(sgFields, edtFind, false); });
  connect(edtTagFind, &QLineEdit::textEdited, this, [this, find] { find(sgVRXTags, edtTagFind, false); });
  connect(fieldFindNext, &QPushButton::clicked, this, [this, find] { find(sgFields, edtFind, true); });
  connect(tagFindNext, &QPushButton::clicked, this, [this, find] { find(sgVRXTags, edtTagFind, true); });
  edtFind->installEventFilter(this);
  edtTagFind->installEventFilter(this);
  // The handler shows a cell's full text in a message box, which helps with values too long for
  // their column.
  for (QTableWidget* g : {asgVariables, sgFields, sgVRXTags, sgVRXRules}) {
    connect(g, &QTableWidget::cellDoubleClicked, this, [g](int row, int col) {
      if (g->objectName() == "asgVariables" && col == 2) return;  // edited in place
      if (const QTableWidgetItem* item = g->item(row, col)) ShowInfoMessage(FromQt(item->text()));
    });
  }
  connect(asgVariables, &QTableWidget::cellChanged, this, [this](int row, int col) {
    // Filling the table raises this signal too, and loading_ keeps those writes from going back to
    // the variables. The name item must exist because its text is the variable to set.
    if (loading_ || col != 2 || !asgVariables->item(row, 0)) return;
    TVariableManager::SetVariable(FromQt(asgVariables->item(row, 0)->text()), FromQt(asgVariables->item(row, 2)->text()));
  });

  // HostCheck calls the lookup through this member, so it can be replaced. The default blocks
  // until the lookup ends, takes the first address and returns an empty string when there is none.
  ResolveHost = [](const std::string& host) -> std::string {
    const QHostInfo info = QHostInfo::fromName(ToQt(host));
    return info.addresses().isEmpty() ? std::string() : FromQt(info.addresses().first().toString());
  };

  // FormCreate: the timer is off, the first page shows, the force flag is the engine's.
  TimerRefresh->stop();
  Pages->setCurrentIndex(0);
  cbForceResult->setChecked(RuleEngine && RuleEngine->ForceResult);
}

// Records the current row as a find box gains focus; both boxes share findStart_, which works
// because one has the focus at a time. The event is passed on, so the box still gets its focus.
bool TXVarForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (watched == edtFind) findStart_ = sgFields->currentRow();
    if (watched == edtTagFind) findStart_ = sgVRXTags->currentRow();
  }
  return QWidget::eventFilter(watched, e);
}

void TXVarForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FormActivate();
}

// Runs its body once per window, since showEvent calls it on each show. ReadVRXTags has to come
// before PopulateFields, which displays and filters by the tags it collects. Modified is cleared
// last, so the window starts as unchanged.
void TXVarForm::FormActivate() {
  using namespace internalswindow_cpp;
  if (activated_) return;
  activated_ = true;
  loading_ = true;
  asgVariables->setRowCount(0);
  for (const std::string& line : TVariableManager::GetVariableList()) {
    // Splits at the first '=', so "A=b=c" gives the name A and the value "b=c". A line without one
    // is all name with an empty value.
    const std::size_t eq = line.find('=');
    const std::string name = line.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    const int row = asgVariables->rowCount();
    asgVariables->insertRow(row);
    // The value goes into both columns. Only the last one is written back on an edit, so the
    // Default column goes on showing what the variable held when the window opened.
    SetRow(asgVariables, row, {name, value, value});
  }
  loading_ = false;
  cmbDataType->setCurrentIndex(0);
  ReadVRXTags();
  PopulateFields();
  RefreshInterval->setValue(2);
  cbReqHelpdesk->setChecked(!TVariableManager::GetVariable("#EnableRequirements").empty());
  edtRequirementsURL->setText(ToQt(TVariableManager::GetVariable("#RequirementsURL")));
  PopulateRules();
  LoadServerSettings();
  cbDelusionalClick();
  Modified = false;
}

// Rebuilds the table from nothing, applying the null, tag and type filters to each field number
// from 1 up. Repainting is off while rows are added, and the early exits are all inside the loop,
// so it is switched on again.
void TXVarForm::PopulateFields() {
  using namespace internalswindow_cpp;
  sgFields->setUpdatesEnabled(false);
  sgFields->setRowCount(0);
  const std::string typeFilter = cmbDataType->currentIndex() > 0 ? FromQt(cmbDataType->currentText()) : std::string();
  const QColor working[2] = {QColor(255, 255, 200), QColor(220, 240, 255)};
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    if (!cbNulls->isChecked() && IsNull(f)) continue;
    // The tag list is empty until ReadVRXTags has run, and the size test makes a field count as
    // untagged until then.
    const std::string tag = f < static_cast<int>(fieldTags_.size()) ? fieldTags_[static_cast<std::size_t>(f)] : "";
    if (cbVRXTags->isChecked() && tag.empty()) continue;
    const std::string type = TypeName(GetFieldType(f));
    if (!typeFilter.empty() && type != typeFilter) continue;
    const int row = sgFields->rowCount();
    sgFields->insertRow(row);
    // Worksheet working fields get one of two tints by the row they land in, so neighbouring ones
    // can be told apart; the tint of a given field can change with the filters.
    const QColor back = IsWorksheetWorkingField(f) ? working[row % 2] : QColor();
    SetRow(sgFields, row, {IntToStr(f), tag, type, "", InternalsValueText(f)}, back);
  }
  sgFields->setUpdatesEnabled(true);
  // The running engine takes the force flag here, so a timed refresh passes on the state of the
  // box as well.
  if (RuleEngine) RuleEngine->ForceResult = cbForceResult->isChecked();
}

// Walks the tag table once, writing a display row per record and collecting in fieldTags_ the tags
// of each field. Member tags are held back until their group is complete, as they belong to the
// group's field and not to their own.
void TXVarForm::ReadVRXTags() {
  using namespace internalswindow_cpp;
  sgVRXTags->setRowCount(0);
  // One extra element lets field numbers from 1 to MaxFieldNumber serve as indexes directly.
  fieldTags_.assign(static_cast<std::size_t>(MaxFieldNumber) + 1, std::string());
  const auto table = FieldTagTable();
  // First pass: one entry per field, a row per record.
  bool inGroup = false;
  int lastGroup = -1;
  std::vector<std::string> memberTags;
  // Appends the gathered members to the group's entry: a group tagged "G1" with members "A" and
  // "B" ends as "G1 (A, B)". Members gathered before the first group, or under a field number out
  // of range, are dropped.
  const auto closeGroup = [&] {
    if (lastGroup > 0 && lastGroup <= MaxFieldNumber && !memberTags.empty()) {
      std::string joined;
      for (const std::string& t : memberTags) joined += (joined.empty() ? "" : ", ") + t;
      fieldTags_[static_cast<std::size_t>(lastGroup)] += " (" + joined + ")";
    }
    memberTags.clear();
  };
  for (const TTagTableEntry& e : table) {
    if (e.field == FieldTagTableEnd) break;
    const bool member = e.flag == TagMember;
    const std::string tag(e.Tag());
    std::string indent;
    if (member) indent = inGroup ? "        " : "    ";
    // A field can occur in several records, and its tags are then joined with commas. Members are
    // left out here because they join through closeGroup.
    if (!member && e.field > 0 && e.field <= MaxFieldNumber && !tag.empty()) {
      std::string& known = fieldTags_[static_cast<std::size_t>(e.field)];
      known += (known.empty() ? "" : ", ") + tag;
    }
    if (e.valueType == 'G') {
      // The previous group must be closed before lastGroup moves on, or its members would be added
      // to the new group's field.
      closeGroup();
      lastGroup = e.field;
    } else if (member) {
      memberTags.push_back(tag);
    }
    // Rows within a repeating block and group members show "n/a", as their field number alone does
    // not select one value to display.
    const bool valueShown = !member && !inGroup && e.field > 0 && e.field <= MaxFieldNumber;
    const int row = sgVRXTags->rowCount();
    sgVRXTags->insertRow(row);
    SetRow(sgVRXTags, row,
           {indent + IntToStr(e.field), tag, std::string(1, e.flag), std::string(1, e.valueType), IntToStr(e.maxLength),
            valueShown ? InternalsValueText(e.field) : "n/a"});
    // The block flag changes after the row is written. The record that opens a block therefore
    // still shows its own value, and the one that ends it still counts as inside.
    if (e.valueType == 'W' || e.valueType == 'w') inGroup = true;
    if (e.flag == TagEndRow) inGroup = false;
  }
  // Second pass: the tags of a group's members join its entry.
  closeGroup();
}

// Uses an engine of its own instead of the running one, created for this call. ForceResult must be
// set before the loop, since RunRule is called there and the flag comes from the check box.
void TXVarForm::PopulateRules() {
  using namespace internalswindow_cpp;
  sgVRXRules->setRowCount(0);
  TVRXEdit engine(0);
  TVRXRuleInfoArray rules;
  engine.GetApplicableRules(rules);
  engine.ForceResult = cbForceResult->isChecked();
  for (const TVRXRuleInfo& r : rules) {
    const bool implemented = engine.IsRuleImplemented(r.Name);
    if (cbImplemented->isChecked() && !implemented) continue;
    // A rule that is not implemented is not run; it counts as not true for the filter and its
    // Result cell stays blank.
    const bool result = implemented && engine.RunRule(r.Name);
    if (cbResultTrue->isChecked() && !result) continue;
    const int row = sgVRXRules->rowCount();
    sgVRXRules->insertRow(row);
    SetRow(sgVRXRules, row,
           {r.Name, implemented ? "Y" : "", r.Automatic ? "Y" : "", implemented ? (result ? "True" : "False") : "",
            r.Text, r.Message});
  }
}

// Searches all columns, case-sensitively, from the row after startRow and round to startRow
// itself, so a sole match on the current row is found again. It returns -1 for an empty text, an
// empty table or no match.
int TXVarForm::FindNext(QTableWidget* grid, const std::string& text, int startRow) {
  if (text.empty() || grid->rowCount() == 0) return -1;
  const QString wanted = ToQt(text);
  const int rows = grid->rowCount();
  const auto holds = [&](int row) {
    for (int c = 0; c < grid->columnCount(); ++c) {
      if (const QTableWidgetItem* item = grid->item(row, c); item && item->text().contains(wanted, Qt::CaseSensitive))
        return true;
    }
    return false;
  };
  for (int i = 1; i <= rows; ++i) {
    // The double remainder wraps at the end and also copes with a negative start: in 5 rows a
    // start of 3 visits 4, 0, 1, 2, 3, and a start of -1 begins at row 0.
    const int row = ((startRow + i) % rows + rows) % rows;
    if (holds(row)) return row;
  }
  return -1;
}

// A saved environment that is still in the list wins, and its preset replaces the box texts just
// loaded unless it is the custom one. Failing that, saved boxes with any text select the custom
// entry, and with none the default entry is chosen.
void TXVarForm::LoadServerSettings() {
  using namespace internalswindow_cpp;
  presets_ = ServerPresets();
  cmbConnect->clear();
  for (const TServerPreset& p : presets_) cmbConnect->addItem(ToQt(p.label));
  bool any = false;
  for (std::size_t i = 0; i < ServerEdits.size(); ++i) {
    const std::string v = Setting(internals::ServerBoxes[i]);
    ServerEdits[i]->setText(ToQt(v));
    any = any || !v.empty();
  }
  const std::string environment = Setting(internals::ServerEnvironment);
  int index = environment.empty() ? -1 : cmbConnect->findText(ToQt(environment));
  if (index >= 0) {
    cmbConnect->setCurrentIndex(index);
    ApplyPreset(presets_[static_cast<std::size_t>(index)]);
  } else if (any) {
    cmbConnect->setCurrentIndex(cmbConnect->findText(kCustomPreset));
    cbDelusional->setChecked(true);
  } else {
    cmbConnect->setCurrentIndex(0);
  }
  cbReqHelpdesk->setChecked(Setting(internals::ShowRequirements) == "1" || cbReqHelpdesk->isChecked());
  cbUseProxy->setChecked(Setting(internals::AccessType) == "1");
  cbShowTags->setChecked(Setting(internals::ShowTagsOnForms) == "1");
}

// The custom preset unlocks the boxes and keeps what they hold as a starting point; the others
// overwrite all six and lock them.
void TXVarForm::ApplyPreset(const TServerPreset& preset) {
  if (preset.custom) {
    cbDelusional->setChecked(true);
  } else {
    for (std::size_t i = 0; i < ServerEdits.size(); ++i) ServerEdits[i]->setText(ToQt(preset.boxes[i]));
    cbDelusional->setChecked(false);
  }
  // Setting a check box from code raises no clicked signal, so the enabling of the boxes has to be
  // called directly.
  cbDelusionalClick();
}

void TXVarForm::cmbConnectChange(int index) {
  if (index < 0 || index >= static_cast<int>(presets_.size())) return;
  // Marked before the host check, whose warning does not undo the choice: the preset stays applied
  // whether or not its hosts resolve as expected.
  Modified = true;
  const TServerPreset& preset = presets_[static_cast<std::size_t>(index)];
  ApplyPreset(preset);
  if (preset.hostCheck != 0) HostCheck(preset);
}

void TXVarForm::HostCheck(const TServerPreset& preset) {
  // The hosts of the verification and lodgement servers must point where the environment
  // expects. The window only says so: it neither opens nor changes the system's hosts file.
  std::string lines;
  for (const std::string& host : {preset.boxes[0], preset.boxes[2]}) {
    if (host.empty() || !ResolveHost) continue;
    const std::string address = ResolveHost(host);
    const bool privateAddress = address.rfind("192.168.", 0) == 0;
    const bool expected = preset.hostCheck == 1 ? privateAddress : !privateAddress && !address.empty();
    if (!expected) {
      lines += "Your HOSTS file " + host + " is not set up for the " + preset.label + " environment (" +
               (address.empty() ? std::string("it does not resolve") : "it points to " + address) + ").\r\n";
    }
  }
  if (!lines.empty()) AppMessageDlg(lines, mtWarning, mbsOK);
}

// Unlocking moves the combo to the custom entry, because boxes open to editing need no longer
// agree with a named preset. Locking changes neither the combo nor the texts.
void TXVarForm::cbDelusionalClick() {
  const bool unlocked = cbDelusional->isChecked();
  for (QLineEdit* e : ServerEdits) e->setEnabled(unlocked);
  if (unlocked) {
    const int custom = cmbConnect->findText(internalswindow_cpp::kCustomPreset);
    if (custom >= 0) cmbConnect->setCurrentIndex(custom);
  }
}

void TXVarForm::tbSaveClick() {
  auto& s = platform::settings();
  s.Write(internals::ShowRequirements, cbReqHelpdesk->isChecked() ? "1" : "0");
  s.Write(internals::ShowTagsOnForms, cbShowTags->isChecked() ? "1" : "0");
  s.Write(internals::RequirementsURL, FromQt(edtRequirementsURL->text()));
  for (std::size_t i = 0; i < ServerEdits.size(); ++i) s.Write(internals::ServerBoxes[i], FromQt(ServerEdits[i]->text()));
  // The label is stored rather than the index, since the list's length depends on which
  // environments have a label in the settings.
  s.Write(internals::ServerEnvironment, FromQt(cmbConnect->currentText()));
  s.Write(internals::AccessType, cbUseProxy->isChecked() ? "1" : "0");
  // Must follow the writes, as it reads the settings back to update the variables.
  SetInternalVariables();
  Modified = false;
}

void TXVarForm::tbCopyClick() {
  // The variables page is itself a table, while the other tables sit inside a page and are found
  // as its child. The options page has none, so copying there leaves the clipboard alone.
  auto* g = qobject_cast<QTableWidget*>(Pages->currentWidget());
  if (!g) g = Pages->currentWidget()->findChild<QTableWidget*>();
  if (!g) return;
  QString text;
  for (int r = 0; r < g->rowCount(); ++r) {
    for (int c = 0; c < g->columnCount(); ++c) {
      const QTableWidgetItem* item = g->item(r, c);
      // A missing item still gives an empty field, which keeps the columns aligned when the text
      // is pasted. Each cell ends in a tab, the last of a row included.
      text += (item ? item->text() : QString()) + '\t';
    }
    text += '\n';
  }
  QApplication::clipboard()->setText(text);
}

// Returns whether the window may close. Yes saves first, No drops the edits, and Cancel or any
// other answer keeps the window open with its changes.
bool TXVarForm::FormCloseQuery() {
  if (!Modified) return true;
  switch (AppMessageDlg("Options have changed.\r\n\r\nDo you want to save changes?", mtWarning, mbsYesNoCancel)) {
    case platform::MsgResult::Yes: tbSaveClick(); return true;
    case platform::MsgResult::No: return true;
    default: return false;
  }
}

void TXVarForm::closeEvent(QCloseEvent* e) {
  if (FormCloseQuery()) e->accept();
  else e->ignore();
}

// At most one window exists through this function. Closing deletes it, so the next call builds
// another that reads variables, tags and settings afresh; a call while it is open raises the same
// one.
TXVarForm* ShowInternalsWindow() {
  auto& w = internalswindow_cpp::gWindow;
  if (!w) {
    w = new TXVarForm();
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  w->show();
  w->raise();
  return w;
}

// ---- the field inspector ----

TfrmGetTag::TfrmGetTag(QWidget* parent) : QDialog(parent) {
  setObjectName("frmGetTag");
  setWindowTitle("Get Tag");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edtTag = new QLineEdit(this);
  edtTag->setObjectName("edtTag");
  edtValue = new QLineEdit(this);
  edtValue->setObjectName("edtValue");
  cbChecked = new QCheckBox(this);
  cbChecked->setObjectName("cbChecked");
  // The check box shares the row with the text box, and the get and set handlers show whichever
  // suits the field's type.
  cbChecked->hide();
  auto* valueRow = new QHBoxLayout();
  valueRow->addWidget(edtValue);
  valueRow->addWidget(cbChecked);
  form->addRow("Tag", edtTag);
  form->addRow("Value", valueRow);
  cbRefresh = new QCheckBox("Refresh", this);
  form->addRow(cbRefresh);
  layout->addLayout(form);
  auto* types = new QGroupBox(this);
  auto* typeLayout = new QVBoxLayout(types);
  // The order of these names is the index that btnGetItClick works out for a type, so the two must
  // be changed together.
  const char* names[] = {"Numeric", "Currency", "Currency + Cents", "CheckBox", "String", "Small String",
                         "Undefined", "List", "Worksheet"};
  for (std::size_t i = 0; i < rgDataType.size(); ++i) {
    rgDataType[i] = new QRadioButton(names[i], types);
    typeLayout->addWidget(rgDataType[i]);
  }
  layout->addWidget(types);
  layout->addWidget(new QLabel("For CheckBox's do a get first.", this));
  layout->addWidget(new QLabel("If box on form is of type SEDT then refresh will not work", this));
  auto* buttons = new QHBoxLayout();
  btnGetIt = new QPushButton("&Get it", this);
  btnSetIt = new QPushButton("&Set It", this);
  btnClose = new QPushButton("&Close", this);
  for (QPushButton* b : {btnGetIt, btnSetIt, btnClose}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(btnGetIt, &QPushButton::clicked, this, [this] { btnGetItClick(); });
  connect(btnSetIt, &QPushButton::clicked, this, [this] { btnSetItClick(); });
  // Close hides the dialog without destroying it, so the typed tag and value are still there when
  // it is shown again.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::hide);
}

// Returns 0 for text that is no number or names no valid field, which lets both handlers use 0 as
// the sign of a bad tag.
int TfrmGetTag::Tag() const {
  bool ok = false;
  const int tag = edtTag->text().trimmed().toInt(&ok);
  return ok && ValidFieldNumber(tag) ? tag : 0;
}

void TfrmGetTag::btnGetItClick() {
  const int tag = Tag();
  if (!tag) {
    edtValue->setText("Invalid Tag");
    return;
  }
  const TDataType type = GetFieldType(tag);
  int index = 6;
  switch (type) {
    case dtNumeric: index = 0; break;
    case dtCurrency: index = 1; break;
    case dtCurrencyCnt: index = 2; break;
    case dtCheckBox: index = 3; break;
    case dtString: index = 4; break;
    case dtSmallStr: index = 5; break;
    case dtNone: index = 6; break;
    case dtList: index = 7; break;
    case dtWorksheet: index = 8; break;
  }
  // The radio buttons report the type found. Setting a value does not look at them; it asks for
  // the field's type again.
  rgDataType[static_cast<std::size_t>(index)]->setChecked(true);
  // Puts the text box back before the switch, because an earlier get of a check box field leaves
  // it hidden.
  cbChecked->hide();
  edtValue->show();
  switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: edtValue->setText(ToQt(FloatToStr(GetFieldVal(tag)))); break;
    case dtCheckBox:
      edtValue->hide();
      cbChecked->show();
      cbChecked->setChecked(FieldChecked(tag));
      break;
    case dtString:
    case dtSmallStr: edtValue->setText(ToQt(GetFieldStr(tag))); break;
    case dtList: edtValue->setText(ToQt(FieldAsText(tag))); break;
    case dtWorksheet: edtValue->setText(WorksheetFieldHasEntries(tag) ? "Worksheet exists" : "No Worksheets exist"); break;
    default: edtValue->setText("Unsupported Data Type"); break;
  }
}

void TfrmGetTag::btnSetItClick() {
  const int tag = Tag();
  if (!tag) {
    edtValue->setText("Invalid Tag");
    return;
  }
  switch (GetFieldType(tag)) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: {
      Extended v = 0;
      // Text that does not read as a number is stored as 0.
      if (!TryStrToFloat(FromQt(edtValue->text()), v)) v = 0;
      SetFieldVal(tag, v, cbRefresh->isChecked());
      break;
    }
    case dtCheckBox:
      // The box shows the field's state only after a get.
      if (cbChecked->isHidden()) {
        // Without an earlier get, the first press on such a field just brings up the check box and
        // writes nothing; a second press stores its state.
        edtValue->hide();
        cbChecked->show();
      } else if (cbChecked->isChecked()) {
        SetFieldChecked(tag);
      } else {
        SetFieldUnchecked(tag);
      }
      break;
    case dtString:
    case dtSmallStr: SetFieldStr(tag, FromQt(edtValue->text()), cbRefresh->isChecked()); break;
    // Lists, worksheets and fields without a type are left unchanged, with no message.
    default: break;
  }
}

}  // namespace ovix::shell
