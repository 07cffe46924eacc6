// zorhost's hot keys on a headless window of the host thread: a bound key
// typed in it goes to ProcessHotKey with the account and symbol, an unbound
// one and the modifier keys alone do not; a key given on the command line
// waits for its account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zortest/fake_order_client.h>
#include <zortest/interface_stubs.h>
#include <zortest/stdout_capture.h>
#include <zortest/temp_dir.h>

#include "../HotKeyPresser.h"
#include "ui/controls.h"
#include "ui/driver.h"

namespace zortest {
namespace {

// The fixture holds this as a plain member, so Release must not delete it; kOwnedByTest tells the
// stub so. It answers just the key and the state, the two things the presser's tests turn on.
class LoadedAccount : public InterfaceStub<IZorAccount> {
 public:
  LoadedAccount() : InterfaceStub(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorAccount}) {}
  // Detach gives the new string to the caller, who has to free it. The text must stay equal to the
  // one OneAccount compares with and the one the tests expect in a press.
  HRESULT get_SemiDelimited(BSTR* key) override {
    *key = CComBSTR("B;R;C;1").Detach();
    return S_OK;
  }
  // The state is read from the flag on every call, so a test can flip loaded between two calls and
  // the same object then reports the change.
  HRESULT get_State(enumAcctState* state) override {
    *state = loaded ? asLoaded : asLoading;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  bool loaded = true;
};

class OneAccount : public InterfaceStub<IZorAccounts> {
 public:
  explicit OneAccount(LoadedAccount& account)
      : InterfaceStub(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorAccounts}), m_account(account) {}
  // An unknown key is answered with S_OK and a null pointer, so a caller has to test the pointer
  // and not just the result.
  HRESULT FindBySemiDelimited(BSTR key, IZorAccount** found) override {
    *found = nullptr;
    if (ZorUtf8FromBstr(key) != "B;R;C;1") return S_OK;
    // The reference belongs to the caller, as COM asks of an interface handed out through a
    // pointer.
    m_account.AddRef();
    *found = &m_account;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  LoadedAccount& m_account;
};

// The user's table binds Ctrl+B and, with the extended flag the key editor
// stores, Alt+Left and Delete; each press is recorded as "code account symbol".
class RecordingHotKeys : public DispatchFake<IZorHotKeys> {
 public:
  RecordingHotKeys() : DispatchFake(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorHotKeys}) {}
  // A null account skips the key read. A press of Ctrl+B is kept as "131138 B;R;C;1 IBM", with the
  // code in decimal although the printed lines show it in hex.
  HRESULT ProcessHotKey(LONG code, IZorAccount* account, BSTR symbol, BSTR, VARIANT_BOOL* done) override {
    CComBSTR key;
    if (account) account->get_SemiDelimited(&key);
    presses.push_back(std::to_string(code) + " " + key.ToUtf8() + " " + ZorUtf8FromBstr(symbol));
    *done = VARIANT_TRUE;
    return S_OK;
  }
  // The caller receives a new array and owns it. SafeArrayPutElement copies each value, so the
  // local table may go out of scope; its length has to match the 3 given to the vector and to the
  // loop.
  HRESULT GetKeyCodeArray(SAFEARRAY** codes) override {
    *codes = SafeArrayCreateVector(VT_I4, 0, 3);
    LONG bound[] = {kCtrlB, kAltLeft, kDelete};
    for (LONG index = 0; index < 3; ++index) SafeArrayPutElement(*codes, &index, &bound[index]);
    return S_OK;
  }
  HRESULT Serialize(VARIANT_BOOL, VARIANT_BOOL* done) override {
    *done = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  // 0x20000 is the Ctrl bit and 'B' is 0x42, which gives 0x20042, or 131138 in the recorded
  // presses.
  static constexpr LONG kCtrlB = 0x20000 | 'B';
  // 0xC0000 joins the extended flag 0x80000 with the Alt bit 0x40000; with VK_LEFT, 0x25, the code
  // is 786469.
  static constexpr LONG kAltLeft = 0xC0000 | VK_LEFT;
  // Delete has the extended flag and no modifier: 0x80000 with 0x2E is 524334.
  static constexpr LONG kDelete = 0x80000 | VK_DELETE;
  std::vector<std::string> presses;
};

class HotKeyPresserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SUCCEEDED also takes S_FALSE, the answer when the thread is already in such an apartment.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_EQ(CComObject<CFakeOrderClient>::CreateInstance(&orders), S_OK);
    // CreateInstance returns the object with a count of zero; this reference keeps it alive until
    // TearDown releases it.
    orders->AddRef();
    orders->accounts = &accounts;
  }
  void TearDown() override {
    // The client points at a member of the fixture, so that link is undone before the client's
    // reference is given up. The apartment is closed last, after the COM object has been released.
    orders->accounts = nullptr;
    orders->Release();
    CoUninitialize();
  }
  TempDir dir;
  LoadedAccount account;
  // Declared after account because it keeps a reference to it; members are destroyed in reverse
  // order, so the reference stays valid.
  OneAccount accounts{account};
  RecordingHotKeys keys;
  CComObject<CFakeOrderClient>* orders = nullptr;
};

