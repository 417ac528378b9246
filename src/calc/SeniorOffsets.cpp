/*
 * Works out two tax offsets for the estimate, one for senior Australians and one for pensioners.
 * Each turns a code into a record of kRecords, adds what the spouse leaves unused, and takes off
 * 12.5 cents for every dollar of taxable income above a starting point that rises with the offset.
 * Both read EstimateRun.TaxableIncome, and the pensioner offset also reads
 * EstimateState.SpouseSenior, so these must be set first. A person who does not qualify, or has no
 * known code, gets 0.
 */
#include "calc/SeniorOffsets.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "calc/EstimateFields.h"
#include "calc/TaxEstimate.h"
#include "store/AgeRules.h"
#include "store/FieldStore.h"

namespace ovix {

namespace senioroffsets_cpp {

using estimate::Amt;
using estimate::FromTt;
using estimate::Tt;

struct OffsetRecord {
  Extended threshold;
  // Equals the threshold plus the maximum divided by 0.125: 24867 + 2230 / 0.125 = 42707.
  Extended cutOut;
  Extended maximum;
};

// Records 1 to 10: pension codes S Q J I P L R K A M; 11 to 15: senior codes A to E.
constexpr OffsetRecord kRecords[16] = {
    {0, 0, 0},                                                             // no record
    {19454, 35598, 2018}, {19454, 35598, 2018}, {19454, 35598, 2018},     // S Q J
    {18527, 33559, 1879}, {16147, 28323, 1522},                           // I P
    {17853, 33973, 2015}, {17853, 33973, 2015}, {17853, 33973, 2015},     // L R K
    {16995, 31947, 1869}, {14818, 26810, 1499},                           // A M
    {24867, 42707, 2230}, {23600, 39920, 2040}, {23600, 39920, 2040},     // senior A B C
    {20680, 33496, 1602}, {20680, 33496, 1602},                           // senior D E
};
constexpr OffsetRecord kZeroRecord = {0, 0, 0};

int PensionIndex(char code) {
  switch (code) {
    case 'S': return 1;
    case 'Q': return 2;
    case 'J': return 3;
    case 'I': return 4;
    case 'P': return 5;
    case 'L': return 6;
    case 'R': return 7;
    case 'K': return 8;
    case 'A': return 9;
    case 'M': return 10;
    default: return 0;
  }
}

// The spouse's unused offset: the record's maximum less 15 cents for every dollar of
// the spouse's income above 6,000; never below 0.
Extended SpouseTransfer(Extended maximum, Extended spouseIncome) {
  // A maximum of 1879 and a spouse's income of 10,000 give 1879 - 0.15 * 4000 = 1279.
  return std::max<Extended>(0, maximum - 0.15L * std::max<Extended>(0, spouseIncome - 6000));
}

}  // namespace senioroffsets_cpp

// Later tests overwrite earlier ones, so without bit 1 the lowest bit set wins: 24 gives D. With
// bit 1, a couple code is kept only if the spouse's income is under its limit and the spouse test
// holds; otherwise the code is A. No bits set leaves the code empty.
void SeniorOffsetCode(int flags, std::string& code) {
  code.clear();
  if (flags & 16) code = "E";
  if (flags & 8) code = "D";
  if (flags & 4) code = "C";
  if (flags & 2) code = "B";
  if (flags & 1) {
    Extended x = GetFieldVal(270);
    if (flags & (2 | 8)) x += GetFieldVal(809);
    if ((flags & 2) && x < 18334 && SpouseSeniorAge(1311)) {
      code = "B";
    } else if ((flags & 4) && x < 17260 && GetFieldVal(271) >= 1) {
      code = "C";
    } else if ((flags & 8) && x < 12494 && SpouseSeniorAge(1311)) {
      code = "D";
    } else if ((flags & 16) && x < 11960 && GetFieldVal(271) >= 1) {
      code = "E";
    } else {
      code = "A";
    }
  }
}

Extended SeniorAustraliansOffset() {
  using namespace senioroffsets_cpp;
  if (!CheckSeniorAge(1311) || IsNull(103)) return 0;
  std::string code;
  SeniorOffsetCode(static_cast<int>(GetFieldInt(853)), code);
  // Keeps the index below within records 11 to 15.
  if (code.size() != 1 || code[0] < 'A' || code[0] > 'E') return 0;
  const char c = code[0];
  const OffsetRecord& rec = kRecords[11 + (c - 'A')];
  const Extended ti = EstimateRun.TaxableIncome;
  const Extended coupleIncome = Amt(270) + ti + Amt(809);
  if (c == 'A' && ti >= 42707) return 0;
  // 79840 is twice the cut-out of records B and C, and 66992 twice that of D and E, so they must
  // change together.
  if ((c == 'B' || c == 'C') && coupleIncome >= 79840) return 0;
  if ((c == 'D' || c == 'E') && coupleIncome >= 66992) return 0;

  Extended transfer = 0;
  if (c != 'A') {
    const bool spouseSenior = (c == 'B' || c == 'D') && SpouseSeniorAge(1311);
    if (spouseSenior) {
      const Extended si = Amt(270) + Amt(809);
      // For code B and a spouse's income of 16,000, the transfer is 2040 - 0.15 * 10000 = 540.
      if (si <= rec.threshold - 1382) transfer = SpouseTransfer(rec.maximum, si);
    } else if (Amt(271) + Amt(272) > 0) {
      const Extended si = Amt(270) + Amt(272);
      const bool bc = c == 'B' || c == 'C';
      // These figures repeat the thresholds and maximums of kRecords[4] and kRecords[5], used for
      // a spouse not treated as senior.
      if (si <= (bc ? 18527 : 16147)) transfer = SpouseTransfer(bc ? 1879 : 1522, si);
    }
  }
  const Extended o = rec.maximum + transfer;
  // A transfer of 540 makes o 2580 under code B, so shading out starts at 3180 / 0.15 + 6000 =
  // 27200. Code A has no transfer and uses its record's threshold.
  const std::int64_t shadeOutStart = c == 'A' ? Tt(24867) : Tt((o + 600) / 0.15L + 6000);
  const std::int64_t excess = std::max<std::int64_t>(0, Tt(ti) - shadeOutStart);
  const Extended offset = std::max<Extended>(0, o - 0.125L * FromTt(excess));
  return static_cast<Extended>(UpRound(offset));
}

Extended PensionerOffset() {
  using namespace senioroffsets_cpp;
  if (!CheckGovernmentPension()) return 0;
  const std::string pensionCode = GetFieldStr(68);
  const char letter =
      pensionCode.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(pensionCode[0])));
  const int index = PensionIndex(letter);
  if (index == 0) return 0;
  const Extended ti = EstimateRun.TaxableIncome;
  const bool spouseSenior = EstimateState.SpouseSenior;

  Extended transfer = 0;
  OffsetRecord spouseRecord = kZeroRecord;
  bool spouseTestRan = false;
  if (index >= 2) {
    // For I, P, A and M this is the threshold of their own record; below it no transfer is looked
    // for. The other codes pass with 0 and are tested again in coupleMaximum.
    const Extended minimumIncome = index == 4 ? 18527 : index == 5 ? 16147 : index == 9 ? 16995 : index == 10 ? 14818 : 0;
    if ((Amt(271) + Amt(272) > 0 || spouseSenior) && ti >= minimumIncome) {
      spouseTestRan = true;
      if (spouseSenior) {
        const Extended si = Amt(270) + Amt(809);
        if (index == 3 || index == 4 || index == 8 || index == 9) spouseRecord = kRecords[13];
        if (index == 2 || index == 5 || index == 7 || index == 10) spouseRecord = kRecords[15];
        // Index 6 has no spouse record in either branch, so its transfer stays 0.
        if (index != 6 && si <= spouseRecord.threshold - 882) transfer = SpouseTransfer(spouseRecord.maximum, si);
      } else {
        const Extended si = Amt(270) + Amt(272);
        if (index == 3 || index == 4) spouseRecord = kRecords[4];
        if (index == 2 || index == 5) spouseRecord = kRecords[5];
        if (index == 8 || index == 9) spouseRecord = kRecords[9];
        if (index == 7 || index == 10) spouseRecord = kRecords[10];
        if (index != 6 && si <= spouseRecord.threshold) transfer = SpouseTransfer(spouseRecord.maximum, si);
      }
    }
  }

  Extended o;
  // Q, J, R and K get the larger of a fixed minimum and their couple maximum plus transfer. For Q
  // with a spouse's income of 7,000 (not senior) and ti of 20,000, 1522 + 1372 = 2894 beats 2018;
  // at 14,000 the transfer is 322, and 1844 loses to 2018.
  auto coupleMaximum = [&](Extended own, Extended minimum) {
    if (!spouseTestRan) return minimum;
    return std::max(minimum, ti > spouseRecord.threshold ? own + transfer : own);
  };
  switch (index) {
    case 2: o = coupleMaximum(1522, 2018); break;
    case 3: o = coupleMaximum(1879, 2018); break;
    case 7: o = coupleMaximum(1499, 2015); break;
    case 8: o = coupleMaximum(1869, 2015); break;
    default: o = transfer + kRecords[index].maximum; break;
  }
  const std::int64_t shadeOutStart = Tt(o / 0.15L + 6000);
  const std::int64_t excess = std::max<std::int64_t>(0, Tt(ti) - shadeOutStart);
  const std::int64_t offset = Tt(o) - Tt(0.125L * FromTt(excess));
  if (offset <= 0) return 0;
  // Adding 0.49 lifts a part of a dollar to the next one: 1200.30 becomes 1201, while 1200 stays.
  return static_cast<Extended>(Round(FromTt(offset) + 0.49L));
}

}  // namespace ovix
