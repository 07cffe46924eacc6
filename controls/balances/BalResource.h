// Ids of the balances control's dialogs, controls, menu and commands.
#pragma once

constexpr int IDD_BALANCES = 101;     // stock, option and futures accounts
constexpr int IDD_BALANCES_FX = 109;  // forex accounts
constexpr int IDR_BALANCES_MENU = 150;

// Both forms use the same id for a value they share, so one id finds it in either. Morning excess
// and the futures requirement are only on the stock form, buying power and commissions only on the
// forex one.
constexpr int IDC_BAL_MORNING_EXCESS = 210;
constexpr int IDC_BAL_BUYING_POWER = 215;
constexpr int IDC_BAL_REALIZED = 219;
constexpr int IDC_BAL_ACCOUNT_VALUE = 225;
constexpr int IDC_BAL_TRADES_LABEL = 228;
constexpr int IDC_BAL_TRADES = 229;
constexpr int IDC_BAL_CANCELS = 231;
// Labelled as shares in the stock form and as lots in the forex form.
constexpr int IDC_BAL_SHARES = 232;
constexpr int IDC_BAL_UNREALIZED = 233;
constexpr int IDC_BAL_COMMISSIONS = 234;
constexpr int IDC_BAL_LONG_MV = 236;
constexpr int IDC_BAL_MARGIN_DEBIT = 238;
constexpr int IDC_BAL_PERCENT_EQUITY = 239;
constexpr int IDC_BAL_CASH = 241;
constexpr int IDC_BAL_SHARES_LABEL = 242;
constexpr int IDC_BAL_HEAD_SUMMARY = 243;
constexpr int IDC_BAL_HEAD_PNL = 244;
constexpr int IDC_BAL_HEAD_TOTALS = 245;
constexpr int IDC_BAL_TOTAL_PNL = 246;
constexpr int IDC_BAL_ACCOUNT_TYPE = 250;
constexpr int IDC_BAL_CREDIT = 251;
constexpr int IDC_BAL_CANCELS_LABEL = 252;
constexpr int IDC_BAL_EXCESS_EQUITY = 253;
constexpr int IDC_BAL_OVERNIGHT_EXCESS = 254;  // the lot size in the forex layout
constexpr int IDC_BAL_FUT_OVERNIGHT = 255;
constexpr int IDC_BAL_SHORT_MV = 257;
constexpr int IDC_BAL_CURRENCY = 263;

// WM_COMMAND carries the id in its low 16 bits, so these must stay below 65536. Those above 32767
// turn negative if kept in a signed short.
constexpr unsigned ID_BAL_SELECT_ACCOUNT = 32842;
constexpr unsigned ID_BAL_PREFERENCES = 32770;
constexpr unsigned ID_BAL_GIVE_BALANCE_CREDIT = 32844;
