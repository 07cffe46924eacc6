// The whole preferences document: every value written reads back the same,
// in the elements and order the server keeps, and the file the session
// manager writes carries the checksum that login sends for it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CZorComMgr.h"
#include "PrefsTables.h"
#include "PrefsText.h"
#include "prefs_document_fixture.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/XMLChecksum.h"
#include "zortest/file_text.h"

namespace {

// Every value differs from its initial one and passes the reader's checks.
void FillEveryValue(PrefsData& d) {
  // Adding to the initial value, instead of setting one constant, keeps values that differed
  // between the types different, so a mix-up of types can still show.
  for (const PrefsTypeListRow& row : PrefsTypeLists()) {
    for (int t = 0; t < PrefsData::kTypes; ++t) {
      if (row.words)
        (d.*row.words)[t] = (d.*row.words)[t] + 3;
      else
        (d.*row.reals)[t] += 0.25;
    }
  }
  for (const PrefsValueRow& row : PrefsValues()) {
    if (row.word)
      d.*row.word = (d.*row.word).load() == 0 ? 1 : 0;
    else if (row.real)
      d.*row.real += 0.25;
    else
      d.fxSpreadLimit[static_cast<size_t>(row.spread)] += 0.25;
  }
  // These lines have to follow the loop, which would overwrite them: it takes the lot size from
  // 10000 to 0, and only then is 5000 put there.
  d.forexLotSize = 5000;
  d.tickerMeterHistory = 120;
  d.l2Scrollbar = -1;  // a VARIANT_BOOL kept as given
  d.priceWarningPercent = -35;
  d.timeZone = tzLocal;
  // Each colour gets a value of its own, so two that changed places would be noticed; index 0
  // gives the 16777216 looked for in the text.
  for (int i = 0; i < PrefsData::kColors; ++i) d.colors[i] = 0x01000000u + static_cast<COLORREF>(i);
  for (int i = 0; i < PrefsData::kStrings; ++i) d.strings[static_cast<size_t>(i)] = "s" + std::to_string(i) + " <&;:>\"";
  d.fonts.SetAt(fontOpenOrders, new CCachedFont(std::string("DejaVu Sans,700,0,1,0,1,105000")));
  // The FX board fonts too: a document without them reads their defaults.
  for (int i = fontFXSymbol; i <= fontFXPosition; ++i)
    d.fonts.SetAt(i, new CCachedFont("Arial,400,0,0,1,0," + std::to_string(100000 + i)));
  // A ":" in the symbols of one list and in the name of another sends both fields through the
  // "&col;" escape, and the last list covers empty symbols.
  d.watchlists = {{"A", "IBM,MSFT"}, {"B", "X:Y"}, {"C:D", ""}};
  d.fxBoards = {{"Majors", "EUR/USD,USD/JPY"}};
  d.monitoredMMIDs = {"ARCA", "INET"};
  d.markets["NAS"] = {"CLOSE", "OPEN", 10008, 10031};
  d.markets["FX"] = {"", "FXR", 10009, 10063};
  // Each key equals the Name in the template's UserData, because the reader stores a template
  // under that Name; under another key the maps would not compare equal.
  d.chartTemplates = {{"One", "<ZORChart><UserData><Name>One</Name></UserData><Bars n=\"5\"/></ZORChart>"},
                      {"Two", "<ZORChart><UserData><Name>Two</Name></UserData>&amp;</ZORChart>"}};
  d.acctMru = "b;br;c;a,b2;br;c;a2";
}

// The names of the preferences element's children, in document order.
std::vector<std::string> ChildNames(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str()));
  std::vector<std::string> names;
  for (pugi::xml_node child : doc.child("CZorPrefs").children()) names.push_back(child.name());
  return names;
}

