// The account windows. The loading window on the order module's real queue
// thread (requests from other threads travel through the queue; the test
// looks at the window and acts on it as a user on that thread): routing,
// the close glyph's suppression of one text, widening, anchoring, progress,
// time-out and silent mode. The Select Account dialog through the window
// driver on the test thread, over a real account collection: sort modes
// and "SelAcctSort", the recently used accounts first, preselection, the
// find box, OK, double click and Cancel, and an empty collection.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "CLoadingAcctsDlg.h"
#include "CSelectAcctDlg.h"
#include "accounts_fixture.h"
#include "pause_pump.h"
#include "win/screen.h"
#include "ui/driver.h"
#include "win/thread.h"
#include "win/timer_clock.h"
#include "zorcommon/CRegistry.h"
#include <zortest/signal.h>
#include <zortest/snapshot.h>

namespace {

// Upper limit for the waits between threads below. A condition that comes true ends its wait at
// once, so the ten seconds are spent only when something is stuck, and the test then fails instead
// of hanging.
constexpr auto kBound = std::chrono::seconds(10);
// Marks the runner's own messages. ProcessMessage takes them for itself and the client does not
// see them, so the value must differ from the message types the client is meant to receive.
constexpr char kRunType = '~';

// Stands between the queue thread and the order client: runs the test's
// work on the queue thread when it takes a message of its own, and hands
// every other message and call to the client.
class QueueRunner final : public IOrderQueueClient {
 public:
  // Keeps the pointer without taking a reference. The fixture holds the client and must keep it
  // alive while messages can still arrive here.
  explicit QueueRunner(CZorOrderClient* client) : m_client(client) {}

  // Runs work on the queue thread after what is queued already; false
  // when it did not finish within the bound.
  bool Run(std::function<void()> work) {
    // The ticket is the number of this work among all the works queued. Works finish in the order
    // of m_work, so "m_done has reached my ticket" means that this one has run, even when several
    // threads wait at once. Run must not be called on the queue thread itself: that thread would
    // wait for a message which it alone can take.
    uint64_t ticket = 0;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_work.push_back(std::move(work));
      ticket = ++m_queued;
    }
    // The message goes out after the work is in m_work, so ProcessMessage finds at least one entry
    // for each message. The lock is already released here. Should two threads' messages overtake
    // each other, the works still run first in, first out, since a message carries no work of its
    // own and takes the front one.
    ZORMessage msg;
    msg.SetMessageType(kRunType);
    AddMsgToQueue(msg);
    std::unique_lock<std::mutex> lock(m_lock);
    // The predicate is tested before the first wait, so work that finished before this line was
    // reached is not missed.
    return m_changed.wait_for(lock, kBound, [&] { return m_done >= ticket; });
  }

  IUnknown* QueueUnknown() override { return m_client->QueueUnknown(); }
  void ProcessMessage(ZORMessage& msg) override {
    if (msg.GetMessageType() != kRunType) {
      m_client->ProcessMessage(msg);
      return;
    }
    // The work is moved out under the lock but run without it, so other threads can queue more
    // work meanwhile. m_done rises after the work has returned; counting earlier would let the
    // waiting test read results that are still being written. A failed ASSERT inside the work
    // leaves just that lambda, so the count is still reached.
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      work = std::move(m_work.front());
      m_work.pop_front();
    }
    work();
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_done;
    m_changed.notify_all();
  }
  void ProcessAPIMessage(ZORMessage& msg) override { m_client->ProcessAPIMessage(msg); }
  void SendHeartbeat() override { m_client->SendHeartbeat(); }
  void OnReconnectTimer() override { m_client->OnReconnectTimer(); }
  void OnQueueQuit() override { m_client->OnQueueQuit(); }
  void EndAllJournaling() override { m_client->EndAllJournaling(); }
  void DoRollover() override { m_client->DoRollover(); }
  bool IsSilentMode() const override { return m_client->IsSilentMode(); }

 private:
  CZorOrderClient* m_client;
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::deque<std::function<void()>> m_work;
  // Both counts are guarded by m_lock, and m_done does not pass m_queued. They differ by the works
  // still waiting or running.
  uint64_t m_queued = 0, m_done = 0;
};

// What the test sees of the open loading window.
struct Seen {
  // The fields are plain values copied on the queue thread, so the test thread can compare them
  // later, even after the window has moved or closed.
  HWND hwnd = nullptr;
  std::string text;
  CRect rect;    // screen
  CRect client;  // client size
  bool visible = false, topmost = false;
  ZorWindowState bar;
};

