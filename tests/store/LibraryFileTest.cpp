// A library file is checked by its headers before the system's loader maps it: a real
// library cut short at any length below the end of its loaded parts, or with a header
// that does not describe a whole library of this computer, is refused with its reason
// (the loader would end the process with SIGBUS on a part beyond the end of the file);
// the whole library, and one cut only where nothing is loaded from, loads. And whatever a
// library does to the process's file-creation mask as it starts, the mask the process had
// is back once it has loaded.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "store/LibraryFile.h"
#include "support/TestFolder.h"

namespace ovix {
namespace libraryfiletest_cpp {

namespace fs = std::filesystem;

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LibraryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::FreshTestFolder("libraryfile");
    library_ = ReadAll(OVIX_FISCORA_PEER_WITHOUT_ROUTINE);
    ASSERT_GT(library_.size(), sizeof(Elf64_Ehdr));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes `bytes` as a new file (a new name each time: the loader knows a file it has
  // loaded by its name).
  std::string Write(const std::vector<char>& bytes) {
    const std::string path = (dir_ / ("lib" + std::to_string(++written_) + ".so")).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  Elf64_Ehdr& Header(std::vector<char>& bytes) { return *reinterpret_cast<Elf64_Ehdr*>(bytes.data()); }
  Elf64_Phdr& Segment(std::vector<char>& bytes, std::size_t i) {
    return reinterpret_cast<Elf64_Phdr*>(bytes.data() + Header(bytes).e_phoff)[i];
  }
  // The index of the n-th loaded segment (from 0).
  std::size_t Load(std::vector<char>& bytes, int n) {
    for (std::size_t i = 0; i < Header(bytes).e_phnum; ++i)
      if (Segment(bytes, i).p_type == PT_LOAD && n-- == 0) return i;
    ADD_FAILURE() << "no such loaded segment";
    return 0;
  }
  // Where the last byte that any segment takes from the file ends.
  std::size_t SegmentsEnd(std::vector<char> bytes) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < Header(bytes).e_phnum; ++i)
      end = std::max<std::size_t>(end, Segment(bytes, i).p_offset + Segment(bytes, i).p_filesz);
    return end;
  }

