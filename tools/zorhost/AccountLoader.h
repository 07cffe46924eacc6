// AccountLoader: the host's sink that has the order client load every
// account of the user once the account list is complete (the order client's
// OnLogonSucceed, again after each new logon to the order server). The
// order client loads accounts on demand unless the session manager turned
// that off, so a host that shows every account asks for them all; accounts
// already loading or loaded are left alone. Prints "LoadingAccounts count=N"
// (or why it could not). Without the free-threaded marshaler: runs on the
// host thread that advised it, while it pumps. The owner keeps the order
// client alive while it is advised.
#pragma once
#include "CZorDispEventSimpleImpl.h"
#include "idl/zororders.h"

class AccountLoader : public CZorDispEventSimpleImpl<3, AccountLoader, &DIID__IZorOrderClientEvents> {
 public:
  explicit AccountLoader(IZorOrderClient* orders) : m_pOrders(orders) {}
  void LogonSucceed();

  BEGIN_SINK_MAP(AccountLoader)
  SINK_ENTRY_DESC(3, kDispIZorOrderClientEvents, DISPID_OrderClient_OnLogonSucceed, LogonSucceed)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  IZorOrderClient* m_pOrders;
};
