// The per-market order defaults: their text form, their section of the
// preferences document and the route check after a logon.
#include <gtest/gtest.h>

#include <string>

#include "CMapMarketToInfo.h"
#include "zorcommon/CXMLArchive.h"
#include "zortest/fake_routes.h"

namespace {

// The two codes change places between the forms: the text has the order type before the time in
// force, MARKETINFO the other way round. Each code is judged alone, and one that is missing or not
// accepted gets its default, 10030 for the order type and 10011 for the time in force. In
// "A,B,x,y" both read as 0, which is accepted as a time in force but not as an order type, hence 0
// and 10030.
TEST(MarketInfo, TextFormReadsRoutesAndAcceptedCodesOnly) {
  struct Case {
    const char* text;
    MARKETINFO expected;
  } cases[] = {
      {"X,Y,10031,10008", {"X", "Y", 10008, 10031}},
      {",,10030,10011", {"", "", 10011, 10030}},
      {"ZORX,XQRT", {"HOUSE", "HOUSE", 10011, 10030}},          // former house route codes
      {"A,B,99999,77", {"A", "B", 10011, 10030}},               // codes not accepted
      {"A", {"", "", 10011, 10030}},                            // one piece: the defaults
      {"A,B,10063,0", {"A", "B", 0, 10063}},                    // the last order type, no time in force
      {"A,B,x,y", {"A", "B", 0, 10030}},                        // malformed numbers read as 0
      {"A,B,10031", {"A", "B", 10011, 10031}},
      {"", {"", "", 10011, 10030}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CMapMarketToInfo::FromText(c.text, "HOUSE"), c.expected);
  }
  EXPECT_EQ(CMapMarketToInfo::TextOf({"X", "Y", 10008, 10031}), "X,Y,10031,10008");
}

// The map starts with values of its own, to tell what the section replaces from what it leaves
// alone.
TEST(MarketInfo, SectionReadsTheKnownMarketsAndTheFormerNasdaqName) {
  CExtensibleMarkupLanguageDocument doc;
  const std::string text =
      "<P><MarketInfoMap><NNM>ARCA,INET,10031,10008</NNM><NYSE>ZORX,ZORX</NYSE><CME>A,B,99999,77</CME>"
      "<OPRA>A</OPRA><XYZ>Q,R,10031,10008</XYZ></MarketInfoMap></P>";
  ASSERT_TRUE(doc.Parse(text.data(), text.size()));
  CXMLArchive ar;
  ar.ReadFrom(doc.GetRootElement().FindChild("P"));
  CMapMarketToInfo map;
  map["XYZ"] = {"keep", "keep", 10008, 10031};
  map["AMEX"] = {"old", "old", 10008, 10031};
  // The archive decides the direction: Serialize reads after ReadFrom and writes after WriteTo.
  map.Serialize(ar, "MarketInfoMap", "HOUSE");
  EXPECT_EQ(map.at("NAS"), (MARKETINFO{"ARCA", "INET", 10008, 10031}));
  EXPECT_EQ(map.at("NYSE"), (MARKETINFO{"HOUSE", "HOUSE", 10011, 10030}));
  EXPECT_EQ(map.at("CME"), (MARKETINFO{"A", "B", 10011, 10030}));
  EXPECT_EQ(map.at("OPRA"), MARKETINFO{});
  EXPECT_EQ(map.at("AMEX"), MARKETINFO{}) << "a known market missing from the section gets the defaults";
  EXPECT_EQ(map.at("XYZ"), (MARKETINFO{"keep", "keep", 10008, 10031})) << "unknown markets are not read";
  // Thirteen known markets and XYZ make 14, so NNM was read into NAS and left no entry of its own.
  EXPECT_EQ(map.size(), 14u);
}

TEST(MarketInfo, SectionWritesEveryMarketAndReadsBackEqual) {
  CMapMarketToInfo map;
  map["NAS"] = {"X", "Y", 10008, 10031};
  map["FX"] = {"", "FXR", 10009, 10030};
  CExtensibleMarkupLanguageDocument doc;
  CXMLArchive ar;
  ar.WriteTo(CExtensibleMarkupLanguageElement::NewElement(doc.GetRootElement(), 4, "P"));
  map.Serialize(ar, "MarketInfoMap", "HOUSE");
  const std::string text = doc.Render();
  EXPECT_NE(text.find("<NAS>X,Y,10031,10008</NAS>"), std::string::npos) << text;
  // A known market missing from the section reads as the defaults, so the comparison at the end
  // could not tell that ICE, still at its defaults, had been left out; this search can.
  EXPECT_NE(text.find("<ICE>,,10030,10011</ICE>"), std::string::npos) << text;

  CExtensibleMarkupLanguageDocument back;
  ASSERT_TRUE(back.Parse(text.data(), text.size()));
  CXMLArchive in;
  in.ReadFrom(back.GetRootElement().FindChild("P"));
  CMapMarketToInfo read;
  // Emptied so that the equality rests on what Serialize reads, not on entries the map was
  // constructed with.
  read.clear();
  read.Serialize(in, "MarketInfoMap", "HOUSE");
  EXPECT_EQ(read, map);
}

// a is checked after b has changed, so an entry shared between copies would show as "B" in a.
TEST(MarketInfo, CopiesAreWholeAndIndependent) {
  CMapMarketToInfo a;
  a["NAS"].orderRoute = "A";
  CMapMarketToInfo b = a;
  b["NAS"].orderRoute = "B";
  CMapMarketToInfo c;
  c["EXTRA"] = {};
  c = b;
  EXPECT_EQ(a.at("NAS").orderRoute, "A");
  EXPECT_EQ(c.at("NAS").orderRoute, "B");
  EXPECT_EQ(c.count("EXTRA"), 0u) << "an assignment empties the target first";
}

// Each row: which of the default, the house and another route trade NAS,
// whether the house route is only there as "ZORR", the stored route of NAS
// (closing and order alike) and the route it becomes.
TEST(MarketInfo, ValidationReplacesARouteThatNoLongerTradesTheMarket) {
  // The fallback tries the default route, the house route, ZORR and then the first route that
  // trades the market, and ends in an empty text. In the "neither" row GONE is unknown, DEF and
  // HOUSE trade nothing and NOPE, though added first, trades only NYSE, so OTHER is taken.
  struct Case {
    const char* name;
    bool defaultTrades, houseTrades, zorrOnly, otherTrades;
    const char* stored;
    const char* expected;
  } cases[] = {
      {"kept while it trades", true, true, false, true, "OWN", "OWN"},
      {"unknown: the default route", true, true, false, true, "GONE", "DEF"},
      {"default does not trade: house", false, true, false, true, "GONE", "HOUSE"},
      {"no house route: ZORR", false, true, true, true, "GONE", "ZORR"},
      {"neither: the first that trades", false, false, false, true, "GONE", "OTHER"},
      {"stored no longer trades, none does: empty", false, false, false, false, "NOPE", ""},
  };
  const auto markets = [](bool trades) { return trades ? std::set<std::string>{"NAS"} : std::set<std::string>{}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zortest::FakeRoutes routes;
    routes.Add("NOPE", {"NYSE"});
    routes.Add("DEF", markets(c.defaultTrades));
    routes.Add(c.zorrOnly ? "ZORR" : "HOUSE", markets(c.houseTrades));
    routes.Add("OTHER", markets(c.otherTrades));
    // OWN exists only for the row that stores it, while GONE is never added and so stays an
    // unknown route.
    if (std::string(c.stored) == "OWN") routes.Add("OWN", {"NAS"});
    CMapMarketToInfo map;
    map.clear();
    map["NAS"] = {c.stored, c.stored, 10008, 10031};
    map.ValidateRoutingDefaults(&routes, "DEF", "HOUSE");
    EXPECT_EQ(map.at("NAS"), (MARKETINFO{c.expected, c.expected, 10008, 10031}));
    // The rows end at different steps of the fallback, so this checks for each of them that the
    // locks taken on the way were released.
    EXPECT_EQ(routes.locks, routes.unlocks);
  }
}

// Without a route source even an unknown route stays, where the last row above would have emptied
// it.
TEST(MarketInfo, ValidationWithoutRoutesChangesNothing) {
  CMapMarketToInfo map;
  map["NAS"].orderRoute = "GONE";
  map.ValidateRoutingDefaults(nullptr, "DEF", "HOUSE");
  EXPECT_EQ(map.at("NAS").orderRoute, "GONE");
}

}  // namespace
