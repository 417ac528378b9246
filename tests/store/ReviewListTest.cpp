#include <gtest/gtest.h>

#include <string>

#include "store/FieldStore.h"
#include "store/ReviewList.h"

namespace ovix {
namespace reviewlisttest_cpp {

class ReviewListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    DataModified = false;
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    FreeFieldStore();
  }
  static StringList Pending() {
    StringList l;
    TReviewManager::GetPendingReviews(l);
    return l;
  }
};

TEST_F(ReviewListTest, FixedTableIsRegisteredInOrder) {
  EXPECT_EQ(TReviewManager::RegistryCount(), 151u);
  EXPECT_EQ(TReviewManager::GetReviewCode("TQ03_03"), "Q01");
  EXPECT_EQ(TReviewManager::GetReviewCode("tq03_03"), "Q01");  // keys ignore letter case
  EXPECT_EQ(TReviewManager::GetReviewCode("TQM2_13"), "M02|Item M2 - fund details table|1|Set this one only");
  EXPECT_EQ(TReviewManager::GetReviewCode("Q19.ForeignOffshoreBanking"), "Q19|MULTI|ForeignOffshoreBanking");
  EXPECT_EQ(TReviewManager::GetReviewCode("TNotAScreen"), "");
  // Registering again replaces in place.
  RegisterReviewItems();
  EXPECT_EQ(TReviewManager::RegistryCount(), 151u);
}

TEST_F(ReviewListTest, CodesBelowAnItemMakeItsFirstScreenNeedReview) {
  TReviewManager::AddReview("TQ03_07");  // "Q01|Item 1 - Table"
  struct Case {
    const char* key;
    bool needs;
  } cases[] = {{"TQ03_03", true}, {"TQ03_07", true}, {"TQ03_03a", false}, {"TQ03_10", false}, {"Unknown", false}};
  for (const auto& c : cases) EXPECT_EQ(TReviewManager::NeedsReview(c.key), c.needs) << c.key;

  // "Q01" pending alone does not make the table screen need review.
  TReviewManager::SetPendingReviews(nullptr);
  TReviewManager::AddReview("TQ03_03");
  EXPECT_TRUE(TReviewManager::NeedsReview("TQ03_03"));
  EXPECT_FALSE(TReviewManager::NeedsReview("TQ03_07"));
}

TEST_F(ReviewListTest, SetThisOneOnlyReachesItsOwnScreenAndThoseAbove) {
  TReviewManager::AddReview("TQ38_05");
  EXPECT_TRUE(TReviewManager::NeedsReview("TQ38_05"));
  EXPECT_TRUE(TReviewManager::NeedsReview("TQ38_04"));
  EXPECT_TRUE(TReviewManager::NeedsReview("TQT7_00"));
  EXPECT_FALSE(TReviewManager::NeedsReview("TQ40_01"));
}

TEST_F(ReviewListTest, UnmarkingAnItemClearsAllItsCodes) {
  MarkForReview("TQ03_07");
  MarkForReview("TQ03_03a");
  MarkForReview("TQ21_02");
  EXPECT_EQ(Pending(), (StringList{"Q01|Item 1 - Table", "Q01|Item 1 - occupation", "D01|3602"}));
  DataModified = false;
  UnmarkForReview("TQ03_03");
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(Pending(), (StringList{"D01|3602"}));

  // Unmarking a table screen clears only that table's codes.
  MarkForReview("TQ03_07");
  MarkForReview("TQ03_03a");
  UnmarkForReview("TQ03_07");
  EXPECT_EQ(Pending(), (StringList{"D01|3602", "Q01|Item 1 - occupation"}));

  // Nothing pending: no change, no mark.
  DataModified = false;
  UnmarkForReview("TQ48_01");
  EXPECT_FALSE(DataModified);
}

TEST_F(ReviewListTest, MarkAddsOnceAndOnlyWhenNotAlreadyCovered) {
  MarkForReview("TQ03_07");
  DataModified = false;
  MarkForReview("TQ03_03");  // covered by the table code below it
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(Pending().size(), 1u);
  MarkForReview("TQ03_07");
  EXPECT_EQ(Pending().size(), 1u);

  // An unregistered key changes no list but still marks the return as changed.
  MarkForReview("NoSuchScreen");
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(Pending().size(), 1u);

  // The pending list ignores letter case when testing for a code.
  StringList lower{"q01|item 1 - table"};
  TReviewManager::SetPendingReviews(&lower);
  TReviewManager::AddReview("TQ03_07");
  EXPECT_EQ(Pending(), lower);
}

