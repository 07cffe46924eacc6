#include "CTimerQueue.h"

#include <cmath>
#include <cstdio>

#include "CLock.h"
#include "com/oledate.h"
#include "runtime_log.h"
#include "win/clock.h"
#include "win/thread.h"
#include "win/threadpool_timer.h"
#include "win/unload.h"
#include "zddll.h"

namespace {

// The module's live timers: serial -> event and its system timer. The
// registration reference keeps every event in it alive.
struct LiveTimer {
  CTimerQueueEvent* event;
  HANDLE timer;
};

struct ModuleTimers {
  CSection sect;
  std::unordered_map<uint64_t, LiveTimer> live;
};

// Not a static object: a pool thread may still be firing while a process
// exits and its statics are destroyed. Freed when the module unloads.
ModuleTimers& Module() {
  static ModuleTimers* timers = [] {
    auto* t = new ModuleTimers;
    ZorAtUnload([](void* p) { delete static_cast<ModuleTimers*>(p); }, t);
    return t;
  }();
  return *timers;
}

constexpr size_t kLiveBuckets = 10007;
constexpr size_t kQueueBuckets = 101;
// The largest number of seconds whose milliseconds fit 32 bits.
constexpr int64_t kMaxDueSeconds = 4294967;
constexpr double kMsPerDay = 86400000.0;
// Instants a calendar can show lie well within this many milliseconds of 1970.
constexpr double kMsRange = 1e15;

void* SerialParameter(uint64_t serial) { return reinterpret_cast<void*>(static_cast<uintptr_t>(serial)); }

}  // namespace

CTimerQueue::CTimerQueue() {
  zd_sev_msg(ZD_DEBUG, "CTimerQueue(%x)", LogHex(this));
  ModuleTimers& module = Module();
  CLock lock(module.sect, TRUE);
  if (module.live.bucket_count() < kLiveBuckets) module.live.rehash(kLiveBuckets);
  m_events.rehash(kQueueBuckets);
}

CTimerQueue::~CTimerQueue() {
  zd_sev_msg(ZD_DEBUG, "~CTimerQueue(%x)", LogHex(this));
  ModuleTimers& module = Module();
  // The table is taken whole before its timers are deleted, so the deletions
  // never change a table being walked; repeated for timers that a listener
  // added meanwhile.
  for (;;) {
    std::unordered_map<DWORD, CTimerQueueEvent*> events;
    {
      CLock lock(module.sect, TRUE);
      events.swap(m_events);
    }
    if (events.empty()) break;
    for (auto& [id, event] : events) {
      TZorPtr<CTimerQueueEvent> hold(event);
      DeleteTimer(event, FALSE);
    }
  }
  zd_sev_msg(ZD_DEBUG, "~CTimerQueue(%x) return", LogHex(this));
}

TZorPtr<CTimerQueueEvent> CTimerQueue::CreateTimer(ITimedEventListener* listener, DWORD dwUserInfo1,
                                                   DWORD dwUserInfo2, DWORD dueMs, DWORD periodMs, DWORD flags) {
  ModuleTimers& module = Module();
  // Held until the tables are filled, so a timer that fires at once waits in
  // TimerProc until it can be found.
  CLock lock(module.sect, TRUE);
  auto mapped = m_events.find(dwUserInfo1);
  if (mapped != m_events.end()) {
    zd_sev_msg(ZD_WARNING, "CTimerQueue::CreateTimer, dwUserInfo1=%d already mapped to event %x,%x",
               static_cast<int>(dwUserInfo1), LogHex(mapped->second), LogHex(mapped->second->GetTimerHandle()));
    return nullptr;
  }
  TZorPtr<CTimerQueueEvent> event(new CTimerQueueEvent(this, listener, dwUserInfo1, dwUserInfo2, dueMs, periodMs));
  HANDLE timer = nullptr;
  if (!CreateTimerQueueTimer(&timer, nullptr, TimerProc, SerialParameter(event->GetSerial()), dueMs, periodMs,
                             flags)) {
    zd_sev_msg(ZD_CRITICAL, "CreateTimerQueueTimer failed - GetLastError() returns 0x%x", GetLastError());
    return nullptr;
  }
  zd_sev_msg(ZD_DEBUG,
             "CTimerQueue::CreateTimer (%x) created CTimerQueueEvent %x, hTimer=%x, due=%d, period=%d, userinfo=%d "
             "tid=%x",
             LogHex(this), LogHex(event), LogHex(timer), static_cast<int>(dueMs), static_cast<int>(periodMs),
             static_cast<int>(dwUserInfo1), GetCurrentThreadId());
  CTimerQueueEvent* raw = event;
  raw->AddRef();  // the registration's
  raw->SetTimerHandle(timer);
  module.live.emplace(raw->GetSerial(), LiveTimer{raw, timer});
  m_events.emplace(dwUserInfo1, raw);
  return event;
}

