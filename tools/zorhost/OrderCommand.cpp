/*
 * Parses a typed command line into an OrderCommand. ParseOrderCommand clears the result, splits
 * the text and lets the first word choose between Place and Change, which then pull their words
 * from the same Reader. Problems travel up as text and the first one ends the parse. After a
 * problem the result may be half filled, so it is usable only when the returned string is empty.
 */
#include "OrderCommand.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace {

std::string Lower(std::string_view word) {
  std::string out(word);
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits at white space only. There is no quoting, so an account or route name with a space in it
// cannot be given.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

// The words of one command, read front to back.
class Reader {
 public:
  explicit Reader(std::vector<std::string> words) : m_words(std::move(words)) {}
  bool Done() const { return m_next >= m_words.size(); }
  // Gives an empty string at the end, so a caller that must tell a missing word checks Done first.
  std::string Next() { return Done() ? std::string() : m_words[m_next++]; }

  // The value after `what`; the problem when it is missing.
  std::string Value(const std::string& what, std::string& value) {
    if (Done()) return what + " needs a value";
    value = Next();
    return {};
  }
  std::string Price(const std::string& what, double& value) {
    std::string word;
    if (std::string problem = Value(what, word); !problem.empty()) return problem;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used: "12.5x" stops at the x and is refused. Written as !(value > 0)
    // so that "nan", which from_chars accepts, is refused too.
    if (ec != std::errc() || ptr != end || !(value > 0)) return what + ": '" + word + "' is not a price above 0";
    return {};
  }
  std::string Quantity(const std::string& what, int32_t& value) {
    std::string word;
    if (std::string problem = Value(what, word); !problem.empty()) return problem;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "1.5" stops at the point, and a number above 2147483647 sets ec, so neither passes.
    if (ec != std::errc() || ptr != end || value < 1) return what + ": '" + word + "' is not a whole number above 0";
    return {};
  }

 private:
  std::vector<std::string> m_words;
  size_t m_next = 0;
};

std::string TimeInForce(const std::string& word, int32_t& code) {
  static const struct {
    const char* name;
    int32_t code;
  } kCodes[] = {{"day", 10011}, {"gtc", 10008}, {"ioc", 10010}, {"day+", 10009}, {"gtx", 10014}};
  for (const auto& c : kCodes)
    if (Lower(word) == c.name) {
      code = c.code;
      return {};
    }
  return "tif: '" + word + "' is not day, gtc, ioc, day+ or gtx";
}

// Quantity and symbol come first and in that order; the rest may follow in any order. "buy 100 IBM
// stop-limit 50 50.5 tif gtc" gives type 10033, stop 50, price 50.5 and timeInForce 10008.
std::string Place(Reader& in, OrderCommand& out) {
  if (std::string problem = in.Quantity("the quantity", out.quantity); !problem.empty()) return problem;
  if (in.Done()) return "the symbol is missing";
  // Any word is taken as the symbol, with its case kept: in "buy 100 limit 5" the symbol is
  // "limit" and the 5 is then refused.
  out.symbol = in.Next();
  // Each order type fills its own price fields, so a second type would leave values of the first
  // behind. The other options may be repeated, and the last one given wins.
  bool typed = false;
  while (!in.Done()) {
    const std::string given = in.Next();
    const std::string word = Lower(given);
    std::string problem;
    const bool typeWord = word == "market" || word == "limit" || word == "stop" || word == "stop-limit" || word == "trailing";
    if (typeWord && typed) return "'" + given + "': the order type is given twice";
    typed = typed || typeWord;
    if (word == "market") {
      out.type = 10031;
    } else if (word == "limit") {
      out.type = 10030;
      problem = in.Price("limit", out.price);
    } else if (word == "stop") {
      out.type = 10032;
      problem = in.Price("stop", out.stop);
    } else if (word == "stop-limit") {
      out.type = 10033;
      problem = in.Price("stop-limit", out.stop);
      if (problem.empty()) problem = in.Price("stop-limit", out.price);
    } else if (word == "trailing") {
      out.type = 10034;
      problem = in.Price("trailing", out.offset);
    } else if (word == "tif") {
      std::string value;
      problem = in.Value("tif", value);
      if (problem.empty()) problem = TimeInForce(value, out.timeInForce);
    } else if (word == "account") {
      problem = in.Value("account", out.account);
    } else if (word == "route") {
      problem = in.Value("route", out.route);
    } else {
      return "'" + given + "' is not market, limit, stop, stop-limit, trailing, tif, account or route";
    }
    if (!problem.empty()) return problem;
  }
  return {};
}

std::string Change(Reader& in, OrderCommand& out) {
  if (in.Done()) return "the order number (or last) is missing";
  out.order = in.Next();
  // Brought to lower case because OrderCommander compares with "last" exactly. Other order numbers
  // stay as typed.
  if (Lower(out.order) == "last") out.order = "last";
  if (out.kind == OrderCommand::Kind::Cancel) return in.Done() ? std::string() : "'" + in.Next() + "': a cancel takes only the order";
  while (!in.Done()) {
    const std::string given = in.Next();
    const std::string word = Lower(given);
    std::string problem;
    double value = 0;
    if (word == "quantity") {
      problem = in.Quantity("quantity", out.quantity);
    } else if (word == "price") {
      problem = in.Price("price", value);
      out.newPrice = value;
    } else if (word == "stop") {
      problem = in.Price("stop", value);
      out.newStop = value;
    } else {
      return "'" + given + "' is not quantity, price or stop";
    }
    if (!problem.empty()) return problem;
  }
  // A quantity of 0 can only mean that none was given, since Quantity refuses 0.
  if (out.quantity == 0 && !out.newPrice && !out.newStop) return "a replace needs quantity, price or stop";
  return {};
}

}  // namespace

std::string ParseOrderCommand(std::string_view text, OrderCommand& out) {
  // Starts from the defaults, so a reused object keeps nothing from an earlier command.
  out = OrderCommand{};
  out.text = std::string(text);
  Reader in(Words(text));
  if (in.Done()) return "an empty command";
  const std::string given = in.Next();
  const std::string verb = Lower(given);
  if (verb == "buy" || verb == "sell" || verb == "short") {
    out.side = verb == "buy" ? 10000 : verb == "sell" ? 10001 : 10002;
    return Place(in, out);
  }
  if (verb == "cancel" || verb == "replace") {
    out.kind = verb == "cancel" ? OrderCommand::Kind::Cancel : OrderCommand::Kind::Replace;
    return Change(in, out);
  }
  return "'" + given + "' is not buy, sell, short, cancel or replace";
}
