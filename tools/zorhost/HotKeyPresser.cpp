/*
 * Presses hot keys from two sources through one Press. Codes queued by Add wait in order until
 * RunReady finds their account loaded, while a typed key comes through the keyboard hook and is
 * dropped with a printed line if the account is not loaded. The event handlers press nothing: they
 * note the first account and set m_ready. Both paths look the account up again for every press.
 */
#include "HotKeyPresser.h"

#include <cstdio>

#include "ConsoleLines.h"
#include "EventText.h"
#include "com/atlbase.h"
#include "ui/wnd.h"

namespace {
// The hook procedure gets no object pointer, so KeyHook finds its presser here.
HotKeyPresser* g_typed = nullptr;  // the presser whose hook is set; the host thread

std::string Hex(LONG code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(code));
  return text;
}

std::string Text(const std::string& utf8) { return Quoted(CComBSTR(utf8.c_str())); }

std::string KeyOf(IZorAccount* account) {
  CComBSTR key;
  if (account) account->get_SemiDelimited(&key);
  return ZorUtf8FromBstr(key);
}

// The modifier flags of the hot-key encoding: 1 Shift, 2 Ctrl, 4 Alt, 8 an
// extended key (bit 24 of the key's data), as the key editor stores them.
LONG Modifiers(LPARAM keyData) {
  LONG flags = (static_cast<uint32_t>(keyData) >> 24) & 1 ? 8 : 0;
  if (GetKeyState(VK_SHIFT) < 0) flags |= 1;
  if (GetKeyState(VK_CONTROL) < 0) flags |= 2;
  if (GetKeyState(VK_MENU) < 0) flags |= 4;
  return flags;
}
}  // namespace

HotKeyPresser::HotKeyPresser(IZorOrderClient* orders, IZorHotKeys* keys, std::string account, std::string symbol)
    : m_pOrders(orders),
      m_pKeys(keys),
      m_account(std::move(account)),
      m_symbol(std::move(symbol)),
      m_ready(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {
  // The first presser takes the hook. A later one leaves m_hook null and serves only its queued
  // codes.
  if (!g_typed) {
    g_typed = this;
    m_hook = SetWindowsHookEx(WH_KEYBOARD, &HotKeyPresser::KeyHook, nullptr, 0);
  }
}

HotKeyPresser::~HotKeyPresser() {
  if (m_hook) UnhookWindowsHookEx(m_hook);
  if (g_typed == this) g_typed = nullptr;
  CloseHandle(m_ready);
}

void HotKeyPresser::AccountLoaded(IDispatch* object) {
  CComQIPtr<IZorAccount> account(object);
  // The first key sticks, so accounts loading later do not change which one the presses act on.
  if (account && m_firstLoaded.empty()) m_firstLoaded = KeyOf(account);
  SetEvent(m_ready);
}

CComPtr<IZorAccount> HotKeyPresser::Account(std::string& reason) {
  CComPtr<IZorAccount> account;
  const std::string& key = m_account.empty() ? m_firstLoaded : m_account;
  if (key.empty()) {
    reason = "no account has loaded yet";
    return account;
  }
  CComPtr<IZorAccounts> accounts;
  if (SUCCEEDED(m_pOrders->get_Accounts(&accounts)) && accounts)
    accounts->FindBySemiDelimited(CComBSTR(key.c_str()), &account);
  // Starting from asUnloaded, an account not found and a state that cannot be read both count as
  // not loaded.
  enumAcctState state = asUnloaded;
  if (account) account->get_State(&state);
  if (state != asLoaded) {
    reason = "the account " + key + " has not loaded";
    account.Release();
  }
  return account;
}

void HotKeyPresser::RunReady() {
  while (!m_pending.empty()) {
    std::string reason;
    CComPtr<IZorAccount> account = Account(reason);
    if (!account) {
      // Printed when the reason changes, not on every wake-up. A successful lookup clears
      // m_lastWait, so the same reason can be printed again later.
      if (reason != m_lastWait) PrintLine("HotKeyWaiting reason=" + Text(reason) + " code=" + Hex(m_pending.front()));
      m_lastWait = reason;
      return;
    }
    m_lastWait.clear();
    const LONG code = m_pending.front();
    // Taken off before the press, so each code is tried once, even if nothing is dispatched for
    // it.
    m_pending.pop_front();
    Press(code, "option", account);
  }
}

void HotKeyPresser::Press(LONG code, const char* source, IZorAccount* account) {
  VARIANT_BOOL dispatched = VARIANT_FALSE;
  HRESULT hr = m_pKeys->ProcessHotKey(code, account, CComBSTR(m_symbol.c_str()), nullptr, &dispatched);
  PrintLine("HotKeyPressed code=" + Hex(code) + " source=" + source + " account=" + Text(KeyOf(account)) +
            " symbol=" + Text(m_symbol) + " dispatched=" + (SUCCEEDED(hr) && dispatched ? "1" : "0"));
}

bool HotKeyPresser::IsBound(LONG code) {
  SAFEARRAY* codes = nullptr;
  if (FAILED(m_pKeys->GetKeyCodeArray(&codes)) || !codes) return false;
  // The upper bound is inclusive, and -1 keeps the loop empty if the bound cannot be read.
  LONG upper = -1;
  bool bound = false;
  SafeArrayGetUBound(codes, 1, &upper);
  for (LONG i = 0; i <= upper && !bound; ++i) {
    LONG value = 0;
    SafeArrayGetElement(codes, &i, &value);
    bound = value == code;
  }
  SafeArrayDestroy(codes);
  return bound;
}

LRESULT HotKeyPresser::KeyHook(int code, WPARAM key, LPARAM flags) {
  // Bit 31 is set when a key is released, so only key-down messages count.
  const bool down = (static_cast<uint32_t>(flags) & 0x80000000u) == 0;
  const bool modifier = key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
  if (code == HC_ACTION && down && !modifier && g_typed) {
    // Modifier flags go above the 16-bit virtual key: Ctrl+Shift+F5 gives flags 2 + 1 = 3 and key
    // 0x74, so 0x30074.
    const LONG keyCode = static_cast<LONG>((Modifiers(flags) << 16) | (key & 0xFFFF));
    if (g_typed->IsBound(keyCode)) {
      std::string reason;
      CComPtr<IZorAccount> account = g_typed->Account(reason);
      if (account) g_typed->Press(keyCode, "typed", account);
      else PrintLine("HotKeyIgnored reason=" + Text(reason) + " code=" + Hex(keyCode));
    }
  }
  // The key is passed on whether or not it was pressed as a hot key, so the window still receives
  // it.
  return CallNextHookEx(nullptr, code, key, flags);
}
