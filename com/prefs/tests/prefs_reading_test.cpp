// Reading the preferences document: the checks after reading with the
// values either side of each limit, the settings that follow the values,
// the older layouts the server may still hold, and the sections of a form
// of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CZorComMgr.h"
#include "PrefsSections.h"
#include "com/atlbstr.h"
#include "idl/zororders.h"
#include "prefs_document_fixture.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/ForexLotSize.h"
#include "zortest/com_fake.h"

namespace {

// Small preference documents go through ReadText into a PrefsData, and the tests compare its
// fields, the process-wide settings a reading changes, and the text WrittenText gives back.
// Document supplies the frame around the elements under test, so each case states just the part it
// is about. Round trips run the other way too: what was written is read into a second PrefsData
// and compared with the first. The tests of named lists and of renamed templates call their text
// functions directly, without a document.
std::string FontText(const PrefsData& d, int index) {
  std::string text;
  const CCachedFont* font = d.fonts.GetAt(index);
  // A missing font and one whose description cannot be had both give "(none)", so a failed
  // comparison prints a readable text instead of going through a null pointer.
  return font && font->GetFontInfo(text) ? text : "(none)";
}

TEST(PrefsReading, ChecksCorrectValuesEitherSideOfTheirLimits) {
  using D = const PrefsData&;
  // Each entry pairs the elements of one document with the check to run after reading it. Checks
  // that leave their argument unnamed look at process-wide state only, not at the data read.
  const std::vector<std::pair<std::string, std::function<void(D)>>> cases = {
      {"<ForexLotSize>1500</ForexLotSize>", [](D d) { EXPECT_EQ(d.forexLotSize, 10000); }},
      {"<ForexLotSize>20000</ForexLotSize>", [](D d) { EXPECT_EQ(d.forexLotSize, 10000); }},
      {"<ForexLotSize>0</ForexLotSize>", [](D d) { EXPECT_EQ(d.forexLotSize, 10000); }},
      {"<ForexLotSize>1000</ForexLotSize><DefaultQty>1,1,1,1000</DefaultQty>",
       [](D d) {
         // Of the sizes tried, 1000 and 5000 are kept, while 0, 1500 and 20000 all end as 10000. A
         // default quantity equal to the lot size is left alone.
         EXPECT_EQ(d.forexLotSize, 1000);
         EXPECT_EQ(d.defaultQty[stForex], 1000);
         // Reading also publishes the lot size in a process-wide value, which must agree with the
         // field.
         EXPECT_EQ(g_lForexLotSize.load(), 1000);
       }},
      {"<ForexLotSize>5000</ForexLotSize><DefaultQty>1,1,1,4999</DefaultQty><SpinQty>1,1,1,3000</SpinQty>"
       "<QtyWarn>1,1,1,4999</QtyWarn>",
       [](D d) {
         // With a lot of 5000, the forex quantities below it are corrected in two ways: the
         // default 4999 and the spin 3000 rise to the lot itself, but the warning 4999 becomes
         // 50000, ten lots. The next case shows that a warning of exactly 5000 stays.
         EXPECT_EQ(d.forexLotSize, 5000);
         EXPECT_EQ(d.defaultQty[stForex], 5000);
         EXPECT_EQ(d.spinQty[stForex], 5000);
         EXPECT_EQ(d.quantityWarning[stForex], 50000);
       }},
      {"<ForexLotSize>5000</ForexLotSize><QtyWarn>1,1,1,5000</QtyWarn>",
       [](D d) { EXPECT_EQ(d.quantityWarning[stForex], 5000) << "not below the lot size"; }},
      {"<PriceWarnPct>250</PriceWarnPct>", [](D d) { EXPECT_EQ(d.priceWarningPercent, 100); }},
      {"<PriceWarnPct>-300</PriceWarnPct>",
       [](D d) {
         // The percent is held between -100 and 100, so -300 ends at the lower limit and 250, in
         // the case before, at the upper one.
         EXPECT_EQ(d.priceWarningPercent, -100);
         EXPECT_TRUE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(105)) << "a warning switched off";
       }},
      {"<PriceWarnPct>12.6</PriceWarnPct>", [](D d) { EXPECT_EQ(d.priceWarningPercent, 13); }},
      {"<PriceWarnPct>12.5</PriceWarnPct>", [](D d) { EXPECT_EQ(d.priceWarningPercent, 13); }},
      {"<PriceWarnPct>-12.5</PriceWarnPct>", [](D d) { EXPECT_EQ(d.priceWarningPercent, -12); }},
      {"<PriceWarnPct>5</PriceWarnPct>",
       [](D d) {
         // The cases before this one fix the rounding to whole percents: a half goes towards the
         // larger number, so 12.5 gives 13 but -12.5 gives -12, as floor(x + 0.5) does.
         EXPECT_EQ(d.priceWarningPercent, 5);
         // The mark for message 105 is process-wide and outlives a case. Negative percents come
         // earlier in the table, so a positive percent has to clear the mark, not merely leave it
         // unset.
         EXPECT_FALSE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(105));
       }},
      {"<PriceWarnPct>0</PriceWarnPct>", [](D) { EXPECT_TRUE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(105)); }},
      {"<PriceWarnPct>nan</PriceWarnPct>", [](D d) { EXPECT_EQ(d.priceWarningPercent, 0); }},
      {"<TickerMeterHistory>4</TickerMeterHistory>", [](D d) { EXPECT_EQ(d.tickerMeterHistory, 30); }},
      {"<TickerMeterHistory>5</TickerMeterHistory>", [](D d) { EXPECT_EQ(d.tickerMeterHistory, 5); }},
      {"<TickerMeterHistory>300</TickerMeterHistory>", [](D d) { EXPECT_EQ(d.tickerMeterHistory, 300); }},
      {"<TickerMeterHistory>301</TickerMeterHistory>", [](D d) { EXPECT_EQ(d.tickerMeterHistory, 30); }},
      {"<OptChainPutCall>7</OptChainPutCall>", [](D d) { EXPECT_EQ(d.optChainPutCall, 2); }},
      {"<OptChainPutCall>1</OptChainPutCall>", [](D d) { EXPECT_EQ(d.optChainPutCall, 1); }},
      {"<OptChainPutCall>-1</OptChainPutCall>", [](D d) { EXPECT_EQ(d.optChainPutCall, 2); }},
      {"", [](D d) {
         // With no elements at all, the values preset in the loop below show the difference: two
         // of them are replaced, and the third stays at 2.
         EXPECT_EQ(d.bookView, bvoNormal) << "missing BookView";
         EXPECT_EQ(d.forexStopMethod, smFirstTouch);
         EXPECT_EQ(d.optChainPutCall, 2) << "a missing element keeps the value";
       }},
      {"<BookView>3</BookView>", [](D d) { EXPECT_EQ(d.bookView, bvoSummary); }},
      {"<BookView>4</BookView>", [](D d) { EXPECT_EQ(d.bookView, bvoNormal); }},
      {"<TimeZone>1</TimeZone>",
       [](D d) {
         // The time zone has an effect beyond its field: it also switches the display format that
         // CZorDateTime keeps for the process, so both sides are checked for each zone.
         EXPECT_EQ(d.timeZone, tzLocal);
         EXPECT_TRUE(CZorDateTime::IsLocalDisplayFormat());
       }},
      {"<TimeZone>2</TimeZone>",
       [](D d) {
         EXPECT_EQ(d.timeZone, tzEastern);
         EXPECT_FALSE(CZorDateTime::IsLocalDisplayFormat());
       }},
      {"<TickerTimeFormat>3</TickerTimeFormat><OrderNotification>-1</OrderNotification>"
       "<AlertNotification>2</AlertNotification><PositionsView>2</PositionsView>",
       [](D d) {
         // Out-of-range choices fall to 0 here, but the range differs by setting: 2 is valid for
         // the alert notification and too large for the positions view.
         EXPECT_EQ(d.tickerTimeFormat, 0);
         EXPECT_EQ(d.orderNotification, 0);
         EXPECT_EQ(d.alertNotification, 2);
         EXPECT_EQ(d.positionsView, 0);
       }},
      {"<ForexUseLots>0</ForexUseLots>", [](D) { EXPECT_EQ(g_bForexUseLots.load(), FALSE); }},
      {"<DefaultQty>5,7</DefaultQty>",
       [](D d) {
         // Lists are filled from the front: 5 goes to equities and 7 to futures, and the types
         // without an entry keep their defaults. The next case has one entry too many, where the
         // fifth number is dropped and forex takes the fourth, 4.5.
         EXPECT_EQ(d.defaultQty[stEquity], 5);
         EXPECT_EQ(d.defaultQty[stFuture], 7);
         EXPECT_EQ(d.defaultQty[stOption], 1);
         EXPECT_EQ(d.defaultQty[stForex], 10000);
       }},
      {"<SpinPrice>1.5,2.5,3.5,4.5,5.5</SpinPrice>", [](D d) { EXPECT_EQ(d.spinPrice[stForex], 4.5); }},
      {"<FXSMNarrow>0.1</FXSMNarrow><FXSMVisible>0</FXSMVisible>",
       [](D d) {
         // The group is read as a whole or not at all. Without its wide limit even the narrow
         // limit and the visible flag, both present in the document, are passed over.
         EXPECT_EQ(d.fxSpreadLimit[0], 0.5) << "the meter group needs FXSMWide";
         EXPECT_EQ(d.fxsmVisible, 1);
       }},
      {"<FXSMNarrow>0.1</FXSMNarrow><FXSMWide>9</FXSMWide>",
       [](D d) {
         // With both limits present the narrow one lands in slot 0 and the wide one in slot 2.
         EXPECT_EQ(d.fxSpreadLimit[0], 0.1);
         EXPECT_EQ(d.fxSpreadLimit[2], 9);
       }},
  };
  // The data is new for each case, but the process-wide settings carry over from one case to the
  // next, so an added case should not count on their starting values.
  for (const auto& [elements, check] : cases) {
    SCOPED_TRACE(elements);
    PrefsData d;
    d.bookView = bvoLiveOnly;  // read through a zero temporary: a missing element resets it
    // The preset differs from the value expected for a missing element, otherwise the empty
    // document could not show that the field is overwritten.
    d.forexStopMethod = smTradeThrough;
    d.optChainPutCall = 2;
    ASSERT_TRUE(ReadText(Document(elements), d));
    check(d);
  }
}

