// What the manager's tests share: threads with message loops of their own
// that run the test's work and deliver the history events, a recorder of
// those events (as connection-point sink and as notify interface) that
// notes the delivering thread, and a manager made from the module's code
// pointed at a test history server.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "CHistSink.h"
#include "CZorHistApp.h"
#include "CZorHistMgr.h"
#include "com/atlcom.h"
#include "idl/zorhist.h"
#include "testservers/hist_server.h"
#include "win/message.h"
#include "win/thread.h"
#include "zortest/plain_peer.h"

namespace histtest {

constexpr auto kBound = std::chrono::seconds(10);

// One delivered event.
struct HistEvent {
  bool error = false;
  LONG requestId = 0;
  LONG code = 0;  // enumHistEventType or enumHistErrorType
  IDispatch* hist = nullptr;  // compared only, never called
  DWORD thread = 0;
  bool viaNotify = false;
};

// Records every event it is given, from the connection point or as the
// notify interface of data objects. Free-threaded; lives on the test's stack.
class EventRecorder : public HistEvents, public IZorHistNotify {
 public:
  void Hist_OnDataEvent(LONG id, IDispatch* hist, LONG evt) override { Add({false, id, evt, hist, 0, false}); }
  void Hist_OnError(LONG id, IDispatch* hist, LONG err) override { Add({true, id, err, hist, 0, false}); }

  HRESULT OnDataEvent(LONG id, IDispatch* hist, enumHistEventType evt) override {
    Add({false, id, evt, hist, 0, true});
    return S_OK;
  }
  HRESULT OnError(LONG id, IDispatch* hist, enumHistErrorType err) override {
    Add({true, id, err, hist, 0, true});
    return S_OK;
  }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IZorHistNotify) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<IZorHistNotify*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }

  // Waits until n events came; all of them.
  std::vector<HistEvent> WaitFor(size_t n) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait_for(guard, kBound, [&] { return events_.size() >= n; });
    return events_;
  }
  std::vector<HistEvent> Events() {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }

  std::atomic<ULONG> refs{0};

 private:
  void Add(HistEvent e) {
    e.thread = GetCurrentThreadId();
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(e);
    changed_.notify_all();
  }
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<HistEvent> events_;
};

// A thread in the multithreaded apartment with its own message loop: Run
// does work there (between messages) and waits for it; the loop delivers
// what is posted to the thread's windows meanwhile.
class LoopThread {
 public:
  LoopThread() {
    thread_ = std::thread([this] { Loop(); });
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait_for(guard, kBound, [&] { return id_ != 0; });
  }
  ~LoopThread() { End(); }
  LoopThread(const LoopThread&) = delete;
  LoopThread& operator=(const LoopThread&) = delete;

  DWORD id() const { return id_; }

  // False when the work did not finish in time.
  bool Run(std::function<void()> work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto* task = new std::function<void()>([work = std::move(work), done, this] {
      work();
      std::lock_guard<std::mutex> guard(lock_);
      *done = true;
      changed_.notify_all();
    });
    if (!PostThreadMessage(id_, kRunMessage, 0, reinterpret_cast<LPARAM>(task))) {
      delete task;
      return false;
    }
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, kBound, [&] { return done->load(); });
  }

  // Ends the loop.
  void End() {
    if (!thread_.joinable()) return;
    PostThreadMessage(id_, kQuitMessage, 0, 0);
    thread_.join();
  }
  // Does the work there, then waits until something is posted to the
  // thread and ends without reading it.
  void RunAndLeaveUnread(std::function<void()> work) {
    if (!thread_.joinable()) return;
    auto* task = new std::function<void()>(std::move(work));
    if (!PostThreadMessage(id_, kLeaveUnreadMessage, 0, reinterpret_cast<LPARAM>(task))) delete task;
    thread_.join();
  }

 private:
  static constexpr UINT kRunMessage = WM_APP + 40;
  static constexpr UINT kQuitMessage = WM_APP + 41;
  static constexpr UINT kLeaveUnreadMessage = WM_APP + 42;

  void Loop() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
    {
      std::lock_guard<std::mutex> guard(lock_);
      id_ = GetCurrentThreadId();
      changed_.notify_all();
    }
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == kRunMessage) {
        std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(msg.lParam));
        (*task)();
      } else if (msg.message == kQuitMessage) {
        break;
      } else if (msg.message == kLeaveUnreadMessage) {
        std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(msg.lParam));
        (*task)();
        // Leaves once a window of the thread has a message waiting.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_POSTMESSAGE);
        break;
      } else {
        DispatchMessage(&msg);
      }
    }
    CoUninitialize();
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::atomic<DWORD> id_{0};
  std::thread thread_;
};

// A manager made from the module's code (as its class factory makes it),
// its events recorded.
class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_EQ(CZorHistMgr::_CreatorClass::CreateInstance(nullptr, IID_IZorHistMgr, reinterpret_cast<void**>(&mgr.p)),
              S_OK);
    mgr->QueryInterface(IID_IZorHistMgrPriv, reinterpret_cast<void**>(&priv.p));
    ASSERT_TRUE(priv);
    ASSERT_EQ(sink.DispEventAdvise(mgr), S_OK);
  }
  void TearDown() override {
    if (mgr) sink.DispEventUnadvise(mgr);
    priv.Release();
    mgr.Release();
    CoUninitialize();
  }

  // Points the manager at the server, as the session manager does.
  void UseServer(const testservers::HistServer& server) {
    priv->put_RemoteAddress(CComBSTR(server.endpoint()));
    priv->put_UserName(CComBSTR(testservers::kHistTestUser));
    priv->put_Password(CComBSTR(testservers::kHistTestPassword));
  }
  // A port with nothing listening on it.
  void UseRefusingAddress() { priv->put_RemoteAddress(CComBSTR(refusing.endpoint().c_str())); }

  RefusingPort refusing;
  EventRecorder events;
  CHistSink<EventRecorder> sink{&events, FALSE};
  CComPtr<IZorHistMgr> mgr;
  CComPtr<IZorHistMgrPriv> priv;
};

// A day-bar request of the symbol from the calling thread.
inline HRESULT RequestDays(IZorHistDayBar* days, const char* symbol, LONG requestId) {
  return days->SendRequest(CComBSTR(symbol), requestId, 0, 0, 0, 100, VARIANT_FALSE);
}

inline IDispatch* DispatchOf(IZorHistBase* object) {
  CComPtr<IDispatch> dispatch;
  object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch.p));
  return dispatch.p;  // its identity only
}

}  // namespace histtest
