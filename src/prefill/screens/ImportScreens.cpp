// The import of a record-keeping tool's export file at the start of a new return (screens
// 21 to 28 of section 0): find or browse for the file, pick it, decrypt and decode it into
// the return, and deal with a tax file number that does not fit. The files are copied into
// the program's private work folder first; nothing outside that folder is ever deleted. A
// file picked with Browse is read from its copy, but shown and named where it was picked.
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "checking/SettledReturn.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/Dialogs.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "prefill/PickedFileCopies.h"
#include "prefill/RecordKeepingImport.h"
#include "shell/FileListByName.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace importscreens_cpp {

namespace fs = std::filesystem;

constexpr int kImportFilesField = 1607;
constexpr int kWelcomeSubScreen = 3;
constexpr std::size_t kMaxFilesListed = 500;
// The file of list 1607 behind an entry of the list of screen 23, which is what is read.
constexpr int kListedFileRole = Qt::UserRole + 1;
constexpr const char* kWorkingCopyName = "temp file for qbk import.ovix";
constexpr const char* kNoSelectionMessage =
    "You must select the tax file you wish to import from the list of files displayed.";
constexpr const char* kDecryptFailedMessage =
    "Failed to decrypt the selected file's contents. Please check that:\r"
    "- your tax file number is correct\r"
    "- the file was exported from Quillbook";
constexpr const char* kCopyFailedMessage =
    "Ovix was not able to copy the selected Sorvel import file. Please try again.";

// The folder the chosen files are copied into: in the private work folder, never the
// program's or the current folder. Empty when the work folder is not usable.
std::string ImportCopyFolder() {
  const std::string work = platform::WorkFolder();
  return work.empty() ? std::string() : work + "quillbook import files";
}

// Creates the copy folder when missing; shows "Cannot create ..." and gives False when it
// cannot be made.
bool EnsureImportCopyFolder(std::string& folder) {
  folder = ImportCopyFolder();
  std::error_code ec;
  if (!folder.empty() && (fs::is_directory(folder, ec) || fs::create_directories(folder, ec))) return true;
  AppMessageDlg("Cannot create " + (folder.empty() ? std::string("quillbook import files") : folder), mtError,
                mbsOK);
  return false;
}

// Where export files are looked for: the user's home folder and the import folder setting.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (const char* home = std::getenv("HOME"); home && *home) folders.push_back(home);
  const std::string chosen = DefaultImportFolder();
  if (!chosen.empty()) folders.push_back(chosen);
  for (std::string& f : folders)
    while (f.size() > 1 && f.back() == '/') f.pop_back();
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}

bool HasImportExtension(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".ovix";
}

// The export files of the search folders, sorted by name within each folder.
StringList FindImportFiles() {
  StringList found;
  for (const std::string& folder : SearchFolders()) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    StringList names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileEc;
      if (it->is_regular_file(fileEc) && HasImportExtension(it->path())) names.push_back(it->path().string());
    }
    std::sort(names.begin(), names.end());
    for (auto& n : names)
      if (found.size() < kMaxFilesListed) found.push_back(std::move(n));
  }
  return found;
}

// The list field of the found files, made when missing.
StringList& ImportFiles() { return ListFieldStrings(kImportFilesField); }

// The files picked with Browse, by the paths of their copies in list 1607.
TPickedFileCopies& PickedImportFiles() {
  static TPickedFileCopies picked;
  return picked;
}

void GoToWelcome() {
  ClearScreenHistory();
  PostShowScreen(0, kWelcomeSubScreen);
}

class TImportScreen : public TLodgmentScreen {
 public:
  TImportScreen(QWidget* owner, const char* caption, bool yes, bool no, bool next, bool prev)
      : TLodgmentScreen(owner, caption, yes, no, next, prev) {}
  bool IsButton(QObject* sender, QPushButton* TFrameWnd::*button) const {
    return FrameWnd && sender == FrameWnd->*button;
  }
};

// ---- Importing from a record keeping tool (21, 28) ----

