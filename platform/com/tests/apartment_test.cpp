// Apartments and the global interface table: calls into a single-threaded
// apartment run on its thread, only while it pumps; free-threaded objects
// are called on the caller's thread; a closed apartment refuses calls.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <zortest/event.h>

#include "com/atlcom.h"
#include "com/git.h"
#include "win/handle.h"
#include "win/thread.h"
#include "win/window.h"

namespace {
std::atomic<DWORD> g_releasedOn{0};

// Invoke(1) answers the thread it ran on; Invoke(2) calls back the object
// in g_callback (through whatever pointer the test left there).
class CProbe : public CComObjectRootEx<CComSingleThreadModel>, public IDispatchImpl<IDispatch, &IID_IDispatch> {
 public:
  BEGIN_COM_MAP(CProbe)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  void FinalRelease() {
    g_releasedOn = GetCurrentThreadId();
    if (m_pFTM) m_pFTM->Release();
  }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    ++calls;
    if (dispid == 2 && callback) {
      VARIANT inner;
      VariantInit(&inner);
      HRESULT hr = callback->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &m_noArgs, &inner, nullptr, nullptr);
      if (result) *result = inner;
      return hr;
    }
    if (result) {
      VariantInit(result);
      result->vt = VT_I4;
      result->lVal = static_cast<LONG>(GetCurrentThreadId());
    }
    return S_OK;
  }

  std::atomic<int> calls{0};
  IDispatch* callback = nullptr;
  IUnknown* m_pFTM = nullptr;
  DISPPARAMS m_noArgs{nullptr, nullptr, 0, 0};
};

IGlobalInterfaceTable* Git() {
  IGlobalInterfaceTable* git = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_IGlobalInterfaceTable,
                             reinterpret_cast<void**>(&git)),
            S_OK);
  return git;
}

HRESULT CallThreadOf(IDispatch* d, LONG* thread, DISPID id = 1) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr);
  *thread = r.lVal;
  return hr;
}

constexpr DWORD kBound = 10000;  // a hang fails the test instead of holding it

using zortest::Event;

// Pumps the calling apartment thread until ev is set.
void PumpUntil(Event& ev) {
  DWORD index;
  ASSERT_EQ(CoWaitForMultipleHandles(0, kBound, 1, &ev.h, &index), S_OK);
}

CComObject<CProbe>* NewProbe(bool freeThreaded) {
  CComObject<CProbe>* p = nullptr;
  EXPECT_EQ(CComObject<CProbe>::CreateInstance(&p), S_OK);
  p->AddRef();
  if (freeThreaded) {
    EXPECT_EQ(CoCreateFreeThreadedMarshaler(p->GetUnknown(), &p->m_pFTM), S_OK);
  }
  return p;
}
}  // namespace

TEST(Apartment, InitializeCountsAndRefusesAChangeOfMode) {
  EXPECT_EQ(ZorCurrentApartment(), ZorApartmentKind::None);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  EXPECT_EQ(ZorCurrentApartment(), ZorApartmentKind::SingleThreaded);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  CoUninitialize();
  EXPECT_EQ(ZorCurrentApartment(), ZorApartmentKind::SingleThreaded) << "one balancing call still owed";
  CoUninitialize();
  EXPECT_EQ(ZorCurrentApartment(), ZorApartmentKind::None);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  EXPECT_EQ(ZorCurrentApartment(), ZorApartmentKind::MultiThreaded);
  CoUninitialize();
}

TEST(Apartment, CallRunsOnTheOwnerThreadOnlyWhileItPumps) {
  IGlobalInterfaceTable* git = Git();
  DWORD cookie = 0;
  DWORD ownerId = 0;
  CComObject<CProbe>* probe = nullptr;
  Event registered, stop;
  std::atomic<bool> queuedSeen{false};

  std::thread owner([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ownerId = GetCurrentThreadId();
    probe = NewProbe(false);
    ASSERT_EQ(git->RegisterInterfaceInGlobal(probe->GetUnknown(), IID_IDispatch, &cookie), S_OK);
    registered.Set();
    // Not pumping: wait until the caller's request sits in our queue.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, kBound, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(probe->calls.load(), 0) << "nothing runs before the owner pumps";
    queuedSeen = true;
    PumpUntil(stop);
    probe->Release();
    CoUninitialize();
  });

  ASSERT_TRUE(registered.Wait());
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  CComPtr<IDispatch> proxy;
  ASSERT_EQ(git->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&proxy.p)), S_OK);
  EXPECT_NE(static_cast<IDispatch*>(proxy), static_cast<IDispatch*>(probe)) << "another thread gets a proxy";
  LONG ranOn = 0;
  EXPECT_EQ(CallThreadOf(proxy, &ranOn), S_OK);
  EXPECT_TRUE(queuedSeen.load());
  EXPECT_EQ(static_cast<DWORD>(ranOn), ownerId);
  EXPECT_NE(static_cast<DWORD>(ranOn), GetCurrentThreadId());
  // Only IUnknown and IDispatch cross over.
  void* other = nullptr;
  EXPECT_EQ(git->GetInterfaceFromGlobal(cookie, IID_IMarshal, &other), E_NOINTERFACE);
  EXPECT_EQ(git->GetInterfaceFromGlobal(cookie + 1000, IID_IDispatch, &other), E_INVALIDARG);

  // Releases go back to the owner thread too.
  g_releasedOn = 0;
  ASSERT_EQ(git->RevokeInterfaceFromGlobal(cookie), S_OK);
  EXPECT_EQ(git->RevokeInterfaceFromGlobal(cookie), E_INVALIDARG);
  proxy.Release();
  stop.Set();
  owner.join();
  EXPECT_EQ(g_releasedOn.load(), ownerId);
  CoUninitialize();
}

