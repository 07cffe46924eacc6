// IDispatch served from an interface description: argument order and
// coercion, properties, the errors OLE gives, and a failing method's error
// information in EXCEPINFO.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/atlbase.h"
#include "com/atldispatch.h"

struct ICalc : IDispatch {
  virtual HRESULT Subtract(LONG a, double b, double* difference) = 0;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT Fail(BSTR description) = 0;
  virtual HRESULT Hold(IClassFactory* factory) = 0;
};
ZOR_DEFINE_IID(ICalc, "6A1C3B55-0F5E-4C7B-9D40-2B6E5A0C9D11");

inline constexpr ZorDispMember kCalcRows[] = {
    ZOR_DISP_METHOD(ICalc, 1, Subtract, VT_R8, VT_I4, VT_R8),
    ZOR_DISP_GET(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_PUT(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_METHOD(ICalc, 3, Fail, VT_EMPTY, VT_BSTR),
    ZOR_DISP_METHOD(ICalc, 4, Hold, VT_EMPTY, VT_UNKNOWN),
};
ZOR_DISP_INTERFACE(ICalc, kCalcRows);

// Tables that repeat a dispatch id of one kind, or give one name two ids.
inline constexpr ZorDispMember kSameIdTwice[] = {
    ZOR_DISP_GET(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_METHOD(ICalc, 2, Fail, VT_EMPTY, VT_BSTR),
};
inline constexpr ZorDispMember kOneNameTwoIds[] = {
    ZOR_DISP_GET(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_PUT(ICalc, 5, Name, VT_BSTR),
};
static_assert(zor::disp::Valid(kCalcRows, std::size(kCalcRows)));
static_assert(!zor::disp::Valid(kSameIdTwice, std::size(kSameIdTwice)));
static_assert(!zor::disp::Valid(kOneNameTwoIds, std::size(kOneNameTwoIds)));

namespace {
class Calc final : public IDispatchImpl<ICalc> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_ICalc) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<ICalc*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  HRESULT Subtract(LONG a, double b, double* difference) override {
    *difference = a - b;
    return S_OK;
  }
  HRESULT get_Name(BSTR* name) override {
    *name = m_name.Copy();
    return S_OK;
  }
  HRESULT put_Name(BSTR name) override {
    m_name = name;
    return S_OK;
  }
  HRESULT Fail(BSTR description) override {
    if (!description || !*description) return E_INVALIDARG;
    return ZorSetErrorInfo("Calc", ZorUtf8FromBstr(description).c_str(), IID_ICalc, E_FAIL);
  }
  HRESULT Hold(IClassFactory*) override { return S_OK; }

  CComBSTR m_name;
};

// A late-bound call: arguments in their order, handed over last first.
struct Call {
  HRESULT hr;
  CComVariant result;
  UINT argErr = ~0U;
  EXCEPINFO info{};
  ~Call() {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
};
void Invoke(IDispatch* d, Call& call, DISPID id, WORD flags, std::vector<CComVariant> args, bool namedPut = false) {
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());  // views of args
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), namedPut ? &put : nullptr, static_cast<UINT>(reversed.size()), namedPut ? 1U : 0U};
  call.hr = d->Invoke(id, IID_NULL, 0, flags, &params, &call.result, &call.info, &call.argErr);
}

TEST(DispInvoke, ArgumentsArriveInTheirOrderCoercedAndTheRetvalComesBack) {
  Calc calc;
  Call call;
  VARIANT byref;
  double b = 2.5;
  byref.vt = VT_BYREF | VT_R8;
  byref.pdblVal = &b;
  Invoke(&calc, call, 1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {CComVariant(L"10"), byref});
  ASSERT_EQ(call.hr, S_OK);
  EXPECT_EQ(call.result.vt, VT_R8);
  EXPECT_DOUBLE_EQ(call.result.dblVal, 7.5);
}

TEST(DispInvoke, APropertyIsPutByItsNamedArgumentAndReadBack) {
  Calc calc;
  Call put, get;
  Invoke(&calc, put, 2, DISPATCH_PROPERTYPUT, {CComVariant(LONG{42})}, true);
  ASSERT_EQ(put.hr, S_OK);
  EXPECT_EQ(put.result.vt, VT_EMPTY);
  Invoke(&calc, get, 2, DISPATCH_PROPERTYGET, {});
  ASSERT_EQ(get.hr, S_OK);
  ASSERT_EQ(get.result.vt, VT_BSTR);
  EXPECT_STREQ(get.result.bstrVal, L"42");
}

TEST(DispInvoke, NamesAreFoundWithoutRegardToCase) {
  Calc calc;
  struct Case {
    const wchar_t* name;
    DISPID id;
    HRESULT hr;
  } cases[] = {
      {L"Subtract", 1, S_OK}, {L"sUBTRACT", 1, S_OK}, {L"NAME", 2, S_OK}, {L"Nam", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME}};
  for (const Case& c : cases) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    DISPID id = 99;
    EXPECT_EQ(calc.GetIDsOfNames(IID_NULL, names, 1, 0, &id), c.hr) << ZorUtf8FromWide(c.name);
    EXPECT_EQ(id, c.id) << ZorUtf8FromWide(c.name);
  }
  // Parameter names are not known: the member's id is still given.
  LPOLESTR named[] = {const_cast<LPOLESTR>(L"subtract"), const_cast<LPOLESTR>(L"a")};
  DISPID ids[2] = {};
  EXPECT_EQ(calc.GetIDsOfNames(IID_NULL, named, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(DispInvoke, RefusedCallsAnswerAsOleDoes) {
  Calc calc;
  Calc other;  // answers neither IClassFactory nor anything but itself
  struct Case {
    const char* what;
    DISPID id;
    WORD flags;
    std::vector<CComVariant> args;
    bool namedPut;
    HRESULT hr;
    UINT argErr;
  };
  std::vector<Case> cases;
  cases.push_back({"unused id", 9, DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND, ~0U});
  cases.push_back({"method called as a put",
                   1,
                   DISPATCH_PROPERTYPUT,
                   {CComVariant(LONG{1}), CComVariant(LONG{2})},
                   true,
                   DISP_E_MEMBERNOTFOUND,
                   ~0U});
  cases.push_back({"too few", 1, DISPATCH_METHOD, {CComVariant(LONG{1})}, false, DISP_E_BADPARAMCOUNT, ~0U});
  cases.push_back({"too many", 2, DISPATCH_PROPERTYGET, {CComVariant(LONG{1})}, false, DISP_E_BADPARAMCOUNT, ~0U});
  cases.push_back({"first not a number",
                   1,
                   DISPATCH_METHOD,
                   {CComVariant(L"ten"), CComVariant(LONG{2})},
                   false,
                   DISP_E_TYPEMISMATCH,
                   1});
  cases.push_back({"last not a number",
                   1,
                   DISPATCH_METHOD,
                   {CComVariant(LONG{1}), CComVariant(L"two")},
                   false,
                   DISP_E_TYPEMISMATCH,
                   0});
  cases.push_back({"interface not answered",
                   4,
                   DISPATCH_METHOD,
                   {CComVariant(static_cast<IUnknown*>(&other))},
                   false,
                   DISP_E_TYPEMISMATCH,
                   0});
  cases.push_back({"put without its named argument",
                   2,
                   DISPATCH_PROPERTYPUT,
                   {CComVariant(LONG{1})},
                   false,
                   DISP_E_PARAMNOTFOUND,
                   ~0U});
  cases.push_back(
      {"named argument of a method", 3, DISPATCH_METHOD, {CComVariant(L"x")}, true, DISP_E_NONAMEDARGS, ~0U});
  for (Case& c : cases) {
    Call call;
    Invoke(&calc, call, c.id, c.flags, c.args, c.namedPut);
    EXPECT_EQ(call.hr, c.hr) << c.what;
    EXPECT_EQ(call.argErr, c.argErr) << c.what;
    EXPECT_EQ(call.result.vt, VT_EMPTY) << c.what;
  }
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(calc.Invoke(2, IID_IDispatch, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
}

TEST(DispInvoke, AFailingMethodIsAnExceptionCarryingItsResultAndErrorInformation) {
  Calc calc;
  Call described;
  Invoke(&calc, described, 3, DISPATCH_METHOD, {CComVariant(L"no stock")});
  EXPECT_EQ(described.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(described.info.scode, E_FAIL);
  EXPECT_STREQ(described.info.bstrSource, L"Calc");
  EXPECT_STREQ(described.info.bstrDescription, L"no stock");

  // Error information an earlier call left on the thread is not this call's.
  ZorSetErrorInfo("Earlier", "stale", IID_ICalc, E_FAIL);
  Call bare;
  Invoke(&calc, bare, 3, DISPATCH_METHOD, {CComVariant(L"")});
  EXPECT_EQ(bare.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(bare.info.scode, E_INVALIDARG);
  EXPECT_EQ(bare.info.bstrSource, nullptr);
  EXPECT_EQ(bare.info.bstrDescription, nullptr);
}
}  // namespace
