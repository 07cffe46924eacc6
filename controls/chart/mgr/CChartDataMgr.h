// CChartDataMgr: one chart document's data manager: the history manager,
// the chart's current span and symbol, the initial span of each interval
// type, a placeholder data object, and the cache of every data object the
// chart requested, by symbol and interval type. The only maker of data
// objects; it hands out their request ids from one counter of the module.
// Owned by its document (never copied), which it holds without owning;
// used on the chart's UI thread only.
#pragma once
#include <memory>
#include <string>

#include "CChartDataColls.h"
#include "CChartDataDocument.h"
#include "CChartDataSpan.h"
#include "CMatPtr.h"
#include "com/atlbase.h"
#include "idl/zorhist.h"

class CChartDataMgr {
 public:
  // histMgr: the session's history manager, as the document reads it from
  // its thread's session pointers.
  CChartDataMgr(CChartDataDocument* document, IZorHistMgr* histMgr);
  ~CChartDataMgr();
  CChartDataMgr(const CChartDataMgr&) = delete;
  CChartDataMgr& operator=(const CChartDataMgr&) = delete;

  // 120 for minute, hour, day, week and month; 300 for tick; 0 otherwise.
  static int GetInitialRecCountToFetch(int intervalType);
  static int GetInitialRecCountToFetchOneMinute() { return 360; }
  CChartDataSpan GetInitialSpanMin() const { return m_initialMin; }
  CChartDataSpan GetInitialSpanHour() const { return m_initialHour; }
  CChartDataSpan GetInitialSpanDay() const { return m_initialDay; }
  CChartDataSpan GetInitialSpanWeek() const { return m_initialWeek; }
  CChartDataSpan GetInitialSpanMonth() const { return m_initialMonth; }
  CChartDataSpan GetInitialSpanTick() const { return m_initialTick; }

  CChartDataSpan GetCurSpan() const { return m_curSpan; }
  void SetCurSpan(CChartDataSpan span) { m_curSpan = span; }
  void SetCurSymbol(const char* symbol) { m_strCurSymbol = symbol ? symbol : ""; }
  const std::string& GetCurSymbol() const { return m_strCurSymbol; }
  BOOL IsCurSpanTick() const;
  BOOL IsCurSpan1Minute() const;

  // A fresh data object of the symbol and interval type, with the next
  // request id, appended to its cache list; FALSE for an interval type that
  // is none of the six (its empty list stays) or when no history object
  // could be made.
  BOOL AddData(const char* symbol, int intervalType, CMatPtr<CChartData>* out);
  // FALSE when there is no cache or no entry for the symbol (out may be null).
  BOOL GetColl(const char* symbol, CMatPtr<CChartDataCollsInterval>* out) const;
  // Makes the cache when there is none, then adds the entry.
  void AddColl(const char* symbol, CMatPtr<CChartDataCollsInterval> coll);
  // Empties the cache (what the document still holds lives on) and lets the
  // placeholder go.
  void Clear();

  // The placeholder, made on first use; the same one until Clear.
  CMatPtr<CChartData> GetDummyData();
  void SetDummyDataInUse(BOOL inUse) { m_bDummyInUse = inUse; }
  BOOL IsDummyDataInUse() const { return m_bDummyInUse; }

  // A data object the cache still holds, by its request id (a request
  // handled one message later may find its data gone).
  BOOL FindData(int requestId, CMatPtr<CChartData>* out) const { return m_pColls && m_pColls->Find(requestId, out); }

  // A failed data object of this document goes back to it.
  void ProcessDataWithError(CChartData* data);

  // Request ids: 1, 2, 3, ... across every chart of the module.
  static int GetNextRequestID();

 private:
  void InitSpans();
  CChartData* Create(const char* symbol, int intervalType) const;

  CComPtr<IZorHistMgr> m_spHistMgr;
  std::unique_ptr<CChartDataColls> m_pColls;
  CChartDataSpan m_curSpan;
  std::string m_strCurSymbol;
  CChartDataSpan m_initialMin, m_initialHour, m_initialDay, m_initialWeek, m_initialMonth, m_initialTick;
  CChartDataDocument* m_pDocument;
  CMatPtr<CChartData> m_dummy{nullptr};
  int m_bDummyInUse = 0;
};
