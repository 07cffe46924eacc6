// SAFEARRAY: a counted, bounded array of automation values. The array owns
// its elements (BSTRs, interfaces, VARIANTs, records) and SafeArrayDestroy
// frees them; a record array frees its records through its IRecordInfo.
// Element access is by index within the bounds; a locked array cannot be
// destroyed.
#pragma once
#include "com/variant.h"

struct IRecordInfo;

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];  // cDims entries, leftmost dimension first
};

constexpr USHORT FADF_AUTO = 0x0001;
constexpr USHORT FADF_STATIC = 0x0002;
constexpr USHORT FADF_FIXEDSIZE = 0x0010;
constexpr USHORT FADF_BSTR = 0x0100;
constexpr USHORT FADF_UNKNOWN = 0x0200;
constexpr USHORT FADF_DISPATCH = 0x0400;
constexpr USHORT FADF_VARIANT = 0x0800;
constexpr USHORT FADF_RECORD = 0x0020;
constexpr USHORT FADF_HAVEVARTYPE = 0x0080;

extern "C" {
ZOR_PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds);
ZOR_PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// For VT_RECORD, pvExtra is the IRecordInfo of the records (the array keeps
// a reference); the records start zeroed. Other types ignore pvExtra.
ZOR_PLATFORM_API SAFEARRAY* SafeArrayCreateEx(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds, void* pvExtra);
// The record information of a record array, with an added reference;
// E_INVALIDARG for other arrays.
ZOR_PLATFORM_API HRESULT SafeArrayGetRecordInfo(SAFEARRAY* psa, IRecordInfo** ppRecInfo);
ZOR_PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* psa);
ZOR_PLATFORM_API HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** out);
ZOR_PLATFORM_API UINT SafeArrayGetDim(SAFEARRAY* psa);
ZOR_PLATFORM_API UINT SafeArrayGetElemsize(SAFEARRAY* psa);
ZOR_PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* vt);
ZOR_PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* lbound);
ZOR_PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* ubound);
// Indices hold one entry per dimension, the rightmost dimension first (as
// Win32 has them); bounds and nDim (1-based) count from the leftmost.
// Copies the element at indices into *pv:
// a new BSTR, an AddRef'd interface or a VariantCopy for owned types.
ZOR_PLATFORM_API HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* indices, void* pv);
// Stores a copy of *pv at indices, freeing the element it replaces.
ZOR_PLATFORM_API HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* indices, void* pv);
ZOR_PLATFORM_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const LONG* indices, void** ppv);
ZOR_PLATFORM_API HRESULT SafeArrayLock(SAFEARRAY* psa);
ZOR_PLATFORM_API HRESULT SafeArrayUnlock(SAFEARRAY* psa);
ZOR_PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppv);
ZOR_PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
// Changes the element count of the last dimension; added elements are zeroed, removed ones freed.
ZOR_PLATFORM_API HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* newBound);
}
