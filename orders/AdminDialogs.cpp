/*
 * Supplies one shared set of admin dialogs that ask nobody: each call answers false and leaves the
 * caller's output arguments untouched.
 */
#include "AdminDialogs.h"

namespace {
class NoDialogs final : public IAdminDialogs {
 public:
  bool FillOrder(IZorOpenOrder*, LONG&, double&) override { return false; }
  bool GivePosition(const std::string&, GivePositionEntry&) override { return false; }
  bool BalanceCredit(const std::string&, double&) override { return false; }
  bool TradeBreak(IZorOrderHistory*, std::string&) override { return false; }
};
NoDialogs g_noDialogs;
}  // namespace

IAdminDialogs* NoAdminDialogs() { return &g_noDialogs; }
