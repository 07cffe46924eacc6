// CZorComApp: the session module's application object (one, theApp): module
// start-up and shut-down, the message-box hook, and the module's queue
// thread, which serves the permission-server heartbeat timer, the delayed
// reconnect timer, the quit event and the group manager request while it
// pumps its own window messages. Start, stop, timers and events may be used
// from any thread; the handlers run on the queue thread.
#pragma once
#include <atomic>

#include "CSection.h"
#include "win/handle.h"
#include "win/wintypes.h"
#include "zorcommon/CWaitableTimer.h"


class CZorComApp {
 public:
  CZorComApp();
  ~CZorComApp();
  CZorComApp(const CZorComApp&) = delete;
  CZorComApp& operator=(const CZorComApp&) = delete;

  // At module load and unload.
  BOOL InitInstance();
  int ExitInstance();

  // Every message box of the module: nothing is shown in silent mode (IDOK).
  int DoMessageBox(const char* text, UINT style, UINT helpId);

  void BeginProcessMessages();
  void EndProcessMessages();
  void BeginHeartbeat();
  void EndHeartbeat();
  void StartDelayedReconnect(DWORD ms);
  void StopDelayedReconnect();
  void SetEventShowMATGroupMgrDlg();

  // The id of the running queue thread, 0 when none.
  DWORD GetQueueThreadId() const { return m_queueThreadId.load(); }

 private:
  static DWORD ProcessMessagesRun(void* app);
  void ProcessMessages();

  CSection m_queueLock;
  HANDLE m_hQueueThread = nullptr;           // under the queue lock
  std::atomic<DWORD> m_queueThreadId{0};     // cleared by the thread as it leaves
  HANDLE m_evtQuit = nullptr;                // auto-reset
  HANDLE m_evtShowMATGroupMgrDlg = nullptr;  // auto-reset
  CWaitableTimer m_heartbeatTimer;           // periodic
  CWaitableTimer m_reconnectTimer;           // once
};

extern CZorComApp theApp;

// The module's message box (AfxMessageBox): through theApp's hook.
int ZorComMessageBox(const char* text, UINT style = 0, UINT helpId = 0);
