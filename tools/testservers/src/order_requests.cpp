// The field checks of the client's order requests (35=D new order, 35=F
// cancel, 35=G replace) as they reach the wire: every field the request may
// carry, its form, and the fields that must come together. The order types
// the server knows only in a simpler form arrive as a base 40 with a marker
// text in 58 or 100; the marker tells which further fields belong.
#include <algorithm>
#include <cctype>
#include <set>

#include "parse_whole.h"
#include "testservers/order_desk.h"
#include "testservers/order_server.h"

namespace testservers {

namespace {

enum class Kind { Order, Cancel, Replace };

// The header and trailer tags the server checks itself.
constexpr int32_t kSessionTags[] = {8, 9, 10, 34, 35, 49, 52, 56, 60};

// The body tags each request may carry.
const std::set<int32_t> kOrderTags = {1,   11,  18,  38,  40,  44,  54,  55,  58,    59,    76,    99,   100,
                                      111, 126, 168, 200, 201, 202, 211, 389, 10016, 10022, 10055};
// There is no 40, 44 or 59 here, which is why run() ends early for a cancel.
const std::set<int32_t> kCancelTags = {1, 11, 37, 38, 54, 55, 76, 200, 201, 202, 10017};
// 200, 201 and 202 are absent, so fieldsKnown() faults them in a replace whatever the symbol is.
const std::set<int32_t> kReplaceTags = {1,  11, 18,  37,  38,  40,  44,  54,    55,   58,
                                        59, 76, 99, 100, 111, 211, 389, 10016, 10017};

const char* const kOrderTypes[] = {"1", "2", "3", "4", "5", "B", "P", "V"};
const char* const kSides[] = {"1", "2", "5"};
const char* const kTimesInForce[] = {"0", "1", "2", "3", "6", "G", "H", "M", "T"};
const char* const kForexTimesInForce[] = {"G", "3", "0"};  // GTC, IOC and DAY where allowed
// Single characters, not strings, because instructionsForm() reads 18 one character at a time.
const char instructions[] = {'1', '5', '6', 'w', 'G', 'R'};

// A marker of a folded order type and the 40 it travels with.
struct Marker {
  int32_t tag;
  const char* text;
  const char* type;
};
// A text may have several rows, one for each 40 it can travel with: COND goes with 3 or 4.
// marker() is satisfied by any matching row.
const Marker kMarkers[] = {
    {58, "COND", "3"},   {58, "COND", "4"},   {100, "OCO", "4"},   {100, "OPN", "1"},   {100, "OPN", "2"},
    {58, "TTOLMT", "2"}, {58, "TTOMKT", "1"}, {58, "TTORSV", "2"}, {58, "TTOSTP", "3"}, {58, "TTOSLT", "4"},
    {58, "TRLLMT", "2"}, {58, "TRLMKT", "1"}, {58, "STPLMT", "2"}, {58, "TRLSTP", "3"}, {58, "TRLSLT", "4"},
};
// Kept out of kMarkers because it is tied to no order type; marker() accepts it in a new order
// only.
const char* const kLiquidity = "LIQ:Risk";  // 58 of an administrator's order

template <size_t N>
bool oneOf(const char* const (&values)[N], std::string_view v) {
  // Comparing with a string_view compares the characters; two bare const char* would compare
  // addresses.
  return std::find(std::begin(values), std::end(values), v) != std::end(values);
}

bool isOption(std::string_view symbol) { return !symbol.empty() && symbol[0] == '+'; }
// The length is tested first, so symbol[3] exists. "EUR/USD" has 7 characters and passes.
bool isForex(std::string_view symbol) {
  return (symbol.size() == 7 || symbol.size() == 9) && symbol[3] == '/';
}

// Checks one request and appends every fault it finds to the caller's vector, each prefixed with
// the kind of request. It holds references to the request and the vector, so both must outlive it.
class Checker {
 public:
  Checker(const ReceivedFix& r, Kind kind, std::vector<std::string>& out)
      : r_(r), kind_(kind), out_(out), name_(kind == Kind::Order ? "order" : kind == Kind::Cancel ? "cancel" : "replace") {}