// The loading window with its order client's queue thread running on the
// test's clock.
class LoadingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // The manual clock is in place before the client exists and before the pump starts, so that
    // time moves for them when a test advances it and not with real time.
    SetTimerClock(clock);
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    // CreateInstance hands the object out with a reference count of zero. This takes the fixture's
    // own reference, which TearDown gives back.
    client->AddRef();
    ASSERT_EQ(client->Trading().loading, &CLoadingAcctsDlg::Seam()) << "the module's window is the default";
    // The runner becomes the queue's client before the pump starts, so messages go through it from
    // the first one on. If it were set later, a message of type kRunType could reach the order
    // client and Run would wait in vain.
    runner = std::make_unique<QueueRunner>(client);
    g_pQueueClient = runner.get();
    pump.Start(clock);
  }
  void TearDown() override {
    // The window is closed on the queue thread while the runner is still in place. After that the
    // global pointer goes back to the client, and the runner is destroyed only once the pump has
    // stopped: Run can return while the queue thread is still leaving ProcessMessage and using the
    // runner's lock.
    OnQueue([] { CLoadingAcctsDlg::Hide(); });
    g_pQueueClient = client;
    client->Release();
    pump.Stop();
    runner.reset();
    SetTimerClock(nullptr);
    CoUninitialize();
  }

  // The ASSERT returns from this helper and not from the calling test: a time-out is recorded as a
  // failure and the test continues with its next line.
  void OnQueue(std::function<void()> work) { ASSERT_TRUE(runner->Run(std::move(work))); }
  // From a thread of its own, as the connection thread or a host would.
  static void FromWorker(std::function<void()> work) { std::thread(std::move(work)).join(); }

  // The open window, looked at on its thread after everything queued so far.
  std::optional<Seen> Look() {
    // Stays empty when no window is open. A time-out also gives an empty result, but records a
    // failure as well, so the two can be told apart in the test's output.
    std::optional<Seen> seen;
    EXPECT_TRUE(runner->Run([&] {
      HWND hwnd = CLoadingAcctsDlg::GetOpenWindow();
      if (!hwnd) return;
      Seen s;
      s.hwnd = hwnd;
      s.text = ZorGetWindowText(hwnd);
      GetWindowRect(hwnd, &s.rect);
      GetClientRect(hwnd, &s.client);
      s.visible = IsWindowVisible(hwnd);
      s.topmost = (GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      const HWND bar = zorui::Find(hwnd, CLoadingAcctsDlg::kProgressId);
      s.bar = zorui::State(bar);
      // PBM_GETRANGE answers one limit per message: TRUE asks for the low one, FALSE for the high
      // one.
      s.bar.lower = static_cast<int>(SendMessage(bar, PBM_GETRANGE, TRUE, 0));
      s.bar.upper = static_cast<int>(SendMessage(bar, PBM_GETRANGE, FALSE, 0));
      seen = s;
    }));
    return seen;
  }
  // The user moves onto the point and clicks it.
  void ClickAt(POINT at) {
    OnQueue([at] {
      HWND hwnd = CLoadingAcctsDlg::GetOpenWindow();
      ASSERT_TRUE(hwnd);
      zorui::MouseMove(hwnd, at);
      zorui::ClickAt(hwnd, at);
    });
  }
  // The glyph takes the last kCloseGlyphSize pixels of the client width, and the point is half
  // that size in from the right edge. With a size of 16 and a right edge at 200, x would be 192.
  // The y of 5 is counted from the top of the client area.
  static POINT CloseGlyph(const Seen& s) { return {s.client.right - CLoadingAcctsDlg::kCloseGlyphSize / 2, 5}; }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  orderthreadstest::PausePump pump;
  CComObject<CZorOrderClient>* client = nullptr;
  std::unique_ptr<QueueRunner> runner;
};

TEST_F(LoadingWindow, AWorkersRequestShowsOnlyOnceTheQueueThreadTakesIt) {
  // The queue thread is busy while the worker asks.
  std::mutex lock;
  std::condition_variable changed;
  bool held = false, release = false;
  // Run blocks until its work has ended, and this work waits for the release, so it needs a thread
  // of its own; the test thread has to stay free to make the checks in between.
  std::thread holder([&] {
    runner->Run([&] {
      std::unique_lock<std::mutex> guard(lock);
      held = true;
      changed.notify_all();
      changed.wait_for(guard, kBound, [&] { return release; });
    });
  });
  {
    std::unique_lock<std::mutex> guard(lock);
    // Waits until the queue thread is really inside the held work. Without this the worker's
    // request could be queued first and the window be open by the time of the next check.
    ASSERT_TRUE(changed.wait_for(guard, kBound, [&] { return held; }));
  }
  FromWorker([] { CLoadingAcctsDlg::Show("Loading account B;BR;C;1", -1); });
  EXPECT_EQ(CLoadingAcctsDlg::GetOpenWindow(), nullptr) << "made on the worker's thread";
  {
    std::lock_guard<std::mutex> guard(lock);
    release = true;
    changed.notify_all();
  }
  // After the join the held work is done, and with it the last use of the local mutex and flags.
  // Look() then queues behind the worker's request.
  holder.join();

  std::optional<Seen> seen = Look();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->text, "Loading account B;BR;C;1");
  EXPECT_TRUE(seen->visible);
  EXPECT_TRUE(seen->topmost);
  EXPECT_EQ(GetWindowThreadProcessId(seen->hwnd, nullptr), theApp.GetQueueThreadId());
  EXPECT_FALSE(seen->bar.visible);

  FromWorker([] { CLoadingAcctsDlg::Show(nullptr, -1); });
  seen = Look();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->text, "Loading Accounts...") << "a null text";

  FromWorker([] { CLoadingAcctsDlg::Hide(); });
  EXPECT_FALSE(Look());
}

