#pragma once
// The help desk's internals window ("Ovix Internals": the text variables, every field of
// the store, the lodgment file's field-tag table, the lodgment edit rules with their
// results, and the server options), the field inspector ("Get Tag") that reads and writes
// one field, and the start-up routine that turns three of the options into "#" settings.
// The options live in the program's own settings file, section "Client"; the program
// itself reads only the three of SetInternalVariables.
#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace ovix::shell {

// The options' names in the settings file.
namespace internals {
inline constexpr const char* ShowRequirements = "Client/ShowRequirements";
inline constexpr const char* ShowTagsOnForms = "Client/ShowTagsOnForms";
inline constexpr const char* RequirementsURL = "Client/RequirementsURL";
inline constexpr const char* ServerEnvironment = "Client/ServerEnvironment";
inline constexpr const char* AccessType = "Client/AccessType";
// The six server boxes, in the order of the presets.
inline constexpr std::array<const char*, 6> ServerBoxes = {"Client/VerificationURL", "Client/VerificationPage",
                                                           "Client/LodgementURL",    "Client/LodgementPage",
                                                           "Client/HICURL",          "Client/HICPage"};
}  // namespace internals

// "#EnableRequirements" and "#ShowTagsOnForms" ("1" when the option is "1", else empty)
// and "#RequirementsURL"; runs last among the start-up settings.
void SetInternalVariables();

// A server preset of the options page.
struct TServerPreset {
  std::string label;
  std::array<std::string, 6> boxes;  // verification server and page, lodgement ..., HIC ...
  bool custom = false;               // "(custom)": the boxes stay and are unlocked
  // The host check after choosing: 0 none, 1 the hosts must resolve to 192.168.x.x,
  // 2 they must not.
  int hostCheck = 0;
};
// "(default settings)", the presets named in the settings file (section "Internals":
// labels and hosts of the help desk's test, the maker's test and the production
// environments; none is built in), "(localhost)" and "(custom)".
std::vector<TServerPreset> ServerPresets();

// The internals' text of a field's value: lists and worksheets written out entry by entry.
std::string InternalsValueText(int field);

class TXVarForm : public QWidget {
 public:
  explicit TXVarForm(QWidget* parent = nullptr);

  static void SetInternalVariables() { shell::SetInternalVariables(); }

  void FormActivate();
  void PopulateFields();
  void PopulateRules();
  void ReadVRXTags();
  // The first row after `startRow` (wrapping round) with a cell holding the text; -1.
  static int FindNext(QTableWidget* grid, const std::string& text, int startRow);
  void cmbConnectChange(int index);
  void cbDelusionalClick();
  void tbSaveClick();
  void tbCopyClick();
  // The question of an unsaved change; false keeps the window.
  bool FormCloseQuery();
  // Resolves a host name to its first address ("" when it does not resolve).
  std::function<std::string(const std::string& host)> ResolveHost;

  bool Modified = false;
  QTabWidget* Pages = nullptr;
  QAction* tbSave = nullptr;
  QAction* tbCopy = nullptr;
  QAction* tbRefresh = nullptr;
  QAction* tbTimedRefresh = nullptr;
  QTimer* TimerRefresh = nullptr;
  // Options.
  QCheckBox* cbShowTags = nullptr;
  QComboBox* cmbConnect = nullptr;
  std::array<QLineEdit*, 6> ServerEdits{};
  QCheckBox* cbDelusional = nullptr;
  QCheckBox* cbUseProxy = nullptr;
  QLineEdit* edtRequirementsURL = nullptr;
  QCheckBox* cbReqHelpdesk = nullptr;
  QSpinBox* RefreshInterval = nullptr;
  // The grids and their filters.
  QTableWidget* asgVariables = nullptr;
  QTableWidget* sgFields = nullptr;
  QCheckBox* cbNulls = nullptr;
  QCheckBox* cbVRXTags = nullptr;
  QComboBox* cmbDataType = nullptr;
  QLineEdit* edtFind = nullptr;
  QTableWidget* sgVRXTags = nullptr;
  QLineEdit* edtTagFind = nullptr;
  QTableWidget* sgVRXRules = nullptr;
  QCheckBox* cbImplemented = nullptr;
  QCheckBox* cbResultTrue = nullptr;
  QCheckBox* cbForceResult = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void LoadServerSettings();
  void ApplyPreset(const TServerPreset& preset);
  void HostCheck(const TServerPreset& preset);
  bool activated_ = false;
  bool loading_ = false;
  int findStart_ = 0;
  std::vector<TServerPreset> presets_;
  // The field-tag table's tag of each field ("" for none).
  std::vector<std::string> fieldTags_;
};

// Opens the internals window (one for the whole run, brought to the front).
TXVarForm* ShowInternalsWindow();

// The field inspector.
class TfrmGetTag : public QDialog {
 public:
  explicit TfrmGetTag(QWidget* parent = nullptr);
  void btnGetItClick();
  void btnSetItClick();

  QLineEdit* edtTag = nullptr;
  QLineEdit* edtValue = nullptr;
  QCheckBox* cbRefresh = nullptr;
  QCheckBox* cbChecked = nullptr;
  std::array<QRadioButton*, 9> rgDataType{};
  QPushButton* btnGetIt = nullptr;
  QPushButton* btnSetIt = nullptr;
  QPushButton* btnClose = nullptr;

 private:
  int Tag() const;  // 0 when not a field number
};

}  // namespace ovix::shell
