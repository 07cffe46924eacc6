// The controls' properties as a container keeps them: saved into a
// property bag, a control made again from it shows what the first one had;
// the version the three trading windows write and the newer one they
// refuse; a load into a control that shows applies the properties as a
// user setting them would.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "axhost/CAxHost.h"
#include "axhost/CAxPropertyBag.h"
#include "com/atlcom.h"
#include "com/bstr.h"
#include "idl/zorqq.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/control_module.h>
#include <zortest/fake_positions.h>

namespace {

class Persistence : public zortest::ControlModuleTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ControlModuleTest::SetUp());
    ASSERT_TRUE(Create(true));
    prefs->fxBoardOrder = {"Majors", "Crosses"};
    prefs->fxBoards = {{"Majors", "EUR/USD,USD/JPY,"}, {"Crosses", "EUR/GBP,"}};
    mgr->quotes = &quotes;
    Share();
  }
  HRESULT MakeFrom(const std::string& progId, IPropertyBag* saved) {
    host.Destroy();
    return host.CreateControl(progId, window.hwnd, RECT{0, 0, 640, 360}, 0, WS_CHILD | WS_VISIBLE, saved);
  }
  // A late-bound property, as a host without the interface's declaration uses it.
  HRESULT Put(const wchar_t* name, const std::string& text) {
    CComVariant value(text.c_str());
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    IDispatch* control = host.GetControlDispatch();
    HRESULT hr = control->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return control->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  }
  std::string Get(const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    IDispatch* control = host.GetControlDispatch();
    CComVariant result, text;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (FAILED(control->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ||
        FAILED(control->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)) ||
        FAILED(VariantChangeType(&text, &result, VARIANT_ALPHABOOL, VT_BSTR)))
      return "(none)";
    return ZorUtf8FromBstr(text.bstrVal);
  }

  zortest::RecordingQuotes quotes;
};

TEST_F(Persistence, EachControlComesBackWithThePropertiesItWasSavedWith) {
  using Props = std::vector<std::pair<const wchar_t*, std::string>>;
  struct Row {
    const char* progId;
    Props set;          // through the control's properties, as a user sets them
    Props saved;        // what the bag then holds
    const char* version;
  };
  const Row rows[] = {
      {"Ravelin.ZorChartCtrl.1",
       {{L"Symbol", "IBM"}, {L"CaptionFormat", "Mine - %%Symbol%%"}, {L"CaptionBarVisible", "False"}},
       {{L"Symbol", "IBM"}, {L"CaptionFormat", "Mine - %%Symbol%%"}, {L"CaptionBarVisible", "False"}},
       "131072"},
      // An account the session does not know yet: its key is kept for the logon that brings it.
      {"Ravelin.ZorBalancesCtrl.1",
       {{L"AccountSemiDelimited", "1;2;3;4"}},
       {{L"AccountSemiDelimited", "1;2;3;4"}, {L"CaptionBarVisible", "True"}},
       "131072"},
      {"Ravelin.ZorFXCtrl.1",
       {{L"FXBoard", "Crosses"}, {L"CaptionBarVisible", "False"}},
       {{L"FXBoard", "Crosses"}, {L"CaptionBarVisible", "False"}},
       "131072"},
      {"Ravelin.ZorQQCtrl.1", {{L"Symbol", "MSFT"}}, {{L"Symbol", "MSFT"}}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.progId);
    ASSERT_EQ(MakeFrom(r.progId, nullptr), S_OK);
    for (const auto& [name, value] : r.set) ASSERT_EQ(Put(name, value), S_OK);
    CAxPropertyBag first;
    ASSERT_EQ(host.SaveProperties(&first), S_OK);
    for (const auto& [name, value] : r.saved) {
      const std::string* text = first.Find(ZorUtf8FromWide(name));
      ASSERT_TRUE(text) << ZorUtf8FromWide(name);
      EXPECT_EQ(*text, value);
    }
    const std::string* version = first.Find("_Version");
    EXPECT_EQ(version ? *version : "(none)", r.version ? r.version : "(none)");

    ASSERT_EQ(MakeFrom(r.progId, &first), S_OK);
    for (const auto& [name, value] : r.set) {
      if (std::wstring(name) == L"AccountSemiDelimited") continue;  // no account of it to show
      EXPECT_EQ(Get(name), value) << ZorUtf8FromWide(name);
    }
    CAxPropertyBag again;
    ASSERT_EQ(host.SaveProperties(&again), S_OK);
    EXPECT_EQ(again.GetValues(), first.GetValues());
  }
}

