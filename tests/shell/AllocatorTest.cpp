// The program's allocator takes the place of the C library's for the whole process, Qt's
// libraries included: that depends on the order in which the program is linked.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QString>

namespace ovix::shell {
namespace allocatortest_cpp {

TEST(AllocatorTest, MallocAndOperatorNewAreTheProgramsAllocatorsEverywhere) {
#ifndef OVIX_MIMALLOC
  GTEST_SKIP() << "built with the C library's allocator";
#else
  void* lib = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr) << "the allocator is not loaded";
  for (const char* name : {"malloc", "free", "realloc", "_Znwm", "_ZdlPv"}) {
    EXPECT_EQ(dlsym(RTLD_DEFAULT, name), dlsym(lib, name)) << name;
  }
  // Memory that Qt's own libraries allocate is the allocator's too.
  using Owns = bool (*)(const void*);
  auto owns = reinterpret_cast<Owns>(dlsym(lib, "mi_is_in_heap_region"));
  ASSERT_NE(owns, nullptr);
  const QString text(1000, QChar('x'));
  EXPECT_TRUE(owns(text.constData()));
  dlclose(lib);
#endif
}

}  // namespace allocatortest_cpp
}  // namespace ovix::shell
