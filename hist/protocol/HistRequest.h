// The request a history data object sends: its parameters, the encoding of
// its start and stop, and the request string. Pure functions; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "HistRecords.h"
#include "com/comtypes.h"

// The longest symbol a data object keeps and its request carries whole.
constexpr size_t kHistMaxSymbol = 31;
// The user name field holds 15 characters, the password field 107.
constexpr size_t kHistMaxUser = 15, kHistMaxPassword = 107;
constexpr size_t kHistMaxRequest = 1000;

struct HistRequestParams {
  std::string symbol;
  int32_t requestId = 0;
  int32_t kind = hkDay;  // HistKind
  int32_t periodOrFilter = 0;
  int32_t start = 0, stop = 0;
  int32_t maxRecords = 0;
};

// The kind sent for a data object of `baseKind` (hkDay, hkMinute, hkTick)
// and symbol: a symbol beginning with '+' adds hkPlusOffset.
int32_t HistRequestKind(int32_t baseKind, std::string_view symbol);
// Start and stop as the kind sends them: day bars (kind 0) as packed dates
// year << 16 | month << 8 | day, both 0 when the start is 0; every other kind
// as seconds since 1970 UTC of the DATE read as UTC, 0 for a DATE of 0.
void EncodeHistRange(int32_t kind, DATE start, DATE stop, int32_t& startOut, int32_t& stopOut);

// The whole request string: head, body and checksum. `passwordDigest` is the
// SHA-256 of the password (64 upper-case hex digits), `program` the file
// name of the running program (cut at a ';'). nullopt when the symbol is
// empty, longer than kHistMaxSymbol or holds a ';', or the user name holds one.
std::optional<std::string> MakeFixSendString(const HistRequestParams& params, std::string_view user,
                                             std::string_view passwordDigest, std::string_view program);
// The checksum field's value: the byte sum modulo 256, 0..255.
int32_t HistChecksum(std::string_view bytes);
// The user name and password as the request record keeps them.
std::string HistUserField(std::string_view user);
std::string HistPasswordField(std::string_view password);
