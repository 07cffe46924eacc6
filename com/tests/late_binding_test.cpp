// A late-bound host drives the session manager by name, as a script host
// does: the member's id from GetIDsOfNames, then Invoke with its arguments
// last first, the retval in the result.
#include <string>
#include <vector>

#include "idl/zorcom.h"
#include "session_fixture.h"

namespace {
using zortest::BoxRecorder;
using zortest::SessionEnvironment;

// Holds what one Invoke hands back. The start values cannot pass for a good answer: a call that
// never ran leaves E_UNEXPECTED, and ~0U is no argument index. The destructor frees the exception
// strings, which belong to the caller after Invoke; null ones are fine for SysFreeString. Pass it
// by reference, since a copy would free the same strings twice.
struct Answer {
  HRESULT hr = E_UNEXPECTED;
  CComVariant value;
  UINT argErr = ~0U;
  EXCEPINFO info{};
  ~Answer() {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
};

class LateBound : public ::testing::Test {
 protected:
  // The manager is created through IDispatch, as a late-bound host gets it, and the early-bound
  // interface is then asked from the same object. Tests can so set a value one way and check it
  // the other.
  void SetUp() override {
    ASSERT_TRUE(env.registered);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(CoCreateInstance(CLSID_ZorComMgr, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&host)),
              S_OK);
    ASSERT_EQ(host->QueryInterface(IID_IZorComMgr, reinterpret_cast<void**>(&mgr)), S_OK);
  }
  // Both pointers are released by hand because the members' own destructors run only after
  // TearDown, when COM is already uninitialised.
  void TearDown() override {
    mgr.Release();
    host.Release();
    CoUninitialize();
  }

  // A name that is not found fails the test here but does not stop it; the caller goes on with
  // whatever id was left.
  DISPID Id(const wchar_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    EXPECT_EQ(host->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << ZorUtf8FromWide(name);
    return id;
  }
  // Takes the arguments in declaration order and turns them round, as DISPPARAMS wants the last
  // one first.
  void Invoke(Answer& a, DISPID id, WORD flags, std::vector<CComVariant> args) {
    // These are shallow VARIANT copies: args still owns the strings and outlives the call, so
    // nothing in reversed may be cleared.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    bool isPut = flags == DISPATCH_PROPERTYPUT;
    // A property put must name its new value with DISPID_PROPERTYPUT, so it passes one named
    // argument; the other calls pass none.
    DISPPARAMS params{reversed.data(), isPut ? &put : nullptr, static_cast<UINT>(reversed.size()), isPut ? 1U : 0U};
    a.hr = host->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &a.value, &a.info, &a.argErr);
  }
  // A read as a script writes it: get or method, whichever the member is.
  void Get(Answer& a, const wchar_t* name, std::vector<CComVariant> args = {}) {
    Invoke(a, Id(name), DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::move(args));
  }

