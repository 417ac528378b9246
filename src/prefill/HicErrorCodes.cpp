/*
 * Turns a result code into its position in the first table, which then selects the sub-screen in
 * the second, so the entries of both must stay in the same order.
 */
#include "prefill/HicErrorCodes.h"

namespace ovix {

const std::array<std::int32_t, HicErrorCount> HicErrorCodes = {
    1007, -1,   9301, 9302, 9343, 5009, -1,   6001, 6002, 6003, 6004, 6017,  //  0 to 11
    -1,   3052, 6005, 6010, 6006, 8009, 6007, 6008, 9649, 6011, 6016, 5010,  // 12 to 23
    -1,   6012, 6013, 6014, 6015, -1,   5036, -1,   -1,   -1,   5008, 1005,  // 24 to 35
};

const std::array<int, HicErrorCount> HicErrorNextSubScreen = {
    20, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,  //  0 to 11
    22, 20, 22, 22, 22, 22, 22, 2,  2,  2,  -1, 2,   // 12 to 23
    2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  22, 22,  // 24 to 35
};

std::int32_t LastHicErrorCode = 0;
std::uint8_t LastHicErrorIndex = 0;

std::uint8_t HicErrorIndex(std::int32_t code) {
  if (code == 5039) code = 3052;
  // Tested before the loop, which would otherwise stop at the -1 of entry 1 and lead to 22 instead
  // of 2.
  if (code == -1) return HicUnknownErrorIndex;
  for (int i = 0; i < HicErrorCount; ++i)
    if (HicErrorCodes[static_cast<std::size_t>(i)] == code) return static_cast<std::uint8_t>(i);
  return HicUnknownErrorIndex;
}

}  // namespace ovix
