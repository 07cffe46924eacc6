// CZorHistMinBar: one history request's records of kind hkMinute with the cursor
// API (IZorHistMinBar), kept current from live time-and-sales when asked. Made by the
// manager; free-threaded; see CZorHistBase for threads and locks.
#pragma once
#include "CZorHistBase.h"
#include "IZorHistBaseImpl.h"

class CZorHistMinBar : public IZorHistBaseImpl<CZorHistMinBar, IZorHistMinBar>,
                   public CZorHistBase,
                   public CComObjectRootEx<CComMultiThreadModel>,
                   public CComCoClass<CZorHistMinBar, &CLSID_ZorHistMinBar>,
                   public ISupportErrorInfo {
 public:
  // In the type library only: made by the manager, no registry entries.
  DECLARE_NO_REGISTRY()

  BEGIN_COM_MAP(CZorHistMinBar)
  COM_INTERFACE_ENTRY(IZorHistMinBar)
  COM_INTERFACE_ENTRY2(IZorHistBase, IZorHistMinBar)
  COM_INTERFACE_ENTRY2(IDispatch, IZorHistMinBar)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  HRESULT FinalConstruct() { return BaseFinalConstruct(); }
  void FinalRelease() { BaseFinalRelease(); }

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == IID_IZorHistMinBar ? S_OK : S_FALSE; }
  IDispatch* GetDispatch() override {
    IDispatch* dispatch = static_cast<IZorHistMinBar*>(this);
    dispatch->AddRef();
    return dispatch;
  }
  int32_t BaseKind() const override { return hkMinute; }
  LONG ParseBuffer(KqREMOTE* remote, const uint8_t* payload, size_t length, bool compressed) override;
};
