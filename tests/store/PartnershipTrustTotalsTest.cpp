/*
 * Checks how trust distributions and partnership and trust shares are added up in the field store.
 * Fund statements are saved as rows of worksheet 799, and TotalTrustDistributions turns them into
 * total fields and the beneficiary list of field 1563, whose situations then decide which credits
 * count. Partnership and trust shares come from the tables of fields 894 and 895 and from share
 * structures. Much of the checking is about ZeroMarker, which tells a zero that was entered from
 * an amount that was never given.
 */
#include "store/PartnershipTrustTotals.h"

#include <gtest/gtest.h>

#include <functional>

#include "store/CapitalGainsTotals.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix {
namespace partnershiptrusttotalstest_cpp {

class PartnershipTrustTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }

  // One distribution statement of worksheet 799.
  static void AddFund(int key, const std::string& name, std::function<void()> amounts) {
    // The amounts are set between loading and saving because both work on the shared working
    // fields: loading makes them this key's row, and saving stores them back under the same key.
    LoadWorksheetRow(799, key);
    SetFieldStr(710, name);
    SetFieldStr(739, name);
    amounts();
    SaveWorksheetRow(799, key);
  }
  // The store takes over the list, so a test that needs other cells puts in a new one.
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
  static StringList Lines(int field) {
    // A field without a list reads as an empty list, so a comparison fails with a message instead
    // of following a null pointer.
    const StringList* l = GetFieldLst(field);
    return l ? *l : StringList{};
  }
};

// Amounts are added over the funds, 1000 + 500 = 1500, with cents kept. The list of field 1563 has
// four cells a row: name, situation, an amount and the credit.
TEST_F(PartnershipTrustTotalsTest, DistributionTotalsAndTheFundBeneficiaryList) {
  AddFund(1, "Alpha Fund", [] {
    SetFieldVal(711, 1000);
    SetFieldVal(713, 120.5L);
    SetFieldVal(715, 100);
    SetFieldVal(719, 40);
    SetFieldVal(722, 7);
  });
  AddFund(2, "Beta Fund", [] {
    SetFieldVal(711, 500);
    SetFieldVal(715, 0);
  });
  TotalTrustDistributions();
  EXPECT_EQ(GetFieldVal(1551), 1500);
  EXPECT_EQ(GetFieldVal(1553), 120.5L);
  EXPECT_EQ(GetFieldVal(2070), 7);
  EXPECT_EQ(GetFieldVal(2006), 7);  // 19F of the funds reaches the item 12 label
  // Only the fund with 12S credits is listed, with its credit to two decimals.
  EXPECT_EQ(Lines(1563), (StringList{"Alpha Fund", "", "", "100.00"}));
  // Field 410 must hold the same rows as field 1563.
  EXPECT_EQ(Lines(410), Lines(1563));
  EXPECT_TRUE(HasDistributionIncome());
  EXPECT_TRUE(HasDistributionForeignIncome());
  EXPECT_FALSE(HasDistributionCapitalGains());
  // The working fields are left empty.
  EXPECT_TRUE(IsNull(711));

  // The user completes the situation; a renamed fund loses its row and gains a new one.
  List(1563, {"Alpha Fund", "Legal disability", "300", "100.00"});
  // Saving under key 1 again replaces the first fund's name, so the row listed as Alpha Fund no
  // longer matches a statement.
  AddFund(1, "Alpha Growth Fund", [] { SetFieldVal(715, 100); });
  TotalTrustDistributions();
  EXPECT_EQ(Lines(1563), (StringList{"Alpha Growth Fund", "", "", "100.00"}));
  EXPECT_EQ(GetFieldVal(1555), 0);  // no situation chosen yet
  // A matching row keeps what the user chose; its name is matched without letter case.
  List(1563, {"ALPHA GROWTH FUND", "Legal disability", "300", "100.00"});
  TotalTrustDistributions();
  EXPECT_EQ(Lines(1563), (StringList{"ALPHA GROWTH FUND", "Legal disability", "300", "100.00"}));
  // With a situation chosen, the credit in the last cell counts, not the 300 in the third: 100
  // reaches the total, the field for legal disability and field 1391.
  EXPECT_EQ(GetFieldVal(1555), 100);
  EXPECT_EQ(GetFieldVal(2072), 100);
  EXPECT_EQ(GetFieldVal(1391), 100);
}

