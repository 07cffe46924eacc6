/*
 * Maps a SAFEARRAY index to its element by subtracting the array's lower bound, so with m_lLower 1
 * index 1 reads m_pData[0]; the caller keeps the index in range.
 */
#include "COrderParamsSafeArray.h"

COrderParamsSafeArray::~COrderParamsSafeArray() {}
HRESULT COrderParamsSafeArray::Create(ULONG, BOOL, BOOL) { return E_NOTIMPL; }
HRESULT COrderParamsSafeArray::Attach(SAFEARRAY*, BOOL, BOOL) { return E_NOTIMPL; }
HRESULT COrderParamsSafeArray::AccessData() { return E_NOTIMPL; }
HRESULT COrderParamsSafeArray::UnaccessData() { return E_NOTIMPL; }
OrderParams& COrderParamsSafeArray::operator[](LONG i) { return m_pData[i - m_lLower]; }
SAFEARRAY* COrderParamsSafeArray::Detach() { return nullptr; }
void COrderParamsSafeArray::Destroy() {}
