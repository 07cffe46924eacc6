// The order-entry control of the registered module, made by our container
// in a view as the forex frame makes it: its registration, its properties
// by dispatch id, the events it raises only on a real change, the record
// it reads from the window it is made in, properties set after its windows
// are gone, and the ticket worked as a person works it (typing, Tab and
// Shift+Tab, the account and side boxes, Enter and Place) with the
// session's order client, refusing what it cannot send. Pictured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oe_fixture.h"
#include <zortest/class_keys.h>
#include <zortest/snapshot.h>

namespace oetest {
namespace {

TEST_F(OrderEntry, IsRegisteredByItsClassId) {
  const std::string cls = "CLSID\\{E25A9E2A-F353-446E-B308-179E3670FCE9}";
  EXPECT_EQ(zortest::ReadClassesValue(cls), "ZorSmOE Control");
  EXPECT_EQ(zortest::ReadClassesValue(cls + "\\ProgID"), "ZorSmOE.ZorSmOECtrl.1");
  ASSERT_TRUE(Make());
  EXPECT_EQ(GetDlgCtrlID(host.GetHostWindow()), static_cast<int>(kOeId));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(host.GetHostWindow(), GWL_STYLE)), kOeStyle);
  EXPECT_EQ(GetParent(GetParent(host.GetControlWindow())), view);
}

TEST_F(OrderEntry, TakesItsPropertiesByDispatchIdAndRaisesOnlyRealChanges) {
  CComQIPtr<_DZorSmOE> oe = Make();
  ASSERT_TRUE(oe);
  EXPECT_EQ(Events(), std::vector<std::string>{});  // the first height is no change
  VARIANT symbol;
  VariantInit(&symbol);
  symbol.vt = VT_BSTR;
  symbol.bstrVal = ZorBstrFromUtf8("eur/usd");
  EXPECT_EQ(Put(DISPID_ZorSmOE_Symbol, symbol), S_OK);
  VariantClear(&symbol);
  VARIANT got = Get(DISPID_ZorSmOE_Symbol);
  EXPECT_EQ(ZorUtf8FromBstr(got.bstrVal), "EUR/USD");
  VariantClear(&got);
  EXPECT_EQ(Text(kSymbolId), "EUR/USD");

  VARIANT price;
  VariantInit(&price);
  price.vt = VT_R8;
  price.dblVal = 1.23476;
  EXPECT_EQ(Put(DISPID_ZorSmOE_Price, price), S_OK);
  EXPECT_DOUBLE_EQ(Get(DISPID_ZorSmOE_Price).dblVal, 1.23476);
  EXPECT_EQ(Text(kPriceId), "1.23476");

  EXPECT_EQ(Get(DISPID_ZorSmOE_SuggestedClientHeight).lVal, 46);
  EXPECT_EQ(Get(DISPID_ZorSmOE_Template).lVal, 0);
  EXPECT_EQ(Put(DISPID_ZorSmOE_Template, Long(1)), S_OK);  // two lines: taller
  EXPECT_EQ(Put(DISPID_ZorSmOE_Template, Long(1)), S_OK);  // no change
  EXPECT_EQ(Events(), (std::vector<std::string>{"302 1", "304 88"}));
  EXPECT_EQ(Get(DISPID_ZorSmOE_SuggestedClientHeight).lVal, 88);
  EXPECT_EQ(Put(DISPID_ZorSmOE_Template, Long(3)), S_OK);  // one line again
  EXPECT_EQ(Put(DISPID_ZorSmOE_Template, Long(0)), S_OK);  // another one-line template: the same height
  EXPECT_EQ(Events(), (std::vector<std::string>{"302 3", "304 46", "302 0"}));
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_GT(widths[0], 0);
  EXPECT_GT(widths[1], widths[0]);  // one line is wider than two

  // The account: told once, a second set of the same account (or of one
  // with its key) changes nothing.
  zortest::FakeAccount same("1;2;3;5");
  VARIANT account;
  VariantInit(&account);
  account.vt = VT_DISPATCH;
  account.pdispVal = &accounts.Add("1;2;3;5");
  EXPECT_EQ(Put(DISPID_ZorSmOE_Account, account), S_OK);
  account.pdispVal = &same;
  EXPECT_EQ(Put(DISPID_ZorSmOE_Account, account), S_OK);
  EXPECT_EQ(Events(), std::vector<std::string>{"300 account"});
  EXPECT_EQ(Text(kAccountId), "1;2;3;5");
  account.pdispVal = nullptr;
  EXPECT_EQ(Put(DISPID_ZorSmOE_Account, account), S_OK);
  EXPECT_EQ(Events(), std::vector<std::string>{"300 none"});
  EXPECT_EQ(Text(kAccountId), "");
}

