// The session module's COM server: its module object and object map, the
// in-process entry points, and start-up and shut-down at load and unload.
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "CZorAlert.h"
#include "CZorAlerts.h"
#include "CZorAutoComplete.h"
#include "CZorPrefs.h"
#include "CTimerQueue.h"
#include "ZORClient.h"
#include "com/atlcom.h"
#include "zorcommon/CXVersionInfo.h"

ZOR_BUILD_STAMP(ZORCOM_VERSION);

CComModule _Module;

namespace {
BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorComMgr, CZorComMgr)
OBJECT_ENTRY(CLSID_ZorPrefs, CZorPrefs)
OBJECT_ENTRY(CLSID_ZorAlerts, CZorAlerts)
OBJECT_ENTRY(CLSID_ZorAlert, CZorAlert)
OBJECT_ENTRY(CLSID_ZorAutoComplete, CZorAutoComplete)
END_OBJECT_MAP()

// What the module's entry point does when the module is loaded and unloaded.
struct ModuleLife {
  ModuleLife() {
    _Module.Init(ObjectMap, nullptr, &LIBID_ZORCOMLib);
    theApp.InitInstance();
  }
  ~ModuleLife() {
    theApp.ExitInstance();
    _Module.Term();
  }
} g_moduleLife;
}  // namespace

// A closed connection's disconnect notice, or the firing of a deleted timer,
// may still be on its way in.
ZOR_COM_MODULE_EXPORTS_UNLESS(_Module, ZORClient::TransportInUse() || CTimerQueue::SystemTimersInUse())