// A saved pending list read back with one code twice in different letter case, among codes
// that start alike: a code is pending in any letter case, or when a pending code starts with
// it in its own case; unmarking a code removes the codes that start with it in its own case
// and leaves its other spelling pending, and the list in its order.
TEST_F(ReviewListTest, PendingCodesAreFoundByTheirLetterCaseAndTheirStart) {
  StringList saved{"Q20|2403|1 High St", "Q20|2403|2 High St", "q20|2403|1 high st", "Q20|2403|10 High St"};
  TReviewManager::SetPendingReviews(&saved);
  const std::pair<const char*, const char*> codes[] = {
      {"one", "Q20|2403|1 High St"}, {"one in capitals", "Q20|2403|1 HIGH ST"}, {"start", "Q20|2403|1"},
      {"start in small letters", "q20|2403|1"}, {"three", "Q20|2403|3 High St"}, {"depr", "Q20|2403|1 High St|depr"}};
  for (const auto& [key, code] : codes) TReviewManager::RegisterLookup(key, code);
  const std::pair<const char*, bool> needs[] = {{"one", true},   {"one in capitals", true}, {"start", true},
                                                {"start in small letters", true}, {"three", false}, {"depr", false}};
  for (const auto& [key, pending] : needs) EXPECT_EQ(LookupScreenNeedsReview(key), pending) << key;
  EXPECT_TRUE(ScreenNeedsReview("TQ16_01"));

  UnmarkLookupForReview("one");
  EXPECT_EQ(Pending(), (StringList{"Q20|2403|2 High St", "q20|2403|1 high st", "Q20|2403|10 High St"}));
  EXPECT_TRUE(LookupScreenNeedsReview("one"));  // as "q20|2403|1 high st"
  UnmarkLookupForReview("start in small letters");
  EXPECT_EQ(Pending(), (StringList{"Q20|2403|2 High St", "Q20|2403|10 High St"}));
  EXPECT_FALSE(LookupScreenNeedsReview("one"));
  EXPECT_TRUE(LookupScreenNeedsReview("start"));  // "Q20|2403|10 High St"
  MarkLookupForReview("one");
  EXPECT_EQ(Pending(), (StringList{"Q20|2403|2 High St", "Q20|2403|10 High St", "Q20|2403|1 High St"}));
  TReviewManager::SetPendingReviews(nullptr);
  for (const auto& [key, pending] : needs) EXPECT_FALSE(LookupScreenNeedsReview(key)) << key;
}

TEST_F(ReviewListTest, FirstReviewErrorIsTheFirstRegisteredItem) {
  StringList out{"stale"};
  GetFirstReviewError(&out);
  EXPECT_TRUE(out.empty());

  MarkForReview("TQ21_01");  // D01
  MarkForReview("TQ03_07");  // Q01|Item 1 - Table: needs review of TQ03_03
  GetFirstReviewError(&out);
  EXPECT_EQ(out, (StringList{"0501Item 1 && 3 - Salary and wages"}));

  TReviewManager::SetPendingReviews(nullptr);
  MarkForReview("TWelcome06a");
  GetFirstReviewError(&out);
  EXPECT_EQ(out, (StringList{"0201Personal details"}));
  GetFirstReviewError(nullptr);  // no list: nothing
}

TEST_F(ReviewListTest, RegistrationWithoutPageDataIsRefused) {
  EXPECT_THROW(TReviewManager::RegisterScreen("TQX", "QX", " ", 100), ENoValidationMessageProvidedException);
  EXPECT_THROW(TReviewManager::RegisterScreen("TQX", "QX", "Caption", -2), ENoValidationMessageProvidedException);
  try {
    TReviewManager::RegisterLookup("Rental|Flat", "NoBar");
    FAIL();
  } catch (const ENoValidationMessageProvidedException& e) {
    EXPECT_STREQ(e.what(),
                 "ovix Internal Error: No validation error or page index provided for screen class "
                 "LookupRequiresSave|Rental|Flat");
  }
  EXPECT_EQ(TReviewManager::RegistryCount(), 151u);
  TReviewManager::RegisterScreen("TQX", "QX|part", "", -5);  // a code with "|" needs none
  EXPECT_EQ(TReviewManager::RegistryCount(), 152u);
}

TEST_F(ReviewListTest, LookupsRoundTripThroughTheirSavedForm) {
  TReviewManager::RegisterLookup("Q20|Flat", "Q20|Flat");
  TReviewManager::RegisterLookup("Q20|Flat|depr", "Q20|Flat|depr");
  MarkLookupForReview("Q20|Flat");
  EXPECT_TRUE(LookupScreenNeedsReview("Q20|Flat"));
  EXPECT_TRUE(ScreenNeedsReview("TQ16_01"));  // "Q20" is the start of the lookup's code

  StringList saved, pending;
  TReviewManager::GetLookupRegistrations(saved);
  TReviewManager::GetPendingReviews(pending);
  EXPECT_EQ(saved, (StringList{"LookupRequiresSave|Q20|Flat", "Q20|Flat", "LookupRequiresSave|Q20|Flat|depr",
                               "Q20|Flat|depr"}));

  TReviewManager::FreeLists();
  EXPECT_FALSE(LookupScreenNeedsReview("Q20|Flat"));
  RegisterReviewItems();
  StringList withOddLine = saved;
  withOddLine.push_back("LookupRequiresSave|unpaired");
  TReviewManager::RestoreRegistrations(withOddLine);
  TReviewManager::SetPendingReviews(&pending);
  EXPECT_EQ(TReviewManager::RegistryCount(), 153u);
  EXPECT_TRUE(LookupScreenNeedsReview("Q20|Flat"));
  EXPECT_FALSE(LookupScreenNeedsReview("Q20|Flat|depr"));

  // Restored lines carry no page data, so they are never the first review error.
  StringList out;
  GetFirstReviewError(&out);
  EXPECT_EQ(out, (StringList{"2401Item 20 - Rent"}));

  UnmarkLookupForReview("Q20|Flat");
  EXPECT_TRUE(Pending().empty());
}

}  // namespace reviewlisttest_cpp
}  // namespace ovix
