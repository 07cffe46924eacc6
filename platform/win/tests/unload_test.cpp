// Unload clean-ups: they run when their module unloads, and neither for a
// module still loaded nor for the program itself when the process exits.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "win/unload.h"

namespace {

using Register = void (*)(void (*)(void*), void*);

void Count(void* runs) { ++*static_cast<int*>(runs); }
void Say(void* text) { std::fputs(static_cast<const char*>(text), stderr); }

// Gives null if either the load or the lookup fails. The handle goes back through the reference,
// since the caller decides when to unload.
Register LoadModule(void*& handle) {
  handle = dlopen(UNLOAD_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  return handle ? reinterpret_cast<Register>(dlsym(handle, "RegisterUnloadCleanup")) : nullptr;
}

// The count goes 0, 1, 1: registering runs nothing, the first unload runs the clean-up, and the
// second load registers none. The counter must outlive the unload that writes to it.
TEST(ZorAtUnload, RunsWhenTheModuleUnloadsOnce) {
  void* handle = nullptr;
  Register reg = LoadModule(handle);
  ASSERT_TRUE(reg) << dlerror();
  int runs = 0;
  reg(&Count, &runs);
  EXPECT_EQ(runs, 0);
  dlclose(handle);
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(reg = LoadModule(handle)) << "loads again";
  dlclose(handle);
  EXPECT_EQ(runs, 1) << "a clean-up belongs to the load that registered it";
}

// The block runs in a child process and leaves the module open, so it is still loaded at exit. A
// failed load exits with 1 and cannot pass as silence.
TEST(ZorAtUnload, NeverRunsAtTheProcessExit) {
  EXPECT_EXIT(
      {
        void* handle = nullptr;
        Register reg = LoadModule(handle);
        if (reg) reg(&Say, const_cast<char*>("module clean-up ran\n"));
        ZorAtUnload(&Say, const_cast<char*>("program clean-up ran\n"));
        std::fputs("exiting\n", stderr);
        std::exit(reg ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      ::testing::AllOf(::testing::HasSubstr("exiting"), ::testing::Not(::testing::HasSubstr("ran"))));
}

}  // namespace
