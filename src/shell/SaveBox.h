#pragma once
// The program's own file dialog for opening and saving return files: a folder tree, the
// return files of the chosen folder and a name box whose name must follow the return-file
// name rule.
#include <QDialog>
#include <QString>
#include <string>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace ovix::shell {

enum class TSaveBoxMode { Open, Save };

class TfrmSaveBox : public QDialog {
 public:
  explicit TfrmSaveBox(QWidget* parent = nullptr);
  ~TfrmSaveBox() override;

  void PrepareOpen();
  void PrepareSave();
  TSaveBoxMode Mode() const { return mode_; }

  // The two checks of the action button and of a double-click in the file list.
  void SaveClick();
  void OpenClick();

  // Offers the file the return is in: its name in the name box and its folder shown, so
  // that keeping the name saves over that very file. A folder that is gone or cannot be
  // read leaves the folder of return files shown, without a box.
  void StartWith(const std::string& file);

  // Shows a folder in the file list (the folder tree and the Home button call it).
  // An unreadable folder is refused with a box and the previous folder stays.
  bool DirectoryListChange(const QString& folder);
  QString CurrentFolder() const { return folder_; }
  void FileListChange();

  // The full name of the chosen file (as the name rule gives it); the caller presets the
  // name box with a name without folder.
  std::string FileName;
  bool NameInvalid = false;
  bool BadExtension = false;

  QLabel* lblCurrentDir = nullptr;
  QListWidget* FileList = nullptr;
  QTreeView* DirectoryList = nullptr;
  QPushButton* HomeBtn = nullptr;
  QLineEdit* edtFName = nullptr;
  QPushButton* btnAction = nullptr;
  QPushButton* btnCancel = nullptr;

  // The longest name that can be typed in the name box; a file's own name, picked in the
  // list or offered as the return's file, is shown whole however long it is.
  static constexpr int MaxNameLength = 36;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ActionClick();
  // Runs the name rule on the name box; shows the warning and gives false for a bad name.
  bool CheckName();
  // Puts a file's name in the name box, whole.
  void ShowName(const QString& name);
  void FillFileList();
  void SelectFolderInTree();

  TSaveBoxMode mode_ = TSaveBoxMode::Save;
  QString folder_;
  QFileSystemModel* dirModel_ = nullptr;
};

// What a typed key may add to the name box: backspace, "-", ".", digits and letters,
// and no second ".". `current` is the box's text before the key.
bool SaveBoxAcceptsKey(const QString& current, QChar key);

}  // namespace ovix::shell
