// The order-entry control's module: its object map and the in-process
// server entry points, the only symbols it exports.
#include "CZorSmOE.h"
#include "com/atlcom.h"

CComModule _Module;

namespace {

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorSmOE, CZorSmOE)
END_OBJECT_MAP()

struct ModuleInit {
  ModuleInit() { _Module.Init(ObjectMap, nullptr); }
} g_init;

}  // namespace

ZOR_COM_MODULE_EXPORTS(_Module)
