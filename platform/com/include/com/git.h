// The global interface table: a process-wide table through which an
// interface registered on one thread is fetched on another. It remembers the
// apartment of the registering thread. Fetched on another thread, an object
// of a single-threaded apartment comes back as a proxy whose calls run on its
// owner thread, through that thread's message queue, only while the owner
// pumps; free-threaded objects (those aggregating the free-threaded
// marshaler) and objects registered outside a single-threaded apartment come
// back as themselves. Proxies serve IUnknown and IDispatch: the interfaces
// events are fired through are dispatch interfaces, and a proxy answers the
// registered interface id as IDispatch when the object is dispatchable.
// Any other interface of such an object cannot be fetched on another thread
// (E_NOINTERFACE). Created with CoCreateInstance(CLSID_StdGlobalInterfaceTable).
#pragma once
#include "com/objbase.h"

struct IGlobalInterfaceTable : IUnknown {
  // The table holds one reference until the cookie is revoked.
  virtual HRESULT RegisterInterfaceInGlobal(IUnknown* pUnk, REFIID riid, DWORD* pdwCookie) = 0;
  virtual HRESULT RevokeInterfaceFromGlobal(DWORD dwCookie) = 0;
  // An added reference (to the object or to its proxy); E_INVALIDARG for an unknown cookie.
  virtual HRESULT GetInterfaceFromGlobal(DWORD dwCookie, REFIID riid, void** ppv) = 0;

 protected:
  ~IGlobalInterfaceTable() = default;
};
ZOR_DEFINE_IID(IGlobalInterfaceTable, "00000146-0000-0000-C000-000000000046");
ZOR_DEFINE_GUID(CLSID_StdGlobalInterfaceTable, "00000323-0000-0000-C000-000000000046");