  // need() reports a missing field, while whole(), price() and the other form checks pass over an
  // absent one, so the same gap is not reported again as a bad value.
  void run() {
    fieldsKnown();
    for (int32_t t : required()) need(t);
    accountForm();
    whole(38, 1);
    if (auto side = get(54); side && !oneOf(kSides, *side)) fault("54 is '" + *side + "', not a side (1, 2 or 5)");
    symbolForm();
    options();
    // The checks below depend on 40, which a cancel does not carry.
    if (kind_ == Kind::Cancel) return;
    orderType();
    prices();
    timeInForce();
    marker();
    display();
    instructionsForm();
    tagForm();
    if (kind_ == Kind::Order) newOrderOnly();
  }

 private:
  std::optional<std::string> get(int32_t t) const { return r_.get(t); }
  bool has(int32_t t) const { return get(t).has_value(); }
  // An absent 40 reads as empty text, which equals none of the order types compared below.
  std::string type() const { return get(40).value_or(""); }
  // Empty when the field is absent, so callers can compare it or test its prefix directly.
  std::string markerText(int32_t t) const {
    std::optional<std::string> v = get(t);
    return v ? *v : "";
  }
  void fault(const std::string& text) { out_.push_back(name_ + ": " + text); }

  // 44 is required whatever the order type; prices() lets it be 0 where the type has no limit. 59
  // and 76 are required of a new order only.
  std::vector<int32_t> required() const {
    switch (kind_) {
      case Kind::Order: return {11, 1, 55, 54, 38, 40, 44, 59, 76, 10016};
      case Kind::Cancel: return {11, 37, 1, 55, 54, 38};
      case Kind::Replace: return {11, 37, 1, 55, 54, 38, 40, 44, 10016};
    }
    return {};
  }
  // Only presence counts here. A field with an empty value passes and is left to the form checks.
  void need(int32_t t) {
    if (!has(t)) fault("no " + std::to_string(t));
  }

  void fieldsKnown() {
    const std::set<int32_t>& allowed = kind_ == Kind::Order ? kOrderTags : kind_ == Kind::Cancel ? kCancelTags : kReplaceTags;
    std::set<int32_t> seen;
    for (const auto& [t, value] : r_.message.fields) {
      if (std::find(std::begin(kSessionTags), std::end(kSessionTags), t) != std::end(kSessionTags)) continue;
      // insert() fails for a tag already seen, so a repeat is reported as a repeat even when the
      // tag is not allowed. A tag that appears three times gives two faults.
      if (!seen.insert(t).second) {
        fault(std::to_string(t) + " appears more than once");
      } else if (!allowed.count(t)) {
        fault(std::to_string(t) + " is not a field of a " + (kind_ == Kind::Order ? "new order" : name_));
      }
    }
  }

  // Returns the number only if it is at least floor, otherwise reports the fault itself. With
  // floor 1, a 38 of "0" is faulted as not above 0; with floor 0 the same text passes.
  std::optional<int64_t> whole(int32_t t, int64_t floor) {
    std::optional<std::string> text = get(t);
    if (!text) return std::nullopt;
    std::optional<int64_t> n = parseWhole<int64_t>(*text);
    if (!n || *n < floor) {
      fault(std::to_string(t) + " is '" + *text + "', not a whole number" + (floor > 0 ? " above 0" : floor == 0 ? " of 0 or more" : ""));
      return std::nullopt;
    }
    return n;
  }
  // A price; positive asks for one above 0, else 0 or more.
  std::optional<double> price(int32_t t, bool positive) {
    std::optional<std::string> text = get(t);
    if (!text) return std::nullopt;
    std::optional<double> v = parseWhole<double>(*text);
    if (!v || *v < 0 || (positive && *v <= 0)) {
      fault(std::to_string(t) + " is '" + *text + "', not a price" + (positive ? " above 0" : ""));
      return std::nullopt;
    }
    return v;
  }

