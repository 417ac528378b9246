#pragma once
// One running program per user: a second start hands over to the first and ends.
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace ovix::shell {

class SingleInstance {
 public:
  // key names the program's meeting point (the user's local socket).
  explicit SingleInstance(const QString& key);
  ~SingleInstance();
  // False when another copy was already running; it has been asked to come to the front.
  bool IsFirst() const { return first_; }
  // What the first copy does when a second one starts.
  void SetActivationHandler(std::function<void()> handler) { handler_ = std::move(handler); }

 private:
  bool first_ = true;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> handler_;
};

// The meeting point of this user's copies of the program.
QString DefaultInstanceKey();

}  // namespace ovix::shell
