// CTimerQueueEvent: one timer of a CTimerQueue, reference counted. Held by
// whoever created it (the TZorPtr CreateTimer returns), by its registration
// while the timer is live, and by each firing while its callback runs; freed
// at the last Release. Holds a listener reference for its whole life. Any
// thread.
#pragma once
#include "ITimedEventListener.h"
#include "win/wintypes.h"

class CTimerQueue;

class CTimerQueueEvent {
 public:
  CTimerQueueEvent(CTimerQueue* parent, ITimedEventListener* listener, DWORD dwUserInfo1, DWORD dwUserInfo2,
                   DWORD due, DWORD period);
  virtual ~CTimerQueueEvent();
  CTimerQueueEvent(const CTimerQueueEvent&) = delete;
  CTimerQueueEvent& operator=(const CTimerQueueEvent&) = delete;

  // Return the new count; Release deletes the event at 0.
  int32_t AddRef();
  int32_t Release();
  // Calls the listener with this event.
  void Fire();

  void SetTimerHandle(HANDLE timer) { m_hTimer = timer; }
  HANDLE GetTimerHandle() const { return m_hTimer; }
  CTimerQueue* GetParent() const { return m_pParent; }
  DWORD GetUserInfo1() const { return m_dwUserInfo1; }
  DWORD GetUserInfo2() const { return m_dwUserInfo2; }
  DWORD GetDue() const { return m_dwDue; }
  DWORD GetPeriod() const { return m_dwPeriod; }
  ITimedEventListener* GetListener() const { return m_pListener; }

  // The key its firings carry: unique for the life of the module, so a late
  // firing of a deleted event can never be taken for a newer one.
  uint64_t GetSerial() const { return m_serial; }

 private:
  CTimerQueue* const m_pParent;
  const DWORD m_dwUserInfo1;
  const DWORD m_dwUserInfo2;
  ITimedEventListener* const m_pListener;
  const DWORD m_dwDue;
  const DWORD m_dwPeriod;
  HANDLE m_hTimer = nullptr;
  volatile LONG m_lRefCount = 0;
  const uint64_t m_serial;
};