  void accountForm() {
    std::optional<std::string> a = get(1);
    if (!a) return;
    // The loop runs one step past the last character so that the final part is closed like the
    // others. "a:b::d" counts 4 parts of which 1 is empty, and is faulted.
    size_t parts = 1, empty = 0, start = 0;
    for (size_t i = 0; i <= a->size(); ++i)
      if (i == a->size() || (*a)[i] == ':') {
        if (i == start) ++empty;
        if (i < a->size()) ++parts;
        start = i + 1;
      }
    if (parts != 4 || empty > 0 || a->find(';') != std::string::npos)
      fault("1 is '" + *a + "', not an account (bank:branch:customer:account)");
  }

  void symbolForm() {
    std::optional<std::string> s = get(55);
    if (!s) return;
    // The cast matters because std::islower is undefined for negative values, which a plain char
    // may hold.
    const bool bad = s->empty() || std::any_of(s->begin(), s->end(), [](char c) {
      return c == ';' || c == '|' || c == ' ' || std::islower(static_cast<unsigned char>(c));
    });
    if (bad) fault("55 is '" + *s + "', not a symbol (upper case, no blanks, ';' or '|')");
  }

  // 200 YYYYMM and 201 put (0) or call (1) belong to options only; 202 to
  // options and the threshold-triggered types (their second trigger).
  void options() {
    const std::string symbol = get(55).value_or("");
    const bool option = isOption(symbol);
    // rfind with position 0 tests the prefix, so this covers all the TTO markers of kMarkers at
    // once.
    const bool thresholdTriggered = markerText(58).rfind("TTO", 0) == 0;
    if (!option) {
      for (int32_t t : {200, 201})
        if (has(t)) fault(std::to_string(t) + " on '" + symbol + "', which is not an option");
      if (has(202) && !thresholdTriggered) fault("202 on '" + symbol + "', which is neither an option nor threshold-triggered");
      price(202, false);
      return;
    }
    // For an option, a replace may not repeat the expiry, the side of the contract or the strike,
    // so there is nothing further to check.
    if (kind_ == Kind::Replace) {
      for (int32_t t : {200, 201, 202})
        if (has(t)) fault(std::to_string(t) + " in a replace");
      return;
    }
    if (kind_ == Kind::Order) {
      need(201);
      need(202);
      if (symbol.size() < 4) fault("55 is '" + symbol + "', too short for an option");
    }
    if (std::optional<std::string> pc = get(201)) {
      // The character before the last is the month letter: below 'M' is a call, from 'M' on a put.
      // "+IBMCE" has 'C' there and expects 201=1; "+IBMOE" has 'O' and expects 0.
      const std::string expected = symbol.size() >= 2 && symbol[symbol.size() - 2] < 'M' ? "1" : "0";
      if (*pc != "0" && *pc != "1")
        fault("201 is '" + *pc + "', not put (0) or call (1)");
      else if (*pc != expected)
        fault("201 is '" + *pc + "', but '" + symbol + "' is a " + (expected == "1" ? "call" : "put"));
    }
    price(202, false);
    if (std::optional<std::string> my = get(200)) {
      // The last two digits are the month: 200513 leaves 13 and is faulted. The year is not
      // limited beyond having four digits' room.
      std::optional<int32_t> n = my->size() == 6 ? parseWhole<int32_t>(*my) : std::nullopt;
      if (!n || *n % 100 < 1 || *n % 100 > 12) fault("200 is '" + *my + "', not an expiry YYYYMM");
    }
  }

  void orderType() {
    std::optional<std::string> t = get(40);
    if (t && !oneOf(kOrderTypes, *t)) fault("40 is '" + *t + "', not an order type the server knows");
  }

  bool limitType() const {
    const std::string t = type();
    return t == "2" || t == "4" || t == "B";
  }
  bool stopType() const { return type() == "3" || type() == "4"; }

