#pragma once
// The result codes of a Medicare statement download ("HIC") and the screen of the
// Medicare branch where each one leads: the tax file number error (6320), the download
// error (6322), the medical expenses table to fill by hand (6302), or the Medicare card
// screen itself (6323).
#include <array>
#include <cstdint>

namespace ovix {

inline constexpr int HicErrorCount = 36;
// The codes, -1 marking an entry that no code selects.
extern const std::array<std::int32_t, HicErrorCount> HicErrorCodes;
// The sub-screen of section 63 for each entry: 20, 22 or 2; -1 stays on the card screen.
extern const std::array<int, HicErrorCount> HicErrorNextSubScreen;

// The entry for a result code: 5039 is read as 3052; -1 and any code not in the table
// give the entry of unknown codes (33, which leads to the medical expenses table).
std::uint8_t HicErrorIndex(std::int32_t code);
inline constexpr std::uint8_t HicUnknownErrorIndex = 33;

// The last failed download, kept while its outcome is handled.
extern std::int32_t LastHicErrorCode;
extern std::uint8_t LastHicErrorIndex;

}  // namespace ovix
