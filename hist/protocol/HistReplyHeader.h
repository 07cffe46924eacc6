// The reply header of the history server: recognised in the bytes received
// so far, which may hold only part of it or run on into the payload. Only
// the header itself (through the ';' that ends field 10) is searched for
// tags. Pure; any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The header, field 10 included, lies within the first kHistMaxHeader bytes.
constexpr size_t kHistMaxHeader = 1000;
// The largest payload (tag 95) accepted.
constexpr uint32_t kHistMaxPayload = 64u << 20;

struct HistReplyHeader {
  size_t length = 0;  // bytes of the header; the payload follows
  std::string symbol;          // tag 55, at most 23 characters kept
  int32_t requestId = 0;       // tag 561, 0 when absent
  int32_t kind = 0;            // tag 562
  int32_t serverError = 0;     // tag 571
  uint32_t payloadLength = 0;  // tag 95
};

enum class HistHeaderScan { Incomplete, Complete, Rejected };

// Complete fills `out`; Incomplete: more bytes are needed (never once
// kHistMaxHeader bytes are at hand); Rejected: not a reply header.
HistHeaderScan ScanHistReplyHeader(std::string_view received, HistReplyHeader& out);
