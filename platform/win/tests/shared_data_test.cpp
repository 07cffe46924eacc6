// Shared values across processes: created once, seen by all, reset when the
// last process leaves or is killed, and kept apart per registry folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <zortest/temp_dir.h>
#include "win/shared_data.h"

namespace {

// The three starting values differ, so a block that was filled in the wrong order or merely zeroed
// would show.
constexpr int32_t kInitial[3] = {0, 7, -1};

class SharedDataTest : public ::testing::Test {
 protected:
  // Blocks are kept apart by registry folder, so a new folder for each test lets all of them use
  // the name "test" without meeting each other.
  void SetUp() override { dir_.UseForRegistry(); }
  zortest::TempDir dir_;
};

TEST_F(SharedDataTest, ValuesAreSharedWithAnotherProcess) {
  ZorSharedData* data = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(data, nullptr);
  std::atomic<int32_t>* v = ZorSharedValues(data);
  EXPECT_EQ(v[1].load(), 7);
  EXPECT_EQ(v[2].load(), -1);
  // Written before the fork and different from the initial 0, so the child can tell the shared
  // block from a newly filled one.
  v[0] = 5;

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A process of its own that opens the block by name.
    ZorSharedData* mine = ZorOpenSharedData("test", kInitial, 3);
    // Seeing 5 shows that opening an existing block joins it and does not apply the initial values
    // again. The outcome travels back as the exit code, since a failed check in the child would
    // not reach the parent's results.
    const bool sawParent = mine && ZorSharedValues(mine)[0].load() == 5;
    if (mine) ZorSharedValues(mine)[1].fetch_add(1);
    ZorCloseSharedData(mine);
    ::_exit(sawParent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent's 7 plus the child's increment gives 8. The block was not reset when the child
  // left, because the parent still holds it.
  EXPECT_EQ(v[1].load(), 8);

  // Another size under the same name is refused.
  EXPECT_EQ(ZorOpenSharedData("test", kInitial, 2), nullptr);
  ZorCloseSharedData(data);
}

TEST_F(SharedDataTest, LastProcessToLeaveResetsTheBlock) {
  ZorSharedData* a = ZorOpenSharedData("test", kInitial, 3);
  // Two opens in one process count as two users, so each needs its own close.
  ZorSharedData* b = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_TRUE(a && b);
  ZorSharedValues(a)[1] = 42;
  ZorCloseSharedData(a);
  // One user has left and one remains, so the changed value must survive. Only the second close
  // lets the next open start from 7 again.
  EXPECT_EQ(ZorSharedValues(b)[1].load(), 42);
  ZorCloseSharedData(b);
  ZorSharedData* c = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ZorSharedValues(c)[1].load(), 7);
  ZorCloseSharedData(c);
}

// Counts the direct entries of a folder. Files in folders below it are not counted.
size_t FilesIn(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST_F(SharedDataTest, ProcessesKilledWhileTheyHoldTheBlockLeaveNothingBehind) {
  // Repeating the round shows that what one killed process leaves behind does not disturb the
  // next.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // The child writes one byte to the pipe once it holds the block and has stored 99, so the
    // parent does not look too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ZorSharedData* mine = ZorOpenSharedData("test", kInitial, 3);
      if (mine) ZorSharedValues(mine)[1] = 99;
      const char done = mine ? 'y' : 'n';
      (void)!::write(ready[1], &done, 1);
      for (;;) ::pause();  // holds the block until killed
    }
    ::close(ready[1]);
    char answer = 0;
    // The parent has closed its own writing end. If the child dies early, the read therefore
    // returns 0 and fails the check instead of blocking forever.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
    ZorSharedData* whileHeld = ZorOpenSharedData("test", kInitial, 3);
    ASSERT_NE(whileHeld, nullptr);
    // 99 shows that the parent joined the child's block. It then leaves before the kill, so the
    // child is the last user and never closes the block itself.
    EXPECT_EQ(ZorSharedValues(whileHeld)[1].load(), 99);
    ZorCloseSharedData(whileHeld);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Reaping the child first makes sure that it is really gone before the block is opened again.
    // The signal alone would leave a race.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The killed user counts no more: the next one starts afresh.
    ZorSharedData* after = ZorOpenSharedData("test", kInitial, 3);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(ZorSharedValues(after)[1].load(), 7);
    ZorCloseSharedData(after);
  }
  EXPECT_EQ(FilesIn(dir_ / "registry"), 1u);  // the block's own file, nothing per process
}

TEST_F(SharedDataTest, EachRegistryFolderHasItsOwnBlock) {
  ZorSharedData* mine = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(mine, nullptr);
  ZorSharedValues(mine)[1] = 1;
  zortest::TempDir other;
  // The folder changes while the first block is still open, which must not affect that block or
  // lend its values to the new one.
  other.UseForRegistry();
  ZorSharedData* theirs = ZorOpenSharedData("test", kInitial, 3);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(ZorSharedValues(theirs)[1].load(), 7);
  ZorCloseSharedData(theirs);
  // The fixture's folder is made current again before the first block is closed and the other
  // temporary folder goes out of scope.
  dir_.UseForRegistry();
  ZorCloseSharedData(mine);
  // A name with a slash in it is refused with null.
  EXPECT_EQ(ZorOpenSharedData("bad/name", kInitial, 3), nullptr);
}

}  // namespace
