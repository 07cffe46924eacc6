// CObject: the class library's run-time-typed object base. A class that
// declares DECLARE_DYNAMIC (or DECLARE_DYNCREATE, which can also make one)
// has a CRuntimeClass record with its name and base class, reached through
// RUNTIME_CLASS and GetRuntimeClass. The records are constant; any thread.
#pragma once
#include "win/wintypes.h"

class CObject;

struct ZOR_PLATFORM_API CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  CObject* (*m_pfnCreateObject)();  // null: not dynamically creatable

  // A new object of the class; null when it cannot be made so.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class ZOR_PLATFORM_API CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)             \
 public:                                 \
  static const CRuntimeClass class##cls; \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define ZOR_IMPLEMENT_RUNTIMECLASS(cls, base, create)                                   \
  const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), create};            \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

#define IMPLEMENT_DYNAMIC(cls, base) ZOR_IMPLEMENT_RUNTIMECLASS(cls, base, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)                 \
  CObject* cls::CreateObject() { return new cls; }     \
  ZOR_IMPLEMENT_RUNTIMECLASS(cls, base, &cls::CreateObject)
