// The key editor as a user works it through the window driver: the
// keystrokes it refuses or promotes to Alt, the lists a route gives, what
// an action and an order type enable, and the forex Day note on OK.
#include <gtest/gtest.h>

#include <zortest/registration.h>
#include <zortest/temp_dir.h>

#include <functional>

#include "CKeyEditorDlg.h"
#include "manager_here.h"
#include "testservers/perm_server.h"
#include "win/timer_clock.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"
#include "ui/driver.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zortest/fake_accounts.h"
#include "zortest/fake_order_client.h"
#include "zortest/fake_routes.h"
#include "zortest/snapshot.h"

namespace {

using namespace zortest;

// Control ids of the editor dialog, by which the scripts find its controls; they must match the
// dialog's template.
enum : int { kKeystroke = 280, kEnabled = 277, kAutoDesc = 278, kDesc = 308, kBuy = 269, kSell = 270, kBid = 271,
             kOffer = 272, kCancelSym = 273, kAdj = 203, kVolume = 204, kTif = 252, kOrdType = 253, kRoute = 251 };

// The key code as CHotKey holds it: virtual key in the low word, modifiers from bit 16. Alt+K is
// 0x4B | (0x04 << 16) = 0x0004004B. The hot-key control packs the same two values differently,
// with the modifiers from bit 8.
constexpr LONG Code(WORD vk, WORD modifiers) { return static_cast<LONG>(vk | (static_cast<ULONG>(modifiers) << 16)); }

// Stands in for the user: while it lives it is the window driver, and a DoModal on this thread
// runs m_act with the dialog's handle. It must therefore be declared before DoModal is called. A
// newer Modal takes over from an older one, and each destructor clears the driver altogether.
class Modal : public IZorWindowDriver {
 public:
  explicit Modal(std::function<void(HWND)> act) : m_act(std::move(act)) { ZorSetWindowDriver(this); }
  ~Modal() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override { m_act(dialog); }

