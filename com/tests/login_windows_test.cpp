// The windows of a host's login: the status box with the login's progress
// while it connects and logs in, the splash after a successful login until
// its minimum time has passed, neither in silent mode nor the splash when
// the host turned it off; and the About box of AboutBox.
#include <mutex>
#include <thread>

#include "login_fixture.h"
#include "ui/driver.h"
#include "win/timer_clock.h"

namespace {
using namespace testservers;
using zortest::LoginHost;

// Records the caption of each top-level window as it appears, and of each
// modal dialog; the dialogs are left to be cancelled.
class ShownWindows : public IZorWindowDriver {
 public:
  ShownWindows() { ZorSetWindowDriver(this); }
  ~ShownWindows() override { ZorSetWindowDriver(nullptr); }
  void Shown(HWND window) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_shown.push_back(ZorGetWindowText(window));
  }
  void RunModal(HWND dialog) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_modal.push_back(ZorGetWindowText(dialog));
  }
  std::vector<std::string> Shown() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_shown;
  }
  std::vector<std::string> Modal() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_modal;
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_shown, m_modal;
};

class LoginWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(host.Start());
  }
  void TearDown() override {
    host.Stop();
    CoUninitialize();
  }
  ShownWindows windows;
  LoginHost host;
};

TEST_F(LoginWindows, TheStatusBoxShowsTheProgressAndTheSplashFollowsASuccessfulLogin) {
  ASSERT_TRUE(host.Login());
  EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"Connecting to perms...", "RarUzoSplash"}));
  EXPECT_EQ(FindWindow(nullptr, "Connecting to perms..."), nullptr) << "cleared once the login is through";
  EXPECT_EQ(FindWindow(nullptr, "Logging in to perms..."), nullptr);
  HWND splash = FindWindow(nullptr, "RarUzoSplash");
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsWindowVisible(splash));
  // Asked to close at once, it goes when its three seconds have passed.
  EXPECT_TRUE(zorui::PumpUntil([&] { return !IsWindow(splash); }, std::chrono::seconds(30)));
}

// While the server has not answered the login, the box says so.
TEST_F(LoginWindows, WhileTheLoginIsUnansweredTheBoxSaysItIsLoggingIn) {
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  ConnectionScript script;
  script.login = LoginReply::Silent;
  host.server.setScripts({script});
  bool loggedIn = true;
  std::thread login([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    loggedIn = host.Login();
    CoUninitialize();
  });
  ASSERT_TRUE(host.server.waitForMessage('L'));
  HWND box = FindWindow(nullptr, "Logging in to perms...");
  EXPECT_NE(box, nullptr);
  EXPECT_TRUE(IsWindowVisible(box));
  // The login's wait runs out; the box goes, and the dialog that asks
  // again is cancelled as nobody answers it.
  ASSERT_TRUE(clock->WaitForArmed([](uint64_t) { return true; }, std::chrono::seconds(30)));
  clock->Advance(30000);
  login.join();
  EXPECT_FALSE(loggedIn);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(windows.Shown().front(), "Connecting to perms...");
  EXPECT_EQ(FindWindow(nullptr, "RarUzoSplash"), nullptr);
}

TEST_F(LoginWindows, NoneInSilentModeAndNoSplashWhenTheHostTurnedItOff) {
  host.mgr->EnableSplash(VARIANT_FALSE);
  ASSERT_TRUE(host.Login());
  EXPECT_EQ(windows.Shown(), std::vector<std::string>{"Connecting to perms..."});
  host.Stop();
  ASSERT_TRUE(host.Start());
  host.Silent();
  ASSERT_TRUE(host.Login());
  EXPECT_EQ(windows.Shown(), std::vector<std::string>{"Connecting to perms..."}) << "nothing more";
}

TEST_F(LoginWindows, AboutBoxShowsTheAboutWindow) {
  EXPECT_EQ(host.mgr->AboutBox(), S_OK);
  ASSERT_EQ(windows.Modal().size(), 1u);
  EXPECT_EQ(windows.Modal()[0].rfind("About ", 0), 0u) << windows.Modal()[0];
  EXPECT_EQ(windows.Shown(), windows.Modal());
}

}  // namespace
