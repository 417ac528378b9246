// A downloaded Medicare statement as it prints: the services three lines each under the
// statement's name, then the two pages of the guide.
#include <gtest/gtest.h>

#include "prefill/MedicareStatement.h"
#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"

namespace ovix {
namespace medicarestatementpagestest_cpp {

constexpr const char* kTwoPatients =
    "1|4021|Jo Citizen|"
    "2||Jo|Citizen||01.07.2006|30.06.2007|||3|GP consultation|120.00|85.55|34.45|0.00|3|Pathology|210.00|160.00|50.00|"
    "0.00|"
    "2||Sam|Citizen||01.07.2006|30.06.2007|||3|Specialist|300.00|150.00|150.00|0.00|3|Radiology|95.50|60.25|0.00|"
    "35.25|";

class MedicareStatementPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TVariableManager::ResetVariables();
  }
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }
  static PrintSelection Statement() {
    PrintSelection s;
    s.set(static_cast<std::size_t>(piMedicareStatement));
    return s;
  }
  static std::string PageText(int page) {
    std::string all;
    for (const std::string& t : testing::DrawnTexts(*CurrentReport, page)) all += t + "\n";
    return all;
  }
  testing::FakeDialogs dialogs;
  testing::FixedClock clock{39300};
};

TEST_F(MedicareStatementPagesTest, TheStatementPrintsItsServicesAndTheGuide) {
  ASSERT_TRUE(WriteMedicareStatement(kTwoPatients, "HIC123"));
  EXPECT_TRUE(PrintItemEnabled(piMedicareStatement));
  BuildPrintReport(Statement(), {});
  ASSERT_EQ(CurrentReport->PageCount(), 3);
  const std::string statement = PageText(1);
  for (const char* part : {"Medicare financial tax statement - Jo Citizen (4021)", "GP consultation", "120.00", "85.55",
                           "Sam Citizen", "Radiology", "35.25", "From 01/07/2006 to 30/06/2007"}) {
    EXPECT_NE(statement.find(part), std::string::npos) << part << "\n" << statement;
  }
  // Each service once: a line of its amounts and a line of its period.
  std::size_t services = 0;
  for (auto at = statement.find("From 01/07/2006"); at != std::string::npos; at = statement.find("From 01/07/2006", at + 1))
    ++services;
  EXPECT_EQ(services, 4u) << statement;
  // The charges and benefits are totalled; what was presented is not.
  EXPECT_NE(statement.find("725.50"), std::string::npos) << statement;
  EXPECT_NE(statement.find("455.80"), std::string::npos) << statement;
  EXPECT_NE(PageText(2).find("Guide to your Medicare financial tax statement"), std::string::npos);
  EXPECT_NE(PageText(3).find("The net medical expenses tax offset"), std::string::npos);
}

TEST_F(MedicareStatementPagesTest, WithoutAStatementNothingPrints) {
  EXPECT_FALSE(PrintItemEnabled(piMedicareStatement));
  // A statement that does not read leaves nothing to print.
  EXPECT_FALSE(WriteMedicareStatement("1|77|Stmt|4|Dental|", "HIC123"));
  EXPECT_FALSE(PrintItemEnabled(piMedicareStatement));
}

}  // namespace medicarestatementpagestest_cpp
}  // namespace ovix
