#include <gtest/gtest.h>

#include <stdexcept>

#include "prefill/ConnectToInternet.h"

namespace ovix {
namespace connecttointernettest_cpp {

TEST(ConnectToInternet, PromptDecidesAndAFailingPromptCancels) {
  struct Prompt : ConnectPrompt {
    bool Ask() override {
      if (fail) throw std::runtime_error("no display");
      return answer;
    }
    bool answer = false;
    bool fail = false;
  } prompt;
  InstallConnectPrompt(&prompt);
  EXPECT_FALSE(AskToConnect());
  prompt.answer = true;
  EXPECT_TRUE(AskToConnect());
  prompt.fail = true;
  EXPECT_FALSE(AskToConnect());
  InstallConnectPrompt(nullptr);
  EXPECT_TRUE(AskToConnect()) << "without a window the default button answers";
}

TEST(ConnectToInternet, AltHIsTheOnlyLinkKey) {
  struct Case {
    KeyPress key;
    bool visionImpaired;
    bool shows;
  };
  const Case cases[] = {
      {{'H', false, false, true}, true, true},
      {{'H', false, false, true}, false, false},
      {{'H', false, true, true}, true, false},   // Ctrl+Alt+H
      {{'H', true, false, true}, true, false},   // Shift+Alt+H
      {{'H', false, false, false}, true, false},  // H alone
      {{'J', false, false, true}, true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ConnectPromptShowsLinks(c.key, c.visionImpaired), c.shows);
}

}  // namespace connecttointernettest_cpp
}  // namespace ovix
