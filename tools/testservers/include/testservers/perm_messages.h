// Builders of the messages the permission server sends, and the field ids of
// both directions. Pure functions; any thread.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testservers/native_message.h"

namespace testservers {

namespace permfid {
inline constexpr int32_t User = 100;
inline constexpr int32_t DenyReason = 103;
inline constexpr int32_t PrefsXml = 104;
inline constexpr int32_t QuoteAddress = 105;
inline constexpr int32_t OrderAddress = 106;
inline constexpr int32_t OtherUser = 107;
inline constexpr int32_t NewsText = 114;
inline constexpr int32_t Code = 115;  // deny code; news severity
inline constexpr int32_t NewsEvent = 116;
inline constexpr int32_t NewsTime = 117;
inline constexpr int32_t ServerTime = 118;
inline constexpr int32_t NewsDate = 120;
inline constexpr int32_t RouteInfo = 121;
inline constexpr int32_t HostProgramVersion = 122;
inline constexpr int32_t HostId = 123;
inline constexpr int32_t HostVersion = 124;
inline constexpr int32_t CustomerType = 125;
inline constexpr int32_t HotKeysXml = 126;
inline constexpr int32_t Contracts = 130;  // also the symbol data XML of 'S'
inline constexpr int32_t TradePermissions = 131;
inline constexpr int32_t OrderTarget = 132;
inline constexpr int32_t Password = 133;
inline constexpr int32_t ClientOptions = 135;
inline constexpr int32_t Currency = 136;
inline constexpr int32_t SpotRate = 137;
inline constexpr int32_t NewsUtcTime = 139;
inline constexpr int32_t SymbolDataChecksum = 140;
inline constexpr int32_t PrefsChecksum = 141;
inline constexpr int32_t RoutePermsXml = 142;
inline constexpr int32_t RoutePermsChecksum = 143;
inline constexpr int32_t HistoryAddress = 144;
inline constexpr int32_t ConfigKind = 147;
inline constexpr int32_t ErrorText = 1011;
inline constexpr int32_t Window = 1071;
inline constexpr int32_t FirstControl = 6000;  // 6000 to 6013: control limits
}  // namespace permfid

inline constexpr int32_t kCriticalDeny = 30001;
inline constexpr int32_t kImportUserGroups = 30075;
// Customer types of the login acknowledgement that make a user an administrator.
inline constexpr int32_t kCustomerAdmin = 30023;
inline constexpr int32_t kCustomerDVPAdmin = 30024;
inline constexpr int32_t kServerControl = 30012;

namespace permmsg {

// 'G': the three server addresses, target "ORDS1", no permissions or client
// options, customer type 30021 and the current time as server time.
NativeMessage acknowledgement(const std::string& quote = "127.0.0.1", const std::string& order = "127.0.0.1",
                              const std::string& history = "127.0.0.1");
// 'D' with the reason, and the deny code when given.
NativeMessage denial(std::string_view reason, std::optional<int32_t> code = std::nullopt);
// 'I' with the text and what is given of event code, severity and FIX UTC time.
NativeMessage news(std::string_view text, std::optional<int32_t> event = std::nullopt,
                   std::optional<int32_t> severity = std::nullopt,
                   std::optional<std::string> fixUtcTime = std::nullopt);
// 'M': control kind (6000 to 6013) to its limit (-1 unlimited).
NativeMessage controlLimits(const std::map<int32_t, int32_t>& limits);
// 'R': route permissions, sent as they are.
NativeMessage routePermissions(std::string_view xml);
// 'K': the hot keys, each ";" written as "%26%".
NativeMessage hotKeys(std::string_view xml);
// 'S': the symbol data document.
NativeMessage symbolData(std::string_view xml);
// '0': the contract list joined by "^".
NativeMessage futuresConfig(const std::vector<std::string>& contracts);
// 'Q' answering an import request: the other user's preferences (";" as
// "%26%") or, without them, an error text.
NativeMessage importReply(std::string_view otherUser, std::optional<std::string> prefsXml,
                          std::string_view error, int32_t window);
// '9' answering a heartbeat.
NativeMessage heartbeatAnswer();

}  // namespace permmsg

}  // namespace testservers
