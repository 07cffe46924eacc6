// CChartMgr: the registry of the module's live chart documents. Data
// objects deliver late, possibly after their document has gone, so before
// any call back into a document they ask whether it is still registered.
// Per document it keeps the current request and whether the document waits
// for it (idle <-> waiting): that decides whether a failure concerns the
// current request, and lets a new request cancel the pending one.
// Users are looked up by address only, never called before they are found
// registered, so a pointer to a document that has gone is safe to pass.
// Static state of the chart's UI thread; nothing is locked.
#pragma once
#include <map>

#include "CChartDataDocument.h"
#include "CMatPtr.h"
#include "idl/zorhist.h"

class CChartData;

class CChartMgr {
 public:
  struct CData {
    CChartDataDocument* document = nullptr;
    int waitingForData = 0;
    int currentRequestId = -1;
  };

  // From the document's construction to its destruction; a new entry
  // {idle, no request} replaces one the document had.
  static void Register(CChartDataDocument* document);
  // The last document to go clears what the charts share (the hook).
  static void Unregister(CChartDataDocument* document);
  static BOOL IsAlive(const CChartDataUser* user);
  static int GetCountRegistered();
  // The waiting flag of the user's document; FALSE for null or unregistered.
  static BOOL IsAnyPendingRequest(const CChartDataUser* user);

  // Each does nothing unless the user's document is registered.
  // Just before a request goes: waiting, and its id is the current one.
  static void NotifyRequestInitialData(const CChartDataUser* user, const CChartData* data);
  // A chunk was handed to the document: idle.
  static void NotifyGotInitialData(const CChartDataUser* user);
  // Idle; then the document's ProcessErrorHist, current when the data's id
  // is the current one (an older-data request that found no data is not).
  static void NotifyHistError(const CChartDataUser* user, CChartData* data, enumHistErrorType error,
                              int lastErrorCode);
  // Idle; then the document's ProcessErrorRequestData.
  static void NotifyRequestDataError(const CChartDataUser* user, const char* text);
  // Before a new request while one is pending: idle, no current request.
  static void NotifyCancelCurRequest(const CChartDataDocument* document);

  // The chart frame's idle timer and the automatic retry timer.
  static UINT GetTimerIDIdleCmdUI() { return 222; }
  static UINT GetTimerIDAutoRetry() { return 8192; }

  // What the last unregister clears (the template collection installs it);
  // null: nothing.
  static void SetLastUnregisterHook(void (*hook)());

 private:
  static CData* Find(const CChartDataUser* user);

  static std::map<const CChartDataUser*, CMatPtr<CData>> s_registry;
  static void (*s_lastUnregisterHook)();
};
