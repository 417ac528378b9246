#pragma once
// Scripted stand-ins for the platform seams, installed for the life of a test object.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

namespace ovix::testing {

// Answers message boxes from a queue (the default button when the queue is empty)
// and records every box it was asked to show.
class FakeDialogs final : public platform::Dialogs {
 public:
  FakeDialogs();
  ~FakeDialogs() override;
  platform::MsgResult ShowMessage(const platform::MessageRequest& request) override;

  void Answer(platform::MsgResult r) { answers.push_back(r); }
  std::deque<platform::MsgResult> answers;
  // Open-file dialogs: answered from their own queue (empty: cancelled) and recorded.
  std::string ChooseOpenFile(const platform::OpenFileRequest& request) override {
    openRequests.push_back(request);
    if (openAnswers.empty()) return {};
    std::string path = openAnswers.front();
    openAnswers.pop_front();
    return path;
  }
  std::deque<std::string> openAnswers;
  std::vector<platform::OpenFileRequest> openRequests;
  std::vector<platform::MessageRequest> shown;
  // Run as each box is shown: what a real modal box does meanwhile (it takes the window's
  // activation, say).
  std::function<void(const platform::MessageRequest&)> whileShown;
  // Texts of every box shown, in order.
  std::vector<std::string> Texts() const;
};

class FixedClock final : public platform::Clock {
 public:
  explicit FixedClock(double now);
  ~FixedClock() override;
  double Now() const override { return now; }
  std::uint64_t TickCount() const override { return ticks; }
  double now;
  std::uint64_t ticks = 0;
};

class SeededRandom final : public platform::Random {
 public:
  explicit SeededRandom(std::uint64_t seed = 1);
  ~SeededRandom() override;
  void Fill(std::uint8_t* out, std::size_t count) override;

 private:
  std::mt19937_64 rng_;
};

class FakeSettings final : public platform::Settings {
 public:
  FakeSettings();
  ~FakeSettings() override;
  std::optional<std::string> Read(const std::string& key) const override;
  void Write(const std::string& key, const std::string& value) override { values[key] = value; }
  void Remove(const std::string& key) override { values.erase(key); }
  // False: a settings file that cannot be written (changes last for the run only).
  bool ChangesKept() const override { return keeps; }
  std::map<std::string, std::string> values;
  bool keeps = true;
};

class FakeShell final : public platform::Shell {
 public:
  FakeShell();
  ~FakeShell() override;
  bool Open(const std::string& target) override {
    opened.push_back(target);
    return openResult;
  }
  void ShowHelp(int helpContext) override { helpShown.push_back(helpContext); }
  std::vector<std::string> opened;
  std::vector<int> helpShown;
  bool openResult = true;
};

// Puts the folder of return files (the setting "Files/ReturnFolder") somewhere for the life
// of the object; the setting it had comes back afterwards.
class ReturnFolderScope {
 public:
  explicit ReturnFolderScope(const std::string& folder);
  ~ReturnFolderScope();
  ReturnFolderScope(const ReturnFolderScope&) = delete;
  ReturnFolderScope& operator=(const ReturnFolderScope&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace ovix::testing
