// A template's exchange with a real charting control, seen through the
// control's call log, and what a failing control call does to it.
#include <gtest/gtest.h>

#include <zortest/chart_control_doc.h>

namespace {

using Lines = std::vector<std::string>;
using Series = CMatPtr<CChartPropertiesSeries>;

// Each value of the template, in the order the chart writes them, with a
// value that is none of the defaults and the text the control logs for it.
struct Value {
  // The stem of the control's property: with put_ in front it is the logged call.
  const char* name;
  // Each row sets either this pointer or the next and leaves the other null; the loops below use
  // that to pick the value's type.
  CChartChangeIndicator<ULONG> CChartProperties::* colour;
  CChartChangeIndicator<LONG> CChartProperties::* number;
  // Held as a LONG for both types and cast to ULONG when it goes to a colour.
  LONG set;
  const char* logged;
};
// The number's own source text doubles as the expected log text, so colours must be given in plain
// decimal: the log shows decimal, and 0x10 would never match.
#define COLOUR(Name, v) {#Name, &CChartProperties::m_##Name, nullptr, v, #v}
// Takes the logged text separately, because a flag stored as 1 is logged as -1.
#define NUMBER(Name, v, logged) {#Name, nullptr, &CChartProperties::m_##Name, v, logged}
// The row order is part of the test, since Written builds the expected log from it. The colours 1
// to 14 are all different, so two swapped properties would show up in the log.
const Value kWritten[] = {
    COLOUR(ChartBackColor, 1),        COLOUR(BackGradientTop, 2),          COLOUR(BackGradientBottom, 3),
    COLOUR(ChartForeColor, 4),        COLOUR(UpColor, 6),                  COLOUR(DownColor, 5),
    COLOUR(Gridcolor, 7),             COLOUR(LineColor, 8),                COLOUR(HorizontalSeparatorColor, 9),
    COLOUR(CandleUpOutlineColor, 11), COLOUR(CandleDownOutlineColor, 10),  COLOUR(ValuePanelColor, 12),
    COLOUR(ValueViewGradientTop, 13), COLOUR(ValueViewGradientBottom, 14),
    NUMBER(UseLineSeriesUpDownColors, 0, "0"),
    NUMBER(DisplayTitleBorder, 5, "-1"),  // any flag but 0 goes out as VARIANT_TRUE
    NUMBER(DisplayTitles, 0, "0"),        NUMBER(ShowRecordsForXLabels, 1, "-1"),
    NUMBER(ScaleAlignment, 1, "1"),       NUMBER(ThreeDStyle, 1, "-1"),
    NUMBER(XGrid, 0, "0"),                NUMBER(YGrid, 0, "0"),
    NUMBER(HorizontalSeparators, 0, "0"), NUMBER(DarvasBoxes, 1, "-1"),
    NUMBER(CrossHairs, 1, "-1"),          NUMBER(DisplayInfoText, 1, "-1"),
    NUMBER(RightDrawingSpacePixels, 25, "25"), NUMBER(ScaleType, 1, "1"),
    NUMBER(RealTimeXLabels, 0, "0")};
#undef COLOUR
#undef NUMBER

// Gives each test a chart with candle, volume and indicator series, and the expected log lines to
// compare with.
class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chart = doc.chart;
    chart->PutSymbol("X");
    const LONG main = chart->AddChartPanel();
    for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) chart->AddSeries(s, SCX_SERIES_CANDLE, main);
    chart->AddSeries("X.volume", SCX_SERIES_VOLUME, chart->AddChartPanel());
    chart->AddIndicatorSeries(0, "Simple Moving Average", main, VARIANT_FALSE);
    // Calls hands over the log and empties it, so the tests do not see the calls made during the
    // setup.
    doc.Calls();
  }
  void SetAll(CChartProperties& p) {
    for (const Value& v : kWritten) {
      if (v.colour) (p.*v.colour).SetVal(static_cast<ULONG>(v.set));
      else (p.*v.number).SetVal(v.set);
    }
  }
  // The opening call and the 29 look values, without the closing calls, which depend on how the
  // transfer ends.
  static Lines Written() {
    Lines out{"put_DisableUpdateScreen(-1)"};
    for (const Value& v : kWritten) out.push_back(std::string("put_") + v.name + "(" + v.logged + ")");
    return out;
  }
  // The entries' look as the template writes it, newest entry first.
  static Lines SeriesWritten() {
    // The log has the colours in decimal: 65280 is 0x00FF00 and 1118481 is 0x111111. The average's
    // up and down colours, 32768 and 255, are the entry defaults 0x008000 and 0x0000FF.
    return {"put_SeriesColor(Simple Moving Average, 65280)", "put_SeriesWeight(Simple Moving Average, 3)",
            "SetSeriesUpDownColors(Simple Moving Average, 32768, 255)", "put_SeriesColor(X.volume, 255)",
            "put_SeriesWeight(X.volume, 1)", "SetSeriesUpDownColors(X.volume, 1118481, 2236962)"};
  }
  // SeriesWritten depends on these values, on the order of adding, and on what is left at its
  // default: the volume's weight and the average's up and down colours.
  void AddEntries(CChartProperties& p) {
    Series volume(new CChartPropertiesSeries(&doc, "X.volume"));
    volume->m_lineColor.SetVal(0x0000FF);
    volume->m_upColor.SetVal(0x111111);
    volume->m_downColor.SetVal(0x222222);
    p.AddPropertiesSeries(volume);
    Series average(new CChartPropertiesSeries(&doc, "Simple Moving Average"));
    average->m_lineColor.SetVal(0x00FF00);
    average->m_weight.SetVal(3);
    p.AddPropertiesSeries(average);
  }

  zortest::ChartControlDoc doc;
  _DStockChartX* chart = nullptr;
};

