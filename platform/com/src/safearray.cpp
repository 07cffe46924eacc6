// SAFEARRAY storage: one block with the element type (and, for records,
// the record information) in front of the descriptor; elements are laid out
// with the leftmost index varying fastest.
#include "com/safearray.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "com/dispatch.h"
#include "com/recordinfo.h"

namespace {
// Creates, indexes, copies, resizes and frees SAFEARRAYs. Callers hold a pointer to the descriptor
// inside a Block, and BlockOf steps back from it to the element type and record information, so
// these functions need arrays that were created here. CopyElement and ClearElement hold the
// ownership rules of the element types, chosen by the feature flags, and the functions that store,
// copy or drop elements go through them. The lock count keeps an array from being destroyed or
// resized while its data is in use.
struct Block {
  IRecordInfo* record;  // one reference, VT_RECORD only
  VARTYPE vt;
  SAFEARRAY sa;  // followed by cDims - 1 further bounds
};

Block* BlockOf(SAFEARRAY* psa) {
  return reinterpret_cast<Block*>(reinterpret_cast<char*>(psa) - offsetof(Block, sa));
}

// Returns 0 for a type it does not know, which Create takes as a refusal. VT_RECORD is one of
// these, as its size comes from the record information.
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_UNKNOWN: case VT_DISPATCH: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

// Types that own something get their own flag; the others carry FADF_HAVEVARTYPE alone and are
// handled as plain bytes.
USHORT FeaturesOf(VARTYPE vt) {
  USHORT f = FADF_HAVEVARTYPE;
  if (vt == VT_BSTR) f |= FADF_BSTR;
  if (vt == VT_UNKNOWN) f |= FADF_UNKNOWN;
  if (vt == VT_DISPATCH) f |= FADF_DISPATCH;
  if (vt == VT_VARIANT) f |= FADF_VARIANT;
  return f;
}

// Whether `count` elements times a further dimension of `elements` stay
// addressable in bytes of `size` each.
bool FitsDimension(size_t count, ULONG elements, ULONG size) {
  // Divides the limit instead of multiplying the counts, so the test itself cannot overflow. Zero
  // elements are let through first, which also avoids a division by zero; size must not be 0.
  return elements == 0 || count <= SIZE_MAX / 2 / size / elements;
}

// One empty dimension makes the whole count 0.
size_t ElementCount(const SAFEARRAY* psa) {
  size_t n = 1;
  for (USHORT d = 0; d < psa->cDims; ++d) n *= psa->rgsabound[d].cElements;
  return n;
}

// The pointer is borrowed: a caller that keeps it must add its own reference.
IRecordInfo* RecordOf(SAFEARRAY* psa) { return psa->fFeatures & FADF_RECORD ? BlockOf(psa)->record : nullptr; }

// Frees what an element owns and zeroes it.
void ClearElement(SAFEARRAY* psa, void* elem) {
  if (IRecordInfo* record = RecordOf(psa)) {
    record->RecordClear(elem);
  } else if (psa->fFeatures & FADF_BSTR) {
    SysFreeString(*static_cast<BSTR*>(elem));
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* p = *static_cast<IUnknown**>(elem);
    if (p) p->Release();
  } else if (psa->fFeatures & FADF_VARIANT) {
    VariantClear(static_cast<VARIANT*>(elem));
  }
  // All zeros is the empty state for pointers and VARIANTs alike, so clearing the element again
  // frees nothing.
  std::memset(elem, 0, psa->cbElements);
}

// Copies src into the zeroed element dst, duplicating what it owns.
HRESULT CopyElement(SAFEARRAY* psa, void* dst, const void* src) {
  if (IRecordInfo* record = RecordOf(psa)) {
    // RecordCopy first frees what the destination holds, so raw memory has to become an empty
    // record before it.
    record->RecordInit(dst);
    return record->RecordCopy(const_cast<void*>(src), dst);
  } else if (psa->fFeatures & FADF_BSTR) {
    BSTR s = *static_cast<const BSTR*>(src);
    BSTR copy = nullptr;
    if (s) {
      copy = SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
      if (!copy) return E_OUTOFMEMORY;
    }
    *static_cast<BSTR*>(dst) = copy;
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* p = *static_cast<IUnknown* const*>(src);
    if (p) p->AddRef();
    *static_cast<IUnknown**>(dst) = p;
  } else if (psa->fFeatures & FADF_VARIANT) {
    VARIANT* d = static_cast<VARIANT*>(dst);
    // VariantCopy clears its destination, which must therefore be a valid VARIANT first.
    VariantInit(d);
    return VariantCopy(d, static_cast<const VARIANT*>(src));
  } else {
    std::memcpy(dst, src, psa->cbElements);
  }
  return S_OK;
}

// Turns one index per dimension into a byte offset. With bounds of 3 and 4 elements, both from 0,
// indices {1, 2} give 2 * 1 + 1 * 3 = 5, so 4-byte elements yield offset 20.
HRESULT OffsetOf(SAFEARRAY* psa, const LONG* indices, size_t& offset) {
  if (!psa || !indices) return E_INVALIDARG;
  size_t index = 0, stride = 1;
  for (USHORT d = 0; d < psa->cDims; ++d) {
    const SAFEARRAYBOUND& b = psa->rgsabound[d];
    // indices hold the rightmost dimension first.
    int64_t i = static_cast<int64_t>(indices[psa->cDims - 1 - d]) - b.lLbound;
    // The difference is taken in 64 bits, so a large index minus a negative lower bound cannot
    // overflow LONG.
    if (i < 0 || i >= static_cast<int64_t>(b.cElements)) return DISP_E_BADINDEX;
    index += static_cast<size_t>(i) * stride;
    stride *= b.cElements;
  }
  offset = index * psa->cbElements;
  return S_OK;
}
}  // namespace

