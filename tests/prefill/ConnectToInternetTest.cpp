#include <gtest/gtest.h>

#include <stdexcept>

#include "prefill/ConnectToInternet.h"

namespace ovix {
namespace connecttointernettest_cpp {

// The prompt decides, once in an online session: after OK the session's later steps go
// on without asking; Cancel or a prompt that fails to show asks again next time.
TEST(ConnectToInternet, PromptDecidesOnceASession) {
  struct Prompt : ConnectPrompt {
    bool Ask() override {
      ++asked;
      if (fail) throw std::runtime_error("no display");
      return answer;
    }
    bool answer = false;
    bool fail = false;
    int asked = 0;
  } prompt;
  InstallConnectPrompt(&prompt);
  EXPECT_FALSE(AskToConnect());
  EXPECT_FALSE(AskToConnect());
  EXPECT_EQ(prompt.asked, 2) << "a cancelled prompt asks again";
  prompt.fail = true;
  EXPECT_FALSE(AskToConnect());
  prompt.fail = false;
  prompt.answer = true;
  EXPECT_TRUE(AskToConnect());
  prompt.answer = false;
  EXPECT_TRUE(AskToConnect());
  EXPECT_TRUE(AskToConnect());
  EXPECT_EQ(prompt.asked, 4) << "once OK was pressed, the session goes on without asking";
  ForgetConnectAnswer();
  EXPECT_FALSE(AskToConnect()) << "a new session asks again";
  EXPECT_EQ(prompt.asked, 5);
  InstallConnectPrompt(nullptr);
  EXPECT_TRUE(AskToConnect()) << "without a window the default button answers";
  ForgetConnectAnswer();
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