TEST(Apartment, FreeThreadedObjectIsCalledOnTheCallersThread) {
  IGlobalInterfaceTable* git = Git();
  DWORD cookie = 0;
  CComObject<CProbe>* probe = nullptr;
  Event registered, stop;
  std::thread owner([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    probe = NewProbe(true);
    ASSERT_EQ(git->RegisterInterfaceInGlobal(probe->GetUnknown(), IID_IDispatch, &cookie), S_OK);
    registered.Set();
    ASSERT_TRUE(stop.Wait());  // never pumps
    git->RevokeInterfaceFromGlobal(cookie);
    probe->Release();
    CoUninitialize();
  });
  ASSERT_TRUE(registered.Wait());
  CComPtr<IDispatch> direct;
  ASSERT_EQ(git->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&direct.p)), S_OK);
  EXPECT_EQ(static_cast<IDispatch*>(direct), static_cast<IDispatch*>(probe));
  LONG ranOn = 0;
  EXPECT_EQ(CallThreadOf(direct, &ranOn), S_OK);
  EXPECT_EQ(static_cast<DWORD>(ranOn), GetCurrentThreadId());
  direct.Release();
  stop.Set();
  owner.join();
}

TEST(Apartment, WaitingApartmentCallerServesCallbacks) {
  // Two apartments: A's object, while serving B's call, calls back into B's
  // object. B is waiting for A; its wait keeps pumping, so no deadlock.
  IGlobalInterfaceTable* git = Git();
  DWORD cookieA = 0, cookieB = 0;
  DWORD threadB = 0;
  CComObject<CProbe>* probeA = nullptr;
  Event registeredA, stopA;
  std::thread a([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    probeA = NewProbe(false);
    ASSERT_EQ(git->RegisterInterfaceInGlobal(probeA->GetUnknown(), IID_IDispatch, &cookieA), S_OK);
    registeredA.Set();
    PumpUntil(stopA);
    if (probeA->callback) probeA->callback->Release();
    git->RevokeInterfaceFromGlobal(cookieA);
    probeA->Release();
    CoUninitialize();
  });
  ASSERT_TRUE(registeredA.Wait());

  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  threadB = GetCurrentThreadId();
  CComObject<CProbe>* probeB = NewProbe(false);
  ASSERT_EQ(git->RegisterInterfaceInGlobal(probeB->GetUnknown(), IID_IDispatch, &cookieB), S_OK);
  // A needs a proxy to B's object: any thread but B gets one; its calls run on B.
  IDispatch* toB = nullptr;
  std::thread fetch([&] { git->GetInterfaceFromGlobal(cookieB, IID_IDispatch, reinterpret_cast<void**>(&toB)); });
  fetch.join();
  ASSERT_NE(toB, nullptr);
  probeA->callback = toB;
  CComPtr<IDispatch> toA;
  ASSERT_EQ(git->GetInterfaceFromGlobal(cookieA, IID_IDispatch, reinterpret_cast<void**>(&toA.p)), S_OK);
  LONG ranOn = 0;
  EXPECT_EQ(CallThreadOf(toA, &ranOn, 2), S_OK);
  EXPECT_EQ(static_cast<DWORD>(ranOn), threadB) << "the callback ran on B while B waited for A";
  EXPECT_EQ(probeB->calls.load(), 1);
  toA.Release();
  stopA.Set();
  // A releases its proxy to B on the way out; that release is B's to run.
  Event aDone;
  std::thread joiner([&] {
    a.join();
    aDone.Set();
  });
  PumpUntil(aDone);
  joiner.join();
  git->RevokeInterfaceFromGlobal(cookieB);
  probeB->Release();
  CoUninitialize();
}

TEST(Apartment, ClosedApartmentRefusesCalls) {
  IGlobalInterfaceTable* git = Git();
  DWORD cookie = 0;
  Event registered, leave;
  std::thread owner([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    CComObject<CProbe>* probe = NewProbe(false);
    ASSERT_EQ(git->RegisterInterfaceInGlobal(probe->GetUnknown(), IID_IDispatch, &cookie), S_OK);
    probe->Release();  // the table holds it now
    registered.Set();
    // A call is queued while we do not pump; then we leave the apartment.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, kBound, QS_ALLINPUT), WAIT_OBJECT_0);
    CoUninitialize();
    leave.Set();
  });
  ASSERT_TRUE(registered.Wait());
  CComPtr<IDispatch> proxy;
  ASSERT_EQ(git->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&proxy.p)), S_OK);
  LONG ranOn = 0;
  EXPECT_EQ(CallThreadOf(proxy, &ranOn), RPC_E_DISCONNECTED) << "queued, then its apartment closed";
  ASSERT_TRUE(leave.Wait());
  owner.join();
  EXPECT_EQ(CallThreadOf(proxy, &ranOn), RPC_E_DISCONNECTED);
  // The object itself is still released, once, by whoever drops it last.
  g_releasedOn = 0;
  proxy.Release();
  EXPECT_EQ(git->RevokeInterfaceFromGlobal(cookie), S_OK);
  EXPECT_EQ(g_releasedOn.load(), GetCurrentThreadId());
}
