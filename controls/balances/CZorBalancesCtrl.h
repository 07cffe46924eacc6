// CZorBalancesCtrl, coclass ZorBalances: the balances control. A framework
// control (balances kind) whose document shows one account's balances,
// profit and loss and day counters, in the forex layout for a forex
// account. Apartment-threaded.
#pragma once
#include "com/atlcom.h"
#include "com/atldispatch.h"
#include "idl/zorbalances.h"
#include "zorcommon/AxDocControlDispatch.h"
#include "zorcommon/CActiveXDocControl.h"

class CZorBalancesCtrl : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<CZorBalancesCtrl, &CLSID_ZorBalances>,
                         public CActiveXDocControl,
                         public TAxDocControlDispatch<CZorBalancesCtrl, _DZorBalances>,
                         public ISpecifyPropertyPages {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorBalancesCtrl)
  COM_INTERFACE_ENTRY(_DZorBalances)
  COM_INTERFACE_ENTRY2(IDispatch, _DZorBalances)
  COM_INTERFACE_ENTRY(IOleObject)
  COM_INTERFACE_ENTRY(IOleInPlaceObject)
  COM_INTERFACE_ENTRY2(IOleWindow, IOleInPlaceObject)
  COM_INTERFACE_ENTRY(IOleInPlaceActiveObject)
  COM_INTERFACE_ENTRY(IOleControl)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(ISpecifyPropertyPages)
  COM_INTERFACE_ENTRY(IPersistPropertyBag)
  COM_INTERFACE_ENTRY2(IPersist, IPersistPropertyBag)
  END_COM_MAP()

  CZorBalancesCtrl();
  ~CZorBalancesCtrl() override;
  HRESULT FinalConstruct() { return CActiveXDocControl::FinalConstruct(); }

  // _DZorBalances
  HRESULT get_Account(IDispatch** account) override;
  HRESULT put_Account(IDispatch* account) override;
  HRESULT get_AccountSemiDelimited(BSTR* key) override;
  HRESULT put_AccountSemiDelimited(BSTR key) override;
  // ISpecifyPropertyPages
  HRESULT GetPages(CAUUID* pages) override;
  // IPersist
  HRESULT GetClassID(CLSID* id) override {
    if (!id) return E_POINTER;
    *id = GetObjectCLSID();
    return S_OK;
  }

  // Standard flags plus pointer-inactive, no-flicker activation and
  // can-optimize-draw.
  static DWORD GetControlFlags();

 protected:
  // The control's version, then the framework's properties.
  void DoPropExchange(CPropExchange* px) override;
  void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid) override;
  DWORD GetMiscStatusBits() const override;
};
