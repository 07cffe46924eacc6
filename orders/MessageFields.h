// Reads of one field of a message as the dispatcher asks them: present or
// not, and its value in the form wanted (0, 0.0 or "" when absent). Pure.
#pragma once
#include <cstdint>
#include <string>

#include "ZORMessage.h"

namespace orderfields {

// Field ids of order-server messages that the dispatcher and the
// normalisation read or write.
enum : int32_t {
  kToken = 1000,          // client order id
  kSide = 1001,
  kQuantity = 1002,       // of the event: the executed quantity on 'E'
  kSymbol = 1003,
  kPrice = 1004,
  kTimeInForce = 1005,
  kOrderType = 1007,
  kDisplayQty = 1009,
  kOrderNumber = 1010,
  kText = 1011,
  kAccount = 1012,
  kRoute = 1013,
  kCumQty = 1014,
  kPrefMMID = 1016,       // preferenced market maker or destination
  kStopPrice = 1017,
  kAttribute = 1022,
  kTraderId = 1024,
  kDiscretionPrice = 1026,
  kPegDifference = 1027,
  kOrigToken = 1028,
  kEffectiveTime = 1032,
  kSecondaryOrderNo = 1035,
  kDiscretionOffset = 1036,
  kExecInst = 1037,
  kRefOrderNumber = 1038,  // the order number the message refers to in place of 1010
  kLeavesQty = 1043,
  kExpireTime = 1046,
  kEventTime = 1047,
  kServerVersion = 1049,
  kExecId = 1050,
  kCxlRejResponseTo = 1058,
  kFeeAmount = 1059,
  kFeeType = 1060,
  kTradingStatus = 1061,
  kBorrowQty = 1063,
  kRoutingType = 1064,
  kRoutingId = 1065,
  kUrgency = 1066,
  kHeadline = 1067,
  kBusinessRejectReason = 1093,
  kSessionStatus = 1095,
  kOrderStatus = 1099,
  kSubscriptionId = 1101,
  kStrikePrice = 2035,
  kProgressUpper = 2009,
  kProgressLower = 2010,
  kBank = 5000,
  kBranch = 5001,
  kCustomer = 5002,
  kAccountNo = 5003,
  kProgressPos = 5019,
  kLoadingShow = 9921,
  kContractsAhead = 9957,
  kReconnectDelay = 9979,
  kSubCode = 9992,
  kEventText = 9996,
};

// The field's set value, or null when it is absent, unset or a group.
inline const ZORField* Find(const ZORMessage& msg, int32_t fid) {
  ZORField* field = nullptr;
  if (!msg.Lookup(fid, field)) return nullptr;
  const int32_t type = field->GetType();
  return type == ZORField::ftUnset || type == ZORField::ftGroup ? nullptr : field;
}

inline bool Has(const ZORMessage& msg, int32_t fid) { return Find(msg, fid) != nullptr; }

inline std::string Text(const ZORMessage& msg, int32_t fid) {
  std::string out;
  if (const ZORField* field = Find(msg, fid)) field->GetValue(out);
  return out;
}

// Appends the field's text to `out` (nothing when absent): Text without
// the copy.
inline void AppendText(std::string& out, const ZORMessage& msg, int32_t fid) {
  if (const ZORField* field = Find(msg, fid)) field->AppendTo(out);
}

// `to` becomes the field's text ("" when absent) in the storage it has.
inline void AssignText(std::string& to, const ZORMessage& msg, int32_t fid) {
  to.clear();
  AppendText(to, msg, fid);
}

// Present and its text not empty.
inline bool HasText(const ZORMessage& msg, int32_t fid) {
  const ZORField* field = Find(msg, fid);
  if (!field) return false;
  if (field->GetType() == ZORField::ftString) return !field->StringValue().empty();
  return true;
}

// The text equals `value` (absent: no).
inline bool TextIs(const ZORMessage& msg, int32_t fid, const char* value) {
  const ZORField* field = Find(msg, fid);
  if (!field) return false;
  if (field->GetType() == ZORField::ftString) return field->StringValue() == value;
  std::string text;
  field->GetValue(text);
  return text == value;
}

inline int32_t Int(const ZORMessage& msg, int32_t fid, int32_t absent = 0) {
  int32_t out = absent;
  if (const ZORField* field = Find(msg, fid)) field->GetValue(out);
  return out;
}

inline double Double(const ZORMessage& msg, int32_t fid, double absent = 0.0) {
  double out = absent;
  if (const ZORField* field = Find(msg, fid)) field->GetValue(out);
  return out;
}

// Copies fid from `from` when it is there.
inline void CopyIfPresent(ZORMessage& to, const ZORMessage& from, int32_t fid) {
  if (const ZORField* field = Find(from, fid)) to.SetMessageField(fid, *field);
}

}  // namespace orderfields
