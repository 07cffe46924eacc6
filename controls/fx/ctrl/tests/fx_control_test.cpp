// The forex board control of the registered controls module, made by our
// container on fakes of the session objects: its registration, the board it
// opens and the events it raises, the refused setters, two controls that
// never default to each other's board, and a picture of its board with live
// tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axhost/CAxHost.h"
#include "com/atlcom.h"
#include "com/bstr.h"
#include "idl/zorfx.h"
#include "idl/zorsmoe.h"
#include "ui/dc.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/box_recorder.h>
#include <zortest/class_keys.h>
#include <zortest/control_module.h>
#include <zortest/fake_positions.h>
#include <zortest/registration.h>
#include <zortest/snapshot.h>

namespace {

const std::string& kModule = zortest::kControlsModule;
const std::string kClass = "CLSID\\{E606A1C9-7B8B-4D56-B408-95F04F2FD3F6}";

// Tests use the base fixture's host and window for the first control; the second host and window
// here serve the test that needs two.
class FXControl : public zortest::ControlModuleTest {
 protected:
  // Everything a control reads at its start is filled in before Share, and the order entry module
  // is registered before any board control is made, since the board embeds an order entry.
  void SetUp() override {
    // An ASSERT inside the base's SetUp returns only from that function, so the wrapper is needed
    // to stop this one as well.
    ASSERT_NO_FATAL_FAILURE(ControlModuleTest::SetUp());
    ASSERT_TRUE(zortest::Register("libZorSmOE.so"));
    ASSERT_TRUE(Create(true));
    prefs->colours = {{colorFXCell, RGB(20, 30, 60)},       {colorFXSymbol, RGB(255, 255, 0)},
                      {colorFXBidAsk, RGB(200, 200, 200)}, {colorFXHandle, RGB(255, 255, 255)},
                      {colorFXPips, RGB(0, 255, 255)},     {colorFXPosition, RGB(255, 128, 0)},
                      {colorFXSMNarrow, RGB(0, 200, 0)},   {colorFXSMMedium, RGB(220, 220, 0)},
                      {colorFXSMWide, RGB(230, 120, 0)},   {colorFXSMOther, RGB(210, 0, 0)},
                      {colorFXBackground, RGB(0, 0, 40)}};
    prefs->fontPoints = {{fontFXPips, 20}, {fontFXHandle, 12}};
    // The order decides the defaults: a first control opens Majors, a second one finds that taken
    // and opens Crosses.
    prefs->fxBoardOrder = {"Majors", "Crosses"};
    // Stored lists end in a comma, while GetLoadedSymbols returns them without it.
    prefs->fxBoards = {{"Majors", "EUR/USD,USD/JPY,GBP/USD,"}, {"Crosses", "EUR/GBP,"}};
    mgr->quotes = &quotes;
    Share();
  }
  void TearDown() override {
    // The second control has to go before the base fixture ends the session it runs on.
    second.Destroy();
    ControlModuleTest::TearDown();
  }
  CComQIPtr<_DZorFX> Make(CAxHost& h, zortest::ControlHost& w, std::vector<std::string>* events = nullptr) {
    // The handler is set before the control is created, so events raised during creation are
    // recorded too.
    if (events)
      h.SetEventHandler([events](DISPID id, VARIANT* args, UINT count) {
        // Records the event's id, followed by its text if the single argument is a string: "314
        // Crosses" for a board change, plain "303" for a template change, whose argument is a
        // number.
        std::string e = std::to_string(id);
        if (count == 1 && args[0].vt == VT_BSTR) e += " " + ZorUtf8FromBstr(args[0].bstrVal);
        events->push_back(e);
      });
    // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failure
    // the caller receives a null pointer to test.
    EXPECT_EQ(h.CreateControl("Ravelin.ZorFXCtrl.1", w.hwnd, RECT{0, 0, 640, 300}), S_OK);
    return CComQIPtr<_DZorFX>(h.GetControlUnknown());
  }
  // Takes over the string and frees it, so the caller must not use it again. A null string becomes
  // "(null)" to tell it from an empty one.
  static std::string Text(BSTR b) {
    std::string s = b ? ZorUtf8FromBstr(b) : "(null)";
    SysFreeString(b);
    return s;
  }
  static std::string Board(_DZorFX* fx) {
    BSTR b = nullptr;
    fx->get_FXBoard(&b);
    return Text(b);
  }