TEST_F(HotKeyPresserTest, ABoundKeyTypedInAHostWindowIsPressedWithTheAccountAndSymbol) {
  StdoutCapture out(dir / "out.txt");
  // With an empty account key the presser is tied to no account in advance and uses the one passed
  // to AccountLoaded.
  HotKeyPresser presser(orders, &keys, "", "IBM");
  HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 24, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(edit);
  // Typed keys go to the window with the focus, so this has to come before the first key.
  SetFocus(edit);
  zorui::Key('B', ZOR_KEY_CONTROL);
  EXPECT_EQ(keys.presses, std::vector<std::string>{}) << "before an account has loaded";
  presser.AccountLoaded(&account);
  zorui::Key('B', ZOR_KEY_CONTROL);
  zorui::Key('C', ZOR_KEY_CONTROL);  // not bound
  zorui::Key('B');                            // no Ctrl: another code
  zorui::Key(VK_CONTROL);
  // One entry also proves that the Ctrl+B typed before the load was dropped, not kept and pressed
  // later.
  EXPECT_EQ(keys.presses, std::vector<std::string>{"131138 B;R;C;1 IBM"});
  DestroyWindow(edit);
  std::string printed;
  // The lines are joined so that each check can look for a fragment, whatever else was printed
  // around it.
  for (const std::string& line : out.Lines()) printed += line + "\n";
  EXPECT_NE(printed.find("HotKeyIgnored reason=\"no account has loaded yet\" code=0x20042"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("HotKeyPressed code=0x20042 source=typed account=\"B;R;C;1\" symbol=\"IBM\" dispatched=1"),
            std::string::npos)
      << printed;
}

// An extended key is typed with the extended flag in its code, a key of the
// main block without it.
TEST_F(HotKeyPresserTest, TypedKeysCarryTheExtendedFlagOfTheKeyEditor) {
  StdoutCapture out(dir / "out.txt");
  HotKeyPresser presser(orders, &keys, "", "IBM");
  presser.AccountLoaded(&account);
  HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 24, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(edit);
  SetFocus(edit);
  struct Typed {
    UINT key, modifiers;
    const char* pressed;  // the code pressed, empty for none
  };
  const Typed cases[] = {
      {VK_LEFT, ZOR_KEY_ALT, "786469 B;R;C;1 IBM"},  // 0xC0025
      {VK_DELETE, 0, "524334 B;R;C;1 IBM"},          // 0x8002E
      {'B', ZOR_KEY_CONTROL, "131138 B;R;C;1 IBM"},  // 0x20042
      {VK_LEFT, 0, ""},                              // Left alone is not bound
      {'B', ZOR_KEY_ALT, ""},
  };
  for (const Typed& c : cases) {
    // Cleared for each case, so a press left from the case before cannot satisfy this one.
    keys.presses.clear();
    zorui::Key(c.key, c.modifiers);
    // An empty text stands for no press at all, so it becomes an empty list and not a list holding
    // one empty string.
    EXPECT_EQ(keys.presses, c.pressed[0] ? std::vector<std::string>{c.pressed} : std::vector<std::string>{})
        << "key " << c.key << " modifiers " << c.modifiers;
  }
  DestroyWindow(edit);
}

TEST_F(HotKeyPresserTest, AKeyOfTheCommandLineWaitsUntilItsAccountHasLoaded) {
  StdoutCapture out(dir / "out.txt");
  // Set before the presser exists, so that the first RunReady finds the account still loading.
  account.loaded = false;
  HotKeyPresser presser(orders, &keys, "B;R;C;1", "MSFT");
  presser.Add(RecordingHotKeys::kCtrlB);
  presser.RunReady();
  EXPECT_EQ(keys.presses, std::vector<std::string>{});
  account.loaded = true;
  // AccountLoaded is not called here. Just the state has changed, so RunReady itself has to notice
  // that the account is ready.
  presser.RunReady();
  EXPECT_EQ(keys.presses, std::vector<std::string>{"131138 B;R;C;1 MSFT"});
  // A pressed key must leave the waiting list, or this further run would send it a second time.
  presser.RunReady();
  EXPECT_EQ(keys.presses.size(), 1u) << "pressed once";
  std::string printed;
  for (const std::string& line : out.Lines()) printed += line + "\n";
  EXPECT_NE(printed.find("HotKeyWaiting reason=\"the account B;R;C;1 has not loaded\" code=0x20042"),
            std::string::npos)
      << printed;
}

}  // namespace
}  // namespace zortest
