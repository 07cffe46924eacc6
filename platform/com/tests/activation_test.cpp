// Activation through the registry: the test module is registered with the
// zorregsvr tool into this test's own registry, created by class id,
// unloaded when unused, and unregistered again.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "com/atlbase.h"
#include "com/registration.h"
#include <zortest/registration.h>
#include <zortest/temp_dir.h>
#include "test_widget.h"
#include "win/registry.h"
#include "win/sync.h"
#include <zortest/mapped.h>

namespace {
// Exercises the life of a COM module from registration to unloading. The fixture points the
// registry at a temporary directory and enters the multithreaded apartment, and each fixture test
// registers what it needs before creating objects by class id. Unloading is checked by releasing
// objects, calling CoFreeUnusedLibraries and then asking whether the library is still mapped.
// Further tests cover aggregation, error codes and the registration tool itself.
const std::string kModule = std::string(ZOR_LIB_DIR) + "/libzortestmod.so";

bool IsLoaded() { return zortest::IsMapped(kModule); }

using zortest::RunRegsvr;

// Returns a marker string in place of an error, so a failed comparison shows whether the key or
// only the value was absent. A null name reads the default value of the key.
std::string ReadValue(const std::string& key, const char* name) {
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return "<no key>";
  char buf[1024] = {};
  // One byte is held back from the zeroed buffer, so the text is terminated even if the stored
  // value is not.
  DWORD size = sizeof buf - 1, type = 0;
  LSTATUS st = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  return st == ERROR_SUCCESS ? std::string(buf) : "<no value>";
}

class Activation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry must be redirected before anything registers or looks up a class, so that each
    // test begins without the registrations of another.
    dir.UseForRegistry();
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  }
  // Runs after the test body has ended, so smart pointers local to the test have released their
  // objects before COM is closed.
  void TearDown() override { CoUninitialize(); }
  zortest::TempDir dir;
};
}  // namespace

TEST_F(Activation, RegisteredModuleIsCreatedByClassId) {
  // Registers both widget classes of the module, as the checks below show.
  ASSERT_EQ(RunRegsvr({kModule}), 0);
  std::string clsKey = "CLSID\\" + ZorStringFromGUID(CLSID_ZorTestWidget);
  char real[4096];
  // The registry is expected to hold the resolved path, so the module path is resolved in the same
  // way before comparing.
  ASSERT_NE(realpath(kModule.c_str(), real), nullptr);
  EXPECT_EQ(ReadValue(clsKey + "\\InprocServer32", nullptr), real);
  EXPECT_EQ(ReadValue(clsKey + "\\InprocServer32", "ThreadingModel"), "Both");
  EXPECT_EQ(ReadValue(clsKey, nullptr), "ZorTestWidget Class");
  EXPECT_EQ(ReadValue("Ravelin.ZorTestWidget\\CurVer", nullptr), "Ravelin.ZorTestWidget.1");
  EXPECT_EQ(ReadValue("Ravelin.ZorTestWidget.1\\CLSID", nullptr), ZorStringFromGUID(CLSID_ZorTestWidget));
  EXPECT_EQ(ReadValue("CLSID\\" + ZorStringFromGUID(CLSID_ZorTestApartmentWidget) + "\\InprocServer32",
                      "ThreadingModel"),
            "Apartment");

  CComPtr<IZorTestWidget> widget;
  ASSERT_EQ(widget.CoCreateInstance(CLSID_ZorTestWidget), S_OK);
  CComBSTR reply;
  ASSERT_EQ(widget->Echo(CComBSTR("hello"), &reply), S_OK);
  EXPECT_EQ(reply.ToUtf8(), "echo: hello");
  EXPECT_TRUE(ZorIsFreeThreaded(widget));

  CComPtr<IZorTestWidget> second;
  ASSERT_EQ(CoCreateInstance(CLSID_ZorTestApartmentWidget, nullptr, CLSCTX_INPROC_SERVER, IID_IZorTestWidget,
                             reinterpret_cast<void**>(&second.p)),
            S_OK);
  EXPECT_FALSE(ZorIsFreeThreaded(second));
  LONG live = 0;
  // Asks the second object, yet the count includes the first one, which widget still holds.
  second->LiveCount(&live);
  EXPECT_EQ(live, 2) << "both objects live in the one loaded copy of the module";
}

TEST_F(Activation, UnusedModuleUnloadsAndReloads) {
  ASSERT_EQ(RunRegsvr({kModule}), 0);
  CComPtr<IZorTestWidget> widget;
  ASSERT_EQ(widget.CoCreateInstance(CLSID_ZorTestWidget), S_OK);
  CoFreeUnusedLibraries();  // the module still serves an object: it stays
  LONG live = 0;
  ASSERT_EQ(widget->LiveCount(&live), S_OK);
  EXPECT_EQ(live, 1);
  EXPECT_TRUE(IsLoaded());
  // The last object has to go before the next call can unload the module.
  widget.Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsLoaded()) << "nothing of the module is in use any more";
  ASSERT_EQ(widget.CoCreateInstance(CLSID_ZorTestWidget), S_OK);
  ASSERT_EQ(widget->LiveCount(&live), S_OK);
  // The count is 1 again after the reload, for the newly created object alone.
  EXPECT_EQ(live, 1);
}

