#pragma once
// The C interface of the secure-communication library: one exported routine that takes a
// request of 50 text slots and fills a reply block of 50 text slots. Shared by the bridge
// and by any library that speaks to it; plain C types only.
#include <cstdint>

namespace ovix::lodgment {

inline constexpr int ServerSlotCount = 50;
inline constexpr const char* ServerRoutineName = "GetLodgementDetails";

// Request: 50 pointers in slot order, each to a zero-terminated 8-bit text or null for an
// empty slot. Reply: 50 pointers that the library points at texts it keeps owning until
// its next call; the program only reads them.
using GetLodgementDetailsFn = std::int32_t (*)(char* const* request, const char** reply);

// Request slots that every request carries.
inline constexpr int SlotKind = 0;
inline constexpr int SlotTFN = 1;
inline constexpr int SlotProgramVersion = 25;
inline constexpr int SlotApplicationId = 26;
inline constexpr const char* ApplicationId = "ovix";

// Reply slots with one meaning for every kind.
inline constexpr int ReplyTFN = 1;
inline constexpr int ReplyNotice = 9;
inline constexpr int ReplyErrorText = 10;
inline constexpr int ReplyErrorDetail = 24;
inline constexpr int ReplyUpdateFlag = 25;
inline constexpr int ReplyUpdateText = 26;
inline constexpr int ReplyStopFlag = 27;

// Result codes that the bridge gives itself.
inline constexpr std::int32_t ResultCallFailed = 99999;
inline constexpr std::int32_t ResultOtherTFN = 99998;

}  // namespace ovix::lodgment
