/*
 * Maps the address of each live chart document to its waiting flag and current request id. A
 * notification first looks the user up and stops when there is no entry. A request sets the flag;
 * delivery, failure and cancellation reset it, and failures are then passed on to the document.
 */
#include "CChartMgr.h"

#include "CChartData.h"

std::map<const CChartDataUser*, CMatPtr<CChartMgr::CData>> CChartMgr::s_registry;
void (*CChartMgr::s_lastUnregisterHook)() = nullptr;

void CChartMgr::Register(CChartDataDocument* document) {
  if (!document) return;
  auto* entry = new CData;
  entry->document = document;
  s_registry.insert_or_assign(document, CMatPtr<CData>(entry));
}

void CChartMgr::Unregister(CChartDataDocument* document) {
  s_registry.erase(document);
  // The entry is erased first, so the hook runs with the registry already empty.
  if (s_registry.empty() && s_lastUnregisterHook) s_lastUnregisterHook();
}

BOOL CChartMgr::IsAlive(const CChartDataUser* user) { return Find(user) != nullptr; }

int CChartMgr::GetCountRegistered() { return static_cast<int>(s_registry.size()); }

BOOL CChartMgr::IsAnyPendingRequest(const CChartDataUser* user) {
  const CData* entry = Find(user);
  return entry && entry->waitingForData;
}

void CChartMgr::NotifyRequestInitialData(const CChartDataUser* user, const CChartData* data) {
  CData* entry = Find(user);
  if (!entry) return;
  entry->waitingForData = 1;
  entry->currentRequestId = data->GetRequestID();
}

void CChartMgr::NotifyGotInitialData(const CChartDataUser* user) {
  // The current id is kept, so a later failure of the same request still counts as current.
  if (CData* entry = Find(user)) entry->waitingForData = 0;
}

void CChartMgr::NotifyHistError(const CChartDataUser* user, CChartData* data, enumHistErrorType error,
                                int lastErrorCode) {
  CData* entry = Find(user);
  if (!entry) return;
  // Idle whichever request failed: no timer waits on the flag.
  entry->waitingForData = 0;
  // With current id 8, a failure of request 7 gives FALSE and one of request 8 gives TRUE. After a
  // cancel the id is -1, which matches no request because ids start at 1.
  BOOL current = data->GetRequestID() == entry->currentRequestId;
  // Running out of older history is no failure of the chart.
  if (current && data->IsPrevious() && error == errServerSideNoRequestData) current = FALSE;
  // The entry is not touched after this call, so a retry the document starts inside it keeps its
  // waiting flag.
  entry->document->ProcessErrorHist(data, error, lastErrorCode, current);
}

void CChartMgr::NotifyRequestDataError(const CChartDataUser* user, const char* text) {
  CData* entry = Find(user);
  if (!entry) return;
  entry->waitingForData = 0;
  entry->document->ProcessErrorRequestData(text);
}

void CChartMgr::NotifyCancelCurRequest(const CChartDataDocument* document) {
  CData* entry = Find(document);
  if (!entry) return;
  entry->waitingForData = 0;
  entry->currentRequestId = -1;
}

void CChartMgr::SetLastUnregisterHook(void (*hook)()) { s_lastUnregisterHook = hook; }

CChartMgr::CData* CChartMgr::Find(const CChartDataUser* user) {
  if (!user) return nullptr;
  auto it = s_registry.find(user);
  return it == s_registry.end() ? nullptr : it->second.GetPtr();
}
