/*
 * Sets up paths that cannot be written, and takes from the calling thread the Linux capabilities
 * that would let it write them regardless. The two classes are independent, but a superuser's test
 * needs both at once. Since capabilities belong to a thread, HeldToFileModes must be destroyed on
 * the thread that constructed it.
 */
#include "support/FileModes.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace ovix::testing {

namespace filemodes_cpp {

// These capabilities are all numbered below 32, so their bits lie in the first data word, the only
// one changed here.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

struct Powers {
  // A pid of 0 means the calling thread. Version 3 of the interface spreads each set over two
  // 32-bit words, hence the array.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

bool Read(Powers& p) { return ::syscall(SYS_capget, &p.header, p.data) == 0; }
bool Write(Powers& p) { return ::syscall(SYS_capset, &p.header, p.data) == 0; }

void Put(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
  if (!out.flush()) ADD_FAILURE() << "cannot write " << path;
}

}  // namespace filemodes_cpp

HeldToFileModes::HeldToFileModes() {
  using namespace filemodes_cpp;
  Powers p;
  if (!Read(p)) {
    ADD_FAILURE() << "the thread's powers cannot be read";
    return;
  }
  // Remembers only the powers in effect now, so the destructor never raises one the thread lacked.
  // Zero means there is nothing to give back, also after a failed write.
  effective_ = p.data[0].effective & kOverrides;
  if (effective_ == 0) return;
  // Only the effective set is lowered. The bits stay in the permitted set, which is what allows
  // the destructor to raise them again.
  p.data[0].effective &= ~kOverrides;
  if (!Write(p)) {
    ADD_FAILURE() << "the thread's powers over files cannot be given up";
    effective_ = 0;
  }
}

HeldToFileModes::~HeldToFileModes() {
  using namespace filemodes_cpp;
  if (effective_ == 0) return;
  Powers p;
  if (!Read(p)) return;
  p.data[0].effective |= effective_;
  if (!Write(p)) ADD_FAILURE() << "the thread's powers over files cannot be taken back";
}

std::string UnwritableFile::PathIn(const std::string& parent, Unwritable how, const std::string& name) {
  const std::string folder = parent + "/unwritable";
  return how == Unwritable::FolderNotMade ? folder + "/folder/" + name : folder + "/" + name;
}

UnwritableFile::UnwritableFile(const std::string& parent, Unwritable how, const std::string& name,
                               const std::string& contents)
    : path(PathIn(parent, how, name)), folder_(parent + "/unwritable") {
  using namespace filemodes_cpp;
  // A plain file takes the folder's name, so nothing can be opened or created beneath it.
  if (how == Unwritable::FolderNotMade) {
    Put(folder_, contents);
    return;
  }
  if (::mkdir(folder_.c_str(), 0700) != 0) ADD_FAILURE() << "cannot make " << folder_;
  Put(path, contents);
  ::chmod(path.c_str(), 0600);
  const bool folderReadOnly = how == Unwritable::ReadOnlyFolder;
  if (::chmod((folderReadOnly ? folder_ : path).c_str(), folderReadOnly ? 0500 : 0400) != 0)
    ADD_FAILURE() << "cannot make " << (folderReadOnly ? folder_ : path) << " read-only";
}

UnwritableFile::~UnwritableFile() {
  struct stat st {};
  // For FolderNotMade this is a plain file, whose mode was never changed, so there is nothing to
  // restore.
  if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  ::chmod(folder_.c_str(), 0700);
  ::chmod(path.c_str(), 0600);
}

}  // namespace ovix::testing