TEST_F(LoadingWindow, TheCloseGlyphSuppressesExactlyThatText) {
  // Texts no other case shows: a suppression lasts as long as the module,
  // the program's later cases included.
  const char* textA = "Loading account B;BR;C;7";
  const char* textB = "Loading account B;BR;C;8";
  OnQueue([&] { CLoadingAcctsDlg::Show(textA, -1); });
  std::optional<Seen> seen = Look();
  ASSERT_TRUE(seen);
  // No Hide is called, so the window can have gone only through the click.
  ClickAt(CloseGlyph(*seen));
  EXPECT_FALSE(Look());

  OnQueue([&] { CLoadingAcctsDlg::Show(textA, -1); });
  FromWorker([&] { CLoadingAcctsDlg::Show(textA, -1); });
  EXPECT_FALSE(Look()) << "suppressed on any thread";

  // The two texts differ in their last digit alone. A suppression that compared only the
  // beginning, or that silenced the window as a whole, would fail here.
  FromWorker([&] { CLoadingAcctsDlg::Show(textB, -1); });
  seen = Look();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->text, textB);
  // A click elsewhere drags the window; it stays.
  ClickAt(seen->client.CenterPoint());
  seen = Look();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->text, textB);
  // A hide from another thread suppresses nothing.
  FromWorker([] { CLoadingAcctsDlg::HideAndSuppressMsg(); });
  EXPECT_FALSE(Look());
  FromWorker([&] { CLoadingAcctsDlg::Show(textB, -1); });
  EXPECT_TRUE(Look());
}

TEST_F(LoadingWindow, ALongTextWidensTheWindowOnBothSidesAndAShortOneLeavesIt) {
  OnQueue([] { CLoadingAcctsDlg::Show("Short", -1); });
  const std::optional<Seen> first = Look();
  ASSERT_TRUE(first);
  const std::string wide =
      "Loading cached activity: account BANK01;BRANCH0001;CUSTOMER00012345;ACCOUNT000000012345 and a little more";
  OnQueue([&] { CLoadingAcctsDlg::ShowWithProgress(wide.c_str(), 0, 10, 5, -1); });
  const std::optional<Seen> widened = Look();
  ASSERT_TRUE(widened);
  EXPECT_GT(widened->rect.Width(), first->rect.Width() + 100);
  // left + right is twice the centre, which avoids a division and its rounding. A window from 100
  // to 300 that grows to 50 to 350 keeps the sum 400; growth on one side only, or by an odd number
  // of pixels, changes it.
  EXPECT_EQ(widened->rect.left + widened->rect.right, first->rect.left + first->rect.right) << "the centre stays";
  EXPECT_EQ(widened->rect.top, first->rect.top);
  EXPECT_EQ(widened->rect.Height(), first->rect.Height());
  EXPECT_TRUE(widened->bar.visible);
  EXPECT_EQ(widened->bar.rect.right - widened->bar.rect.left, widened->client.Width()) << "the bar spans the window";
  EXPECT_EQ(widened->bar.rect.bottom, widened->client.bottom);

  OnQueue([] { CLoadingAcctsDlg::Show("Short", -1); });
  const std::optional<Seen> after = Look();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->rect, widened->rect) << "never shrinks";
  EXPECT_FALSE(after->bar.visible) << "a show without progress hides the bar";
}

