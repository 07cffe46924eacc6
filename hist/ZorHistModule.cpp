// The history module's COM server: its module object and object map, the
// in-process entry points, and start-up and shut-down at load and unload.
#include "CZorHistApp.h"
#include "CZorHistMgr.h"
#include "CZorHistTick.h"
#include "com/atlcom.h"
#include "zorcommon/CXVersionInfo.h"

ZOR_BUILD_STAMP(ZORHIST_VERSION);

CComModule _Module;

namespace {
// The manager and the tick object have registry entries; the minute-bar
// and day-bar objects are made by the manager only.
BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorHistMgr, CZorHistMgr)
OBJECT_ENTRY(CLSID_ZorHistTick, CZorHistTick)
END_OBJECT_MAP()

struct ModuleLife {
  ModuleLife() {
    _Module.Init(ObjectMap, nullptr, &LIBID_ZORHISTLib);
    theApp.InitInstance();
  }
  ~ModuleLife() {
    theApp.ExitInstance();
    _Module.Term();
  }
} g_moduleLife;
}  // namespace

ZOR_COM_MODULE_EXPORTS_UNLESS(_Module, theApp.IsBusy())
