// Feeds arbitrary bytes to the history reply reader: the header scan over
// every cut of the bytes into two reads, then the payload decoder of each
// kind. An odd first byte makes the rest the text of a payload compressed
// here, so the fuzzer reaches the record lines at once. A failed check
// aborts, which libFuzzer reports as a crash.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "HistPayload.h"
#include "HistReplyHeader.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "history reply check failed: %s\n", what);
  std::abort();
}

template <class Record>
void DecodeOne(const std::vector<uint8_t>& payload, uint32_t count) {
  std::vector<Record> records;
  const enumHistErrorType e = DecodeHistPayload<Record>(payload.data(), payload.size(), records);
  Require(e == errNoError || e == errClientSideParsing || e == errClientSideDecompress ||
              e == errClientSideMemoryAlloc,
          "decoder error code");
  Require(records.size() <= count, "more records than announced");
  Require(e == errNoError || records.empty(), "records with a failure");
}

void DecodeAll(const std::vector<uint8_t>& payload) {
  const uint32_t count = payload.size() < kHistPayloadHead
                             ? 0
                             : payload[8] | payload[9] << 8 | payload[10] << 16 | static_cast<uint32_t>(payload[11]) << 24;
  DecodeOne<Kq_TICK>(payload, count);
  DecodeOne<Kq_MINBAR>(payload, count);
  DecodeOne<Kq_DAYBAR>(payload, count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  if (data[0] & 1) {
    // Text lines: four bytes of count, then the text.
    if (size < 5) return 0;
    uLongf packed = compressBound(static_cast<uLong>(size - 5));
    std::vector<uint8_t> payload(kHistPayloadHead + packed);
    if (compress(payload.data() + kHistPayloadHead, &packed, data + 5, static_cast<uLong>(size - 5)) != Z_OK) return 0;
    payload.resize(kHistPayloadHead + packed);
    for (int i = 0; i < 4; ++i) payload[8 + i] = data[1 + i] % 64;  // small counts, so the text decides
    DecodeAll(payload);
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  HistReplyHeader whole;
  const HistHeaderScan scan = ScanHistReplyHeader(bytes, whole);
  Require(scan != HistHeaderScan::Incomplete || bytes.size() < kHistMaxHeader, "incomplete past the bound");
  // However the bytes arrive, the first read that completes the header
  // finds the same one.
  for (size_t cut = 0; cut < bytes.size() && cut <= kHistMaxHeader; ++cut) {
    HistReplyHeader part;
    const HistHeaderScan s = ScanHistReplyHeader(bytes.substr(0, cut), part);
    if (s == HistHeaderScan::Incomplete) continue;
    Require(s == scan, "a prefix scans otherwise than the whole");
    if (s == HistHeaderScan::Complete)
      Require(part.length == whole.length && part.payloadLength == whole.payloadLength, "a prefix finds another header");
    break;
  }
  if (scan != HistHeaderScan::Complete) return 0;
  Require(whole.length <= kHistMaxHeader && whole.length <= bytes.size(), "header length");
  Require(whole.payloadLength <= kHistMaxPayload && whole.symbol.size() <= 23, "header bounds");
  const size_t have = std::min<size_t>(bytes.size() - whole.length, whole.payloadLength);
  DecodeAll(std::vector<uint8_t>(data + 1 + whole.length, data + 1 + whole.length + have));
  return 0;
}
