#pragma once
// A screen reader as a test meets one: from construction to destruction it is connected (the
// platform's accessibility is active, as when a reader joins the accessibility bus), keeps
// every event that reaches the platform, Qt's own and the program's (through the program's
// gate, AccessibilityEvents), and asks for the interface of each widget that takes the focus,
// as the platform does when it tells a listening reader of the focus. It follows the focus as
// a reader does (Follow): behind the program, naming each form the focus enters.
#include <QAccessible>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QTableView;

namespace ovix::testing {

// Whether an event of this kind tells of a change of a text: one inserted, removed or updated.
bool IsTextChange(QAccessible::Event type);

// Switches the platform's accessibility on or off, as the platform does when a screen reader
// connects to its bus or leaves it: Qt then hands every event to the program's gate. Fails the
// test when the platform does not follow.
void ConnectScreenReader(bool connected);

class ScreenReaderWatch {
 public:
  ScreenReaderWatch();
  ~ScreenReaderWatch();
  ScreenReaderWatch(const ScreenReaderWatch&) = delete;
  ScreenReaderWatch& operator=(const ScreenReaderWatch&) = delete;

  struct Told {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child;
    // Of a focus event, an alert or a change of name: the name of what it tells of (the entry,
    // where an entry took the focus).
    QString name;
    bool shown;        // the object (a widget) was shown as it was told of
    // The texts the event carries to the reader as the platform sends it on: the text a change
    // inserted and removed, a new value, the new name or description of what it tells of.
    QStringList carried;
    // The interface told of (the entry's, where it is an entry's): a reader knows an object by
    // it, and takes a focus told of the object it is on already as no news.
    QAccessible::Id id;
    // Of a new value of a progress bar: the share of its range it stands at, which a reader
    // speaks ("25 percent", from the value interface as it is told); -1 for any other event.
    int percent = -1;
  };
  std::vector<Told> told;
  // How many events had been told when the focus last moved: those after it were told after
  // the platform's own focus event for the widget that took the focus (which the platform
  // sends once the widget's focus-in handling is done and the application has named it).
  std::size_t toldAtFocusChange = 0;

  // The changes of the text of `object` told from the `from`th event on, each as the texts it
  // carries (removed, then inserted) joined by " -> ".
  std::vector<std::string> TextChangesOf(const QObject* object, std::size_t from = 0) const;
  // The names of the alerts (announcements, notes) told from the `from`th event on, in order.
  QStringList AlertsSince(std::size_t from = 0) const;
  // The same alerts as a reader hears them, working behind the program (Orca 43): each by the
  // words its notification holds when the reader comes to it, now, so that two told of one
  // notification in one burst of events are both heard by its last words.
  QStringList AlertsHeardSince(std::size_t from = 0) const;
  // The progress a reader speaks from the `from`th event on, in order: the percentages of the
  // progress bars' new values.
  std::vector<int> ProgressSince(std::size_t from = 0) const;
  // The name of what the last focus event told of, or "" when none was told.
  QString LastFocus() const;
  // Whether the last focus event told of an object other than the one before it, as a reader
  // then speaks it.
  bool LastFocusIsNews() const;
  // The name a reader holds for `object` (itself, not an entry of it): the name told with the
  // first event of it (a reader takes in an object's name once, as it meets it), then the one
  // told with each change of its name. Empty when nothing of it was told.
  QString HeldName(const QObject* object) const;
  // Whether the last focus event told of an entry of `view` (not of the view itself).
  bool LastFocusIsAnEntryOf(const QObject* view) const;
  // Whether the last focus event told of an entry of `view` that is selected, as a reader
  // then says it.
  bool LastFocusIsASelectedEntryOf(QObject* view) const;

  // Works through the focus events told since it last did, as a screen reader does (Orca 43):
  // behind the program, once it is idle (a test calls it when what a key or click set off is
  // done). A focus is taken only where it still is by then: of an object that still reports
  // the focus; one the focus has already left is passed over. A window the system activated
  // (the platform tells it as the window takes the keyboard, before the focus within it) that
  // is still the active one becomes the reader's focus, as a reader speaks a window it comes
  // to. As the reader's focus moves, each form (a screen) among the containers (accessible
  // parents) of the new focus that is not among those of its focus before is named, as the
  // reader speaks it; a reader whose focus before is gone (deleted before it came to the new
  // one) has no containers to compare and names none. The reader starts on the control that
  // holds the focus as it connects.
  void Follow();
  // The names of the forms the reader named as it followed the focus, in order.
  std::vector<QString> formsNamed;
  // The object the reader holds as its focus (null once it is deleted), and its entry (-1: itself).
  const QObject* ReaderFocus() const { return readerFocus_.data(); }
  // The number the platform gave the reader for it (an interface's number: a reader asks the
  // object by it); 0 before the reader takes a focus.
  QAccessible::Id ReaderFocusId() const { return readerId_; }

 private:
  QMetaObject::Connection focus_;
  struct Pending {
    QPointer<QObject> object;
    int child;
  };
  std::vector<Pending> pending_;  // the focus events and activations the reader has not worked through yet
  std::unique_ptr<QObject> activations_;  // hears the windows the system activates
  QPointer<QObject> readerFocus_;
  int readerChild_ = -1;
  QAccessible::Id readerId_ = 0;
};

// What a screen reader calls a control as it lands on it: the names of the captions that
// label it (the platform's labelled-by relation; a frame around it, read as the reader
// enters it, left out), where there are any, else its own name. (Orca names a list, box,
// tick box or option button so.)
QString HeardAs(QWidget* control);

// The first sentence of `text` (its rows joined, each sentence up to a full stop, question
// mark, exclamation mark or colon) that `heard` says again, as a listener compares words:
// whole words, without case, markup or key marks. Empty when `heard` says none of them. (A table named by the first sentence of the text before it
// says that sentence again, though not the whole text.)
QString SentenceSaidAgain(const QString& text, const QString& heard);

// What a reader is told of a table's current cell as the keys come into the table (or back
// to it, or move in it): "" when the cell is shown (its editor open on it, or it is selected)
// and told as the focus after the platform's own focus event for what took the focus, heard
// with its row and, once, its column (a reader says the titles of the cell's column header
// cells, its name and its description); else what is wrong.
std::string CurrentCellHeard(QTableView* table, const ScreenReaderWatch& reader);

}  // namespace ovix::testing
