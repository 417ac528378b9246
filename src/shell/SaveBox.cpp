#include "shell/SaveBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "platform/qt/QtText.h"
#include "shell/CaptionLines.h"
#include "shell/ReturnFolder.h"
#include "shell/RowInView.h"
#include "store/MessageBoxes.h"
#include "store/SafeFile.h"
#include "store/TaxFileName.h"

namespace ovix::shell {

namespace savebox_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

bool AsciiLetterOrDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

// The folder tree: a folder it goes to (by the keys, a click or the folder shown) comes wholly
// into view.
class TFolderTree final : public QTreeView {
 public:
  using QTreeView::QTreeView;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
    QTreeView::scrollTo(index, hint);
    if (hint == EnsureVisible) TakeRowWhollyIntoView(this, index);
  }
};

}  // namespace savebox_cpp

bool SaveBoxAcceptsKey(const QString& current, QChar key) {
  if (key == QChar('\b')) return true;
  if (key == QChar('.')) return !current.contains('.');
  return key == QChar('-') || savebox_cpp::AsciiLetterOrDigit(key);
}

TfrmSaveBox::TfrmSaveBox(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSaveBox");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setModal(true);
  resize(460, 340);
  // No smaller: the folder tree keeps room for the names it shows.
  setMinimumSize(size());

  auto* layout = new QVBoxLayout(this);
  lblCurrentDir = new QLabel(this);
  lblCurrentDir->setObjectName("lblCurrentDir");
  lblCurrentDir->setTextFormat(Qt::PlainText);
  // A long folder is shown whole over lines (broken after a "/" or at a blank).
  lblCurrentDir->setWordWrap(true);
  layout->addWidget(lblCurrentDir);

  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* nameLabel = new QLabel("File &name:", this);
  edtFName = new QLineEdit(this);
  edtFName->setObjectName("edtFName");
  edtFName->setMaxLength(MaxNameLength);
  edtFName->installEventFilter(this);
  nameLabel->setBuddy(edtFName);
  left->addWidget(nameLabel);
  left->addWidget(edtFName);
  FileList = new QListWidget(this);
  FileList->setObjectName("FileList");
  FileList->setAccessibleName("Return files");
  left->addWidget(FileList, 1);
  lists->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* folderRow = new QHBoxLayout;
  auto* foldersLabel = new QLabel("&Folders:", this);
  HomeBtn = new QPushButton("&Home", this);
  HomeBtn->setObjectName("HomeBtn");
  HomeBtn->setAutoDefault(false);
  HomeBtn->setToolTip("Show your home folder");
  folderRow->addWidget(foldersLabel);
  folderRow->addStretch(1);
  folderRow->addWidget(HomeBtn);
  right->addLayout(folderRow);
  dirModel_ = new QFileSystemModel(this);
  dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  dirModel_->setRootPath(QStringLiteral("/"));
  DirectoryList = new savebox_cpp::TFolderTree(this);
  DirectoryList->setObjectName("DirectoryList");
  DirectoryList->setModel(dirModel_);
  DirectoryList->setRootIndex(dirModel_->index(QStringLiteral("/")));
  for (int c = 1; c < dirModel_->columnCount(); ++c) DirectoryList->hideColumn(c);
  DirectoryList->header()->hide();
  // Each folder by its whole name, over as many lines as the tree's width needs: two folders
  // whose names begin alike are told apart at a glance.
  DirectoryList->setItemDelegate(new TWholeCaptionDelegate(DirectoryList));
  DirectoryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always there, so that the names are never broken anew as it comes and goes.
  DirectoryList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Rows of a name over several lines are of their own heights: scrolled by the pixel, the
  // tree brings a row it goes to wholly into view (by the row, it counts rows as if alike).
  DirectoryList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  foldersLabel->setBuddy(DirectoryList);
  // A tree is not named by the caption it is the buddy of.
  DirectoryList->setAccessibleName("Folders");
  right->addWidget(DirectoryList, 1);
  lists->addLayout(right, 1);
  layout->addLayout(lists, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnAction = new QPushButton("&Save", this);
  btnAction->setObjectName("btnAction");
  btnAction->setDefault(true);
  btnCancel = new QPushButton("&Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnAction);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(btnAction, &QPushButton::clicked, this, [this] { ActionClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
  // A name longer than can be typed, shown whole (ShowName), is never cut as it is edited.
  connect(edtFName, &QLineEdit::textEdited, this, [this](const QString& text) {
    edtFName->setMaxLength(std::max<int>(MaxNameLength, static_cast<int>(text.size())));
  });
  connect(FileList, &QListWidget::currentRowChanged, this, [this] { FileListChange(); });
  connect(FileList, &QListWidget::itemDoubleClicked, this, [this] { ActionClick(); });
  connect(HomeBtn, &QPushButton::clicked, this, [this] { DirectoryListChange(QDir::homePath()); });
  // The folder tree fills in as it is read: the folder shown is selected once it is there.
  connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
    if (folder_ == path || folder_.startsWith(path.endsWith('/') ? path : path + '/')) {
      QTimer::singleShot(50, this, [this] { SelectFolderInTree(); });
    }
  });
  connect(DirectoryList->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) DirectoryListChange(dirModel_->filePath(current));
          });

  // FormCreate: the dialog starts in the folder of return files.
  FileName.clear();
  DirectoryListChange(QString::fromStdString(ReturnFolder()));
  PrepareSave();
}

