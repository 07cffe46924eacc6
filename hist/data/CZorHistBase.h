// CZorHistBase: what the three history data objects share: the request
// they last sent, its reply's state, the cursor and the live updates from
// the quote server's time and sales. The object lock (HistLock, a CSection)
// guards every member below; it is taken by SendRequest and Clear on client
// threads, by the worker while it stores a reply (ParseBuffer and the
// remote record), by the quote server's thread for each live tick and by
// the window that delivers the events. The object may hold its lock while
// it calls the manager, never the other way round. The object holds its
// parent manager from SetParent to its final release.
#pragma once
#include <cstdint>
#include <string>

#include "CSection.h"
#include "HistCursor.h"
#include "HistLiveAnnouncer.h"
#include "HistRecords.h"
#include "HistRemote.h"
#include "com/atlbase.h"
#include "idl/zorhist.h"
#include "idl/zorquotes.h"

class CZorHistMgr;

class CZorHistBase : public IZorQuotesNotify {
 public:
  // IZorQuotesNotify: only time and sales matter here.
  HRESULT OnQuoteData(QUOTERECORD*) override { return S_OK; }
  HRESULT OnLevel2Data(LEVEL2RECORD*) override { return S_OK; }
  HRESULT OnTSData(TSRECORD* record) override;
  HRESULT OnOptionsData(OPTIONSRECORD*) override { return S_OK; }

  // The object's IDispatch, with a reference added.
  virtual IDispatch* GetDispatch() = 0;

  // For the manager and its window.
  // Once, right after creation: holds the manager until FinalRelease.
  void SetParent(CZorHistMgr* mgr);
  CZorHistMgr* GetParent() const { return m_pMgr; }
  CSection& HistLock() { return m_lock; }
  IZorHistNotify* GetNotify();  // with a reference added, or null
  LONG GetRequestId();
  HWND GetTargetWindow();
  void SetReadyForUpdates();
  // The window handles a posted RWM_ZOR_DATAEVENT: the event to hand on
  // (kHistNoEvent for none). A live message hands on the next live event
  // and is posted again while more wait (HistLiveAnnouncer.h).
  int32_t TakeDataEvent(WPARAM wParam);
  // A posted event was dropped unhandled with its window.
  virtual void EventDone(UINT msg, WPARAM wParam);

  // IZorHistBase, for IZorHistBaseImpl.
  HRESULT BaseNext();
  HRESULT BasePrevious();
  HRESULT BaseFirst();
  HRESULT BaseLast();
  HRESULT BaseGetCount(LONG* count);
  HRESULT BasePutIndex(LONG index);
  HRESULT BaseGetIndex(LONG* index);
  HRESULT BaseGetBof(VARIANT_BOOL* bof);
  HRESULT BaseGetEof(VARIANT_BOOL* eof);
  HRESULT BaseGetRequestId(LONG* id);
  HRESULT BaseGetSymbol(BSTR* symbol);
  HRESULT BaseGetLastErrorCode(LONG* code);
  HRESULT BaseSetNotifyInterface(IZorHistNotify* notify);
  HRESULT BaseStopUpdates();
  HRESULT BaseClear();
  HRESULT BaseLockObject();
  HRESULT BaseUnlockObject();

  // For the protocol, on the worker thread. The request goes out with the
  // object's symbol: the record's field holds fewer characters.
  std::string GetSymbol();
  KqREMOTE GetRemote();
  void SetRemote(const KqREMOTE& remote);
  void SetRequestId(LONG id);
  void SetLastErrorCode(LONG code);
  // Decodes the payload into this object's records: 0, or the
  // errClientSide code of the failure (the records read before it stay).
  virtual LONG ParseBuffer(KqREMOTE* remote, const uint8_t* payload, size_t length, bool compressed) = 0;

 protected:
  CZorHistBase() = default;
  ~CZorHistBase() = default;
  CZorHistBase(const CZorHistBase&) = delete;
  CZorHistBase& operator=(const CZorHistBase&) = delete;

  HRESULT BaseFinalConstruct();
  void BaseFinalRelease();

  // Under the object lock.
  // The records stored (0 without data); the client sees ShownCount().
  virtual LONG RecordCount() const = 0;
  virtual void FreeRecords() = 0;
  // hetNew, hetUpdate or kHistNoEvent.
  virtual int32_t AddTick(const Kq_TICK& tick) = 0;
  // The stored records the client sees: all but live ones not yet announced.
  LONG ShownCount() const { return m_live.Shown(RecordCount()); }
  // The records were replaced (by a reply): all of them are shown.
  void ShowAllRecords() { m_live.ShowAll(RecordCount()); }
  // The position of the record under the cursor, or -1.
  LONG CurrentRecord() const { return m_cursor.Record(ShownCount()); }

  HRESULT InternalSendRequest(const CLSID& clsid, const IID& iid, BSTR symbol, LONG requestId, LONG kind,
                              LONG period, DATE start, DATE stop, LONG maxRecords, VARIANT_BOOL update);
  void SetSymbol(const std::string& symbol);
  // Clear: live updates stopped, records freed, cursor reset.
  void InternalClear();
  void InternalStopUpdates();
  // The parsed records went in: the object has data.
  void SetHasData() { m_hasData = true; }
  bool HasData() const { return m_hasData; }
  LONG Period() const { return m_period; }

  CSection m_lock;
  HistCursor m_cursor;
 private:
  CZorHistMgr* m_pMgr = nullptr;
  std::string m_symbol;
  LONG m_requestId = 0;
  LONG m_lastError = 0;
  CComPtr<IZorHistNotify> m_spNotify;
  HistLiveAnnouncer m_live;
  KqREMOTE m_remote{};
  HWND m_hwndTarget = nullptr;
  LONG m_kind = 0, m_period = 0, m_start = 0, m_stop = 0, m_maxRecords = 0;
  bool m_hasData = false;
  bool m_readyForUpdates = false;
  bool m_advised = false;
  LONG m_clientLocks = 0;  // LockObject calls not yet undone
};
