// A stand-in for the secure-communication library that answers with replies a fuzz
// target scripts: each call takes the next scripted reply (its result code and its 50
// slots); when none is left it answers code 99 with empty slots. A reply that leaves slot 1
// empty gets the request's tax file number there, so that the program reads the rest.
// Everything the stand-in holds belongs to the script: a new script, or the empty one the
// target sets when an input ends, frees the last one whole, so that no memory an input
// made is freed while the next one runs (the fuzzer's leak check compares allocations
// and frees per input).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lodgment/ServerProtocol.h"

#define PEER_EXPORT extern "C" __attribute__((visibility("default")))

namespace fuzz_reply_peer {

using ovix::lodgment::ServerSlotCount;

struct Reply {
  std::int32_t result = 99;
  std::array<std::string, ServerSlotCount> slots;
};

// The script's replies, then one empty reply for each call after the script ran out.
std::vector<Reply> Script;
std::size_t Next = 0;

}  // namespace fuzz_reply_peer

// The script: replies separated by byte 0x1E; in each, the first byte picks the result
// code (0, 1, 2001, a failure) and the slots follow, separated by byte 0x1F.
PEER_EXPORT void OvixFuzzSetReplies(const char* data, std::size_t size) {
  using namespace fuzz_reply_peer;
  std::vector<Reply>().swap(Script);
  Next = 0;
  static constexpr std::int32_t kCodes[] = {0, 1, 2001, 2081, 3001, 99};
  std::size_t at = 0;
  while (at < size) {
    std::size_t end = at;
    while (end < size && data[end] != '\x1e') ++end;
    Reply r;
    if (end > at) {
      r.result = kCodes[static_cast<unsigned char>(data[at]) % (sizeof kCodes / sizeof kCodes[0])];
      std::size_t slot = 0, start = at + 1;
      for (std::size_t i = at + 1; i <= end && slot < ServerSlotCount; ++i) {
        if (i == end || data[i] == '\x1f') {
          r.slots[slot++].assign(data + start, i - start);
          start = i + 1;
        }
      }
    }
    Script.push_back(std::move(r));
    at = end + 1;
  }
}

PEER_EXPORT std::int32_t GetLodgementDetails(char* const* request, const char** reply) {
  using namespace fuzz_reply_peer;
  if (Next == Script.size()) Script.emplace_back();
  // The texts stay where they are until the script is replaced: the caller copies them
  // after the call returns.
  Reply& current = Script[Next++];
  if (current.slots[1].empty() && request[1]) current.slots[1] = request[1];
  for (int i = 0; i < ServerSlotCount; ++i) reply[i] = current.slots[static_cast<std::size_t>(i)].c_str();
  return current.result;
}
