// Field ids of the permission-server messages, both directions.
#pragma once
#include <cstdint>

namespace permfid {
constexpr int32_t kUser = 100;
constexpr int32_t kDenyReason = 103;
constexpr int32_t kPrefsXml = 104;
constexpr int32_t kQuoteAddress = 105;
constexpr int32_t kOrderAddress = 106;
constexpr int32_t kOtherUser = 107;
constexpr int32_t kNewsText = 114;
constexpr int32_t kCode = 115;  // deny code; news severity
constexpr int32_t kNewsEvent = 116;
constexpr int32_t kNewsTime = 117;
constexpr int32_t kServerTime = 118;
constexpr int32_t kNewsDate = 120;
constexpr int32_t kRouteInfo = 121;
constexpr int32_t kHostProgramVersion = 122;
constexpr int32_t kHostId = 123;
constexpr int32_t kHostVersion = 124;
constexpr int32_t kCustomerType = 125;
constexpr int32_t kHotKeysXml = 126;
constexpr int32_t kContracts = 130;  // also the symbol data of 'S'
constexpr int32_t kTradePermissions = 131;
constexpr int32_t kOrderTarget = 132;
constexpr int32_t kPassword = 133;
constexpr int32_t kClientOptions = 135;
constexpr int32_t kCurrency = 136;
constexpr int32_t kSpotRate = 137;
constexpr int32_t kNewsUtcTime = 139;
constexpr int32_t kSymbolDataChecksum = 140;
constexpr int32_t kPrefsChecksum = 141;
constexpr int32_t kRoutePermsXml = 142;
constexpr int32_t kRoutePermsChecksum = 143;
constexpr int32_t kHistoryAddress = 144;
constexpr int32_t kConfigKind = 147;
constexpr int32_t kErrorText = 1011;
constexpr int32_t kWindow = 1071;
constexpr int32_t kFirstControl = 6000;  // 6000 to 6013: control limits
constexpr int32_t kLastControl = 6013;
}  // namespace permfid

constexpr int32_t kCriticalDenyCode = 30001;
constexpr int32_t kServerControlEvent = 30012;
// The alert the manager adds when a server connection opens or closes.
constexpr int32_t kConnectionAlert = 30014;
constexpr int32_t kConnectionAlertSeverity = 30000;
constexpr int32_t kImportUserGroupsKind = 30075;