// The marker has to come through the adding unchanged. If it turned into a plain 0 on the way, a
// gain entered as zero would look like no gain and the answers below would be No.
TEST_F(PartnershipTrustTotalsTest, ATypedZeroNetCapitalGainCountsAsAGain) {
  AddFund(1, "Gamma", [] {
    SetFieldVal(711, 10);
    SetFieldVal(717, ZeroMarker);
    SetFieldVal(718, ZeroMarker);
  });
  TotalTrustDistributions();
  EXPECT_EQ(GetFieldVal(1557), ZeroMarker);
  EXPECT_TRUE(FieldChecked(1584));
  EXPECT_TRUE(FieldChecked(170));  // the CGT event answer follows the funds
  EXPECT_EQ(GetFieldVal(174), ZeroMarker);
  EXPECT_TRUE(HasDistributionCapitalGains());
  // Without statements the totals are emptied and the answer turns to No.
  ClearField(1550);
  TotalTrustDistributions();
  EXPECT_TRUE(IsNull(1557));
  EXPECT_FALSE(FieldChecked(1584));
  EXPECT_TRUE(FieldChecked(171));
}

TEST_F(PartnershipTrustTotalsTest, BeneficiaryCategories) {
  List(1563, {"A", "Legal disability", "", "60.00", "B", "Non-resident trust", "", "40.00", "C",
              "non-resident beneficiary", "", "25", "D", "Legal disability", "", "n/a"});
  TotalBeneficiaryCategories();
  // 60 + 25 = 85: the credit of the non-resident trust, 40, is in none of the three totals, and
  // the text n/a adds nothing. The situation of C is matched although it starts with a small
  // letter.
  EXPECT_EQ(GetFieldVal(1555), 85);
  EXPECT_EQ(GetFieldVal(2072), 60);
  EXPECT_EQ(GetFieldVal(1566), 25);
  // The name is matched without letter case, and the whole row goes: 16 cells become 12 and C
  // moves up to the fifth cell.
  DeleteTrustBeneficiaryRow("b");
  EXPECT_EQ(Lines(1563).size(), 12u);
  EXPECT_EQ(Lines(1563)[4], "C");
  DeleteTrustBeneficiaryRow("nobody");
  EXPECT_EQ(Lines(1563).size(), 12u);
}

// A typed zero survives only beside something else that was entered, such as landcare of 50 or an
// amount in the partnership table; alone it is dropped. In the third case the share is a plain 0,
// yet the -20 in the table makes the field a typed zero.
TEST_F(PartnershipTrustTotalsTest, ZeroMarkersOfThePartnershipAndTrustShares) {
  struct Case {
    const char* what;
    std::function<void(PartnershipShares&)> fill;
    StringList table;
    Extended pp;
  };
  const Case cases[] = {
      {"typed zero and nothing else: dropped", [](PartnershipShares& p) { p.ppAmount = ZeroMarker; }, {}, 0},
      {"typed zero with landcare: kept",
       [](PartnershipShares& p) {
         p.ppAmount = ZeroMarker;
         p.ppLandcare = 50;
       },
       {},
       ZeroMarker},
      {"typed zero with an amount in the table's column: kept", [](PartnershipShares& p) { p.ppAmount = 0; },
       StringList{"P", "-20", "", "", "", "", "", "", "", "", "", "", "", "", ""},
       ZeroMarker},
      {"an amount", [](PartnershipShares& p) { p.ppAmount = 250; }, {}, 250},
  };
  for (const Case& c : cases) {
    // The table must be in place before the call, which looks there for amounts.
    List(894, c.table);
    PartnershipShares p;
    c.fill(p);
    p.ppDeferredLoss = 0;
    SetPartnershipShareFields(p);
    EXPECT_EQ(GetFieldVal(146), c.pp) << c.what;
  }
  PartnershipShares p;
  p.ppOtherDeductions = 30;
  p.ppDeferredLoss = 5;
  p.nppOtherDeductions = 7;
  p.nppDeferredLoss = 1;
  SetPartnershipShareFields(p);
  // A deferred loss is added to the other deductions of its kind: 30 + 5 = 35 and 7 + 1 = 8.
  EXPECT_EQ(GetFieldVal(419), 35);
  EXPECT_EQ(GetFieldVal(420), 8);
  EXPECT_EQ(GetFieldVal(151), ZeroMarker);  // deductions without income: a zero entered

  // Trust NPP (label U): the funds' 12U and the trusts' amount together.
  List(895, {});
  TrustShares t;
  t.nppAmount = 0;
  SetTrustShareFields(t);
  EXPECT_EQ(GetFieldVal(152), 0);
  SetFieldChecked(2181);  // some fund shows 12U income
  SetTrustShareFields(t);
  EXPECT_EQ(GetFieldVal(152), ZeroMarker);
  t.nppAmount = 90;
  t.foreignResidentCredit = 3;
  SetTrustShareFields(t);
  EXPECT_EQ(GetFieldVal(152), 90);
  EXPECT_EQ(GetFieldVal(1583), 3);
}