  void prices() {
    // Limit types need a price above 0; for the others 0 will do.
    price(44, limitType());
    // 99: the stop types, and the auto-closing stop riding on a limit order.
    const bool stopCarried = stopType() || markerText(58) == "STPLMT";
    if (stopType()) need(99);
    if (has(99) && !stopCarried) fault("99 on an order of type " + type() + " without a stop");
    price(99, true);

    // 211: trailing offsets and triggers.
    const std::string m58 = markerText(58);
    const bool pegged = type() == "P";
    // A pegged order with R in 18 simply follows the market. Without R it is a trailing stop, and
    // then 211 is required and must be above 0.
    const bool trailingStop = pegged && !hasInstruction('R');
    const bool offsetCarried = pegged || m58.rfind("TRL", 0) == 0 || m58.rfind("TTO", 0) == 0 || markerText(100) == "OCO";
    if (trailingStop) need(211);
    if (has(211) && !offsetCarried) fault("211 on an order of type " + type() + " without an offset or trigger");
    price(211, trailingStop || markerText(100) == "OCO");

    // 389: the discretionary offset of a limit order, toward the market.
    if (std::optional<std::string> d = get(389)) {
      std::optional<double> v = parseWhole<double>(*d);
      // For a new order the sign must suit the side: positive for 54=1, negative for the others. A
      // 389 of -0.05 passes with 54=2 and is faulted with 54=1. A replace is spared the sign test
      // but still may not carry 0.
      if (type() != "2") fault("389 on an order of type " + type());
      else if (!v || *v == 0) fault("389 is '" + *d + "', not an offset");
      else if (kind_ == Kind::Order && (get(54) == "1") != (*v > 0))
        fault("389 is '" + *d + "', away from the market for side " + get(54).value_or(""));
    }
  }

  void timeInForce() {
    std::optional<std::string> tif = get(59);
    if (!tif) return;
    // The shorter forex list is consulted only for a value the general list knows, so a bad 59
    // gives one fault, not two.
    if (!oneOf(kTimesInForce, *tif))
      fault("59 is '" + *tif + "', not a time in force");
    else if (isForex(get(55).value_or("")) && !oneOf(kForexTimesInForce, *tif))
      fault("59 is '" + *tif + "', not a time in force for forex");
  }

  void marker() {
    for (int32_t t : {58, 100}) {
      std::optional<std::string> text = get(t);
      if (!text) continue;
      // known asks whether the text is listed for this tag, fits whether it is listed with this 40
      // as well. TRLLMT in 58 with 40=1 is known but does not fit. An unlisted text is a fault in
      // 58 but not in 100.
      const bool known = std::any_of(std::begin(kMarkers), std::end(kMarkers), [&](const Marker& m) {
        return m.tag == t && *text == m.text;
      });
      const bool fits = std::any_of(std::begin(kMarkers), std::end(kMarkers), [&](const Marker& m) {
        return m.tag == t && *text == m.text && type() == m.type;
      });
      if (t == 58 && !known && !(kind_ == Kind::Order && *text == kLiquidity))
        fault("58 is '" + *text + "', not a marker the server knows");
      else if (known && !fits)
        fault(std::to_string(t) + " '" + *text + "' does not go with 40=" + type());
    }
  }

  void display() {
    std::optional<std::string> text = get(111);
    if (!text) return;
    // Reserve orders: limit orders (also under TTORSV) and pegged ones; a
    // pegged order may show nothing.
    const bool pegged = type() == "P";
    if (type() != "2" && !pegged) {
      fault("111 on an order of type " + type());
      return;
    }
    // A new limit order must show at least 1; a pegged order or a replace may give 0. The shown
    // amount must also stay below 38, so a quantity of 100 allows at most 99.
    std::optional<int64_t> shown = whole(111, pegged || kind_ == Kind::Replace ? 0 : 1);
    std::optional<int64_t> quantity = parseWhole<int64_t>(get(38).value_or(""));
    if (shown && quantity && *shown >= *quantity)
      fault("111 is " + *text + ", not below the quantity " + get(38).value_or(""));
  }