namespace {
// The array with its elements zeroed (VARIANTs initialised); size is the
// element size, 0 refusing the array.
SAFEARRAY* Create(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds, ULONG size) {
  // cDims is stored as a USHORT, hence the upper limit.
  if (size == 0 || cDims == 0 || cDims > 0xFFFF || !bounds) return nullptr;
  size_t count = 1;
  for (UINT d = 0; d < cDims; ++d) {
    if (!FitsDimension(count, bounds[d].cElements, size)) return nullptr;
    count *= bounds[d].cElements;
  }
  // The descriptor already has room for one bound: three dimensions add two more.
  size_t blockSize = sizeof(Block) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
  Block* block = static_cast<Block*>(std::calloc(1, blockSize));
  if (!block) return nullptr;
  block->vt = vt;
  SAFEARRAY* psa = &block->sa;
  psa->cDims = static_cast<USHORT>(cDims);
  psa->fFeatures = FeaturesOf(vt);
  psa->cbElements = size;
  std::memcpy(psa->rgsabound, bounds, cDims * sizeof(SAFEARRAYBOUND));
  // An empty array is valid and keeps the null pvData of its zeroed block.
  if (count) {
    psa->pvData = std::calloc(count, size);
    if (!psa->pvData) {
      std::free(block);
      return nullptr;
    }
  }
  if (vt == VT_VARIANT)
    for (size_t i = 0; i < count; ++i) VariantInit(static_cast<VARIANT*>(psa->pvData) + i);
  return psa;
}

// A record array: it keeps one reference on its record information, which
// initialises every record.
SAFEARRAY* CreateRecords(UINT cDims, const SAFEARRAYBOUND* bounds, IRecordInfo& record) {
  ULONG size = 0;
  if (FAILED(record.GetSize(&size))) return nullptr;
  SAFEARRAY* psa = Create(VT_RECORD, cDims, bounds, size);
  if (!psa) return nullptr;
  // Replaces the flags Create set. Flag and pointer belong together, as RecordOf reads the pointer
  // whenever the flag is present.
  psa->fFeatures = FADF_RECORD;
  BlockOf(psa)->record = &record;
  // SafeArrayDestroy gives this reference back.
  record.AddRef();
  const size_t count = ElementCount(psa);
  for (size_t i = 0; i < count; ++i) record.RecordInit(static_cast<char*>(psa->pvData) + i * size);
  return psa;
}
}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds) {
  // Record arrays come from SafeArrayCreateEx, with their record information.
  if (vt == VT_RECORD) return nullptr;
  return Create(vt, cDims, bounds, ElementSize(vt));
}

