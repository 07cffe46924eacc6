// The sink test module: one free-threaded owner class whose order-event sink,
// once a delivery has handed it back, stays in this module's code for as long
// as its caller says, standing for the instructions every sink's Release
// still runs after letting go.
#include <atomic>

#include "COrdersSink2.h"
#include "com/atlcom.h"
#include "sink_module.h"
#include "win/sync.h"
#include "win/thread.h"

CComModule _Module;

namespace {
constexpr DWORD kBound = 10000;

class CSinkOwner;

class CLingeringSink final : public COrdersSink2<CSinkOwner> {
 public:
  CLingeringSink(CSinkOwner* owner, HANDLE handedBack, HANDLE leave)
      : COrdersSink2<CSinkOwner>(owner, TRUE), m_handedBack(handedBack), m_leave(leave) {}
  // The delivery that reached the owner's handler.
  void Delivered() { m_deliveryThread = GetCurrentThreadId(); }

  ULONG Release() override {
    // Read before letting go: from then on the owner may destroy the sink.
    const bool linger = m_deliveryThread.load() == GetCurrentThreadId() && !m_lingered.exchange(true);
    const HANDLE handedBack = m_handedBack, leave = m_leave;
    const ULONG n = COrdersSink2<CSinkOwner>::Release();
    if (linger) {
      SetEvent(handedBack);
      WaitForSingleObject(leave, kBound);
    }
    return n;
  }

 private:
  const HANDLE m_handedBack;
  const HANDLE m_leave;
  std::atomic<DWORD> m_deliveryThread{0};
  std::atomic<bool> m_lingered{false};
};

class CSinkOwner : public CComObjectRootEx<CComMultiThreadModel>,
                   public CComCoClass<CSinkOwner, &CLSID_ZorTestSinkOwner>,
                   public IZorTestSinkOwner,
                   public OrderClientEvents {
 public:
  DECLARE_REGISTRY(CSinkOwner, nullptr, nullptr, "ZorTestSinkOwner Class", THREADFLAGS_BOTH)
  BEGIN_COM_MAP(CSinkOwner)
  COM_INTERFACE_ENTRY(IZorTestSinkOwner)
  END_COM_MAP()

  HRESULT Advise(IUnknown* source, HANDLE handedBack, HANDLE leave) override {
    if (!source || m_sink) return E_INVALIDARG;
    m_sink = new CLingeringSink(this, handedBack, leave);
    m_source = source;
    return m_sink->DispEventAdvise(source);
  }
  void OrderClient_OnLogonSucceed() override { m_sink->Delivered(); }
  // As a session ends: the sink is unadvised, and goes once every delivery's
  // hold is back.
  void FinalRelease() {
    if (!m_sink) return;
    m_sink->DispEventUnadvise(m_source);
    delete m_sink;
    m_sink = nullptr;
    m_source.Release();
  }

 private:
  CLingeringSink* m_sink = nullptr;
  CComPtr<IUnknown> m_source;
};

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_ZorTestSinkOwner, CSinkOwner)
END_OBJECT_MAP()

struct ModuleInit {
  ModuleInit() { _Module.Init(ObjectMap, nullptr); }
} g_init;
}  // namespace

ZOR_COM_MODULE_EXPORTS(_Module)
