// The controls module: its ATL module and object map, the in-process entry
// points and ForwardPreTranslateMessage, and start and end at load and
// unload. The module stays loaded while a control of it lives (each holds
// the module's lock) or a thread it started runs in it.
#include "CZorBalancesCtrl.h"
#include "CZorBalancesPropPage.h"
#include "CZorFXCtrl.h"
#include "CZorFXPropPage.h"
#include "CZorChartCtrl.h"
#include "CZorChartPropPage.h"
#include "CZorQQApp.h"
#include "CZorQQCtrl.h"
#include "CZorQQPropPage.h"
#include "ZorQQRegistration.h"
#include "com/atlcom.h"

CComModule _Module;

namespace {
BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorQQ, CZorQQCtrl)
OBJECT_ENTRY(CLSID_ZorQQPropPage, CZorQQPropPage)
OBJECT_ENTRY(CLSID_ZorBalances, CZorBalancesCtrl)
OBJECT_ENTRY(CLSID_ZorBalancesPropPage, CZorBalancesPropPage)
OBJECT_ENTRY(CLSID_ZorFX, CZorFXCtrl)
OBJECT_ENTRY(CLSID_ZorFXPropPage, CZorFXPropPage)
OBJECT_ENTRY(CLSID_ZorChart, CZorChartCtrl)
OBJECT_ENTRY(CLSID_ZorChartPropPage, CZorChartPropPage)
END_OBJECT_MAP()

struct ModuleLife {
  ModuleLife() { theApp.InitInstance(); }
  ~ModuleLife() { theApp.ExitInstance(); }
} g_moduleLife;
}  // namespace

BOOL InitATL() { return SUCCEEDED(_Module.Init(ObjectMap, nullptr, &LIBID_ZORQQLib)); }
void TermATL() { _Module.Term(); }

ZOR_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (!theApp.IsStarted()) return CLASS_E_CLASSNOTAVAILABLE;
  return _Module.GetClassObject(clsid, riid, ppv);
}

ZOR_EXPORT HRESULT DllCanUnloadNow() {
  return _Module.GetLockCount() == 0 && !ZorThreadsRunningIn(reinterpret_cast<const void*>(&DllCanUnloadNow))
             ? S_OK
             : S_FALSE;
}

ZOR_EXPORT HRESULT DllRegisterServer() { return ZorQQRegister(); }
ZOR_EXPORT HRESULT DllUnregisterServer() { return ZorQQUnregister(); }

// Undecorated: the host finds it by this name (the system's 32-bit build
// exported it as _ForwardPreTranslateMessage@4).
ZOR_EXPORT BOOL ForwardPreTranslateMessage(MSG* msg) { return CActiveXDocControl::ForwardPreTranslateMessage(msg); }
