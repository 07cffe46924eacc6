// The chart document on a real charting control and stand-in preferences:
// what it is made of, which template its first symbol loads (hostile
// template names included), what a later symbol does, and what it saves as
// it goes.
#include <gtest/gtest.h>

#include <fstream>

#include <zortest/box_recorder.h>
#include <zortest/fake_settings.h>
#include <zortest/temp_dir.h>

#include "CChartDoc.h"
#include "chart_doc_fixture.h"
#include "CChartMgr.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartView.h"
#include "CStockChartX.h"
#include "com/bstr.h"
#include "ui/driver.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBalloonHelp.h"
#include "zortest/control_host.h"

namespace {

using namespace chart_doc_test;

// Follows a document from its making to its end: registered with the chart manager, tied to the
// view and the control, and gone from the registry once destroyed.
TEST_F(ChartDocTest, ADocumentIsRegisteredStartsOnOneMinuteBarsAndHearsOfTemplates) {
  auto doc = MakeDoc();
  EXPECT_TRUE(CChartMgr::IsAlive(doc.get()));
  EXPECT_EQ(CChartMgr::GetCountRegistered(), 1);
  EXPECT_TRUE(doc->GetCurSpan() == doc->GetDataMgr()->GetInitialSpanMin());
  EXPECT_EQ(doc->GetView(), &view);
  EXPECT_EQ(doc->GetChart().p, static_cast<_DStockChartX*>(control));
  EXPECT_TRUE(doc->IsBarStyleCandleStick());
  EXPECT_FALSE(doc->IsFrameDestroyed());
  EXPECT_EQ(doc->GetPanelCount(), 0);
  EXPECT_TRUE(boxes.Texts().empty()) << "the preferences' events were advised";
  // Kept as an address only; after the reset it may be asked about but not followed.
  CChartDoc* raw = doc.get();
  doc.reset();
  EXPECT_FALSE(CChartMgr::IsAlive(raw));
  EXPECT_EQ(CChartMgr::GetCountRegistered(), 0);
}

TEST_F(ChartDocTest, WithoutPreferencesTheDocumentWarnsAndGoesOn) {
  // Cleared before the document is made, because the warning is expected from its making, before
  // any symbol is set.
  ptrs.m_spPrefs = nullptr;
  auto doc = MakeDoc();
  EXPECT_EQ(boxes.Texts(), Lines{"CChartDoc: warning: failed to Advise Prefs events"});
  doc->SetSymbol("IBM", nullptr);
  // "Default" can be made in the collection without any stored template, so the chart still gets
  // one.
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Default");
}

// What the first symbol loads, by the control's string data.
TEST_F(ChartDocTest, TheFirstSymbolLoadsTheTemplateItsStringDataNamesOrDefault) {
  // Not a real chart. The choice depends only on a regular file being there, and the test looks at
  // which LoadFile call was made, not at what came of it.
  std::ofstream(ChartFile("OnDisk")) << "placeholder";
  const struct {
    const char* data;
    const char* loaded;  // the current template's name afterwards
    const char* file;    // the chart file the control loads, if any
  } cases[] = {
      {"", "Default", nullptr},
      {"no separator", "Default", nullptr},
      {"Interval: 5 Mins - Mine|5;17451;Mine;|", "Mine", nullptr},  // in the collection
      {"Interval: 5 Mins - OnDisk|5;17451;OnDisk;|", "OnDisk", "OnDisk"},
      {"Interval: 5 Mins - Absent|5;17451;Absent;|", "Default", nullptr},  // no such file
      {"a|b|c|", "Default", nullptr},                                        // three pieces
      {"Interval|5;17451;|", "Default", nullptr},                            // two fields
      {"Interval|5;17451;Mine;x;|", "Default", nullptr},                     // four fields
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // The collection outlives a document, so without this a "Default" made by one case would still
    // be there for the next.
    CChartPropertiesCollMgr::Clear();
    auto doc = MakeDoc(c.data);
    AddTemplate(*doc, "Mine");
    // Drops the calls made while the document was set up, so that those taken below come from
    // SetSymbol alone.
    Calls();
    doc->SetSymbol("IBM", nullptr);
    const Lines calls = Calls();
    EXPECT_EQ(doc->GetChartProperties()->GetName(), c.loaded);
    // "Mine" is found in the collection and needs no file; only "OnDisk", which the collection
    // lacks, is loaded from one.
    EXPECT_EQ(Of(calls, "LoadFile"), c.file ? Lines{ChartFile(c.file)} : Lines{});
    EXPECT_EQ(Of(calls, "put_Symbol"), Lines{"IBM"});
    EXPECT_EQ(Of(calls, "put_ScalePrecision"), Lines{"2"}) << "decimals of a symbol the data does not know";
    // Tests something only when "Default" was loaded: the default must then be in the collection.
    // For the other cases the second half is already true.
    EXPECT_TRUE(CChartPropertiesCollMgr::IsDefaultPropertiesPresent() || std::string(c.loaded) != "Default");
    doc.reset();
  }
}

TEST_F(ChartDocTest, ATemplateFromItsFileIsSavedUnderItsOwnNameNeverAsDefault) {
  std::ofstream(ChartFile("OnDisk")) << "placeholder";
  auto doc = MakeDoc("Interval: 1 Day - OnDisk|1;17500;OnDisk;|");
  // Leaves only what SetSymbol saves in the list checked below.
  prefs->savedChartTemplates.clear();
  doc->SetSymbol("MSFT", nullptr);
  EXPECT_EQ(prefs->savedChartTemplates, Lines{"OnDisk"});
  EXPECT_EQ(prefs->chartTemplates.count("Default"), 0u);
}

TEST_F(ChartDocTest, HostileTemplateNamesNeverActAsPaths) {
  // Files a hostile name could reach if it were a path.
  std::filesystem::create_directories(folder / "sub");
  // This file makes the test mean something: if "sub/evil" were joined to the folder as a path, it
  // would be found and loaded.
  std::ofstream(folder / "sub/evil.chart") << "placeholder";
  std::ofstream(folder / "up.chart") << "placeholder";
  const char* names[] = {"../up", "sub/evil", "sub\\evil", "..", "..\\up", "/etc/passwd", ".hidden", "C:evil",
                         "a\nb"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    CChartPropertiesCollMgr::Clear();
    auto doc = MakeDoc(std::string("Interval: 1 Min - x|1;17450;") + name + ";|");
    Calls();
    doc->SetSymbol("IBM", nullptr);
    const Lines calls = Calls();
    EXPECT_TRUE(Of(calls, "LoadFile").empty());
    EXPECT_EQ(doc->GetChartProperties()->GetName(), "Default");
    // Saving "Default" along the way is allowed; a save to any other path is not.
    for (const std::string& saved : Of(calls, "SaveFile")) EXPECT_EQ(saved, ChartFile("Default"));
    // A template that carries such a name is never written as a file either.
    doc->GetChartProperties()->SetName(name);
    // The name was set directly, past the reading of the string data, so here the refusal has to
    // come from the file path check in SaveChartPropertiesAsFile.
    doc->SaveChartPropertiesAsFile();
    EXPECT_TRUE(Of(Calls(), "SaveFile").empty());
  }
}

TEST_F(ChartDocTest, ALaterSymbolLooksAtNoStringDataAndKeepsTheTemplate) {
  auto doc = MakeDoc();
  AddTemplate(*doc, "Mine");
  doc->SetSymbol("IBM", nullptr);
  // Names a template that the collection does hold, so it would load if the string data were
  // looked at again.
  doc->stringData = "Interval: 5 Mins - Mine|5;17451;Mine;|";
  Calls();
  doc->SetSymbol("EUR/USD", nullptr);
  const Lines calls = Calls();
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Default");
  // PropertiesLoad puts the properties XML into the control whenever there is one, so the absence
  // of that call shows it did not run.
  EXPECT_TRUE(Of(calls, "put_PropertiesXML").empty()) << "no template loads";
  EXPECT_EQ(Of(calls, "put_ScalePrecision").size(), 1u);
  EXPECT_EQ(doc->GetSymbol(), "EUR/USD");
}

TEST_F(ChartDocTest, TheFirstChartMakesDefaultAndSavesIt) {
  auto doc = MakeDoc();
  Calls();
  doc->SetSymbol("IBM", nullptr);
  const Lines calls = Calls();
  EXPECT_TRUE(CChartPropertiesCollMgr::IsDefaultPropertiesPresent());
  EXPECT_EQ(prefs->savedChartTemplates, Lines{"Default"});
  EXPECT_EQ(Of(calls, "SaveFile"), Lines{ChartFile("Default")});
  // Searching backwards from position 0 can only match at the start, so this checks how the stored
  // text begins.
  EXPECT_EQ(prefs->chartTemplates["Default"].rfind("<ZORChart", 0), 0u) << prefs->chartTemplates["Default"];
  const CChartDataSpan span = doc->GetSelectedSpan();
  // A default made from nothing has no interval, and ShowTemplateSpan gives such a template the
  // tick span.
  EXPECT_EQ(span.GetIntervalType(), 17575) << "Default charts ticks";
  // The user data written with a template reads back into the same span.
  CChartDataSpan read;
  ASSERT_TRUE(doc->XMLToUserData(doc->XMLFromUserData(), &read));
  EXPECT_EQ(read.GetIntervalType(), span.GetIntervalType());
  EXPECT_EQ(read.GetIntervalPeriod(), span.GetIntervalPeriod());
  EXPECT_EQ(read.GetSpan(), span.GetSpan());
  // This number is not part of the user data; XMLToUserData derives it from the interval type,
  // here ticks.
  EXPECT_EQ(read.GetMinimumChartRecCount(), 300);
  // A name alone is not enough: without an Interval element there is no span to read.
  EXPECT_FALSE(doc->XMLToUserData("<UserData><Name>x</Name></UserData>", &read));
  EXPECT_FALSE(doc->XMLToUserData("not xml", &read));
}

TEST_F(ChartDocTest, AChartOnItsOwnTemplateSavesItAsItGoesAndOneOnDefaultDoesNot) {
  auto first = MakeDoc();
  first->SetSymbol("IBM", nullptr);
  // The first symbol made and saved "Default". Those records are dropped here, so that only what
  // the document saves at its end is counted.
  prefs->savedChartTemplates.clear();
  Calls();
  first.reset();
  EXPECT_TRUE(prefs->savedChartTemplates.empty());
  EXPECT_TRUE(Of(Calls(), "SaveFile").empty());

  auto doc = MakeDoc("Interval: 5 Mins - Mine|5;17451;Mine;|");
  AddTemplate(*doc, "Mine");
  doc->SetSymbol("IBM", nullptr);
  prefs->savedChartTemplates.clear();
  Calls();
  doc.reset();
  // A chart on its own template saves it at its end to both places, the preferences here and the
  // chart file below.
  EXPECT_EQ(prefs->savedChartTemplates, Lines{"Mine"});
  EXPECT_EQ(Of(Calls(), "SaveFile"), Lines{ChartFile("Mine")});
}

TEST_F(ChartDocTest, ATemplateIsNotOverwrittenWhenTheControlCannotGiveItsProperties) {
  auto doc = MakeDoc("Interval: 5 Mins - Mine|5;17451;Mine;|");
  AddTemplate(*doc, "Mine");
  doc->SetSymbol("IBM", nullptr);
  // Put in after SetSymbol as a marker that any later save under this name would overwrite.
  prefs->chartTemplates["Mine"] = "<ZORChart>kept</ZORChart>";
  control->InjectFailure(CComBSTR("PropertiesXML"), 0, E_FAIL);
  doc->PropertiesSaveToPrefs();
  EXPECT_EQ(prefs->chartTemplates["Mine"], "<ZORChart>kept</ZORChart>") << "a failed read stores nothing";
  // Cleared so that the missing save below comes from the view being gone and not from a control
  // that still fails.
  control->ClearFailures();
  // The view goes before the document: its end saves nothing and touches no view.
  view.SetDocument(nullptr);
  prefs->savedChartTemplates.clear();
  doc.reset();
  EXPECT_TRUE(prefs->savedChartTemplates.empty());
  EXPECT_EQ(prefs->chartTemplates["Mine"], "<ZORChart>kept</ZORChart>");
}

TEST_F(ChartDocTest, StylesAndAControlThatFails) {
  auto doc = MakeDoc();
  const struct {
    int style, command;
  } styles[] = {{0, 17619}, {7, 17620}, {5, 17621}, {6, 17622}, {3, 17623}, {1, 17624}, {2, 17625}, {4, 17626},
                {8, -1},    {-1, -1}};
  // Styles 8 and -1 lie just outside the known range of 0 to 7 and have no command.
  for (const auto& s : styles) EXPECT_EQ(CChartDoc::GetChartStyleCommandID(s.style), s.command) << s.style;
  EXPECT_TRUE(doc->IsChartStyleCandleStick());
  control->PutPriceStyle(2);
  EXPECT_FALSE(doc->IsChartStyleCandleStick());
  zortest::ControlHost host;
  ShowWindow(host.hwnd, SW_SHOW);
  // The report of a control error points its balloon at the window with the focus; without one
  // nothing would be shown.
  SetFocus(host.hwnd);
  control->InjectFailure(CComBSTR("PriceStyle"), 1, E_FAIL);
  EXPECT_FALSE(doc->IsChartStyleCandleStick()) << "a failing control reads as no candles";
  const std::string shown = CBalloonHelp::ShowingText();
  // The text ends with the source line of the failing call. That number moves whenever the source
  // is edited, so only what stands before it and the closing bracket are checked.
  EXPECT_EQ(shown.rfind("[Injected failure of get_PriceStyle] [ChartDoc] [", 0), 0u) << shown;
  EXPECT_EQ(shown.back(), ']');

  // A history error shows its text when asked to.
  doc->ProcessErrorHist(nullptr, static_cast<enumHistErrorType>(2), 0, TRUE);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Request for data timed out");
  // Closes the balloon so that it does not stay open into the next test.
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

}  // namespace
