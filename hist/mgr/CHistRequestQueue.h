// CHistRequestQueue: the manager's request queue, first in first out, and
// the event that wakes its one worker thread. Shared by the manager and
// its worker, so that the worker may outlive the manager's last moment.
// Each queued object carries one reference, taken by Add. The queue's lock
// guards the list and the stopped flag; nothing else runs under it.
#pragma once
#include <deque>

#include "CSection.h"
#include "win/handle.h"
#include "win/sync.h"

class CZorHistBase;

class CHistRequestQueue {
 public:
  CHistRequestQueue();
  ~CHistRequestQueue();
  CHistRequestQueue(const CHistRequestQueue&) = delete;
  CHistRequestQueue& operator=(const CHistRequestQueue&) = delete;

  // Queues the object with a reference added; false once stopped (nothing
  // is queued, no reference taken).
  bool Add(CZorHistBase* object);
  // Worker thread: waits for the next object (its queued reference goes to
  // the caller); null once stopped.
  CZorHistBase* WaitForRequest();
  // Ends the waiting and refuses further requests; the stop event is set.
  void Stop();
  // Releases every queued object, without an event.
  void Drain();
  // Manual-reset, set by Stop: an exchange under way ends early on it.
  HANDLE StopEvent() const { return m_evtStop; }
  bool IsStopped();

 private:
  CSection m_csQueue;
  std::deque<CZorHistBase*> m_queue;  // under m_csQueue
  bool m_bStopped = false;            // under m_csQueue
  HANDLE m_evtRequest = nullptr;      // auto-reset
  HANDLE m_evtStop = nullptr;         // manual-reset
};
