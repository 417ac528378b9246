// The wording of the printed pages: the return's abbreviations are written in capitals on
// every page, as on the screens ("general STS pool", never "general sts pool").
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"

namespace ovix::layout {
namespace layoutwordingtest_cpp {

// The abbreviations of the return's items and identifiers.
const char* const kAbbreviations[] = {"abn", "tfn", "sts", "etp", "psi", "cgt", "ftb", "upp", "sfss", "jpda",
                                      "rsa", "crn", "payg", "bsb", "npp", "dva", "fts", "gst", "hecs"};

// The words of a text: its runs of letters.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

TEST(LayoutWording, EveryPageWritesTheReturnsAbbreviationsInCapitals) {
  std::vector<std::string> found;
  for (const std::string& name : BuiltInLayoutNames()) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(LoadScriptStream(name, bytes)) << name;
    const ParsedLayout parsed = ReadLayout(bytes.data(), bytes.size());
    for (const LayoutPage& page : parsed.pages) {
      for (const LayoutRecord& r : page.records) {
        if (!r.hasText) continue;
        for (const std::string& word : Words(r.text)) {
          for (const char* abbreviation : kAbbreviations) {
            if (word == abbreviation)
              found.push_back(name + " page " + std::to_string(page.Number()) + ": \"" + r.text + "\"");
          }
        }
      }
    }
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace layoutwordingtest_cpp
}  // namespace ovix::layout
