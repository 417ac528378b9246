/*
 * Puts a text interface through its requests and checks the answers against the known text and
 * against each other. The widget overload finds out whether the box hides its text, then hands its
 * interface to the other overload, which does the checking. Boundary requests run on the calling
 * thread through HangGuard::Run, while the guard's own thread polls shared atomics and aborts the
 * process once a request exceeds the limit. Pieces are half-open ranges of offsets, with -1 for
 * both ends when there is none.
 */
#include "support/ui/TextRequests.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace ovix::testing {

namespace textrequests_cpp {

// A steady clock keeps a change of the system time from looking like a hang.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

const char* KindName(QAccessible::TextBoundaryType type) {
  switch (type) {
    case QAccessible::CharBoundary:
      return "character";
    case QAccessible::WordBoundary:
      return "word";
    case QAccessible::SentenceBoundary:
      return "sentence";
    case QAccessible::ParagraphBoundary:
      return "paragraph";
    case QAccessible::LineBoundary:
      return "line";
    case QAccessible::NoBoundary:
      return "whole text";
  }
  return "?";
}

const char* StepName(int step) { return step < 0 ? "before" : step > 0 ? "after" : "at"; }

struct Answer {
  QString text;
  int start = -1;
  int end = -1;
  bool Found() const { return start >= 0; }
  std::string Show() const { return "\"" + text.toStdString() + "\" [" + std::to_string(start) + ", " + std::to_string(end) + ")"; }
};

}  // namespace textrequests_cpp

// watcher_ is the last member declared, so the mutex, the flags and limit_ are ready before its
// thread enters Watch().
HangGuard::HangGuard(std::chrono::seconds limit) : limit_(limit), watcher_([this] { Watch(); }) {}

HangGuard::~HangGuard() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so that Watch() cannot test the flag, miss the notify and sleep through
    // another interval.
    stopping_ = true;
  }
  stop_.notify_one();
  watcher_.join();
}

void HangGuard::Run(const std::function<void()>& request, const std::function<std::string()>& what) {
  what_.store(&what);
  since_.store(textrequests_cpp::NowMs());
  // Stored last, so a watcher that sees busy_ true finds this request's name and start time. There
  // is one slot per guard, so requests must not overlap.
  busy_.store(true);
  request();
  busy_.store(false);
}

void HangGuard::Watch() {
  const std::int64_t limitMs = std::chrono::duration_cast<std::chrono::milliseconds>(limit_).count();
  std::unique_lock<std::mutex> lock(mutex_);
  // Wakes every 200 ms, so with a 10 s limit a hang is reported shortly after 10 s. The wait
  // returns true once stopping_ is set, which ends the loop.
  while (!stop_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping_; })) {
    if (!busy_.load() || textrequests_cpp::NowMs() - since_.load() < limitMs) continue;
    // The request is still running (the thread that asked it is inside it): what names it
    // stays as it was.
    const std::string what = (*what_.load())();
    std::fprintf(stderr, "\nHANG: %s has not returned after %lld s; stopping the tests.\n", what.c_str(),
                 static_cast<long long>(limit_.count()));
    std::fflush(stderr);
    std::abort();
  }
}

void ExpectTextRequestsAnswered(HangGuard& guard, QWidget* box, const QString& text, const std::string& where) {
  const auto* line = qobject_cast<const QLineEdit*>(box);
  ExpectTextRequestsAnswered(guard, QAccessible::queryAccessibleInterface(box), text, where,
                             line && line->echoMode() != QLineEdit::Normal);
}