 private:
  std::function<void(HWND)> m_act;
};

// A snapshot of the control at the moment of the call. Scripts copy what they need into locals of
// the test, because the window is gone once DoModal returns.
ZorWindowState Item(HWND dialog, int id) { return zorui::State(zorui::Find(dialog, id)); }

// Routes R1 (Day+, GTC and IOC, market orders) and R2 (neither).
struct Routes {
  CComObject<CFakeOrderClient>* client = nullptr;
  // Holds the reference that keeps client alive; client itself is a plain pointer for reaching the
  // fake's fields.
  CComPtr<IUnknown> held;
  FakeRoutes routes;
  FakeAccounts accounts;
  Routes() {
    CComObject<CFakeOrderClient>::CreateInstance(&client);
    held = client->GetUnknown();
    FakeRoute& r1 = routes.Add("R1", {"NAS"});
    r1.tifs = std::set<LONG>{kHotKeyDayPlus, kHotKeyGTC, kHotKeyIOC};
    r1.market = true;
    FakeRoute& r2 = routes.Add("R2", {"NAS"});
    // An empty set allows none of the optional times in force; the editor still offers DAY on such
    // a route.
    r2.tifs = std::set<LONG>{};
    r2.market = false;
    client->routes = &routes;
    client->accounts = &accounts;
  }
  ~Routes() {
    // The members routes and accounts are destroyed before held lets go of the client, so the
    // client's pointers to them are cleared first.
    client->routes = nullptr;
    client->accounts = nullptr;
  }
};

// Checks the two static rules without a dialog. Ctrl with C, V or X is refused while Alt+C is not;
// Pause (0x13), Caps Lock (0x14), Num Lock (0x90) and Scroll Lock (0x91) are refused here with or
// without modifiers; F1 (0x70) and F4 (0x73) are refused only when alone.
TEST(KeyEditorRules, RefusedKeysAndTheAltPromotion) {
  struct Case {
    LONG code;
    bool refused;
  } refused[] = {{Code('C', HOTKEYF_CONTROL), true}, {Code('V', HOTKEYF_CONTROL), true},
                 {Code('X', HOTKEYF_CONTROL), true}, {Code('C', HOTKEYF_ALT), false},
                 {Code(0x91, 0), true},                {Code(0x90, HOTKEYF_SHIFT | HOTKEYF_EXT), true},
                 {Code(0x13, HOTKEYF_CONTROL), true},  {Code(0x14, HOTKEYF_ALT), true},
                 {Code(0x70, 0), true},                {Code(0x70, HOTKEYF_SHIFT), false},
                 {Code(0x73, 0), true},                {Code(0x73, HOTKEYF_ALT), false},
                 {Code(0x72, 0), false}};
  for (const Case& c : refused) EXPECT_EQ(CKeyEditorDlg::IsRefusedKeyCode(c.code), c.refused) << std::hex << c.code;
  struct Promotion {
    WORD vk, modifiers, kept;
  } promotions[] = {{'K', 0, HOTKEYF_ALT},
                    {VK_LEFT, HOTKEYF_EXT, HOTKEYF_ALT | HOTKEYF_EXT},
                    {'K', HOTKEYF_SHIFT, HOTKEYF_SHIFT},
                    {0x70, 0, 0},  // F1 stays alone (and is refused)
                    {0x73, 0, 0},  // F4 too
                    {0x7B, 0, 0},  // F12
                    {0x7C, 0, HOTKEYF_ALT}};  // F13 is outside F1-F12
  // Alt is added when no real modifier is held. The extended flag does not count as one and is
  // kept, so Left with HOTKEYF_EXT becomes Alt plus HOTKEYF_EXT, while Shift+K stays as it is.
  for (const Promotion& p : promotions)
    EXPECT_EQ(CKeyEditorDlg::PromotedModifiers(p.vk, p.modifiers), p.kept) << std::hex << p.vk;
}

TEST(KeyEditor, KeystrokesAreTakenRefusedOrPromotedAsTyped) {
  CKeyMap keys;
  CHotKey bound;
  bound.m_lKeyCode = Code('B', HOTKEYF_ALT);
  // Alt+B is taken in the table, so the last case, B alone, is first promoted to Alt+B and then
  // refused as a duplicate.
  keys.SetAt(bound.m_lKeyCode, bound);
  struct Case {
    UINT vk, held;
    LONG code;  // 0: refused, the control cleared
  } cases[] = {
      {'K', 0, Code('K', HOTKEYF_ALT)},
      {0x73, 0, 0},  // F4 alone
      {0x73, ZOR_KEY_ALT, Code(0x73, HOTKEYF_ALT)},
      {0x73, ZOR_KEY_SHIFT, Code(0x73, HOTKEYF_SHIFT)},
      {0x13, ZOR_KEY_CONTROL, 0},  // Ctrl+Pause
      {'C', ZOR_KEY_CONTROL, 0},
      {0x71, 0, Code(0x71, 0)},  // F2 alone is a key of its own
      {VK_LEFT, 0, Code(VK_LEFT, HOTKEYF_ALT | HOTKEYF_EXT)},
      {'B', 0, 0},  // Alt+B is bound elsewhere
  };
  std::vector<LONG> codes;
  std::vector<bool> okEnabled;
  Modal modal([&](HWND dialog) {
    EXPECT_EQ(ZorGetWindowText(dialog), "Add Hotkey");
    for (const Case& c : cases) {
      // Key names no window, so the keystroke control needs the focus before each case.
      SetFocus(zorui::Find(dialog, kKeystroke));
      zorui::Key(c.vk, c.held);
      WORD vk = 0, mods = 0;
      // The control answers with the key in the low byte and the modifiers in the next one; they
      // are unpacked and repacked by Code to compare with the table. Alt+K arrives as 0x044B and
      // becomes 0x0004004B. A cleared control gives 0, which stays 0.
      const DWORD k = static_cast<DWORD>(SendMessage(zorui::Find(dialog, kKeystroke), HKM_GETHOTKEY, 0, 0));
      vk = static_cast<WORD>(k & 0xFF);
      mods = static_cast<WORD>((k >> 8) & 0xFF);
      codes.push_back(Code(vk, mods));
      // Read after each keystroke, because the next case changes the state again. OK has to follow
      // the control: on with a key, off when it was cleared.
      okEnabled.push_back(Item(dialog, IDOK).enabled);
    }
    // The last case left the control empty and OK disabled, so a valid key is typed before OK can
    // close the dialog.
    SetFocus(zorui::Find(dialog, kKeystroke));
    zorui::Key('K');
    EXPECT_TRUE(Snapshot(dialog, "key-editor-add"));
    zorui::Click(zorui::Find(dialog, IDOK));
  });
  CKeyEditorDlg editor(nullptr, keys, nullptr);
  ASSERT_EQ(editor.DoModal(), IDOK);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(codes[i], cases[i].code) << i;
    EXPECT_EQ(okEnabled[i], cases[i].code != 0) << i;
  }
  EXPECT_EQ(editor.GetHotKey().m_lKeyCode, Code('K', HOTKEYF_ALT));

