// The preferences document's load and save by the object itself: which
// source a load reads, what a source that does not parse leaves, that a
// load runs once, and when a save writes the cache file.
#include <zortest/fake_routes.h>
#include <zortest/file_text.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CPrefsSink2.h"
#include "prefs_fixture.h"
#include "zorcommon/DataPath.h"

namespace {
using zortest::PrefsTest;

// A document that sets the equity default quantity.
std::string DocWithQty(int qty) {
  return "<CZorPrefs><Checksum>00000000</Checksum><DefaultQty>" + std::to_string(qty) +
         "</DefaultQty><StringData0>a;b</StringData0></CZorPrefs>";
}

class PrefsSerializeTest : public PrefsTest {
 protected:
  std::string CachePath() { return prefs->GetPrefsXMLPath(); }
  void WriteCache(const std::string& text) { zortest::WriteFileText(CachePath(), text); }
  bool Load() {
    VARIANT_BOOL done = VARIANT_TRUE;
    EXPECT_EQ(prefs->Serialize(VARIANT_FALSE, VARIANT_FALSE, &done), S_OK);
    return done == VARIANT_TRUE;
  }
  bool Save() {
    VARIANT_BOOL done = VARIANT_TRUE;
    EXPECT_EQ(prefs->Serialize(VARIANT_TRUE, VARIANT_FALSE, &done), S_OK);
    return done == VARIANT_TRUE;
  }
  LONG Qty() {
    LONG qty = 0;
    prefs->get_DefaultQty(stEquity, &qty);
    return qty;
  }
};

TEST_F(PrefsSerializeTest, TheCacheFileIsTheUsersFileInTheDataFolder) {
  EXPECT_EQ(CachePath(), GetDataPath("-ZorPrefs.xml")) << "no session: no user";
}

TEST_F(PrefsSerializeTest, ALoadReadsTheServersTextUnlessThereIsNoneOrLocalPrefsAreForced) {
  struct Case {
    const char* name;
    bool serverText;
    bool cacheFile;
    bool forced;
    LONG qty;  // 1000: nothing read
    bool done;
  };
  const Case cases[] = {
      {"server text over the cache file", true, true, false, 5, true},
      {"the cache file without server text", false, true, false, 8, true},
      {"forced: the cache file over server text", true, true, true, 8, true},
      {"forced without a cache file", true, false, true, 1000, false},
      {"neither", false, false, false, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::filesystem::remove(CachePath());
    if (c.cacheFile) WriteCache(DocWithQty(8));
    if (c.serverText) prefs->InitPrefsXML(DocWithQty(5).c_str());
    SetSetting("ForceLocalPrefs", c.forced ? 1 : 0);
    EXPECT_EQ(Load(), c.done);
    EXPECT_EQ(Qty(), c.qty);
    CComBSTR text;
    prefs->get_StringData(sdString0, &text);
    EXPECT_EQ(text.ToUtf8(), c.done ? "a;b" : "");
  }
}

TEST_F(PrefsSerializeTest, AServerTextThatDoesNotParseChangesNothingAndIsKeptForTheNextTry) {
  prefs->InitPrefsXML("<CZorPrefs><DefaultQty>5</DefaultQty>");
  EXPECT_FALSE(Load());
  EXPECT_EQ(Qty(), 1000);
  EXPECT_FALSE(Save()) << "nothing loaded: the save has nothing to do";
  EXPECT_FALSE(std::filesystem::exists(CachePath())) << "a save before a load writes nothing";
  prefs->InitPrefsXML(DocWithQty(5).c_str());  // a text is still held: ignored
  EXPECT_FALSE(Load());
  EXPECT_EQ(Qty(), 1000);
}

TEST_F(PrefsSerializeTest, ACacheFileThatDoesNotParseChangesNothing) {
  WriteCache("<CZorPrefs><DefaultQty>5</Default");
  EXPECT_FALSE(Load());
  EXPECT_EQ(Qty(), 1000);
  WriteCache(DocWithQty(8));
  EXPECT_TRUE(Load()) << "nothing was loaded, so the next load runs";
  EXPECT_EQ(Qty(), 8);
}

TEST_F(PrefsSerializeTest, TheDocumentLoadsOnceAndOnlyTheFirstServerTextCounts) {
  prefs->InitPrefsXML(DocWithQty(5).c_str());
  prefs->InitPrefsXML(DocWithQty(6).c_str());
  EXPECT_TRUE(Load());
  EXPECT_EQ(Qty(), 5);
  WriteCache(DocWithQty(8));
  prefs->InitPrefsXML(DocWithQty(7).c_str());  // the load took the text: nothing to fill
  EXPECT_FALSE(Load()) << "a second load is refused";
  EXPECT_EQ(Qty(), 5);
}

TEST_F(PrefsSerializeTest, ADocumentWithoutItsElementLoadsNothingButOnlyTheServersCountsAsLoaded) {
  WriteCache("<Other/>");
  EXPECT_FALSE(Load());
  EXPECT_FALSE(Save());
  EXPECT_EQ(zortest::ReadFileText(CachePath()), "<Other/>") << "the cache file's load counts for nothing";
  WriteCache(DocWithQty(8));
  EXPECT_TRUE(Load()) << "so a later load runs";

  TearDown();
  SetUp();
  prefs->InitPrefsXML("<Other/>");
  EXPECT_FALSE(Load());
  EXPECT_TRUE(Save());
  EXPECT_NE(zortest::ReadFileText(CachePath()).find("<CZorPrefs>"), std::string::npos)
      << "the server's text counts as loaded: the values are written";
}

// A load from the cache file alone counts as a load: a later save writes
// the file again.
TEST_F(PrefsSerializeTest, ASaveAfterALoadWritesTheCacheFileWithTheValuesAndItsChecksum) {
  WriteCache(DocWithQty(8));
  ASSERT_TRUE(Load());
  prefs->put_ConfirmOrderPlace(VARIANT_FALSE);
  EXPECT_TRUE(Save());
  const std::string text = zortest::ReadFileText(CachePath());
  EXPECT_NE(text.find("<DefaultQty>8,1,1,10000</DefaultQty>"), std::string::npos) << text;
  EXPECT_NE(text.find("<ConfirmPlacement>0</ConfirmPlacement>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<Checksum>00000000</Checksum>"), std::string::npos) << "the checksum was stamped";
}

TEST_F(PrefsSerializeTest, ACacheFileThatCannotBeWrittenStillEndsTheSave) {
  prefs->InitPrefsXML(DocWithQty(5).c_str());
  ASSERT_TRUE(Load());
  std::filesystem::create_directory(CachePath());  // no file can be made there
  EXPECT_TRUE(Save());
  EXPECT_TRUE(std::filesystem::is_directory(CachePath()));
}

}  // namespace

namespace {

// A market's defaults come from the document; a look-up trims the name and
// takes a tier as its market.
TEST_F(PrefsSerializeTest, AMarketsDefaultsAreFoundUnderItsNameTrimmedAndUnderItsTiers) {
  prefs->InitPrefsXML(
      "<CZorPrefs><MarketInfoMap><NAS>ARCA,INET,10031,10008</NAS></MarketInfoMap></CZorPrefs>");
  ASSERT_TRUE(Load());
  for (const char* market : {"NAS", " NAS ", "\tNAS", "NNM", "SCM"}) {
    SCOPED_TRACE(market);
    CComBSTR route, closing;
    LONG tif = 0, type = 0;
    prefs->get_OrderRoute(CComBSTR(market), &route);
    prefs->get_ClosingRoute(CComBSTR(market), &closing);
    prefs->get_TimeInForce(CComBSTR(market), &tif);
    prefs->get_OrderType(CComBSTR(market), &type);
    EXPECT_EQ(route.ToUtf8(), "INET");
    EXPECT_EQ(closing.ToUtf8(), "ARCA");
    EXPECT_EQ(tif, 10008);
    EXPECT_EQ(type, 10031);
  }
}

// After the order client's logon a stored route the user no longer has
// gives way to the default route that trades the market.
TEST_F(PrefsSerializeTest, RoutingDefaultsFollowTheRoutesTheUserHasNow) {
  prefs->InitPrefsXML(
      "<CZorPrefs><MarketInfoMap><NAS>ARCA,INET,10031,10008</NAS></MarketInfoMap></CZorPrefs>");
  ASSERT_TRUE(Load());
  zortest::FakeRoutes routes;
  routes.Add("ARCA", {"NAS"});
  routes.Add("DEMO", {"NAS", "NYSE"});
  prefs->ValidateRoutingDefaults(&routes, "DEMO");
  CComBSTR route, closing;
  prefs->get_OrderRoute(CComBSTR("NAS"), &route);
  prefs->get_ClosingRoute(CComBSTR("NAS"), &closing);
  EXPECT_EQ(route.ToUtf8(), "DEMO") << "INET is gone";
  EXPECT_EQ(closing.ToUtf8(), "ARCA") << "still the user's";
  LONG tif = 0;
  prefs->get_TimeInForce(CComBSTR("NAS"), &tif);
  EXPECT_EQ(tif, 10008);
}

// The chart templates a document brings are announced once the load has
// left the object's lock: a sink may read them back.
TEST_F(PrefsSerializeTest, EachChartTemplateTheDocumentBringsIsAnnouncedAfterTheLoad) {
  struct Listener : PrefsEvents {
    explicit Listener(IZorPrefsPriv* prefs) : prefs(prefs) {}
    void Prefs_OnChartAdded(BSTR name) override {
      CComBSTR text;
      prefs->GetChartTemplate(name, &text);
      heard.push_back(ZorUtf8FromBstr(name) + "=" + std::to_string(text.Length() > 0));
    }
    IZorPrefsPriv* prefs;
    std::vector<std::string> heard;
  } listener(prefs);
  CPrefsSink2<Listener> sink(&listener, TRUE);
  ASSERT_EQ(sink.DispEventAdvise(prefs->GetUnknown()), S_OK);
  prefs->InitPrefsXML(
      "<CZorPrefs><MatGroups></MatGroups><Chart><ZORChart><UserData><Name>Day</Name></UserData></ZORChart>"
      "<ZORChart><UserData><Name>Week</Name></UserData></ZORChart></Chart></CZorPrefs>");
  ASSERT_TRUE(Load());
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Day=1", "Week=1"}));
  sink.DispEventUnadvise(prefs->GetUnknown());
}

}  // namespace
