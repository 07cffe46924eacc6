/*
 * Carries a history request from the client's call to its events and guards the record cursor on
 * the way. InternalSendRequest checks the arguments, clears the old state, fills m_remote and
 * queues the object with the manager. Live prints then enter through OnTSData, which adds them to
 * the records and posts an event to the target window; TakeDataEvent later settles which event
 * that message stands for. Threads meet in m_lock, which must be recursive because locked methods
 * call others that lock again. SetParent has to run before a request can be sent.
 */
#include "CZorHistBase.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CHistCompWnd.h"
#include "CLock.h"
#include "CZorHistMgr.h"
#include "HistLiveUpdate.h"
#include "HistMessages.h"
#include "HistRequest.h"
#include "com/atlerror.h"
#include "zddll.h"

namespace {

// The module's texts of the request errors.
constexpr UINT kErrAdviseTimeAndSales = 101;
constexpr UINT kErrNoQuotes = 102;
constexpr UINT kErrInvalidSymbol = 103;

const char* ErrorText(UINT id) {
  switch (id) {
    case kErrAdviseTimeAndSales: return "Unable to advise time & sales";
    case kErrNoQuotes: return "NULL ZorQuote object";
    default: return "Invalid symbol";
  }
}

// The text becomes the calling thread's COM error info; the HRESULT is AtlReportError's.
HRESULT Error(const CLSID& clsid, const IID& iid, UINT id) { return AtlReportError(clsid, ErrorText(id), iid); }

// A text into a fixed field, cut to leave room for its terminator.
template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  // N is the array's own size: for a char[16] at most 15 bytes are copied, and the 0 lands at
  // index 15 or lower.
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

// The object's address as the log lines show it: its low 32 bits.
unsigned LowBits(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

HRESULT CZorHistBase::BaseFinalConstruct() {
  zd_sev_msg(ZD_TRACE, "CZorHistBase::FinalConstruct 0x%x", LowBits(this));
  return S_OK;
}

// InternalClear must run while m_pMgr is still set, since its unadvise goes through it. The
// pointer is then taken out under the lock and used after the lock is released. Unhold comes last
// because UnadviseTimeAndSales still needs the manager.
void CZorHistBase::BaseFinalRelease() {
  zd_sev_msg(ZD_TRACE, "CZorHistBase::FinalRelease 0x%x", LowBits(this));
  CZorHistMgr* mgr = nullptr;
  {
    CLock lock(m_lock, TRUE);
    InternalClear();
    m_spNotify.Release();
    mgr = std::exchange(m_pMgr, nullptr);
  }
  if (mgr) {
    mgr->UnadviseTimeAndSales(this);
    mgr->Unhold();
  }
}

void CZorHistBase::SetParent(CZorHistMgr* mgr) {
  CLock lock(m_lock, TRUE);
  // Keeps to one Hold per object, matched by the Unhold in BaseFinalRelease: a second parent or a
  // null one is ignored.
  if (m_pMgr || !mgr) return;
  mgr->Hold();
  m_pMgr = mgr;
}

IZorHistNotify* CZorHistBase::GetNotify() {
  CLock lock(m_lock, TRUE);
  // The reference is added under the lock, so BaseSetNotifyInterface on another thread cannot drop
  // the last one first. The caller must release it.
  if (m_spNotify) m_spNotify.p->AddRef();
  return m_spNotify;
}

LONG CZorHistBase::GetRequestId() {
  CLock lock(m_lock, TRUE);
  return m_requestId;
}

HWND CZorHistBase::GetTargetWindow() {
  CLock lock(m_lock, TRUE);
  return m_hwndTarget;
}

void CZorHistBase::SetReadyForUpdates() {
  CLock lock(m_lock, TRUE);
  m_readyForUpdates = true;
}

// Returns the event to report for one posted message. hetInitial comes back unchanged and leaves
// m_live alone; any other value gives way to what m_live.Next picks for the present record count.
// If more is waiting the message is posted again, otherwise, or when the post fails, Unposted is
// called.
int32_t CZorHistBase::TakeDataEvent(WPARAM wParam) {
  // Taken also for the initial event: a parse still running on the worker
  // ends first.
  CLock lock(m_lock, TRUE);
  if (wParam == hetInitial) return hetInitial;
  const LONG stored = RecordCount();
  const int32_t evt = m_live.Next(stored);
  // Posted under the lock, so the announcer and the queue agree.
  if (!m_live.Waiting(stored) || !CHistCompWnd::PostEvent(m_hwndTarget, RWM_ZOR_DATAEVENT, wParam, this))
    m_live.Unposted();
  return evt;
}

void CZorHistBase::EventDone(UINT msg, WPARAM wParam) {
  if (msg != RWM_ZOR_DATAEVENT || wParam == hetInitial) return;
  CLock lock(m_lock, TRUE);
  m_live.Unposted();
}

std::string CZorHistBase::GetSymbol() {
  CLock lock(m_lock, TRUE);
  return m_symbol;
}

void CZorHistBase::SetSymbol(const std::string& symbol) {
  CLock lock(m_lock, TRUE);
  m_symbol = symbol;
}

KqREMOTE CZorHistBase::GetRemote() {
  CLock lock(m_lock, TRUE);
  return m_remote;
}

void CZorHistBase::SetRemote(const KqREMOTE& remote) {
  CLock lock(m_lock, TRUE);
  m_remote = remote;
}

void CZorHistBase::SetRequestId(LONG id) {
  CLock lock(m_lock, TRUE);
  m_requestId = id;
}

void CZorHistBase::SetLastErrorCode(LONG code) {
  CLock lock(m_lock, TRUE);
  m_lastError = code;
}

HRESULT CZorHistBase::OnTSData(TSRECORD* record) {
  if (!record) return S_OK;
  const Kq_TICK tick = HistTickFromPrint(*record);
  CLock lock(m_lock, TRUE);
  // Prints are dropped until the object has data and SetReadyForUpdates was called, so no live
  // event is posted ahead of the reply's own.
  if (!m_readyForUpdates || !m_hasData) return S_OK;
  const int32_t result = AddTick(tick);
  if (result == kHistNoEvent) return S_OK;
  // Posted under the lock, so the announcer and the queue agree.
  if (m_live.Arrived(result, RecordCount()) &&
      !CHistCompWnd::PostEvent(m_hwndTarget, RWM_ZOR_DATAEVENT, static_cast<WPARAM>(result), this))
    m_live.Unposted();
  return S_OK;
}

// Runs with m_lock held. Clearing m_advised makes a repeated call do nothing.
void CZorHistBase::InternalStopUpdates() {
  if (m_advised && m_pMgr) m_pMgr->UnadviseTimeAndSales(this);
  m_advised = false;
}

// Runs with m_lock held. The subscription ends before the records go, and the two cleared flags
// make OnTSData drop any print that still arrives. The request id, symbol and notify interface
// stay.
void CZorHistBase::InternalClear() {
  InternalStopUpdates();
  FreeRecords();
  ShowAllRecords();
  m_cursor.Reset();
  m_hasData = false;
  m_readyForUpdates = false;
}

// All refusals come before InternalClear, so a rejected call leaves the earlier request and its
// records untouched. Quotes are needed only when updates are asked for.
HRESULT CZorHistBase::InternalSendRequest(const CLSID& clsid, const IID& iid, BSTR symbol, LONG requestId,
                                          LONG kind, LONG period, DATE start, DATE stop, LONG maxRecords,
                                          VARIANT_BOOL update) {
  const std::string text = ZorUtf8FromBstr(symbol);
  // A symbol the request cannot carry whole is refused, never cut.
  if (text.empty() || text.size() > kHistMaxSymbol || text.find(';') != std::string::npos)
    return Error(clsid, iid, kErrInvalidSymbol);
  if (!m_pMgr) return E_UNEXPECTED;  // made outside the manager: nowhere to send it
  if (update && !m_pMgr->HasQuotes()) return Error(clsid, iid, kErrNoQuotes);
  {
    CLock lock(m_lock, TRUE);
    InternalClear();
    m_requestId = requestId;
    m_kind = HistRequestKind(kind, text);
    SetSymbol(text);
    m_period = period;
    // Uses m_kind, set just above, because the kind decides how the two dates are encoded.
    EncodeHistRange(m_kind, start, stop, m_start, m_stop);
    m_maxRecords = maxRecords;
    m_hwndTarget = m_pMgr->GetCompWnd();
    m_remote = KqREMOTE{};
    m_remote.marker = kRemoteValidMarker;
    m_remote.window = static_cast<int32_t>(reinterpret_cast<uintptr_t>(m_hwndTarget));
    CopyField(m_remote.symbol, text);
    m_remote.kind = m_kind;
    m_remote.start = m_start;
    m_remote.stop = m_stop;
    m_remote.periodOrFilter = m_period;
    m_remote.maxRecords = m_maxRecords;
    // Queued last and under the lock: a worker that calls GetRemote waits until m_remote is
    // complete.
    m_pMgr->AddRequest(this);
  }
  if (update) {
    CLock lock(m_lock, TRUE);
    // A failed subscription only leaves error info behind; the call still returns S_OK.
    m_advised = m_pMgr->AdviseTimeAndSales(symbol, this) != FALSE;
    // The request stays queued.
    if (!m_advised) Error(clsid, iid, kErrAdviseTimeAndSales);
  }
  return S_OK;
}

// The count is read under the same lock as the move, so a live tick cannot change it in between.
// The other cursor methods work the same way.
HRESULT CZorHistBase::BaseNext() {
  CLock lock(m_lock, TRUE);
  return m_cursor.Next(ShownCount());
}

HRESULT CZorHistBase::BasePrevious() {
  CLock lock(m_lock, TRUE);
  return m_cursor.Previous(ShownCount());
}

HRESULT CZorHistBase::BaseFirst() {
  CLock lock(m_lock, TRUE);
  return m_cursor.First(ShownCount());
}

HRESULT CZorHistBase::BaseLast() {
  CLock lock(m_lock, TRUE);
  return m_cursor.Last(ShownCount());
}

HRESULT CZorHistBase::BaseGetCount(LONG* count) {
  if (!count) return E_POINTER;
  CLock lock(m_lock, TRUE);
  *count = ShownCount();
  return S_OK;
}

HRESULT CZorHistBase::BasePutIndex(LONG index) {
  CLock lock(m_lock, TRUE);
  return m_cursor.PutIndex(ShownCount(), index);
}

HRESULT CZorHistBase::BaseGetIndex(LONG* index) {
  if (!index) return E_POINTER;
  CLock lock(m_lock, TRUE);
  *index = m_cursor.Index(ShownCount());
  return S_OK;
}

HRESULT CZorHistBase::BaseGetBof(VARIANT_BOOL* bof) {
  if (!bof) return E_POINTER;
  CLock lock(m_lock, TRUE);
  *bof = m_cursor.Bof(ShownCount());
  return S_OK;
}

HRESULT CZorHistBase::BaseGetEof(VARIANT_BOOL* eof) {
  if (!eof) return E_POINTER;
  CLock lock(m_lock, TRUE);
  *eof = m_cursor.Eof(ShownCount());
  return S_OK;
}

HRESULT CZorHistBase::BaseGetRequestId(LONG* id) {
  if (!id) return E_POINTER;
  *id = GetRequestId();
  return S_OK;
}

HRESULT CZorHistBase::BaseGetSymbol(BSTR* symbol) {
  if (!symbol) return E_POINTER;
  CLock lock(m_lock, TRUE);
  *symbol = ZorBstrFromUtf8(std::string_view(m_symbol));
  return S_OK;
}

HRESULT CZorHistBase::BaseGetLastErrorCode(LONG* code) {
  if (!code) return E_POINTER;
  CLock lock(m_lock, TRUE);
  *code = m_lastError;
  return S_OK;
}

HRESULT CZorHistBase::BaseSetNotifyInterface(IZorHistNotify* notify) {
  CLock lock(m_lock, TRUE);
  // Null removes the interface, after which GetNotify returns null.
  m_spNotify = notify;
  return S_OK;
}

HRESULT CZorHistBase::BaseStopUpdates() {
  CLock lock(m_lock, TRUE);
  InternalStopUpdates();
  return S_OK;
}

HRESULT CZorHistBase::BaseClear() {
  CLock lock(m_lock, TRUE);
  InternalClear();
  return S_OK;
}

HRESULT CZorHistBase::BaseLockObject() {
  m_lock.Lock();
  // Counted after the lock is taken, so the lock guards the counter too.
  ++m_clientLocks;
  return S_OK;
}

HRESULT CZorHistBase::BaseUnlockObject() {
  // Whoever holds client locks holds the lock: with it taken here, they are
  // this thread's. An unlock without its lock is refused, not obeyed.
  CLock lock(m_lock, TRUE);
  if (m_clientLocks == 0) return E_FAIL;
  --m_clientLocks;
  // Gives back the client's level; the local CLock gives back its own on return. After two
  // BaseLockObject calls the count is 2, and one unlock leaves the count and the held levels at 1.
  m_lock.Unlock();
  return S_OK;
}