  // Editing Alt+B, the same keystroke is its own.
  LONG kept = 0;
  Modal again([&](HWND dialog) {
    EXPECT_EQ(ZorGetWindowText(dialog), "Edit Hotkey");
    SetFocus(zorui::Find(dialog, kKeystroke));
    zorui::Key('B');
    // Kept in the control's own packing, which is why the expectation below shifts the modifiers
    // by 8 and does not use Code: Alt+B is 0x0442.
    kept = static_cast<LONG>(SendMessage(zorui::Find(dialog, kKeystroke), HKM_GETHOTKEY, 0, 0));
    zorui::Key(VK_ESCAPE);
  });
  // Passing the bound key puts the editor in edit mode. Its own code is then no duplicate, though
  // the same table still holds it.
  CKeyEditorDlg edit(nullptr, keys, &bound);
  EXPECT_EQ(edit.DoModal(), IDCANCEL);
  EXPECT_EQ(kept, static_cast<LONG>('B' | (HOTKEYF_ALT << 8)));
}

TEST(KeyEditor, ARouteChangeRebuildsTheListsAndFallsBack) {
  // Declared before the editor so that the client, routes and accounts outlive it.
  Routes r;
  std::vector<std::string> tifsR1, typesR1, tifsR2, typesR2, routes;
  Modal modal([&](HWND dialog) {
    routes = Item(dialog, kRoute).items;
    // R1 is the route chosen when the dialog opens, so these lists are its lists without any
    // selection being made.
    tifsR1 = Item(dialog, kTif).items;
    typesR1 = Item(dialog, kOrdType).items;
    SetFocus(zorui::Find(dialog, kKeystroke));
    // OK stays disabled without a keystroke, so one is typed although the test is about the lists.
    zorui::Key('Q');
    // Both choices exist on R1 only. Index 2 of DAY, DAY+, GTC, IOC is GTC, and index 1 of Limit,
    // Market is Market. The change to R2 takes both away, which forces the fallback to Day and
    // Limit.
    zorui::Select(zorui::Find(dialog, kTif), 2);      // GTC
    zorui::Select(zorui::Find(dialog, kOrdType), 1);  // Market
    zorui::Select(zorui::Find(dialog, kRoute), 1);    // R2
    tifsR2 = Item(dialog, kTif).items;
    typesR2 = Item(dialog, kOrdType).items;
    zorui::Click(zorui::Find(dialog, IDOK));
  });
  CKeyMap keys;
  CKeyEditorDlg editor(nullptr, keys, nullptr, r.client);
  ASSERT_EQ(editor.DoModal(), IDOK);
  EXPECT_EQ(routes, (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(tifsR1, (std::vector<std::string>{"DAY", "DAY+", "GTC", "IOC"}));
  EXPECT_EQ(typesR1, (std::vector<std::string>{"Limit", "Market"}));
  EXPECT_EQ(tifsR2, (std::vector<std::string>{"DAY"})) << "a route that allows neither Day+ nor GTC nor IOC";
  EXPECT_EQ(typesR2, (std::vector<std::string>{"Limit"}));
  EXPECT_EQ(editor.GetHotKey().m_strRoute, "R2");
  EXPECT_EQ(editor.GetHotKey().m_lTIF, kHotKeyDay);
  EXPECT_EQ(editor.GetHotKey().m_lOrdType, kHotKeyLimit);
}

TEST(KeyEditor, TheActionAndOrderTypeDecideWhatIsEnabled) {
  Routes r;
  struct Case {
    int radio;
    int ordType;  // combo index: 0 limit, 1 market
    bool adj, bidOffer, quantity;
  } cases[] = {{kBuy, 0, true, true, true},        {kBid, 0, true, true, true},
               {kBuy, 1, false, false, true},      {kSell, 1, false, false, true},
               {kCancelSym, 0, false, true, false},
               {kCancelSym, 1, false, true, false}};  // the order type cannot be chosen then: still limit
  struct Seen {
    bool adj, bidOffer, quantity, tif, route;
  };
  std::vector<Seen> seen;
  // Each flag starts as the opposite of what is expected, so a script that never ran could not
  // pass.
  bool bidBecameBuy = false, descWhileAuto = true, descTyped = false;
  Modal modal([&](HWND dialog) {
    for (const Case& c : cases) {
      // Back to Limit before each radio click: a Market order left by the previous case would keep
      // Bid disabled, and the click on it would do nothing.
      zorui::Select(zorui::Find(dialog, kOrdType), 0);
      zorui::Click(zorui::Find(dialog, c.radio));
      zorui::Select(zorui::Find(dialog, kOrdType), c.ordType);
      seen.push_back(Seen{Item(dialog, kAdj).enabled, Item(dialog, kBid).enabled && Item(dialog, kOffer).enabled,
                          Item(dialog, kVolume).enabled, Item(dialog, kTif).enabled, Item(dialog, kRoute).enabled});
    }
    // Market while Bid is chosen: the action becomes Buy.
    zorui::Select(zorui::Find(dialog, kOrdType), 0);
    zorui::Click(zorui::Find(dialog, kBid));
    zorui::Select(zorui::Find(dialog, kOrdType), 1);
    bidBecameBuy = Item(dialog, kBuy).checked == BST_CHECKED && Item(dialog, kBid).checked == BST_UNCHECKED;
    descWhileAuto = Item(dialog, kDesc).enabled;
    // The description is automatic at first and its edit disabled; clearing the check hands it to
    // the user.
    zorui::Click(zorui::Find(dialog, kAutoDesc));
    descTyped = Item(dialog, kDesc).enabled;
    EXPECT_TRUE(Snapshot(dialog, "key-editor-market"));
    zorui::Key(VK_ESCAPE);
  });
  CKeyMap keys;
  CKeyEditorDlg editor(nullptr, keys, nullptr, r.client);
  editor.DoModal();
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].adj, cases[i].adj);
    EXPECT_EQ(seen[i].bidOffer, cases[i].bidOffer);
    EXPECT_EQ(seen[i].quantity, cases[i].quantity);
    // Time in force and route are enabled exactly when the quantity is, so the table needs no
    // columns of its own for them.
    EXPECT_EQ(seen[i].tif, cases[i].quantity);
    EXPECT_EQ(seen[i].route, cases[i].quantity);
  }
  EXPECT_TRUE(bidBecameBuy);
  EXPECT_FALSE(descWhileAuto);
  EXPECT_TRUE(descTyped);
}

