// The order desk's field checks of new orders, cancels and replaces as the
// client's encoding puts them on the wire: every kind of order the client
// sends passes, and each fault is named by its field.
#include <gtest/gtest.h>

#include <algorithm>

#include "testservers/order_server.h"

namespace testservers {
namespace {

using Fields = std::vector<FixField>;

const char* const kAccount = "DEMO:01:C100:A1001";

// The request as the server reads it off the wire.
ReceivedFix received(std::string type, const Fields& body) {
  FixMessage m(std::move(type));
  for (const auto& [t, v] : body) m.add(t, v);
  std::string line = encodeFix(m, FixHeader{kOrderTestUser, kOrderTestTarget, 2, {}});
  line.pop_back();
  ReceivedFix r;
  r.line = line;
  r.message = parseFix(line);
  r.type = r.message.type();
  return r;
}

// body with the given fields set (added when absent) and "-" values removed.
Fields with(Fields body, const Fields& changes) {
  for (const auto& [t, v] : changes) {
    auto it = std::find_if(body.begin(), body.end(), [t = t](const FixField& f) { return f.first == t; });
    if (v == "-") {
      if (it != body.end()) body.erase(it);
    } else if (it != body.end()) {
      it->second = v;
    } else {
      body.emplace_back(t, v);
    }
  }
  return body;
}

const Fields kLimit = {{11, "1a-demo-1"}, {1, kAccount}, {55, "XYZ"},  {54, "1"},  {38, "100"},
                       {40, "2"},         {44, "10.5"},  {59, "0"},    {76, "DEMO"}, {10016, "253"}};
const Fields kCancel = {{11, "1a-demo-2"}, {37, "7"}, {1, kAccount}, {55, "XYZ"}, {54, "1"}, {38, "100"}, {76, "DEMO"}};
const Fields kReplace = {{11, "1a-demo-3"}, {37, "7"},  {1, kAccount}, {55, "XYZ"},   {54, "1"},
                         {38, "200"},       {40, "2"},  {44, "10.25"}, {76, "DEMO"},  {10016, "252"}};

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : "; ") + t;
  return out;
}

TEST(OrderRequests, EveryKindOfOrderTheClientSendsPasses) {
  struct Case {
    const char* name;
    const char* type;  // 35
    Fields body;
  } const cases[] = {
      {"limit", "D", kLimit},
      {"market with the reference price", "D", with(kLimit, {{40, "1"}, {44, "10.6"}, {10016, "251"}})},
      {"market without a quote", "D", with(kLimit, {{40, "1"}, {44, "0"}, {10016, "-11"}})},
      {"stop", "D", with(kLimit, {{40, "3"}, {44, "0"}, {99, "9.5"}, {10016, "255"}})},
      {"stop limit", "D", with(kLimit, {{40, "4"}, {99, "9.5"}, {10016, "255"}})},
      {"trailing stop", "D", with(kLimit, {{40, "P"}, {44, "0"}, {211, ".25"}, {10016, "255"}})},
      {"pegged", "D", with(kLimit, {{40, "P"}, {44, "0"}, {18, "R"}, {10016, "255"}})},
      {"pegged reserve", "D", with(kLimit, {{40, "P"}, {44, "0"}, {18, "R"}, {111, "10"}, {10016, "255"}})},
      {"VWAP until a time", "D",
       with(kLimit, {{40, "V"}, {18, "5"}, {126, "20261231-20:00:00"}, {168, "20261231-15:00:00"}, {10016, "255"}})},
      {"reserve", "D", with(kLimit, {{111, "10"}})},
      {"discretionary buy", "D", with(kLimit, {{389, "0.1"}})},
      {"discretionary sell", "D", with(kLimit, {{54, "2"}, {389, "-0.1"}})},
      {"all or none", "D", with(kLimit, {{18, "G"}})},
      {"market on open", "D", with(kLimit, {{40, "1"}, {100, "OPN"}, {10016, "251"}})},
      {"limit on open", "D", with(kLimit, {{100, "OPN"}, {10016, "255"}})},
      {"market on close", "D", with(kLimit, {{40, "5"}, {10016, "251"}})},
      {"limit on close", "D", with(kLimit, {{40, "B"}, {10016, "255"}})},
      {"conditional stop", "D", with(kLimit, {{40, "3"}, {99, "9.5"}, {58, "COND"}, {10016, "255"}})},
      {"one cancels other", "D", with(kLimit, {{40, "4"}, {99, "9.5"}, {211, "11"}, {100, "OCO"}, {10016, "255"}})},
      {"threshold-triggered limit", "D", with(kLimit, {{58, "TTOLMT"}, {211, "11"}, {202, "9"}})},
      {"threshold-triggered reserve", "D", with(kLimit, {{58, "TTORSV"}, {111, "10"}, {211, "11"}, {202, "9"}})},
      {"auto-closing trailing market", "D", with(kLimit, {{40, "1"}, {58, "TRLMKT"}, {211, "0.5"}, {10016, "251"}})},
      {"auto-closing stop", "D", with(kLimit, {{58, "STPLMT"}, {99, "9"}})},
      {"option call", "D", with(kLimit, {{55, "+XYZAB"}, {200, "200909"}, {201, "1"}, {202, "25"}})},
      {"option put without expiry", "D", with(kLimit, {{55, "+XYZNA"}, {201, "0"}, {202, "25"}})},
      {"sell short", "D", with(kLimit, {{54, "5"}})},
      {"forex good till cancel trading through", "D", with(kLimit, {{55, "EUR/USD"}, {59, "G"}, {18, "w"}})},
      {"forex pay no points", "D", with(kLimit, {{55, "EUR/USD"}, {59, "3"}, {18, "6 w"}})},
      {"administrator", "D", with(kLimit, {{58, "LIQ:Risk"}})},
      {"multi-account, price versus speed, market maker", "D",
       with(kLimit, {{10055, "MAT-1a-demo-9"}, {10022, "7"}, {100, "NITE"}})},
      {"cancel", "F", kCancel},
      {"cancel of a replaced option", "F", with(kCancel, {{55, "+XYZAB"}, {10017, "3"}, {200, "200909"}, {201, "1"}, {202, "25"}})},
      {"replace", "G", kReplace},
      {"replace keeping the time in force", "G", with(kReplace, {{59, "G"}})},
      {"replace of a stop", "G", with(kReplace, {{40, "3"}, {99, "9"}, {44, "9"}, {10016, "255"}})},
      {"replace of a folded type", "G", with(kReplace, {{40, "2"}, {100, "OPN"}, {10016, "255"}, {10017, "3"}})},
  };
  for (const Case& c : cases) EXPECT_EQ(joined(OrderDesk::faults(received(c.type, c.body))), "") << c.name;
}

