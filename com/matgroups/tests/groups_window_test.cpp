// The group manager window through the window driver: shown on the session
// module's queue thread, one window however often it is asked for, back
// after it was closed, and destroyed with the queue as the manager goes.
#include <zortest/signal.h>

#include <string>
#include <vector>

#include "CZorComApp.h"
#include "groups_fixture.h"
#include "ui/driver.h"
#include "win/message.h"

namespace {
using zortest::GroupsSession;

// Records each top-level window shown and hidden, with its thread.
class WindowWatch : public IZorWindowDriver {
 public:
  struct Seen {
    HWND window;
    DWORD thread;
    std::string caption;
  };
  WindowWatch() { ZorSetWindowDriver(this); }
  ~WindowWatch() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND) override {}
  void Shown(HWND window) override {
    changed.Notify([&] { shown.push_back({window, GetCurrentThreadId(), ZorGetWindowText(window)}); });
  }
  void Hiding(HWND window) override {
    changed.Notify([&] { hidden.push_back(window); });
  }
  bool WaitForShown(size_t n) {
    return changed.WaitFor([&] { return shown.size() >= n; });
  }
  std::vector<Seen> Shown() {
    std::lock_guard<std::mutex> guard(changed.Lock());
    return shown;
  }
  std::vector<HWND> Hidden() {
    std::lock_guard<std::mutex> guard(changed.Lock());
    return hidden;
  }

 private:
  zortest::Signal changed;
  std::vector<Seen> shown;
  std::vector<HWND> hidden;
};

class GroupWindow : public GroupsSession {
 protected:
  // Returns once the queue thread has served what was asked of it before:
  // it serves its requests before the messages sent to its windows.
  static void Served(HWND window) {
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeout(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result), 0);
  }
  WindowWatch watch;
};

TEST_F(GroupWindow, RequestsFromAnyThreadLeaveOneWindowOnTheQueueThreadUntilItIsClosed) {
  Make();
  const DWORD queue = theApp.GetQueueThreadId();
  ASSERT_NE(queue, 0u);
  theApp.BeginProcessMessages();
  EXPECT_EQ(theApp.GetQueueThreadId(), queue) << "a second start starts nothing";

  EXPECT_EQ(groups->ShowGroupManagerDlg(), S_OK);
  EXPECT_EQ(groups->ShowGroupManagerDlg(), S_OK);
  ASSERT_TRUE(watch.WaitForShown(1));
  const HWND window = watch.Shown()[0].window;
  EXPECT_EQ(watch.Shown()[0].thread, queue);
  EXPECT_EQ(watch.Shown()[0].caption, "MAT Group Manager");
  std::thread([this] { groups->ShowGroupManagerDlg(); }).join();
  Served(window);
  EXPECT_EQ(watch.Shown().size(), 1u);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(zorui::TopLevelWindows(), std::vector<HWND>{window});

  // The user closes it; the next request makes a new one.
  DWORD_PTR result = 0;
  ASSERT_NE(SendMessageTimeout(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &result), 0);
  groups->ShowGroupManagerDlg();
  ASSERT_TRUE(watch.WaitForShown(2));
  EXPECT_FALSE(IsWindow(window));
  const HWND again = watch.Shown()[1].window;
  EXPECT_EQ(watch.Hidden(), std::vector<HWND>{window});

  mgr->Release();  // the queue ends and takes the window with it
  mgr = nullptr;
  cookie = 0;
  EXPECT_FALSE(IsWindow(again));
  EXPECT_EQ(watch.Hidden(), (std::vector<HWND>{window, again}));
}

}  // namespace
