// The charting control's module: its object map and the in-process server
// entry points, the only symbols it exports. It stays loaded while a
// control window of its exists (their window procedure is its code).
#include "CStockChartX.h"
#include "com/atlcom.h"
#include "control_window.h"

CComModule _Module;

namespace {

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_StockChartX, CStockChartX)
END_OBJECT_MAP()

struct ModuleInit {
  ModuleInit() { _Module.Init(ObjectMap, nullptr); }
} g_init;

}  // namespace

ZOR_COM_MODULE_EXPORTS_UNLESS(_Module, stockchart::LiveChartWindows() != 0)
