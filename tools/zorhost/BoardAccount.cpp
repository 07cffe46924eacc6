/*
 * Holds forex boards back until the account they should show has loaded, then sets it on them. Add
 * gives the account at once or queues the window; AccountLoaded, run for the order client's event,
 * hands out the whole queue as soon as LoadedKey returns a key.
 */
#include "BoardAccount.h"

#include <cstring>

#include "ConsoleLines.h"
#include "ControlWindow.h"
#include "EventText.h"
#include "com/atlbase.h"

namespace {
std::string KeyOf(IZorAccount* account) {
  CComBSTR key;
  if (account) account->get_SemiDelimited(&key);
  return key ? ZorUtf8FromBstr(key) : std::string();
}
}  // namespace

std::string BoardAccount::LoadedKey() const {
  const std::string& key = m_account.empty() ? m_firstLoaded : m_account;
  if (key.empty()) return key;
  CComPtr<IZorAccounts> accounts;
  CComPtr<IZorAccount> account;
  if (SUCCEEDED(m_pOrders->get_Accounts(&accounts)) && accounts)
    accounts->FindBySemiDelimited(CComBSTR(key.c_str()), &account);
  // Starts as unloaded, so an account that is not found counts as not loaded yet.
  enumAcctState state = asUnloaded;
  if (account) account->get_State(&state);
  return state == asLoaded ? key : std::string();
}

void BoardAccount::Give(ControlWindow* window, const std::string& key) {
  const std::string problem = window->SetProperty(L"AccountSemiDelimited", key);
  PrintLine(std::string("ControlAccount control=") + window->Kind().name + " account=" +
            Quoted(CComBSTR(key.c_str())) + (problem.empty() ? "" : " reason=" + Quoted(CComBSTR(problem.c_str()))));
}

void BoardAccount::Add(ControlWindow* window) {
  if (!window || std::strcmp(window->Kind().name, "fx") != 0) return;
  if (const std::string key = LoadedKey(); !key.empty())
    Give(window, key);
  else
    m_windows.push_back(window);
}

void BoardAccount::AccountLoaded(IDispatch* object) {
  CComQIPtr<IZorAccount> account(object);
  // Set once, so accounts that load later do not change what the boards show.
  if (account && m_firstLoaded.empty()) m_firstLoaded = KeyOf(account);
  const std::string key = LoadedKey();
  if (key.empty()) return;
  std::vector<ControlWindow*> waiting;
  // Emptied before the first Give, so a nested call would not serve the same windows again.
  waiting.swap(m_windows);
  for (ControlWindow* window : waiting) Give(window, key);
}