TZorPtr<CTimerQueueEvent> CTimerQueue::CreateTimer(ITimedEventListener* listener, DWORD dwUserInfo1,
                                                   DWORD dwUserInfo2, CTime due, DWORD periodMs, DWORD flags) {
  return CreateTimerAt(listener, dwUserInfo1, dwUserInfo2, static_cast<double>(due.GetTime()) * 1000.0, true,
                       periodMs, flags);
}

TZorPtr<CTimerQueueEvent> CTimerQueue::CreateTimer(ITimedEventListener* listener, DWORD dwUserInfo1,
                                                   DWORD dwUserInfo2, const CZorDateTime& due, DWORD periodMs,
                                                   DWORD flags) {
  return CreateTimerAt(listener, dwUserInfo1, dwUserInfo2, (due.GetDATE() - kUnixEpochAsDate) * kMsPerDay, false,
                       periodMs, flags);
}

TZorPtr<CTimerQueueEvent> CTimerQueue::CreateTimerAt(ITimedEventListener* listener, DWORD dwUserInfo1,
                                                     DWORD dwUserInfo2, double dueUnixMs, bool local,
                                                     DWORD periodMs, DWORD flags) {
  const double waitMs = dueUnixMs - static_cast<double>(ZorNowUnixMs());
  if (!(waitMs < static_cast<double>(kMaxDueSeconds) * 1000.0)) {
    SYSTEMTIME st{};
    char text[32] = "?";
    if (dueUnixMs > -kMsRange && dueUnixMs < kMsRange &&
        ZorUnixMsToSystemTime(static_cast<int64_t>(dueUnixMs), local, &st))
      std::snprintf(text, sizeof text, "%02u:%02u:%02u", st.wHour, st.wMinute, st.wSecond);
    zd_sev_msg(ZD_WARNING,
               "CTimerQueue::CreateTimer (%x) failed due to timeDue overflow, due=%s, period=%d, userinfo=%d tid=%x",
               LogHex(this), text, static_cast<int>(periodMs), static_cast<int>(dwUserInfo1), GetCurrentThreadId());
    return nullptr;
  }
  // A time already past, also one earlier in the current second, is due now.
  const DWORD ms = waitMs > 0 ? static_cast<DWORD>(std::llround(waitMs)) : 0;
  zd_sev_msg(ZD_TRACE, "setting timer with interval %d ms (%d.%03d sec)", static_cast<int>(ms),
             static_cast<int>(ms / 1000), static_cast<int>(ms % 1000));
  return CreateTimer(listener, dwUserInfo1, dwUserInfo2, ms, periodMs, flags);
}

BOOL CTimerQueue::DoesTimerExist(DWORD dwUserInfo1) {
  CLock lock(Module().sect, TRUE);
  return m_events.count(dwUserInfo1) ? TRUE : FALSE;
}

TZorPtr<CTimerQueueEvent> CTimerQueue::GetTimerQueueEventByUserInfo1(DWORD dwUserInfo1) {
  CLock lock(Module().sect, TRUE);
  auto it = m_events.find(dwUserInfo1);
  return it == m_events.end() ? nullptr : it->second;
}

