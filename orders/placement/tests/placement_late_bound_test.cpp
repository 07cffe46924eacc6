// A host without the vtable (a script host) trades late-bound: Submit,
// Replace and Cancel found by name and called through Invoke reach the order
// test server, and the result text comes back in the host's own variable.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "placement_fixture.h"

namespace placementtest {
namespace {

using namespace testservers;

class PlacementLateBound : public PlacementSession {
 protected:
  void SetUp() override {
    PlacementSession::SetUp();
    prefs->confirmCancel = 0;
    prefs->confirmChange = 0;
  }

  struct Reply {
    HRESULT hr = E_UNEXPECTED;
    CComVariant value;
    UINT argErr = ~0U;
  };
  // The named method with its arguments in their order (handed over last
  // first, as OLE passes them).
  Reply Call(const wchar_t* name, std::vector<VARIANT> args) {
    IDispatch* dispatch = static_cast<IZorOrderClient*>(client);
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    Reply r;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << ZorUtf8FromWide(name);
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    r.hr = dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &r.value, nullptr, &r.argErr);
    for (VARIANT& v : args) VariantClear(&v);
    return r;
  }
  static VARIANT Own(CComVariant value) {
    VARIANT v;
    VariantInit(&v);
    value.Detach(&v);
    return v;
  }
  static VARIANT Long(LONG v) { return Own(CComVariant(v)); }
  static VARIANT Real(double v) { return Own(CComVariant(v)); }
  static VARIANT Text(const char* v) { return Own(CComVariant(v)); }
  static VARIANT Date(DATE v) { return Own(CComVariant(v, VT_DATE)); }
  static VARIANT Object(IDispatch* v) { return Own(CComVariant(v)); }
  // A variable passed by reference: a script's VARIANT, or a compiled
  // host's string.
  template <class T>
  static VARIANT ByRef(T* variable) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BYREF | (std::is_same_v<T, BSTR> ? VT_BSTR : VT_VARIANT);
    v.byref = variable;
    return v;
  }
};

TEST_F(PlacementLateBound, AScriptPlacesReplacesAndCancelsAnOrder) {
  CComPtr<IZorAccount> account = Account("B;R;C;1");
  ASSERT_TRUE(account);
  // The result text starts as the script's empty variable and comes back
  // in it as the order's token.
  CComVariant message;
  const Reply placed = Call(L"Submit", {Long(10000), Long(100), Text("IBM"), Real(25.10), Real(0), Long(10011), Long(0),
                                        Long(10030), Long(10046), Long(0), Object(account), Text("ARCA"), Text(""),
                                        Real(0), Real(0), Date(0), Date(0), Long(0), Long(0), Real(0), Long(0),
                                        Long(-1), ByRef(&message)});
  ASSERT_EQ(placed.hr, S_OK) << "argument " << placed.argErr;
  ASSERT_EQ(placed.value.vt, VT_BOOL);
  EXPECT_EQ(placed.value.boolVal, VARIANT_TRUE);
  ASSERT_EQ(message.vt, VT_BSTR);
  const std::string token = ZorUtf8FromBstr(message.bstrVal);
  auto sent = NewOrder();
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_TRUE(sent->problems.empty()) << sent->problems.front();
  EXPECT_EQ(sent->message.get(11), token);
  EXPECT_EQ(sent->message.get(1), "B:R:C:1");
  EXPECT_EQ(sent->message.get(55), "IBM");
  EXPECT_EQ(sent->message.get(38), "100");
  EXPECT_EQ(sent->message.get(44), "25.1");
  ASSERT_TRUE(RunUntil("OnAcknowledge 1 0/100")) << server.summary();

  // A string of the host's own, by reference, as a compiled host passes it.
  BSTR replaceText = SysAllocString(L"");
  const Reply replaced = Call(L"Replace", {Text("1"), Long(200), Long(0), Long(10030), Long(10011), Real(25.5), Real(0),
                                           Real(0), Real(0), ByRef(&replaceText)});
  ASSERT_EQ(replaced.hr, S_OK) << "argument " << replaced.argErr;
  EXPECT_EQ(replaced.value.boolVal, VARIANT_TRUE) << ZorUtf8FromBstr(replaceText);
  EXPECT_EQ(ZorUtf8FromBstr(replaceText), "Success");
  SysFreeString(replaceText);
  auto replace = server.waitForMessage("G");
  ASSERT_TRUE(replace) << server.summary();
  EXPECT_EQ(replace->message.get(37), "1");
  EXPECT_EQ(replace->message.get(38), "200");
  EXPECT_EQ(replace->message.get(44), "25.5");
  ASSERT_TRUE(RunUntil("OnAcknowledge 1 0/200")) << server.summary();

  // The text passed by value: the cancel goes out, nothing comes back.
  const Reply cancelled = Call(L"Cancel", {Text("1"), Text("")});
  ASSERT_EQ(cancelled.hr, S_OK) << "argument " << cancelled.argErr;
  EXPECT_EQ(cancelled.value.boolVal, VARIANT_TRUE);
  auto cancel = server.waitForMessage("F");
  ASSERT_TRUE(cancel) << server.summary();
  EXPECT_EQ(cancel->message.get(1), "B:R:C:1");
  ASSERT_TRUE(RunUntil("OnRemove 1 0/200")) << server.summary();
}

TEST_F(PlacementLateBound, ARefusedOrderSaysWhyInTheScriptsVariable) {
  CComVariant message(L"");
  const Reply refused = Call(L"Submit", {Long(10000), Long(100), Text("IBM"), Real(25.10), Real(0), Long(10011),
                                         Long(0), Long(10030), Long(10046), Long(0), Object(Account("B;R;C;3")),
                                         Text("ARCA"), Text(""), Real(0), Real(0), Date(0), Date(0), Long(0), Long(0),
                                         Real(0), Long(0), Long(-1), ByRef(&message)});
  ASSERT_EQ(refused.hr, S_OK);
  EXPECT_EQ(refused.value.boolVal, VARIANT_FALSE);
  ASSERT_EQ(message.vt, VT_BSTR);
  EXPECT_EQ(ZorUtf8FromBstr(message.bstrVal), "Account not loaded.");
  EXPECT_TRUE(NextOrderIs(1)) << "nothing went out";
}

}  // namespace
}  // namespace placementtest
