/*
 * Builds the two balances forms and the control's menu as templates in code. Each form is filled
 * by two Column cursors that append controls to the template's list and move down as they go, so
 * the order of the calls is the order on screen. The blocks common to both forms are added by
 * ProfitAndLoss and Totals, which continue from wherever the cursor stands. The three functions at
 * the end build their template at the first call and return the same constant object from then on.
 */
#include "BalResources.h"

#include <string>
#include <vector>

#include "ui/controls.h"

namespace {

// Shared by many controls in one form, so a control with this id cannot be looked up by it.
constexpr int kUnnamed = -1;
// Texts are 9 units high, which leaves 2 units between lines.
constexpr int kRow = 11;  // dialog units between two lines

// The two columns: labels then values, each line one label and its value.
struct Column {
  int x;
  int y;
  // Points into the template being built, so a Column must not be used once that template has been
  // returned.
  std::vector<ZorControlTemplate>* out;

  // The sunken one-unit static is the rule under the text. From y = 5 the rule lies at 15 and the
  // next line starts at 20. The default width of 143 equals label, gap and value together (81 +
  // 62).
  void Headline(int id, const char* text, int width = 143) {
    out->push_back(ZorControlAt(ZorControlKind::Static, id, text, x, y, width, 9));
    out->push_back(ZorControlAt(ZorControlKind::Static, kUnnamed, "", x, y + 10, width, 1, SS_SUNKEN));
    y += 15;
  }
  // A label and its value; notify: both tell of clicks and take tips.
  void Line(const char* label, int valueId, int labelId = kUnnamed, bool notify = false, bool leftValue = false) {
    // Without SS_NOTIFY a static control sends its parent no clicks and lets the mouse through to
    // the window below.
    const DWORD extra = notify ? SS_NOTIFY : 0;
    out->push_back(ZorControlAt(ZorControlKind::Static, labelId, label, x, y, 80, 9, extra));
    // SS_NOPREFIX shows an ampersand in a value as it is. The labels lack it, which is why they
    // write "&&" for one ampersand.
    out->push_back(ZorControlAt(ZorControlKind::Static, valueId, "", x + 81, y, 62, 9,
                                (leftValue ? SS_LEFT : SS_RIGHT) | extra | SS_NOPREFIX));
    y += kRow;
  }
  void Gap(int units) { y += units; }
};

ZorDialogTemplate Form(int id, int height) {
  ZorDialogTemplate t{id, "", 306, height, {}};
  // A child window without a caption, to be placed inside another; DS_SETFONT is what makes the
  // dialog use the font named below.
  t.style = WS_CHILD | DS_SETFONT;
  t.fontFace = "MS Sans Serif";
  return t;
}

// The lines both forms share: profit and loss closing the left column, the
// account's totals opening the right one.
void ProfitAndLoss(Column& left) {
  // Starts below whatever the form has put in the column: the headline lands at y = 116 after the
  // eight stock lines and at 105 after the seven forex ones.
  left.Gap(8);
  left.Headline(IDC_BAL_HEAD_PNL, "Profit && Loss");
  left.Line("Realized P&&L:", IDC_BAL_REALIZED);
  left.Line("Unrealized P&&L:", IDC_BAL_UNREALIZED);
  left.Line("Total P&&L:", IDC_BAL_TOTAL_PNL);
}

void Totals(Column& right) {
  right.Headline(IDC_BAL_HEAD_TOTALS, "Totals");
  right.Line("Account Value:", IDC_BAL_ACCOUNT_VALUE);
  right.Line("Long Market Value:", IDC_BAL_LONG_MV);
  right.Line("Short Market Value:", IDC_BAL_SHORT_MV);
  right.Line("Cash:", IDC_BAL_CASH);
  right.Line("Credit:", IDC_BAL_CREDIT);
}

ZorDialogTemplate MakeStock() {
  ZorDialogTemplate t = Form(IDD_BALANCES, 201);
  Column left{7, 5, &t.controls};
  left.Headline(IDC_BAL_HEAD_SUMMARY, "Account Summary");
  left.Line("Morning Excess:", IDC_BAL_MORNING_EXCESS);
  left.Line("Excess Equity:", IDC_BAL_EXCESS_EQUITY);
  left.Line("Overnight Excess:", IDC_BAL_OVERNIGHT_EXCESS);
  left.Line("Fut. Overnight Req.:", IDC_BAL_FUT_OVERNIGHT);
  left.Line("Margin Debit:", IDC_BAL_MARGIN_DEBIT);
  left.Line("Percent Equity:", IDC_BAL_PERCENT_EQUITY);
  left.Line("Account Currency:", IDC_BAL_CURRENCY);
  left.Line("Account Type:", IDC_BAL_ACCOUNT_TYPE);
  ProfitAndLoss(left);
  // The left column ends at 7 + 143 = 150 and this one at 301, within the form's width of 306.
  Column right{158, 5, &t.controls};
  Totals(right);
  right.Line("Shares Today:", IDC_BAL_SHARES, IDC_BAL_SHARES_LABEL, true);
  right.Line("Trades Today:", IDC_BAL_TRADES, IDC_BAL_TRADES_LABEL, true);
  right.Line("Cancels Today:", IDC_BAL_CANCELS, IDC_BAL_CANCELS_LABEL, true);
  return t;
}

ZorDialogTemplate MakeForex() {
  ZorDialogTemplate t = Form(IDD_BALANCES_FX, 181);
  Column left{7, 5, &t.controls};
  left.Headline(IDC_BAL_HEAD_SUMMARY, "Account Summary");
  // The one value set to the left; the others are aligned right.
  left.Line("Approx. Buying Power:", IDC_BAL_BUYING_POWER, kUnnamed, false, true);
  left.Line("Margin Debit:", IDC_BAL_MARGIN_DEBIT);
  left.Line("Excess Equity:", IDC_BAL_EXCESS_EQUITY);
  left.Line("Percent Equity:", IDC_BAL_PERCENT_EQUITY);
  left.Line("Lot Size:", IDC_BAL_OVERNIGHT_EXCESS);
  left.Line("Base Currency:", IDC_BAL_CURRENCY);
  left.Line("Account Type:", IDC_BAL_ACCOUNT_TYPE);
  ProfitAndLoss(left);
  Column right{158, 5, &t.controls};
  Totals(right);
  right.Line("Gross Commissions:", IDC_BAL_COMMISSIONS, kUnnamed, true);
  right.Line("Lots Today:", IDC_BAL_SHARES, IDC_BAL_SHARES_LABEL, true);
  right.Line("Trades Today:", IDC_BAL_TRADES, IDC_BAL_TRADES_LABEL, true);
  right.Line("Cancels Today:", IDC_BAL_CANCELS, IDC_BAL_CANCELS_LABEL, true);
  return t;
}

}  // namespace

const ZorDialogTemplate& BalancesDialog() {
  static const ZorDialogTemplate t = MakeStock();
  return t;
}

const ZorDialogTemplate& BalancesFXDialog() {
  static const ZorDialogTemplate t = MakeForex();
  return t;
}

const ZorMenuTemplate& BalancesMenu() {
  // Entries that open a submenu carry the id 0, as choosing one sends no command.
  static const ZorMenuTemplate menu{
      IDR_BALANCES_MENU,
      {ZorMenuItemTemplate{"Balances",
                           0,
                           MF_POPUP,
                           {ZorMenuItemTemplate{"Select &Account...", ID_BAL_SELECT_ACCOUNT},
                            ZorMenuSeparator(),
                            ZorMenuItemTemplate{"&Admin",
                                                0,
                                                MF_POPUP,
                                                {ZorMenuItemTemplate{"Give &Balance Credit...",
                                                                     ID_BAL_GIVE_BALANCE_CREDIT}}},
                            ZorMenuSeparator(),
                            ZorMenuItemTemplate{"P&references...", ID_BAL_PREFERENCES}}}}};
  return menu;
}
