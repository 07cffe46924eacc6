// The order-entry control of the registered module made by our container
// in a view, as the forex frame makes it, on fakes of the session's order
// client, preferences and accounts; its events recorded. The test's thread.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "axhost/CAxHost.h"
#include "com/atlbstr.h"
#include "com/atlcom.h"
#include "com/bstr.h"
#include "idl/zorsmoe.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/box_recorder.h>
#include <zortest/control_host.h>
#include <zortest/fake_accounts.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_settings.h>
#include <zortest/free_modules.h>
#include <zortest/registration.h>

namespace oetest {

// Sets up the thread as a session would have it before a control is made. SetUp registers the
// module, puts the fakes in the thread's shared pointers and makes the parent view. A test then
// calls Make, works the control through Item, Get and Put, and reads the outcome from client,
// events and widths. TearDown takes this apart with the control first.
inline const std::string kModule = std::string(ZOR_LIB_DIR) + "/libZorSmOE.so";
inline constexpr UINT kOeId = 259;
inline constexpr DWORD kOeStyle = 0x50010000;  // child, visible, tab stop
// The control's child windows are found by these ids in Item, so they must match the ones the
// control gives its fields.
inline constexpr int kAccountId = 1001, kSymbolId = 1002, kSideId = 1003, kQuantityId = 1004, kPriceId = 1005,
              kPlaceId = 1006, kStatusId = 1007;

class OrderEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zortest::Register("libZorSmOE.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_EQ(CComObject<zortest::CFakeOrderClient>::CreateInstance(&client), S_OK);
    // CreateInstance hands back an object with a reference count of zero. This AddRef is the
    // fixture's own reference, which TearDown releases.
    client->AddRef();
    client->acceptSubmits = true;
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    // Place looks up the route under "FX" and refuses the order without one.
    prefs->orderRoutes["FX"] = "DEMO";
    accounts.Add("1;2;3;4");
    accounts.Add("1;2;3;5");
    CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
    shared->m_spOrderClient = client;
    shared->m_spPrefs = prefs;
    // The fake is a member of the fixture, not a heap object, so the shared pointer to it has to
    // be dropped by ReleaseThread before the fixture is destroyed.
    shared->m_spAccounts = &accounts;
    MoveWindow(window.hwnd, 0, 0, 700, 200, TRUE);
    ShowWindow(window.hwnd, SW_SHOW);
    // A local static registers the class once per process, as registering the same name again for
    // the next test would fail.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "OeTestView";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    view = window.Make("OeTestView", 0, 100, "", RECT{0, 0, 680, 120});  // the form the control is made in
    host.SetEventHandler([this](DISPID id, VARIANT* args, UINT count) {
      std::string e = std::to_string(id);
      // The width is kept apart in widths and only the height enters the event text, so arguments
      // 680 and 46 add 680 to widths and end the event in " 46".
      if (id == DISPID_ZorSmOE_OnSuggestedClientSizeChanged && count == 2) {
        widths.push_back(args[0].lVal);
        events.push_back(e + " " + std::to_string(args[1].lVal));
        return;
      }
      // An argument of another type leaves no trace in the text. A long 3 followed by a null
      // dispatch pointer is recorded as the id and " 3 none".
      for (UINT i = 0; i < count; ++i) {
        if (args[i].vt == VT_I4) e += " " + std::to_string(args[i].lVal);
        if (args[i].vt == VT_DISPATCH) e += args[i].pdispVal ? " account" : " none";
        // A boolean passed by reference is a question from the control, answered here with
        // takeTab.
        if (args[i].vt == (VT_BOOL | VT_BYREF)) *args[i].pboolVal = takeTab ? VARIANT_TRUE : VARIANT_FALSE;
      }
      events.push_back(e);
    });
  }
  // The control goes before FreeModules because its code lives in that module. Interface pointers
  // a test got from Make must be released by then too, as locals of the test body are.
  void TearDown() override {
    host.Destroy();
    CSharedCOMPtrs::ReleaseThread();
    prefs->Release();
    client->Release();
    EXPECT_TRUE(zortest::FreeModules({kModule}).empty());
    CoUninitialize();
  }
  // The control made in the view, with the record set on the view while it is made.
  CComQIPtr<_DZorSmOE> Make(OE_INIT_INFO* info = nullptr, LONG height = 46) {
    if (info) {
      EXPECT_TRUE(SetOeInitInfo(view, info));
    }
    EXPECT_EQ(host.CreateControl("{E25A9E2A-F353-446E-B308-179E3670FCE9}", view, RECT{0, 0, 680, height}, kOeId,
                                 kOeStyle),
              S_OK);
    // EXPECT does not stop the function, so the record comes off the view even when the creation
    // failed, and no pointer to the caller's struct stays behind.
    if (info) {
      EXPECT_TRUE(RemoveOeInitInfo(view));
    }
    return CComQIPtr<_DZorSmOE>(host.GetControlUnknown());
  }
  HWND Item(int id) const { return zorui::Find(host.GetControlWindow(), id); }
  std::string Text(int id) const { return zortest::Text(Item(id)); }
  // Hands over the events and empties the list, so a second call shows just what came since the
  // first. The widths are left as they are.
  std::vector<std::string> Events() { return std::exchange(events, {}); }
  // A property through IDispatch by its dispatch id.
  VARIANT Get(DISPID id) {
    // The caller owns the result and clears it when it holds a string or an interface.
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(host.GetControlDispatch()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                                                nullptr),
              S_OK);
    return result;
  }
  HRESULT Put(DISPID id, VARIANT value) {
    // Automation requires the new value of a property put to be a named argument with this id. The
    // HRESULT goes back to the test, which may expect a failure.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return host.GetControlDispatch()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                                             nullptr);
  }
  static VARIANT Long(LONG v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
  }
  HWND Focus() const { return GetFocus(); }

  zortest::BoxRecorder boxes;
  zortest::ControlHost window;
  HWND view = nullptr;
  CAxHost host;
  zortest::FakeAccounts accounts;
  // Typed as the fakes' own classes so that tests can reach fields such as submits, which the
  // interfaces do not offer.
  CComObject<zortest::CFakeOrderClient>* client = nullptr;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  std::vector<std::string> events;
  std::vector<LONG> widths;
  bool takeTab = false;
};

}  // namespace oetest
