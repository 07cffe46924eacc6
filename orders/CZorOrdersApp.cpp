#include "CZorOrdersApp.h"

#include <utility>

#include "CLock.h"
#include "EasternSchedule.h"
#include "WaitWithMessageLoop.h"
#include "com/atlcom.h"
#include "win/clock.h"
#include "win/message.h"
#include "win/thread.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"

// Made before, and destroyed after, every object of default priority: the
// module's load and unload objects call it.
CZorOrdersApp theApp __attribute__((init_priority(1000)));

namespace {
constexpr DWORD kDayMs = 86400000;
// Every kind of input wakes the queue, sent messages (calls into its
// apartment) included.
constexpr DWORD kWakeMask = 0xFF;

// Milliseconds from now to an instant, at least 1 and at most a day and a
// bit: a timer that fires a little early finds the guard false and is armed
// again for the instant itself.
DWORD DelayUntil(int64_t atUnixMs) {
  int64_t delay = atUnixMs - ZorNowUnixMs();
  if (delay < 1) return 1;
  if (delay > 2 * static_cast<int64_t>(kDayMs)) return 2 * kDayMs;
  return static_cast<DWORD>(delay);
}
}  // namespace

CZorOrdersApp::CZorOrdersApp()
    : m_evtMessage(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      m_queue(m_evtMessage),
      m_apiQueue(m_evtMessage) {
  // The timers exist for the module's life, so they can be set from any
  // thread whether or not the queue thread has started yet.
  m_heartbeatTimer.Create(FALSE, nullptr, nullptr);
  m_reconnectTimer.Create(FALSE, nullptr, nullptr);
  m_endJournalingTimer.Create(FALSE, nullptr, nullptr);
  m_rolloverTimer.Create(FALSE, nullptr, nullptr);
  m_pauseTimer.Create(FALSE, nullptr, nullptr);
  CBrandedResources().InitApp(this);
}

CZorOrdersApp::~CZorOrdersApp() {
  // ExitInstance has stopped the threads when the module unloads or the
  // process exits; whatever is left is stopped here without a word, the
  // logging of the process may be gone already. The handles are taken under
  // the thread lock: a thread ending its own final release changes them.
  HANDLE threads[2] = {};
  {
    CLock lock(m_csThread, TRUE);
    if (m_hQueueThread) SetEvent(std::exchange(m_evtQuit, nullptr));
    threads[0] = std::exchange(m_hQueueThread, nullptr);
    threads[1] = std::exchange(m_hEndingThread, nullptr);
  }
  for (HANDLE thread : threads) {
    if (!thread) continue;
    if (GetThreadId(thread) != GetCurrentThreadId()) WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  if (m_evtMessage) CloseHandle(m_evtMessage);
}

BOOL CZorOrdersApp::InitInstance() {
  zd_sev_msg(ZD_TRACE, "CZorOrdersApp::InitInstance");
  CZorRegistry::VerifyCreateSettingsGlobal();
  return TRUE;
}

int CZorOrdersApp::ExitInstance() {
  zd_sev_msg(ZD_TRACE, "CZorOrdersApp::ExitInstance");
  EndProcessMessages();
  // At the process's exit a thread that ended its own final release may
  // still be finishing: the module's objects go only once it has.
  AwaitEndingThread();
  EmptyQueues();
  return 0;
}

int CZorOrdersApp::DoMessageBox(const char* text, UINT type, UINT helpId, UINT doNotAgainId) {
  IOrderQueueClient* client = g_pQueueClient.load();
  if (client && client->IsSilentMode()) return IDOK;
  return CHookedMsgBox::DoMessageBoxDoNotAgain("ZOR Orders", text, type | MB_TOPMOST, helpId, doNotAgainId);
}

int ZorOrdersMessageBox(const char* text, UINT type, UINT helpId, UINT doNotAgainId) {
  return theApp.DoMessageBox(text, type, helpId, doNotAgainId);
}

void CZorOrdersApp::AddToQueue(const ZORMessage& msg) { m_queue.Add(msg); }
void CZorOrdersApp::AddServerMessage(const ZORMessage& msg, uint32_t connection) {
  m_queue.AddFromConnection(msg, connection);
}
ZORMessage* CZorOrdersApp::GetNextMessage() { return m_queue.Take(); }
void CZorOrdersApp::AddToAPIQueue(const ZORMessage& msg) { m_apiQueue.Add(msg); }
ZORMessage* CZorOrdersApp::GetNextAPIMessage() { return m_apiQueue.Take(); }

void CZorOrdersApp::EmptyQueues() {
  CLock lock(m_queue.Section(), TRUE);
  CLock apiLock(m_apiQueue.Section(), TRUE);
  ResetEvent(m_evtMessage);
  m_queue.DeleteAll();
  m_apiQueue.DeleteAll();
}

void AddMsgToQueue(const ZORMessage& msg) { theApp.AddToQueue(msg); }
void AddServerMsgToQueue(const ZORMessage& msg, uint32_t connection) { theApp.AddServerMessage(msg, connection); }
void AddMsgToAPIQueue(const ZORMessage& msg) { theApp.AddToAPIQueue(msg); }

bool CZorOrdersApp::IsQueueThreadRunning() {
  CLock lock(m_csThread, TRUE);
  return m_hQueueThread || (m_hEndingThread && WaitForSingleObject(m_hEndingThread, 0) != WAIT_OBJECT_0);
}

void CZorOrdersApp::AwaitEndingThread() {
  HANDLE ending = nullptr;
  {
    CLock lock(m_csThread, TRUE);
    ending = std::exchange(m_hEndingThread, nullptr);
  }
  if (!ending) return;
  // Not on the thread itself: it ends once its caller returns.
  if (GetThreadId(ending) != GetCurrentThreadId()) AtlWaitWithMessageLoop(ending);
  CloseHandle(ending);
}

void CZorOrdersApp::BeginProcessMessages() {
  {
    CLock lock(m_csThread, TRUE);
    if (m_hQueueThread) return;
  }
  // A thread told to end from within must be gone before the next one
  // starts: it has yet to take its quit event.
  AwaitEndingThread();
  CLock lock(m_csThread, TRUE);
  if (m_hQueueThread) return;
  // Each thread has a quit event of its own (it closes it as it ends), so
  // that a thread still ending never takes the quit meant for the next.
  const HANDLE quit = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  auto* start = new ThreadStart{this, quit};  // the thread's from now on
  DWORD id = 0;
  m_hQueueThread = quit ? CreateThread(nullptr, 0, ProcessMessagesRun, start, 0, &id) : nullptr;
  if (!m_hQueueThread) {
    if (quit) CloseHandle(quit);
    delete start;
    zd_sev_msg(ZD_CRITICAL, "CZorOrdersApp::BeginProcessMessages: unable to create the queue thread");
    return;
  }
  m_evtQuit = quit;
  m_queueThreadId = id;
  zd_sev_msg(ZD_TRACE, "CZorOrdersApp::BeginProcessMessages: queue created in tid 0x%x", id);
}

void CZorOrdersApp::EndProcessMessages() {
  zd_sev_msg(ZD_TRACE, "CZorOrdersApp::EndProcessMessages");
  HANDLE awaited = nullptr;
  {
    CLock lock(m_csThread, TRUE);
    if (m_hQueueThread) {
      HANDLE thread = std::exchange(m_hQueueThread, nullptr);
      SetEvent(std::exchange(m_evtQuit, nullptr));
      zd_sev_msg(ZD_TRACE, "-O- Set queue thread deletion event...");
      if (GetThreadId(thread) != GetCurrentThreadId())
        awaited = thread;
      else
        // The thread ends once its caller returns; the next start waits
        // for it, and the module stays loaded until then.
        m_hEndingThread = thread;
    }
  }
  // Not under the thread lock: the thread may be in the order client's
  // final release (its batch held the last reference), which stops the
  // thread too before the thread can end.
  if (awaited) {
    zd_sev_msg(ZD_TRACE, "-O- Destroying queue thread...");
    AtlWaitWithMessageLoop(awaited);
    zd_sev_msg(ZD_TRACE, "-O- Queue destroyed");
    CloseHandle(awaited);
  }
  EmptyQueues();
}

void CZorOrdersApp::BeginHeartbeat() { m_heartbeatTimer.SetPeriodicRelative(kHeartbeatFirstMs, kHeartbeatPeriodMs); }
void CZorOrdersApp::EndHeartbeat() { m_heartbeatTimer.Cancel(); }
void CZorOrdersApp::StartDelayedReconnect(DWORD ms) { m_reconnectTimer.SetOnceOffRelative(ms); }
void CZorOrdersApp::StopDelayedReconnect() { m_reconnectTimer.Cancel(); }

DWORD CZorOrdersApp::ProcessMessagesRun(void* param) {
  // The order client and its collections are free-threaded: the queue
  // thread calls them directly from the multithreaded apartment.
  HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  auto* start = static_cast<ThreadStart*>(param);
  CZorOrdersApp* self = start->app;
  const HANDLE quit = start->quit;
  delete start;
  self->m_queueThreadId = GetCurrentThreadId();  // before its starter may have stored it
  self->ProcessMessages(quit);
  CloseHandle(quit);
  self->EmptyQueues();
  // Unless a newer thread has taken over meanwhile.
  DWORD mine = GetCurrentThreadId();
  self->m_queueThreadId.compare_exchange_strong(mine, 0);
  if (SUCCEEDED(hr)) CoUninitialize();
  return 0;
}

void CZorOrdersApp::ArmEndJournaling(bool atStart) {
  // A start inside the window ends the day's journaling at once; after
  // that, each firing arms the next day's instant, computed anew so that a
  // change to or from daylight time moves it.
  int64_t now = ZorNowUnixMs();
  if (atStart && zororders::InJournalingWindow(now)) {
    m_endJournalingTimer.SetOnceOffRelative(0);
    return;
  }
  m_endJournalingTimer.SetOnceOffRelative(DelayUntil(zororders::NextEasternInstant(now, 23, 50)));
}

void CZorOrdersApp::ArmRollover() {
  m_rolloverTimer.SetOnceOffRelative(DelayUntil(zororders::NextEasternInstant(ZorNowUnixMs(), 0, 0)));
}

void CZorOrdersApp::Quit(IOrderQueueClient* client) {
  zd_sev_msg(ZD_TRACE, "-O- Destroying Queue");
  if (client) client->OnQueueQuit();
  EmptyQueues();
  zd_sev_msg(ZD_TRACE, "-O- Queue thread returning");
}

bool CZorOrdersApp::PauseAfterBatch(HANDLE quit) {
  m_pauseTimer.SetOnceOffRelative(kBatchSleepMs);
  const HANDLE handles[2] = {quit, m_pauseTimer};
  DWORD which = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
  if (which == WAIT_OBJECT_0) {
    m_pauseTimer.Cancel();
    return false;
  }
  return true;
}

void CZorOrdersApp::ProcessBatch(IOrderQueueClient* client) {
  IUnknown* hold = client ? client->QueueUnknown() : nullptr;
  if (hold) hold->AddRef();
  // One budget for both queues: after 201 messages the event is signalled
  // again, so the thread comes straight back once it has looked at its
  // timers.
  int count = 0;
  bool spent = false;
  while (!spent) {
    ZORMessage* msg = GetNextMessage();
    if (!msg) break;
    if (client) client->ProcessMessage(*msg);
    delete msg;
    if (++count > kBatchBudget) {
      SetEvent(m_evtMessage);
      spent = true;
    }
  }
  // One API message still comes after a server queue that spent the budget.
  for (;;) {
    ZORMessage* msg = GetNextAPIMessage();
    if (!msg) break;
    if (client) client->ProcessAPIMessage(*msg);
    delete msg;
    if (++count > kBatchBudget) {
      SetEvent(m_evtMessage);
      break;
    }
  }
  if (hold) hold->Release();
}

void CZorOrdersApp::ProcessMessages(HANDLE quit) {
  ArmEndJournaling(true);
  ArmRollover();
  const HANDLE handles[6] = {m_evtMessage, m_heartbeatTimer, m_reconnectTimer, quit,
                             m_endJournalingTimer, m_rolloverTimer};
  for (;;) {
    zd_sev_msg(ZD_TRACE, "-O- queue Waiting");
    DWORD which = MsgWaitForMultipleObjects(6, handles, FALSE, INFINITE, kWakeMask);
    IOrderQueueClient* client = g_pQueueClient.load();
    switch (which) {
      case WAIT_OBJECT_0:
        zd_sev_msg(ZD_TRACE, "-O- Processing Messages");
        ProcessBatch(client);
        if (!PauseAfterBatch(quit)) {
          Quit(g_pQueueClient.load());
          return;
        }
        break;
      case WAIT_OBJECT_0 + 1:
        zd_sev_msg(ZD_TRACE, "-O- Processing Heartbeat");
        if (client) client->SendHeartbeat();
        break;
      case WAIT_OBJECT_0 + 2:
        zd_sev_msg(ZD_TRACE, "-O- Reconnecting");
        if (client) client->OnReconnectTimer();
        break;
      case WAIT_OBJECT_0 + 3:
        Quit(client);
        return;
      case WAIT_OBJECT_0 + 4:
        if (zororders::InJournalingWindow(ZorNowUnixMs())) {
          zd_sev_msg(ZD_TRACE, "-O- End journaling.");
          if (client) client->EndAllJournaling();
        }
        ArmEndJournaling(false);
        break;
      case WAIT_OBJECT_0 + 5:
        if (zororders::InRolloverMinute(ZorNowUnixMs())) {
          zd_sev_msg(ZD_TRACE, "-O- Beginning rollover.");
          if (client) client->DoRollover();
        }
        ArmRollover();
        break;
      case WAIT_OBJECT_0 + 6:
        PumpPendingMessages();  // a quit message only ends this pass
        break;
      default:
        break;  // a failed wait: wait again
    }
  }
}