TEST_F(LoadingWindow, TheWindowSitsBelowTheLoginWindowOfItsHostOrElseTheSplash) {
  // The anchors are windows of the test's thread.
  HWND splash = CreateWindowEx(0, WC_STATIC, "RarUzoSplash", WS_POPUP | WS_VISIBLE, 300, 200, 400, 250, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(splash);
  ZorDialogTemplate login{};
  login.resourceId = 1;
  login.caption = "Enter Your User Information";
  login.width = 200;
  login.height = 100;
  login.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  HWND dialog = ZorCreateDialog(login, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_TRUE(dialog);
  ShowWindow(dialog, SW_SHOW);
  RECT splashRect, loginRect;
  GetWindowRect(splash, &splashRect);
  GetWindowRect(dialog, &loginRect);

  // Both anchors are visible in all three cases, so the host id alone decides. Host 1 gets the
  // login window; -1 and 6 get the splash although the login window is open too.
  struct Case {
    LONG hostId;
    LONG below;
  } cases[] = {{-1, splashRect.bottom}, {1, loginRect.bottom}, {6, splashRect.bottom}};
  for (const Case& c : cases) {
    ASSERT_EQ(client->put_HostId(c.hostId), S_OK);
    OnQueue([] { CLoadingAcctsDlg::Show("Connecting to order server...", -1); });
    const std::optional<Seen> seen = Look();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->rect.top, c.below) << "host " << c.hostId;
    // Closed after each case, so the next one measures a newly opened window and not one still
    // standing at the previous anchor.
    OnQueue([] { CLoadingAcctsDlg::Hide(); });
  }

  // A hidden anchor leaves the centred window where it is.
  ShowWindow(splash, SW_HIDE);
  ASSERT_EQ(client->put_HostId(-1), S_OK);
  OnQueue([] { CLoadingAcctsDlg::Show("Connecting to order server...", -1); });
  const std::optional<Seen> centred = Look();
  ASSERT_TRUE(centred);
  // For a centred window top + bottom equals the screen height: on 1080 lines a window 60 high
  // runs from 510 to 570, and the sum is 1080. The tolerance of 2 on the sum allows the centre to
  // be one pixel off.
  EXPECT_NEAR(centred->rect.top + centred->rect.bottom, GetSystemMetrics(SM_CYSCREEN), 2);
  // A window can be destroyed only by the thread that created it, which for both anchors is this
  // one.
  DestroyWindow(dialog);
  DestroyWindow(splash);
}

TEST_F(LoadingWindow, ProgressMovesWithThePositionAcrossTheSpan) {
  struct Case {
    int lower, upper;
    // The positions of a case are sent in this order to the same window, so each starts from the
    // bar the previous one left. The percentage is (position - lower) * 100 / (upper - lower),
    // rounded down: 49999999 of 50000000 gives 99, not 100. In the last case 550 gives 50, and
    // 400, below the bound, leaves it at 50.
    std::vector<std::pair<int, int>> positionPercent;
  } cases[] = {
      {1000, 1100, {{1000, 0}, {1050, 50}, {1100, 100}}},
      // a journal of 50 MB: 100 times a byte position is beyond 32 bits
      {0, 50000000, {{0, 0}, {12500000, 25}, {49999999, 99}, {50000000, 100}}},
      // below the lower bound, or no span: the bar stays
      {10, 10, {{10, 0}, {20, 0}}},
      {500, 600, {{550, 50}, {400, 50}}},
  };
  for (const Case& c : cases) {
    OnQueue([&] { CLoadingAcctsDlg::ShowWithProgress("Loading new activity: account B;BR;C;1", c.lower, c.upper,
                                                    c.lower, -1); });
    for (auto [pos, percent] : c.positionPercent) {
      OnQueue([pos] { CLoadingAcctsDlg::UpdateProgress(pos); });
      const std::optional<Seen> seen = Look();
      ASSERT_TRUE(seen);
      EXPECT_TRUE(seen->bar.visible);
      // The control's own range stays 0 to 100 whatever the span is; the conversion to a
      // percentage happens before the position reaches it.
      EXPECT_EQ(seen->bar.lower, 0);
      EXPECT_EQ(seen->bar.upper, 100);
      EXPECT_EQ(seen->bar.pos, percent) << c.lower << ".." << c.upper << " at " << pos;
    }
  }
  // A new progress starts at its own position, not the last one's.
  FromWorker([] { CLoadingAcctsDlg::ShowWithProgress("Loading cached activity: account B;BR;C;1", 0, 100, 0, -1); });
  // The last case left the bar at 50, so a 0 here cannot be a leftover.
  const std::optional<Seen> restarted = Look();
  ASSERT_TRUE(restarted);
  EXPECT_EQ(restarted->bar.pos, 0);
}

TEST_F(LoadingWindow, ATimeOutHidesTheWindowOnTheTimerClockAndNoTimeOutKeepsIt) {
  OnQueue([] { CLoadingAcctsDlg::Show("Unable to connect to order server.", 4000); });
  ASSERT_TRUE(Look());
  // 3000 of the 4000 milliseconds have passed, so the window must still be open. The 1500 added
  // below make 4500 and take the clock past the time-out.
  clock->Advance(3000);
  ASSERT_TRUE(clock->Settle(10000));
  EXPECT_TRUE(Look());
  clock->Advance(1500);
  // The hiding happens on another thread, some time after Advance has returned, so the check is
  // repeated instead of made once.
  EXPECT_TRUE(zortest::WaitUntil([&] { return !Look(); }));

  // A later show without a time-out stops the running one.
  OnQueue([] { CLoadingAcctsDlg::Show("Reconnecting admin channel...", 100000); });
  OnQueue([] { CLoadingAcctsDlg::Show("Loading account list...", -1); });
  // Twice the first show's time-out. If its timer were still running, it would close the window
  // that the second show now uses.
  clock->Advance(200000);
  ASSERT_TRUE(clock->Settle(10000));
  const std::optional<Seen> kept = Look();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->text, "Loading account list...");
}

TEST_F(LoadingWindow, SilentModeClosesTheWindowAndShowsNothing) {
  OnQueue([] { CLoadingAcctsDlg::Show("Loading account list...", -1); });
  ASSERT_TRUE(Look());
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  // The window was open when silent mode came on and no Hide is called. The check below covers
  // both the open window and this new request.
  FromWorker([] { CLoadingAcctsDlg::Show("Loading account B;BR;C;1", -1); });
  EXPECT_FALSE(Look());
  OnQueue([] { CLoadingAcctsDlg::ShowWithProgress("Loading new activity: account B;BR;C;1", 0, 10, 1, -1); });
  EXPECT_FALSE(Look());
  ASSERT_EQ(client->put_SilentMode(VARIANT_FALSE), S_OK);
  // This text was dropped in silent mode and is shown now, so dropping a request does not suppress
  // its text as the close glyph would.
  OnQueue([] { CLoadingAcctsDlg::Show("Loading account B;BR;C;1", -1); });
  EXPECT_TRUE(Look());
}

