// BoardAccount: the account zorhost's forex boards show: the --account,
// else the first account that loaded. Each board window added is given it
// (its AccountSemiDelimited) as soon as that account has loaded, once:
//   ControlAccount control=fx account="..."
// Without the free-threaded marshaler: advised, fed and run on the host
// thread while it pumps. The owner keeps the order client alive while it is
// advised and removes the windows (Clear) before it destroys them.
#pragma once
#include <string>
#include <vector>

#include "CZorDispEventSimpleImpl.h"
#include "idl/zororders.h"

class ControlWindow;

class BoardAccount : public CZorDispEventSimpleImpl<6, BoardAccount, &DIID__IZorOrderClientEvents> {
 public:
  BoardAccount(IZorOrderClient* orders, std::string account) : m_pOrders(orders), m_account(std::move(account)) {}

  // Board windows get the account; other controls are left alone.
  void Add(ControlWindow* window);
  void Clear() { m_windows.clear(); }
  void AccountLoaded(IDispatch* account);

  BEGIN_SINK_MAP(BoardAccount)
  SINK_ENTRY_DESC(6, kDispIZorOrderClientEvents, DISPID_OrderClient_OnAccountLoaded, AccountLoaded)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  // The key of the account to show once it has loaded; "" while it has not.
  std::string LoadedKey() const;
  void Give(ControlWindow* window, const std::string& key);

  IZorOrderClient* m_pOrders;
  const std::string m_account;  // "" for the first loaded
  std::string m_firstLoaded;
  std::vector<ControlWindow*> m_windows;  // boards still waiting for the account
};
