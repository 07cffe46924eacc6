// The object base: interface maps, FinalConstruct/FinalRelease, module lock,
// aggregation (of the free-threaded marshaler and of a whole object),
// class factories and the snapshot enumerator.
#include <gtest/gtest.h>

#include "com/atlcom.h"

namespace {
struct IFoo : IUnknown {
  virtual HRESULT Foo(LONG* out) = 0;
};
struct IBar : IUnknown {
  virtual HRESULT Bar(LONG* out) = 0;
};
}  // namespace
ZOR_DEFINE_IID(IFoo, "11111111-2222-3333-4444-000000000001");
ZOR_DEFINE_IID(IBar, "11111111-2222-3333-4444-000000000002");
ZOR_DEFINE_GUID(CLSID_Thing, "11111111-2222-3333-4444-0000000000FF");

namespace {
// Counts finished objects, so a test can see the moment of destruction without touching freed
// memory.
int g_finalReleases = 0;

// Inherits IUnknown twice, once through IFoo and once through IBar. Identity therefore depends on
// the interface map answering IID_IUnknown with the same pointer whichever base is asked.
class CThing : public CComObjectRootEx<CComMultiThreadModel>,
                            public CComCoClass<CThing, &CLSID_Thing>,
                            public IFoo,
                            public IBar {
 public:
  // Holds an extra reference while FinalConstruct runs. Without it, a passing AddRef and Release
  // on the new object could bring its count to zero and destroy it half built.
  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CThing)
  COM_INTERFACE_ENTRY(IFoo)
  COM_INTERFACE_ENTRY(IBar)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct() {
    // Fails before the marshaler exists, leaving m_pFTM null.
    if (failConstruct) return E_OUTOFMEMORY;
    // The marshaler is aggregated on the controlling unknown: the outer object if there is one,
    // otherwise this object. What comes back is the marshaler's inner unknown, which this object
    // owns.
    return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
  }
  void FinalRelease() {
    ++g_finalReleases;
    // Null if FinalConstruct failed or never got as far as the marshaler.
    if (m_pFTM) m_pFTM->Release();
  }
  HRESULT Foo(LONG* out) override {
    *out = 1;
    return S_OK;
  }
  HRESULT Bar(LONG* out) override {
    *out = 2;
    return S_OK;
  }

  // Static because it must be set before the object exists. The fixture resets it, so a failing
  // test cannot spoil the next one.
  static inline bool failConstruct = false;
  IUnknown* m_pFTM = nullptr;
};
using Thing = CThing;  // the class as module code names it

class ObjectBase : public ::testing::Test {
 protected:
  void SetUp() override {
    g_finalReleases = 0;
    Thing::failConstruct = false;
    // The lock count is process-wide, so tests compare against this starting value and not against
    // zero.
    baseLocks = _AtlModuleLock::count.load();
  }
  LONG baseLocks = 0;
};
}  // namespace

TEST_F(ObjectBase, CreateQueryAndFinalRelease) {
  CComObject<Thing>* obj = nullptr;
  ASSERT_EQ(CComObject<Thing>::CreateInstance(&obj), S_OK);
  EXPECT_EQ(obj->m_dwRef.load(), 0) << "the creator takes the first reference";
  EXPECT_EQ(_AtlModuleLock::count.load(), baseLocks + 1);
  // CreateInstance returns the object with a count of 0. Without this reference, the first
  // temporary AddRef and Release would destroy it.
  obj->AddRef();

  CComPtr<IBar> bar;
  ASSERT_EQ(obj->QueryInterface(&bar.p), S_OK);
  LONG v = 0;
  bar->Bar(&v);
  EXPECT_EQ(v, 2);
  // Identity: IUnknown from any interface is the same pointer.
  CComPtr<IUnknown> u1, u2;
  // Asked once through the object and once through its IBar base, whose addresses differ inside
  // the object. COM requires the same IUnknown from both.
  obj->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u1.p));
  bar->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u2.p));
  EXPECT_EQ(u1.p, u2.p);
  EXPECT_EQ(u1.p, obj->GetUnknown());
  // Starts non-null, so the check below proves that a failed query writes null.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(obj->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(obj->QueryInterface(IID_IFoo, nullptr), E_POINTER);

  EXPECT_TRUE(ZorIsFreeThreaded(obj->GetUnknown()));
  CComPtr<IMarshal> marshal;
  ASSERT_EQ(obj->QueryInterface(IID_IMarshal, reinterpret_cast<void**>(&marshal.p)), S_OK);
  // The marshaler's interfaces delegate to the object.
  CComPtr<IFoo> foo;
  ASSERT_EQ(marshal->QueryInterface(&foo.p), S_OK);
  // References on the aggregated marshaler count on the object, so this and the four smart
  // pointers must go before obj's reference is the last.
  marshal.Release();

  bar.Release();
  u1.Release();
  u2.Release();
  foo.Release();
  EXPECT_EQ(g_finalReleases, 0);
  // The last reference: FinalRelease runs, the object is deleted and its module lock is dropped.
  // obj dangles from here on.
  obj->Release();
  EXPECT_EQ(g_finalReleases, 1);
  EXPECT_EQ(_AtlModuleLock::count.load(), baseLocks);
}

