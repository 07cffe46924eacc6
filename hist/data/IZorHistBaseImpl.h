// IZorHistBaseImpl<T, I>: the IZorHistBase half of a data object's dual
// interface I, forwarded to T's CZorHistBase members. Any thread.
#pragma once
#include "com/atlcom.h"
#include "idl/zorhist.h"

// T derives from this template and passes itself as the first argument, so Base() reaches it with
// a compile-time cast. T has to offer the Base... members under these names and make them
// accessible here, or the forwarding does not compile. Each HRESULT goes back to the caller
// unchanged.
template <class T, class I>
class IZorHistBaseImpl : public IDispatchImpl<I> {
 public:
  HRESULT Next() override { return Base()->BaseNext(); }
  HRESULT Previous() override { return Base()->BasePrevious(); }
  HRESULT First() override { return Base()->BaseFirst(); }
  HRESULT Last() override { return Base()->BaseLast(); }
  HRESULT get_Count(LONG* count) override { return Base()->BaseGetCount(count); }
  HRESULT put_Index(LONG index) override { return Base()->BasePutIndex(index); }
  HRESULT get_Index(LONG* index) override { return Base()->BaseGetIndex(index); }
  HRESULT get_Bof(VARIANT_BOOL* bof) override { return Base()->BaseGetBof(bof); }
  HRESULT get_Eof(VARIANT_BOOL* eof) override { return Base()->BaseGetEof(eof); }
  HRESULT get_RequestId(LONG* id) override { return Base()->BaseGetRequestId(id); }
  HRESULT get_Symbol(BSTR* symbol) override { return Base()->BaseGetSymbol(symbol); }
  HRESULT get_LastErrorCode(LONG* code) override { return Base()->BaseGetLastErrorCode(code); }
  HRESULT SetNotifyInterface(IZorHistNotify* notify) override { return Base()->BaseSetNotifyInterface(notify); }
  HRESULT StopUpdates() override { return Base()->BaseStopUpdates(); }
  HRESULT Clear() override { return Base()->BaseClear(); }
  HRESULT LockObject() override { return Base()->BaseLockObject(); }
  HRESULT UnlockObject() override { return Base()->BaseUnlockObject(); }

 private:
  // The cast is unchecked: it holds only when this object really is the base part of a T. Naming
  // some other class as T would give a wrong pointer.
  T* Base() { return static_cast<T*>(this); }
};
