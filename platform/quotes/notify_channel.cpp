#include "notify_channel.h"

#include <string>

#include "win/thread.h"

namespace zorquotes {
namespace {

constexpr UINT kWake = WM_USER + 0x51;
constexpr UINT kClose = WM_USER + 0x52;

// Every window this module made that may still exist, to its channel. The
// module unloads only once none is left, so the map lives as long as the
// module does and goes with it.
std::mutex g_windowsLock;
std::map<HWND, std::weak_ptr<NotifyChannel>>& Windows() {
  static std::map<HWND, std::weak_ptr<NotifyChannel>> windows;
  return windows;
}

// The class name carries the procedure's address, so that a copy of the
// module loaded anew registers its own class instead of finding a stale one.
const char* ClassName(WNDPROC proc) {
  static const std::string name = "ZorQuotesNotify@" + std::to_string(reinterpret_cast<uintptr_t>(proc));
  static const bool registered = [&] {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name.c_str();
    WNDCLASS existing{};
    return RegisterClass(&wc) != 0 || GetClassInfo(nullptr, name.c_str(), &existing) != 0;
  }();
  return registered ? name.c_str() : nullptr;
}

}  // namespace

std::shared_ptr<NotifyChannel> NotifyChannel::Create(std::weak_ptr<NotifyTarget> target) {
  const char* cls = ClassName(WindowProc);
  if (!cls) return nullptr;
  std::shared_ptr<NotifyChannel> channel(new NotifyChannel(std::move(target), GetCurrentThreadId()));
  HWND hwnd = CreateWindowEx(0, cls, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  channel->m_window = hwnd;
  std::lock_guard<std::mutex> guard(g_windowsLock);
  Windows()[hwnd] = channel;
  return channel;
}

NotifyChannel::~NotifyChannel() {
  // Only the owner thread may destroy the window: ask it to. A window whose
  // thread has gone leaves its entry to LiveWindows to purge.
  if (m_window) PostMessage(m_window, kClose, 0, 0);
}

bool NotifyChannel::Alive() const { return IsWindow(m_window) != FALSE; }

size_t NotifyChannel::LiveWindows() {
  std::lock_guard<std::mutex> guard(g_windowsLock);
  auto& windows = Windows();
  for (auto it = windows.begin(); it != windows.end();)
    it = IsWindow(it->first) ? std::next(it) : windows.erase(it);
  return windows.size();
}

void NotifyChannel::Post(Notification n) {
  bool wake;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (n.flag == kLevel1) {
      auto pending = m_pendingQuotes.find(n.symbol);
      if (pending != m_pendingQuotes.end()) {
        *pending->second = std::move(n);
        return;
      }
    }
    if (m_queue.size() >= kMaxPending) return;
    auto item = std::make_shared<Notification>(std::move(n));
    if (item->flag == kLevel1) m_pendingQuotes[item->symbol] = item;
    m_queue.push_back(std::move(item));
    wake = !m_wakePosted;
    m_wakePosted = true;
  }
  if (wake && !PostMessage(m_window, kWake, 0, 0)) {
    // The thread has gone (or its queue is full and a wake-up is pending
    // there already); nothing queued here would be delivered otherwise.
    std::lock_guard<std::mutex> guard(m_lock);
    m_wakePosted = false;
    if (!IsWindow(m_window)) {
      m_queue.clear();
      m_pendingQuotes.clear();
    }
  }
}

void NotifyChannel::RunQueued() {
  std::shared_ptr<NotifyTarget> target = m_target.lock();
  for (;;) {
    std::shared_ptr<Notification> item;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_queue.empty()) {
        m_wakePosted = false;
        return;
      }
      item = std::move(m_queue.front());
      m_queue.pop_front();
      if (item->flag == kLevel1) m_pendingQuotes.erase(item->symbol);
    }
    // No lock while the subscriber runs: it may pump, advise or unadvise.
    if (target) target->DeliverOnThread(*item, this);
  }
}

LRESULT NotifyChannel::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWake) {
    std::shared_ptr<NotifyChannel> channel;
    {
      std::lock_guard<std::mutex> guard(g_windowsLock);
      auto it = Windows().find(hwnd);
      if (it != Windows().end()) channel = it->second.lock();
    }
    if (channel) channel->RunQueued();
    return 0;
  }
  if (message == kClose) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    std::lock_guard<std::mutex> guard(g_windowsLock);
    Windows().erase(hwnd);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace zorquotes