  fs::path dir_;
  std::vector<char> library_;
  int written_ = 0;
};

constexpr const char* kDamaged = "is cut short or damaged.";
constexpr const char* kNotALibrary = "is not a library.";
constexpr const char* kOtherMachine = "is a library for another kind of computer.";

TEST_F(LibraryFileTest, ALibraryCutShortOrWithAWrongHeaderIsRefusedBeforeItIsLoaded) {
  const std::size_t end = SegmentsEnd(library_);
  ASSERT_LE(end, library_.size());
  struct Case {
    std::string name;
    std::function<void(std::vector<char>&)> change;
    std::string why;  // empty: it loads
  };
  const auto cut = [](std::size_t length) {
    return [length](std::vector<char>& b) { b.resize(std::min(length, b.size())); };
  };
  const Elf64_Half otherMachine = Header(library_).e_machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64;
  const std::vector<Case> cases = {
      {"the whole library", [](std::vector<char>&) {}, ""},
      {"cut where nothing is loaded from", cut(end), ""},
      {"empty", cut(0), kNotALibrary},
      {"cut inside the magic number", cut(3), kNotALibrary},
      {"cut inside the header", cut(40), kDamaged},
      {"cut after the header", cut(sizeof(Elf64_Ehdr)), kDamaged},
      {"cut inside the program header table", cut(sizeof(Elf64_Ehdr) + 2 * sizeof(Elf64_Phdr) + 5), kDamaged},
      {"cut halfway into its loaded parts", cut(end / 2), kDamaged},
      {"cut one byte before its loaded parts end", cut(end - 1), kDamaged},
      {"not a library at all", [](std::vector<char>& b) { b.assign(5000, 'x'); }, kNotALibrary},
      {"another magic number", [](std::vector<char>& b) { b[1] = 'F'; }, kNotALibrary},
      {"a 32-bit library", [&](std::vector<char>& b) { Header(b).e_ident[EI_CLASS] = ELFCLASS32; }, kOtherMachine},
      {"of the other byte order",
       [&](std::vector<char>& b) {
         Header(b).e_ident[EI_DATA] = Header(b).e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
       },
       kOtherMachine},
      {"for another processor", [&](std::vector<char>& b) { Header(b).e_machine = otherMachine; }, kOtherMachine},
      {"a program", [&](std::vector<char>& b) { Header(b).e_type = ET_EXEC; }, kNotALibrary},
      {"an object file", [&](std::vector<char>& b) { Header(b).e_type = ET_REL; }, kNotALibrary},
      {"an unknown version", [&](std::vector<char>& b) { Header(b).e_version = 7; }, kDamaged},
      {"its program headers beyond its end",
       [&](std::vector<char>& b) { Header(b).e_phoff = b.size() - sizeof(Elf64_Phdr) + 1; }, kDamaged},
      {"its program headers at an offset that overflows",
       [&](std::vector<char>& b) { Header(b).e_phoff = ~Elf64_Off{0} - 8; }, kDamaged},
      {"more program headers than it holds", [&](std::vector<char>& b) { Header(b).e_phnum = 0xFFF0; }, kDamaged},
      {"no program headers", [&](std::vector<char>& b) { Header(b).e_phnum = 0; }, kDamaged},
      {"program headers of another size", [&](std::vector<char>& b) { Header(b).e_phentsize = 32; }, kDamaged},
      {"a loaded segment beyond its end",
       [&](std::vector<char>& b) { Segment(b, Load(b, 1)).p_offset = b.size() - 16; }, kDamaged},
      {"a loaded segment longer than the file",
       [&](std::vector<char>& b) { Segment(b, Load(b, 1)).p_filesz = Segment(b, Load(b, 1)).p_memsz = b.size(); },
       kDamaged},
      {"a loaded segment at an offset that overflows",
       [&](std::vector<char>& b) { Segment(b, Load(b, 1)).p_offset = ~Elf64_Off{0} - 16; }, kDamaged},
      {"a loaded segment larger in the file than in memory",
       [&](std::vector<char>& b) { Segment(b, Load(b, 0)).p_memsz = Segment(b, Load(b, 0)).p_filesz - 1; }, kDamaged},
      {"no loaded segment",
       [&](std::vector<char>& b) {
         for (std::size_t i = 0; i < Header(b).e_phnum; ++i)
           if (Segment(b, i).p_type == PT_LOAD) Segment(b, i).p_type = PT_NOTE;
       },
       kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> bytes = library_;
    c.change(bytes);
    const std::string path = Write(bytes);
    EXPECT_EQ(WhyNotALibrary(path), c.why);
    std::string why = "unchanged";
    void* handle = LoadLibraryFile(path, RTLD_NOW | RTLD_LOCAL, why);
    EXPECT_EQ(why, c.why);
    if (c.why.empty()) {
      EXPECT_NE(handle, nullptr) << dlerror();
    } else {
      EXPECT_EQ(handle, nullptr);
    }
    if (handle) dlclose(handle);
  }
}

// What is not a plain file is refused by its kind, without waiting on it; where nothing
// is, the system's loader tells.
TEST_F(LibraryFileTest, WhatIsNoFileIsRefusedByItsKind) {
  const std::string pipe = (dir_ / "pipe.so").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(WhyNotALibrary(pipe), "is a pipe, not a file.");
  EXPECT_EQ(WhyNotALibrary(dir_.string()), "is a folder, not a file.");
  EXPECT_EQ(WhyNotALibrary("/dev/zero"), "is a device, not a file.");
  std::string why = "unchanged";
  EXPECT_EQ(LoadLibraryFile(pipe, RTLD_NOW | RTLD_LOCAL, why), nullptr);
  EXPECT_EQ(why, "is a pipe, not a file.");
  const std::string nothing = (dir_ / "nothing.so").string();
  EXPECT_EQ(WhyNotALibrary(nothing), "");
  EXPECT_EQ(LoadLibraryFile(nothing, RTLD_NOW | RTLD_LOCAL, why), nullptr);
  EXPECT_EQ(why, "");
}

// A library whose start widens the mask (here to 0, the stand-in's "startmask"): once it
// has loaded, the process has its own mask again, and the mask is read without changing it.
TEST_F(LibraryFileTest, TheProcessKeepsItsFileCreationMaskWhateverALibraryDoesAsItStarts) {
  const mode_t before = ::umask(077);
  EXPECT_EQ(FileCreationMask(), 077u);
  EXPECT_EQ(FileCreationMask(), 077u);
  setenv("FISCORA_PEER_SCENARIO", "startmask=0", 1);
  const std::string path = Write(ReadAll(OVIX_FISCORA_PEER));
  std::string why;
  void* handle = LoadLibraryFile(path, RTLD_NOW | RTLD_LOCAL, why);
  unsetenv("FISCORA_PEER_SCENARIO");
  ASSERT_NE(handle, nullptr) << dlerror();
  EXPECT_EQ(FileCreationMask(), 077u);
  {
    const KeepFileCreationMask kept;
    ::umask(0);
  }
  EXPECT_EQ(FileCreationMask(), 077u);
  dlclose(handle);
  ::umask(before);
}

}  // namespace libraryfiletest_cpp
}  // namespace ovix
