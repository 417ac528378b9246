#pragma once
// One running program per user: a second start on the same display hands over to the first
// (which comes to the front) and ends; a second start on another display, where the first
// cannot be brought to the person, says that Ovix is already running, and ends.
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace ovix::shell {

class SingleInstance {
 public:
  // key names the program's meeting point (the user's local socket); display is the display
  // this copy shows its windows on.
  explicit SingleInstance(const QString& key, const QString& display = CurrentDisplay());
  ~SingleInstance();
  // False when another copy was already running.
  bool IsFirst() const { return first_; }
  // The display of the copy that was running ("" when it did not answer); a copy on this
  // display has been asked to come to the front.
  const QString& FirstCopysDisplay() const { return firstDisplay_; }
  bool FirstOnThisDisplay() const { return !first_ && firstDisplay_ == display_; }
  // What the first copy does when a second one starts on its display.
  void SetActivationHandler(std::function<void()> handler) { handler_ = std::move(handler); }

  // The display the program's windows go to: the window system and its display
  // ("xcb :0", "wayland wayland-0", "offscreen").
  static QString CurrentDisplay();

 private:
  bool first_ = true;
  QString display_;
  QString firstDisplay_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> handler_;
};

// The meeting point of this user's copies of the program.
QString DefaultInstanceKey();

// A second start ends: on the display of the running copy, silently (that copy came to the
// front); elsewhere with a box saying that Ovix is already running and where.
void EndSecondStart(const SingleInstance& instance);

}  // namespace ovix::shell