TEST_F(OrderEntry, PropertiesSetAfterItsWindowsAreGoneReachNoWindow) {
  CComQIPtr<_DZorSmOE> oe = Make();
  ASSERT_TRUE(oe);
  const HWND symbolField = Item(kSymbolId);
  ASSERT_TRUE(symbolField);
  ASSERT_TRUE(DestroyWindow(view));  // the form goes, and the ticket's windows with it; the object stays
  ASSERT_FALSE(IsWindow(symbolField));
  Events();
  SetLastError(0);
  EXPECT_EQ(oe->put_Symbol(CComBSTR("usd/jpy")), S_OK);
  EXPECT_EQ(oe->put_Price(110.145), S_OK);
  EXPECT_EQ(oe->put_Account(&accounts.Add("1;2;3;7")), S_OK);
  EXPECT_EQ(oe->put_Template(1), S_OK);
  EXPECT_EQ(GetLastError(), 0u);  // no call went to a window that is gone
  // What was set is kept and told as before.
  CComBSTR symbol;
  double price = 0;
  LONG height = 0;
  CComPtr<IDispatch> account;
  ASSERT_EQ(oe->get_Symbol(&symbol), S_OK);
  ASSERT_EQ(oe->get_Price(&price), S_OK);
  ASSERT_EQ(oe->get_SuggestedClientHeight(&height), S_OK);
  ASSERT_EQ(oe->get_Account(&account.p), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(symbol), "USD/JPY");
  EXPECT_DOUBLE_EQ(price, 110.145);
  EXPECT_EQ(height, 88);
  EXPECT_TRUE(account);
  EXPECT_EQ(Events(), (std::vector<std::string>{"300 account", "302 1", "304 88"}));
}

TEST_F(OrderEntry, ReadsTheRecordOfTheWindowItIsMadeIn) {
  struct Case {
    const char* what;
    bool given;
    OE_INIT_INFO info;
    LONG templateValue, height;
  };
  for (const Case& c : std::vector<Case>{{"no record", false, {0, 0}, 0, 46},
                                         {"the suite's record", true, {16, -1}, 0, 46},
                                         {"taller captions, two lines", true, {24, 1}, 1, 104},
                                         {"no caption height: the usual", true, {0, 3}, 3, 46}}) {
    SCOPED_TRACE(c.what);
    OE_INIT_INFO info = c.info;
    CComQIPtr<_DZorSmOE> oe = Make(c.given ? &info : nullptr);
    ASSERT_TRUE(oe);
    LONG value = -2, height = 0;
    EXPECT_EQ(oe->get_Template(&value), S_OK);
    EXPECT_EQ(oe->get_SuggestedClientHeight(&height), S_OK);
    EXPECT_EQ(value, c.templateValue);
    EXPECT_EQ(height, c.height);
    EXPECT_FALSE(GetProp(view, kZorOeInitInfoProp));
    info = OE_INIT_INFO{40, 0};  // read once: nothing of it is kept
    EXPECT_EQ(oe->get_SuggestedClientHeight(&height), S_OK);
    EXPECT_EQ(height, c.height);
    oe.Release();
    host.Destroy();
    Events();
  }
  EXPECT_FALSE(RemoveOeInitInfo(view));  // nothing left to remove
}

TEST_F(OrderEntry, TabWalksTheTicketAndAsksTheContainerBeforeLeaving) {
  ASSERT_TRUE(Make());
  SetFocus(host.GetHostWindow());  // the container hands the focus in
  EXPECT_EQ(Focus(), Item(kAccountId));
  for (int id : {kSymbolId, kSideId, kQuantityId, kPriceId, kPlaceId}) {
    ASSERT_TRUE(zorui::Key(VK_TAB));
    EXPECT_EQ(Focus(), Item(id)) << id;
  }
  EXPECT_EQ(Events(), std::vector<std::string>{});
  ASSERT_TRUE(zorui::Key(VK_TAB));  // past the last field: the container is asked, and leaves it
  EXPECT_EQ(Events(), std::vector<std::string>{"305"});
  EXPECT_EQ(Focus(), Item(kAccountId));
  takeTab = true;  // the container takes the focus on
  ASSERT_TRUE(zorui::Key(VK_TAB, ZOR_KEY_SHIFT));
  EXPECT_EQ(Events(), std::vector<std::string>{"305"});
  EXPECT_EQ(Focus(), Item(kAccountId));
  takeTab = false;
  ASSERT_TRUE(zorui::Key(VK_TAB, ZOR_KEY_SHIFT));
  EXPECT_EQ(Focus(), Item(kPlaceId));
  ASSERT_TRUE(zorui::Key(VK_TAB, ZOR_KEY_SHIFT));
  EXPECT_EQ(Focus(), Item(kPriceId));
}

