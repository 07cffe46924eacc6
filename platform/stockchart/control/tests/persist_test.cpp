// The control's texts and files as the chart's templates use them: the user
// data kept in the properties, a template of another symbol taking the
// chart's symbol, chart files written and read back, and the errors of
// files that cannot be.
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <zortest/temp_dir.h>

#include "control_fixture.h"

namespace stockchart_test {
namespace {

using Lines = std::vector<std::string>;
// A text with tags and quotes of its own, which must come back unchanged after being carried
// inside the properties' XML.
const char* const kUserData =
    "<UserData><Name>Swing</Name><Interval Type=\"17449\" Period=\"5\" SpanType=\"17499\" Span=\"3\"/></UserData>";

// Reads the whole file in one go. A file that can't be opened gives an empty string and no error.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Saves the layout of a chart of X and loads it into a second control that already has another
// symbol. Series named after X must take the new symbol, while RSI, which carries none, keeps its
// name.
TEST_F(ControlTest, ATemplateCarriesItsUserDataAndLayoutToAnotherSymbol) {
  MakePriceChart();
  chart->AddIndicatorSeries(8, "RSI", chart->AddChartPanel(), VARIANT_FALSE);
  chart->PutUserData(kUserData);
  EXPECT_EQ(chart->GetUserData(), kUserData);
  chart->PutSaveData(VARIANT_TRUE);
  chart->PutGridcolor(0x404040);
  const std::string xml = chart->GetPropertiesXML();

  // As the chart loads a template: its symbol first, then the properties.
  CComObject<CStockChartX>* other = nullptr;
  // CreateInstance hands the object over with no reference counted, so the AddRef is what keeps it
  // alive until the Release at the end.
  ASSERT_EQ(CComObject<CStockChartX>::CreateInstance(&other), S_OK);
  other->AddRef();
  // Held by pointer so that it can be destroyed before the control is released, in the same order
  // as the fixture's TearDown. A plain local would outlive the Release.
  auto events2 = std::make_unique<zortest::ChartEvents>(other->GetUnknown());
  zortest::ChartEvents& otherEvents = *events2;
  // The symbol has a dot in it, so X.open must become BRK.B.open: the whole symbol is replaced and
  // the field's name kept.
  other->PutSymbol("BRK.B");
  other->PutPropertiesXML(xml);
  EXPECT_EQ(other->GetGridcolor(), 0x404040u);
  EXPECT_EQ(other->GetUserData(), kUserData);
  otherEvents.Take();
  other->EnumSeries();
  EXPECT_EQ(otherEvents.Take(), (Lines{"EnumSeries(BRK.B.open, 0, 501)", "EnumSeries(BRK.B.high, 0, 501)",
                                       "EnumSeries(BRK.B.low, 0, 501)", "EnumSeries(BRK.B.close, 0, 501)",
                                       "EnumSeries(RSI, 1, 497)", "EnumSeries(BRK.B.volume, 2, 503)"}));
  // A second load replaces the series, and says which went.
  other->PutPropertiesXML(xml);
  // Six deletions, for the four price series, the volume and RSI. The count of 1 below then shows
  // that the second load didn't add another RSI beside the first.
  EXPECT_EQ(otherEvents.Take().size(), 6u);
  EXPECT_EQ(other->GetIndicatorCountByType(8), 1);
  events2.reset();
  other->Release();
}

TEST_F(ControlTest, AChartFileComesBackAsItWasWritten) {
  zortest::TempDir dir;
  MakePriceChart();
  chart->PutUserData(kUserData);
  chart->PutSaveData(VARIANT_TRUE);
  chart->PutChartBackColor(0x102030);
  const std::string path = dir / "Swing.chart";
  chart->SaveFile(path);
  // The file holds exactly the text of the properties, and no temporary file is left beside it.
  EXPECT_EQ(FileText(path), chart->GetPropertiesXML());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // Everything compared after the load is changed first, so a match can come only from the file.
  chart->RemoveAllSeries();
  chart->PutChartBackColor(0);
  chart->PutUserData("");
  chart->LoadFile(path);
  EXPECT_EQ(chart->GetChartBackColor(), 0x102030u);
  EXPECT_EQ(chart->GetUserData(), kUserData);
  events->Take();
  chart->EnumSeries();
  // Four price series and the volume.
  EXPECT_EQ(events->Take().size(), 5u);
}

TEST_F(ControlTest, FilesThatCannotBeWrittenOrReadAreErrors) {
  zortest::TempDir dir;
  MakePriceChart();
  const std::string path = dir / "Kept.chart";
  chart->SaveFile(path);
  const std::string kept = FileText(path);
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string starts;
  };
  // Both streams are temporaries, closed at the end of their statements, so the files are complete
  // on disk before a case opens them. The second holds a root element that is never closed.
  std::ofstream(dir / "Empty.chart").flush();
  std::ofstream(dir / "Bad.chart") << "<ZORChart>";
  const Case cases[] = {
      {"a missing file", [&] { chart->LoadFile(dir / "Missing.chart"); }, "Cannot read " + (dir / "Missing.chart")},
      {"a folder that is not there", [&] { chart->SaveFile(dir / "no/such/folder.chart"); }, "Cannot write "},
      {"an empty file", [&] { chart->LoadFile(dir / "Empty.chart"); }, (dir / "Empty.chart") + " holds no chart"},
      {"a file that is no chart", [&] { chart->LoadFile(dir / "Bad.chart"); }, "Not well-formed XML"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const _com_error& e) {
      // rfind from position 0 can match only at the start, so this is a prefix test. The rest of
      // the message, such as the parser's details, is left open.
      EXPECT_EQ(e.Description().rfind(c.starts, 0), 0u) << c.name << ": " << e.Description();
    }
  }
  EXPECT_EQ(FileText(path), kept);
  events->Take();
  chart->EnumSeries();
  EXPECT_EQ(events->Take().size(), 5u);  // a file that failed to load changed nothing
}

TEST_F(ControlTest, DrawnLinesGoAndComeBackThroughTheObjectsXml) {
  MakePriceChart();
  AddDays(20);
  // One line on the price panel, from day 2 at 20.5 to day 12 at 21.5, and one on the volume panel
  // with values in the volume's own range, so a mix-up of the panels would show.
  object->Model().PutLine({stockchart::kTrendLine, "Trend line 0001", 0, kDay + 2, 20.5, kDay + 12, 21.5, 0xFF, 1});
  object->Model().PutLine({stockchart::kSpeedLine, "Speed line 0003", 1, kDay + 4, 1100, kDay + 9, 1300, 0xFF00, 1});
  const std::string saved = chart->GetPropertiesObjectsXML();
  // An empty text clears the drawn lines, so what is found after the next call was rebuilt from
  // the saved text. Saving again must give the same text.
  chart->PutPropertiesObjectsXML("");
  EXPECT_TRUE(object->Model().Lines().empty());
  chart->PutPropertiesObjectsXML(saved);
  EXPECT_EQ(chart->GetPropertiesObjectsXML(), saved);
  EXPECT_EQ(chart->GetObjectColor(SCX_OBJECT_TREND_LINE, "Trend line 0001"), 0xFFu);
  chart->PutObjectColor(SCX_OBJECT_TREND_LINE, "Speed line 0003", 0x00FFFF);  // by name, whatever the kind said
  EXPECT_EQ(object->Model().FindLine("Speed line 0003")->colour, 0x00FFFFu);
  // The general kind for lines removes a trend line by its name too, which leaves just the speed
  // line for the enumerations below.
  chart->RemoveObject(SCX_OBJECT_LINES, "Trend line 0001");
  events->Take();
  chart->EnumPanelObjects(1);
  EXPECT_EQ(events->Take(), Lines{"EnumPanelObject(Speed line 0003, 606)"});
  chart->EnumPanelObjects(0);
  chart->EnumPanelObjects(7);  // no such panel: nothing to tell of
  // Covers both calls above: panel 0 lost its only line, and panel 7 doesn't exist.
  EXPECT_TRUE(events->Take().empty());
}

}  // namespace
}  // namespace stockchart_test