// Answers each message box with OK and records the request, so a test can count the boxes and read
// their text. It is the installed driver for as long as it lives.
class Boxes : public IZorMessageBoxDriver {
 public:
  Boxes() { ZorSetMessageBoxDriver(this); }
  ~Boxes() override { ZorSetMessageBoxDriver(nullptr); }
  int Answer(const ZorMessageBoxRequest& box) override {
    seen.push_back(box);
    return IDOK;
  }
  std::vector<ZorMessageBoxRequest> seen;
};

TEST(KeyEditor, ADayKeyWithAForexAccountIsToldOfTheGtcConversion) {
  struct Case {
    LONG type;
    bool permed;
    int tif;  // combo index: 0 Day, 2 GTC
    bool told;
  } cases[] = {{20, false, 0, true}, {1, true, 0, true}, {1, false, 0, false}, {20, false, 2, false}};
  // The note needs both a Day key and an account that trades forex: type 20 counts by itself, type
  // 1 only with permedForForex. The last case has the account but GTC, and so no box appears.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.permed ? " permed" : "") + " tif " + std::to_string(c.tif));
    // Made anew for each case, so only the one account added below decides whether the note is
    // shown.
    Routes r;
    FakeAccount& account = r.accounts.Add("BANK;01;C1;A1");
    account.acctType = c.type;
    account.permedForForex = c.permed;
    Boxes boxes;
    Modal modal([&](HWND dialog) {
      SetFocus(zorui::Find(dialog, kKeystroke));
      zorui::Key('D');
      zorui::Select(zorui::Find(dialog, kTif), c.tif);
      zorui::Click(zorui::Find(dialog, IDOK));
    });
    CKeyMap keys;
    CKeyEditorDlg editor(nullptr, keys, nullptr, r.client);
    EXPECT_EQ(editor.DoModal(), IDOK);
    ASSERT_EQ(boxes.seen.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(boxes.seen[0].doNotAgainId, 106u);
      EXPECT_NE(boxes.seen[0].text.find("the <b>Day</b> Time in Force will automatically be converted to <b>GTC</b>."),
                std::string::npos);
    }
    EXPECT_EQ(r.accounts.locks.load(), r.accounts.unlocks.load()) << "the accounts are unlocked again";
  }
}

