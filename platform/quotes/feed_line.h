// One line of the quote feed protocol (docs/quote-feed.md): a verb and
// key=value tokens with percent-encoded values and locale-free numbers.
// Plain value; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorquotes {

class FeedLine {
 public:
  FeedLine() = default;
  explicit FeedLine(std::string verb) : m_verb(std::move(verb)) {}

  const std::string& Verb() const { return m_verb; }

  FeedLine& Add(std::string key, std::string_view value);
  FeedLine& Add(std::string key, int32_t value);

  // A missing key reads as empty text or 0; so does a number that does not
  // parse. Whole numbers given with a fraction are cut towards zero and
  // clamped to the 32-bit range.
  bool Has(std::string_view key) const;
  std::string Text(std::string_view key) const;
  int32_t Integer(std::string_view key) const;
  double Number(std::string_view key) const;

  // The wire form, "\n" included.
  std::string Encode() const;
  // Decodes one line without its "\n" (a trailing "\r" is dropped). Tokens
  // without "=" are skipped; nullopt for a line with no verb.
  static std::optional<FeedLine> Parse(std::string_view line);

 private:
  const std::string* Find(std::string_view key) const;

  std::string m_verb;
  std::vector<std::pair<std::string, std::string>> m_values;
};

}  // namespace zorquotes
