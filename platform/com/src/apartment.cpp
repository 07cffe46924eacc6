// CoInitializeEx/CoUninitialize, single-threaded apartments and the waits
// that keep an apartment's thread pumping.
#include "apartment.h"

#include <chrono>

#include "win/handle.h"
#include "win/thread.h"

namespace zorole {
namespace {
const char kWindowClass[] = "ZorOleApartmentWindow";
// Posted to an apartment's window when calls are queued for it.
constexpr UINT kRunQueuedCalls = WM_USER + 0x7A1;

LRESULT ApartmentWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunQueuedCalls) {
    auto* apt = reinterpret_cast<Apartment*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (apt) apt->RunQueued();
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ApartmentWndProc;
    wc.lpszClassName = kWindowClass;
    WNDCLASS existing{};
    return RegisterClass(&wc) != 0 || GetClassInfo(nullptr, kWindowClass, &existing) != 0;
  }();
  return registered;
}

struct ThreadState {
  ZorApartmentKind kind = ZorApartmentKind::None;
  int initCount = 0;
  std::shared_ptr<Apartment> sta;
  ~ThreadState() {
    // A thread that ends inside its apartment leaves it too; its windows
    // go with the thread.
    if (sta) sta->Close(false);
  }
};
thread_local ThreadState t_state;

void Complete(Apartment::Call& call, HRESULT hr) {
  call.result = hr;
  if (call.done) SetEvent(call.done);
}
}  // namespace

Apartment::~Apartment() = default;

bool Apartment::Open() {
  if (!RegisterWindowClass()) return false;
  m_window = CreateWindowEx(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!m_window) return false;
  SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  std::lock_guard<std::mutex> guard(m_lock);
  m_open = true;
  return true;
}

void Apartment::Close(bool destroyWindow) {
  std::deque<std::shared_ptr<Call>> left;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_open) return;
    m_open = false;
    left.swap(m_queue);
  }
  for (auto& call : left) {
    if (call->async)
      call->work();  // releases still have to happen; this is the owner thread
    else
      Complete(*call, RPC_E_DISCONNECTED);
  }
  if (destroyWindow && m_window && IsWindow(m_window)) {
    SetWindowLongPtr(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
  }
  m_window = nullptr;
}

bool Apartment::IsOwnerThread() const { return GetCurrentThreadId() == m_threadId; }

bool Apartment::Enqueue(const std::shared_ptr<Call>& call) {
  bool wake = false;
  HWND window;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_open) return false;
    m_queue.push_back(call);
    wake = !m_wakePosted;
    m_wakePosted = true;
    window = m_window;
  }
  // A full queue still gets the call run by the wake-up already pending.
  if (wake && !PostMessage(window, kRunQueuedCalls, 0, 0)) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_wakePosted = false;
  }
  return true;
}

HRESULT Apartment::CallSync(std::function<HRESULT()> work) {
  if (IsOwnerThread()) return work();
  auto call = std::make_shared<Call>();
  call->work = std::move(work);
  call->done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!call->done) return E_OUTOFMEMORY;
  HRESULT hr;
  if (!Enqueue(call)) {
    hr = RPC_E_DISCONNECTED;
  } else {
    DWORD index = 0;
    hr = CoWaitForMultipleHandles(0, INFINITE, 1, &call->done, &index);
    if (SUCCEEDED(hr)) hr = call->result;
  }
  CloseHandle(call->done);
  call->done = nullptr;
  return hr;
}

void Apartment::CallAsync(std::function<HRESULT()> work) {
  if (IsOwnerThread()) {
    work();
    return;
  }
  auto call = std::make_shared<Call>();
  call->work = std::move(work);
  call->async = true;
  // The owner thread is gone: nobody else can be using the object any more.
  if (!Enqueue(call)) call->work();
}

void Apartment::RunQueued() {
  for (;;) {
    std::shared_ptr<Call> call;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_queue.empty()) {
        m_wakePosted = false;
        return;
      }
      call = std::move(m_queue.front());
      m_queue.pop_front();
    }
    // No lock while the call runs: it may pump and come back here.
    HRESULT hr = call->work();
    if (!call->async) Complete(*call, hr);
  }
}

std::shared_ptr<Apartment> CurrentSta() { return t_state.sta; }

}  // namespace zorole

using zorole::Apartment;
using zorole::t_state;

HRESULT CoInitializeEx(void*, DWORD coinit) {
  ZorApartmentKind want =
      (coinit & COINIT_APARTMENTTHREADED) ? ZorApartmentKind::SingleThreaded : ZorApartmentKind::MultiThreaded;
  if (t_state.kind != ZorApartmentKind::None) {
    if (t_state.kind != want) return RPC_E_CHANGED_MODE;
    ++t_state.initCount;
    return S_FALSE;
  }
  if (want == ZorApartmentKind::SingleThreaded) {
    auto apt = std::make_shared<Apartment>(GetCurrentThreadId());
    if (!apt->Open()) return E_OUTOFMEMORY;
    t_state.sta = std::move(apt);
  }
  t_state.kind = want;
  t_state.initCount = 1;
  return S_OK;
}

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize() {
  if (t_state.initCount == 0) return;
  if (--t_state.initCount > 0) return;
  if (t_state.sta) {
    t_state.sta->Close(true);
    t_state.sta.reset();
  }
  t_state.kind = ZorApartmentKind::None;
}

ZorApartmentKind ZorCurrentApartment() { return t_state.kind; }

HRESULT CoWaitForMultipleHandles(DWORD flags, DWORD timeout, ULONG count, const HANDLE* handles, DWORD* index) {
  if (!index || (count && !handles) || count > MAXIMUM_WAIT_OBJECTS) return E_INVALIDARG;
  *index = 0;
  BOOL waitAll = (flags & COWAIT_WAITALL) ? TRUE : FALSE;
  if (!t_state.sta) {
    DWORD r = WaitForMultipleObjects(count, handles, waitAll, timeout);
    if (r == WAIT_TIMEOUT) return RPC_S_CALLPENDING;
    if (r >= WAIT_OBJECT_0 + count) return E_FAIL;
    *index = r - WAIT_OBJECT_0;
    return S_OK;
  }
  // In an apartment: keep the thread's messages flowing while waiting, so
  // calls into this apartment (and callbacks of the call we wait for) run.
  bool quit = false;
  int quitCode = 0;
  auto start = std::chrono::steady_clock::now();
  HRESULT hr = S_OK;
  for (;;) {
    DWORD left = INFINITE;
    if (timeout != INFINITE) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      uint64_t ms = static_cast<uint64_t>(spent.count());
      left = ms >= timeout ? 0 : timeout - static_cast<DWORD>(ms);
    }
    DWORD r = quit ? WaitForMultipleObjects(count, handles, waitAll, left)
                   : MsgWaitForMultipleObjectsEx(count, handles, left, QS_ALLINPUT, waitAll ? MWMO_WAITALL : 0);
    if (r == WAIT_TIMEOUT) {
      hr = RPC_S_CALLPENDING;
      break;
    }
    if (r < WAIT_OBJECT_0 + count) {
      *index = r - WAIT_OBJECT_0;
      break;
    }
    if (quit || r != WAIT_OBJECT_0 + count) {
      hr = E_FAIL;
      break;
    }
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The outer loop's to handle: stop pumping and hand it back after the wait.
        quit = true;
        quitCode = static_cast<int>(msg.wParam);
        break;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (quit) PostQuitMessage(quitCode);
  return hr;
}
