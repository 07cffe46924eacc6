// The dialogs of the administrative operations, as the operations see them:
// each is shown modally on the caller's thread and answers true after OK
// with its values filled, false when cancelled. The trading state's
// adminDialogs slot starts with the windowed dialogs; a dialog that nobody
// answers (no screen, no window driver) is cancelled.
#pragma once
#include <string>

#include "idl/zororders.h"
#include "win/wintypes.h"

// What the give-position dialog collects.
struct GivePositionEntry {
  LONG side = 10000;
  LONG quantity = 0;
  double price = 0;
  std::string symbol, contra, route, refOrdId;
};

class IAdminDialogs {
 public:
  // The fill quantity and price for an open order.
  virtual bool FillOrder(IZorOpenOrder* order, LONG& quantity, double& price) = 0;
  // accountText: the account's ';'-separated key, shown in the dialog.
  virtual bool GivePosition(const std::string& accountText, GivePositionEntry& entry) = 0;
  virtual bool BalanceCredit(const std::string& accountText, double& credit) = 0;
  // The break reason (never empty after OK) for an execution's record.
  virtual bool TradeBreak(IZorOrderHistory* record, std::string& reason) = 0;

 protected:
  ~IAdminDialogs() = default;
};

// The default of the slot: the dialog windows (CFillOrderDlg,
// CGivePositionDlg, CBalCreditDlg, CTradeBreakDlg), over the process's
// order client's preferences, quotes and collections.
IAdminDialogs* WindowAdminDialogs();
