// Cuts the bytes the quote feed sends into lines (docs/quote-feed.md): each
// ends in "\n" and is at most kMaxLine bytes with it. One reader per
// connection, used by that connection's thread only.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zorquotes {

class FeedLineReader {
 public:
  // The largest line the feed may send, its "\n" counted; a longer one ends
  // the connection.
  static constexpr size_t kMaxLine = 4096;

  enum class Status {
    kLine,      // `line` holds one, without its "\n"
    kNeedMore,  // no whole line buffered
    kTooLong,   // a line is longer than kMaxLine: the stream cannot go on
  };

  // Adds received bytes; the lines returned earlier are no longer valid.
  void Append(const char* bytes, size_t n);
  // The next line; `line` points into the reader until the next Append.
  Status Next(std::string_view& line);

 private:
  std::string m_input;  // bytes received, from the first unread line on
  size_t m_start = 0;   // the first byte not yet returned
};

}  // namespace zorquotes
