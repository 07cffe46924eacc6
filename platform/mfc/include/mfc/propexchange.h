// CPropExchange: one exchange of a control's properties with a property
// bag, in loading or saving direction, and the PX_ functions that exchange
// one named value each. A loading exchange over no bag gives every
// property its default (a control's reset state). The first failure is
// kept and ends the exchange's use: a control stops exchanging once an
// exchange function returns FALSE. Lives on the stack of one Load, Save or
// reset, on the control's thread; the bag is the caller's.
#pragma once
#include <string>

#include "com/persist.h"

class ZOR_PLATFORM_API CPropExchange {
 public:
  CPropExchange(IPropertyBag* bag, BOOL loading) : m_bag(bag), m_loading(loading) {}
  CPropExchange(const CPropExchange&) = delete;
  CPropExchange& operator=(const CPropExchange&) = delete;

  BOOL IsLoading() const { return m_loading; }
  // The version the properties were saved with (loading), or are saved
  // with (saving), once ExchangeVersion ran; 0 before.
  DWORD GetVersion() const { return m_version; }
  // The version as "_Version". Loading: `ver` becomes the saved version,
  // `defaultVer` (the control's) when none was saved; with `bConvert`, a
  // saved version newer than the control's is refused (STG_E_OLDDLL, FALSE
  // returned). Saving: with `bConvert` the control's version is written (the
  // properties are written in its form), without it `ver` as loaded.
  BOOL ExchangeVersion(DWORD& ver, DWORD defaultVer, BOOL bConvert);
  // One value of type `vt`. Loading: `value` becomes the saved value,
  // converted to `vt`, or `defaultValue` when the bag lacks it or it does
  // not convert. Saving: writes `value`. FALSE once the exchange failed.
  BOOL ExchangeProp(const char* name, VARTYPE vt, VARIANT& value, const VARIANT& defaultValue);
  // S_OK, or the first failure (a refused version, a bag that would not write).
  HRESULT GetError() const { return m_error; }

 private:
  IPropertyBag* m_bag;
  BOOL m_loading;
  DWORD m_version = 0;
  HRESULT m_error = S_OK;
};

ZOR_PLATFORM_API BOOL PX_Bool(CPropExchange* px, const char* name, BOOL& value, BOOL defaultValue);
ZOR_PLATFORM_API BOOL PX_String(CPropExchange* px, const char* name, std::string& value,
                                const std::string& defaultValue);
