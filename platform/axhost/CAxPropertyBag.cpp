/*
 * Keeps property values as UTF-8 text and converts at the edges. Write turns the incoming VARIANT
 * into a string and passes it to Set; Read looks the text up through Find and converts it to the
 * type named in pVar->vt. Set replaces the text of a name already present, so it never adds a
 * duplicate.
 */
#include "axhost/CAxPropertyBag.h"

#include "com/bstr.h"

HRESULT CAxPropertyBag::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IPropertyBag) {
    *ppv = static_cast<IPropertyBag*>(this);
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

const std::string* CAxPropertyBag::Find(const std::string& name) const {
  for (const auto& [key, text] : m_values)
    if (key == name) return &text;
  return nullptr;
}

void CAxPropertyBag::Set(const std::string& name, const std::string& text) {
  for (auto& [key, value] : m_values)
    if (key == name) {
      value = text;
      return;
    }
  m_values.emplace_back(name, text);
}

HRESULT CAxPropertyBag::Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog*) {
  if (!pszPropName || !pVar) return E_POINTER;
  const std::string* text = Find(ZorUtf8FromWide(pszPropName));
  if (!text) return E_INVALIDARG;
  // Taken before VariantInit(pVar) resets vt to VT_EMPTY. With "12" stored, VT_I4 yields the
  // number 12 and VT_EMPTY yields the string.
  const VARTYPE wanted = pVar->vt == VT_EMPTY ? static_cast<VARTYPE>(VT_BSTR) : pVar->vt;
  VARIANT saved;
  VariantInit(&saved);
  saved.vt = VT_BSTR;
  saved.bstrVal = ZorBstrFromUtf8(*text);
  VariantInit(pVar);
  const HRESULT hr = VariantChangeType(pVar, &saved, 0, wanted);
  VariantClear(&saved);
  return hr;
}

HRESULT CAxPropertyBag::Write(LPCOLESTR pszPropName, VARIANT* pVar) {
  if (!pszPropName || !pVar) return E_POINTER;
  VARIANT text;
  VariantInit(&text);
  // Without VARIANT_ALPHABOOL a true boolean would be stored as "-1".
  const HRESULT hr = VariantChangeType(&text, pVar, VARIANT_ALPHABOOL, VT_BSTR);
  if (FAILED(hr)) return hr;
  Set(ZorUtf8FromWide(pszPropName), ZorUtf8FromBstr(text.bstrVal));
  VariantClear(&text);
  return S_OK;
}