// The editor in a session logged in to the test permission server as a
// customer of each type: delivery-versus-payment customers (and their
// administrators) cannot bind the close-position actions.
TEST(KeyEditorOfASession, DeliveryVersusPaymentCustomersCannotChooseTheCloseActions) {
  enum : int { kClosePosition = 275, kCloseAll = 276 };
  TempDir dir;
  // The registry is moved to the temporary folder before any setting is written, so the settings
  // below land there.
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  ASSERT_TRUE(Register("libzorcomfakes.so"));
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  testservers::PermServerOptions options;
  options.accounts["alice"] = "secret";
  testservers::PermServer server(options);
  // The manager finds the server through settings alone: the key file named here and the PermsAddr
  // value below. Both must be in place before the first login.
  server.key().save(dir / "perms.key");
  zd_setStringValue("GlobalSettings", "EncryptionKeyFile", (dir / "perms.key").c_str());
  server.start();
  {
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    reg.SetString("PermsAddr", server.endpoint().c_str());
  }
  // Logins of one process are spaced by seconds of the timer clock.
  struct FastTimers {
    // Shortens the waits between logins. Being tied to a local object, the clock is also reset
    // when an ASSERT leaves the test early.
    FastTimers() { SetTimerClock(std::make_shared<ScaledTimerClock>(20.0)); }
    ~FastTimers() { SetTimerClock(nullptr); }
  } fast;
  struct Case {
    int32_t customerType;
    bool closeable;
  } cases[] = {{30021, true}, {30020, false}, {30024, false}, {30023, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.customerType);
    testservers::ConnectionScript script;
    // The customer type reaches the manager in the server's answer to the login, so the script has
    // to be set before DoLogin, once for each case.
    script.acknowledgement.set(testservers::permfid::CustomerType, c.customerType);
    server.setScripts({script});
    HRESULT hr = E_UNEXPECTED;
    CComPtr<IZorComMgr> mgr;
    // Attach takes over the reference MakeManagerHere returns without adding one, so the manager
    // is released at the end of each turn and the next case starts with a new session.
    mgr.Attach(MakeManagerHere(&hr));
    ASSERT_EQ(hr, S_OK);
    mgr->put_SilentMode(VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(mgr->DoLogin(25, CComBSTR("alice"), CComBSTR("secret"), CComBSTR("1.0"), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
    // position and all start as the opposite of the expected value and cancel as false, so the
    // checks fail if the dialog's script does not run.
    bool position = !c.closeable, all = !c.closeable, cancel = false;
    Modal modal([&](HWND dialog) {
      position = Item(dialog, kClosePosition).enabled;
      all = Item(dialog, kCloseAll).enabled;
      cancel = Item(dialog, kCancelSym).enabled;
      zorui::Key(VK_ESCAPE);
    });
    Routes r;
    CKeyMap keys;
    CKeyEditorDlg editor(nullptr, keys, nullptr, r.client);
    editor.DoModal();
    EXPECT_EQ(position, c.closeable);
    EXPECT_EQ(all, c.closeable);
    EXPECT_TRUE(cancel) << "the other actions stay";
  }  // the session ends with the manager
  // The last manager has been released by the loop by now, so the server stops with no session of
  // this test left, and COM is closed after that.
  server.stop();
  CoUninitialize();
}

}  // namespace