BOOL CTimerQueue::DeleteTimerByUserInfo1(DWORD dwUserInfo1, BOOL wait) {
  TZorPtr<CTimerQueueEvent> event;
  {
    CLock lock(Module().sect, TRUE);
    zd_sev_msg(ZD_DEBUG, "CTimerQueue::DeleteTimerByUserInfo1(%d) tid=%x", static_cast<int>(dwUserInfo1),
               GetCurrentThreadId());
    auto it = m_events.find(dwUserInfo1);
    if (it == m_events.end()) {
      zd_sev_msg(ZD_DEBUG, "CTimerQueue::DeleteTimerByUserInfo1: failed to find event id %d",
                 static_cast<int>(dwUserInfo1));
      return FALSE;
    }
    event = it->second;
  }
  // Outside the lock: a deletion that waits must not hold it while a firing
  // of this timer waits for it.
  return DeleteTimer(event, wait);
}

BOOL CTimerQueue::DeleteTimer(CTimerQueueEvent* event, BOOL wait) {
  if (!event) return FALSE;
  ModuleTimers& module = Module();
  zd_sev_msg(ZD_DEBUG, "CTimerQueue::DeleteTimer(%x,%x,%d)", LogHex(event), LogHex(event->GetTimerHandle()),
             static_cast<int>(event->GetUserInfo1()));
  TZorPtr<CTimerQueueEvent> hold(event);  // across the system call below
  HANDLE timer;
  {
    CLock lock(module.sect, TRUE);
    auto live = module.live.find(event->GetSerial());
    if (live == module.live.end() || live->second.timer != event->GetTimerHandle()) {
      zd_sev_msg(ZD_DEBUG, "CTimerQueue::DeleteTimer: failed to resolve hTimer=%x!", LogHex(event->GetTimerHandle()));
      return FALSE;
    }
    timer = live->second.timer;
    module.live.erase(live);
    CTimerQueue* parent = event->GetParent();
    auto mine = parent->m_events.find(event->GetUserInfo1());
    if (mine != parent->m_events.end() && mine->second == event) parent->m_events.erase(mine);
    event->Release();  // the registration's
  }
  // Unregistered first: a firing that comes meanwhile finds nothing to call.
  const BOOL ok = DeleteTimerQueueTimer(nullptr, timer, wait ? INVALID_HANDLE_VALUE : nullptr);
  if (!ok && GetLastError() != ERROR_IO_PENDING)
    zd_sev_msg(ZD_WARNING, "CTimerQueue::DeleteTimer: DeleteTimerQueueTimer(%x) failed. GetLastError() returned %x",
               LogHex(timer), GetLastError());
  return ok;
}

bool CTimerQueue::SystemTimersInUse() { return IsTimerCallbackInUse(&TimerProc); }

void CTimerQueue::TimerProc(void* parameter, BOOLEAN) {
  const uint64_t serial = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parameter));
  ModuleTimers& module = Module();
  zd_sev_msg(ZD_DEBUG, "CTimerQueue::TimerProc wait lock sm_sect for  %x tid=%x", LogHex(parameter),
             GetCurrentThreadId());
  CLock lock(module.sect, TRUE);
  zd_sev_msg(ZD_DEBUG, "CTimerQueue::TimerProc locked sm_sect for  %x", LogHex(parameter));
  auto live = module.live.find(serial);
  if (live == module.live.end() || live->second.event->GetTimerHandle() != live->second.timer) {
    zd_sev_msg(ZD_WARNING, "CTimerQueue::TimerProc, unable to resolve event %x", LogHex(parameter));
  } else {
    TZorPtr<CTimerQueueEvent> event(live->second.event);
    const HANDLE timer = live->second.timer;
    zd_sev_msg(ZD_DEBUG, "CTimerQueue::TimerProc unlocking sm_sect for %x", LogHex(event));
    // The firing holds the listener itself, taken while the event is still
    // registered, for as long as the listener runs.
    ITimedEventListener* listener = event->GetListener();
    if (listener) listener->AddRef();
    lock.Unlock();  // the listener runs without the lock
    zd_sev_msg(ZD_DEBUG, "CTimerQueue::TimerProc firing %x,%x,%d", LogHex(event), LogHex(timer),
               static_cast<int>(event->GetUserInfo1()));
    event->Fire();
    if (listener) listener->Release();
  }
  zd_sev_msg(ZD_DEBUG, "CTimerQueue::TimerProc returning for  %x", LogHex(parameter));
}
