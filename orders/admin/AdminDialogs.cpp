/*
 * Runs each dialog as a local object: built for its account or order, shown by DoModal and read
 * through its getters before it goes out of scope. Every path that answers false returns before
 * the output parameters are written, so the caller's values survive a cancel.
 */
#include "AdminDialogs.h"

#include "CBalCreditDlg.h"
#include "CFillOrderDlg.h"
#include "CGivePositionDlg.h"
#include "CTradeBreakDlg.h"

namespace {

// Each dialog modal on the caller's thread, read after OK.
class WindowDialogs final : public IAdminDialogs {
 public:
  bool FillOrder(IZorOpenOrder* order, LONG& quantity, double& price) override {
    CFillOrderDlg dialog(order);
    if (dialog.DoModal() != IDOK) return false;
    quantity = dialog.GetQuantity();
    price = dialog.GetPrice();
    return true;
  }
  bool GivePosition(const std::string& accountText, GivePositionEntry& entry) override {
    CGivePositionDlg dialog(accountText);
    if (dialog.DoModal() != IDOK) return false;
    entry.side = dialog.GetBuySell();
    entry.quantity = dialog.GetQuantity();
    entry.price = dialog.GetPrice();
    entry.symbol = dialog.GetSymbol();
    entry.contra = dialog.GetContra();
    entry.route = dialog.GetRoute();
    entry.refOrdId = dialog.GetRefOrdId();
    return true;
  }
  bool BalanceCredit(const std::string& accountText, double& credit) override {
    CBalCreditDlg dialog(accountText.c_str());
    if (dialog.DoModal() != IDOK) return false;
    credit = dialog.GetCredit();
    return true;
  }
  bool TradeBreak(IZorOrderHistory* record, std::string& reason) override {
    CTradeBreakDlg dialog(record);
    // An OK with an empty reason is answered like a cancel, which keeps the interface's promise
    // that a reason is never empty.
    if (dialog.DoModal() != IDOK || dialog.m_strReason.empty()) return false;
    reason = dialog.m_strReason;
    return true;
  }
};

// The class has no data members, so one static object serves every caller; callers get a plain
// pointer and do not own it.
WindowDialogs g_windowDialogs;

}  // namespace

IAdminDialogs* WindowAdminDialogs() { return &g_windowDialogs; }
