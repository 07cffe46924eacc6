// Parser: a text cut into fields at a separator, one field per GetNext; a
// line feed ends the fields (it stays unread, so every later field is
// empty). Owns a copy of the text; one thread at a time. Nothing in the
// module calls it.
#pragma once
#include <string>

class Parser {
 public:
  // A null text is an empty one.
  Parser(const char* text, char separator);

  // The characters up to the separator, a line feed or the end; the
  // position passes the separator only. Empty at the end or the line feed.
  std::string GetNext();
  // The text from the position to the end, which becomes the position.
  std::string GetRemaining();

 private:
  const char m_separator;
  const std::string m_text;
  size_t m_position = 0;
};
