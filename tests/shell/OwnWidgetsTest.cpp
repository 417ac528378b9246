// The program's widget classes carry no Q_OBJECT, so Qt's own lookups take a plain Qt widget
// for one of them (a download's status table for a TXGrid). The program and its tests find
// them by their C++ type (shell/OwnWidgets.h); no source looks for them through Qt.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"

namespace ovix::shell {
namespace ownwidgetstest_cpp {

namespace fs = std::filesystem;

TEST(OwnWidgets, APlainTableOrEditBoxIsNoneOfTheProgramsOwn) {
  QWidget screen;
  auto* status = new QTableWidget(&screen);
  status->setObjectName("XGrid1");  // a plain table may even bear a grid's name
  auto* panel = new QWidget(&screen);
  auto* grid = new TXGrid(panel, 2, {"A|2|0|5|", "B|2|1|5|"});
  grid->setObjectName("XGrid1");
  auto* plainBox = new QLineEdit(&screen);
  auto* box = new TTaxEdit(panel);

  EXPECT_EQ(ChildrenOfType<TXGrid>(&screen), QList<TXGrid*>{grid});
  EXPECT_EQ(ChildOfType<TXGrid>(&screen, "XGrid1"), grid);
  EXPECT_EQ(ChildOfType<TXGrid>(&screen), grid);
  EXPECT_EQ(ChildrenOfType<TXGrid>(&screen, QString(), Qt::FindDirectChildrenOnly), QList<TXGrid*>{});
  EXPECT_EQ(ChildOfType<TXGrid>(&screen, "XGrid1", Qt::FindDirectChildrenOnly), nullptr);
  // The grid's own children (its cell editor is a line edit too) are not amount boxes.
  EXPECT_EQ(ChildrenOfType<TTaxEdit>(&screen), QList<TTaxEdit*>{box});
  EXPECT_EQ(ChildrenOfType<QLineEdit>(&screen).count(plainBox), 1);
  EXPECT_EQ(ChildOfType<TXGrid>(nullptr), nullptr);
  EXPECT_TRUE(ChildrenOfType<TXGrid>(nullptr).isEmpty());
}

TEST(OwnWidgets, AChildOfTheRootItselfIsFoundBeforeOneDeeperDown) {
  QWidget screen;
  auto* panel = new QWidget(&screen);
  auto* inner = new TXGrid(panel, 1, {"A|2|0|5|"});
  inner->setObjectName("XGrid1");
  auto* outer = new TXGrid(&screen, 1, {"A|2|0|5|"});
  outer->setObjectName("XGrid1");
  EXPECT_EQ(ChildOfType<TXGrid>(&screen, "XGrid1"), outer);
  EXPECT_EQ(ChildOfType<TXGrid>(panel, "XGrid1"), inner);
  EXPECT_EQ(ChildrenOfType<TXGrid>(&screen).size(), 2);
}

// The classes of the program derived from a Qt class: none of them has Q_OBJECT.
std::set<std::string> OwnWidgetClasses(const fs::path& src) {
  static const std::regex declared(R"(class\s+(T\w+)\s*(?:final\s*)?:\s*public\s+Q\w+)");
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file() || e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("class T") == std::string::npos) continue;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), declared); m != std::sregex_iterator(); ++m) {
      names.insert((*m)[1]);
    }
  }
  return names;
}

TEST(OwnWidgets, NoSourceLooksForThemThroughQt) {
  const fs::path root = fs::path(OVIX_TEST_DATA_DIR) / ".." / "..";
  const std::set<std::string> own = OwnWidgetClasses(root / "src");
  ASSERT_TRUE(own.count("TXGrid") && own.count("TTaxEdit") && own.count("TTextLbl")) << own.size();
  static const std::regex lookup(R"(find(?:Child|Children)\s*<\s*(?:const\s+)?(?:[\w:]*::)?(T\w+)\s*\*\s*>)");
  std::vector<std::string> found;
  for (const char* folder : {"src", "tests", "bench"}) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& p = e.path();
      if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h") || p.stem() == "OwnWidgetsTest") {
        continue;
      }
      std::ifstream in(p);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        if (line.find("findChild") == std::string::npos) continue;
        for (auto m = std::sregex_iterator(line.begin(), line.end(), lookup); m != std::sregex_iterator(); ++m) {
          if (own.count((*m)[1])) found.push_back(fs::relative(p, root).string() + ":" + std::to_string(n) + ": " + line);
        }
      }
    }
  }
  EXPECT_TRUE(found.empty()) << "look for these with ChildOfType or ChildrenOfType (shell/OwnWidgets.h):\n" << [&] {
    std::string all;
    for (const std::string& f : found) all += "  " + f + "\n";
    return all;
  }();
}

}  // namespace ownwidgetstest_cpp
}  // namespace ovix::shell