TEST_F(TransferTest, EveryValueAndEachSeriesGoesToTheControlEachTime) {
  CChartProperties p(&doc);
  SetAll(p);
  AddEntries(p);
  Lines expected = Written();
  for (const std::string& l : SeriesWritten()) expected.push_back(l);
  // Screen updates come back on before the repaint is asked for.
  expected.push_back("put_DisableUpdateScreen(0)");
  expected.push_back("Update()");
  p.UpdateChartProperties();
  EXPECT_EQ(doc.Calls(), expected);
  // Nothing changed since: all of it is written again.
  p.UpdateChartProperties();
  // The second log equals the first in full, so the writing does not skip unchanged values.
  EXPECT_EQ(doc.Calls(), expected);
  EXPECT_TRUE(doc.TakeErrors().empty());
  // The log only proves that the call was made; this reads the value the control now holds.
  EXPECT_EQ(chart->GetSeriesColor("X.volume"), 0x0000FFu);
  EXPECT_EQ(chart->GetDisableUpdateScreen(), VARIANT_FALSE);
}

TEST_F(TransferTest, WhatWasWrittenReadsBack) {
  CChartProperties written(&doc);
  SetAll(written);
  // SetAll stored 5, which goes out as -1 and reads back as 1. With 1 stored here, the comparison
  // loop below can treat all values alike.
  written.m_DisplayTitleBorder.SetVal(1);
  AddEntries(written);
  written.UpdateChartProperties();
  doc.Calls();

  CChartProperties read(&doc);
  // The entries are added before loading because the load asks the control only about series that
  // have an entry: the four candle series do not appear in the log below.
  Series volume(new CChartPropertiesSeries(&doc, "X.volume"));
  Series average(new CChartPropertiesSeries(&doc, "Simple Moving Average"));
  read.AddPropertiesSeries(volume);
  read.AddPropertiesSeries(average);
  read.LoadFromChart();
  EXPECT_TRUE(doc.TakeErrors().empty());
  for (const Value& v : kWritten) {
    if (v.colour) EXPECT_EQ((read.*v.colour).GetVal(), (written.*v.colour).GetVal()) << v.name;
    else EXPECT_EQ((read.*v.number).GetVal(), (written.*v.number).GetVal()) << v.name;
  }
  EXPECT_EQ(average->m_lineColor.GetVal(), 0x00FF00u);
  EXPECT_EQ(average->m_weight.GetVal(), 3);
  EXPECT_EQ(volume->m_lineColor.GetVal(), 0x0000FFu);
  // Up and down colours are never read back.
  EXPECT_EQ(volume->m_upColor.GetVal(), 0x008000u);
  EXPECT_EQ(volume->m_downColor.GetVal(), 0x0000FFu);

  const Lines calls = doc.Calls();
  // This is not the writing order: here the down colour comes before the up colour, and the titles
  // before their border. Reading also makes no call to hold back the screen or to repaint.
  const Lines readOrder = {"get_ChartBackColor()", "get_BackGradientTop()", "get_BackGradientBottom()",
                           "get_ChartForeColor()", "get_DownColor()", "get_UpColor()", "get_Gridcolor()",
                           "get_LineColor()", "get_HorizontalSeparatorColor()", "get_CandleUpOutlineColor()",
                           "get_CandleDownOutlineColor()", "get_ValuePanelColor()", "get_ValueViewGradientTop()",
                           "get_ValueViewGradientBottom()", "get_UseLineSeriesUpDownColors()", "get_DisplayTitles()",
                           "get_DisplayTitleBorder()", "get_ShowRecordsForXLabels()", "get_ScaleAlignment()",
                           "get_ThreeDStyle()", "get_XGrid()", "get_YGrid()", "get_HorizontalSeparators()",
                           "get_DarvasBoxes()", "get_CrossHairs()", "get_DisplayInfoText()",
                           "get_RightDrawingSpacePixels()", "get_ScaleType()", "get_RealTimeXLabels()",
                           "get_SeriesColor(Simple Moving Average)", "get_SeriesWeight(Simple Moving Average)",
                           "get_SeriesColor(X.volume)", "get_SeriesWeight(X.volume)"};
  EXPECT_EQ(calls, readOrder);
}

