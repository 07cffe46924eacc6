// CZorOrdersApp: the order module's application object (one, theApp): module
// start and end, the module's message box, the two message queues (server
// and local API) and the queue thread that drains them and serves the four
// waitable timers (heartbeat, delayed reconnect, end of journaling at 23:50
// Eastern time, day roll-over at 00:00 Eastern time). Producers on any thread
// append to the queues, each under its own lock; only the queue thread takes
// messages out. The thread lock guards the thread's handle; nobody waits for
// the thread while holding it, since the order client's final release may
// come on the queue thread itself and stop the thread from there. The daily instants are computed in UTC from the time-zone
// database and recomputed after each firing, on the wall clock (win/clock.h);
// the timers run on the timer clock (win/timer_clock.h).
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

#include "CMessageQueue.h"
#include "CSection.h"
#include "IOrderQueueClient.h"
#include "ZORMessage.h"
#include "win/handle.h"
#include "win/wintypes.h"
#include "zorcommon/CWaitableTimer.h"

class CZorOrdersApp {
 public:
  // Messages handled per wake-up, both queues together, before the thread
  // sleeps and looks at its timers again.
  static constexpr int kBatchBudget = 200;
  static constexpr DWORD kBatchSleepMs = 30;
  static constexpr DWORD kHeartbeatFirstMs = 60000;
  static constexpr DWORD kHeartbeatPeriodMs = 30000;

  CZorOrdersApp();
  ~CZorOrdersApp();
  CZorOrdersApp(const CZorOrdersApp&) = delete;
  CZorOrdersApp& operator=(const CZorOrdersApp&) = delete;

  // At module load and unload.
  BOOL InitInstance();
  int ExitInstance();

  // Every message box of the module: nothing is shown while the order client
  // is in silent mode (IDOK).
  // doNotAgainId: a box the user may ask not to see again (0: none).
  int DoMessageBox(const char* text, UINT type, UINT helpId, UINT doNotAgainId = 0);

  void AddToQueue(const ZORMessage& msg);
  // A message of the order server, received on the transport connection
  // `connection`, whose reading pauses while the queue is full.
  void AddServerMessage(const ZORMessage& msg, uint32_t connection);
  ZORMessage* GetNextMessage();
  void AddToAPIQueue(const ZORMessage& msg);
  ZORMessage* GetNextAPIMessage();
  void EmptyQueues();

  void BeginProcessMessages();
  void EndProcessMessages();
  void BeginHeartbeat();
  void EndHeartbeat();
  void StartDelayedReconnect(DWORD ms);
  void StopDelayedReconnect();

  // Whether a queue thread runs, or one told to end has not ended yet.
  bool IsQueueThreadRunning();
  // The queue thread's id, 0 when none runs.
  DWORD GetQueueThreadId() const { return m_queueThreadId.load(); }
  // The server-message queue's most messages at once, and how often it
  // paused a connection's reading.
  size_t ServerQueuePeak() { return m_queue.PeakDepth(); }
  uint32_t ServerQueuePauses() { return m_queue.Pauses(); }

 private:
  struct ThreadStart {
    CZorOrdersApp* app;
    HANDLE quit;  // the thread's own, auto-reset; it closes it as it ends
  };
  // Waits for a thread told to end from within, unless called on it (not
  // under the thread lock).
  void AwaitEndingThread();
  static DWORD ProcessMessagesRun(void* start);
  void ProcessMessages(HANDLE quit);
  void ProcessBatch(IOrderQueueClient* client);
  // Waits the batch pause on the timer clock; false when the quit event
  // came meanwhile (then taken).
  bool PauseAfterBatch(HANDLE quit);
  void ArmEndJournaling(bool atStart);
  void ArmRollover();
  void Quit(IOrderQueueClient* client);

  HANDLE m_evtMessage = nullptr;  // auto-reset
  HANDLE m_evtQuit = nullptr;     // under m_csThread: the running thread's quit event
  CMessageQueue m_queue;          // server and internal messages
  CMessageQueue m_apiQueue;       // the local API client's messages
  CSection m_csThread;
  HANDLE m_hQueueThread = nullptr;        // under m_csThread
  HANDLE m_hEndingThread = nullptr;       // under m_csThread: told to end from within, maybe still running
  std::atomic<DWORD> m_queueThreadId{0};  // cleared by the thread as it leaves
  CWaitableTimer m_heartbeatTimer;
  CWaitableTimer m_reconnectTimer;
  CWaitableTimer m_endJournalingTimer;
  CWaitableTimer m_rolloverTimer;
  CWaitableTimer m_pauseTimer;  // the pause after a batch
};

extern CZorOrdersApp theApp;

// Queue a heap copy of the message for the queue thread.
void AddMsgToQueue(const ZORMessage& msg);
void AddServerMsgToQueue(const ZORMessage& msg, uint32_t connection);
void AddMsgToAPIQueue(const ZORMessage& msg);
// The module's message box (AfxMessageBox): through theApp.
int ZorOrdersMessageBox(const char* text, UINT type = 0, UINT helpId = 0, UINT doNotAgainId = 0);
