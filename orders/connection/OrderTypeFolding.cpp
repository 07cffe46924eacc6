#include "OrderTypeFolding.h"

#include <algorithm>
#include <string>

#include "ZORMessage.h"

namespace {

constexpr int32_t kOrderType = 1007;
constexpr int32_t kText = 1011;
constexpr int32_t kMarket = 1016;
constexpr int32_t kAccount = 1012;
constexpr int32_t kAccountParts[] = {5000, 5001, 5002, 5003};

constexpr OrderTypeFold kFolds[] = {
    {10035, 10032, kText, "COND"},   {10036, 10033, kText, "COND"},   {10037, 10033, kMarket, "OCO"},
    {10038, 10031, kMarket, "OPN"},  {10050, 10030, kText, "TTOLMT"}, {10051, 10031, kText, "TTOMKT"},
    {10052, 10040, kText, "TTORSV"}, {10053, 10032, kText, "TTOSTP"}, {10054, 10030, kText, "TRLLMT"},
    {10055, 10031, kText, "TRLMKT"}, {10056, 10030, kMarket, "OPN"},  {10064, 10030, kText, "STPLMT"},
    {10065, 10032, kText, "TRLSTP"}, {10067, 10033, kText, "TTOSLT"}, {10068, 10033, kText, "TRLSLT"},
};

}  // namespace

std::span<const OrderTypeFold> OrderTypeFolds() { return kFolds; }

void FoldOrderTypeForServer(ZORMessage& message) {
  const char type = message.GetMessageType();
  int32_t given;
  if ((type != 'O' && type != 'T') || !message.GetMessageField(kOrderType, given)) return;
  for (const OrderTypeFold& fold : kFolds)
    if (fold.given == given) {
      message.SetMessageField(kOrderType, fold.sent);
      message.SetMessageField(fold.textField, fold.text);
      return;
    }
}

void WriteAccountForServer(ZORMessage& message) {
  std::string account;
  if (message.GetMessageField(kAccount, account)) {
    if (account.find(';') == std::string::npos) return;
    std::replace(account.begin(), account.end(), ';', ':');
    message.SetMessageField(kAccount, account);
    return;
  }
  ZORField* present;
  if (!message.Lookup(kAccountParts[0], present)) return;
  // The four parts come together; one that is missing stays an empty part.
  std::string part;
  for (int32_t fid : kAccountParts) {
    if (fid != kAccountParts[0]) account += ':';
    if (message.GetMessageField(fid, part)) account += part;
  }
  message.SetMessageField(kAccount, account);
}