  zortest::BoxRecorder boxes;
  zortest::ControlHost window2;
  CAxHost second;
  zortest::RecordingQuotes quotes;
};

using zortest::ReadClassesValue;

TEST_F(FXControl, RegistersTheControlAndItsPropertyPage) {
  EXPECT_EQ(ReadClassesValue(kClass), "ZorFXBoard Control");
  EXPECT_EQ(ReadClassesValue(kClass + "\\ProgID"), "Ravelin.ZorFXCtrl.1");
  EXPECT_EQ(ReadClassesValue(kClass + "\\MiscStatus\\1"), "131473");  // 0x20191
  EXPECT_EQ(ReadClassesValue("CLSID\\{9B61388E-4CA4-40D5-B5BD-282E18625E4F}"), "ZorFXBoard Property Page");
  EXPECT_EQ(ReadClassesValue("ZORFX.ZorFXPropPage.1\\CLSID"), "{9B61388E-4CA4-40D5-B5BD-282E18625E4F}");
}

TEST_F(FXControl, OpensTheFirstBoardAndRaisesItsChanges) {
  std::vector<std::string> events;
  CComQIPtr<_DZorFX> fx = Make(host, window, &events);
  ASSERT_TRUE(fx);
  EXPECT_EQ(host.GetEventsIID(), DIID__DZorFXEvents);
  EXPECT_EQ(Board(fx), "Majors");
  BSTR list = nullptr;
  ASSERT_EQ(fx->GetLoadedSymbols(&list), S_OK);
  EXPECT_EQ(Text(list), "EUR/USD,USD/JPY,GBP/USD");
  BSTR format = nullptr;
  fx->get_CaptionFormat(&format);
  EXPECT_EQ(Text(format), "FX Board - %%FXBoard%% (%%AccountSemiDelimited%%) %%ACCTTYPE%%");
  // Drops what creation raised, so that the comparison below sees the switch alone.
  events.clear();
  ASSERT_EQ(fx->put_FXBoard(CComBSTR("Crosses")), S_OK);
  EXPECT_EQ(prefs->fxBoards["Majors"], "EUR/USD,USD/JPY,GBP/USD,");  // saved as it was left
  EXPECT_EQ(events, (std::vector<std::string>{"314 Crosses"}));
  events.clear();
  ASSERT_EQ(fx->put_FXBoard(CComBSTR("Crosses")), S_OK);  // the board shown: nothing
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(fx->AddSymbol(CComBSTR("AUD/USD")), S_OK);
  ASSERT_EQ(fx->RemoveSymbol(CComBSTR("USD/CAD")), S_OK);  // not on the board: nothing
  // The earlier string was freed by Text; the call overwrites the old pointer with a new string.
  fx->GetLoadedSymbols(&list);
  EXPECT_EQ(Text(list), "EUR/GBP,AUD/USD");
  ASSERT_EQ(fx->RenameFXBoard(CComBSTR("Mine")), S_OK);
  EXPECT_EQ(Board(fx), "Mine");
  // Looks at the last event only, as the list has not been cleared since the symbols were changed.
  EXPECT_EQ(events.back(), "314 Mine");
  EXPECT_EQ(fx->put_Symbol(CComBSTR("EUR/USD")), static_cast<HRESULT>(0x800A017Fu));
  EXPECT_EQ(fx->put_EmbeddedOE(nullptr), static_cast<HRESULT>(0x800A017Fu));
  events.clear();
  ASSERT_EQ(fx->put_OETemplate(3), S_OK);  // the order entry keeps it and tells the host
  LONG oe = 0;
  fx->get_OETemplate(&oe);
  EXPECT_EQ(oe, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"303"}));
  // The host drives the order entry directly.
  CComPtr<IDispatch> embedded;
  // Passing the address of the raw member lets the smart pointer take over the returned reference
  // and release it at the end.
  ASSERT_EQ(fx->get_EmbeddedOE(&embedded.p), S_OK);
  CComQIPtr<_DZorSmOE> entry(embedded.p);
  ASSERT_TRUE(entry);
  // A change made on the order entry itself must show in the control's own property and raise a
  // second 303.
  ASSERT_EQ(entry->put_Template(1), S_OK);
  fx->get_OETemplate(&oe);
  EXPECT_EQ(oe, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"303", "303"}));
}

TEST_F(FXControl, TwoControlsNeverDefaultToEachOthersBoard) {
  CComQIPtr<_DZorFX> one = Make(host, window);
  CComQIPtr<_DZorFX> two = Make(second, window2);
  EXPECT_EQ(Board(one), "Majors");
  EXPECT_EQ(Board(two), "Crosses");
  // Crosses is on the other control, so the default stays Majors.
  ASSERT_EQ(one->SetDefaultFXBoard(), S_OK);
  EXPECT_EQ(Board(one), "Majors");
  ASSERT_EQ(one->put_FXBoard(CComBSTR("Crosses")), S_OK);  // shown by the other: still named
  // Both controls now show Crosses. The default skips it because the first control has it, which
  // leaves Majors.
  ASSERT_EQ(two->SetDefaultFXBoard(), S_OK);
  EXPECT_EQ(Board(two), "Majors");
}

TEST_F(FXControl, PicturesALiveBoard) {
  CComQIPtr<_DZorFX> fx = Make(host, window);
  ASSERT_TRUE(fx);
  // Spreads of 2, 3 and 5 pips: 0.0002 for EUR/USD, 0.03 for USD/JPY where a pip is 0.01, and
  // 0.0005 for GBP/USD.
  const double prices[][2] = {{1.23456, 1.23476}, {110.25, 110.28}, {1.51234, 1.51284}};
  const char* symbols[] = {"EUR/USD", "USD/JPY", "GBP/USD"};
  // The board's own subscriptions, fed as the quote server would.
  for (int i = 0; i < 3; ++i) {
    // One subscription for each symbol on the board, and feeding quotes must not change that
    // number.
    ASSERT_EQ(quotes.subscribed.size(), 3u);
    zortest::QuoteRecordFor q(symbols[i]);
    q->dBid = prices[i][0], q->dAsk = prices[i][1];
    for (auto& s : quotes.subscribed)
      if (s.second == symbols[i]) s.first->OnQuoteData(q.get());
  }
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "fx_control"));
  auto image = ZorRenderWindow(window.hwnd);
  ASSERT_TRUE(image);
  int cyan = 0;  // the pips' colour
  const SIZE size = image->Size();
  // The mask drops the top byte. The pixel has red in its high byte, so cyan reads 0x00FFFF,
  // whereas RGB(0, 255, 255) as a COLORREF is 0xFFFF00.
  for (int x = 0; x < size.cx; ++x)
    for (int y = 0; y < size.cy; ++y) cyan += (image->Pixel(x, y) & 0xFFFFFF) == 0x00FFFF;
  // A low floor proves that pip digits were drawn without tying the test to the exact shapes of
  // the font.
  EXPECT_GT(cyan, 100);
}

}  // namespace