// A failing call ends the writing there; the control is given its screen
// updates back all the same, and the error is shown at the frame.
TEST_F(TransferTest, AFailedWriteStillTurnsScreenUpdatesOn) {
  struct Case {
    const char* failing;
    // Position in kWritten of the value whose write fails.
    size_t writtenBefore;  // of the look values
  };
  // The three failures fall in the middle of the values, on the last one and on the opening call.
  for (const Case& c : {Case{"put_Gridcolor", 6}, Case{"put_RealTimeXLabels", 28}, Case{"put_DisableUpdateScreen", 0}}) {
    SCOPED_TRACE(c.failing);
    doc.Calls();
    CChartProperties p(&doc);
    SetAll(p);
    doc.Fail(c.failing);
    p.UpdateChartProperties();
    Lines expected;
    if (std::string(c.failing) == "put_DisableUpdateScreen") {
      expected = {"put_DisableUpdateScreen(-1)"};
    } else {
      const Lines all = Written();
      // One line for the opening call, the values that succeeded, and one for the failing call,
      // which is logged too. For put_Gridcolor that is 1 + 6 + 1 = 8 lines.
      expected.assign(all.begin(), all.begin() + 1 + static_cast<long>(c.writtenBefore) + 1);
    }
    // No Update() follows here: a failed write leaves out the repaint.
    expected.push_back("put_DisableUpdateScreen(0)");
    EXPECT_EQ(doc.Calls(), expected);
    EXPECT_EQ(doc.TakeErrors(), Lines{std::string("shown: Injected failure of ") + c.failing});
    EXPECT_EQ(chart->GetDisableUpdateScreen(), VARIANT_FALSE);
    // Without this the next case would run with this failure still set.
    doc.object->ClearFailures();
  }
  // A failing series call too.
  doc.Calls();
  CChartProperties p(&doc);
  AddEntries(p);
  doc.Fail("SetSeriesUpDownColors");
  p.UpdateChartProperties();
  const Lines calls = doc.Calls();
  // Stops the test before back() is called on an empty log.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "put_DisableUpdateScreen(0)");
  // The average is the newest entry and so is written first; its failure means the volume series
  // is not reached.
  EXPECT_EQ(calls[calls.size() - 2], "SetSeriesUpDownColors(Simple Moving Average, 32768, 255)");
  EXPECT_EQ(chart->GetDisableUpdateScreen(), VARIANT_FALSE);
}

TEST_F(TransferTest, AFailedRepaintIsLoggedAndTheTransferEnds) {
  CChartProperties p(&doc);
  doc.Fail("Update");
  p.UpdateChartProperties();
  const Lines calls = doc.Calls();
  // Keeps size() - 2 below from wrapping around on a short log.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "put_DisableUpdateScreen(0)");
  EXPECT_EQ(calls.back(), "Update()");
  // A failed repaint is only logged, where a failed write is shown.
  EXPECT_EQ(doc.TakeErrors(), Lines{"logged: Injected failure of Update@ChartDoc:11990"});
}

TEST_F(TransferTest, AFailedReadKeepsWhatWasReadBeforeIt) {
  // Both values differ from the defaults, so each check below can tell a read value from an
  // untouched one.
  chart->PutChartBackColor(0x445566);
  chart->PutUpColor(0x010203);
  CChartProperties p(&doc);
  doc.Fail("get_UpColor");
  p.LoadFromChart();
  EXPECT_EQ(p.m_ChartBackColor.GetVal(), 0x445566u);
  EXPECT_EQ(p.m_UpColor.GetVal(), 0x32CD32u);  // not read
  // The load stops at the failing call: what comes later in the reading order is not asked for.
  EXPECT_EQ(doc.Calls().back(), "get_UpColor()");
  EXPECT_EQ(doc.TakeErrors(), Lines{"shown: Injected failure of get_UpColor"});
}

TEST_F(TransferTest, ALineEntryColoursItsLine) {
  // The line starts with colour 0, so the colour read at the end can only come from the update.
  chart->PutPropertiesObjectsXML(
      "<ZORChartObjects><Line Name=\"Trend line 0001\" Type=\"604\" Panel=\"0\" Date1=\"2454466.5\" Value1=\"1\" "
      "Date2=\"2454467.5\" Value2=\"2\" Color=\"0\"/></ZORChartObjects>");
  doc.Calls();
  CChartProperties p(&doc);
  p.UpdateLineProperties("Trend line 0001");  // no entry: nothing
  EXPECT_TRUE(doc.Calls().empty());
  CMatPtr<CChartPropertiesLine> line(new CChartPropertiesLine("Trend line 0001"));
  line->m_lineColor.SetVal(0x00FFFF);
  p.AddPropertiesLine(line);
  p.UpdateLineProperties("Trend line 0001");
  // A single call, with no screen hold or repaint around it; 65535 is 0x00FFFF.
  EXPECT_EQ(doc.Calls(), Lines{"put_ObjectColor(604, Trend line 0001, 65535)"});
  EXPECT_EQ(chart->GetObjectColor(SCX_OBJECT_TREND_LINE, "Trend line 0001"), 0x00FFFFu);
  doc.Fail("put_ObjectColor");
  p.UpdateLineProperties("Trend line 0001");
  EXPECT_EQ(doc.TakeErrors(), Lines{"shown: Injected failure of put_ObjectColor"});
}

}  // namespace