  // Declared first and so destroyed last, after the recorder and the two pointers.
  SessionEnvironment env;
  BoxRecorder boxes;
  CComPtr<IDispatch> host;
  CComPtr<IZorComMgr> mgr;
};

TEST_F(LateBound, PropertiesAreReadAndWrittenByName) {
  Answer hostId, customer, user, prefs;
  // The names are asked in mixed case on purpose: "customertype" and "SILENTMODE" must be found as
  // well, because scripts do not keep to one spelling.
  Get(hostId, L"HostId");
  Get(customer, L"customertype");
  Get(user, L"UserName");
  Get(prefs, L"Prefs");
  ASSERT_EQ(hostId.hr, S_OK);
  EXPECT_EQ(hostId.value.vt, VT_I4);
  EXPECT_EQ(hostId.value.lVal, -1);
  ASSERT_EQ(customer.hr, S_OK);
  EXPECT_EQ(customer.value.lVal, 30021);
  ASSERT_EQ(user.hr, S_OK);
  EXPECT_EQ(user.value.vt, VT_BSTR);
  ASSERT_EQ(prefs.hr, S_OK);
  ASSERT_EQ(prefs.value.vt, VT_DISPATCH);
  CComPtr<IZorPrefs> early;
  ASSERT_EQ(mgr->get_Prefs(&early), S_OK);
  // Pointers to different interfaces of one object may differ, so identity is compared through
  // IUnknown, which COM guarantees to be the same for the same object.
  CComPtr<IUnknown> a, b;
  prefs.value.pdispVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
  early->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
  EXPECT_EQ(a.p, b.p);

  // Any non-zero number sets silent mode, which reads back as true.
  Answer put, silent;
  // The LONG 2 must become VARIANT_TRUE, which is -1, and not be stored as it came; the
  // early-bound read below confirms it.
  Invoke(put, Id(L"SilentMode"), DISPATCH_PROPERTYPUT, {CComVariant(LONG{2})});
  ASSERT_EQ(put.hr, S_OK);
  Get(silent, L"SILENTMODE");
  ASSERT_EQ(silent.hr, S_OK);
  EXPECT_EQ(silent.value.vt, VT_BOOL);
  EXPECT_EQ(silent.value.boolVal, VARIANT_TRUE);
  VARIANT_BOOL early_silent = 0;
  mgr->get_SilentMode(&early_silent);
  EXPECT_EQ(early_silent, VARIANT_TRUE);
}

TEST_F(LateBound, MethodsTakeCoercedArgumentsAndAnswerTheirOutValue) {
  Answer max, components, health, previous, login;
  // The kind is passed as the string "6002" and must be converted to a number before the method
  // runs.
  Get(max, L"GetMaxCtrlCount", {CComVariant("6002")});
  ASSERT_EQ(max.hr, S_OK);
  EXPECT_EQ(max.value.vt, VT_I4);
  EXPECT_EQ(max.value.lVal, 4);
  // Two flags are joined in one argument; the semicolon looked for below shows only that the
  // answer is a list, as its contents depend on what is installed.
  Get(components, L"InstalledComponents", {CComVariant(LONG{vifName | vifVersion})});
  ASSERT_EQ(components.hr, S_OK);
  ASSERT_EQ(components.value.vt, VT_BSTR);
  EXPECT_NE(std::wstring(components.value.bstrVal).find(L';'), std::wstring::npos);
  Get(health, L"CurrentHealth", {CComVariant(SHORT{siPerms})});
  ASSERT_EQ(health.hr, S_OK);
  EXPECT_EQ(health.value.vt, VT_I4);
  EXPECT_EQ(health.value.lVal, csNotConnected);
  Get(previous, L"IsPreviousInstanceDetected", {CComVariant("nobody")});
  ASSERT_EQ(previous.hr, S_OK);
  EXPECT_EQ(previous.value.vt, VT_BOOL);
  EXPECT_EQ(previous.value.boolVal, VARIANT_FALSE);

  // A refused login is no failed call: the result is S_OK with False as the value, and the reason
  // goes to a message box, which the recorder catches.
  Get(login, L"DeprecatedDoLogin", {CComVariant(LONG{9}), CComVariant("u"), CComVariant("p"), CComVariant("1")});
  ASSERT_EQ(login.hr, S_OK);
  EXPECT_EQ(login.value.vt, VT_BOOL);
  EXPECT_EQ(login.value.boolVal, VARIANT_FALSE);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0].rfind("Corvintal component/client application version mismatch!", 0), 0u);
}

TEST_F(LateBound, RefusedCallsAnswerAsWithATypeLibrary) {
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"Logout")};
  DISPID id = 0;
  EXPECT_EQ(host->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);

  Answer unused, readOnly, noKind, notANumber, failed;
  // Id 4 is invoked directly, without a name, to show that a number that belongs to no callable
  // member is refused.
  Invoke(unused, 4, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {});
  EXPECT_EQ(unused.hr, DISP_E_MEMBERNOTFOUND);
  // UserName can be read by name, as tested above, but has no put.
  Invoke(readOnly, Id(L"UserName"), DISPATCH_PROPERTYPUT, {CComVariant("someone")});
  EXPECT_EQ(readOnly.hr, DISP_E_MEMBERNOTFOUND);
  Get(noKind, L"GetMaxCtrlCount");
  EXPECT_EQ(noKind.hr, DISP_E_BADPARAMCOUNT);
  // The host id, the first argument, is the last of the array: index 3.
  Get(notANumber, L"DoLogin", {CComVariant("abc"), CComVariant("u"), CComVariant("p"), CComVariant("1")});
  EXPECT_EQ(notANumber.hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(notANumber.argErr, 3u);
  // The conversion fails before the method is entered, so no login is tried and no box appears.
  EXPECT_TRUE(boxes.Texts().empty());
  // A control kind out of range fails the method: an exception carrying its result.
  Get(failed, L"GetMaxCtrlCount", {CComVariant(LONG{9999})});
  EXPECT_EQ(failed.hr, DISP_E_EXCEPTION);
  // The caller sees only DISP_E_EXCEPTION as the result; the method's own HRESULT travels in
  // scode.
  EXPECT_EQ(failed.info.scode, E_INVALIDARG);
}
}  // namespace
