// The chart's texts: the properties XML's form, its round trip, the series
// renamed to the chart's symbol, the objects XML, and texts it refuses.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "chart_xml.h"

namespace stockchart::xml {
namespace {

// A Julian day number: its days begin at noon, so the half is midnight.
constexpr double kDay = 2454466.5;

// A chart of `symbol` with prices, volume, an indicator with its own
// parameters in a panel of its own, and a look unlike a new chart's.
ChartModel Chart(const std::string& symbol) {
  ChartModel m;
  m.symbol = symbol;
  m.saveData = true;
  m.AddPanel();
  for (const char* s : {".open", ".high", ".low", ".close"}) m.AddSeries(symbol + s, kCandleSeries, 0);
  // The order of these two adds decides the panels. The volume goes to panel 1; the panel then
  // added for RSI goes above it and takes number 1, which moves the volume to 2.
  m.AddSeries(symbol + ".volume", kVolumeSeries, m.AddPanel());
  m.AddSeries("RSI", kIndicatorSeries, m.AddPanel());
  Series* rsi = m.FindSeries("RSI");
  // Values that a new indicator series would hardly have by itself, so that a lost attribute shows
  // in the comparison.
  rsi->indicator = 8, rsi->params = {9}, rsi->colour = 0x123456, rsi->weight = 3;
  m.FindSeries(symbol + ".volume")->upColour = 0x00AA00;
  m.SetPanelTop(1, 0.6);
  // One record, there to show that the texts leave records out.
  m.Append(symbol + ".close", kDay, 10);
  Look& l = m.GetLook();
  l.chartBackColor = 0x101010, l.upColor = 0x00FF00, l.gridColor = 0x202020, l.valueViewGradientBottom = 0x303030;
  l.displayTitles = false, l.threeDStyle = true, l.crossHairs = true, l.realTimeXLabels = false;
  l.scaleAlignment = 1, l.rightDrawingSpacePixels = 25, l.scaleType = kScaleSemiLog, l.priceStyle = 3;
  l.priceStyleParams = {{1, 1.5}, {2, 1.0}};
  m.userData = "<UserData><Name>Swing</Name><Interval Type=\"17499\" Period=\"1\" SpanType=\"17499\" Span=\"300\"/></UserData>";
  return m;
}

// Name and panel in one string, so that a comparison covers the order of the series, their names
// and their places together.
std::vector<std::string> Names(const ChartModel& m) {
  std::vector<std::string> out;
  for (const auto& s : m.AllSeries()) out.push_back(s->name + "@" + std::to_string(s->panel));
  return out;
}

// The form matters beyond being well-formed: readers of these texts rely on one root, no prolog
// and user data that is not wrapped twice.
TEST(PropertiesXml, IsOneZorChartElementWithTheUserDataAsItsChild) {
  const std::string text = PropertiesXml(Chart("MSFT"));
  EXPECT_EQ(text.rfind("<ZORChart", 0), 0u) << "no prolog";
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  EXPECT_EQ(std::distance(doc.children().begin(), doc.children().end()), 1);
  pugi::xml_node root = doc.child("ZORChart");
  EXPECT_FALSE(root.child("ZORChart"));  // no nested root
  pugi::xml_node user = root.child("UserData");
  EXPECT_FALSE(user.child("UserData"));  // the user's element itself, not wrapped again
  EXPECT_STREQ(user.child("Name").text().get(), "Swing");
  EXPECT_STREQ(user.child("Interval").attribute("Span").value(), "300");
  // The preferences keep templates one after another and split them at the end tag.
  const std::string two = text + text;
  // The first end tag of the doubled text must be the last thing in the first copy. An end tag any
  // earlier, from a nested root, would split the template in the wrong place.
  EXPECT_EQ(two.find("</ZORChart>"), text.size() - std::string("</ZORChart>").size());
}

// Covers the branches of UserDataElement: empty, not XML, XML of several elements, and a UserData
// element with and without a declaration before it.
TEST(PropertiesXml, UserDataOfAnyFormIsKeptInOneElement) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "<UserData/>"},
      {"plain text & more", "<UserData>plain text &amp; more</UserData>"},
      {"<Name>A</Name><Name>B</Name>", "<UserData><Name>A</Name><Name>B</Name></UserData>"},
      {"<?xml version=\"1.0\"?><UserData><Name>A</Name></UserData>", "<UserData><Name>A</Name></UserData>"},
      {"<UserData a=\"1\"/>", "<UserData a=\"1\"/>"},
  };
  for (const auto& [given, element] : cases) EXPECT_EQ(UserDataElement(given), element) << given;
}

