/*
 * Saves or loads a control's properties through a property bag, with one call serving both
 * directions. The PX functions wrap a value in a VARIANT and pass it to ExchangeProp, which writes
 * it or reads it with a default. The first error is kept in m_error and makes later exchanges
 * fail.
 */
#include "mfc/propexchange.h"

#include "com/atlvariant.h"
#include "com/bstr.h"

BOOL CPropExchange::ExchangeVersion(DWORD& ver, DWORD defaultVer, BOOL bConvert) {
  if (FAILED(m_error)) return FALSE;
  if (!m_loading) {
    // With bConvert the data is saved in the current form, otherwise under the version the caller
    // passes.
    m_version = bConvert ? defaultVer : ver;
    CComVariant value(static_cast<LONG>(m_version));
    if (!ExchangeProp("_Version", VT_I4, value, value)) return FALSE;
    ver = m_version;
    return TRUE;
  }
  // Data without a version counts as defaultVer.
  CComVariant saved, none(static_cast<LONG>(defaultVer));
  if (!ExchangeProp("_Version", VT_I4, saved, none)) return FALSE;
  ver = static_cast<DWORD>(saved.lVal);
  m_version = ver;
  // Properties of a newer form than the control knows could be misread.
  if (bConvert && ver > defaultVer) {
    m_error = STG_E_OLDDLL;
    return FALSE;
  }
  return TRUE;
}

BOOL CPropExchange::ExchangeProp(const char* name, VARTYPE vt, VARIANT& value, const VARIANT& defaultValue) {
  if (FAILED(m_error)) return FALSE;
  const std::wstring wide = ZorWideFromUtf8(name);
  if (!m_loading) {
    // Saving with no bag succeeds and writes nothing.
    if (!m_bag) return TRUE;
    const HRESULT hr = m_bag->Write(wide.c_str(), &value);
    if (FAILED(hr)) m_error = hr;
    return SUCCEEDED(hr);
  }
  VARIANT read;
  VariantInit(&read);
  // Tells the bag which type is wanted; VariantChangeType still converts whatever comes back.
  read.vt = vt;
  VariantClear(&value);
  // Missing or not of the type: the default, as for a property never saved.
  if (m_bag && SUCCEEDED(m_bag->Read(wide.c_str(), &read, nullptr)) &&
      SUCCEEDED(VariantChangeType(&value, &read, 0, vt))) {
    VariantClear(&read);
    return TRUE;
  }
  VariantClear(&read);
  return SUCCEEDED(VariantCopy(&value, &defaultValue));
}

BOOL PX_Bool(CPropExchange* px, const char* name, BOOL& value, BOOL defaultValue) {
  // The comparison yields a bool, so the variant holds VT_BOOL and not an integer.
  CComVariant v(value != FALSE), none(defaultValue != FALSE);
  if (!px->ExchangeProp(name, VT_BOOL, v, none)) return FALSE;
  if (px->IsLoading()) value = v.boolVal != VARIANT_FALSE;
  return TRUE;
}

BOOL PX_String(CPropExchange* px, const char* name, std::string& value, const std::string& defaultValue) {
  CComVariant v(value.c_str()), none(defaultValue.c_str());
  if (!px->ExchangeProp(name, VT_BSTR, v, none)) return FALSE;
  if (px->IsLoading()) value = ZorUtf8FromBstr(v.bstrVal);
  return TRUE;
}
