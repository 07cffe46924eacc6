// The quick quote's input: a symbol typed and taken with Enter, Escape back
// to the document's symbol, Tab asking the container, the external-symbol
// message (a typed character, a text, a global atom), TabIn.
#include <gtest/gtest.h>

#include <cstring>

#include "qq_fixture.h"
#include "com/bstr.h"
#include "ui/driver.h"
#include "ui/oledata.h"
#include "win/atom.h"
#include <zortest/control_host.h>

namespace qqtest {
namespace {

UINT ExternalSymbolMessage() { return RegisterWindowMessage("RWM_ZOR_QQEXTERNALSYMBOL"); }

void TypeInto(HWND edit, const std::string& text) {
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  zortest::Chars(edit, text);
}

TEST_F(QuickQuote, EnterTakesTheTypedSymbolAndEscapeGoesBackToIt) {
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  HWND edit = Item(IDC_QQ_SYMBOL);
  TypeInto(edit, "MSFT");
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(Symbol(), "MSFT");
  ASSERT_TRUE(feed->waitForSubscription("MSFT", testservers::kLevel1));
  zorui::Pump();  // the posted keys that close a completion list
  EXPECT_EQ(TextOf(IDC_QQ_SYMBOL), "MSFT") << "the edit keeps the symbol";
  int start = -1, end = -1;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(end - start, 4) << "all selected";

  TypeInto(edit, "AAPL");
  ASSERT_TRUE(zorui::Key(VK_ESCAPE));
  EXPECT_EQ(TextOf(IDC_QQ_SYMBOL), "MSFT");
  EXPECT_EQ(Symbol(), "MSFT");
}

TEST_F(QuickQuote, TabTakesTheSymbolAndAsksTheContainerWhetherToLeave) {
  ASSERT_EQ(Make(host), S_OK);
  HWND edit = Item(IDC_QQ_SYMBOL);
  HWND outside = window.Make(WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 77, "next", RECT{0, 120, 60, 140});
  for (VARIANT_BOOL allow : {VARIANT_FALSE, VARIANT_TRUE}) {
    SCOPED_TRACE(allow);
    allowTab = allow;
    events.clear();
    TypeInto(edit, allow ? "GE" : "IBM");
    // A container that lets the key go moves the focus on itself.
    host.SetEventHandler([&, allow](DISPID id, VARIANT* args, UINT count) {
      events.emplace_back(id, "");
      if (id == DISPID_ZorQQ_OnTabbingOut && count == 1 && args[0].vt == (VT_BOOL | VT_BYREF)) {
        EXPECT_EQ(*args[0].pboolVal, VARIANT_FALSE) << "asked with leaving refused";
        *args[0].pboolVal = allow;
        if (allow) SetFocus(outside);
      }
    });
    ASSERT_TRUE(zorui::Key(VK_TAB));
    EXPECT_EQ(Symbol(), allow ? "GE" : "IBM");
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().first, DISPID_ZorQQ_OnTabbingOut);
    // Refused, the form's dialog manager keeps the focus in the form (its one
    // tab stop); allowed, the key is the container's and nothing moves it back.
    EXPECT_EQ(GetFocus(), allow ? outside : edit);
  }
}

TEST_F(QuickQuote, LeavingTheEditUntakenPutsTheSymbolBack) {
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  TypeInto(Item(IDC_QQ_SYMBOL), "XYZ");
  SetFocus(window.hwnd);
  EXPECT_EQ(TextOf(IDC_QQ_SYMBOL), "IBM");
  EXPECT_EQ(Symbol(), "IBM");
}

TEST_F(QuickQuote, ATypedCharacterFromTheContainerStartsTheEditWithoutChangingTheSymbol) {
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  EXPECT_EQ(SendMessage(View(), ExternalSymbolMessage(), 'a', 0), 1);
  EXPECT_EQ(TextOf(IDC_QQ_SYMBOL), "A");
  EXPECT_EQ(GetFocus(), Item(IDC_QQ_SYMBOL));
  int start = -1, end = -1;
  SendMessage(Item(IDC_QQ_SYMBOL), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(Symbol(), "IBM");
}

TEST_F(QuickQuote, ASymbolTextOrAtomFromTheContainerBecomesTheSymbolCutToItsBuffer) {
  ASSERT_EQ(Make(host), S_OK);
  static const char text[] = "MSFT";
  EXPECT_EQ(SendMessage(View(), ExternalSymbolMessage(), 0, reinterpret_cast<LPARAM>(text)), 1);
  EXPECT_EQ(Symbol(), "MSFT");
  ASSERT_TRUE(feed->waitForSubscription("MSFT", testservers::kLevel1));

  const std::string sixty(60, 'Q');
  ATOM atom = GlobalAddAtom(sixty.c_str());
  ASSERT_NE(atom, 0);
  EXPECT_EQ(SendMessage(View(), ExternalSymbolMessage(), 0, atom), 1);
  EXPECT_EQ(Symbol(), std::string(47, 'Q'));
  GlobalDeleteAtom(atom);

  // A text longer than a symbol can be is read no further than one.
  std::string longText(200, 'Z');
  EXPECT_EQ(SendMessage(View(), ExternalSymbolMessage(), 0, reinterpret_cast<LPARAM>(longText.c_str())), 1);
  EXPECT_EQ(Symbol(), std::string(47, 'Z'));
  // Neither a character, a text nor an atom: nothing changes.
  EXPECT_EQ(SendMessage(View(), ExternalSymbolMessage(), 0, 0), 1);
  EXPECT_EQ(Symbol(), std::string(47, 'Z'));
}

TEST_F(QuickQuote, ASymbolDraggedFromOneQuickQuoteDropsOnAnother) {
  ASSERT_EQ(Make(host), S_OK);
  PutSymbol("IBM");
  MoveWindow(window.hwnd, 0, 0, 660, 300, FALSE);
  CAxHost other;
  ASSERT_EQ(other.CreateControl("Ravelin.ZorQQCtrl.1", window.hwnd, RECT{0, 150, 660, 290}), S_OK);
  HWND otherView = GetParent(zorui::Find(other.GetHostWindow(), IDC_QQ_SYMBOL));
  ASSERT_TRUE(otherView);
  // Below the form's fields, where the view itself is pressed.
  ASSERT_TRUE(zorui::DragTo(View(), POINT{640, 110}, otherView, POINT{600, 100}));
  CComQIPtr<_DZorQQ> qq(other.GetControlUnknown());
  CComBSTR symbol;
  ASSERT_EQ(qq->get_Symbol(&symbol), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(symbol), "IBM");
  EXPECT_EQ(ZorGetWindowText(zorui::Find(other.GetHostWindow(), IDC_QQ_SYMBOL)), "IBM");
  // An empty quick quote drags nothing.
  CComQIPtr<_DZorQQ>(host.GetControlUnknown())->put_Symbol(CComBSTR(""));
  ASSERT_TRUE(zorui::DragTo(View(), POINT{640, 110}, otherView, POINT{600, 100}));
  symbol.Empty();
  qq->get_Symbol(&symbol);
  EXPECT_EQ(ZorUtf8FromBstr(symbol), "IBM");
  other.Destroy();
}

TEST_F(QuickQuote, TabInAndTheControlsFocusGoToTheSymbolEdit) {
  ASSERT_EQ(Make(host), S_OK);
  SetFocus(window.hwnd);
  CComQIPtr<_DZorQQ> qq(host.GetControlUnknown());
  PutSymbol("IBM");
  ASSERT_EQ(qq->TabIn(), S_OK);
  EXPECT_EQ(GetFocus(), Item(IDC_QQ_SYMBOL));
  int start = -1, end = -1;
  SendMessage(Item(IDC_QQ_SYMBOL), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(end - start, 3) << "the edit selects all as it takes the focus";
  SetFocus(window.hwnd);
  SetFocus(host.GetControlWindow());
  EXPECT_EQ(GetFocus(), Item(IDC_QQ_SYMBOL));
}

}  // namespace
}  // namespace qqtest
