// A scripted history manager: it makes history objects of each kind whose
// records the test sets (oldest first, read newest first as the service
// counts them) and that keep every request they are sent, and fires
// _IZorHistEvents to its advised sinks when the test says, on the test's
// thread. For tests of the chart code and other users of the history
// service that need no server. Free-threaded, like the real one.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include <zortest/com_fake.h>

#include "CEventProxyMT.h"
#include "com/atlbase.h"
#include "idl/zorhist.h"

namespace zortest {

// One record of any kind: epoch (minute bars, ticks), close date (day bars),
// prices (price: ticks) and volume.
struct ScriptedHistRecord {
  LONG epoch = 0;
  DATE closeDate = 0;
  double open = 0, high = 0, low = 0, close = 0, price = 0;
  LONG volume = 0;
};

struct ScriptedHistRequest {
  std::string symbol;
  LONG requestId = 0;
  LONG periodOrFilter = 0;
  DATE start = 0, stop = 0;
  LONG maxRecords = 0;
  VARIANT_BOOL update = VARIANT_FALSE;
};

// What the three kinds share: the records, the cursor, the requests.
template <class I>
class ScriptedHistObject : public DispatchFake<I> {
 public:
  ScriptedHistObject() : DispatchFake<I>(FakeLife::kDeletesItself, {IID_IDispatch, IID_IZorHistBase, ZorIIDOf<I>()}) {}

  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT Next() override { return E_NOTIMPL; }
  HRESULT Previous() override { return E_NOTIMPL; }
  HRESULT First() override { return put_Index(0); }
  HRESULT Last() override { return put_Index(Count() - 1); }
  HRESULT get_Count(LONG* count) override {
    *count = Count();
    return S_OK;
  }
  // As the service: negative selects the newest, past the count the oldest,
  // and no data fails.
  HRESULT put_Index(LONG index) override {
    ++indexPuts;
    if (records.empty()) return E_FAIL;
    m_index = std::clamp<LONG>(index, 0, Count() - 1);
    return S_OK;
  }
  HRESULT get_Index(LONG* index) override {
    *index = m_index;
    return S_OK;
  }
  HRESULT get_Bof(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_Eof(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_RequestId(LONG* id) override {
    *id = requests.empty() ? 0 : requests.back().requestId;
    return S_OK;
  }
  HRESULT get_Symbol(BSTR* symbol) override {
    *symbol = ZorBstrFromUtf8(requests.empty() ? "" : requests.back().symbol.c_str());
    return S_OK;
  }
  HRESULT get_LastErrorCode(LONG* code) override {
    *code = lastErrorCode;
    return S_OK;
  }
  HRESULT SetNotifyInterface(IZorHistNotify*) override { return E_NOTIMPL; }
  HRESULT StopUpdates() override { return S_OK; }
  HRESULT Clear() override { return S_OK; }
  HRESULT LockObject() override { return S_OK; }
  HRESULT UnlockObject() override { return S_OK; }

  HRESULT SendRequest(BSTR symbol, LONG requestId, LONG periodOrFilter, DATE start, DATE stop, LONG maxRecords,
                      VARIANT_BOOL update) override {
    requests.push_back({ZorUtf8FromBstr(symbol), requestId, periodOrFilter, start, stop, maxRecords, update});
    return sendResult;
  }

  std::vector<ScriptedHistRecord> records;  // oldest first
  std::vector<ScriptedHistRequest> requests;
  HRESULT sendResult = S_OK;
  LONG lastErrorCode = 0;
  int indexPuts = 0;

 protected:
  LONG Count() const { return static_cast<LONG>(records.size()); }
  // The selected record; a blank one when there is none.
  const ScriptedHistRecord& Current() const {
    static const ScriptedHistRecord none;
    return records.empty() ? none : records[records.size() - 1 - static_cast<size_t>(m_index)];
  }
  template <class V>
  static HRESULT Out(V* out, V value) {
    *out = value;
    return S_OK;
  }

 private:
  LONG m_index = 0;
};

// The prices and counts minute and day bars share.
template <class I>
class ScriptedHistBar : public ScriptedHistObject<I> {
 public:
  HRESULT get_Open(double* v) override { return this->Out(v, this->Current().open); }
  HRESULT get_High(double* v) override { return this->Out(v, this->Current().high); }
  HRESULT get_Low(double* v) override { return this->Out(v, this->Current().low); }
  HRESULT get_Close(double* v) override { return this->Out(v, this->Current().close); }
  HRESULT get_TotalVolume(LONG* v) override { return this->Out(v, this->Current().volume); }
  HRESULT get_UpVolume(LONG*) override { return E_NOTIMPL; }
  HRESULT get_DownVolume(LONG*) override { return E_NOTIMPL; }
  HRESULT get_TotalTicks(LONG*) override { return E_NOTIMPL; }
  HRESULT get_UpTicks(LONG*) override { return E_NOTIMPL; }
  HRESULT get_DownTicks(LONG*) override { return E_NOTIMPL; }
};

class ScriptedHistMinBar final : public ScriptedHistBar<IZorHistMinBar> {
 public:
  HRESULT get_LocalDateTime(DATE*) override { return E_NOTIMPL; }
  HRESULT get_BidAskTickCount(LONG*) override { return E_NOTIMPL; }
  HRESULT get_UTCDateTime(DATE*) override { return E_NOTIMPL; }
  HRESULT get_EpochTime(LONG* v) override { return Out(v, Current().epoch); }
};

class ScriptedHistDayBar final : public ScriptedHistBar<IZorHistDayBar> {
 public:
  HRESULT get_CloseDate(DATE* v) override { return Out(v, Current().closeDate); }
  HRESULT get_OpenInterest(LONG*) override { return E_NOTIMPL; }
};

class ScriptedHistTick final : public ScriptedHistObject<IZorHistTick> {
 public:
  HRESULT get_LocalDateTime(DATE*) override { return E_NOTIMPL; }
  HRESULT get_Exchange(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_TickType(LONG*) override { return E_NOTIMPL; }
  HRESULT get_TickStatus(LONG*) override { return E_NOTIMPL; }
  HRESULT get_TickCondition(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Price(double* v) override { return Out(v, Current().price); }
  HRESULT get_Volume(LONG* v) override { return Out(v, Current().volume); }
  HRESULT get_UTCDateTime(DATE*) override { return E_NOTIMPL; }
  HRESULT get_EpochTime(LONG* v) override { return Out(v, Current().epoch); }
};

class CScriptedHistMgr;
using ScriptedHistEvents = CEventProxyMT<CScriptedHistMgr, &DIID__IZorHistEvents, &kDispIZorHistEvents>;

class CScriptedHistMgr : public FakeObjectRoot<CScriptedHistMgr>,
                         public IDispatchImpl<IZorHistMgr>,
                         public IConnectionPointContainerImpl<CScriptedHistMgr>,
                         public ScriptedHistEvents {
 public:
  BEGIN_COM_MAP(CScriptedHistMgr)
  COM_INTERFACE_ENTRY(IZorHistMgr)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CScriptedHistMgr)
  CONNECTION_POINT_ENTRY(DIID__IZorHistEvents)
  END_CONNECTION_POINT_MAP()

  // A manager the caller holds one reference on.
  static CComPtr<CComObject<CScriptedHistMgr>> Make() {
    CComObject<CScriptedHistMgr>* mgr = nullptr;
    CComObject<CScriptedHistMgr>::CreateInstance(&mgr);
    return CComPtr<CComObject<CScriptedHistMgr>>(mgr);
  }

  HRESULT CreateHistTick(IZorHistTick** out) override { return Create(ticks, out); }
  HRESULT CreateHistMinBar(IZorHistMinBar** out) override { return Create(minuteBars, out); }
  HRESULT CreateHistDayBar(IZorHistDayBar** out) override { return Create(dayBars, out); }

  // Fires to every sink advised on the manager, as the service does.
  void FireData(LONG requestId, IDispatch* hist, enumHistEventType type) {
    Fire<DISPID_Hist_OnDataEvent>(requestId, hist, static_cast<LONG>(type));
  }
  void FireError(LONG requestId, IDispatch* hist, enumHistErrorType error) {
    Fire<DISPID_Hist_OnError>(requestId, hist, static_cast<LONG>(error));
  }
  // Sinks advised now (the cookie array keeps the slots of those gone).
  int Sinks() {
    int n = 0;
    for (int i = 0; i < GetConnectionCount(); ++i)
      if (IUnknown* sink = GetInterfaceAt(i)) {
        sink->Release();
        ++n;
      }
    return n;
  }

  // The objects made so far, in order; each holds one reference of the manager's.
  std::vector<CComPtr<ScriptedHistTick>> ticks;
  std::vector<CComPtr<ScriptedHistMinBar>> minuteBars;
  std::vector<CComPtr<ScriptedHistDayBar>> dayBars;
  HRESULT createResult = S_OK;  // a failure makes no object

 private:
  template <class Object, class Interface>
  HRESULT Create(std::vector<CComPtr<Object>>& made, Interface** out) {
    *out = nullptr;
    if (FAILED(createResult)) return createResult;
    auto* object = new Object;  // one reference, the creator's
    made.push_back(object);
    *out = object;  // the caller takes the creator's
    return S_OK;
  }
};

}  // namespace zortest