// Applies a written text to a new chart and writes it again.
TEST(PropertiesXml, ComesBackAsItWent) {
  const ChartModel source = Chart("MSFT");
  const std::string text = PropertiesXml(source);
  ChartModel copy;
  copy.symbol = "MSFT";
  copy.saveData = true;
  std::vector<std::string> removed;
  ASSERT_TRUE(ApplyPropertiesXml(copy, text, &removed).Ok());
  // Equal texts cover every attribute written at once; the checks below name the single values
  // that matter most.
  EXPECT_EQ(PropertiesXml(copy), text);
  EXPECT_EQ(Names(copy), Names(source));
  // The source does have a record, so 0 here shows that it was not carried over.
  EXPECT_EQ(copy.RecordCount(), 0u);  // never the records
  EXPECT_EQ(copy.FindSeries("RSI")->params, std::vector<double>{9});
  EXPECT_EQ(copy.FindSeries("RSI")->weight, 3);
  EXPECT_DOUBLE_EQ(copy.PanelTop(1), source.PanelTop(1));
  EXPECT_EQ(copy.GetLook().priceStyleParams, source.GetLook().priceStyleParams);
  // Without the data flag only the look and the user data go.
  ChartModel lookOnly = Chart("MSFT");
  lookOnly.saveData = false;
  const std::string look = PropertiesXml(lookOnly);
  EXPECT_EQ(look.find("<Layout"), std::string::npos);
  ChartModel target = Chart("MSFT");
  // Puts the target's look back to its defaults, so that the grid colour checked below can only
  // have come from the text.
  target.GetLook() = Look{};
  ASSERT_TRUE(ApplyPropertiesXml(target, look, &removed).Ok());
  EXPECT_EQ(target.GetLook().gridColor, 0x202020u);
  EXPECT_EQ(Names(target), Names(source));  // its series stay
}

// Applies the template of one symbol to a chart of another.
TEST(PropertiesXml, SeriesOfTheTemplatesSymbolTakeTheChartsSymbol) {
  struct Case {
    const char* from;
    const char* to;
  };
  // Symbols with a dot in them are included because the prefix to exchange is the whole symbol:
  // BRK.B.close must become MSFT.close, not MSFT.B.close.
  for (const Case c : {Case{"MSFT", "IBM"}, Case{"MSFT", "BRK.B"}, Case{"BRK.B", "MSFT"}, Case{"BRK.B", "BRK.A"}}) {
    ChartModel target;
    target.symbol = c.to;
    std::vector<std::string> removed;
    ASSERT_TRUE(ApplyPropertiesXml(target, PropertiesXml(Chart(c.from)), &removed).Ok());
    const std::string to = c.to;
    // RSI has no symbol prefix and keeps its name. The list follows the order in which the source
    // added its series, so RSI comes last although its panel lies above the volume.
    EXPECT_EQ(Names(target), (std::vector<std::string>{to + ".open@0", to + ".high@0", to + ".low@0", to + ".close@0",
                                                       to + ".volume@2", "RSI@1"}))
        << c.from << " to " << c.to;
    EXPECT_TRUE(target.IsVolumePanel(2));
  }
}

// The target has six series and the text one, which exists in both.
TEST(PropertiesXml, ASeriesLayoutReplacesTheChartsAndNamesWhatWent) {
  ChartModel target = Chart("MSFT");
  ChartModel other;
  other.symbol = "MSFT";
  other.saveData = true;
  other.AddPanel();
  other.AddSeries("MSFT.close", kLineSeries, 0);
  std::vector<std::string> removed;
  ASSERT_TRUE(ApplyPropertiesXml(target, PropertiesXml(other), &removed).Ok());
  EXPECT_EQ(Names(target), std::vector<std::string>{"MSFT.close@0"});
  // MSFT.close is among the six: it is removed and then added anew, and the list does not take it
  // back out.
  EXPECT_EQ(removed.size(), 6u);
}

