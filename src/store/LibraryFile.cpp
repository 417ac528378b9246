#include "store/LibraryFile.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/FileKind.h"
#include "store/SafeFile.h"

namespace ovix {

namespace libraryfile_cpp {

static_assert(sizeof(void*) == 8, "the library check reads the headers of 64-bit shared objects");

// This machine's kind of shared object.
#if defined(__x86_64__)
constexpr Elf64_Half kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kMachine = EM_AARCH64;
#elif defined(__powerpc64__)
constexpr Elf64_Half kMachine = EM_PPC64;
#elif defined(__riscv)
constexpr Elf64_Half kMachine = EM_RISCV;
#elif defined(__s390x__)
constexpr Elf64_Half kMachine = EM_S390;
#else
#error "the machine kind of this processor's shared objects is not known"
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kDataEncoding = ELFDATA2LSB;
#else
constexpr unsigned char kDataEncoding = ELFDATA2MSB;
#endif

constexpr const char* kNotALibrary = "is not a library.";
constexpr const char* kOtherMachine = "is a library for another kind of computer.";
constexpr const char* kDamaged = "is cut short or damaged.";

// Reads exactly `size` bytes at `offset`; false when the file has fewer.
bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* p = static_cast<unsigned char*>(into);
  while (size > 0) {
    const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

// `offset` + `length` lies within a file of `size` bytes (without overflow).
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

// The check of an open plain file of `size` bytes.
std::string CheckHeaders(int fd, std::uint64_t size) {
  Elf64_Ehdr h{};
  if (size < sizeof h || !ReadAt(fd, &h, sizeof h, 0)) {
    // A file that starts as a library and ends before its header is a library cut short.
    return size >= SELFMAG && ReadAt(fd, &h, SELFMAG, 0) && std::memcmp(h.e_ident, ELFMAG, SELFMAG) == 0
               ? kDamaged
               : kNotALibrary;
  }
  if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return kNotALibrary;
  if (h.e_ident[EI_CLASS] != ELFCLASS64 || h.e_ident[EI_DATA] != kDataEncoding) return kOtherMachine;
  if (h.e_ident[EI_VERSION] != EV_CURRENT || h.e_version != EV_CURRENT) return kDamaged;
  if (h.e_machine != kMachine) return kOtherMachine;
  // A program or an object file is no shared library.
  if (h.e_type != ET_DYN) return kNotALibrary;
  if (h.e_ehsize < sizeof h || h.e_phentsize != sizeof(Elf64_Phdr) || h.e_phnum == 0 || h.e_phnum == PN_XNUM) {
    return kDamaged;
  }
  const std::uint64_t table = static_cast<std::uint64_t>(h.e_phnum) * sizeof(Elf64_Phdr);
  if (!Within(h.e_phoff, table, size)) return kDamaged;
  std::vector<Elf64_Phdr> segments(h.e_phnum);
  if (!ReadAt(fd, segments.data(), table, h.e_phoff)) return kDamaged;
  bool loads = false;
  for (const Elf64_Phdr& s : segments) {
    // What the loader maps or reads of the file lies within it.
    if (s.p_filesz != 0 && !Within(s.p_offset, s.p_filesz, size)) return kDamaged;
    if (s.p_type == PT_LOAD) {
      if (s.p_filesz > s.p_memsz) return kDamaged;
      loads = true;
    }
  }
  return loads ? std::string() : kDamaged;
}

}  // namespace libraryfile_cpp

std::string WhyNotALibrary(const std::string& path) {
  using namespace libraryfile_cpp;
  // A pipe or a device is refused before it is opened (opening a pipe waits for a writer);
  // the check of the open file covers a name that changed in between.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  if (const std::string kind = NotAPlainFile(path); !kind.empty()) return kind;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string why;
  if (::fstat(fd, &st) != 0) why = kNotALibrary;
  else if (!S_ISREG(st.st_mode)) why = platform::NotAPlainFileText(st.st_mode);
  else why = CheckHeaders(fd, static_cast<std::uint64_t>(st.st_size));
  ::close(fd);
  return why;
}

void* LoadLibraryFile(const std::string& path, int flags, std::string& why) {
  why = WhyNotALibrary(path);
  if (!why.empty()) return nullptr;
  const KeepFileCreationMask mask;
  return ::dlopen(path.c_str(), flags);
}

mode_t FileCreationMask() {
  // Linux tells the mask in the process's status; reading it changes nothing, while
  // asking umask() sets another mask for a moment, under every thread's new files.
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buffer[4096];
    std::size_t have = 0;
    for (;;) {
      const ssize_t n = ::read(fd, buffer + have, sizeof buffer - 1 - have);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      have += static_cast<std::size_t>(n);
      if (have == sizeof buffer - 1) break;
    }
    ::close(fd);
    buffer[have] = '\0';
    if (const char* line = std::strstr(buffer, "\nUmask:")) {
      char* end = nullptr;
      const unsigned long mask = std::strtoul(line + 7, &end, 8);
      if (end != line + 7 && mask <= 0777) return static_cast<mode_t>(mask);
    }
  }
  // The strictest mask for that moment: what another thread creates meanwhile is private.
  const mode_t mask = ::umask(0777);
  ::umask(mask);
  return mask;
}

KeepFileCreationMask::KeepFileCreationMask() : mask_(FileCreationMask()) {}

KeepFileCreationMask::~KeepFileCreationMask() { ::umask(mask_); }

}  // namespace ovix
