// What a chart holds: the record axis and the series on it, the panels top
// to bottom, the drawn lines, the look and the visible range. Series are
// found by name; each sits on one panel. The control's thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "look.h"
#include "record_axis.h"
#include "status.h"
#include "visible_range.h"

namespace stockchart {

constexpr LONG kIndicatorSeries = 497;
constexpr LONG kStockBarSeries = 500;
constexpr LONG kCandleSeries = 501;
constexpr LONG kLineSeries = 502;
constexpr LONG kVolumeSeries = 503;
constexpr LONG kStockBarHlcSeries = 506;
constexpr LONG kTrendLine = 604;
constexpr LONG kHorizontalLine = 605;
constexpr LONG kSpeedLine = 606;
constexpr LONG kGannLine = 607;

bool IsSeriesType(LONG type);
bool IsLineObjectType(LONG type);

class ChartModel;
struct Series;
// The open, high or low series of a symbol whose close series is there:
// the close series draws the symbol's prices.
bool DrawnByClose(const ChartModel& model, const Series& series);
// The symbol part of a series name (all before its last ".").
std::string PrefixOf(const std::string& name);

struct Series {
  std::string name;
  LONG type = kLineSeries;
  size_t panel = 0;
  COLORREF colour = 0xFF0000;
  LONG weight = 1;
  COLORREF upColour = 0x008000;
  COLORREF downColour = 0x0000FF;
  std::vector<double> values;  // one per record; kEmpty where none
  LONG indicator = -1;         // an indicator series: its catalogue number
  std::vector<double> params;  // and its parameters
};

struct Panel {
  double top = 0;           // fraction of the chart's height
  double scrollPixels = 0;  // the price scale moved up (+) or down by the user
  bool fixed = false;       // a fixed scale keeps its range
  double fixedLow = 0, fixedHigh = 0;
};

// A drawn line: two points (date, value); a horizontal line has one value.
struct LineObject {
  LONG type = kTrendLine;
  std::string name;
  size_t panel = 0;
  double date1 = 0, value1 = 0, date2 = 0, value2 = 0;
  COLORREF colour = 0xFF0000;
  LONG weight = 1;
};

// One record of an insert: the symbol's five values.
struct InsertRecord {
  double date, open, high, low, close, volume;
};

class ChartModel {
 public:
  const RecordAxis& Axis() const { return m_axis; }
  size_t RecordCount() const { return m_axis.Count(); }
  VisibleRange& Range() { return m_range; }
  const VisibleRange& Range() const { return m_range; }
  Look& GetLook() { return m_look; }
  const Look& GetLook() const { return m_look; }
  // Bumped by every change of records or series, so derived values know
  // when to be worked out again.
  uint64_t Version() const { return m_version; }
  void Touch() { ++m_version; }

  std::string symbol;
  std::string userData;
  LONG barInterval = 1;
  bool saveData = false;
  LONG activePanel = 0;

  // Series. A panel index equal to the number of panels makes a panel.
  Status AddSeries(const std::string& name, LONG type, LONG panel);
  Series* FindSeries(const std::string& name);
  const Series* FindSeries(const std::string& name) const;
  const std::vector<std::unique_ptr<Series>>& AllSeries() const { return m_series; }
  // The names removed (none when there is no such series). Removing the
  // last series removes the records; a panel left without series goes.
  std::vector<std::string> RemoveSeries(const std::string& name);
  std::vector<std::string> RemoveAllSeries();
  // The series of the chart's symbol with that suffix ("close" ...), else
  // the first series of a price type with it.
  const Series* PriceSeries(const char* suffix) const;

  // Panels, top to bottom. A new panel goes above a bottom volume panel.
  size_t PanelCount() const { return m_panels.size(); }
  LONG AddPanel();
  Panel& PanelAt(size_t i) { return m_panels[i]; }
  const Panel& PanelAt(size_t i) const { return m_panels[i]; }
  double PanelTop(size_t i) const;
  double PanelBottom(size_t i) const;
  // Moves panel i's top (a fraction); the other edges give way.
  void SetPanelTop(size_t i, double fraction);
  bool IsVolumePanel(size_t i) const;
  // Removes panel i when no series is on it.
  void DropEmptyPanel(size_t i);
  // The series goes to panel `to` (an index before the move); the panel it
  // left goes when it is empty. False for no such series or panel, or the
  // panel it is on.
  bool MoveSeries(const std::string& name, size_t to);

  // Records.
  Status Append(const std::string& series, double date, double value);
  Status AppendTick(const std::string& series, double date, double value);
  Status Edit(const std::string& series, double date, double value) { return Append(series, date, value); }
  // The records go before the first (a date present edits its record), into
  // the symbol's open, high, low, close and volume series; ticks are
  // records of their own.
  void Insert(const std::string& symbol, bool ticks, const std::vector<InsertRecord>& records);

  // Drawn lines, by name.
  LineObject* FindLine(const std::string& name);
  const std::vector<LineObject>& Lines() const { return m_lines; }
  void PutLine(LineObject line);  // replaces a line of the same name
  bool RemoveLine(LONG type, const std::string& name);
  void ClearLines() { m_lines.clear(); }

 private:
  size_t InsertRecordAt(size_t at, double date);
  Status Put(Series* s, size_t at, double value);
  void DropPanel(size_t i);

  RecordAxis m_axis;
  VisibleRange m_range;
  Look m_look;
  uint64_t m_version = 0;
  std::vector<std::unique_ptr<Series>> m_series;
  std::vector<Panel> m_panels;
  std::vector<LineObject> m_lines;
};

}  // namespace stockchart
