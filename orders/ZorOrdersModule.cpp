// The order module's COM server: its module object and object map, the
// in-process entry points, and start-up and shut-down at load and unload.
#include "CTimerQueue.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "ServerClass.h"
#include "ZORClient.h"
#include "com/atlcom.h"
#include "zorcommon/CXVersionInfo.h"

ZOR_BUILD_STAMP(ZORORDERS_VERSION);

CComModule _Module;

namespace {
// Only the order client is created from outside; the trading-state objects
// are made inside the module and have no registry entries of their own.
BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorOrderClient, CZorOrderClient)
END_OBJECT_MAP()

// What the module's entry point does when the module is loaded and unloaded.
struct ModuleLife {
  ModuleLife() {
    _Module.Init(ObjectMap, nullptr, &LIBID_ZORORDERSLib);
    theApp.InitInstance();
  }
  ~ModuleLife() {
    theApp.ExitInstance();
    _Module.Term();
  }
} g_moduleLife;
}  // namespace

// A closed connection's disconnect notice, or the firing of a deleted timer,
// may still be on its way in; a queue thread told to end may still run.
ZOR_COM_MODULE_EXPORTS_UNLESS(_Module, ZORClient::TransportInUse() || ServerClass::TransportInUse() ||
                                           CTimerQueue::SystemTimersInUse() || theApp.IsQueueThreadRunning())
