// HotKeyPresser: zorhost's hot keys. Each --hotkey code is pressed once the
// account it acts on has loaded (the --account, else the first account
// loaded), with the --symbol; and every key typed in one of the host's
// windows that the user's table binds goes to ProcessHotKey the same way,
// as a trading window hands its keystrokes on. One line per press:
//   HotKeyPressed code=0x... source=option|typed account="..." symbol="..." dispatched=0|1
//   HotKeyWaiting reason="..." code=0x...   (once per reason)
// Without the free-threaded marshaler: advised, fed and run on the host
// thread (its keyboard hook is that thread's), while it pumps. The owner
// keeps the order client and the hot keys alive while it is advised.
#pragma once
#include <deque>
#include <string>

#include "CZorDispEventSimpleImpl.h"
#include "idl/zorcom.h"
#include "ui/input_hooks.h"
#include "win/sync.h"

class HotKeyPresser : public CZorDispEventSimpleImpl<5, HotKeyPresser, &DIID__IZorOrderClientEvents> {
 public:
  HotKeyPresser(IZorOrderClient* orders, IZorHotKeys* keys, std::string account, std::string symbol);
  ~HotKeyPresser();

  void Add(LONG code) { m_pending.push_back(code); }
  // Presses the pending codes while their account is there.
  void RunReady();
  // Set when a press may be ready; the host's loop then calls RunReady, so
  // a key is pressed from the loop, as a keystroke comes, not inside the
  // order client's event.
  HANDLE Ready() const { return m_ready; }

  void LogonSucceed() { SetEvent(m_ready); }
  void AccountLoaded(IDispatch* account);

  BEGIN_SINK_MAP(HotKeyPresser)
  SINK_ENTRY_DESC(5, kDispIZorOrderClientEvents, DISPID_OrderClient_OnLogonSucceed, LogonSucceed)
  SINK_ENTRY_DESC(5, kDispIZorOrderClientEvents, DISPID_OrderClient_OnAccountLoaded, AccountLoaded)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  static LRESULT KeyHook(int code, WPARAM key, LPARAM flags);
  // The account to act on: the one named, else the first that loaded; null
  // while it is not loaded (why in `reason`).
  CComPtr<IZorAccount> Account(std::string& reason);
  void Press(LONG code, const char* source, IZorAccount* account);
  bool IsBound(LONG code);

  IZorOrderClient* m_pOrders;
  IZorHotKeys* m_pKeys;
  const std::string m_account;  // "" for the first loaded
  const std::string m_symbol;
  std::string m_firstLoaded;    // the key of the first account that loaded
  std::deque<LONG> m_pending;
  std::string m_lastWait;
  HHOOK m_hook = nullptr;
  HANDLE m_ready;  // auto-reset
};