TEST_F(LoadingWindow, APictureShowsTheTextInTheHighlightColourOnTheShadowColour) {
  OnQueue([] { CLoadingAcctsDlg::ShowWithProgress("Loading cached activity: account B;BR;C;1", 0, 100, 40, -1); });
  OnQueue([] {
    HWND hwnd = CLoadingAcctsDlg::GetOpenWindow();
    ASSERT_TRUE(hwnd);
    EXPECT_TRUE(zortest::Snapshot(hwnd, "loading-window"));
    // The text is drawn, in the highlight colour, between the left edge and
    // the close glyph, above the bar.
    std::shared_ptr<ZorImage> picture = ZorRenderWindow(hwnd);
    ASSERT_TRUE(picture);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT window, client, bar;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    GetWindowRect(zorui::Find(hwnd, CLoadingAcctsDlg::kProgressId), &bar);
    const int left = origin.x - window.left, top = origin.y - window.top;
    const COLORREF highlight = GetSysColor(COLOR_3DHIGHLIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
    int text = 0, background = 0;
    for (int y = top; y < bar.top - window.top; ++y)
      for (int x = left; x < left + client.right - CLoadingAcctsDlg::kCloseGlyphSize; ++x) {
        const uint32_t p = picture->Pixel(x, y);
        // The picture keeps red in the high byte of the three, a COLORREF keeps it in the low one.
        // The colours are split and compared channel by channel, since the raw values would not
        // match.
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        auto near = [&](COLORREF c, int by) {
          return std::abs(r - GetRValue(c)) <= by && std::abs(g - GetGValue(c)) <= by && std::abs(b - GetBValue(c)) <= by;
        };
        // The text gets the wider tolerance because smoothed letter edges are blends of both
        // colours; the plain background has to match closely. The comparison adds 1 or 0 to the
        // count.
        text += near(highlight, 48);
        background += near(shadow, 8);
      }
    // More than 30 pixels prove that something was drawn. Requiring more background than text
    // excludes an area merely filled with the highlight colour.
    EXPECT_GT(text, 30);
    EXPECT_GT(background, text);
  });
}

// Once the queue thread has ended, whoever drains the queue (a test, a
// program driving the client by hand) sees the queue empty out: a request
// for the window is not passed round for ever.
TEST(LoadingWindowWithoutQueueThread, ARequestIsDroppedNotQueuedAgainAndAgain) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  CComObject<CZorOrderClient>* client = nullptr;
  ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
  client->AddRef();
  // This test has no fixture and no pump. With the queue thread's id at 0, no thread counts as the
  // right one for the window, which is the state in which a request could be queued again each
  // time it is taken.
  theApp.EndProcessMessages();
  ASSERT_EQ(theApp.GetQueueThreadId(), 0u);

  struct Request {
    const char* what;
    std::function<void()> call;
  };
  const Request requests[] = {
      {"show", [] { CLoadingAcctsDlg::Show("Loading account B;BR;C;1", -1); }},
      {"show with progress", [] { CLoadingAcctsDlg::ShowWithProgress("Loading", 0, 10, 5, -1); }},
      {"hide", [] { CLoadingAcctsDlg::Hide(); }},
  };
  // Caps the loop below. A request that queued itself again would otherwise keep it running for
  // ever; with the cap it ends at 5 rounds and fails the check for at most 1.
  constexpr int kRounds = 5;
  for (const Request& request : requests) {
    request.call();
    int rounds = 0;
    while (rounds < kRounds) {
      // The taken message belongs to the caller, and the unique_ptr deletes it after each round.
      // Null means that the queue is empty.
      std::unique_ptr<ZORMessage> next(theApp.GetNextMessage());
      if (!next) break;
      ++rounds;
      client->ProcessMessage(*next);
    }
    EXPECT_LE(rounds, 1) << request.what << ": the queue never drained";
    EXPECT_EQ(CLoadingAcctsDlg::GetOpenWindow(), nullptr) << request.what;
    // Removes what a failed request left behind, so that the next request is counted from an empty
    // queue.
    theApp.EmptyQueues();
  }
  client->DestroyClient(FALSE);
  client->Release();
  theApp.EmptyQueues();
  CoUninitialize();
}

// The Select Account dialog, run by the test thread with a script for the
// user.
class ScriptedUser final : public IZorWindowDriver {
 public:
  // Takes the place of the modal loop: the dialog is open for as long as the script runs. An empty
  // script returns at once, as if the user had given no answer, but the run is still counted.
  void RunModal(HWND dialog) override {
    ++runs;
    if (script) script(dialog);
  }
  std::function<void(HWND)> script;
  int runs = 0;
};

