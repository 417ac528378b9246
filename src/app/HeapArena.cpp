// The arena of the program's allocator (cmake/parts/allocator.cmake), reserved as the
// process starts. Qt's PDF writer takes two buffers of 10 MiB for every page it writes;
// mimalloc gives a block that large back to the system as soon as it is freed, so every
// printed page mapped, faulted in and unmapped 20 MiB, most of the time a printed return
// took (bench/PrintReturnBench.cpp). Blocks of an arena stay in the process when they are
// freed and serve the next page. The arena is mapped usable at once (one committed page by
// page did not serve these blocks in the benchmark); a page of it takes memory only when it
// is first written. When it cannot be reserved, mimalloc takes its memory from the system
// as before.
#include <mimalloc.h>

#include <cstddef>

namespace heaparena_cpp {

constexpr std::size_t kArenaBytes = std::size_t{256} << 20;

struct ReservedArena {
  ReservedArena() { mi_reserve_os_memory(kArenaBytes, true, false); }
};
[[maybe_unused]] const ReservedArena reserved;

}  // namespace heaparena_cpp
