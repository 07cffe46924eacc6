/*
 * Exercises message queues, windows, sends between threads, modal loops and window properties.
 * Most of the cross-thread tests build a WindowThread, whose constructor returns once its window
 * has been created, and then drive that window from the test's thread. Its destructor joins the
 * thread, so the loop must have been given a reason to end, such as WM_CLOSE, an event or
 * EndModalLoop, before the object goes out of scope. Tests that post to their own thread share one
 * queue, where leftovers would reach the next test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "test_window.h"
#include "win/thread.h"

namespace {

// Milliseconds. Long enough not to matter in a passing run, while a wait that is never satisfied
// still comes back after ten seconds.
constexpr DWORD kBound = 10000;
// Lies in the range from WM_USER up, so it cannot be mistaken for a system message that a window
// gets on its own.
constexpr UINT WM_TEST = WM_USER + 7;

// A thread that owns one test window and runs a loop the test chooses.
class WindowThread {
 public:
  // The loop runs on the new thread after the window is made. The handler is kept as a member
  // because the window is given its address.
  explicit WindowThread(std::function<void(HWND)> loop, Handler handler = {})
      : m_handler(std::move(handler)), m_ready(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
    // Started in the constructor's body, when all members are initialised, since the thread writes
    // to m_id and m_hwnd at once.
    m_thread = std::thread([this, loop = std::move(loop)] {
      m_id = GetCurrentThreadId();
      m_hwnd = CreateTestWindow(&m_handler);
      SetEvent(m_ready);
      loop(m_hwnd);
    });
    // The thread stores its id and window before it sets the event, so hwnd() and id() can be read
    // without a lock once this wait is over.
    WaitForSingleObject(m_ready, kBound);
  }
  ~WindowThread() {
    // The join comes first because the thread uses the handler, the event and the other members
    // until it ends.
    m_thread.join();
    CloseHandle(m_ready);
  }
  HWND hwnd() const { return m_hwnd; }
  DWORD id() const { return m_id; }

 private:
  Handler m_handler;
  HANDLE m_ready;
  HWND m_hwnd = nullptr;
  DWORD m_id = 0;
  std::thread m_thread;
};

// GetMessage gives 0 for WM_QUIT and -1 for an error; the loop ends on both.
void PumpUntilQuit(HWND) {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
}

// Turns WM_CLOSE into the end of the thread: the default handling destroys the window, WM_DESTROY
// posts the quit, and PumpUntilQuit returns.
LRESULT QuitOnClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(WinQueues, PostToAThreadNeedsItsQueue) {
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE hasQueue = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> id{0};
  std::vector<std::pair<UINT, WPARAM>> got;
  std::thread worker([&] {
    id = GetCurrentThreadId();
    WaitForSingleObject(go, kBound);
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // creates the queue
    SetEvent(hasQueue);
    while (GetMessage(&msg, nullptr, 0, 0) > 0) got.emplace_back(msg.message, msg.wParam);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
  });
  while (!id) std::this_thread::yield();
  // The worker has published its id but is held at the event before its first message call, so it
  // has no queue to post to yet.
  EXPECT_FALSE(PostThreadMessage(id, WM_TEST, 1, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  SetEvent(go);
  // Posting may start only now, when the peek on the worker has made its queue.
  WaitForSingleObject(hasQueue, kBound);
  // In the order posted, which is neither the order of the message numbers
  // nor of the parameters.
  const std::vector<std::pair<UINT, WPARAM>> posted = {
      {WM_TEST + 1, 40}, {WM_TEST, 20}, {WM_TEST + 2, 30}, {WM_TEST, 10}};
  for (const auto& [message, wParam] : posted) EXPECT_TRUE(PostThreadMessage(id, message, wParam, 0));
  EXPECT_TRUE(PostThreadMessage(id, WM_QUIT, 3, 0));
  worker.join();
  EXPECT_EQ(got, posted);
  CloseHandle(go);
  CloseHandle(hasQueue);
}

TEST(WinQueues, QuitComesAfterThePostedMessagesAndFiltersSelect) {
  // Posted first but delivered last: the quit waits until no posted message is left.
  PostQuitMessage(5);
  PostMessage(nullptr, WM_TEST, 1, 0);
  PostMessage(nullptr, WM_TEST + 1, 2, 0);
  MSG msg;
  // The filter takes the second message past the first, which stays in the queue.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TEST + 1, WM_TEST + 1, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  // The message is left in place, so the GetMessage below returns the same one.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
  // The quit was used up by the GetMessage above and is not reported twice.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(WinQueues, RegisteredMessagesAreSharedByName) {
  const UINT a = RegisterWindowMessage("RWM_ZOR_TEST");
  EXPECT_GE(a, 0xC000u);
  // Names are compared without regard to case, and an empty name gets no number.
  EXPECT_EQ(RegisterWindowMessage("rwm_zor_test"), a);
  EXPECT_NE(RegisterWindowMessage("RWM_ZOR_OTHER"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST(WinWindows, CreationMessagesUserDataAndDestruction) {
  std::vector<UINT> seen;
  Handler handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    seen.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  HWND hwnd = CreateTestWindow(&handler);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(GetParent(hwnd), nullptr);
  EXPECT_EQ(GetWindowThreadProcessId(hwnd, nullptr), GetCurrentThreadId());
  char name[32];
  // The length is given without the closing zero: ZorTestWindow has 13 characters.
  EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 13);
  EXPECT_STREQ(name, "ZorTestWindow");
  EXPECT_EQ(SendMessage(hwnd, WM_TEST, 0, 0), 0);
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_FALSE(IsWindow(hwnd));
  // WM_TEST is the only message here that the test sent; the other four come from creating and
  // destroying the window.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_TEST, WM_DESTROY, WM_NCDESTROY}));
  // A send to a destroyed window just gives 0, while a post reports failure and sets the error.
  EXPECT_EQ(SendMessage(hwnd, WM_TEST, 0, 0), 0);
  EXPECT_FALSE(PostMessage(hwnd, WM_TEST, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WinWindows, CreateRefusedByWmCreate) {
  Handler refuse = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // An answer of -1 to WM_CREATE makes the creation fail, so the caller gets a null window.
    return message == WM_CREATE ? -1 : DefWindowProc(hwnd, message, wParam, lParam);
  };
  EXPECT_EQ(CreateTestWindow(&refuse), nullptr);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST(WinWindows, ThreadsOwnTheirWindows) {
  WindowThread owner(PumpUntilQuit, QuitOnClose);
  EXPECT_FALSE(DestroyWindow(owner.hwnd()));  // not ours
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The refused call left the window alive. A posted close is handled on the owner's thread, which
  // ends its loop and lets the destructor join.
  EXPECT_TRUE(PostMessage(owner.hwnd(), WM_CLOSE, 0, 0));
}

// What each discard hook was called with, across threads.
std::mutex g_discardLock;
std::vector<std::pair<HWND, WPARAM>> g_discarded;
// Runs on whichever thread drops the messages, hence the lock. Other messages are ignored so that
// the expected lists hold test posts only.
void RecordDiscard(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_TEST) return;
  std::lock_guard<std::mutex> guard(g_discardLock);
  g_discarded.emplace_back(hwnd, wParam);
}

TEST(WinWindows, MessagesDroppedUnreadWithTheirWindowGoToItsDiscardHook) {
  Handler plain = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  HWND hooked = CreateTestWindow(&plain), other = CreateTestWindow(&plain);
  ASSERT_TRUE(hooked && other);
  EXPECT_TRUE(ZorSetPostDiscardHook(hooked, RecordDiscard));
  for (WPARAM i : {1, 2}) ASSERT_TRUE(PostMessage(hooked, WM_TEST, i, 0));
  ASSERT_TRUE(PostMessage(other, WM_TEST, 3, 0));
  ASSERT_TRUE(PostMessage(nullptr, WM_TEST, 4, 0));
  // The hook has been called for both unread messages, in the order posted, by the time this
  // returns.
  EXPECT_TRUE(DestroyWindow(hooked));
  {
    std::lock_guard<std::mutex> guard(g_discardLock);
    EXPECT_EQ(g_discarded, (std::vector<std::pair<HWND, WPARAM>>{{hooked, 1}, {hooked, 2}}));
    // Emptied so that the second half of the test sees only what the ending thread drops.
    g_discarded.clear();
  }
  // The others' messages stay, in their order; none of the destroyed window's.
  std::vector<WPARAM> left;
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_TEST, WM_TEST, PM_REMOVE)) left.push_back(msg.wParam);
  EXPECT_EQ(left, (std::vector<WPARAM>{3, 4}));
  // The window is gone, so no hook can be set for it.
  EXPECT_FALSE(ZorSetPostDiscardHook(hooked, RecordDiscard));
  DestroyWindow(other);

  // A thread that ends drops its windows' messages too.
  HWND ended = nullptr;
  std::thread owner([&] {
    ended = CreateTestWindow(&plain);
    ZorSetPostDiscardHook(ended, RecordDiscard);
    // The thread neither reads this message nor destroys its window, so its end has to do the
    // discarding.
    PostMessage(ended, WM_TEST, 5, 0);
  });
  owner.join();
  std::lock_guard<std::mutex> guard(g_discardLock);
  EXPECT_EQ(g_discarded, (std::vector<std::pair<HWND, WPARAM>>{{ended, 5}}));
  g_discarded.clear();
}

TEST(WinSend, RunsOnTheOwnerThreadWhileTheSenderWaits) {
  std::atomic<DWORD> ranOn{0};
  WindowThread owner(PumpUntilQuit, [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_TEST) {
      ranOn = GetCurrentThreadId();
      // The answer depends on the parameter, which shows that both travel between the threads: 21
      // comes back as 42, and 4 as 8.
      return static_cast<LRESULT>(wParam * 2);
    }
    return QuitOnClose(hwnd, message, wParam, lParam);
  });
  EXPECT_EQ(SendMessage(owner.hwnd(), WM_TEST, 21, 0), 42);
  EXPECT_EQ(ranOn.load(), owner.id());
  DWORD_PTR result = 0;
  EXPECT_TRUE(SendMessageTimeout(owner.hwnd(), WM_TEST, 4, 0, SMTO_NORMAL, kBound, &result));
  EXPECT_EQ(result, 8u);
  PostMessage(owner.hwnd(), WM_CLOSE, 0, 0);
}

TEST(WinSend, ReachesAnOwnerWaitingInMsgWaitForMultipleObjects) {
  HANDLE quit = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> handled{0};
  {
    WindowThread owner(
        [&](HWND) {
          for (;;) {
            // With one handle, WAIT_OBJECT_0 means the event and WAIT_OBJECT_0 + 1 means that
            // messages have arrived. The peek loop then answers the sends and dispatches the
            // posts.
            const DWORD r = MsgWaitForMultipleObjects(1, &quit, FALSE, kBound, QS_ALLINPUT);
            if (r == WAIT_OBJECT_0) break;
            ASSERT_EQ(r, WAIT_OBJECT_0 + 1);
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
          }
        },
        [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
          if (message != WM_TEST) return DefWindowProc(hwnd, message, wParam, lParam);
          // The running count is the answer, so a sender can tell how many messages were handled
          // up to its own.
          return ++handled;
        });
    EXPECT_EQ(SendMessage(owner.hwnd(), WM_TEST, 0, 0), 1);
    EXPECT_TRUE(PostMessage(owner.hwnd(), WM_TEST, 0, 0));
    // Before or after the posted one, whichever the owner's pump met first.
    const LRESULT second = SendMessage(owner.hwnd(), WM_TEST, 0, 0);
    EXPECT_TRUE(second == 2 || second == 3);
    // Must happen inside the block, since the owner's destructor joins a thread that leaves its
    // loop on this event. The handle is closed only after that.
    SetEvent(quit);
  }
  CloseHandle(quit);
}

TEST(WinSend, WaitWithoutMessagesInTheMaskIgnoresSends) {
  HANDLE quit = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  {
    WindowThread owner([&](HWND) {
      // The mask leaves out sends, so the wait goes on through the one below and ends only with
      // the event.
      EXPECT_EQ(MsgWaitForMultipleObjects(1, &quit, FALSE, kBound, QS_POSTMESSAGE), WAIT_OBJECT_0);
    });
    // Starts at 1, so the 0 checked below shows that a timed-out send clears the result.
    DWORD_PTR result = 1;
    EXPECT_FALSE(SendMessageTimeout(owner.hwnd(), WM_TEST, 0, 0, SMTO_NORMAL, 50, &result));
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    EXPECT_EQ(result, 0u);
    SetEvent(quit);
  }
  CloseHandle(quit);
}

// What a timed-out send carried (a pointer into its sender's stack, say)
// is never handed to the window once the sender has returned.
TEST(WinSend, ATimedOutSendIsWithdrawnAndNeverHandled) {
  std::atomic<int> handled{0};
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  {
    WindowThread owner(
        [&](HWND) {
          // Busy past the sender's bound, then it pumps what is left.
          WaitForSingleObject(go, kBound);
          MSG msg;
          while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        },
        [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
          if (message == WM_TEST) return ++handled;
          return DefWindowProc(hwnd, message, wParam, lParam);
        });
    DWORD_PTR result = 1;
    EXPECT_FALSE(SendMessageTimeout(owner.hwnd(), WM_TEST, 0, 0, SMTO_NORMAL, 50, &result));
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    // Set only after the send has given up, so the owner's pump starts when the message should
    // already have been withdrawn.
    SetEvent(go);
  }
  CloseHandle(go);
  // Read after the block, when the owner has pumped its queue and been joined, so a late call
  // would have been counted.
  EXPECT_EQ(handled.load(), 0);
}

// The test's thread waits in a send to the owner, whose handler sends back to the test's window.
// The inner send answers 7, the owner adds 1, and the outer send returns 8.
TEST(WinSend, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  Handler mine = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return message == WM_TEST ? 7 : DefWindowProc(hwnd, message, wParam, lParam);
  };
  HWND local = CreateTestWindow(&mine);
  WindowThread owner(PumpUntilQuit, [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Sends back to the waiting sender's window: it runs there while the
    // sender waits for this very call.
    if (message == WM_TEST) return SendMessage(local, WM_TEST, 0, 0) + 1;
    return QuitOnClose(hwnd, message, wParam, lParam);
  });
  EXPECT_EQ(SendMessage(owner.hwnd(), WM_TEST, 0, 0), 8);
  PostMessage(owner.hwnd(), WM_CLOSE, 0, 0);
  DestroyWindow(local);
}

TEST(WinSend, FailsWhenTheOwnerEndsWithoutHandlingIt) {
  HANDLE received = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE leave = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The loop returns without a pump, so the thread ends with the send still unanswered.
  WindowThread owner([&](HWND) {
    // Waits for the send to arrive, then ends without pumping.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, kBound, QS_SENDMESSAGE), WAIT_OBJECT_0);
    SetEvent(received);
    WaitForSingleObject(leave, kBound);
  });
  // The test's own thread is blocked in the send, so another one has to let the owner go. It waits
  // for the arrival first, so that the owner ends with a send pending and not before it.
  std::thread ender([&] {
    WaitForSingleObject(received, kBound);
    SetEvent(leave);
  });
  // The owner's end releases the sender, which gets 0 in place of an answer.
  EXPECT_EQ(SendMessage(owner.hwnd(), WM_TEST, 0, 0), 0);
  ender.join();
  CloseHandle(received);
  CloseHandle(leave);
}

TEST(WinSend, SmtoBlockDoesNotHandleIncomingSends) {
  Handler mine = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return message == WM_TEST ? 7 : DefWindowProc(hwnd, message, wParam, lParam);
  };
  HWND local = CreateTestWindow(&mine);
  WindowThread owner(PumpUntilQuit, [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message != WM_TEST) return QuitOnClose(hwnd, message, wParam, lParam);
    DWORD_PTR back = 0;
    // The blocked sender does not answer, so this one times out.
    return SendMessageTimeout(local, WM_TEST, 0, 0, SMTO_NORMAL, 50, &back) ? 1 : 2;
  });
  DWORD_PTR result = 0;
  // SMTO_BLOCK keeps this thread from running its own window's handler while it waits. The owner's
  // send back gives up after 50 ms and the owner answers 2, well within the outer bound.
  EXPECT_TRUE(SendMessageTimeout(owner.hwnd(), WM_TEST, 0, 0, SMTO_BLOCK, kBound, &result));
  EXPECT_EQ(result, 2u);
  PostMessage(owner.hwnd(), WM_CLOSE, 0, 0);
  DestroyWindow(local);
}

TEST(WinModalLoop, EndsOnEndModalLoopAndHandlesSendsMeanwhile) {
  std::atomic<int> sends{0};
  std::atomic<INT_PTR> modalResult{0};
  {
  WindowThread dialog(
      [&](HWND hwnd) {
        // The value given to EndModalLoop comes back here, after which the thread destroys its
        // window and ends.
        modalResult = RunModalLoop(hwnd);
        DestroyWindow(hwnd);
      },
      [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_TEST) return ++sends;
        return DefWindowProc(hwnd, message, wParam, lParam);
      });
  // An answer can come only from inside the modal loop, so the loop is known to be running when it
  // is told to end.
  EXPECT_EQ(SendMessage(dialog.hwnd(), WM_TEST, 0, 0), 1);
  EXPECT_EQ(SendMessage(dialog.hwnd(), WM_TEST, 0, 0), 2);
  EXPECT_TRUE(EndModalLoop(dialog.hwnd(), 17));
  }
  // Read after the block, because the dialog's thread stores the result before it is joined.
  EXPECT_EQ(modalResult.load(), 17);
}

TEST(WinModalLoop, QuitEndsTheLoopAndIsPostedAgain) {
  Handler none;
  HWND hwnd = CreateTestWindow(&none);
  PostQuitMessage(4);
  // The loop gives -1 for a quit and posts it again with its code, so the outer loop still sees 4
  // and can end too.
  EXPECT_EQ(RunModalLoop(hwnd), -1);
  MSG msg;
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 4u);
  DestroyWindow(hwnd);
}

TEST(WinQueues, PostedMessagesAreBounded) {
  MSG msg;
  // Makes sure that the thread has a queue before it is filled.
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  for (DWORD i = 0; i < ZOR_POSTED_MESSAGE_LIMIT; ++i) ASSERT_TRUE(PostMessage(nullptr, WM_TEST, i, 0));
  EXPECT_FALSE(PostMessage(nullptr, WM_TEST, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);
  // The thread's queue is the next test's too: it is left empty.
  DWORD taken = 0;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ++taken;
  // Exactly the limit comes out, so the refused message was not stored.
  EXPECT_EQ(taken, static_cast<DWORD>(ZOR_POSTED_MESSAGE_LIMIT));
}

}  // namespace

namespace {
TEST(WinProps, KeptByNameUntilRemovedOrTheWindowGoes) {
  Handler none;
  HWND hwnd = CreateTestWindow(&none);
  ASSERT_TRUE(hwnd);
  int a = 1, b = 2;
  EXPECT_EQ(GetProp(hwnd, "PROP_A"), nullptr);
  EXPECT_TRUE(SetProp(hwnd, "PROP_A", &a));
  EXPECT_TRUE(SetProp(hwnd, "PROP_B", &b));
  EXPECT_EQ(GetProp(hwnd, "PROP_A"), &a);
  // Property names keep their case, unlike those of registered messages.
  EXPECT_EQ(GetProp(hwnd, "prop_a"), nullptr);  // names as given
  EXPECT_EQ(RemoveProp(hwnd, "PROP_A"), &a);
  EXPECT_EQ(RemoveProp(hwnd, "PROP_A"), nullptr);
  EXPECT_EQ(GetProp(hwnd, "PROP_B"), &b);
  EXPECT_TRUE(DestroyWindow(hwnd));
  // Destroying the window dropped the property that was still set, and a new one is refused.
  EXPECT_EQ(GetProp(hwnd, "PROP_B"), nullptr);
  EXPECT_FALSE(SetProp(hwnd, "PROP_B", &b));
}
}  // namespace