ZorWindowState List(HWND dialog) { return zorui::State(zorui::Find(dialog, CSelectAcctDlg::kListId)); }

struct Result {
  VARIANT_BOOL ok = VARIANT_FALSE;
  std::string key;  // "(none)" for no account
};

class SelectAccount : public accountstest::AccountsFixture {
 protected:
  void SetUp() override {
    AccountsFixture::SetUp();
    // The driver is a pointer to a member of this fixture, so TearDown has to take it out again
    // before the fixture is destroyed.
    ZorSetWindowDriver(&user);
  }
  void TearDown() override {
    ZorSetWindowDriver(nullptr);
    AccountsFixture::TearDown();
  }
  static void SetSortValue(DWORD mode) {
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    ASSERT_TRUE(reg.SetDWORD("SelAcctSort", mode));
  }
  static DWORD SortValue() {
    CZorRegistry reg;
    // 99 is none of the modes the tests store or expect, so a failed read cannot pass for a real
    // value.
    DWORD mode = 99;
    EXPECT_TRUE(reg.Open() && reg.GetDWORD("SelAcctSort", mode));
    return mode;
  }
  // The pointer is borrowed: callers pass it on and do not release it.
  IZorAccount* Face(const std::string& key) { return Account(key).GetZorAccount(); }
  // The call returns after the script has run on this same thread, so scripts can capture the
  // test's locals by reference. The chosen account comes back with a reference of its own, which
  // is released once its key has been read. A null account gives "(none)".
  Result Select(IZorAccount* initial, bool insertAll, std::function<void(HWND)> script) {
    user.script = std::move(script);
    Result r;
    IZorAccount* selected = nullptr;
    EXPECT_EQ(accounts->ShowSelectAcctDlg(initial, insertAll ? VARIANT_TRUE : VARIANT_FALSE, &selected, &r.ok), S_OK);
    r.key = accountstest::KeyOf(selected);
    if (selected) selected->Release();
    return r;
  }
  static void Press(HWND dialog, int id) { EXPECT_TRUE(zorui::Click(zorui::Find(dialog, id))); }

  ScriptedUser user;
};

