#pragma once
// What a screen reader asks of a text interface, asked of it all under a time guard: a
// request that never returns stops the test program at once, naming the request, instead of
// holding the suite until its time runs out.
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class QAccessibleInterface;
class QWidget;

namespace ovix::testing {

// Stops the program (with a message naming what hung) when a request it runs has not
// returned after `limit`.
class HangGuard {
 public:
  explicit HangGuard(std::chrono::seconds limit = std::chrono::seconds(10));
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

  // Runs `request`; `what` names it should it hang (asked only then).
  void Run(const std::function<void()>& request, const std::function<std::string()>& what);

 private:
  void Watch();
  std::chrono::seconds limit_;
  std::atomic<bool> busy_{false};
  std::atomic<std::int64_t> since_{0};  // when the running request began (steady clock, ms)
  std::atomic<const std::function<std::string()>*> what_{nullptr};
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread watcher_;
};

// Asks the text interface of `box` (whose text is `text`; a password box gives none of it)
// for its whole text, its last character, its attribute runs, and the piece of every kind
// (character, word, sentence, paragraph, line, the whole) at, before and after every offset
// from 0 to one past its end, each under `guard`, and checks each answer: the whole value
// whole, runs that cover every character, and pieces that are the text between their
// offsets, hold the offset asked (or, past the end, the last piece), and lie before or after
// it as asked.
void ExpectTextRequestsAnswered(HangGuard& guard, QWidget* box, const QString& text, const std::string& where);
// The same of any object's interface (a table's cell); `hidden` where it gives none of its text.
void ExpectTextRequestsAnswered(HangGuard& guard, QAccessibleInterface* iface, const QString& text,
                                const std::string& where, bool hidden = false);

}  // namespace ovix::testing
