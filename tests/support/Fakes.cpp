#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <cctype>

namespace ovix::testing {

FakeDialogs::FakeDialogs() { platform::InstallDialogs(this); }
FakeDialogs::~FakeDialogs() { platform::InstallDialogs(nullptr); }

namespace fakes_cpp {

// A box whose text sends the user to its Help button.
bool AsksForHelp(std::string text) {
  // Lowering the copy lets the phrases match in any case. The cast to unsigned char matters
  // because tolower is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* words : {"press help", "click help", "click on help", "click on the help", "help button"}) {
    if (text.find(words) != std::string::npos) return true;
  }
  return false;
}

}  // namespace fakes_cpp

platform::MsgResult FakeDialogs::ShowMessage(const platform::MessageRequest& request) {
  // Every box of every test: one that speaks of its Help button has it, and a topic to show.
  if (fakes_cpp::AsksForHelp(request.text) && !(request.buttons & platform::mbHelp))
    ADD_FAILURE() << "the box speaks of its Help button but has none: " << request.text;
  if ((request.buttons & platform::mbHelp) && request.helpContext <= 0)
    ADD_FAILURE() << "the box's Help button has no topic to show: " << request.text;
  // Recorded before the callback runs, so whileShown already finds this box in the list. The queue
  // is read only afterwards, so the callback can still supply the answer.
  shown.push_back(request);
  if (whileShown) whileShown(request);
  if (!answers.empty()) {
    auto r = answers.front();
    answers.pop_front();
    return r;
  }
  // With nothing queued, a Yes/No box without a default button returns Yes; Cancel is the last
  // resort, whether or not the box has that button.
  if (request.defaultButton != platform::MsgResult::None) return request.defaultButton;
  if (request.buttons & platform::mbOK) return platform::MsgResult::OK;
  if (request.buttons & platform::mbYes) return platform::MsgResult::Yes;
  return platform::MsgResult::Cancel;
}

std::vector<std::string> FakeDialogs::Texts() const {
  std::vector<std::string> out;
  for (const auto& r : shown) out.push_back(r.text);
  return out;
}

FixedClock::FixedClock(double n) : now(n) { platform::InstallClock(this); }
FixedClock::~FixedClock() { platform::InstallClock(nullptr); }

SeededRandom::SeededRandom(std::uint64_t seed) : rng_(seed) { platform::InstallRandom(this); }
SeededRandom::~SeededRandom() { platform::InstallRandom(nullptr); }
void SeededRandom::Fill(std::uint8_t* out, std::size_t count) {
  // One generator draw per byte, of which the low eight bits are kept: two fills of 4 bytes give
  // the same sequence as one fill of 8.
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(rng_());
}

FakeSettings::FakeSettings() { platform::InstallSettings(this); }
FakeSettings::~FakeSettings() { platform::InstallSettings(nullptr); }
std::optional<std::string> FakeSettings::Read(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

FakeShell::FakeShell() { platform::InstallShell(this); }
FakeShell::~FakeShell() { platform::InstallShell(nullptr); }

namespace fakes_cpp {
constexpr const char* kReturnFolderSetting = "Files/ReturnFolder";
}  // namespace fakes_cpp

ReturnFolderScope::ReturnFolderScope(const std::string& folder)
    : previous_(platform::settings().Read(fakes_cpp::kReturnFolderSetting)) {
  platform::settings().Write(fakes_cpp::kReturnFolderSetting, folder);
}

ReturnFolderScope::~ReturnFolderScope() {
  // A setting that was absent is removed, not written as empty, so that reading it gives nothing
  // again.
  if (previous_) platform::settings().Write(fakes_cpp::kReturnFolderSetting, *previous_);
  else platform::settings().Remove(fakes_cpp::kReturnFolderSetting);
}

}  // namespace ovix::testing