class TSorvel_01 : public TImportScreen {
 public:
  explicit TSorvel_01(QWidget* owner)
      : TImportScreen(owner, "Importing from a record keeping tool", true, true, false, false) {
    TScreenBuilder b(this);
    TextLbl1 = b.text({
        "<s1><S12;T1>Do you want to import data from a record keeping tool?<.>",
        "<s1>",
        "<s1>You can bring the records you kept during the year into this return when:",
        "<s1>- you used a record keeping tool for your <@LastYear>-<@TaxYear> records, and",
        "<s1>- its <@TaxYear> import file is on this computer.",
        "<s1>",
        "<s1>The import is offered only at the start of a new return: once you have started your return it is "
        "no longer offered.",
        "<s2><S12;T1>Do you have more tax data to import?<.>",
        "<s2>",
        "<s2>If you keep records of another kind in a second import file, you can import that file as well.",
        "<s999>",
        "<s999>Click <T1>Yes<.> to import, or <T1>No<.> to continue with your return.",
    });
    TextLbl1->setObjectName("TextLbl1");
    b.gap(10);
    b.note(tlkAttention, {"Ovix imports the export files of Quillbook."});
  }
  void FormShow() override {
    ShowAsLodgmentScreen(false);
    TextLbl1->SetCurrentSection(InterviewSubScreen == 28 ? 2 : 1);
    ImportFiles().clear();
    PickedImportFiles().Clear();
    AnswerHandler = [this](QObject* sender) {
      if (IsButton(sender, &TFrameWnd::BtnNo)) return PostShowScreen(0, kWelcomeSubScreen);
      StringList found = FindImportFiles();
      const bool none = found.empty();
      ImportFiles() = std::move(found);
      DataModified = true;
      PostShowScreen(0, none ? 22 : 23);
    };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- Record keeping tool import file not found (22) ----

class TSorvel_02 : public TImportScreen {
 public:
  explicit TSorvel_02(QWidget* owner)
      : TImportScreen(owner, "Record keeping tool import file not found", false, false, false, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Record keeping tool import file not found<.>", "",
            "Ovix did not find your record keeping tool's <@TaxYear> import file in the default folder.", "",
            "If you know where the file is, click <T1>Browse<.> and choose it: Ovix copies it to its own folder "
            "and lists it for you. The file stays where it is.",
            "", "Click <T1>Cancel import<.> to go on with your return without importing."});
    b.gap(10);
    btnBrowse = AddButton(b, "btnBrowse", "&Browse", 140);
    btnCancelImport = AddButton(b, "btnCancelImport", "Cancel &import", 140);
    QObject::connect(btnBrowse, &QPushButton::clicked, this, [this] { BrowseClick(); });
    QObject::connect(btnCancelImport, &QPushButton::clicked, this, [] { GoToWelcome(); });
  }
  void FormShow() override { ShowAsLodgmentScreen(false); }

  void BrowseClick() {
    platform::OpenFileRequest request;
    request.title = "Open";
    request.filter = "quillbook import files|*.ovix";
    request.folder = DefaultImportFolder();
    const std::string chosen = platform::dialogs().ChooseOpenFile(request);
    if (chosen.empty()) return;
    // A folder, a device or a pipe is named as what it is, and never read.
    if (const std::string why = WhyNotAFile(chosen); !why.empty()) {
      AppMessageDlg("The selected file \"" + chosen + "\" " + why, mtError, mbsOK);
      return;
    }
    std::string folder;
    if (!EnsureImportCopyFolder(folder)) return;
    if (LargerThanImportFile(chosen)) {
      AppMessageDlg(NotValidImportFileMessage(chosen), mtError, mbsOK);
      return;
    }
    const std::string copy = folder + "/" + fs::path(chosen).filename().string();
    std::error_code ec;
    if (!fs::is_regular_file(chosen, ec) || fs::equivalent(chosen, copy, ec) ||
        !fs::copy_file(chosen, copy, fs::copy_options::overwrite_existing, ec)) {
      AppMessageDlg(kCopyFailedMessage, mtError, mbsOK);
      return;
    }
    // The copy folder is the program's own, out of the person's sight: the box and the list
    // name the file where it was picked.
    ShowInfo(CopiedAndListedMessage(chosen));
    // A file browsed again is listed once.
    if (std::find(ImportFiles().begin(), ImportFiles().end(), copy) == ImportFiles().end()) ImportFiles().push_back(copy);
    PickedImportFiles().Remember(copy, chosen);
    DataModified = true;
    if (!ImportFiles().empty()) PostShowScreen(0, InterviewSubScreen + 1);
  }
  QPushButton* btnBrowse = nullptr;
  QPushButton* btnCancelImport = nullptr;
};

// ---- Select your record keeping tool import file (23) ----