TEST_F(PartnershipTrustTotalsTest, ListColumnHasAmount) {
  // Columns count from 0 and the last argument is the row length, so column 1 here holds "0" and
  // an empty cell.
  List(894, {"A", "0", "0.0011", "B", "", "-5"});
  EXPECT_FALSE(ListColumnHasAmount(894, 1, 3));
  EXPECT_TRUE(ListColumnHasAmount(894, 2, 3));  // -5
  List(894, {"A", "abc", "0.001"});
  EXPECT_FALSE(ListColumnHasAmount(894, 1, 3));
  EXPECT_FALSE(ListColumnHasAmount(894, 2, 3));
  EXPECT_FALSE(ListColumnHasAmount(999, 1, 3));  // no list
}

TEST_F(PartnershipTrustTotalsTest, EntrepreneursOffsetTests) {
  // The small y does not make an election to enter, so the income of 1000 is not enough for the
  // offset.
  SetFieldStr(1082, "y");
  SetFieldVal(387, 1000);
  EXPECT_FALSE(ElectedToEnterSTS());
  EXPECT_FALSE(EntrepreneursOffsetApplies());
  SetFieldStr(1440, "Y");
  EXPECT_TRUE(ElectedToContinueInSTS());
  EXPECT_TRUE(EntrepreneursOffsetApplies());
  // An amount this small is a zero someone typed, not income.
  SetFieldVal(387, 0.0011L);
  EXPECT_FALSE(HasBusinessOrPSIIncome());

  // Same-named rows keep the later amount; partnerships and trusts are collected apart.
  List(894, {"Smith & Co", "100", "50", "", "", "", "", "", "", "", "", "", "", "", "",
             "SMITH & CO", "-40", "x", "", "", "", "", "", "", "", "", "", "", "", ""});
  List(895, {"Smith & Co", "7", "", "", "", "", "", "", "", "", "", "", ""});
  StringList partnerships, trusts;
  CollectPartnershipAmounts(partnerships);
  CollectTrustAmounts(trusts);
  // The second row takes over both the spelling and the amount, leaving -40 and not 60; the third
  // cells play no part.
  EXPECT_EQ(partnerships, (StringList{"SMITH & CO=-40"}));
  EXPECT_EQ(trusts, (StringList{"Smith & Co=7"}));
  EXPECT_FALSE(AnyAmountPositive(partnerships));
  EXPECT_TRUE(HasPartnershipOrTrustAmounts());  // the trust's
  List(895, {});
  // Only the -40 is left, and a negative amount does not count.
  EXPECT_FALSE(HasPartnershipOrTrustAmounts());

  // The election and the lists set above do not raise this flag; an amount in field 2120 does.
  FlagEntrepreneursOffsetData();
  EXPECT_FALSE(FieldChecked(2124));
  SetFieldVal(2120, 5);
  FlagEntrepreneursOffsetData();
  EXPECT_TRUE(FieldChecked(2124));
  ClearField(2120);
  FlagEntrepreneursOffsetData();
  EXPECT_TRUE(FieldChecked(2124));  // never taken back here
}

// Funds and direct gains are added and rounded to four decimals: 100.12346 + 1 gives 101.1235. A
// marker plus 0 stays exactly the marker.
TEST_F(PartnershipTrustTotalsTest, NetCapitalGainKeepsATypedZero) {
  const struct {
    Extended funds, direct, expected;
  } cases[] = {{ZeroMarker, 0, ZeroMarker}, {0, ZeroMarker, ZeroMarker}, {0, 0, 0}, {100.12346L, 1, 101.1235L}};
  for (const auto& c : cases) {
    SetFieldVal(1557, c.funds);
    SetFieldVal(1578, c.direct);
    TotalNetCapitalGain();
    EXPECT_EQ(GetFieldVal(174), c.expected) << static_cast<double>(c.funds);
  }
}

}  // namespace partnershiptrusttotalstest_cpp
}  // namespace ovix
