// Shared values across processes: created once, seen by all, reset when the
// last process leaves, and kept apart per registry folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "test_temp_dir.h"
#include "win/shared_data.h"

namespace {

constexpr int32_t kInitial[3] = {0, 7, -1};

class SharedDataTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.UseForRegistry(); }
  zortest::TempDir dir_;
};

TEST_F(SharedDataTest, ValuesAreSharedWithAnotherProcess) {
  ZorSharedData* data = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(data, nullptr);
  std::atomic<int32_t>* v = ZorSharedValues(data);
  EXPECT_EQ(v[1].load(), 7);
  EXPECT_EQ(v[2].load(), -1);
  v[0] = 5;

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A process of its own that opens the block by name.
    ZorSharedData* mine = ZorOpenSharedData("test", kInitial, 3);
    const bool sawParent = mine && ZorSharedValues(mine)[0].load() == 5;
    if (mine) ZorSharedValues(mine)[1].fetch_add(1);
    ZorCloseSharedData(mine);
    ::_exit(sawParent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(v[1].load(), 8);

  // Another size under the same name is refused.
  EXPECT_EQ(ZorOpenSharedData("test", kInitial, 2), nullptr);
  ZorCloseSharedData(data);
}

TEST_F(SharedDataTest, LastProcessToLeaveResetsTheBlock) {
  ZorSharedData* a = ZorOpenSharedData("test", kInitial, 3);
  ZorSharedData* b = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_TRUE(a && b);
  ZorSharedValues(a)[1] = 42;
  ZorCloseSharedData(a);
  EXPECT_EQ(ZorSharedValues(b)[1].load(), 42);
  ZorCloseSharedData(b);
  ZorSharedData* c = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ZorSharedValues(c)[1].load(), 7);
  ZorCloseSharedData(c);
}

TEST_F(SharedDataTest, EachRegistryFolderHasItsOwnBlock) {
  ZorSharedData* mine = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(mine, nullptr);
  ZorSharedValues(mine)[1] = 1;
  zortest::TempDir other;
  other.UseForRegistry();
  ZorSharedData* theirs = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(ZorSharedValues(theirs)[1].load(), 7);
  ZorCloseSharedData(theirs);
  dir_.UseForRegistry();
  ZorCloseSharedData(mine);
  EXPECT_EQ(ZorOpenSharedData("bad/name", kInitial, 3), nullptr);
}

}  // namespace
