// CTimerQueue: one-shot and periodic timers on the system timer queue, kept
// by a caller-chosen id (dwUserInfo1, unique within the queue), each calling
// its ITimedEventListener on a timer-pool thread. One lock per module guards
// every queue's table and the module-wide table of live timers; it is never
// held while a listener runs or while a deletion waits, so a listener may
// create and delete timers. A one-shot timer stays registered until deleted.
// Destroying a queue deletes its timers without waiting. Any thread.
#pragma once
#include <unordered_map>

#include "CTimerQueueEvent.h"
#include "TZorPtr.h"
#include "com/atltime.h"
#include "win/wintypes.h"
#include "zorcommon/CZorDateTime.h"

class CTimerQueue {
 public:
  CTimerQueue();
  virtual ~CTimerQueue();
  CTimerQueue(const CTimerQueue&) = delete;
  CTimerQueue& operator=(const CTimerQueue&) = delete;

  // Null when the id is taken or the system timer cannot be made.
  TZorPtr<CTimerQueueEvent> CreateTimer(ITimedEventListener* listener, DWORD dwUserInfo1, DWORD dwUserInfo2,
                                        DWORD dueMs, DWORD periodMs, DWORD flags);
  // Due at a local date and time, or at a UTC date-time: the wait is the due
  // time less the wall clock's present, to the millisecond. A time already
  // past fires at once; one beyond the 32-bit millisecond range answers null.
  TZorPtr<CTimerQueueEvent> CreateTimer(ITimedEventListener* listener, DWORD dwUserInfo1, DWORD dwUserInfo2,
                                        CTime due, DWORD periodMs, DWORD flags);
  TZorPtr<CTimerQueueEvent> CreateTimer(ITimedEventListener* listener, DWORD dwUserInfo1, DWORD dwUserInfo2,
                                        const CZorDateTime& due, DWORD periodMs, DWORD flags);

  BOOL DoesTimerExist(DWORD dwUserInfo1);
  TZorPtr<CTimerQueueEvent> GetTimerQueueEventByUserInfo1(DWORD dwUserInfo1);
  // wait: until a running callback of the timer has returned (not when called
  // from that callback). Answers the system deletion's result: FALSE with
  // ERROR_IO_PENDING when a callback was still running and it did not wait.
  BOOL DeleteTimerByUserInfo1(DWORD dwUserInfo1, BOOL wait);
  BOOL DeleteTimer(CTimerQueueEvent* event, BOOL wait);

  // The system timer's callback; the parameter carries the event's serial.
  static void TimerProc(void* parameter, BOOLEAN fired);
  // Whether a system timer of this module may still call TimerProc (one
  // deleted without waiting may still be firing): the module does not unload
  // meanwhile.
  static bool SystemTimersInUse();

 private:
  // dueUnixMs: milliseconds since 1970 UTC; local: the due time is logged in
  // local time rather than UTC.
  TZorPtr<CTimerQueueEvent> CreateTimerAt(ITimedEventListener* listener, DWORD dwUserInfo1, DWORD dwUserInfo2,
                                          double dueUnixMs, bool local, DWORD periodMs, DWORD flags);

  std::unordered_map<DWORD, CTimerQueueEvent*> m_events;  // module lock
};
