// The README says how much of the year's lists the program holds: the figures it gives are
// those of the built-in lists.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "checking/TextChecks.h"
#include "store/FormHelpers.h"

namespace ovix {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The README joined into one line: its sentences may break anywhere.
std::string Readme() {
  std::string text = ReadFile(OVIX_TEST_DATA_DIR "/../../README.md");
  std::string joined;
  for (char c : text) {
    if (c == '\n') c = ' ';
    if (c == ' ' && !joined.empty() && joined.back() == ' ') continue;
    joined += c;
  }
  return joined;
}

// The test tax file numbers of the resource, each of which the checks know.
int TestTaxFileNumbers() {
  std::ifstream in(OVIX_TEST_DATA_DIR "/../../resources/checking/test-tfns.txt");
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    EXPECT_TRUE(IsTestTFN(line)) << line;
    ++count;
  }
  return count;
}

TEST(BuiltInLists, TheReadmeGivesTheirSizes) {
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty());
  std::vector<std::string> occupations;
  LoadOccupationResource(occupations);
  const struct {
    const char* list;
    std::string said;
  } cases[] = {
      {"occupations",
       "The built-in occupation list holds " + std::to_string(occupations.size() / 2) + " of the 1,963 occupations"},
      {"test tax file numbers", "The built-in list of test tax file numbers holds " +
                                    std::to_string(TestTaxFileNumbers()) + " of the 208 numbers"},
  };
  for (const auto& c : cases) EXPECT_NE(readme.find(c.said), std::string::npos) << c.list << ": \"" << c.said << "\"";
}

}  // namespace
}  // namespace ovix
