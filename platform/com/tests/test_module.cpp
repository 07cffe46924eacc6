// A small in-process module for the activation tests: two registered
// classes, one free-threaded ("Both", aggregating the free-threaded
// marshaler) and one apartment-threaded; and a thread of its own that
// waits for its caller's event.
#include <atomic>
#include <string>

#include <zortest/com_fake.h>

#include "com/atlcom.h"
#include "test_widget.h"
#include "win/sync.h"
#include "win/thread.h"

CComModule _Module;

namespace {
std::atomic<LONG> g_live{0};

template <class T>
class CWidgetBase : public IZorTestWidget {
 public:
  HRESULT Echo(BSTR text, BSTR* reply) override {
    if (!reply) return E_POINTER;
    *reply = ZorBstrFromUtf8("echo: " + ZorUtf8FromBstr(text));
    return S_OK;
  }
  HRESULT LiveCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = g_live.load();
    return S_OK;
  }
};

class CZorTestWidget : public zortest::FakeObjectRoot<CZorTestWidget>,
                       public CComCoClass<CZorTestWidget, &CLSID_ZorTestWidget>,
                       public CWidgetBase<CZorTestWidget> {
 public:
  DECLARE_REGISTRY(CZorTestWidget, "Ravelin.ZorTestWidget.1", "Ravelin.ZorTestWidget", "ZorTestWidget Class",
                   THREADFLAGS_BOTH)
  BEGIN_COM_MAP(CZorTestWidget)
  COM_INTERFACE_ENTRY(IZorTestWidget)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct() {
    ++g_live;
    return FakeObjectRoot::FinalConstruct();
  }
  void FinalRelease() {
    --g_live;
    FakeObjectRoot::FinalRelease();
  }
};

class CZorTestApartmentWidget : public CComObjectRootEx<CComSingleThreadModel>,
                                public CComCoClass<CZorTestApartmentWidget, &CLSID_ZorTestApartmentWidget>,
                                public CWidgetBase<CZorTestApartmentWidget> {
 public:
  DECLARE_REGISTRY(CZorTestApartmentWidget, nullptr, nullptr, "ZorTestApartmentWidget Class", THREADFLAGS_APARTMENT)
  DECLARE_NOT_AGGREGATABLE(CZorTestApartmentWidget)
  BEGIN_COM_MAP(CZorTestApartmentWidget)
  COM_INTERFACE_ENTRY(IZorTestWidget)
  END_COM_MAP()

  HRESULT FinalConstruct() {
    ++g_live;
    return S_OK;
  }
  void FinalRelease() { --g_live; }
};

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorTestWidget, CZorTestWidget)
OBJECT_ENTRY(CLSID_ZorTestApartmentWidget, CZorTestApartmentWidget)
END_OBJECT_MAP()

// The module initialises its map when it is loaded, as a DLL's entry point would.
struct ModuleInit {
  ModuleInit() { _Module.Init(ObjectMap, nullptr); }
} g_init;

DWORD WaitForRelease(void* release) { return WaitForSingleObject(static_cast<HANDLE>(release), 10000); }
}  // namespace

// Starts a thread that runs this module's code until `release` is set (at
// most ten seconds); its handle, for the caller to wait on and close.
ZOR_EXPORT HANDLE ZorTestStartWaitingThread(HANDLE release) {
  return CreateThread(nullptr, 0, WaitForRelease, release, 0, nullptr);
}

ZOR_COM_MODULE_EXPORTS(_Module)