TfrmSaveBox::~TfrmSaveBox() = default;

void TfrmSaveBox::PrepareOpen() {
  mode_ = TSaveBoxMode::Open;
  setWindowTitle("Open File");
  btnAction->setText("&Open");
}

void TfrmSaveBox::PrepareSave() {
  mode_ = TSaveBoxMode::Save;
  setWindowTitle("Save File");
  btnAction->setText("&Save");
}

void TfrmSaveBox::StartWith(const std::string& file) {
  const QFileInfo info(QString::fromStdString(file));
  ShowName(info.fileName());
  FileName = savebox_cpp::FromQt(edtFName->text());
  if (file.empty()) return;
  const QFileInfo folder(info.absolutePath());
  if (folder.isDir() && QDir(folder.absoluteFilePath()).isReadable()) DirectoryListChange(folder.absoluteFilePath());
}

void TfrmSaveBox::ShowName(const QString& name) {
  edtFName->setMaxLength(std::max<int>(MaxNameLength, static_cast<int>(name.size())));
  edtFName->setText(name);
}

void TfrmSaveBox::showEvent(QShowEvent* e) {
  ShowName(savebox_cpp::ToQt(FileName));
  QDialog::showEvent(e);
  // Once the tree is laid out it can scroll to the folder.
  QTimer::singleShot(0, this, [this] { SelectFolderInTree(); });
  edtFName->setFocus();
}

bool TfrmSaveBox::eventFilter(QObject* watched, QEvent* e) {
  if (watched == edtFName && e->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(e);
    const QString text = key->text();
    // Only typed characters are filtered; editing and navigation keys pass.
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      QString before = edtFName->text();
      if (edtFName->hasSelectedText()) before.remove(edtFName->selectionStart(), edtFName->selectedText().size());
      if (!SaveBoxAcceptsKey(before, text[0])) return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

bool TfrmSaveBox::CheckName() {
  const TaxFileNameCheck check =
      CheckTaxFileName(savebox_cpp::FromQt(edtFName->text()), std::filesystem::path(folder_.toStdString()));
  NameInvalid = check.Invalid;
  BadExtension = check.BadExtension;
  FileName = check.FullName;
  if (!NameInvalid) return true;
  AppMessageDlg(TaxFileNameRefusal(check), mtWarning, mbsOK);
  edtFName->setFocus();
  return false;
}

void TfrmSaveBox::SaveClick() {
  if (!CheckName()) return;
  // What cannot be replaced is said before the question about replacing it.
  if (const std::string kind = NotAPlainFile(FileName); !kind.empty()) {
    AppMessageDlg("\"" + FileName + "\" " + kind + " Choose another name.", mtWarning, mbsOK);
    edtFName->setFocus();
    return;
  }
  if (IsReadOnlyFile(FileName)) {
    AppMessageDlg("The file \"" + FileName + "\" is read-only and cannot be replaced. Choose another name, or make "
                  "the file writable first.",
                  mtWarning, mbsOK);
    edtFName->setFocus();
    return;
  }
  std::error_code ec;
  if (std::filesystem::exists(FileName, ec) &&
      AppMessageDlg("File exists - Overwrite?", mtConfirmation, mbsYesNo) != platform::MsgResult::Yes) {
    return;
  }
  accept();
}

void TfrmSaveBox::OpenClick() {
  if (!CheckName()) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec)) {
    // A folder or a pipe of that name is named as what it is.
    const std::string kind = NotAPlainFile(FileName);
    AppMessageDlg(kind.empty() ? "File not found" : "\"" + FileName + "\" " + kind, mtWarning, mbsOK);
    return;
  }
  accept();
}

void TfrmSaveBox::ActionClick() {
  if (mode_ == TSaveBoxMode::Open) OpenClick();
  else SaveClick();
}

bool TfrmSaveBox::DirectoryListChange(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.isDir() || !QDir(info.absoluteFilePath()).isReadable()) {
    AppShowMessage("Unable to read from drive");
    return false;
  }
  folder_ = QDir::cleanPath(info.absoluteFilePath());
  lblCurrentDir->setText(folder_);
  SelectFolderInTree();
  FillFileList();
  return true;
}

void TfrmSaveBox::SelectFolderInTree() {
  const QModelIndex index = dirModel_->index(folder_);
  if (!index.isValid()) return;
  for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) DirectoryList->expand(p);
  if (DirectoryList->currentIndex() != index) {
    const QSignalBlocker block(DirectoryList->selectionModel());
    DirectoryList->setCurrentIndex(index);
  }
  DirectoryList->scrollTo(index);
}

void TfrmSaveBox::FillFileList() {
  const QSignalBlocker block(FileList);
  FileList->clear();
  const QDir dir(folder_);
  const QStringList files = dir.entryList({QStringLiteral("*.tax")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  FileList->addItems(files);
}

void TfrmSaveBox::FileListChange() {
  const QListWidgetItem* item = FileList->currentItem();
  ShowName(item ? item->text() : QString());
}

}  // namespace ovix::shell
