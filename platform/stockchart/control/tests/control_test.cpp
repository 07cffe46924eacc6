// The control's dispatch interface and events: late-bound calls, the
// enumeration events during their call, which actions raise Scroll and
// Zoom, series deletions, the call log and the failures a test sets.
#include <functional>
#include <string>
#include <vector>

#include "control_fixture.h"

namespace stockchart_test {
namespace {

using Lines = std::vector<std::string>;

// Looks up a member's id the way a late-bound caller does. The const_cast is there because
// GetIDsOfNames takes an array of non-const names. A name that isn't found fails the test without
// stopping it, and the Invoke that follows then gets whatever id was left.
DISPID IdOf(IDispatch* d, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << ZorUtf8FromWide(name);
  return id;
}

// Goes through Invoke in four forms: a method with three arguments, a plain property read, a
// property write, and a read that takes an argument.
TEST_F(ControlTest, EveryMemberIsCallableByName) {
  IDispatch* d = static_cast<_DStockChartX*>(chart);
  MakePriceChart();
  // AppendValue("X.close", date, 21.5): arguments last first.
  VARIANT args[3];
  for (VARIANT& v : args) VariantInit(&v);
  // Of the three variants only this one owns memory, the allocated string, so it is the only one
  // cleared after the call; the two doubles need nothing.
  args[2].vt = VT_BSTR, args[2].bstrVal = SysAllocString(L"X.close");
  args[1].vt = VT_R8, args[1].dblVal = kDay;
  args[0].vt = VT_R8, args[0].dblVal = 21.5;
  DISPPARAMS call{args, nullptr, 3, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(d->Invoke(IdOf(d, L"AppendValue"), IID_NULL, 0, DISPATCH_METHOD, &call, &result, nullptr, nullptr), S_OK);
  VariantClear(&args[2]);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // The name is in lower case on purpose: a late-bound lookup has to find RecordCount whatever the
  // case. The one AppendValue above has made one record, so the answer is 1.
  ASSERT_EQ(d->Invoke(IdOf(d, L"recordcount"), IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 1);
  // A put names its value DISPID_PROPERTYPUT.
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4, value.lVal = 0x00FF00;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  ASSERT_EQ(d->Invoke(IdOf(d, L"UpColor"), IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  // Written through Invoke but read through the direct interface, so the two routes must reach the
  // same property.
  EXPECT_EQ(chart->GetUpColor(), 0x00FF00u);
  // A property of a series by its name.
  VARIANT name;
  VariantInit(&name);
  name.vt = VT_BSTR, name.bstrVal = SysAllocString(L"X.volume");
  // The series name travels as an ordinary positional argument of the property read, so no
  // argument is named here.
  DISPPARAMS byName{&name, nullptr, 1, 0};
  ASSERT_EQ(d->Invoke(IdOf(d, L"SeriesType"), IID_NULL, 0, DISPATCH_PROPERTYGET, &byName, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.lVal, SCX_SERIES_VOLUME);
  VariantClear(&name);
}

TEST_F(ControlTest, EnumerationsRaiseTheirEventsBeforeTheyReturn) {
  MakePriceChart();
  // The new panel comes in above the volume panel: the lines expected below have RSI on panel 1
  // and volume moved from 1 to 2. They also follow the panels and not the order in which the
  // series were added.
  chart->AddIndicatorSeries(8, "RSI", chart->AddChartPanel(), VARIANT_FALSE);
  events->Take();
  // A sink may call the control while it hears of a series.
  std::vector<LONG> countsMeanwhile;
  // Calls back into the control from inside its own event, which must neither hang nor upset the
  // enumeration. One count is kept per event, so six series give six counts.
  events->onEvent = [&](const std::string&) { countsMeanwhile.push_back(chart->GetRecordCount()); };
  chart->EnumSeries();
  EXPECT_EQ(events->Take(), (Lines{"EnumSeries(X.open, 0, 501)", "EnumSeries(X.high, 0, 501)",
                                   "EnumSeries(X.low, 0, 501)", "EnumSeries(X.close, 0, 501)",
                                   "EnumSeries(RSI, 1, 497)", "EnumSeries(X.volume, 2, 503)"}));
  EXPECT_EQ(countsMeanwhile.size(), 6u);
  // The lambda refers to a local vector, while the sink lives on until TearDown, so it has to be
  // taken off before the test body ends. It would also go on counting the enumerations below.
  events->onEvent = nullptr;
  chart->EnumPriceStyles();
  EXPECT_EQ(events->Take(),
            (Lines{"EnumPriceStyle(Standard, 0)", "EnumPriceStyle(Point & Figure, 1)", "EnumPriceStyle(Renko, 2)",
                   "EnumPriceStyle(Kagi, 3)", "EnumPriceStyle(Three Line Break, 4)", "EnumPriceStyle(Equivolume, 5)",
                   "EnumPriceStyle(Equivolume Shadow, 6)", "EnumPriceStyle(Candle Volume, 7)"}));
  chart->EnumIndicators();
  const Lines indicators = events->Take();
  // Only the first indicator's place is fixed. The other two are looked for anywhere in the list,
  // so indicators added around them don't break the test.
  EXPECT_EQ(indicators.front(), "EnumIndicator(Simple Moving Average, 0)");
  EXPECT_NE(std::find(indicators.begin(), indicators.end(), "EnumIndicator(Bollinger Bands, 27)"), indicators.end());
  EXPECT_NE(std::find(indicators.begin(), indicators.end(), "EnumIndicator(MACD, 9)"), indicators.end());
}

// Each case runs one action on the same view and compares the complete list of events, so an extra
// event fails as surely as a missing one. Moving the view through its properties, scrolling
// vertically and adding data must all stay silent.
TEST_F(ControlTest, ScrollAndZoomFollowTheUsersActionsOnly) {
  MakePriceChart();
  AddDays(100);
  struct Case {
    const char* name;
    std::function<void(_DStockChartX*)> act;
    Lines events;
  };
  const Case cases[] = {
      {"scroll left", [](_DStockChartX* c) { c->ScrollLeft(5); }, {"Scroll()"}},
      {"scroll right at the end", [](_DStockChartX* c) { c->ScrollRight(5); }, {"Scroll()"}},
      {"zoom in", [](_DStockChartX* c) { c->ZoomIn(3); }, {"Zoom()"}},
      {"zoom out", [](_DStockChartX* c) { c->ZoomOut(3); }, {"Zoom()"}},
      {"first visible record", [](_DStockChartX* c) { c->PutFirstVisibleRecord(10); }, {}},
      {"last visible record", [](_DStockChartX* c) { c->PutLastVisibleRecord(60); }, {}},
      {"vertical scroll", [](_DStockChartX* c) { c->ScrollUp(10); }, {}},
      {"records appended", [](_DStockChartX* c) { c->AppendValue("X.close", kDay + 200, 30); }, {}},
  };
  // Every case starts again from records 40 to 90, and Take drops what the reset may have raised.
  // The append case stands last because its record stays in the chart.
  for (const Case& c : cases) {
    chart->PutFirstVisibleRecord(40);
    chart->PutLastVisibleRecord(90);
    events->Take();
    c.act(chart);
    EXPECT_EQ(events->Take(), c.events) << c.name;
  }
  // Visible records count from 1, so the view already stands at its lowest position and a scroll
  // of 3 must not take it to 0 or below.
  chart->PutFirstVisibleRecord(1);
  chart->PutLastVisibleRecord(20);
  chart->ScrollLeft(3);  // at the first record: nothing moves, the event still comes
  EXPECT_EQ(chart->GetFirstVisibleRecord(), 1);
}

TEST_F(ControlTest, SeriesThatGoAreReported) {
  MakePriceChart();
  chart->AddIndicatorSeries(0, "SMA", 0, VARIANT_FALSE);
  events->Take();
  chart->RemoveSeries("SMA");
  EXPECT_EQ(events->Take(), Lines{"DeleteSeries(SMA)"});
  // Removing a series as an object, by its type and name, has to report the same event as
  // RemoveSeries.
  chart->RemoveObject(SCX_SERIES_VOLUME, "X.volume");
  EXPECT_EQ(events->Take(), Lines{"DeleteSeries(X.volume)"});
  // SMA and volume are already gone, so just the four price series are left to report, one event
  // each, in the order they were added.
  chart->RemoveAllSeries();
  EXPECT_EQ(events->Take(), (Lines{"DeleteSeries(X.open)", "DeleteSeries(X.high)", "DeleteSeries(X.low)",
                                   "DeleteSeries(X.close)"}));
}

TEST_F(ControlTest, AnIndicatorAsksForItsParametersWithTheDialogFlag) {
  MakePriceChart();
  events->Take();
  // This fixture gives the control no window, so the dialog's two events both come before the call
  // returns. With a window the call returns while the dialog is still open, as the window tests
  // show.
  chart->AddIndicatorSeries(27, "Bollinger Bands", 0, VARIANT_TRUE);
  EXPECT_EQ(events->Take(), (Lines{"DialogShown()", "DialogHidden()"}));
  chart->AddIndicatorSeries(27, "Bollinger Bands 1", 0, VARIANT_FALSE);
  EXPECT_TRUE(events->Take().empty());
  // The count goes by indicator type, so two Bollinger Bands under different names count as 2.
  EXPECT_EQ(chart->GetIndicatorCountByType(27), 2);
  EXPECT_EQ(chart->GetIndicatorCountByType(8), 0);
  EXPECT_THROW(chart->AddIndicatorSeries(27, "Bollinger Bands", 0, VARIANT_FALSE), _com_error);  // one per name
  EXPECT_THROW(chart->AddIndicatorSeries(99, "None", 0, VARIANT_FALSE), _com_error);
}

TEST_F(ControlTest, CallsAreLogged) {
  // SetUp has already used the control, so the log is emptied first to make the exact comparison
  // below possible.
  Diagnostics()->ClearCallLog();
  chart->PutSymbol("MSFT");
  chart->AddSeries("MSFT.close", SCX_SERIES_LINE, 0);
  chart->AppendValue("MSFT.close", 2454000.5, 12.5);
  chart->PutFirstVisibleRecord(1);
  chart->GetRecordCount();
  // Property calls are logged with put_ or get_ before the name, methods under their plain name,
  // each with its arguments and in the order called.
  EXPECT_EQ(Log(),
            "put_Symbol(MSFT)\nAddSeries(MSFT.close, 502, 0)\nAppendValue(MSFT.close, 2454000.5, 12.5)\n"
            "put_FirstVisibleRecord(1)\nget_RecordCount()\n");
  Diagnostics()->ClearCallLog();
  // Still empty, although the log was read and cleared just before: those diagnostic calls leave
  // no line of their own.
  EXPECT_EQ(Log(), "");
}

TEST_F(ControlTest, InjectedFailuresRaiseTheErrorTheCallerGuardsAgainst) {
  MakePriceChart();
  AddDays(10);
  struct Case {
    const char* name;
    const wchar_t* member;
    // 0 fails every matching call; any other number fails just that one, counted from the
    // injection. With 2, the calls at index 0 to 3 give ok, failure, ok, ok.
    LONG nth;
    std::vector<bool> fails;  // of four calls of get_RecordCount
  };
  const Case cases[] = {
      {"by raw name, every call", L"get_RecordCount", 0, {true, true, true, true}},
      {"by property name", L"RecordCount", 0, {true, true, true, true}},
      {"the second call of it, once", L"RecordCount", 2, {false, true, false, false}},
      {"the third call of any member", L"", 3, {false, false, true, false}},
      {"another member", L"put_FirstVisibleRecord", 0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    // Without this the rule of the case before would still be in force, and the first one fails
    // every call.
    Diagnostics()->ClearFailures();
    BSTR member = SysAllocString(c.member);
    Diagnostics()->InjectFailure(member, c.nth, E_FAIL);
    SysFreeString(member);
    for (size_t i = 0; i < c.fails.size(); ++i) {
      // Both ways out check the same flag: a normal return must be a call meant to succeed, a
      // throw one meant to fail. So neither a missing nor a surplus failure gets through.
      try {
        EXPECT_EQ(chart->GetRecordCount(), 10) << c.name;
        EXPECT_FALSE(c.fails[i]) << c.name << " call " << i;
      } catch (const _com_error& e) {
        EXPECT_TRUE(c.fails[i]) << c.name << " call " << i;
        EXPECT_EQ(e.Error(), E_FAIL);
        // The text gives the raw name get_RecordCount even when the rule was set by property name
        // or for any member.
        EXPECT_EQ(e.Description(), "Injected failure of get_RecordCount");
      }
    }
  }
  // Late-bound, the failure comes as an exception with its description.
  Diagnostics()->ClearFailures();
  BSTR member = SysAllocString(L"put_ScalePrecision");
  Diagnostics()->InjectFailure(member, 0, E_INVALIDARG);
  SysFreeString(member);
  IDispatch* d = static_cast<_DStockChartX*>(chart);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4, value.lVal = 3;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  EXCEPINFO info{};
  // Invoke itself returns DISP_E_EXCEPTION; the injected code comes in the scode of the EXCEPINFO.
  // Its three strings then belong to the caller and are freed below, where a null one does no
  // harm.
  EXPECT_EQ(d->Invoke(IdOf(d, L"ScalePrecision"), IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, &info, nullptr),
            DISP_E_EXCEPTION);
  EXPECT_EQ(ZorUtf8FromBstr(info.bstrDescription), "Injected failure of put_ScalePrecision");
  EXPECT_EQ(info.scode, E_INVALIDARG);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrHelpFile);
  EXPECT_EQ(chart->GetScalePrecision(), 2);  // the failed put did nothing
}

TEST_F(ControlTest, ItsOwnErrorsSayWhatIsWrong) {
  MakePriceChart();
  // Each call breaks one rule: an unknown series, a panel beyond the two there are, a price style
  // past the last one (7), a value inserted out of order, an unknown type. The text must match in
  // full.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { chart->AppendValue("Y.close", kDay, 1); }, "No series named Y.close"},
      {[&] { chart->PutSeriesColor("Y.close", 0); }, "No series named Y.close"},
      {[&] { chart->PutPanelY1(7, 10); }, "No panel 7"},
      {[&] { chart->PutPriceStyle(8); }, "No price style 8"},
      {[&] { chart->InsertValue(kDay, 1, 1, 1, 1, 1); }, "InsertValue before InsertValuesStart"},
      {[&] { chart->AddSeries("Z", 700, 0); }, "Unknown series type 700"},
  };
  for (const auto& [call, text] : cases) {
    try {
      call();
      // Reached only if the call didn't throw. ADD_FAILURE doesn't end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << text << ": no error";
    } catch (const _com_error& e) {
      EXPECT_EQ(e.Description(), text);
      EXPECT_TRUE(FAILED(e.Error()));
    }
  }
}

}  // namespace
}  // namespace stockchart_test
