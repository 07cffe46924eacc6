/*
 * Turns the numbers of the balances views into display text and holds no state. The two ZOR_
 * formats write into a local buffer that is copied into a string, so the results belong to the
 * caller.
 */
#include "BalTexts.h"

#include <cstdio>

#include "zddll.h"
#include "zorcommon/NumberText.h"

void FormatMoney(double value, std::string& text) {
  char buffer[64] = {};
  ZOR_FormatMoney(value, buffer, 63);
  text = buffer;
}

std::string MoneyText(double value) {
  std::string text;
  FormatMoney(value, text);
  return text;
}

std::string LongText(LONG value) {
  char buffer[64] = {};
  ZOR_FormatLong(value, buffer, 63);
  return buffer;
}

std::string PercentEquityText(double ratio) { return ZorFixedText(ratio * 100, 2) + "%"; }

std::string AdminAccountSuffix(double commissionPlan, const std::string& routingId) {
  return " [" + ZorGText(commissionPlan) + ", " + routingId + "]";
}

bool IsAdminCustomerType(LONG customerType) { return customerType == 30023 || customerType == 30024; }

std::string DayQuantityText(LONG quantity, BOOL inLots, LONG lotSize) {
  if (!inLots || lotSize <= 0) return LongText(quantity);
  // With a lot size of 100000, 150000 units give "1.50" and then "1.5", and 300000 give "3.00",
  // "3." and "3".
  std::string text = ZorFixedText(static_cast<double>(quantity) / lotSize, 2);
  // Whole and half lots read as such: "3", "1.5".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string CounterTipText(const std::vector<std::pair<std::string, LONG>>& routeCounts, size_t room) {
  std::string text;
  for (const auto& [route, count] : routeCounts) {
    if (!text.empty()) text += "\n";
    text += route + ":" + std::to_string(count);
  }
  // The cut may fall inside a line; the default of 79 leaves room for a terminator in an
  // 80-character buffer.
  if (text.size() > room) text.resize(room);
  return text;
}