TEST(PrefsReading, OlderLayoutsStillRead) {
  PrefsData d;
  // This document has no Color94, which is what makes it an older layout. It carries colours on
  // both sides of index 85, and fonts with six, eight and seven fields.
  ASSERT_TRUE(ReadText(Document("<Color0>1</Color0><Color85>2</Color85><Color90>3</Color90><Color102>4</Color102>"
                                "<Font2>Arial,400,0,0,0,0</Font2><Font3>Arial,400,0,0,0,0,90000,1</Font3>"
                                "<Font4>Arial,700,0,0,0,0,90000</Font4>"
                                "<MonitoredMMID>ISLD|ARCA|</MonitoredMMID>"
                                "<Watchlists>L1|AAA,:F,BBB:L2:</Watchlists>"),
                       d));
  // 86 colours: those after keep their defaults, even where the document has one.
  EXPECT_EQ(d.colors[0], 1u);
  // Index 85 is the last one taken from the short table.
  EXPECT_EQ(d.colors[85], 2u);
  EXPECT_EQ(d.colors[colorMatGrid], PrefsData::sm_colorInfo[colorMatGrid].color);
  // The document says 4 for this colour, yet the built-in one stays. The second document below has
  // the same element and does use it.
  EXPECT_EQ(d.colors[102], PrefsData::sm_colorInfo[102].color);
  // Fonts: six or eight fields give the default font; missing FX fonts their own.
  EXPECT_TRUE(d.fonts.IsDefaultFont(fontWatchlist));
  EXPECT_TRUE(d.fonts.IsDefaultFont(fontOpenOrders));
  // Seven fields are the form that is accepted, so this font comes back exactly as it stood in the
  // document.
  EXPECT_EQ(FontText(d, fontOrderbook), "Arial,700,0,0,0,0,90000");
  EXPECT_TRUE(d.fonts.IsDefaultFont(fontAlerts)) << "missing, not an FX font";
  // The FX fonts have defaults of their own, and these two differ from each other in face, weight
  // and size.
  EXPECT_EQ(FontText(d, fontFXPips), "Arial,400,0,0,0,0,262500");
  EXPECT_EQ(FontText(d, fontFXSymbol), "Microsoft Sans Serif,700,0,0,0,0,240000");
  // The former code ISLD is replaced by INET while reading, and the empty piece after the last bar
  // adds no entry.
  EXPECT_EQ(d.monitoredMMIDs, (std::vector<std::string>{"INET", "ARCA"}));
  // In L1 the ":F" after a comma is dropped, which leaves two commas in a row. L2 has no bar and
  // reads as a list without entries.
  EXPECT_EQ(d.watchlists, (CWatchArray{{"L1", "AAA,,BBB"}, {"L2", ""}}));
  // The document has no boards element, and the data then holds one ready-made board, not an empty
  // array.
  EXPECT_EQ(d.fxBoards, (CWatchArray{{"FX Board1", "EUR/USD,USD/JPY,GBP/USD,USD/CHF,EUR/CHF,AUD/USD"}}));

  // A second, fresh object is needed, since colours already set by the first document would blur
  // what this one brings.
  PrefsData full;
  ASSERT_TRUE(ReadText(Document("<Color94>5</Color94><Color102>4</Color102>"), full));
  EXPECT_EQ(full.colors[102], 4u) << "with colour 94 the whole table reads";
}