// Compares the whole properties text before and after, so that a change made ahead of a refusal
// would show.
TEST(PropertiesXml, RefusesWhatIsNoChartAndTakesAnEmptyTextAsNothing) {
  ChartModel m = Chart("MSFT");
  const std::string before = PropertiesXml(m);
  std::vector<std::string> removed;
  // An unclosed root, another root, no markup at all, and a Look whose tag is never closed. The
  // last one gives a colour, which must not reach the chart.
  for (const char* bad : {"<ZORChart>", "<Other/>", "not xml", "<ZORChart><Look UpColor=\"1\"></ZORChart>"}) {
    const Status s = ApplyPropertiesXml(m, bad, &removed);
    EXPECT_EQ(s.hr, E_INVALIDARG) << bad;
    EXPECT_FALSE(s.text.empty()) << bad;
  }
  EXPECT_TRUE(ApplyPropertiesXml(m, "", &removed).Ok());
  EXPECT_TRUE(ApplyPropertiesXml(m, " \n", &removed).Ok());
  EXPECT_EQ(PropertiesXml(m), before);
  // Neither a refused nor a blank text may report a series as gone.
  EXPECT_TRUE(removed.empty());
  // Values out of their range keep the chart's.
  ASSERT_TRUE(ApplyPropertiesXml(m, "<ZORChart><Look ScaleAlignment=\"7\" PriceStyle=\"-1\" XGrid=\"0\"/></ZORChart>",
                                 &removed)
                  .Ok());
  // Chart set 1 and 3, and the text's 7 and -1 lie outside the bounds. The grid flag in the same
  // element is still taken, so one bad value does not hold up the others.
  EXPECT_EQ(m.GetLook().scaleAlignment, 1);
  EXPECT_EQ(m.GetLook().priceStyle, 3);
  EXPECT_FALSE(m.GetLook().xGrid);
}

// One line on each of the three panels, so that a chart with fewer panels has something to leave
// out.
TEST(ObjectsXml, DrawnLinesComeBackOnThePanelsThereAre) {
  ChartModel m = Chart("MSFT");
  m.PutLine({kTrendLine, "Trend line 0002", 0, kDay + 1, 10.25, kDay + 9, 12.5, 0x00FFFF, 2});
  m.PutLine({kHorizontalLine, "Horiz line 0001", 1, kDay + 3, 5000, kDay + 3, 5000, 0xFF00FF, 1});
  m.PutLine({kGannLine, "Gann line 0001", 2, kDay + 2, 40, kDay + 6, 60, 0xFFFFFF, 1});
  const std::string text = ObjectsXml(m);
  // Built the same way but without lines: it has the three panels that the text refers to.
  ChartModel copy = Chart("MSFT");
  ASSERT_TRUE(ApplyObjectsXml(copy, text).Ok());
  EXPECT_EQ(ObjectsXml(copy), text);
  const LineObject* trend = copy.FindLine("Trend line 0002");
  ASSERT_NE(trend, nullptr);
  EXPECT_EQ(trend->date2, kDay + 9);
  EXPECT_EQ(trend->value1, 10.25);
  EXPECT_EQ(trend->colour, 0x00FFFFu);
  // A chart with one panel keeps the line of that panel only.
  ChartModel small;
  // Only panel 0 exists here, so the lines of panels 1 and 2 are skipped and the text as a whole
  // is still accepted.
  small.AddPanel();
  small.AddSeries("MSFT.close", kLineSeries, 0);
  ASSERT_TRUE(ApplyObjectsXml(small, text).Ok());
  ASSERT_EQ(small.Lines().size(), 1u);
  EXPECT_EQ(small.Lines()[0].name, "Trend line 0002");
  // An empty text takes the lines away; a wrong one leaves them.
  EXPECT_EQ(ApplyObjectsXml(small, "<ZORChart/>").hr, E_INVALIDARG);
  EXPECT_EQ(small.Lines().size(), 1u);
  ASSERT_TRUE(ApplyObjectsXml(small, "").Ok());
  EXPECT_TRUE(small.Lines().empty());
}

}  // namespace
}  // namespace stockchart::xml
