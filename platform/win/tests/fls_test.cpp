// Thread-local object slots: a value goes to the callback exactly once,
// whether its thread ends or the slot is freed first, and never after the
// slot is freed.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <zortest/signal.h>

#include "win/fls.h"

namespace {

// What the callbacks were handed: value -> times.
std::mutex g_lock;
std::map<void*, int> g_freed;

void Record(void* value) {
  std::lock_guard<std::mutex> guard(g_lock);
  ++g_freed[value];
}

// Returns a copy made under the lock, so a test can compare it while other threads may still be
// recording.
std::map<void*, int> Freed() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_freed;
}

class Fls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is shared by all tests of the fixture, so each starts by emptying it.
    g_freed.clear();
    slot = FlsAlloc(&Record);
    ASSERT_NE(slot, FLS_OUT_OF_INDEXES);
  }
  DWORD slot = FLS_OUT_OF_INDEXES;
  int values[8] = {};
};

TEST_F(Fls, EachThreadSeesItsOwnValueAndItsEndHandsItToTheCallbackOnce) {
  std::vector<std::thread> threads;
  for (int& v : values)
    threads.emplace_back([&] {
      EXPECT_EQ(FlsGetValue(slot), nullptr);
      EXPECT_TRUE(FlsSetValue(slot, &v));
      EXPECT_EQ(FlsGetValue(slot), &v);
    });
  // The values are handed over as the threads end, so the record is complete only after the joins.
  for (auto& t : threads) t.join();
  std::map<void*, int> expected;
  for (int& v : values) expected[&v] = 1;
  EXPECT_EQ(Freed(), expected);

  // A thread that cleared its value hands nothing over.
  std::thread([&] {
    FlsSetValue(slot, &values[0]);
    FlsSetValue(slot, nullptr);
  }).join();
  EXPECT_EQ(Freed(), expected);
  EXPECT_TRUE(FlsFree(slot));
  // The earlier threads' values were handed over at their ends, so freeing the slot must not count
  // them again.
  EXPECT_EQ(Freed(), expected);
}

TEST_F(Fls, FreeingHandsOverEveryLiveThreadsValueAndNothingComesAfter) {
  zortest::Signal state;
  int set = 0;
  bool release = false;
  std::vector<std::thread> threads;
  // Starts at 1 because values[0] is kept for the test's own thread, which leaves seven workers.
  for (int i = 1; i < 8; ++i)
    threads.emplace_back([&, i] {
      FlsSetValue(slot, &values[i]);
      state.Notify([&] { ++set; });
      state.WaitFor([&] { return release; });
    });
  ASSERT_TRUE(state.WaitFor([&] { return set == 7; }));
  ASSERT_TRUE(FlsSetValue(slot, &values[0]));  // this thread's too
  ASSERT_TRUE(FlsFree(slot));
  std::map<void*, int> expected;
  for (int& v : values) expected[&v] = 1;
  // Checked while the workers are still held back, so these calls can come only from FlsFree and
  // not from a thread's end.
  EXPECT_EQ(Freed(), expected);

  state.Notify([&] { release = true; });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Freed(), expected) << "the threads' ends call back nothing more";
  EXPECT_EQ(FlsGetValue(slot), nullptr);
  EXPECT_FALSE(FlsSetValue(slot, &values[0]));
  EXPECT_FALSE(FlsFree(slot));
}

TEST_F(Fls, AThreadEndingWhileTheSlotIsFreedHandsItsValueOverOnce) {
  for (int round = 0; round < 200; ++round) {
    // SetUp has already allocated the slot for round 0.
    if (round > 0) slot = FlsAlloc(&Record);
    ASSERT_NE(slot, FLS_OUT_OF_INDEXES);
    zortest::Signal state;
    bool set = false;
    std::thread ending([&] {
      FlsSetValue(slot, &values[round % 8]);
      state.Notify([&] { set = true; });
    });
    ASSERT_TRUE(state.WaitFor([&] { return set; }));
    FlsFree(slot);  // races with the thread's end
    ending.join();
    // Either side may have made the callback, but after FlsFree and the join both are done, so the
    // count is final.
    std::lock_guard<std::mutex> guard(g_lock);
    // A value never handed over reads as 0 here and fails just as a double call would.
    ASSERT_EQ(g_freed[&values[round % 8]], 1) << "round " << round;
    g_freed.clear();
  }
}

TEST(FlsSlots, RunOutAfterTheLastIndexAndAFreedOneIsReused) {
  std::vector<DWORD> taken;
  for (DWORD index; (index = FlsAlloc(nullptr)) != FLS_OUT_OF_INDEXES;) taken.push_back(index);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
  ASSERT_FALSE(taken.empty());
  int v = 0;
  ASSERT_TRUE(FlsSetValue(taken[0], &v));
  ASSERT_TRUE(FlsFree(taken[0]));
  // Every other index is still taken, so the freed one is the only possible answer.
  EXPECT_EQ(FlsAlloc(nullptr), taken[0]);
  EXPECT_EQ(FlsGetValue(taken[0]), nullptr) << "a reused index starts empty";
  // taken[0] was allocated again above, so each index is freed once here.
  for (DWORD index : taken) FlsFree(index);
  // Valid indexes end below this value, so the lookup fails with an error and not merely with an
  // empty slot.
  EXPECT_EQ(FlsGetValue(FLS_MAXIMUM_AVAILABLE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