TEST(PrefsReading, NamedListTextEscapesTheListSeparator) {
  const CWatchArray lists = {{"A", "IBM,MSFT"}, {"B", "X:Y"}};
  // A colon ends a list, so one inside an entry has to be written as "&col;"; otherwise X:Y would
  // read back as list B with entry X, followed by a list named Y.
  EXPECT_EQ(WatchArrayText(lists), "A|IBM,MSFT:B|X&col;Y:");
  EXPECT_EQ(WatchArrayFromText(WatchArrayText(lists)), lists);
  // Only the text between the first and the second bar counts as entries; "extra" is dropped.
  EXPECT_EQ(WatchArrayFromText("L|A|extra:"), (CWatchArray{{"L", "A"}}));
  EXPECT_TRUE(WatchArrayFromText("").empty());
}

// Former board texts, and the empty piece after the last ":", which names
// no list.
TEST(PrefsReading, NamedListTextsOfFormerFormsReadAsTheirLists) {
  // The ":F" mark goes when it follows a comma or a caret, as in L1 and L3. After other text it
  // belongs to the entry and does not split the list either, so L5 keeps "X:F". In L4 the run
  // "^,,,," vanishes as a unit, and A and B join to "AB".
  const struct {
    const char* text;
    CWatchArray lists;
  } cases[] = {
      {"L1|AAA,:F,BBB:", {{"L1", "AAA,,BBB"}}},
      {"L2", {{"L2", ""}}},
      {"L3|EUR/USD^:F:", {{"L3", "EUR/USD^"}}},
      {"L4|A^,,,,B:", {{"L4", "AB"}}},
      {"L5|X:F,Y:", {{"L5", "X:F,Y"}}},
      {"A|IBM:B|:", {{"A", "IBM"}, {"B", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(WatchArrayFromText(c.text), c.lists) << c.text;
}

// An older server copy holds "&col;" as it stands, an entity no XML
// document defines: the text reads, and the entity stays as it was.
TEST(PrefsReading, UnknownEntitiesPassThrough) {
  // The entity stands in the chart here and in a watchlist below, because the two treat it
  // differently.
  const std::string chart = "<ZORChart><UserData><Name>T</Name></UserData><Sym>A&col;B</Sym></ZORChart>";
  const std::string text =
      Document("<Watchlists>W|X&col;Y:</Watchlists><MatGroups></MatGroups><Chart>" + chart + "</Chart>");
  PrefsData d;
  ASSERT_TRUE(ReadText(text, d));
  // In a list the entity is the escaped colon and is decoded. The chart text is compared as a
  // whole, with the entity still in it, both after reading and after writing.
  EXPECT_EQ(d.watchlists, (CWatchArray{{"W", "X:Y"}}));
  EXPECT_EQ(d.chartTemplates["T"], chart);
  EXPECT_NE(WrittenText(d).find("<Chart>" + chart + "</Chart>"), std::string::npos);
}

TEST(PrefsReading, ChartTemplatesSurviveAnEmptyMultiAccountSection) {
  const std::string one = "<ZORChart><UserData><Name>One</Name></UserData></ZORChart>";
  const std::string two = "<ZORChart><UserData><Name>Two</Name></UserData><X/></ZORChart>";
  // A template without a name has no key to be stored under, so it must be neither announced nor
  // counted. It stands between the two named ones to show that reading goes on past it.
  const std::string nameless = "<ZORChart><UserData/></ZORChart>";
  // The section is tried closed in one tag, empty with an end tag, and filled, because the chart
  // section is located by the end of this one.
  for (const std::string groups : {"<MatGroups/>", "<MatGroups></MatGroups>", "<MatGroups>"
                                   "<GroupsCount>1</GroupsCount><Group1>G</Group1></MatGroups>"}) {
    SCOPED_TRACE(groups);
    const std::string text = Document("<Watchlists/>" + groups + "<Chart>" + one + nameless + two + "</Chart>");
    PrefsData d;
    std::vector<std::string> added;
    PrefsDocContext context;
    // The callback collects names by reference while ReadText runs. They are expected in document
    // order, once each.
    context.chartAdded = [&](const std::string& name) { added.push_back(name); };
    ASSERT_TRUE(ReadText(text, d, context));
    EXPECT_EQ(added, (std::vector<std::string>{"One", "Two"}));
    // The count is taken before the look-up by name, because operator[] adds an empty entry for a
    // name it does not find.
    EXPECT_EQ(d.chartTemplates.size(), 2u);
    EXPECT_EQ(d.chartTemplates["Two"], two);

    // Written back with an end tag, the chart section right after; the
    // cache file, parsed and rendered again, still gives the templates.
    const std::string written = WrittenText(d);
    EXPECT_NE(written.find("</MatGroups><Chart>"), std::string::npos);
    CExtensibleMarkupLanguageDocument cached;
    ASSERT_TRUE(cached.Parse(written.data(), written.size()));
    PrefsData again;
    // The reader takes the parsed document and its text side by side, so the text is rendered from
    // the same document.
    ASSERT_TRUE(ReadPrefsDocument(cached, cached.Render(), again, {}));
    EXPECT_EQ(again.chartTemplates, d.chartTemplates);
  }
  // Text between the two sections: the chart section is not found.
  PrefsData d;
  ASSERT_TRUE(ReadText(Document("<MatGroups></MatGroups><Other/><Chart>" + one + "</Chart>"), d));
  EXPECT_TRUE(d.chartTemplates.empty());
}

// The chart writes its templates with attributes on the root: they read
// back as well.
TEST(PrefsReading, ChartTemplatesWithAttributesOnTheirRootReadBack) {
  const std::string one = "<ZORChart Version=\"1\" Symbol=\"IBM\"><UserData><Name>One</Name></UserData></ZORChart>";
  // The line end inside the root tag is deliberate: a search for the exact text "<ZORChart>" or
  // for a following space would miss this root.
  const std::string two = "<ZORChart\n><UserData><Name>Two</Name></UserData></ZORChart>";
  PrefsData d;
  ASSERT_TRUE(ReadText(Document("<MatGroups></MatGroups><Chart>" + one + two + "</Chart>"), d));
  EXPECT_EQ(d.chartTemplates.size(), 2u);
  // The stored text is the whole element as it stood, root attributes included.
  EXPECT_EQ(d.chartTemplates["One"], one);
  EXPECT_EQ(d.chartTemplates["Two"], two);
}

TEST(PrefsReading, ARenamedTemplateCarriesItsNewName) {
  // Only the Name inside UserData is replaced, so the later sibling with X stays. The new name is
  // escaped on its way in, and a template without a name in UserData comes back unchanged.
  const struct {
    const char *xml, *name, *renamed;
  } cases[] = {
      {"<ZORChart a=\"1\"><UserData><Name>Old</Name><I/></UserData><Name>X</Name></ZORChart>", "New",
       "<ZORChart a=\"1\"><UserData><Name>New</Name><I/></UserData><Name>X</Name></ZORChart>"},
      {"<ZORChart><UserData><Name>A</Name></UserData></ZORChart>", "R&D <1>",
       "<ZORChart><UserData><Name>R&amp;D &lt;1&gt;</Name></UserData></ZORChart>"},
      {"<ZORChart><UserData/><Name>A</Name></ZORChart>", "B", "<ZORChart><UserData/><Name>A</Name></ZORChart>"},
      {"<ZORChart/>", "B", "<ZORChart/>"},
  };
  for (const auto& c : cases) EXPECT_EQ(RenamedChartTemplate(c.xml, c.name), c.renamed) << c.xml;
}

TEST(PrefsReading, ATemplateThatIsNotXmlIsLeftOutOfTheDocument) {
  PrefsData d;
  // "Bad" has a tag that is never closed. Copied into the document as it is, it would keep the
  // whole text from parsing and take "Good" down with it.
  d.chartTemplates = {{"Bad", "<ZORChart><unclosed></ZORChart>"},
                      {"Good", "<ZORChart><UserData><Name>Good</Name></UserData></ZORChart>"}};
  const std::string text = WrittenText(d);
  PrefsData back;
  ASSERT_TRUE(ReadText(text, back));
  EXPECT_EQ(back.chartTemplates.count("Good"), 1u);
  EXPECT_EQ(back.chartTemplates.count("Bad"), 0u);
}

TEST(PrefsReading, ATemplateWithLineEndsInItsMarkupWritesOnOneLine) {
  PrefsData d;
  // Line ends are placed in the root tag, an end tag, an attribute value and the element text,
  // since each place needs its own treatment.
  d.chartTemplates = {{"N", "<ZORChart\n><UserData><Name>N</Name></UserData\r\n><X a=\"1\n2\">t\nu</X></ZORChart>"}};
  const std::string text = WrittenText(d);
  // Within a tag a line end is mere white space and can go, but in element text it is content. It
  // is written there as the reference "&#10;", which keeps it without breaking the line.
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  PrefsData back;
  ASSERT_TRUE(ReadText(text, back));
  ASSERT_EQ(back.chartTemplates.count("N"), 1u);
  // A line end in an attribute reads as a space, as in any XML reader.
  EXPECT_NE(back.chartTemplates["N"].find("a=\"1 2\">t&#10;u</X>"), std::string::npos) << back.chartTemplates["N"];
}

// Stands in for the accounts collection. Only the saved list works; the other methods answer
// E_NOTIMPL, as these tests need none of them.
class SavedListFake : public zortest::UnknownFake<IZorAccountsMRU> {
 public:
  SavedListFake() : UnknownFake(zortest::FakeLife::kOwnedByTest, {IID_IZorAccountsMRU}) {}
  HRESULT get_SavedList(BSTR* list) override {
    *list = CComBSTR(saved).Detach();
    return S_OK;
  }
  HRESULT put_SavedList(BSTR list) override {
    saved = ZorUtf8FromBstr(list);
    // The count shows whether a hand-over took place, which the text alone could not show if the
    // same list came twice.
    ++puts;
    return S_OK;
  }
  HRESULT get__MRUNewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT MRULockItems() override { return E_NOTIMPL; }
  HRESULT MRUUnlockItems() override { return E_NOTIMPL; }
  HRESULT get_MRUCount(LONG*) override { return E_NOTIMPL; }
  HRESULT get_MRUItem(LONG, IZorAccount**) override { return E_NOTIMPL; }
  HRESULT VerifySavedList() override { return E_NOTIMPL; }
  HRESULT MRUInsertHead(IZorAccount*) override { return E_NOTIMPL; }
  HRESULT MRUInsertAt(IZorAccount*, LONG) override { return E_NOTIMPL; }
  std::string saved;
  int puts = 0;
};

TEST(PrefsReading, TheAccountsListGoesToAndComesFromTheCollection) {
  SavedListFake mru;
  PrefsDocContext context;
  context.accountsMru = &mru;
  PrefsData d;
  ASSERT_TRUE(ReadText(Document("<AcctMRU>b:r:c:a,b:r:c:a2</AcctMRU>"), d, context));
  // The fields of an account are joined by colons in the document and by semicolons in the
  // collection; the comma between accounts stays the same.
  EXPECT_EQ(mru.saved, "b;r;c;a,b;r;c;a2");
  ASSERT_TRUE(ReadText(Document("<AcctMRU></AcctMRU>"), d, context));
  EXPECT_EQ(mru.puts, 1) << "an empty list is not handed over";
  // The list is changed in the collection alone, so finding it in the written text proves that
  // writing asks the collection.
  mru.saved = "x;y;z;w";
  EXPECT_NE(WrittenText(d, context).find("<AcctMRU>x:y:z:w</AcctMRU>"), std::string::npos);
}

TEST(PrefsReading, AnUnreadableDocumentChangesNothing) {
  PrefsData d;
  // Values that differ from the defaults make both a reset and a partial reading visible. Color3
  // in the texts below would turn the 7 into 1.
  d.watchlists = {{"Mine", "IBM"}};
  d.colors[3] = 7;
  const std::string before = WrittenText(d);
  // The texts fail for different reasons: a root that is not closed, a well-formed document with
  // another root, no text, and plain words.
  for (const std::string& text : {std::string("<CZorPrefs><Color3>1</Color3>"),
                                  std::string("<Other><Color3>1</Color3></Other>"), std::string(""),
                                  std::string("not xml")}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadText(text, d));
    CExtensibleMarkupLanguageDocument doc;
    // The root name is looked at only after a successful parse. For the "Other" document the parse
    // succeeds and the name is what rules it out.
    EXPECT_FALSE(CZorComMgr::ReadXMLDocFromString(text.c_str(), doc) && doc.RootName() == "CZorPrefs");
  }
  // One comparison after all four attempts is enough, since a change made by any of them would
  // still show in the written text.
  EXPECT_EQ(WrittenText(d), before);
}

}  // namespace
