// The quote server module: its object map and the in-process server entry
// points, the only symbols it exports, and its records described when it
// loads.
#include "com/atlcom.h"
#include "idl/zorquotes_records.h"
#include "notify_channel.h"
#include "zor_quotes.h"

CComModule _Module;

namespace {

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorQuotes, CZorQuotes)
END_OBJECT_MAP()

// The map is ready when the module is loaded, as a DLL's entry point makes it.
struct ModuleInit {
  ModuleInit() { _Module.Init(ObjectMap, nullptr); }
} g_init;

}  // namespace

// The notify windows call into this module's code for as long as they exist.
ZOR_COM_MODULE_EXPORTS_UNLESS(_Module, zorquotes::NotifyChannel::LiveWindows() != 0)