// Without a symbol, so that no fetch replaces the interval string with its own.
TEST_F(Persistence, TheChartKeepsItsStringDataAndReadsItsTemplateFromIt) {
  CAxPropertyBag saved(CAxPropertyBag::Values{{"StringData", "1 Day Mine|1;33000;Mine;|"}});
  ASSERT_EQ(MakeFrom("Ravelin.ZorChartCtrl.1", &saved), S_OK);
  EXPECT_EQ(Get(L"ChartTemplate"), "Mine");
  CAxPropertyBag again;
  ASSERT_EQ(host.SaveProperties(&again), S_OK);
  ASSERT_TRUE(again.Find("StringData"));
  EXPECT_EQ(*again.Find("StringData"), "1 Day Mine|1;33000;Mine;|");
}

TEST_F(Persistence, PropertiesOfANewerVersionAreRefusedAndOlderOnesSavedAsTheControlsVersion) {
  for (const char* progId : {"Ravelin.ZorChartCtrl.1", "Ravelin.ZorBalancesCtrl.1", "Ravelin.ZorFXCtrl.1"}) {
    SCOPED_TRACE(progId);
    CAxPropertyBag newer({{"_Version", "131073"}, {"CaptionFormat", "from the future"}});
    EXPECT_EQ(MakeFrom(progId, &newer), STG_E_OLDDLL);
    EXPECT_FALSE(host.GetControlUnknown()) << "nothing is left of a refused control";
    CAxPropertyBag older({{"_Version", "65536"}, {"CaptionFormat", "old %%Symbol%%"}});
    ASSERT_EQ(MakeFrom(progId, &older), S_OK);
    EXPECT_EQ(Get(L"CaptionFormat"), "old %%Symbol%%");
    CAxPropertyBag again;
    ASSERT_EQ(host.SaveProperties(&again), S_OK);
    EXPECT_EQ(*again.Find("_Version"), "131072");
  }
}

TEST_F(Persistence, ALoadIntoAShownControlSetsItsPropertiesAsAUserWould) {
  std::vector<std::string> symbols;
  host.SetEventHandler([&](DISPID id, VARIANT* args, UINT count) {
    if (id == DISPID_AXDOC_OnSymbolChanged && count == 1 && args[0].vt == VT_BSTR)
      symbols.push_back(ZorUtf8FromBstr(args[0].bstrVal));
  });
  ASSERT_EQ(MakeFrom("Ravelin.ZorQQCtrl.1", nullptr), S_OK);
  CComQIPtr<IPersistPropertyBag> persist(host.GetControlUnknown());
  ASSERT_TRUE(persist);
  CLSID id{};
  ASSERT_EQ(persist->GetClassID(&id), S_OK);
  EXPECT_EQ(id, CLSID_ZorQQ);
  CAxPropertyBag saved({{"Symbol", "INTC"}, {"CaptionBarVisible", "False"}});
  ASSERT_EQ(persist->Load(&saved, nullptr), S_OK);
  EXPECT_EQ(symbols, std::vector<std::string>{"INTC"});
  EXPECT_EQ(Get(L"CaptionBarVisible"), "False");
  // A new start: the defaults again.
  ASSERT_EQ(persist->InitNew(), S_OK);
  EXPECT_EQ(Get(L"CaptionBarVisible"), "True");
  EXPECT_EQ(Get(L"CaptionFormat"), "Quick Quote - %%Symbol%%");
}

}  // namespace