TEST_F(ObjectBase, FailedFinalConstructDiscardsTheObject) {
  Thing::failConstruct = true;
  // Starts non-null to prove that a failed creation clears the caller's pointer.
  CComObject<Thing>* obj = reinterpret_cast<CComObject<Thing>*>(1);
  EXPECT_EQ(CComObject<Thing>::CreateInstance(&obj), E_OUTOFMEMORY);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(_AtlModuleLock::count.load(), baseLocks);
}

namespace {
// An outer object that aggregates a Thing and hands out its IFoo.
class Outer final : public IUnknown {
 public:
  Outer() {
    // An aggregated object must be asked for IID_IUnknown, since that gives its own,
    // non-delegating unknown. The member initialisers have already run, so refs is 1 and the inner
    // object can count on this one during its construction.
    EXPECT_EQ(Thing::_CreatorClass::CreateInstance(this, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  }
  // Releasing the non-delegating unknown destroys the inner object and so runs its FinalRelease.
  ~Outer() { inner->Release(); }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    // The inner object's own unknown looks the interface up, but the pointer it returns delegates,
    // so its reference lands on this object's count.
    return inner->QueryInterface(riid, ppv);
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    // Kept in a local because refs is gone once the object is deleted.
    ULONG n = --refs;
    if (n == 0) delete this;
    return n;
  }
  IUnknown* inner = nullptr;
  ULONG refs = 1;
};
}  // namespace

TEST_F(ObjectBase, AggregatedObjectDelegatesItsIdentity) {
  Outer* outer = new Outer;
  CComPtr<IFoo> foo;
  ASSERT_EQ(outer->QueryInterface(IID_IFoo, reinterpret_cast<void**>(&foo.p)), S_OK);
  EXPECT_EQ(outer->refs, 2u) << "an inner interface counts on the outer object";
  CComPtr<IUnknown> id;
  // foo belongs to the inner object, yet its QueryInterface goes to the controller, so the outer
  // object's identity comes back.
  foo->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&id.p));
  EXPECT_EQ(id.p, static_cast<IUnknown*>(outer));
  // Its free-threaded marshaler was aggregated with the outer object as controller.
  EXPECT_TRUE(ZorIsFreeThreaded(outer));
  id.Release();
  foo.Release();
  EXPECT_EQ(g_finalReleases, 0);
  outer->Release();
  EXPECT_EQ(g_finalReleases, 1);
}

