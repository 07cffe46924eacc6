// CChartData: one chunk of a chart's history: one request to the history
// service and, once it completes, the records it returned, read through the
// data object's own history object (record 0 is the newest). Each kind of
// interval is a subclass that decides which history object it has, what it
// sends, how a record reads and how bars are built (its iterator and live
// updator). Every data object listens to all events of the shared history
// manager and keeps those of its own request id.
// Made by the data manager and held through CMatPtr<CChartData>; owns its
// sink and its updator, holds its user and its cache list without owning
// them. All calls on the chart's UI thread (the history service delivers
// there); nothing is locked.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CChartDataSpan.h"
#include "CChartJulianDate.h"
#include "CHistSink.h"
#include "com/atlbase.h"
#include "idl/zorhist.h"
#include "mfc/afxdisp.h"

class CChartDataColl;
class CChartDataIterator;
class CChartDataUpdator;
class CChartDataUser;

class CChartData : public HistEvents {
 public:
  // A placeholder: no symbol, no history manager, no sink.
  CChartData();
  // Advises a sink of its own on the history manager.
  CChartData(const char* symbol, int requestId, IZorHistMgr* histMgr);
  virtual ~CChartData();
  CChartData(const CChartData&) = delete;
  CChartData& operator=(const CChartData&) = delete;