TEST_F(SelectAccount, LinesFollowTheSortModeWithTheRecentlyUsedFirst) {
  for (const char* key : {"B;BR;C3;A2", "B;BR;C1;A3", "B;BR;C2;A1"}) AddAccount(key);
  ASSERT_EQ(accounts->MRUInsertHead(Face("B;BR;C1;A3")), S_OK);
  // Accounts are added in the order A2, A3, A1, and A3 is the recently used one. Mode 0 puts A3
  // first and leaves the others as added, mode 1 sorts by the last part of the key, mode 2 by the
  // customer part. The unknown value 7 behaves like 0, its radio button included.
  struct Case {
    DWORD stored;
    int radio;
    std::vector<std::string> lines;
  } cases[] = {
      {0, CSelectAcctDlg::kSortRecentId, {"B;BR;C1;A3", "B;BR;C3;A2", "B;BR;C2;A1"}},
      {1, CSelectAcctDlg::kSortAccountId, {"B;BR;C2;A1", "B;BR;C3;A2", "B;BR;C1;A3"}},
      {2, CSelectAcctDlg::kSortCustomerId, {"B;BR;C1;A3", "B;BR;C2;A1", "B;BR;C3;A2"}},
      {7, CSelectAcctDlg::kSortRecentId, {"B;BR;C1;A3", "B;BR;C3;A2", "B;BR;C2;A1"}},
  };
  for (const Case& c : cases) {
    SetSortValue(c.stored);
    // Declared anew for each case, so a script that did not run leaves an empty list and cannot
    // pass on the previous case's lines.
    std::vector<std::string> lines;
    int checked = 0;
    Select(nullptr, false, [&](HWND dialog) {
      lines = List(dialog).items;
      checked = zorui::State(zorui::Find(dialog, c.radio)).checked;
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(lines, c.lines) << "SelAcctSort " << c.stored;
    EXPECT_EQ(checked, BST_CHECKED) << "SelAcctSort " << c.stored;
  }
}

TEST_F(SelectAccount, ASortButtonReordersKeepsTheSelectedLineAndIsRememberedAfterCancel) {
  for (const char* key : {"B;BR;C3;A2", "B;BR;C1;A3", "B;BR;C2;A1"}) AddAccount(key);
  SetSortValue(0);
  std::vector<std::string> lines;
  std::string selected;
  const Result r = Select(Face("B;BR;C1;A3"), true, [&](HWND dialog) {
    // Before the click the selected account is at index 2, behind "All Accounts" and C3;A2;
    // afterwards it is at index 1. Keeping the index instead of the account would select C2;A1.
    Press(dialog, CSelectAcctDlg::kSortCustomerId);
    const ZorWindowState list = List(dialog);
    lines = list.items;
    if (list.selection >= 0) selected = list.items[static_cast<size_t>(list.selection)];
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"All Accounts", "B;BR;C1;A3", "B;BR;C2;A1", "B;BR;C3;A2"}));
  EXPECT_EQ(selected, "B;BR;C1;A3");
  EXPECT_EQ(r.ok, VARIANT_FALSE);
  EXPECT_EQ(r.key, "(none)");
  // The mode is stored although the dialog was cancelled: Cancel gives up the choice of an
  // account, not the sort order.
  EXPECT_EQ(SortValue(), 2u);
}

TEST_F(SelectAccount, PreselectsTheInitialAccountOrAllAccountsElseTheFirstLine) {
  // These two keys come out in the same order by adding, by account and by customer, so the test
  // need not set a sort mode.
  for (const char* key : {"B;BR;C1;1", "B;BR;C2;2"}) AddAccount(key);
  CComObject<CZorAccount>* stranger = nullptr;
  ASSERT_EQ(CComObject<CZorAccount>::CreateInstance(&stranger), S_OK);
  // Takes the reference that keeps the new object alive. The account is never added to the
  // collection, so no line of the dialog stands for it.
  CComPtr<IZorAccount> strangerFace(stranger);
  stranger->Init("X;X;X;9");
  struct Case {
    IZorAccount* initial;
    bool insertAll;
    std::string line;
  } cases[] = {
      {Face("B;BR;C2;2"), false, "B;BR;C2;2"}, {Face("B;BR;C2;2"), true, "B;BR;C2;2"},
      {nullptr, true, "All Accounts"},        {nullptr, false, "B;BR;C1;1"},
      {strangerFace, false, "B;BR;C1;1"},      {strangerFace, true, "All Accounts"},
  };
  for (const Case& c : cases) {
    std::string line;
    Select(c.initial, c.insertAll, [&](HWND dialog) {
      const ZorWindowState list = List(dialog);
      if (list.selection >= 0) line = list.items[static_cast<size_t>(list.selection)];
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(line, c.line) << accountstest::KeyOf(c.initial) << " all " << c.insertAll;
  }
}

TEST_F(SelectAccount, TypingSelectsTheFirstLineHoldingTheTextElseTheNumbersOrTheBeginningsLine) {
  for (const char* key : {"B;BR;C12;7", "B;BR;C1;2", "B;BR;D5;55"}) AddAccount(key);
  // Mode 0 with no recently used account lists the keys as added: C12, C1, D5. This makes C12 the
  // first line that holds "C1".
  SetSortValue(0);
  struct Case {
    std::string typed, line;
  } cases[] = {
      {"C1", "B;BR;C12;7"},       // customer C1's line holds it, but an earlier one does too
      {"55", "B;BR;D5;55"},       // an account number
      {"C1;2", "B;BR;C1;2"},      // a piece of a key
      {"b;br;d5", "B;BR;D5;55"},  // no line holds it: the line that begins so, in any case
      {"ZZZ", "B;BR;C1;2"},       // nothing: the selection stays
  };
  for (const Case& c : cases) {
    std::string line;
    // Each case starts with C1;2 selected, which is the line the unmatched "ZZZ" must leave in
    // place.
    Select(Face("B;BR;C1;2"), false, [&](HWND dialog) {
      EXPECT_TRUE(zorui::Type(zorui::Find(dialog, CSelectAcctDlg::kFindId), c.typed));
      const ZorWindowState list = List(dialog);
      if (list.selection >= 0) line = list.items[static_cast<size_t>(list.selection)];
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(line, c.line) << "typed " << c.typed;
  }
}

TEST_F(SelectAccount, OkOrADoubleClickChoosesTheLineAndCancelNothing) {
  for (const char* key : {"B;BR;C1;1", "B;BR;C2;2"}) AddAccount(key);
  SetSortValue(0);
  // "All Accounts" is inserted, so it has index 0 and the accounts follow at 1 and 2. It is also
  // preselected, which is why Enter or OK alone choose it. Choosing it and cancelling both give no
  // account; the ok flag is what tells them apart.
  struct Case {
    const char* what;
    std::function<void(HWND)> script;
    VARIANT_BOOL ok;
    std::string key;
  } cases[] = {
      {"OK on line 2",
       [](HWND d) {
         zorui::Select(zorui::Find(d, CSelectAcctDlg::kListId), 2);
         Press(d, IDOK);
       },
       VARIANT_TRUE, "B;BR;C2;2"},
      {"Enter on All Accounts", [](HWND) { EXPECT_TRUE(zorui::Key(VK_RETURN)); }, VARIANT_TRUE, "(none)"},
      {"double click on line 1",
       [](HWND d) { EXPECT_TRUE(zorui::DoubleClickItem(zorui::Find(d, CSelectAcctDlg::kListId), 1)); },
       VARIANT_TRUE, "B;BR;C1;1"},
      {"OK on All Accounts", [](HWND d) { Press(d, IDOK); }, VARIANT_TRUE, "(none)"},
      {"Cancel", [](HWND d) { Press(d, IDCANCEL); }, VARIANT_FALSE, "(none)"},
      {"nobody answers", nullptr, VARIANT_FALSE, "(none)"},
  };
  for (const Case& c : cases) {
    const Result r = Select(nullptr, true, c.script);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    EXPECT_EQ(r.key, c.key) << c.what;
  }
}

// A late-bound host gets the chosen account in its own variable, which
// lets go of what it held before.
TEST_F(SelectAccount, ALateBoundHostGetsTheChosenAccountInItsVariable) {
  for (const char* key : {"B;BR;C1;1", "B;BR;C2;2"}) AddAccount(key);
  user.script = [](HWND d) {
    // "All Accounts" is not inserted in this call, so index 1 is the second account. It differs
    // from the one the host's variable holds beforehand, which shows that the variable was
    // replaced.
    zorui::Select(zorui::Find(d, CSelectAcctDlg::kListId), 1);
    Press(d, IDOK);
  };
  IDispatch* dispatch = static_cast<IZorAccounts*>(accounts);
  // Written in lower case on purpose: late-bound names are looked up without regard to case.
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"showselectacctdlg")};
  DISPID id = DISPID_UNKNOWN;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 6);
  CComVariant selected(static_cast<IDispatch*>(Face("B;BR;C1;1")));
  // Invoke takes arguments in reverse: args[2] is the initial account, args[1] the "All Accounts"
  // flag and args[0] the variable for the choice. The method's own result, whether something was
  // chosen, arrives separately in ok.
  VARIANT args[3];  // last first
  for (VARIANT& a : args) VariantInit(&a);
  args[0].vt = VT_BYREF | VT_VARIANT;
  args[0].pvarVal = &selected;
  args[1].vt = VT_BOOL;
  args[1].boolVal = VARIANT_FALSE;
  args[2].vt = VT_DISPATCH;
  // Borrowed as well. The array holds plain VARIANTs that are not cleared, so no reference is
  // given up for it.
  args[2].pdispVal = Face("B;BR;C1;1");
  DISPPARAMS params{args, nullptr, 3, 0};
  CComVariant ok;
  ASSERT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &ok, nullptr, nullptr), S_OK);
  ASSERT_EQ(ok.vt, VT_BOOL);
  EXPECT_EQ(ok.boolVal, VARIANT_TRUE);
  ASSERT_EQ(selected.vt, VT_DISPATCH);
  CComPtr<IZorAccount> account;
  ASSERT_EQ(selected.pdispVal->QueryInterface(&account), S_OK);
  EXPECT_EQ(accountstest::KeyOf(account), "B;BR;C2;2");
  EXPECT_EQ(user.runs, 1);
}

