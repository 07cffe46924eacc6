// CZorQQCtrl, coclass ZorQQ: the quick-quote control. A framework control
// (quick-quote kind) whose view shows the level-1 quote of the document's
// symbol; it suggests a client height to its container and asks it before
// the Tab key leaves the symbol edit. Apartment-threaded.
#pragma once
#include "com/atlcom.h"
#include "com/atldispatch.h"
#include "idl/zorqq.h"
#include "zorcommon/AxDocControlDispatch.h"
#include "zorcommon/CActiveXDocControl.h"

class CZorQQCtrl : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<CZorQQCtrl, &CLSID_ZorQQ>,
                   public CActiveXDocControl,
                   public TAxDocControlDispatch<CZorQQCtrl, _DZorQQ>,
                   public ISpecifyPropertyPages {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorQQCtrl)
  COM_INTERFACE_ENTRY(_DZorQQ)
  COM_INTERFACE_ENTRY2(IDispatch, _DZorQQ)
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

  CZorQQCtrl();
  ~CZorQQCtrl() override;
  HRESULT FinalConstruct() { return CActiveXDocControl::FinalConstruct(); }

  // _DZorQQ
  HRESULT get_Symbol(BSTR* symbol) override;
  HRESULT put_Symbol(BSTR symbol) override;
  HRESULT get_SuggestedClientHeight(LONG* height) override;
  HRESULT TabIn() override;
  // ISpecifyPropertyPages
  HRESULT GetPages(CAUUID* pages) override;
  // IPersist
  HRESULT GetClassID(CLSID* id) override {
    if (!id) return E_POINTER;
    *id = GetObjectCLSID();
    return S_OK;
  }

  // Asks the container whether Tab may leave (OnTabbingOut, in/out).
  void FireTabbingOut(VARIANT_BOOL* allow);
  // The height the control suggests; a change fires OnSuggestedClientHeightChanged once enabled.
  void SetSuggestedClientHeight(LONG height);
  LONG GetSuggestedClientHeight() const { return m_lSuggestedClientHeight; }

 protected:
  int OnCreate(CREATESTRUCT* create) override;
  void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid) override;
  void OnCaptionBarHeightChanged(int height) override;
  DWORD GetMiscStatusBits() const override;

 private:
  LONG m_lSuggestedClientHeight = 0;
  BOOL m_bHeightEventsEnabled = FALSE;
};