TEST_F(Activation, ModuleStaysLoadedWhileItsThreadRuns) {
  ASSERT_EQ(RunRegsvr({kModule}), 0);
  CComPtr<IZorTestWidget> widget;
  ASSERT_EQ(widget.CoCreateInstance(CLSID_ZorTestWidget), S_OK);
  using Start = HANDLE (*)(HANDLE);
  // RTLD_NOLOAD gives a handle only if the library is already loaded, so this cannot load it by
  // accident. It still adds a reference, which the dlclose below must give back or the module
  // could not unload.
  void* handle = dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_TRUE(handle) << dlerror();
  auto start = reinterpret_cast<Start>(dlsym(handle, "ZorTestStartWaitingThread"));
  dlclose(handle);  // only the activation keeps it loaded
  ASSERT_TRUE(start);
  // A manual-reset event that starts unsignalled, so the thread keeps waiting until the test sets
  // it.
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = start(release);
  ASSERT_TRUE(thread);
  // With the object gone, only the running thread can still be a reason to keep the module.
  widget.Release();
  CoFreeUnusedLibraries();
  EXPECT_TRUE(IsLoaded()) << "its thread is still in its code";
  SetEvent(release);
  EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  CloseHandle(thread);
  CloseHandle(release);
  // The earlier call left the module in place, so a second one is needed once the thread has
  // ended.
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsLoaded()) << "its thread has ended";
}

TEST_F(Activation, AggregationThroughCoCreateInstance) {
  ASSERT_EQ(RunRegsvr({kModule}), 0);
  // A minimal controlling object on the stack. It counts references but never deletes itself, so
  // the test can read refs directly.
  struct Outer final : IUnknown {
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
      if (riid == IID_IUnknown) {
        *ppv = this;
        AddRef();
        return S_OK;
      }
      // Anything but IUnknown is forwarded to the inner object, which makes the two look like one.
      // Before the inner object exists, the answer is E_NOINTERFACE.
      return inner ? inner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    IUnknown* inner = nullptr;
    ULONG refs = 1;
  } outer;
  void* p = nullptr;
  // An aggregated object may only be created by asking for IUnknown, so asking for the widget
  // interface must fail.
  EXPECT_EQ(CoCreateInstance(CLSID_ZorTestWidget, &outer, CLSCTX_ALL, IID_IZorTestWidget, &p), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(CoCreateInstance(CLSID_ZorTestWidget, &outer, CLSCTX_ALL, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  IZorTestWidget* w = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_IZorTestWidget, reinterpret_cast<void**>(&w)), S_OK);
  // The widget interface counts on the outer object: its initial 1 plus the reference just handed
  // out makes 2.
  EXPECT_EQ(outer.refs, 2u);
  w->Release();
  // The apartment-threaded class refuses to be aggregated.
  IUnknown* refused = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_ZorTestApartmentWidget, &outer, CLSCTX_ALL, IID_IUnknown,
                             reinterpret_cast<void**>(&refused)),
            CLASS_E_NOAGGREGATION);
  // This is the inner object's own IUnknown, whose count is separate from the outer one, so
  // releasing it ends the inner object.
  outer.inner->Release();
}

TEST_F(Activation, FailuresNameTheCause) {
  // Starts as a non-null value so that the check below proves a failed call clears the output
  // pointer.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_ZorTestWidget, nullptr, CLSCTX_ALL, IID_IUnknown, &p), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(p, nullptr);

  ASSERT_EQ(RunRegsvr({kModule}), 0);
  // The module is registered as an in-process server only, so a request limited to a local server
  // finds no class.
  EXPECT_EQ(CoCreateInstance(CLSID_ZorTestWidget, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &p),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_ZorTestWidget, nullptr, CLSCTX_ALL, IID_IDispatch, &p), E_NOINTERFACE);

  ASSERT_EQ(RunRegsvr({"-u", kModule}), 0);
  EXPECT_EQ(ReadValue("CLSID\\" + ZorStringFromGUID(CLSID_ZorTestWidget), nullptr), "<no key>");
  EXPECT_EQ(ReadValue("Ravelin.ZorTestWidget", nullptr), "<no key>");
  EXPECT_EQ(CoCreateInstance(CLSID_ZorTestWidget, nullptr, CLSCTX_ALL, IID_IUnknown, &p), REGDB_E_CLASSNOTREG);

  // A registration that names a library that is not there.
  ZorClassRegistration stale{CLSID_ZorTestWidget, "stale", nullptr, nullptr, "Both", dir / "missing.so"};
  ASSERT_EQ(ZorRegisterClass(stale), S_OK);
  // The class is found but its library is not, which is reported differently from an unregistered
  // class.
  EXPECT_EQ(CoCreateInstance(CLSID_ZorTestWidget, nullptr, CLSCTX_ALL, IID_IUnknown, &p), CO_E_DLLNOTFOUND);
  CComPtr<IErrorInfo> info;
  // Fetches the error object that the failed creation left for this thread; its description must
  // name the library.
  ASSERT_EQ(GetErrorInfo(0, &info.p), S_OK);
  CComBSTR why;
  info->GetDescription(&why);
  EXPECT_NE(why.ToUtf8().find("missing.so"), std::string::npos);
}

TEST(RegisterTool, RefusesWhatIsNotAModule) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  // A nonzero exit code is all that is required here, first for no arguments and then for a file
  // that does not exist.
  EXPECT_NE(RunRegsvr({}), 0);
  EXPECT_NE(RunRegsvr({dir / "nothing-here.so"}), 0);
  // A library without the registration entry points.
  EXPECT_NE(RunRegsvr({std::string(ZOR_LIB_DIR) + "/libzorole.so"}), 0);
}
