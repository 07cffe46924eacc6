// The texts of the balances views: money, whole numbers, percent equity, the
// account type, the day's quantity of a forex account and the tooltips of
// the day counters. Pure functions (money and numbers by the utility
// library's formats); any thread.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "win/wintypes.h"
#include "zorcommon/AccountTypeText.h"

// The ZOR_FormatMoney text of the value.
void FormatMoney(double value, std::string& text);
std::string MoneyText(double value);
// ZOR_FormatLong: grouped by three.
std::string LongText(LONG value);
// The ratio times 100 with two decimals and "%" ("100.00%").
std::string PercentEquityText(double ratio);
// An administrator's suffix: " [plan, routing id]".
std::string AdminAccountSuffix(double commissionPlan, const std::string& routingId);
// An administrator logs in with customer type 30023 or 30024.
bool IsAdminCustomerType(LONG customerType);
// The day's quantity of a forex account: in lots (the quantity over the lot
// size, up to two decimals) or grouped units. A lot size that is not
// positive has no lots: the units are shown then.
std::string DayQuantityText(LONG quantity, BOOL inLots, LONG lotSize);
// One line "route:count" per route, in order, at most `room` characters.
std::string CounterTipText(const std::vector<std::pair<std::string, LONG>>& routeCounts, size_t room = 79);
