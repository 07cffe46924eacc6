// CZorHistObject<T, I, Record, clsid>: the COM object of one kind of history
// data: its interface I on CZorHistBase, its records (oldest first, as the
// reply's payload gave them and live ticks changed them), the reading of the
// record under the cursor, and a free-threaded marshaler of its own. The
// object lock guards the records; a payload is decoded outside it and put
// in place under it. T adds SendRequest, its getters and AddTick.
#pragma once
#include <utility>
#include <vector>

#include "CLock.h"
#include "CZorHistBase.h"
#include "HistPayload.h"
#include "IZorHistBaseImpl.h"
#include "com/atlcom.h"
#include "com/marshal.h"

template <class T, class I, class Record, const CLSID* pclsid>
class CZorHistObject : public IZorHistBaseImpl<T, I>,
                       public CZorHistBase,
                       public CComObjectRootEx<CComMultiThreadModel>,
                       public CComCoClass<T, pclsid>,
                       public ISupportErrorInfo {
 public:
  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorHistObject)
  COM_INTERFACE_ENTRY(I)
  COM_INTERFACE_ENTRY(IZorHistBase)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IZorQuotesNotify)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct() {
    HRESULT hr = CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
    return FAILED(hr) ? hr : BaseFinalConstruct();
  }
  void FinalRelease() {
    BaseFinalRelease();
    if (m_pFTM) m_pFTM->Release();
    m_pFTM = nullptr;
  }

  IDispatch* GetDispatch() override {
    IDispatch* dispatch = static_cast<I*>(this);
    dispatch->AddRef();
    return dispatch;
  }
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == ZorIIDOf<I>() ? S_OK : S_FALSE;
  }

  LONG ParseBuffer(KqREMOTE*, const uint8_t* payload, size_t length, bool /*compressed: always*/) override {
    std::vector<Record> records;
    const LONG result = DecodeHistPayload(payload, length, records);
    CLock lock(m_lock, TRUE);
    m_records = std::move(records);
    if (result == errNoError) SetHasData();
    ShowAllRecords();
    return result;
  }

 protected:
  HRESULT Send(LONG kind, BSTR symbol, LONG requestId, LONG period, DATE start, DATE stop, LONG maxRecords,
               VARIANT_BOOL update) {
    return InternalSendRequest(*pclsid, ZorIIDOf<I>(), symbol, requestId, kind, period, start, stop, maxRecords,
                               update);
  }

  LONG RecordCount() const override { return HasData() ? static_cast<LONG>(m_records.size()) : 0; }
  void FreeRecords() override { std::vector<Record>().swap(m_records); }

  // The field of the record under the cursor; off the records 0 (a null
  // text), with S_OK all the same.
  template <class Out, class Field>
  HRESULT Read(Out* out, Field field) {
    if (!out) return E_POINTER;
    CLock lock(m_lock, TRUE);
    const LONG at = CurrentRecord();
    *out = at < 0 ? Out{} : static_cast<Out>(field(m_records[static_cast<size_t>(at)]));
    return S_OK;
  }

  std::vector<Record> m_records;

 private:
  IUnknown* m_pFTM = nullptr;
};