TEST(OrderRequests, EachFaultIsNamedByItsField) {
  struct Case {
    const char* type;  // 35
    Fields body;
    const char* fault;  // the first one
  } const cases[] = {
      {"D", with(kLimit, {{1, "DEMO;01;C100;A1001"}}), "order: 1 is 'DEMO;01;C100;A1001', not an account (bank:branch:customer:account)"},
      {"D", with(kLimit, {{1, "DEMO:01::A1001"}}), "order: 1 is 'DEMO:01::A1001', not an account (bank:branch:customer:account)"},
      {"D", with(kLimit, {{76, "-"}}), "order: no 76"},
      {"D", with(kLimit, {{10016, "-"}}), "order: no 10016"},
      {"D", with(kLimit, {{207, "N"}}), "order: 207 is not a field of a new order"},
      {"D", with(kLimit, {{54, "10003"}}), "order: 54 is '10003', not a side (1, 2 or 5)"},
      {"D", with(kLimit, {{38, "100.5"}}), "order: 38 is '100.5', not a whole number above 0"},
      {"D", with(kLimit, {{55, "xyz"}}), "order: 55 is 'xyz', not a symbol (upper case, no blanks, ';' or '|')"},
      {"D", with(kLimit, {{40, "10035"}}), "order: 40 is '10035', not an order type the server knows"},
      {"D", with(kLimit, {{59, "10008"}}), "order: 59 is '10008', not a time in force"},
      {"D", with(kLimit, {{55, "EUR/USD"}, {59, "1"}}), "order: 59 is '1', not a time in force for forex"},
      {"D", with(kLimit, {{40, "3"}, {10016, "255"}}), "order: no 99"},
      {"D", with(kLimit, {{99, "9"}}), "order: 99 on an order of type 2 without a stop"},
      {"D", with(kLimit, {{40, "P"}, {10016, "255"}}), "order: no 211"},
      {"D", with(kLimit, {{211, "1"}}), "order: 211 on an order of type 2 without an offset or trigger"},
      {"D", with(kLimit, {{389, "-0.1"}}), "order: 389 is '-0.1', away from the market for side 1"},
      {"D", with(kLimit, {{40, "V"}, {10016, "255"}}), "order: a VWAP order (40=V) without 18"},
      {"D", with(kLimit, {{18, "1"}}), "order: 18 '1' holds a VWAP instruction on 40=2"},
      {"D", with(kLimit, {{40, "V"}, {18, "G"}, {10016, "255"}}), "order: a VWAP order (40=V) without 1 or 5 in 18"},
      {"D", with(kLimit, {{18, "R"}}), "order: 18 'R' holds R (pegged) on 40=2"},
      {"D", with(kLimit, {{18, "GG"}}), "order: 18 is 'GG', not instructions the server knows"},
      {"D", with(kLimit, {{18, "6"}}), "order: 18 '6' holds a forex instruction on 'XYZ'"},
      {"D", with(kLimit, {{58, "TTOMKT"}}), "order: 58 'TTOMKT' does not go with 40=2"},
      {"D", with(kLimit, {{58, "Hello"}}), "order: 58 is 'Hello', not a marker the server knows"},
      {"D", with(kLimit, {{100, "OCO"}}), "order: 100 'OCO' does not go with 40=2"},
      {"D", with(kLimit, {{111, "100"}}), "order: 111 is 100, not below the quantity 100"},
      {"D", with(kLimit, {{111, "0"}}), "order: 111 is '0', not a whole number above 0"},
      {"D", with(kLimit, {{40, "1"}, {111, "10"}, {10016, "251"}}), "order: 111 on an order of type 1"},
      {"D", with(kLimit, {{55, "+XYZAB"}, {202, "25"}}), "order: no 201"},
      {"D", with(kLimit, {{55, "+XYZAB"}, {201, "0"}, {202, "25"}}), "order: 201 is '0', but '+XYZAB' is a call"},
      {"D", with(kLimit, {{55, "+XYZAB"}, {201, "1"}, {202, "25"}, {200, "200913"}}), "order: 200 is '200913', not an expiry YYYYMM"},
      {"D", with(kLimit, {{55, "+XY"}, {201, "1"}, {202, "25"}}), "order: 55 is '+XY', too short for an option"},
      {"D", with(kLimit, {{200, "200909"}}), "order: 200 on 'XYZ', which is not an option"},
      {"D", with(kLimit, {{202, "9"}}), "order: 202 on 'XYZ', which is neither an option nor threshold-triggered"},
      {"D", with(kLimit, {{40, "1"}, {10016, "253"}}), "order: 10016 is '253', a market order's grade is 1"},
      {"D", with(kLimit, {{40, "3"}, {99, "9"}, {10016, "251"}}), "order: 10016 is '251', an order of type 3 is graded 5"},
      {"D", with(kLimit, {{10016, "25x"}}), "order: 10016 is '25x', not a host id and a grade 1-5"},
      {"D", with(kLimit, {{10022, "11"}}), "order: 10022 is '11', not a level 0-10"},
      {"D", with(kLimit, {{10055, "MAT-"}}), "order: 10055 is 'MAT-', not MAT- and a token"},
      {"D", with(kLimit, {{126, "20261231-20:00:00"}}), "order: 126 (expiry) on an order of type 2"},
      {"D", with(kLimit, {{168, "12/31/2026 15:00"}}), "order: 168 is '12/31/2026 15:00', not a timestamp"},
      {"F", with(kCancel, {{38, "100.5"}}), "cancel: 38 is '100.5', not a whole number above 0"},
      {"F", with(kCancel, {{37, "-"}}), "cancel: no 37"},
      {"F", with(kCancel, {{44, "10"}}), "cancel: 44 is not a field of a cancel"},
      {"F", with(kCancel, {{54, "B"}}), "cancel: 54 is 'B', not a side (1, 2 or 5)"},
      {"G", with(kReplace, {{59, "Day"}}), "replace: 59 is 'Day', not a time in force"},
      {"G", with(kReplace, {{40, "3"}, {10016, "255"}}), "replace: no 99"},
      {"G", with(kReplace, {{10016, "-"}}), "replace: no 10016"},
      {"G", with(kReplace, {{202, "25"}}), "replace: 202 is not a field of a replace"},
      {"G", with(kReplace, {{38, "0"}}), "replace: 38 is '0', not a whole number above 0"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> faults = OrderDesk::faults(received(c.type, c.body));
    EXPECT_EQ(faults.empty() ? "" : faults.front(), c.fault) << joined(faults);
  }
}

}  // namespace
}  // namespace testservers
