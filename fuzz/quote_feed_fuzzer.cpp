// Feeds arbitrary bytes to the quote server's side of the feed, as its
// connection hands them over: cut into lines (reads of the sizes the first
// two bytes give), each line decoded, and what the server does with a
// quote, a print or a level-2 size done with it: the cache and the records
// its subscribers get. A decoded line must encode to a text that decodes to
// the same line. A failed check aborts, which libFuzzer reports as a crash.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "feed_line.h"
#include "feed_line_reader.h"
#include "feed_values.h"
#include "quote_cache.h"
#include "quote_records.h"

namespace {

using namespace zorquotes;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "quote feed check failed: %s\n", what);
  std::abort();
}

void Quote(QuoteCache& cache, const FeedLine& line, bool live) {
  const QuoteValues q = QuoteValues::FromLine(line);
  cache.StoreQuote(q, live);
  Require(cache.Quote(q.symbol, live).has_value(), "the stored quote is found");
  QUOTERECORD record{};
  FillQuoteRecord(q, cache.IntradayBorrow(q.symbol), &record);
  FreeRecord(record);
  OPTIONSRECORD options{};
  FillOptionsRecord(q, &options);
  SysFreeString(options.bstrSymbol);
}

void Handle(QuoteCache& cache, const FeedLine& line) {
  const std::string& verb = line.Verb();
  if (verb == "Q" || verb == "S") {
    Quote(cache, line, verb == "Q");
  } else if (verb == "N") {
    cache.ClearBook(line.Text("sym"));
  } else if (verb == "T") {
    TSRECORD record{};
    FillPrintRecord(PrintValues::FromLine(line), &record);
    FreeRecord(record);
  } else if (verb == "D") {
    const DepthValues d = DepthValues::FromLine(line);
    if (d.side != kFeedBid && d.side != kFeedAsk) return;
    cache.StoreDepth(d);
    // A neighbour within the price tolerance may answer for the level.
    if (d.size > 0) Require(cache.DepthSize(d.symbol, d.price, d.side) > 0, "a stored size is found");
    LEVEL2RECORD record{};
    FillLevel2Record(d, 1700000000.0, &record);
    FreeRecord(record);
  } else if (verb == "LOGON" || verb == "DENY") {
    cache.ClearFeedData();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  const size_t reads[2] = {1 + size_t{data[0]} * 16, 1 + size_t{data[1]}};
  const char* stream = reinterpret_cast<const char*>(data + 2);
  const size_t length = size - 2;
  QuoteCache cache;
  cache.SetIntradayBorrow("IBM", 0.25);
  FeedLineReader reader;
  for (size_t at = 0, r = 0; at < length; ++r) {
    const size_t n = std::min(reads[r % 2], length - at);
    reader.Append(stream + at, n);
    at += n;
    std::string_view text;
    for (FeedLineReader::Status status; (status = reader.Next(text)) != FeedLineReader::Status::kNeedMore;) {
      if (status == FeedLineReader::Status::kTooLong) return 0;  // the connection ends
      Require(text.size() < FeedLineReader::kMaxLine && text.find('\n') == std::string_view::npos, "one line");
      const auto line = FeedLine::Parse(text);
      if (!line) continue;
      const std::string encoded = line->Encode();
      const auto again = FeedLine::Parse(std::string_view(encoded).substr(0, encoded.size() - 1));
      Require(again && again->Encode() == encoded, "a decoded line encodes to itself");
      Handle(cache, *line);
    }
  }
  return 0;
}