SAFEARRAY* SafeArrayCreateEx(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds, void* pvExtra) {
  if (vt != VT_RECORD) return SafeArrayCreate(vt, cDims, bounds);
  if (!pvExtra) return nullptr;
  return CreateRecords(cDims, bounds, *static_cast<IRecordInfo*>(pvExtra));
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  // The bound takes the count first, the reverse of the parameter order here.
  SAFEARRAYBOUND b{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
  size_t n = ElementCount(psa);
  // Elements go first, because clearing records still needs the record information released below.
  for (size_t i = 0; i < n && psa->pvData; ++i) ClearElement(psa, static_cast<char*>(psa->pvData) + i * psa->cbElements);
  std::free(psa->pvData);
  // The record pointer lives in the block, so it is released before the block is freed.
  if (IRecordInfo* record = RecordOf(psa)) record->Release();
  std::free(BlockOf(psa));
  return S_OK;
}

// A null source succeeds with a null copy. The copy starts unlocked, whatever the lock count of
// the source.
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!psa) return S_OK;
  IRecordInfo* record = RecordOf(psa);
  SAFEARRAY* copy = record ? CreateRecords(psa->cDims, psa->rgsabound, *record)
                           : Create(BlockOf(psa)->vt, psa->cDims, psa->rgsabound, psa->cbElements);
  if (!copy) return E_OUTOFMEMORY;
  size_t n = ElementCount(psa);
  for (size_t i = 0; i < n; ++i) {
    size_t off = i * psa->cbElements;
    HRESULT hr = CopyElement(copy, static_cast<char*>(copy->pvData) + off, static_cast<char*>(psa->pvData) + off);
    if (FAILED(hr)) {
      // Elements not reached yet are still empty, so this frees only what was duplicated.
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *out = copy;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* vt) {
  if (!psa || !vt) return E_INVALIDARG;
  *vt = BlockOf(psa)->vt;
  return S_OK;
}

// The caller gets its own reference to release; an array without record information gives
// E_INVALIDARG and a null output.
HRESULT SafeArrayGetRecordInfo(SAFEARRAY* psa, IRecordInfo** ppRecInfo) {
  if (!psa || !ppRecInfo) return E_INVALIDARG;
  *ppRecInfo = RecordOf(psa);
  if (!*ppRecInfo) return E_INVALIDARG;
  (*ppRecInfo)->AddRef();
  return S_OK;
}

// Dimensions count from 1 here, while rgsabound counts from 0.
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* lbound) {
  if (!psa || !lbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *lbound = psa->rgsabound[nDim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* ubound) {
  if (!psa || !ubound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  // An empty dimension yields the lower bound minus one: no elements from 0 give -1.
  const SAFEARRAYBOUND& b = psa->rgsabound[nDim - 1];
  *ubound = static_cast<LONG>(static_cast<int64_t>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

// Points into the array's own storage and takes no lock, so the pointer holds only until the array
// is resized or destroyed.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const LONG* indices, void** ppv) {
  if (!ppv) return E_INVALIDARG;
  size_t off;
  HRESULT hr = OffsetOf(psa, indices, off);
  if (FAILED(hr)) return hr;
  *ppv = static_cast<char*>(psa->pvData) + off;
  return S_OK;
}

// Gives the caller an owned duplicate. What the buffer held before is overwritten, not freed, so
// it should not own anything on entry.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* indices, void* pv) {
  if (!pv) return E_INVALIDARG;
  void* elem;
  HRESULT hr = SafeArrayPtrOfIndex(psa, indices, &elem);
  if (FAILED(hr)) return hr;
  if (psa->fFeatures & FADF_VARIANT) VariantInit(static_cast<VARIANT*>(pv));
  // A record lands in the caller's buffer, which it frees with RecordClear.
  return CopyElement(psa, pv, elem);
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* indices, void* pv) {
  void* elem;
  HRESULT hr = SafeArrayPtrOfIndex(psa, indices, &elem);
  if (FAILED(hr)) return hr;
  // For strings and interfaces a null pv is a value and stores null; the other types would have
  // nothing to read.
  if (!pv && !(psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH))) return E_INVALIDARG;
  // Build the copy first so a failure leaves the element as it was. For the
  // pointer types the element holds a pointer, which pv points at.
  alignas(VARIANT) char small[sizeof(VARIANT)] = {};
  std::unique_ptr<char[]> large;
  char* fresh = small;
  // Only records can be larger than a VARIANT, so other types avoid the heap.
  if (psa->cbElements > sizeof small) {
    large.reset(new (std::nothrow) char[psa->cbElements]());
    if (!large) return E_OUTOFMEMORY;
    fresh = large.get();
  }
  if (pv) {
    const void* src = pv;
    // Win32 passes BSTRs and interfaces themselves, not pointers to them.
    if (psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH)) src = &pv;
    hr = CopyElement(psa, fresh, src);
    if (FAILED(hr)) return hr;
  }
  // The old value goes only after the copy exists, so storing an element's own string or interface
  // back into it works.
  ClearElement(psa, elem);
  // Ownership moves with the bytes: the temporary buffer is not cleared afterwards, or the element
  // would be left with freed contents.
  std::memcpy(elem, fresh, psa->cbElements);
  return S_OK;
}

// Locks are counted, so each needs its own unlock. They hold off SafeArrayDestroy and
// SafeArrayRedim, but not element access.
HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  ++psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

// Takes a lock that SafeArrayUnaccessData must give back; for an empty array it succeeds with a
// null pointer.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppv) {
  if (!psa || !ppv) return E_INVALIDARG;
  ++psa->cLocks;
  *ppv = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

// Only the last bound can change. It varies slowest, so existing elements keep their offsets:
// going from 3 by 4 to 3 by 6 leaves the first 12 in place and appends 6.
HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* newBound) {
  if (!psa || !newBound) return E_INVALIDARG;
  if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
  SAFEARRAYBOUND& last = psa->rgsabound[psa->cDims - 1];
  size_t slice = ElementCount(psa) / (last.cElements ? last.cElements : 1);
  // With an empty last dimension the total is 0 and tells nothing about the slice, so it is
  // rebuilt from the other bounds.
  if (last.cElements == 0) {
    slice = 1;
    for (USHORT d = 0; d + 1 < psa->cDims; ++d) slice *= psa->rgsabound[d].cElements;
  }
  // Checked before anything changes: a wrapped byte count would leave the
  // bounds larger than the data.
  if (!FitsDimension(slice, newBound->cElements, psa->cbElements)) return E_OUTOFMEMORY;
  size_t oldCount = slice * last.cElements, newCount = slice * newBound->cElements;
  // When shrinking, the dropped elements free what they own before realloc discards their memory.
  for (size_t i = newCount; i < oldCount; ++i) ClearElement(psa, static_cast<char*>(psa->pvData) + i * psa->cbElements);
  void* data = nullptr;
  if (newCount) {
    data = std::realloc(psa->pvData, newCount * psa->cbElements);
    // On failure realloc keeps the old block, and neither pvData nor the bounds have changed yet,
    // so the descriptor still matches it.
    if (!data) return E_OUTOFMEMORY;
    if (newCount > oldCount) {
      std::memset(static_cast<char*>(data) + oldCount * psa->cbElements, 0, (newCount - oldCount) * psa->cbElements);
      if (psa->fFeatures & FADF_VARIANT)
        for (size_t i = oldCount; i < newCount; ++i) VariantInit(static_cast<VARIANT*>(data) + i);
    }
  } else {
    std::free(psa->pvData);
  }
  psa->pvData = data;
  last = *newBound;
  return S_OK;
}