TEST(PrefsDocument, EveryValueIsWrittenInItsPlaceAndReadsBackTheSame) {
  PrefsData initial, filled;
  FillEveryValue(filled);
  const std::string original = WrittenText(initial);
  const std::string text = WrittenText(filled);

  // Every element of the document changed with the values, so each reads
  // into the member it came from.
  CExtensibleMarkupLanguageDocument a, b;
  ASSERT_TRUE(a.Parse(original.data(), original.size()));
  ASSERT_TRUE(b.Parse(text.data(), text.size()));
  CXMLArchive before, after;
  before.ReadFrom(a.GetRootElement().FindChild("CZorPrefs"));
  after.ReadFrom(b.GetRootElement().FindChild("CZorPrefs"));
  const std::vector<std::string> names = ChildNames(text);
  for (const std::string& name : names) {
    // The groups are the session's collection, not values of the preferences.
    if (name == "Checksum" || name == "MatGroups") continue;
    CExtensibleMarkupLanguageElement x = before.GetElement().FindChild(name.c_str());
    CExtensibleMarkupLanguageElement y = after.GetElement().FindChild(name.c_str());
    // A font still at its default is not written, so the fonts set above have no counterpart in
    // the initial text to compare with.
    if (x) {
      EXPECT_NE(x.GetInnerXml(), y.GetInnerXml()) << name << " kept its initial value";
    }
  }

  // The elements, in writing order.
  std::vector<std::string> expected = {"Checksum"};
  // Built from the tables, so a new row needs no change here; what is checked is that the elements
  // follow table order, with the numbered series and the sections after them.
  for (const PrefsTypeListRow& row : PrefsTypeLists()) expected.push_back(row.element);
  for (const PrefsValueRow& row : PrefsValues()) expected.push_back(row.element);
  for (int i = 0; i < PrefsData::kColors; ++i) expected.push_back(PrefsNumbered("Color", i));
  for (int i = 0; i < PrefsData::kStrings; ++i) expected.push_back(PrefsNumbered("StringData", i));
  expected.push_back(PrefsNumbered("Font", fontOpenOrders));
  for (int i = fontFXSymbol; i <= fontFXPosition; ++i) expected.push_back(PrefsNumbered("Font", i));
  for (const char* name : {"Watchlists", "FXBoards", "AcctMRU", "MonitoredMMID", "MarketInfoMap", "MatGroups", "Chart"})
    expected.push_back(name);
  EXPECT_EQ(names, expected);
  EXPECT_NE(text.find("<Checksum>00000000</Checksum>"), std::string::npos);
  // KeptChartText takes the chart section from right after the first end tag of MatGroups, so
  // nothing may be written between the two.
  EXPECT_NE(text.find("</MatGroups><Chart><ZORChart>"), std::string::npos) << "the chart section right after";
  // Two escapes lie on top of each other: the list text turns "X:Y" into "X&col;Y", and XML then
  // escapes the "&" of that.
  EXPECT_NE(text.find("<Watchlists>A|IBM,MSFT:B|X&amp;col;Y:C&amp;col;D|:</Watchlists>"), std::string::npos);
  EXPECT_NE(text.find("<AcctMRU>b:br:c:a,b2:br:c:a2</AcctMRU>"), std::string::npos)
      << "without an accounts collection the list read is written back";
  EXPECT_NE(text.find("<L2Scrollbar>-1</L2Scrollbar>"), std::string::npos);
  EXPECT_NE(text.find("<Color0>16777216</Color0>"), std::string::npos);

  PrefsData back;
  std::vector<std::string> charts;
  PrefsDocContext context;
  context.chartAdded = [&](const std::string& name) { charts.push_back(name); };
  ASSERT_TRUE(ReadText(text, back, context));
  // Comparing the whole texts also covers members without a check of their own below, such as the
  // colours and the type lists.
  EXPECT_EQ(WrittenText(back), text);
  EXPECT_EQ(back.watchlists, filled.watchlists);
  EXPECT_EQ(back.chartTemplates, filled.chartTemplates);
  EXPECT_EQ(charts, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(back.markets, filled.markets);
  EXPECT_EQ(back.strings, filled.strings);
  EXPECT_FALSE(back.fonts.IsDefaultFont(fontOpenOrders));
  EXPECT_TRUE(back.fonts.IsDefaultFont(fontWatchlist));
  EXPECT_EQ(back.l2Scrollbar, -1);
}

TEST(PrefsDocument, TheWrittenFileCarriesTheChecksumLoginSendsForIt) {
  PrefsData d;
  FillEveryValue(d);
  CExtensibleMarkupLanguageDocument doc;
  WritePrefsDocument(doc, d, {});
  const std::string placeholder = doc.Render();
  std::string copy;
  // Puts the checksum in place of the zeros, in the file and in copy alike. The sum is taken over
  // the text that still has the eight zeros, as the comparison with CalcChecksum over placeholder
  // shows.
  const unsigned checksum = CZorComMgr::WriteXMLDocToFileAndCString(doc, "./user-ZorPrefs.xml", &copy, TRUE);
  // A sum of 0 would look just like the placeholder, and finding it in copy would prove nothing.
  ASSERT_NE(checksum, 0u);
  EXPECT_EQ(checksum, CalcChecksum(placeholder.data(), placeholder.size()));
  // Eight digits and the terminating null; %08x pads a small sum with zeros, so the element stays
  // as wide as the placeholder.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", checksum);
  // The match holds iterators into copy, so copy must not change while found is in use.
  const std::smatch found = [&] {
    std::smatch m;
    std::regex_search(copy, m, std::regex("<Checksum>([0-9a-f]{8})</Checksum>"));
    return m;
  }();
  ASSERT_FALSE(found.empty()) << "eight lower-case hexadecimal digits";
  EXPECT_EQ(found[1].str(), digits);
  EXPECT_EQ(zortest::ReadFileText("./user-ZorPrefs.xml"), copy);
  // The file now holds digits where the sum was taken over zeros, and its checksum must still come
  // out the same.
  EXPECT_EQ(GetXMLFileChecksum("./user-ZorPrefs.xml"), checksum);

  // The stamped file reads back to the same values.
  PrefsData back;
  ASSERT_TRUE(ReadText(copy, back));
  // The writer puts zeros into the checksum element whatever was read, so the result equals the
  // text from before the stamping.
  EXPECT_EQ(WrittenText(back), placeholder);
}

}  // namespace
