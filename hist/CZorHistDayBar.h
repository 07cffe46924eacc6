// CZorHistDayBar: one history request's records of kind hkDay with the cursor
// API (IZorHistDayBar), kept current from live time-and-sales when asked. Made by the
// manager; free-threaded; see CZorHistBase for threads and locks.
#pragma once
#include "CZorHistBase.h"
#include "IZorHistBaseImpl.h"

class CZorHistDayBar : public IZorHistBaseImpl<CZorHistDayBar, IZorHistDayBar>,
                   public CZorHistBase,
                   public CComObjectRootEx<CComMultiThreadModel>,
                   public CComCoClass<CZorHistDayBar, &CLSID_ZorHistDayBar>,
                   public ISupportErrorInfo {
 public:
  // In the type library only: made by the manager, no registry entries.
  DECLARE_NO_REGISTRY()

  BEGIN_COM_MAP(CZorHistDayBar)
  COM_INTERFACE_ENTRY(IZorHistDayBar)
  COM_INTERFACE_ENTRY2(IZorHistBase, IZorHistDayBar)
  COM_INTERFACE_ENTRY2(IDispatch, IZorHistDayBar)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  HRESULT FinalConstruct() { return BaseFinalConstruct(); }
  void FinalRelease() { BaseFinalRelease(); }

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == IID_IZorHistDayBar ? S_OK : S_FALSE; }
  IDispatch* GetDispatch() override {
    IDispatch* dispatch = static_cast<IZorHistDayBar*>(this);
    dispatch->AddRef();
    return dispatch;
  }
  int32_t BaseKind() const override { return hkDay; }
  LONG ParseBuffer(KqREMOTE* remote, const uint8_t* payload, size_t length, bool compressed) override;
};