class TSorvel_04 : public TImportScreen {
 public:
  explicit TSorvel_04(QWidget* owner)
      : TImportScreen(owner, "Select your record keeping tool import file", true, true, false, false) {
    TScreenBuilder b(this);
    b.text({"Ovix has detected the following record keeping tool <@TaxYear> import files:"});
    lstFiles = new QTreeWidget(this);
    lstFiles->setObjectName("lstFiles");
    lstFiles->setRootIsDecorated(false);
    lstFiles->setColumnCount(1);
    ChooseCurrentEntry(lstFiles);
    ListFilesByName(lstFiles);
    lstFiles->setHeaderLabels(
        {platform::qt::ToQt(TVariableManager::ExpandVariables("Record keeping tool <@TaxYear> import files"))});
    b.control(lstFiles, 0, bkLabel, 150);
    lstFiles->resize(605, 150);
    b.gap(8);
    FieldText(b, {"You have used the following TFN to create your Ovix <@TaxYear> file:", "<T1><V1><.>", "",
                  "<T1>Is your record keeping tool <@TaxYear> import file displayed above?<.>"});
    b.gap(8);
    btnCancelImport = AddButton(b, "btnCancelImport", "Cancel &import", 140);
    QObject::connect(btnCancelImport, &QPushButton::clicked, this, [] { GoToWelcome(); });
  }

  void FormShow() override {
    ShowAsLodgmentScreen(false);
    armed_ = false;
    AnswerHandler = [this](QObject* sender) {
      if (IsButton(sender, &TFrameWnd::BtnNo)) {
        armed_ = false;
        return PostShowScreen(0, InterviewSubScreen - 1);
      }
      YesClick();
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (!armed_ || (FrameWnd && FrameWnd->NavigatingBack)) return;
      if (SelectedFile().empty()) {
        ScreenValid = false;
        ShowInfo(kNoSelectionMessage);
      }
    };
    // A browsed file is listed where the person picked it; the entry keeps its copy, which
    // is read.
    lstFiles->clear();
    for (const std::string& f : ImportFiles()) {
      auto* entry = new QTreeWidgetItem(QStringList{QFile::decodeName(PickedImportFiles().PickedFileOf(f).c_str())});
      entry->setData(0, kListedFileRole, QFile::decodeName(f.c_str()));
      lstFiles->addTopLevelItem(entry);
    }
  }

  // The file of the entry chosen, as list 1607 holds it (a browsed file's copy); empty when
  // none is chosen.
  std::string SelectedFile() const {
    const QTreeWidgetItem* item = lstFiles->currentItem();
    if (!item || !item->isSelected()) return {};
    return QFile::encodeName(item->data(0, kListedFileRole).toString()).toStdString();
  }

  void YesClick() {
    armed_ = true;
    const std::string selected = SelectedFile();
    if (selected.empty()) return PostShowScreen(0, InterviewSubScreen + 2);  // the leave check refuses
    // The boxes name the file as the person picked it, never the copy read.
    const std::string shown = PickedImportFiles().PickedFileOf(selected);
    std::string folder;
    if (!EnsureImportCopyFolder(folder)) return;
    const int section = InterviewSection;
    const int subScreen = InterviewSubScreen;
    // A file no export can be is told by the name chosen and never copied: the import goes
    // on as for a file that does not decode, the return as it stands.
    if (LargerThanImportFile(selected)) {
      AppMessageDlg(NotValidImportFileMessage(shown), mtError, mbsOK);
      return PostShowScreen(section, subScreen + 2);
    }
    const std::string fileName = DataFileName;
    const std::string tfn = KeyDigits(GetFieldStr(1));
    if (!fileName.empty()) SaveReturnFile(fileName);
    EnteredTFN = tfn;
    const std::string workingCopy = folder + "/" + kWorkingCopyName;
    std::error_code ec;
    fs::remove(workingCopy, ec);
    if (!fs::copy_file(selected, workingCopy, fs::copy_options::overwrite_existing, ec)) {
      AppMessageDlg(kCopyFailedMessage, mtError, mbsOK);
      return;
    }
    // The return as it stands before the import: what a failed import comes back to.
    TOpenReturnSnapshot beforeImport;
    beforeImport.Take();
    SetFieldStr(1, "");
    bool imported = false;
    try {
      imported = ImportQuillbookFile(workingCopy, EnteredTFN, shown);
      if (!imported) AppMessageDlg(kDecryptFailedMessage, mtError, mbsOK);
    } catch (const EImportFileError& e) {
      AppMessageDlg(e.what(), mtError, mbsOK);
    }
    if (imported && KeyDigits(GetFieldStr(1)) == tfn) {
      if (!fileName.empty()) SaveReturnFile(fileName);
      RemoveImportFiles(folder);
      return PostShowScreen(section, subScreen + 1);
    }
    // The return as it was saved before the import, then "TFN mismatch".
    EnteredTFN = tfn;
    fs::remove(workingCopy, ec);
    if (fileName.empty()) {
      beforeImport.Restore();
    } else {
      try {
        OpenReturnKeepingCurrentOnFailure(fileName, &beforeImport);
      } catch (const EAbort&) {
        // The box has said why; the return as it was before the import is back.
      }
    }
    PostShowScreen(section, subScreen + 2);
  }