void ExpectTextRequestsAnswered(HangGuard& guard, QAccessibleInterface* iface, const QString& text,
                                const std::string& where, bool hidden) {
  using namespace textrequests_cpp;
  ASSERT_NE(iface, nullptr) << where;
  QAccessibleTextInterface* t = iface->textInterface();
  ASSERT_NE(t, nullptr) << where << ": no text interface";
  // A hidden text must still report its real length, but its content is compared with the empty
  // string.
  const QString given = hidden ? QString() : text;
  const int n = t->characterCount();
  ASSERT_EQ(n, static_cast<int>(text.size())) << where;

  // The whole value, and its last character.
  EXPECT_EQ(t->text(0, n).toStdString(), given.toStdString()) << where << ": the whole text";
  if (n > 0) {
    EXPECT_EQ(t->text(n - 1, n).toStdString(), given.right(1).toStdString()) << where << ": the last character";
  }

  // Runs of attributes, one after another, hold every character.
  for (int offset = 0; offset < n;) {
    int start = -1, end = -1;
    t->attributes(offset, &start, &end);
    // Needing end > offset keeps the loop moving: with n = 5, runs [0, 3) and [3, 5) take offset
    // from 0 to 3 to 5. A run that fails could hold it in place, hence the break.
    if (!(start <= offset && offset < end && end <= n)) {
      ADD_FAILURE() << where << ": the attribute run at " << offset << " is [" << start << ", " << end
                    << "); the characters from " << offset << " are in none";
      break;
    }
    offset = end;
  }
  {
    int start = -1, end = -1;
    t->attributes(n, &start, &end);
    // Offset n lies after the last character, so both the last run and an empty [n, n) pass.
    EXPECT_TRUE(start >= 0 && start <= n && end == n) << where << ": the run at the end is [" << start << ", " << end
                                                      << ")";
  }

  // Every piece at, before and after every offset.
  for (const QAccessible::TextBoundaryType type :
       {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
    for (int offset = 0; offset <= n + 1; ++offset) {
      Answer answers[3];
      for (int step : {-1, 0, 1}) {
        Answer& a = answers[step + 1];
        // On a hang the watcher thread calls this while the request is still running, so it reads
        // nothing that the request writes.
        const std::function<std::string()> what = [&] {
          return where + ": the " + KindName(type) + " " + StepName(step) + " offset " + std::to_string(offset) +
                 " of \"" + given.toStdString() + "\"";
        };
        guard.Run(
            [&] {
              a.text = step < 0   ? t->textBeforeOffset(offset, type, &a.start, &a.end)
                       : step > 0 ? t->textAfterOffset(offset, type, &a.start, &a.end)
                                  : t->textAtOffset(offset, type, &a.start, &a.end);
            },
            what);
        const bool none = a.start == -1 && a.end == -1 && a.text.isEmpty();
        // When hidden, `given` is empty, so offsets within the length pass only with empty text.
        const bool between = a.start >= 0 && a.start <= a.end && a.end <= n && a.text == given.mid(a.start, a.end - a.start);
        EXPECT_TRUE(none || between) << what() << " gives " << a.Show();
        if (hidden || offset > n) {
          EXPECT_TRUE(a.text.isEmpty()) << what() << " gives " << a.Show();
        }
      }
      if (hidden || offset > n) continue;
      const Answer& at = answers[1];
      const Answer& before = answers[0];
      const Answer& after = answers[2];
      const std::string asked =
          where + ": the " + KindName(type) + " pieces at offset " + std::to_string(offset) + " of \"" + text.toStdString() + "\": ";
      if (offset < n) {
        EXPECT_TRUE(at.start <= offset && offset < at.end) << asked << "at " << at.Show();
      } else {
        EXPECT_TRUE(at.Found() && at.end == n) << asked << "at the end " << at.Show();
      }
      // Already reported above; comparing neighbours with -1 would only add noise.
      if (!at.Found()) continue;
      if (before.Found()) {
        // Gaps are allowed: in "one two", [0, 3) may come before [4, 7). With nothing before, the
        // piece must start at 0.
        EXPECT_TRUE(before.start < before.end && before.end <= at.start) << asked << "before " << before.Show() << ", at " << at.Show();
      } else {
        EXPECT_EQ(at.start, 0) << asked << "none before " << at.Show();
      }
      if (after.Found()) {
        EXPECT_TRUE(after.start < after.end && after.start >= at.end) << asked << "after " << after.Show() << ", at " << at.Show();
      } else {
        EXPECT_EQ(at.end, n) << asked << "none after " << at.Show();
      }
    }
  }
}

}  // namespace ovix::testing
