// The quote sink of the dialogs: quotes given to it on other threads reach
// the window's own thread, the newest per symbol, and nothing reaches a
// window whose sink was detached, while the quote server's reference on the
// sink stays safe to use.
#include <gtest/gtest.h>

#include <zortest/pump_until.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "WindowQuoteSink.h"
#include "com/bstr.h"

namespace {

using namespace std::chrono_literals;

constexpr UINT kArrived = WM_APP + 7;

struct Delivery {
  std::string symbol;
  double last;
  DWORD thread;
};

// A message-only window whose handler takes the sink's quotes.
class SinkWindow {
 public:
  SinkWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = &SinkWindow::Proc;
    wc.lpszClassName = "WindowQuoteSinkTest";
    RegisterClass(&wc);
    hwnd = CreateWindowEx(0, "WindowQuoteSinkTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    sink = CWindowQuoteSink::Create(hwnd, kArrived);
  }
  ~SinkWindow() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    sink->Release();
  }

  HWND hwnd = nullptr;
  CWindowQuoteSink* sink = nullptr;
  std::vector<Delivery> delivered;
  int posts = 0;

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SinkWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (message != kArrived || !self) return DefWindowProc(hwnd, message, wParam, lParam);
    ++self->posts;
    for (const auto& q : self->sink->TakeQuotes())
      self->delivered.push_back({ZorUtf8FromBstr(q->bstrSymbol), q->dLast, GetCurrentThreadId()});
    return 0;
  }
};

void Give(IZorQuotesNotify* sink, const char* symbol, double last) {
  QUOTERECORD record{};
  record.bstrSymbol = ZorBstrFromUtf8(symbol);
  record.bstrMarket = ZorBstrFromUtf8("Q");
  record.dLast = last;
  EXPECT_EQ(sink->OnQuoteData(&record), S_OK);
  // The sink keeps copies: the caller frees its own record at once.
  SysFreeString(record.bstrSymbol);
  SysFreeString(record.bstrMarket);
}

void OnAnotherThread(const std::function<void()>& work) {
  std::thread other(work);
  other.join();
}

TEST(WindowQuoteSink, QuotesFromAnotherThreadArriveOnTheWindowsThreadNewestPerSymbol) {
  SinkWindow window;
  OnAnotherThread([&] {
    Give(window.sink, "IBM", 10);
    Give(window.sink, "MSFT", 20);
    Give(window.sink, "IBM", 11);
  });
  ASSERT_TRUE(zortest::PumpUntil([&] { return window.posts > 0; }, 10s));
  ASSERT_EQ(window.delivered.size(), 2u);
  EXPECT_EQ(window.delivered[0].symbol, "IBM");
  EXPECT_EQ(window.delivered[0].last, 11);
  EXPECT_EQ(window.delivered[1].symbol, "MSFT");
  for (const Delivery& d : window.delivered) EXPECT_EQ(d.thread, GetCurrentThreadId());
  EXPECT_EQ(window.posts, 1);  // one post for the three quotes

  // Later quotes post again.
  OnAnotherThread([&] { Give(window.sink, "IBM", 12); });
  ASSERT_TRUE(zortest::PumpUntil([&] { return window.delivered.size() == 3; }, 10s));
  EXPECT_EQ(window.delivered[2].last, 12);
}

TEST(WindowQuoteSink, ADetachedSinkKeepsNothingAndOutlivesItsWindow) {
  IZorQuotesNotify* held = nullptr;
  {
    SinkWindow window;
    window.sink->QueryInterface(IID_IZorQuotesNotify, reinterpret_cast<void**>(&held));
    ASSERT_NE(held, nullptr);
    OnAnotherThread([&] { Give(held, "IBM", 10); });
    window.sink->Detach();
    EXPECT_TRUE(window.sink->TakeQuotes().empty());
    OnAnotherThread([&] { Give(held, "IBM", 11); });
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_TRUE(window.delivered.empty());
  }
  // The quote server's reference: the window has gone, the sink has not.
  OnAnotherThread([&] { Give(held, "IBM", 12); });
  EXPECT_EQ(held->Release(), 0u);
}

}  // namespace
