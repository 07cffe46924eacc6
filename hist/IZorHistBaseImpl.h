// IZorHistBaseImpl<T, I>: the cursor API and the request of a history data
// object T whose interface I derives from IZorHistBase; T derives from it
// and from CZorHistBase. Every member runs under T's object lock.
#pragma once
#include "CLock.h"
#include "CZorHistBase.h"
#include "com/atlcom.h"

// Answers the cursor interface as an empty record set: the count is 0, the index -1, and Bof and
// Eof are both true. The request's own values come from the CZorHistBase part of T, reached
// through Self(), and SendRequest passes its arguments on to InternalSendRequest there. LockObject
// keeps the object lock after it returns, so the same thread must call UnlockObject once for each
// LockObject.
template <class T, class I>
class IZorHistBaseImpl : public IDispatchImpl<I> {
 public:
  HRESULT Next() override { return E_NOTIMPL; }
  HRESULT Previous() override { return E_NOTIMPL; }
  HRESULT First() override { return E_NOTIMPL; }
  HRESULT Last() override { return E_NOTIMPL; }
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT put_Index(LONG) override { return E_NOTIMPL; }
  HRESULT get_Index(LONG* index) override {
    if (!index) return E_POINTER;
    *index = -1;
    return S_OK;
  }
  HRESULT get_Bof(VARIANT_BOOL* bof) override {
    if (!bof) return E_POINTER;
    *bof = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT get_Eof(VARIANT_BOOL* eof) override {
    if (!eof) return E_POINTER;
    *eof = VARIANT_TRUE;
    return S_OK;
  }
  // Takes no lock here because GetRequestId guards the read itself.
  HRESULT get_RequestId(LONG* id) override {
    if (!id) return E_POINTER;
    *id = Self()->GetRequestId();
    return S_OK;
  }
  HRESULT get_Symbol(BSTR* symbol) override {
    if (!symbol) return E_POINTER;
    CLock lock(Self()->HistLock(), TRUE);
    *symbol = ZorBstrFromUtf8(Self()->m_strSymbol.c_str());
    return S_OK;
  }
  HRESULT get_LastErrorCode(LONG* code) override {
    if (!code) return E_POINTER;
    CLock lock(Self()->HistLock(), TRUE);
    *code = Self()->m_lLastErrorCode;
    return S_OK;
  }
  HRESULT SetNotifyInterface(IZorHistNotify* notify) override {
    CLock lock(Self()->HistLock(), TRUE);
    // The smart pointer adds a reference to the new interface and releases the old one; null just
    // ends the notifications' target.
    Self()->m_pNotify = notify;
    return S_OK;
  }
  HRESULT StopUpdates() override { return S_OK; }
  HRESULT Clear() override { return S_OK; }
  HRESULT LockObject() override {
    Self()->HistLock().Lock();
    return S_OK;
  }
  HRESULT UnlockObject() override {
    Self()->HistLock().Unlock();
    return S_OK;
  }
  HRESULT SendRequest(BSTR bstrSymbol, LONG lRequestId, LONG lPeriodOrFilter, DATE timeStart, DATE timeStop,
                      LONG lMaxRecs, VARIANT_BOOL bUpdate) override {
    return Self()->InternalSendRequest(bstrSymbol, lRequestId, lPeriodOrFilter, timeStart, timeStop, lMaxRecs,
                                       bUpdate);
  }

 private:
  // The cast holds only while T names itself as the first template argument and derives from this
  // class.
  T* Self() { return static_cast<T*>(this); }
};
