#include "COrderParamsSafeArray.h"

#include "idl/zororders_records.h"

COrderParamsSafeArray::~COrderParamsSafeArray() { Release(); }

void COrderParamsSafeArray::Release() {
  if (m_bOwned)
    Destroy();
  else if (m_bAttached)
    Detach();
}

HRESULT COrderParamsSafeArray::Create(ULONG count, BOOL access, BOOL own) {
  Release();
  IRecordInfo* record = nullptr;
  HRESULT hr = GetRecordInfoFromGuids(LIBID_ZORORDERSLib, 2, 1, LOCALE_USER_DEFAULT, GUID_OrderParams, &record);
  if (FAILED(hr)) return hr;
  SAFEARRAYBOUND bound{count, 0};
  SAFEARRAY* array = SafeArrayCreateEx(VT_RECORD, 1, &bound, record);
  record->Release();
  if (!array) return E_OUTOFMEMORY;
  m_bOwned = own;
  hr = Attach(array, TRUE, access);
  // Attach keeps an array of our own records even when it fails.
  if (FAILED(hr)) Destroy();
  return hr;
}

HRESULT COrderParamsSafeArray::Attach(SAFEARRAY* array, BOOL attached, BOOL access) {
  VARTYPE vt = VT_EMPTY;
  if (!array || FAILED(SafeArrayGetVartype(array, &vt)) || vt != VT_RECORD) return E_FAIL;
  // The records are read as OrderParams: an array of any other record
  // would be read past its elements.
  IRecordInfo* record = nullptr;
  GUID guid = GUID_NULL;
  if (FAILED(SafeArrayGetRecordInfo(array, &record))) return E_FAIL;
  HRESULT hr = record->GetGuid(&guid);
  record->Release();
  if (FAILED(hr) || guid != GUID_OrderParams) return E_FAIL;
  if (m_pArray && m_pArray != array) Release();
  m_pArray = array;
  m_bAttached = attached;
  if (FAILED(hr = SafeArrayGetLBound(array, 1, &m_lLower)) || FAILED(hr = SafeArrayGetUBound(array, 1, &m_lUpper)))
    return hr;
  m_lCount = m_lUpper - m_lLower + 1;
  return access ? AccessData() : S_OK;
}

HRESULT COrderParamsSafeArray::AccessData() {
  if (!m_pArray) return E_POINTER;
  // Locked once at most, so that one unlock lets the array be destroyed;
  // an empty array is locked too although it has no data.
  if (m_bLocked) return S_OK;
  void* data = nullptr;
  HRESULT hr = SafeArrayAccessData(m_pArray, &data);
  if (SUCCEEDED(hr)) {
    m_pData = static_cast<OrderParams*>(data);
    m_bLocked = TRUE;
  }
  return hr;
}

HRESULT COrderParamsSafeArray::UnaccessData() {
  if (!m_bLocked) return S_OK;
  HRESULT hr = SafeArrayUnaccessData(m_pArray);
  if (SUCCEEDED(hr)) {
    m_pData = nullptr;
    m_bLocked = FALSE;
  }
  return hr;
}

OrderParams& COrderParamsSafeArray::operator[](LONG i) { return m_pData[i - m_lLower]; }

SAFEARRAY* COrderParamsSafeArray::Detach() {
  if (m_bLocked && FAILED(UnaccessData())) return nullptr;
  SAFEARRAY* array = m_pArray;
  m_pArray = nullptr;
  m_lLower = m_lUpper = m_lCount = 0;
  m_bAttached = FALSE;
  m_bOwned = FALSE;
  return array;
}

void COrderParamsSafeArray::Destroy() {
  if (SAFEARRAY* array = Detach()) SafeArrayDestroy(array);
}
