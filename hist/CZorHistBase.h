// CZorHistBase: what the three history data objects share: the request
// parameters and record (KqREMOTE), the cursor, the object lock, the notify
// interface and the hold on the manager. Free-threaded: client threads call
// the interfaces; the manager's worker thread runs the exchange and the
// parse; the quote server's thread adds live ticks; the requesting thread's
// window delivers the events. The object lock (m_csObject) guards every
// field below it; the manager's lock may be taken while it is held, never
// the other way round.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CSection.h"
#include "HistRecords.h"
#include "HistRemote.h"
#include "com/atlcom.h"
#include "idl/zorhist.h"
#include "idl/zorquotes.h"
#include "win/window.h"

class CZorHistMgr;

class CZorHistBase : public IZorQuotesNotify {
 public:
  CZorHistBase() = default;
  CZorHistBase(const CZorHistBase&) = delete;
  CZorHistBase& operator=(const CZorHistBase&) = delete;

  // IZorQuotesNotify (the quote server's thread).
  HRESULT OnQuoteData(QUOTERECORD*) override { return S_OK; }
  HRESULT OnLevel2Data(LEVEL2RECORD*) override { return S_OK; }
  HRESULT OnTSData(TSRECORD* record) override;
  HRESULT OnOptionsData(OPTIONSRECORD*) override { return S_OK; }

  // The object's IDispatch, with a reference added.
  virtual IDispatch* GetDispatch() = 0;
  // The kind of this object's requests before the '+' offset (HistKind).
  virtual int32_t BaseKind() const = 0;

  // SendRequest of every kind (the caller's thread).
  HRESULT InternalSendRequest(BSTR symbol, LONG requestId, LONG periodOrFilter, DATE start, DATE stop,
                              LONG maxRecords, VARIANT_BOOL update);

  // --- Used by the manager (creation, queue, delivery) ---
  // Once, right after creation: holds the manager until FinalRelease.
  void SetParent(CZorHistMgr* parent);
  CZorHistMgr* GetParent() const { return m_pParent; }
  CSection& HistLock() { return m_csObject; }
  // The notify interface with a reference added, or null.
  IZorHistNotify* GetNotify();
  LONG GetRequestId();
  // The requesting thread's window, stored by SendRequest.
  HWND GetTargetWindow();
  // After the reply's event was posted: live ticks may be added from now on.
  void SetReadyForUpdates();
  // A posted event left the window's queue: delivered, or dropped with the
  // window. Called before the message's reference is released.
  virtual void EventDone(UINT /*message*/, WPARAM /*wParam*/) {}

  // --- Used by the protocol (worker thread) ---
  KqREMOTE GetRemote();                  // a copy, under the object lock
  void SetRemote(const KqREMOTE& remote);  // the reply's fields, under the object lock
  void SetRequestId(LONG id);
  void SetLastErrorCode(LONG code);
  // Decodes the payload (after its 12-byte head) into the records; 0, or
  // errClientSideDecompress / errClientSideParsing / errClientSideMemoryAlloc.
  virtual LONG ParseBuffer(KqREMOTE* remote, const uint8_t* payload, size_t length, bool compressed) = 0;

 protected:
  template <class, class>
  friend class IZorHistBaseImpl;
  HRESULT BaseFinalConstruct();
  void BaseFinalRelease();

  CSection m_csObject;
  CZorHistMgr* m_pParent = nullptr;  // held from SetParent to FinalRelease
  std::string m_strSymbol;
  KqREMOTE m_remote;
  HWND m_hwndTarget = nullptr;
  LONG m_lRequestId = 0;
  LONG m_lLastErrorCode = 0;
  LONG m_lCursor = -1;
  bool m_bHasData = false;
  bool m_bReadyForUpdates = false;
  CComPtr<IZorHistNotify> m_pNotify;
};
