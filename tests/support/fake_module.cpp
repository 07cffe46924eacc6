// An in-process module serving the fake order client and history manager
// under the real class ids, so that a test registers it (zorregsvr) and the
// session manager creates them by class id as it would the real modules.
#include <zortest/fake_hist_mgr.h>
#include <zortest/fake_order_client.h>

CComModule _Module;

namespace {
class CFakeOrderClientClass : public zortest::CFakeOrderClient,
                              public CComCoClass<CFakeOrderClientClass, &CLSID_ZorOrderClient> {
 public:
  DECLARE_REGISTRY(CFakeOrderClientClass, "Ravelin.ZorOrderClient.1", "Ravelin.ZorOrderClient",
                   "ZorOrderClient Class", THREADFLAGS_BOTH)
};

class CFakeHistMgrClass : public zortest::CFakeHistMgr, public CComCoClass<CFakeHistMgrClass, &CLSID_ZorHistMgr> {
 public:
  DECLARE_REGISTRY(CFakeHistMgrClass, "Ravelin.ZorHistMgr.1", "Ravelin.ZorHistMgr", "ZorHistMgr Class",
                   THREADFLAGS_BOTH)
};

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorOrderClient, CFakeOrderClientClass)
OBJECT_ENTRY(CLSID_ZorHistMgr, CFakeHistMgrClass)
END_OBJECT_MAP()

struct ModuleInit {
  ModuleInit() { _Module.Init(ObjectMap, nullptr); }
} g_init;
}  // namespace

ZOR_COM_MODULE_EXPORTS(_Module)
