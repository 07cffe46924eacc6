// The mirror's own rules: panel order and indexes, objects and their
// prices, lookups, counts and line numbers.
#include <gtest/gtest.h>

#include "CChartPanels.h"
#include "CChartSeriesName.h"

namespace {

using Names = std::vector<std::string>;

// Gives the panels in iteration order with their stored indexes, so a wrong order and a wrong
// number both show up.
Names Order(CChartPanels& panels) {
  Names out;
  for (auto it = panels.GetIterator(); it.HasNext();) {
    CChartPanel* p = *it.Next();
    out.push_back(p->GetName() + "@" + std::to_string(p->GetIndex()));
  }
  return out;
}

TEST(ChartPanels, NewPanelsGoAboveTheVolumePanel) {
  for (const char* volume : {"MSFT.volume", "BRK.B.volume"}) {
    SCOPED_TRACE(volume);
    CChartPanels panels;
    // Position 7 is beyond the end, so the panel is appended: main becomes 0 and the volume panel
    // 1. The third panel asks for 1 and pushes the volume panel to 2.
    panels.AddPanel(7, "main", nullptr);
    panels.AddPanel(7, volume, nullptr);
    CChartPanel* rsi = nullptr;
    panels.AddPanel(1, "RSI", &rsi);
    ASSERT_NE(rsi, nullptr);
    EXPECT_EQ(Order(panels), (Names{"main@0", "RSI@1", std::string(volume) + "@2"}));
    // A name that is there: nothing, no panel handed out.
    CChartPanel* again = nullptr;
    panels.AddPanel(0, "RSI", &again);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(panels.Size(), 3u);
  }
}

TEST(ChartPanels, RemovingAPanelRenumbersTheOnesBelowWithTheirObjects) {
  CChartPanels panels;
  CChartPanel *main = nullptr, *rsi = nullptr, *macd = nullptr;
  panels.AddPanel(0, "main", &main);
  panels.AddPanel(1, "RSI", &rsi);
  panels.AddPanel(2, "MACD", &macd);
  macd->AddObject("MACD", 497, 9);
  // MACD moves from 2 to 1, and the panel index kept in its object must follow, or a lookup
  // through the object would lead to the old place.
  panels.RemovePanel("RSI");
  EXPECT_EQ(Order(panels), (Names{"main@0", "MACD@1"}));
  CMatPtr<CChartPanelObject> object(nullptr);
  ASSERT_TRUE(macd->GetObject("MACD", &object));
  EXPECT_EQ(object->GetPanelIndex(), 1);
  CChartPanel* found = nullptr;
  EXPECT_TRUE(panels.GetPanel(1L, &found));
  EXPECT_EQ(found, macd);
  EXPECT_FALSE(panels.GetPanel(2L, &found));
  EXPECT_TRUE(panels.GetPanelByObjectName("MACD", &found));
  EXPECT_FALSE(panels.GetPanelByObjectName("RSI", nullptr));
  EXPECT_TRUE(panels.IsMainPanelPresent());
  EXPECT_FALSE(panels.IsVolumePanelPresent());
  // An unknown name removes nothing and leaves the numbering alone.
  panels.RemovePanel("none");
  EXPECT_EQ(panels.Size(), 2u);
}

TEST(ChartPanelObject, APriceSeriesIsKnownByItsLastPart) {
  struct Case {
    const char* name;
    int price;  // 1 open ... 4 close, -1 none
  };
  // The part after the last "." must match exactly: "Close" differs in case, and a bare "close"
  // has no "." before it, so neither is a price.
  for (const Case& c : {Case{"MSFT.open", 1}, Case{"MSFT.high", 2}, Case{"MSFT.low", 3}, Case{"MSFT.close", 4},
                        Case{"BRK.B.close", 4}, Case{"MSFT.Close", -1}, Case{"MSFT.volume", -1}, Case{"close", -1},
                        Case{"Relative Strength Index", -1}}) {
    const CChartPanelObject o(501, c.name, 0, -1);
    const int price = o.IsOHLCTypeOpen() ? 1 : o.IsOHLCTypeHigh() ? 2 : o.IsOHLCTypeLow() ? 3 : o.IsOHLCTypeClose() ? 4 : -1;
    EXPECT_EQ(price, c.price) << c.name;
  }
  const CChartPanelObject none;
  EXPECT_EQ(none.GetType(), -1);
  EXPECT_EQ(none.GetPanelIndex(), -1);
  EXPECT_EQ(none.GetIndicator(), -1);
}

TEST(ChartPanel, LinesAreAskedForAsTrendLines) {
  CChartPanel panel(0, "main");
  panel.AddObject("X.close", 501, -1);
  panel.AddObject("Trend line 0002", 604, -1);
  panel.AddObject("Trend line 0010", 604, -1);
  panel.AddObject("Speed line 0001", 606, -1);
  panel.AddObject("Horiz line 0001", 605, -1);
  panel.AddObject("Simple Moving Average", 497, 0);
  Names trend;
  // Asking for 601 yields the objects stored as 604. The speed line, 606, is left out here, though
  // RemoveLineObjects takes it.
  for (auto it = panel.GetIteratorObjects(601); it.HasNext();) trend.push_back((*it.Next())->GetName());
  EXPECT_EQ(trend, (Names{"Trend line 0002", "Trend line 0010"}));
  EXPECT_EQ(panel.GetCountObjectType(601), 2);
  EXPECT_TRUE(panel.HasIndicators());
  panel.RemoveLineObjects();
  // Six objects less two trend lines and one speed line leave three: the price series, the
  // horizontal line and the indicator.
  EXPECT_EQ(panel.GetObjectsSize(), 3u);  // the horizontal line stays
  EXPECT_TRUE(panel.GetObject("Horiz line 0001", nullptr));
}

TEST(ChartSeriesName, FormatsEachSuffixAfterTheSymbol) {
  CChartSeriesName names("BRK.B");
  EXPECT_STREQ(names.Format(CChartPanels::NAME_CLOSE), "BRK.B.close");
  EXPECT_STREQ(names[CChartPanels::NAME_VOL], "BRK.B.volume");
  // The new prefix is shorter, five characters instead of six, so this also checks that nothing of
  // the old symbol or suffix stays in the buffer.
  names.SetSymbol("MSFT");
  EXPECT_STREQ(names["open"], "MSFT.open");
  EXPECT_EQ(names.GetSymbol(), "MSFT");
}

}  // namespace
