/*
 * Holds the module's application object and runs one queue thread that does timed and requested
 * work for the session manager. Other threads only set timers or events; ProcessMessages waits on
 * these and on its own message queue, then calls the manager that g_pComMgr holds at that moment,
 * which may be none. BeginProcessMessages and EndProcessMessages start and stop the thread under
 * m_queueLock. Message boxes raised through the object are suppressed in silent mode.
 */
#include "CZorComApp.h"

#include <cstdlib>

#include "CLock.h"
#include "CZorComMgr.h"
#include "ComResources.h"
#include "DisclaimerPage.h"
#include "WaitWithMessageLoop.h"
#include "com/atlcom.h"
#include "win/clock.h"
#include "win/message.h"
#include "win/thread.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"

CZorComApp theApp;

namespace {
constexpr DWORD kHeartbeatMs = 60000;
// Every kind of input wakes the queue, sent messages (calls into its
// apartment) included.
constexpr DWORD kWakeMask = 0xFF;
}  // namespace

CZorComApp::CZorComApp()
    : m_evtQuit(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      m_evtShowMATGroupMgrDlg(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {
  // The timers exist for the module's life, so they can be set from any
  // thread whether or not the queue thread has started yet.
  m_heartbeatTimer.Create(0, nullptr, nullptr);
  m_reconnectTimer.Create(0, nullptr, nullptr);
  CBrandedResources().InitApp(this);
}

CZorComApp::~CZorComApp() {
  // The queue thread waits on the events, so it must end before they are closed.
  EndProcessMessages();
  if (m_evtQuit) CloseHandle(m_evtQuit);
  if (m_evtShowMATGroupMgrDlg) CloseHandle(m_evtShowMATGroupMgrDlg);
}

BOOL CZorComApp::InitInstance() {
  zd_sev_msg(ZD_TRACE, "CZorComApp::InitInstance");
  CZorRegistry::VerifyCreateSettingsGlobal();
  std::srand(static_cast<unsigned>(ZorNowUnixMs() / 1000));
  RegisterDisclaimerPage(AfxGetResourceHandle());
  return TRUE;
}

int CZorComApp::ExitInstance() {
  zd_sev_msg(ZD_TRACE, "CZorComApp::ExitInstance");
  return 0;
}

int CZorComApp::DoMessageBox(const char* text, UINT style, UINT helpId) {
  CZorComMgr* mgr = g_pComMgr.load();
  // In silent mode nothing is shown and the caller gets the answer OK.
  if (mgr && mgr->IsSilentMode()) return IDOK;
  return CHookedMsgBox::DoMessageBox("ZOR Corvintal", text, style | MB_TOPMOST, helpId, -1, nullptr);
}

int ZorComMessageBox(const char* text, UINT style, UINT helpId) { return theApp.DoMessageBox(text, style, helpId); }

void CZorComApp::BeginProcessMessages() {
  CLock lock(m_queueLock, TRUE);
  if (m_hQueueThread) return;
  DWORD id = 0;
  m_hQueueThread = CreateThread(nullptr, 0, ProcessMessagesRun, this, 0, &id);
  if (!m_hQueueThread) {
    zd_sev_msg(ZD_CRITICAL, "CZorComApp::BeginProcessMessages: unable to create the queue thread");
    return;
  }
  m_queueThreadId = id;
  zd_sev_msg(ZD_TRACE, "CZorComApp::BeginProcessMessages: queue created in tid 0x%x", id);
}

void CZorComApp::EndProcessMessages() {
  zd_sev_msg(ZD_TRACE, "CZorComApp::EndProcessMessages");
  CLock lock(m_queueLock, TRUE);
  if (!m_hQueueThread) return;
  HANDLE thread = m_hQueueThread;
  DWORD id = GetThreadId(thread);
  // The event stays set until a wait takes it, so a quit signalled before the thread reaches its
  // wait is not lost.
  SetEvent(m_evtQuit);
  zd_sev_msg(ZD_TRACE, "-C- Set queue thread deletion event...");
  // The queue thread cannot wait for its own end; called there, this leaves the signal set, and
  // the loop ends when control returns to it.
  if (id != GetCurrentThreadId()) {
    zd_sev_msg(ZD_TRACE, "-C- Waiting for queue thread end...");
    // Messages are handled during the wait, so a call that the ending thread makes into this one
    // can finish instead of blocking both.
    AtlWaitWithMessageLoop(thread);
    zd_sev_msg(ZD_TRACE, "-C- Queue thread destroyed.");
  }
  CloseHandle(thread);
  m_hQueueThread = nullptr;
}

void CZorComApp::BeginHeartbeat() { m_heartbeatTimer.SetPeriodicRelative(kHeartbeatMs, kHeartbeatMs); }
void CZorComApp::EndHeartbeat() { m_heartbeatTimer.Cancel(); }
void CZorComApp::StartDelayedReconnect(DWORD ms) { m_reconnectTimer.SetOnceOffRelative(ms); }
void CZorComApp::StopDelayedReconnect() { m_reconnectTimer.Cancel(); }
// Requests made before the queue thread serves one merge into a single call of ShowMATGroupMgrDlg.
void CZorComApp::SetEventShowMATGroupMgrDlg() { SetEvent(m_evtShowMATGroupMgrDlg); }

DWORD CZorComApp::ProcessMessagesRun(void* app) {
  // A single-threaded apartment of its own.
  HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  static_cast<CZorComApp*>(app)->ProcessMessages();
  if (SUCCEEDED(hr)) CoUninitialize();
  return 0;
}

void CZorComApp::ProcessMessages() {
  // The order must match the case numbers below and sets the priority: a heartbeat due together
  // with the quit event is sent first, and quit is taken on a later pass. Messages, at index 4,
  // come after the handles.
  const HANDLE handles[4] = {m_heartbeatTimer, m_reconnectTimer, m_evtQuit, m_evtShowMATGroupMgrDlg};
  for (;;) {
    // The lowest signalled index is served first.
    DWORD which = MsgWaitForMultipleObjects(4, handles, FALSE, INFINITE, kWakeMask);
    // Read anew after each wait, as the manager may have come or gone meanwhile.
    CZorComMgr* mgr = g_pComMgr.load();
    switch (which) {
      case WAIT_OBJECT_0:
        zd_sev_msg(ZD_TRACE, "-C- Processing Heartbeat");
        if (mgr) mgr->SendHeartbeat();
        break;
      case WAIT_OBJECT_0 + 1:
        zd_sev_msg(ZD_TRACE, "-C- Reconnecting");
        // Not through the object's table: its final release may have begun
        // (and waits for this thread), and then nothing is reconnected.
        if (mgr && !mgr->IsFinalReleased()) mgr->CZorComMgr::ReconnectPerms();
        break;
      case WAIT_OBJECT_0 + 2:
        zd_sev_msg(ZD_TRACE, "-C- Destroying Queue");
        // A window can be destroyed only by the thread that made it, so the dialog shown from this
        // loop is taken down here, before the thread ends.
        if (mgr) mgr->DestroyMATGroupMgrDlg();
        m_queueThreadId = 0;
        zd_sev_msg(ZD_TRACE, "-C- Queue thread returning.");
        return;
      case WAIT_OBJECT_0 + 3:
        zd_sev_msg(ZD_TRACE, "-C- m_evtShowMATGroupMgrDlg signalled");
        if (mgr) mgr->ShowMATGroupMgrDlg();
        break;
      case WAIT_OBJECT_0 + 4:
        PumpPendingMessages();  // a quit message only ends this pass
        break;
      default:
        break;  // wait failures: wait again
    }
  }
}
