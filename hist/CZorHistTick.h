// CZorHistTick: one history request's records of kind hkTick with the cursor
// API (IZorHistTick), kept current from live time-and-sales when asked. Made by the
// manager; free-threaded; see CZorHistBase for threads and locks.
#pragma once
#include "CZorHistBase.h"
#include "IZorHistBaseImpl.h"

class CZorHistTick : public IZorHistBaseImpl<CZorHistTick, IZorHistTick>,
                   public CZorHistBase,
                   public CComObjectRootEx<CComMultiThreadModel>,
                   public CComCoClass<CZorHistTick, &CLSID_ZorHistTick>,
                   public ISupportErrorInfo {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorHistTick)
  COM_INTERFACE_ENTRY(IZorHistTick)
  COM_INTERFACE_ENTRY2(IZorHistBase, IZorHistTick)
  COM_INTERFACE_ENTRY2(IDispatch, IZorHistTick)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  HRESULT FinalConstruct() { return BaseFinalConstruct(); }
  void FinalRelease() { BaseFinalRelease(); }

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == IID_IZorHistTick ? S_OK : S_FALSE; }
  IDispatch* GetDispatch() override {
    IDispatch* dispatch = static_cast<IZorHistTick*>(this);
    dispatch->AddRef();
    return dispatch;
  }
  int32_t BaseKind() const override { return hkTick; }
  LONG ParseBuffer(KqREMOTE* remote, const uint8_t* payload, size_t length, bool compressed) override;
};
