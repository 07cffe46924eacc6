// What a container uses to keep an object's properties: a bag of named
// values and the persistence interface an ActiveX control answers for it.
#pragma once
#include "com/guid.h"
#include "com/unknwn.h"
#include "com/variant.h"

// A load refused because the properties were saved by a newer version of
// the object than the one loading them.
constexpr HRESULT STG_E_OLDDLL = static_cast<HRESULT>(0x80030105u);

struct IPersist : IUnknown {
  virtual HRESULT GetClassID(CLSID* pClassID) = 0;

 protected:
  ~IPersist() = default;
};
ZOR_DEFINE_IID(IPersist, "0000010C-0000-0000-C000-000000000046");

// Where a property bag reports what it could not read; may be null.
struct IErrorLog;

// Named values. Read: the caller sets pVar->vt to the type it wants (or
// VT_EMPTY for any); E_INVALIDARG for a name the bag does not hold, a
// conversion's error for a value that is not of that type.
struct IPropertyBag : IUnknown {
  virtual HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) = 0;
  virtual HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) = 0;

 protected:
  ~IPropertyBag() = default;
};
ZOR_DEFINE_IID(IPropertyBag, "55272A00-42CB-11CE-8135-00AA004BB851");

// The bag is the caller's: the object reads or writes it during the call only.
struct IPersistPropertyBag : IPersist {
  virtual HRESULT InitNew() = 0;
  virtual HRESULT Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) = 0;
  virtual HRESULT Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) = 0;

 protected:
  ~IPersistPropertyBag() = default;
};
ZOR_DEFINE_IID(IPersistPropertyBag, "37D84F60-42CB-11CE-8135-00AA004BB851");
