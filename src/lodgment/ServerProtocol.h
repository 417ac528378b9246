#pragma once
// The C interface of the secure-communication library: one exported routine that takes a
// request of 50 text slots and fills a reply block of 50 text slots. Shared by the bridge
// and by any library that speaks to it; plain C types only.
#include <cstddef>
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
// The request was given up without an answer: the taxpayer stopped waiting, the time
// limit passed, the reply was refused (a slot longer than its kind can need, or one that
// cannot be read), or a request given up earlier is still inside the library.
inline constexpr std::int32_t ResultStopped = 99997;
inline constexpr std::int32_t ResultTimedOut = 99996;
inline constexpr std::int32_t ResultReplyRefused = 99995;
inline constexpr std::int32_t ResultLibraryBusy = 99994;

// The longest text a reply slot may hold, by what the slot carries: a value (a tax file
// number, a flag, a password, a token, the 1,024-bit public key as hexadecimal text, a
// reference, a date, a download status), a message for the taxpayer (a notice, an error
// text, the text of an update or stop notice), or downloaded data (the lines of one
// pre-fill source, the Medicare statement). The data bound is about ten times a large
// family's year of Medicare services at some 90 characters a service.
inline constexpr std::size_t ReplyValueBound = 1024;
inline constexpr std::size_t ReplyMessageBound = 16 * 1024;
inline constexpr std::size_t ReplyDataBound = 1024 * 1024;

}  // namespace ovix::lodgment
