/*
 * A timer event shared by reference count, which hands each firing to its listener and passes
 * itself along. It holds one reference on the listener from construction to destruction, so a
 * firing needs no reference of its own. A null listener is accepted throughout, and firing then
 * only writes log lines.
 */
#include "CTimerQueueEvent.h"

#include <atomic>

#include "runtime_log.h"
#include "win/interlocked.h"
#include "zddll.h"

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

CTimerQueueEvent::CTimerQueueEvent(CTimerQueue* parent, ITimedEventListener* listener, DWORD dwUserInfo1,
                                   DWORD dwUserInfo2, DWORD due, DWORD period)
    : m_pParent(parent),
      m_dwUserInfo1(dwUserInfo1),
      m_dwUserInfo2(dwUserInfo2),
      m_pListener(listener),
      m_dwDue(due),
      m_dwPeriod(period),
      m_serial(g_nextSerial.fetch_add(1)) {
  zd_sev_msg(ZD_DEBUG, "CTimerQueueEvent(%x): parent=%x, due=%d, period=%d", LogHex(this), LogHex(parent),
             static_cast<int>(due), static_cast<int>(period));
  if (m_pListener) m_pListener->AddRef();
}

CTimerQueueEvent::~CTimerQueueEvent() {
  zd_sev_msg(ZD_DEBUG, "~CTimerQueueEvent(%x)", LogHex(this));
  if (m_pListener) m_pListener->Release();
}

int32_t CTimerQueueEvent::AddRef() {
  const LONG count = InterlockedIncrement(&m_lRefCount);
  zd_sev_msg(ZD_TRACE, "CTimerQueueEvent::AddRef(%x)=%d", LogHex(this), count);
  return count;
}

int32_t CTimerQueueEvent::Release() {
  const LONG count = InterlockedDecrement(&m_lRefCount);
  zd_sev_msg(ZD_TRACE, "CTimerQueueEvent::Release(%x)=%d", LogHex(this), count);
  // The test uses the value this decrement returned, so just one caller sees zero and deletes.
  // From here on the members may be gone, which is why the local count is returned.
  if (count == 0) delete this;
  return count;
}

void CTimerQueueEvent::Fire() {
  zd_sev_msg(ZD_DEBUG, "CTimerQueueEvent::Fire(%x)", LogHex(this));
  if (m_pListener) m_pListener->OnTimedEvent(this);
  zd_sev_msg(ZD_DEBUG, "CTimerQueueEvent::Fire(%x) return", LogHex(this));
}
