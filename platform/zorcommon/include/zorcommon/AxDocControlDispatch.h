// TAxDocControlDispatch<T, Iface>: the dual interface Iface of a framework
// control T with the properties every control of the module shares served
// from its CActiveXDocControl state: Caption (the stock caption),
// CaptionBarVisible and CaptionFormat. T implements Iface's other members.
// On the control's thread, as the control is.
#pragma once
#include "com/atlcom.h"
#include "com/atldispatch.h"
#include "zorcommon/CActiveXDocControl.h"

template <class T, class Iface>
class TAxDocControlDispatch : public IDispatchImpl<Iface> {
 public:
  HRESULT get_Caption(BSTR* caption) override {
    if (!caption) return E_POINTER;
    *caption = ZorBstrFromUtf8(Self()->InternalGetText().c_str());
    return S_OK;
  }
  HRESULT put_Caption(BSTR caption) override {
    Self()->SetText(ZorUtf8FromBstr(caption));
    return S_OK;
  }
  HRESULT get_CaptionBarVisible(VARIANT_BOOL* visible) override {
    if (!visible) return E_POINTER;
    *visible = Self()->GetCaptionBarVisible() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_CaptionBarVisible(VARIANT_BOOL visible) override {
    Self()->SetCaptionBarVisible(visible != VARIANT_FALSE);
    return S_OK;
  }
  HRESULT get_CaptionFormat(BSTR* format) override {
    if (!format) return E_POINTER;
    *format = Self()->GetCaptionFormat();
    return S_OK;
  }
  HRESULT put_CaptionFormat(BSTR format) override {
    Self()->SetCaptionFormat(ZorUtf8FromBstr(format).c_str());
    return S_OK;
  }

 private:
  T* Self() { return static_cast<T*>(this); }
};

// ISpecifyPropertyPages::GetPages of a control with one property page.
inline HRESULT ZorSinglePropertyPage(CAUUID* pages, REFCLSID page) {
  if (!pages) return E_POINTER;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  if (!pages->pElems) {
    pages->cElems = 0;
    return E_OUTOFMEMORY;
  }
  pages->cElems = 1;
  pages->pElems[0] = page;
  return S_OK;
}
