// CZorHistMgr: the history manager (coclass ZorHistMgr), one per session,
// made by the session manager; it creates the data objects, queues their
// requests for its one worker thread and brings the results to each
// requesting thread's window (CHistCompWnd). Free-threaded.
//
// Lifetime: the COM references are its clients'; when the last goes, the
// manager shuts down (windows closed, worker stopped and joined, queued
// requests dropped without an event). Its data objects hold its memory
// (Hold/Unhold), not its service, so that a request still queued never
// keeps a released manager at work; the memory goes with the last of them.
//
// Locks: m_csMgr (the manager lock) guards the window map and list and the
// creation of windows; the object's own lock (TAutoLock) guards the
// address, port, user name, password and quote server. A data object's lock
// may be held while either is taken, never the other way round.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CHistRequestQueue.h"
#include "CProxy_IZorHistEvents.h"
#include "CSection.h"
#include "HistProtocol.h"
#include "com/atlcom.h"
#include "idl/zorhist.h"
#include "idl/zorquotes.h"
#include "win/window.h"

class CZorHistBase;
class CHistMgrObject;

class CZorHistMgr : public CComObjectRootEx<CComMultiThreadModel>,
                    public CComCoClass<CZorHistMgr, &CLSID_ZorHistMgr>,
                    public IDispatchImpl<IZorHistMgr>,
                    public CProxy_IZorHistEvents<CZorHistMgr>,
                    public ISupportErrorInfo,
                    public IConnectionPointContainerImpl<CZorHistMgr>,
                    public IZorHistMgrPriv {
 public:
  static constexpr LONG kDefaultPort = 1776;

  CZorHistMgr();
  virtual ~CZorHistMgr();

  using _CreatorClass = CComCreator2<CComCreator<CHistMgrObject>, CComFailCreator<CLASS_E_NOAGGREGATION>>;
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorHistMgr)
  COM_INTERFACE_ENTRY(IZorHistMgr)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(IZorHistMgrPriv)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CZorHistMgr)
  CONNECTION_POINT_ENTRY(DIID__IZorHistEvents)
  END_CONNECTION_POINT_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();
  // True once the last client reference has gone: nothing is fired, no
  // request is taken, no window is made from then on.
  bool IsFinalReleased() const { return m_bFinalReleased.load(); }

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // IZorHistMgr
  HRESULT CreateHistTick(IZorHistTick** out) override;
  HRESULT CreateHistMinBar(IZorHistMinBar** out) override;
  HRESULT CreateHistDayBar(IZorHistDayBar** out) override;

  // IZorHistMgrPriv
  HRESULT get_RemoteAddress(BSTR* address) override;
  HRESULT put_RemoteAddress(BSTR address) override;
  HRESULT get_RemotePort(LONG* port) override;
  HRESULT put_RemotePort(LONG port) override;
  HRESULT put_Password(BSTR password) override;
  HRESULT get_UserName(BSTR* user) override;
  HRESULT put_UserName(BSTR user) override;
  HRESULT SetQuotes(IZorQuotes* quotes) override;

  // --- For the data objects, any thread ---
  // A data object keeps the manager's memory from SetParent to its own
  // final release.
  void Hold();
  void Unhold();
  // Queues the object's request (a reference added); false once the
  // manager has shut down: the request is dropped without an event.
  bool AddRequest(CZorHistBase* object);
  // The calling thread's window, made on first use (or when its window has
  // gone); null once the manager has shut down or when it cannot be made.
  HWND GetCompWnd();
  // Live time-and-sales of the symbol for the sink; FALSE without a quote
  // server or when the quote server refuses.
  BOOL AdviseTimeAndSales(BSTR symbol, IZorQuotesNotify* sink);
  void UnadviseTimeAndSales(IZorQuotesNotify* sink);
  bool HasQuotes();

  // --- Worker thread ---
  HistServer GetServer();

 private:
  template <class Object, class I>
  HRESULT CreateObject(I** out);
  static DWORD HistRequestThreadProc(void* start);
  void PerformRequest(CZorHistBase* object);
  void CloseWindows();

  CComPtr<IUnknown> m_pFTM;
  std::atomic<bool> m_bFinalReleased{false};
  std::atomic<LONG> m_holds{1};  // the COM life's own, and one per data object

  // Under the object's own lock.
  std::string m_strUserName, m_strPassword, m_strRemoteAddress;
  LONG m_lRemotePort = kDefaultPort;
  CComPtr<IZorQuotes> m_pQuotes;

  // Under m_csMgr.
  CSection m_csMgr;
  std::map<DWORD, HWND> m_threadWindows;  // the window of each requesting thread
  std::vector<HWND> m_windows;            // every window made for this manager

  std::shared_ptr<CHistRequestQueue> m_queue;
  HANDLE m_hWorker = nullptr;
  DWORD m_dwWorkerId = 0;

  friend class CHistMgrObject;
};

// The manager as created: its last client Release runs FinalRelease (the
// shutdown) and gives up the COM life's hold; the last hold deletes it.
class CHistMgrObject final : public CZorHistMgr, protected _CComFinalReleaseOnce {
 public:
  explicit CHistMgrObject(void* = nullptr);
  ~CHistMgrObject() override;
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override;
  HRESULT QueryInterface(REFIID iid, void** ppv) override { return _InternalQueryInterface(iid, ppv); }
};
