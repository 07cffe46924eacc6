// The server-message queue's bound: the append that fills it to the high
// mark pauses the connection it came on, the take that brings it down to the
// low mark resumes every paused connection, emptying it does too; the
// module's own messages are never held back but count. The transport's
// switches are recorded here; the whole path runs against the order test
// server in the flood session tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLock.h"
#include "CMessageQueue.h"
#include "win/sync.h"

namespace {

constexpr size_t kHigh = CMessageQueue::kHoldAt;
constexpr size_t kLow = CMessageQueue::kResumeAt;

// "P7" for a pause of connection 7, "R7" for its resume, in order.
std::vector<std::string> g_switched;
uint32_t g_closed = 0;  // a connection whose switches fail

bool Pause(uint32_t connection) {
  if (connection == g_closed) return false;
  g_switched.push_back("P" + std::to_string(connection));
  return true;
}
bool Resume(uint32_t connection) {
  if (connection == g_closed) return false;
  g_switched.push_back("R" + std::to_string(connection));
  return true;
}

class QueueBound : public ::testing::Test {
 protected:
  QueueBound() : signal(CreateEvent(nullptr, FALSE, FALSE, nullptr)), queue(signal, Pause, Resume) {
    g_switched.clear();
    g_closed = 0;
  }
  ~QueueBound() override { CloseHandle(signal); }

  void FromServer(size_t n, uint32_t connection) {
    for (size_t i = 0; i < n; ++i) queue.AddFromConnection(Message(), connection);
  }
  void Internal(size_t n) {
    for (size_t i = 0; i < n; ++i) queue.Add(Message());
  }
  void Take(size_t n) {
    for (size_t i = 0; i < n; ++i) delete queue.Take();
  }
  static ZORMessage Message() {
    ZORMessage msg;
    msg.SetMessageType('8');
    return msg;
  }
  // Switches since the last call.
  std::vector<std::string> Switched() { return std::exchange(g_switched, {}); }
  using Switches = std::vector<std::string>;

  HANDLE signal;
  CMessageQueue queue;
};

TEST_F(QueueBound, TheHighMarkPausesOnceAndTheLowMarkResumesOnce) {
  FromServer(kHigh - 1, 7);
  EXPECT_EQ(Switched(), Switches{});
  FromServer(1, 7);
  EXPECT_EQ(Switched(), Switches{"P7"});
  // What the transport had already cut still comes, with no second pause.
  FromServer(3, 7);
  EXPECT_EQ(Switched(), Switches{});
  Take(kHigh + 3 - kLow - 1);
  EXPECT_EQ(Switched(), Switches{}) << "one above the low mark";
  Take(1);
  EXPECT_EQ(Switched(), Switches{"R7"});
  Take(kLow);
  EXPECT_EQ(Switched(), Switches{});
  EXPECT_EQ(queue.Take(), nullptr);
  FromServer(kHigh, 7);
  EXPECT_EQ(Switched(), Switches{"P7"});
  EXPECT_EQ(queue.Pauses(), 2u);
  EXPECT_EQ(queue.PeakDepth(), kHigh + 3);
}

// The module's own messages fill the queue as well, but only a server
// connection can be held back.
TEST_F(QueueBound, OwnMessagesAreNeverHeldBackButCount) {
  Internal(kHigh + 10);
  EXPECT_EQ(Switched(), Switches{});
  FromServer(1, 7);
  EXPECT_EQ(Switched(), Switches{"P7"});
  Take(kHigh + 11 - kLow);
  EXPECT_EQ(Switched(), Switches{"R7"});
}

TEST_F(QueueBound, EveryConnectionPausedIsResumedAndAClosedOneIsTriedAgain) {
  g_closed = 9;
  FromServer(kHigh, 7);
  FromServer(1, 8);  // a new connection meets a full queue
  FromServer(1, 9);  // its pause fails: it is not counted paused
  EXPECT_EQ(Switched(), (Switches{"P7", "P8"}));
  g_closed = 0;
  FromServer(1, 9);
  EXPECT_EQ(Switched(), Switches{"P9"});
  Take(kHigh + 3 - kLow);
  EXPECT_EQ(Switched(), (Switches{"R7", "R8", "R9"}));
  EXPECT_EQ(queue.Pauses(), 3u);
}

TEST_F(QueueBound, EmptyingTheQueueResumesWhatItPaused) {
  FromServer(kHigh, 7);
  EXPECT_EQ(Switched(), Switches{"P7"});
  {
    CLock lock(queue.Section(), TRUE);
    queue.DeleteAll();
  }
  EXPECT_EQ(Switched(), Switches{"R7"});
  EXPECT_EQ(queue.Take(), nullptr);
  {
    CLock lock(queue.Section(), TRUE);
    queue.DeleteAll();
  }
  EXPECT_EQ(Switched(), Switches{}) << "nothing left paused";
}

}  // namespace