TEST_F(OrderEntry, APersonFillsTheTicketAndPlacesItOrIsToldWhyNot) {
  ASSERT_TRUE(Make());
  EXPECT_EQ(Text(kQuantityId), "10000");  // the preferences' forex quantity, or 10000
  EXPECT_EQ(Text(kSideId), "Buy");
  ASSERT_TRUE(zorui::Click(Item(kPlaceId)));
  EXPECT_EQ(Text(kStatusId), "Click a bid or an ask on the board first.");
  ASSERT_TRUE(zorui::Type(Item(kSymbolId), "gbp/usd"));
  ASSERT_TRUE(zorui::Type(Item(kPriceId), "1,2"));  // no number
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(Text(kStatusId), "Click a bid or an ask on the board first.");
  ASSERT_TRUE(zorui::Type(Item(kPriceId), "1.5012"));
  ASSERT_TRUE(zorui::Type(Item(kQuantityId), "0"));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(Text(kStatusId), "Enter a quantity above 0.");
  ASSERT_TRUE(zorui::Type(Item(kQuantityId), "25000"));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(Text(kStatusId), "Select an account first.");
  ASSERT_TRUE(zorui::Select(Item(kAccountId), 1));  // the second of the user's accounts
  EXPECT_EQ(Events(), std::vector<std::string>{"300 account"});
  EXPECT_EQ(Text(kAccountId), "1;2;3;5");
  prefs->orderRoutes.erase("FX");
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(Text(kStatusId), "No route for forex orders.");
  EXPECT_EQ(client->submits, std::vector<std::string>{});
  EXPECT_EQ(boxes.Texts().size(), 5u);  // one box for each refusal

  prefs->orderRoutes["FX"] = "DEMO";
  ASSERT_TRUE(zorui::Select(Item(kSideId), 1));
  ASSERT_TRUE(zorui::Key(VK_RETURN));  // Enter places from any field
  EXPECT_EQ(Text(kStatusId), "T1");
  EXPECT_EQ(client->submits, std::vector<std::string>{"10001 25000 GBP/USD 1.5012 10010 10030 DEMO"});
  CComQIPtr<_DZorSmOE> oe(host.GetControlUnknown());
  CComBSTR symbol;
  double price = 0;
  ASSERT_EQ(oe->get_Symbol(&symbol), S_OK);
  ASSERT_EQ(oe->get_Price(&price), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(symbol), "GBP/USD");  // what a person types is what the properties say
  EXPECT_DOUBLE_EQ(price, 1.5012);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "zorsmoe_ticket"));

  ASSERT_EQ(oe->put_Template(1), S_OK);
  host.Move(RECT{0, 0, 400, 88});
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "zorsmoe_ticket_two_lines"));
  ASSERT_TRUE(zorui::Click(Item(kPlaceId)));
  EXPECT_EQ(client->submits.size(), 2u);
}

TEST_F(OrderEntry, WithoutAnOrderSessionNothingIsSent) {
  CActiveXDocControl::tsm_ComPtrs->m_spOrderClient.Release();
  CComQIPtr<_DZorSmOE> oe = Make();
  ASSERT_TRUE(oe);
  ASSERT_EQ(oe->put_Account(&accounts.Add("1;2;3;6")), S_OK);
  ASSERT_EQ(oe->put_Symbol(CComBSTR("EUR/USD")), S_OK);
  ASSERT_EQ(oe->put_Price(1.2), S_OK);
  EXPECT_EQ(oe->put_Price(-1), E_INVALIDARG);
  ASSERT_TRUE(zorui::Click(Item(kPlaceId)));
  EXPECT_EQ(Text(kStatusId), "No order session.");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"No order session."});
}

}  // namespace
}  // namespace oetest