TEST_F(ObjectBase, ClassFactoryRefusesAggregationForOtherInterfaces) {
  CComPtr<IClassFactory> cf;
  // The factory is handed the class's creator function as a plain pointer and calls it for each
  // CreateInstance.
  ASSERT_EQ(Thing::_ClassFactoryCreatorClass::CreateInstance(
                reinterpret_cast<void*>(&Thing::_CreatorClass::CreateInstance), IID_IClassFactory,
                reinterpret_cast<void**>(&cf.p)),
            S_OK);
  CComPtr<IFoo> foo;
  ASSERT_EQ(cf->CreateInstance(nullptr, IID_IFoo, reinterpret_cast<void**>(&foo.p)), S_OK);
  LONG v = 0;
  foo->Foo(&v);
  EXPECT_EQ(v, 1);
  Outer fake;  // only its address is used as the outer unknown
  void* p = nullptr;
  // With an outer object, just IID_IUnknown may be requested. Any other interface would delegate
  // to the outer object and leave it no way to hold the inner one.
  EXPECT_EQ(cf->CreateInstance(&fake, IID_IFoo, &p), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(p, nullptr);
  foo.Release();
  fake.AddRef();  // fake lives on the stack: keep its count above zero
}

TEST_F(ObjectBase, VariantEnumeratorIsASnapshot) {
  VARIANT items[3];
  for (int i = 0; i < 3; ++i) {
    VariantInit(&items[i]);
    items[i].vt = VT_BSTR;
    items[i].bstrVal = ZorBstrFromUtf8(std::to_string(i).c_str());
  }
  CComObject<CComEnumVariant>* e = nullptr;
  ASSERT_EQ(CComObject<CComEnumVariant>::CreateInstance(&e), S_OK);
  e->AddRef();
  // The range is half open: items + 3 is one past the last. AtlFlagCopy makes the enumerator copy
  // the variants.
  ASSERT_EQ(e->Init(items, items + 3, nullptr, AtlFlagCopy), S_OK);
  for (VARIANT& v : items) VariantClear(&v);  // the enumerator keeps its own copies

  VARIANT out[2];
  ULONG got = 0;
  EXPECT_EQ(e->Next(2, out, &got), S_OK);
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(ZorUtf8FromBstr(out[1].bstrVal), "1");
  // Next returns copies that belong to the caller.
  VariantClear(&out[0]);
  VariantClear(&out[1]);
  CComPtr<IEnumVARIANT> clone;
  ASSERT_EQ(e->Clone(&clone.p), S_OK);
  // Two are asked for and one is left, so S_FALSE comes with a count of 1, and out[1] holds
  // nothing to clear.
  EXPECT_EQ(e->Next(2, out, &got), S_FALSE);
  EXPECT_EQ(got, 1u);
  VariantClear(&out[0]);
  // The fetched count may be null when one element is asked for. The clone was taken after "0" and
  // "1", so it yields "2" although the original has moved on.
  EXPECT_EQ(clone->Next(1, out, nullptr), S_OK) << "a clone continues where the original was";
  EXPECT_EQ(ZorUtf8FromBstr(out[0].bstrVal), "2");
  VariantClear(&out[0]);
  EXPECT_EQ(clone->Reset(), S_OK);
  // Skipping 5 of 3 elements runs past the end and reports S_FALSE.
  EXPECT_EQ(clone->Skip(5), S_FALSE);
  e->Release();
}

TEST(AtlHolders, BstrAndVariant) {
  CComBSTR a("caf\xC3\xA9");
  // The UTF-8 input has 5 bytes, of which the last two form one character, so the length is 4.
  // Appending 8 more gives the 12 checked below.
  EXPECT_EQ(a.Length(), 4u);
  CComBSTR b = a;
  EXPECT_TRUE(a == b);
  b.Append(" au lait");
  EXPECT_EQ(b.ToUtf8(), "caf\xC3\xA9 au lait");
  BSTR copy = nullptr;
  ASSERT_EQ(b.CopyTo(&copy), S_OK);
  EXPECT_EQ(SysStringLen(copy), 12u);
  SysFreeString(copy);

  CComVariant v(static_cast<LONG>(5));
  EXPECT_EQ(v.vt, VT_I4);
  ASSERT_EQ(v.ChangeType(VT_BSTR), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(v.bstrVal), "5");
  CComVariant w = v;
  // A copied variant has its own string; sharing one would free it twice.
  EXPECT_NE(w.bstrVal, v.bstrVal);
  VARIANT raw;
  VariantInit(&raw);
  // Moves the string to raw and leaves w empty, so raw is now the one to clear.
  w.Detach(&raw);
  EXPECT_EQ(w.vt, VT_EMPTY);
  VariantClear(&raw);
  CComVariant flag(true);
  EXPECT_EQ(flag.boolVal, VARIANT_TRUE);
}

TEST(AtlHolders, ReportErrorLeavesErrorInfo) {
  EXPECT_EQ(AtlReportError(CLSID_Thing, "Only before the first Connect.", IID_IFoo, E_FAIL), E_FAIL);
  CComPtr<IErrorInfo> info;
  // Takes the information off the thread, so a second call would not find it again.
  ASSERT_EQ(GetErrorInfo(0, &info.p), S_OK);
  CComBSTR desc;
  info->GetDescription(&desc);
  EXPECT_EQ(desc.ToUtf8(), "Only before the first Connect.");
}