  // Requests (the kinds override those they serve; see the request table):
  // the newest `count` records, or those between start and end (at most
  // `count`), with or without a tick filter. The user is the document.
  virtual void RequestData(ULONG count, enumTickRequestFilter filter, CChartDataUser* user);
  virtual void RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count,
                           enumTickRequestFilter filter, CChartDataUser* user);
  virtual void RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count, CChartDataUser* user);
  virtual void RequestData(ULONG count, CChartDataUser* user);

  // The start of the bar that holds t.
  virtual COleDateTime ConvertToEvenPeriod(COleDateTime t) const = 0;
  virtual void SetCount(int count);
  // Selects the i-th newest record of the history object; FALSE when it
  // has no data (or there is none).
  virtual BOOL SetRecIndex(int index);
  virtual int GetRecIndex();
  virtual LONG GetCount();
  // The current record's values (0 in the base).
  virtual LONG GetVolume();
  virtual CChartJulianDate GetJulianDate();
  virtual COleDateTime GetOleDateTime();
  virtual double GetOpen();
  virtual double GetClose();
  virtual double GetHigh();
  virtual double GetLow();
  virtual double GetPrice();
  // Init of the embedded bar iterator, then the iterator (the object keeps it).
  virtual CChartDataIterator* GetIterator() = 0;
  // Reads the current record's date into the record-date field and returns it.
  virtual COleDateTime& GetRecOleDateTime() = 0;
  // The newest record: open, high, low, close, volume and its date.
  virtual void GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                             COleDateTime* date) const;
  virtual void GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                             CChartJulianDate* date) const;
  // A live change handed on to the user.
  virtual void SetDataUpdate();
  virtual void SetDataNew();

  void Hist_OnDataEvent(LONG requestId, IDispatch* data, LONG type) override;
  void Hist_OnError(LONG requestId, IDispatch* data, LONG error) override;

  int GetRequestID() const { return m_nRequestID; }
  const std::string& GetSymbol() const { return m_strSymbol; }
  ULONG GetRequestedCount() const { return m_ulRequestedCount; }
  CChartDataUser* GetUser() const { return m_pUser; }
  const CChartDataSpan* GetDataSpan() const { return &m_dataSpan; }
  void SetDataSpan(CChartDataSpan span) { m_dataSpan = span; }
  COleDateTime GetDateStart() const { return m_dtStart; }
  void SetDateStart(COleDateTime date) { m_dtStart = date; }
  COleDateTime GetDateEnd() const { return m_dtEnd; }
  void SetDateEnd(COleDateTime date) { m_dtEnd = date; }
  COleDateTime GetRequestDateEnd() const { return m_dtRequestEnd; }
  void SetRequestDateEnd(COleDateTime date) { m_dtRequestEnd = date; }
  COleDateTimeSpan GetDateSpan() const { return m_dateSpan; }
  void SetDateSpan(COleDateTimeSpan span) { m_dateSpan = span; }
  LONG GetEpochStart() const { return m_lEpochStart; }
  void SetEpochStart(LONG seconds) { m_lEpochStart = seconds; }
  LONG GetEpochEnd() const { return m_lEpochEnd; }
  void SetEpochEnd(LONG seconds) { m_lEpochEnd = seconds; }
  void SetPrevious() { m_bNotPrevious = 0; }
  BOOL IsPrevious() const { return !m_bNotPrevious; }
  CChartDataColl* GetParentColl() const { return m_pParent; }
  void SetParentColl(CChartDataColl* parent) { m_pParent = parent; }
  void SetDummy() { m_bDummy = 1; }
  BOOL IsDummy() const { return m_bDummy; }
  // Stores the code and sets the error flag.
  void SetError(enumHistErrorType error) {
    m_errorCode = error;
    m_bError = 1;
  }
  BOOL HasError() const { return m_bError; }
  enumHistErrorType GetErrorCode() const { return m_errorCode; }
  BOOL IsErrorConnectOrTimeout() const {
    return m_errorCode == errClientSideConnect || m_errorCode == errClientSideTimeout;
  }
  BOOL IsErrorNoData() const { return m_errorCode == errServerSideNoRequestData; }
  BOOL HasGotInitial() const { return m_bGotInitial; }
  // Dates of placeholder records.
  void ClearDates() { m_dates.clear(); }
  void AddDate(COleDateTime date) { m_dates.push_back(date); }
  // FALSE (out untouched) when i is not an index of the list.
  BOOL GetDate(int i, COleDateTime* out) const;
  int GetDateCount() const { return static_cast<int>(m_dates.size()); }
  // TRUE while the user's document is registered as alive.
  BOOL IsDataUserAlive() const;

  // Dates. The Julian date of a Gregorian date from 1801 to 2099 (the value
  // the charting control takes as a record's date).
  static double ToJulianDate(int year, int month, int day, int hour, int minute, int second);
  static CChartJulianDate ToJulianDate(const COleDateTime& date);
  // The calendar time of seconds since 1970, in UTC (gmtime) and in the
  // process's local time (localtime); the zero date when out of range.
  static void EpochToUTCTime(LONG seconds, COleDateTime* out);
  static void EpochToLocalTime(LONG seconds, COleDateTime* out);
  // b - a in whole days (the fraction dropped), whole hours and minutes
  // (after half a second is added against rounding), whole weeks (days / 7)
  // and the month starts passed from a's month to b's (0 unless b's month
  // is later).
  static int GetDaysDiff(const COleDateTime& a, const COleDateTime& b);
  static int GetHoursDiff(const COleDateTime& a, const COleDateTime& b);
  static int GetMinDiff(const COleDateTime& a, const COleDateTime& b);
  static int GetWeeksDiff(const COleDateTime& a, const COleDateTime& b);
  static int GetMonthsDiff(const COleDateTime& a, const COleDateTime& b);

 protected:
  virtual void ProcessOnDataEventInitial() = 0;
  virtual void ProcessOnDataEventNew() = 0;
  virtual void ProcessOnDataEventUpdate() = 0;
  // A placeholder shows a message box; the kinds with history tell the registry.
  virtual void ProcessError(enumHistErrorType error);

  // The kind's history object as its base interface; null for placeholders.
  virtual IZorHistBase* GetHistBase() const { return nullptr; }
  // The epoch seconds of the current record (minute and tick data).
  virtual BOOL GetRecEpoch(LONG* /*seconds*/) { return FALSE; }

  // What the kinds with history share.
  // Stores the count and the user and tells the registry that this is the
  // chart's current request.
  void BeginRequest(ULONG count, CChartDataUser* user);
  // The count as the history object's record limit.
  static LONG MaxRecords(ULONG count);
  // Hands a completed chunk to the user and reads its start and end; the
  // epochs too when withEpochs (minute and tick data); marks the chunk in
  // for live records when marksGotInitial (the bar kinds).
  void ProcessInitialChunk(bool withEpochs, bool marksGotInitial);
  // Selects the newest record and reads it (the bar kinds' GetDataUpdate).
  void ReadNewest(double* open, double* high, double* low, double* close, LONG* volume, COleDateTime* date) const;
  // One value of the history object's current record (0 without one).
  template <class I, class V>
  static V ReadValue(I* hist, HRESULT (I::*getter)(V*)) {
    V value{};
    if (hist) (hist->*getter)(&value);
    return value;
  }
  // A live record of a bar kind: to the updator once the chunk is in and
  // while the user lives.
  void ProcessLiveBar(bool isNew);
  // The registry hears of a failure of a request with a user.
  void ProcessHistoryError(enumHistErrorType error);

  std::string m_strSymbol;
  int m_nRequestID = -1;
  ULONG m_ulRequestedCount = 0;
  COleDateTime m_dtStart;
  COleDateTime m_dtEnd;
  LONG m_lEpochStart = 0;
  LONG m_lEpochEnd = 0;
  COleDateTimeSpan m_dateSpan;
  COleDateTime m_dtRequestEnd;
  CComPtr<IZorHistMgr> m_spHistMgr;
  std::unique_ptr<CHistSink<CChartData>> m_pSink;
  CChartDataUser* m_pUser = nullptr;
  int m_bNotPrevious = 1;
  int m_bError = 0;
  CChartDataColl* m_pParent = nullptr;
  CChartDataSpan m_dataSpan;
  COleDateTime m_dtRecord;
  enumHistErrorType m_errorCode = errNoError;
  int m_bDummy = 0;
  std::unique_ptr<CChartDataUpdator> m_pUpdator;
  int m_bGotInitial = 0;
  std::vector<COleDateTime> m_dates;
};
