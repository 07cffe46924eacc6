// An in-process module serving every service the session manager creates by
// class id - quote server, history manager, order client - as fakes, so a
// test registers it and checks the manager's start-up, wiring and failures.
#include "comfakes.h"
#include <zortest/fake_hist_mgr.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_settings.h>

CComModule _Module;

namespace zortest {
namespace {
constexpr char kQuotes[] = "ZorQuotes", kHist[] = "ZorHistMgr", kOrders[] = "ZorOrderClient";

// The history manager's SetQuotes fails as asked (ZOR_FAKE_FAIL_SetQuotes).
class CHistMgrWithFailures : public CFakeHistMgr {
 public:
  HRESULT SetQuotes(IZorQuotes* quotes) override {
    HRESULT hr = FakeFailure("SetQuotes");
    return FAILED(hr) ? hr : CFakeHistMgr::SetQuotes(quotes);
  }
};

// The order client refuses advising as asked (ZOR_FAKE_FAIL_AdviseOrders).
class COrderClientWithFailures : public CFakeOrderClient {
 public:
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** cp) override {
    HRESULT hr = FakeFailure("AdviseOrders");
    if (FAILED(hr)) {
      *cp = nullptr;
      return hr;
    }
    return CFakeOrderClient::FindConnectionPoint(riid, cp);
  }
  // Fails as asked (ZOR_FAKE_FAIL_Disconnect).
  HRESULT Disconnect() override {
    CFakeOrderClient::Disconnect();
    return FakeFailure("Disconnect");
  }
};

#define ZOR_FAKE_CLASS(cls, base, name, clsid)                                                      \
  class cls : public Failing<base, name>, public CComCoClass<cls, &clsid> {                         \
   public:                                                                                          \
    DECLARE_REGISTRY(cls, nullptr, nullptr, #cls, THREADFLAGS_BOTH)                                 \
  };

ZOR_FAKE_CLASS(CQuotesClass, CFakeQuotes, kQuotes, CLSID_ZorQuotes)
ZOR_FAKE_CLASS(CHistMgrClass, CHistMgrWithFailures, kHist, CLSID_ZorHistMgr)
ZOR_FAKE_CLASS(COrderClientClass, COrderClientWithFailures, kOrders, CLSID_ZorOrderClient)
#undef ZOR_FAKE_CLASS

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorQuotes, CQuotesClass)
OBJECT_ENTRY(CLSID_ZorHistMgr, CHistMgrClass)
OBJECT_ENTRY(CLSID_ZorOrderClient, COrderClientClass)
END_OBJECT_MAP()

struct ModuleInit {
  ModuleInit() { _Module.Init(ObjectMap, nullptr); }
} g_init;
}  // namespace
}  // namespace zortest

ZOR_COM_MODULE_EXPORTS(_Module)