  // Searches the raw text, since prices() calls this before instructionsForm() has checked 18.
  bool hasInstruction(char c) const {
    std::string v = get(18).value_or("");
    return v.find(c) != std::string::npos;
  }
  // 18: single characters separated by blanks, each once, each with its kind.
  void instructionsForm() {
    std::optional<std::string> text = get(18);
    if (!text) {
      if (type() == "V") fault("a VWAP order (40=V) without 18");
      return;
    }
    std::string seen;
    bool form = !text->empty();
    // Steps by two: instructions sit at even positions and a blank must follow each but the last.
    // "1 G" passes, while "1G" fails at once because 'G' stands where the blank belongs.
    for (size_t i = 0; form && i < text->size(); i += 2) {
      const char c = (*text)[i];
      form = std::find(std::begin(instructions), std::end(instructions), c) != std::end(instructions) &&
             seen.find(c) == std::string::npos && (i + 1 == text->size() || (*text)[i + 1] == ' ');
      seen += c;
    }
    // "1 " gets through the loop, so the trailing blank is caught here. Empty text has already
    // made form false, so back() is not called on it.
    if (!form || text->back() == ' ') {
      fault("18 is '" + *text + "', not instructions the server knows");
      return;
    }
    const bool vwap = type() == "V";
    // The two sides must agree: 40=V needs 1 or 5, and no other type may hold either. The message
    // depends on which side is missing.
    if (vwap != (hasInstruction('1') || hasInstruction('5')))
      fault(vwap ? "a VWAP order (40=V) without 1 or 5 in 18" : "18 '" + *text + "' holds a VWAP instruction on 40=" + type());
    if (hasInstruction('R') && type() != "P") fault("18 '" + *text + "' holds R (pegged) on 40=" + type());
    if ((hasInstruction('6') || hasInstruction('w')) && !isForex(get(55).value_or("")))
      fault("18 '" + *text + "' holds a forex instruction on '" + get(55).value_or("") + "'");
  }

  // 10016: the host id and one grade '1'-'5'; market orders carry '1', and
  // the kinds the market price does not grade carry '5'.
  void tagForm() {
    std::optional<std::string> tag = get(10016);
    if (!tag) return;
    const char grade = tag->empty() ? '\0' : tag->back();
    // The last character is the grade and the rest the host id: "174" is host 17, grade 4. The
    // size test comes first so that at least one character is left for the host.
    if (tag->size() < 2 || grade < '1' || grade > '5' || !parseWhole<int32_t>(tag->substr(0, tag->size() - 1))) {
      fault("10016 is '" + *tag + "', not a host id and a grade 1-5");
      return;
    }
    const std::string t = type();
    const bool market = t == "1" || t == "5";
    // An ordinary limit order is in neither group and may carry any grade from 1 to 5; with OPN in
    // 100 it must carry 5.
    const bool ungraded = t == "3" || t == "4" || t == "P" || t == "V" || t == "B" || (t == "2" && markerText(100) == "OPN");
    if (market && grade != '1') fault("10016 is '" + *tag + "', a market order's grade is 1");
    if (ungraded && grade != '5') fault("10016 is '" + *tag + "', an order of type " + t + " is graded 5");
  }

  void newOrderOnly() {
    // need() has already reported a missing 76, but it lets an empty one through.
    if (std::optional<std::string> route = get(76); route && route->empty()) fault("76 is empty");
    for (int32_t t : {168, 126})
      if (std::optional<std::string> when = get(t); when && !parseFixUtcTime(*when))
        fault(std::to_string(t) + " is '" + *when + "', not a timestamp");
    if (has(126) && type() != "V") fault("126 (expiry) on an order of type " + type());
    whole(10022, 0);
    // whole() above reports text that is no number or is negative; this line adds only the upper
    // bound, so "-1" and "11" give one fault each.
    if (std::optional<int64_t> speed = parseWhole<int64_t>(get(10022).value_or("")); speed && *speed > 10)
      fault("10022 is '" + *get(10022) + "', not a level 0-10");
    // A length of 4 means that nothing follows "MAT-".
    if (std::optional<std::string> group = get(10055); group && (group->rfind("MAT-", 0) != 0 || group->size() == 4))
      fault("10055 is '" + *group + "', not MAT- and a token");
  }

  const ReceivedFix& r_;
  const Kind kind_;
  std::vector<std::string>& out_;
  const std::string name_;
};

}  // namespace

// An empty result means no fault was found, or that the message is none of the three request
// types.
std::vector<std::string> OrderDesk::faults(const ReceivedFix& r) {
  std::vector<std::string> out;
  if (r.type == "D") Checker(r, Kind::Order, out).run();
  if (r.type == "F") Checker(r, Kind::Cancel, out).run();
  if (r.type == "G") Checker(r, Kind::Replace, out).run();
  return out;
}

}  // namespace testservers
