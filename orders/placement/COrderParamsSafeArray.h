// COrderParamsSafeArray: owns or borrows one one-dimensional SAFEARRAY of
// OrderParams records (VT_RECORD). Owned arrays are destroyed with their
// records' strings and account references; borrowed ones are only
// detached. Attach takes only arrays of OrderParams records. Holding a new
// array lets go of the previous one as the destructor would. One thread at
// a time.
#pragma once
#include "com/oleauto.h"
#include "idl/zororders.h"

class COrderParamsSafeArray {
 public:
  COrderParamsSafeArray() = default;
  ~COrderParamsSafeArray();
  COrderParamsSafeArray(const COrderParamsSafeArray&) = delete;
  COrderParamsSafeArray& operator=(const COrderParamsSafeArray&) = delete;

  // A new array of count zeroed records, lower bound 0.
  HRESULT Create(ULONG count, BOOL access, BOOL own);
  // E_FAIL unless the array holds OrderParams records.
  HRESULT Attach(SAFEARRAY* array, BOOL attached, BOOL access);
  // Locks the data once; a second call while locked changes nothing.
  HRESULT AccessData();
  HRESULT UnaccessData();
  // The record at index i (counted from the lower bound); the data is locked.
  OrderParams& operator[](LONG i);
  LONG GetSize() const { return m_lCount; }
  // Null when unlocking fails.
  SAFEARRAY* Detach();
  void Destroy();
  SAFEARRAY* GetArray() const { return m_pArray; }

 private:
  // Owned: Destroy; attached: Detach.
  void Release();

  SAFEARRAY* m_pArray = nullptr;
  OrderParams* m_pData = nullptr;
  LONG m_lLower = 0;
  LONG m_lUpper = 0;
  LONG m_lCount = 0;
  BOOL m_bLocked = FALSE;
  BOOL m_bAttached = FALSE;
  BOOL m_bOwned = FALSE;
};