  // After a good import: the working copy and the copies of the chosen files, all in the
  // private work folder.
  static void RemoveImportFiles(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  QTreeWidget* lstFiles = nullptr;
  QPushButton* btnCancelImport = nullptr;

 private:
  bool armed_ = false;
};

// ---- Data imported (24) ----

class TSorvel_05 : public TImportScreen {
 public:
  explicit TSorvel_05(QWidget* owner) : TImportScreen(owner, "Data imported", false, false, true, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Data imported<.>", "", "Ovix has imported the data of your record keeping tool.", "",
            "Before you lodge your return you must visit and review every item that holds imported data. "
            "Such items are highlighted on the summary screens until you have reviewed them."});
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [](QObject*) { InterviewSubScreen = 28; };
  }
};

// ---- TFN mismatch (25) ----

class TSorvel_06 : public TImportScreen {
 public:
  explicit TSorvel_06(QWidget* owner) : TImportScreen(owner, "TFN mismatch", true, true, false, false) {
    TScreenBuilder b(this);
    FieldText(b, {"<S12;T1>TFN mismatch<.>", "",
                  "The selected file could not be imported with the tax file number of your return:", "",
                  "<T1><V1><.>", "", "<T1>Is this your correct TFN?<.>"});
  }
  void FormShow() override {
    ShowAsLodgmentScreen(false);
    AnswerHandler = [this](QObject* sender) {
      PostShowScreen(0, InterviewSubScreen + (IsButton(sender, &TFrameWnd::BtnNo) ? 2 : 1));
    };
  }
};

// ---- Check your file (26) ----

class TSorvel_07 : public TImportScreen {
 public:
  explicit TSorvel_07(QWidget* owner) : TImportScreen(owner, "Check your file", false, false, true, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Check your file<.>", "", "Your tax file number is correct, so the file could not be imported "
            "for another reason:",
            "- the file may not be the import file of your record keeping tool for <@TaxYear>;",
            "- the file may have been exported for another person;",
            "- the file may have been damaged while it was copied.", "",
            "Click <T1>Select<.> to choose another file from the list, <T1>Locate<.> to look for the file, or "
            "<T1>Next<.> to continue with your return without importing."});
    b.gap(10);
    btnSelect = AddButton(b, "btnSelect", "&Select", 140);
    btnLocate = AddButton(b, "btnLocate", "&Locate", 140);
    QObject::connect(btnSelect, &QPushButton::clicked, this, [] { PostShowScreen(0, 23); });
    QObject::connect(btnLocate, &QPushButton::clicked, this, [] { PostShowScreen(0, 22); });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [](QObject*) {
      ClearScreenHistory();
      InterviewSubScreen = kWelcomeSubScreen;
    };
  }
  QPushButton* btnSelect = nullptr;
  QPushButton* btnLocate = nullptr;
};

// ---- Change your TFN (27) ----

class TSorvel_08 : public TImportScreen {
 public:
  explicit TSorvel_08(QWidget* owner) : TImportScreen(owner, "Change your TFN", false, false, true, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Change your TFN<.>", "", "Please enter your correct tax file number (TFN):"});
    edTFN = b.edit(1, "Tax file number", 120);
    edTFN->setObjectName("edTFN");
    edTFN->setMaxLength(11);
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [this](QObject*) {
      TLineEditRef box(edTFN);
      bool accept = true;
      if (ConfirmTfnOrDobChange(box, nullptr, accept) && accept) InterviewSubScreen -= 4;
      else edTFN->setText(platform::qt::ToQt(GetFieldStr(1)));
    };
  }
  QLineEdit* edTFN = nullptr;
};

template <class T>
void Register(const char* name) {
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace importscreens_cpp

void RegisterImportScreens() {
  using namespace importscreens_cpp;
  Register<TSorvel_01>("TSorvel_01");
  Register<TSorvel_02>("TSorvel_02");
  Register<TSorvel_04>("TSorvel_04");
  Register<TSorvel_05>("TSorvel_05");
  Register<TSorvel_06>("TSorvel_06");
  Register<TSorvel_07>("TSorvel_07");
  Register<TSorvel_08>("TSorvel_08");
}

}  // namespace ovix::shell