// With no accounts nothing can be chosen: OK answers FALSE, whether the
// "No Accounts" or the "All Accounts" line was selected.
TEST_F(SelectAccount, WithNoAccountsOkChoosesNothing) {
  for (bool insertAll : {false, true}) {
    ZorWindowState list;
    const Result r = Select(nullptr, insertAll, [&](HWND dialog) {
      list = List(dialog);
      Press(dialog, IDOK);
    });
    const std::vector<std::string> expected =
        insertAll ? std::vector<std::string>{"All Accounts", "No Accounts"} : std::vector<std::string>{"No Accounts"};
    EXPECT_EQ(list.items, expected);
    EXPECT_EQ(list.selection, 0);
    // With accounts present, OK on "All Accounts" answers TRUE; here the same line answers FALSE
    // because it stands for nothing.
    EXPECT_EQ(r.ok, VARIANT_FALSE) << "all " << insertAll;
    EXPECT_EQ(r.key, "(none)");
  }
}

TEST_F(SelectAccount, AnAccountThatWentWhileTheDialogWasOpenIsNoChoice) {
  AddAccount("B;BR;C1;1");
  const Result r = Select(nullptr, false, [&](HWND dialog) {
    // The collection is emptied after the list was filled. The line alone is not enough for a
    // choice: its account must still be there when OK is pressed.
    accounts->EmptyMap();
    Press(dialog, IDOK);
  });
  EXPECT_EQ(r.ok, VARIANT_FALSE);
  EXPECT_EQ(r.key, "(none)");
}

TEST_F(SelectAccount, APictureShowsTheAccountsAndTheControls) {
  for (const char* key : {"B;BR;C1;1", "B;BR;C2;2", "B;BR;C3;3"}) AddAccount(key);
  Select(Face("B;BR;C2;2"), true, [](HWND dialog) {
    EXPECT_TRUE(zorui::Type(zorui::Find(dialog, CSelectAcctDlg::kFindId), "C2"));
    EXPECT_TRUE(zortest::Snapshot(dialog, "select-account"));
    Press(dialog, IDCANCEL);
  });
}

TEST_F(SelectAccount, NullOutputsAreRefused) {
  // Starts as TRUE so that the FALSE below proves the refused call wrote to it.
  VARIANT_BOOL ok = VARIANT_TRUE;
  IZorAccount* selected = nullptr;
  EXPECT_EQ(accounts->ShowSelectAcctDlg(nullptr, VARIANT_FALSE, nullptr, &ok), E_POINTER);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(accounts->ShowSelectAcctDlg(nullptr, VARIANT_FALSE, &selected, nullptr), E_POINTER);
  // Both calls were turned down before a dialog was opened.
  EXPECT_EQ(user.runs, 0);
}

}  // namespace
