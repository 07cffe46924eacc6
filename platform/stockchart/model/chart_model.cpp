/*
 * Keeps records, series, panels and drawn lines consistent with one another. Each series holds one
 * value per record of the shared axis, so new records go in through InsertRecordAt, which widens
 * every series at once. Series and lines refer to panels by index, so AddPanel and DropPanel
 * renumber them along with activePanel. Data calls find the series by name, find or make the
 * record, and end in Put. Touch raises the version that tells readers of derived values to
 * recompute; PutLine, RemoveLine and SetPanelTop leave it alone.
 */
#include "chart_model.h"

#include <algorithm>
#include <cmath>

namespace stockchart {

namespace {
// Colours of new indicator series, in turn, so that two differ.
constexpr COLORREF kIndicatorColours[] = {0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0080FF, 0x80FF80, 0xFF8080, 0xC0C0C0};

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the tail.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

bool IsSeriesType(LONG type) {
  return type == kIndicatorSeries || type == kStockBarSeries || type == kCandleSeries || type == kLineSeries ||
         type == kVolumeSeries || type == kStockBarHlcSeries;
}
bool IsLineObjectType(LONG type) {
  return type == kTrendLine || type == kHorizontalLine || type == kSpeedLine || type == kGannLine;
}

// Cuts at the last dot, so "A.B.close" gives "A.B"; a name without a dot comes back whole.
std::string PrefixOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool DrawnByClose(const ChartModel& model, const Series& series) {
  const std::string prefix = PrefixOf(series.name);
  // An unchanged prefix means the name has no dot, and the substr below relies on there being one.
  if (prefix == series.name || series.type == kIndicatorSeries || series.type == kVolumeSeries) return false;
  const std::string part = series.name.substr(prefix.size() + 1);
  return (part == "open" || part == "high" || part == "low") && model.FindSeries(prefix + ".close") != nullptr;
}

// All checks come before the first change, so a refused series leaves the model as it was.
Status ChartModel::AddSeries(const std::string& name, LONG type, LONG panel) {
  if (name.empty()) return Status::Bad("A series needs a name");
  if (FindSeries(name)) return Status::Bad("Series " + name + " exists");
  if (!IsSeriesType(type)) return Status::Bad("Unknown series type " + std::to_string(type));
  if (panel < 0 || static_cast<size_t>(panel) > m_panels.size())
    return Status::Bad("No panel " + std::to_string(panel));
  if (static_cast<size_t>(panel) == m_panels.size()) {
    // A panel of its own at the bottom, as the index asks.
    const size_t n = m_panels.size();
    // Shrinks the existing panels evenly: tops 0 and 0.5 become 0 and 0.33, and the new panel
    // starts at 0.67.
    for (auto& p : m_panels) p.top *= n / (n + 1.0);
    m_panels.push_back(Panel{n == 0 ? 0.0 : n / (n + 1.0)});
  }
  auto s = std::make_unique<Series>();
  s->name = name;
  s->type = type;
  s->panel = static_cast<size_t>(panel);
  // Records already on the axis get an empty slot each, which keeps the values as long as the
  // axis.
  s->values.assign(m_axis.Count(), kEmpty);
  if (type == kIndicatorSeries) {
    // Counted before the new series joins the list, so the first indicator takes colour 0 and an
    // eighth starts over at 0.
    const size_t indicators = std::count_if(m_series.begin(), m_series.end(),
                                            [](const auto& x) { return x->type == kIndicatorSeries; });
    s->colour = kIndicatorColours[indicators % std::size(kIndicatorColours)];
  }
  m_series.push_back(std::move(s));
  Touch();
  return Status::Fine();
}

Series* ChartModel::FindSeries(const std::string& name) {
  for (auto& s : m_series)
    if (s->name == name) return s.get();
  return nullptr;
}
const Series* ChartModel::FindSeries(const std::string& name) const {
  return const_cast<ChartModel*>(this)->FindSeries(name);
}

std::vector<std::string> ChartModel::RemoveSeries(const std::string& name) {
  auto it = std::find_if(m_series.begin(), m_series.end(), [&](const auto& s) { return s->name == name; });
  if (it == m_series.end()) return {};
  // Read before the erase, which destroys the series.
  const size_t panel = (*it)->panel;
  m_series.erase(it);
  if (m_series.empty()) {
    // Clears the panels, lines and records too. Its own list would be empty by now, so the name is
    // returned from here.
    RemoveAllSeries();
    return {name};
  }
  if (std::none_of(m_series.begin(), m_series.end(), [&](const auto& s) { return s->panel == panel; }))
    DropPanel(panel);
  Touch();
  return {name};
}

// Empties the chart's data, but the symbol, the look and the other settings stay.
std::vector<std::string> ChartModel::RemoveAllSeries() {
  std::vector<std::string> names;
  for (auto& s : m_series) names.push_back(s->name);
  m_series.clear();
  m_panels.clear();
  m_lines.clear();
  m_axis.Clear();
  m_range.Cleared();
  activePanel = 0;
  Touch();
  return names;
}

const Series* ChartModel::PriceSeries(const char* suffix) const {
  const std::string tail = std::string(".") + suffix;
  // With no symbol set the tail alone would be looked up, so such a match is ignored and the
  // search by suffix decides.
  if (const Series* own = FindSeries(symbol + tail); own && !symbol.empty()) return own;
  for (auto& s : m_series)
    if (s->type != kIndicatorSeries && EndsWith(s->name, tail)) return s.get();
  return nullptr;
}

LONG ChartModel::AddPanel() {
  const size_t n = m_panels.size();
  const size_t at = (n > 0 && IsVolumePanel(n - 1)) ? n - 1 : n;
  // Every panel gives up a share, so the new one gets 1 / (n + 1).
  std::vector<double> heights;
  // Heights are taken before the insert, while the old edges still stand. With tops 0 and 0.75 and
  // volume at the bottom, the heights become 0.5 and 0.17, the new 0.33 goes between them, and the
  // tops end as 0, 0.5 and 0.83.
  for (size_t i = 0; i < n; ++i) heights.push_back((PanelBottom(i) - PanelTop(i)) * n / (n + 1.0));
  heights.insert(heights.begin() + static_cast<std::ptrdiff_t>(at), n == 0 ? 1.0 : 1.0 / (n + 1.0));
  m_panels.insert(m_panels.begin() + static_cast<std::ptrdiff_t>(at), Panel{});
  double top = 0;
  for (size_t i = 0; i < m_panels.size(); ++i) m_panels[i].top = top, top += heights[i];
  for (auto& s : m_series)
    if (s->panel >= at) ++s->panel;
  for (auto& l : m_lines)
    if (l.panel >= at) ++l.panel;
  // Keeps the same panel active after the renumbering; in an empty chart the new panel 0 simply
  // becomes the active one.
  if (activePanel >= static_cast<LONG>(at) && n > 0) ++activePanel;
  Touch();
  return static_cast<LONG>(at);
}

double ChartModel::PanelTop(size_t i) const { return i == 0 ? 0.0 : m_panels[i].top; }
// A panel ends where the next begins, so panels leave no gaps and moving one top resizes two of
// them.
double ChartModel::PanelBottom(size_t i) const { return i + 1 < m_panels.size() ? m_panels[i + 1].top : 1.0; }

void ChartModel::SetPanelTop(size_t i, double fraction) {
  if (i == 0 || i >= m_panels.size()) return;
  fraction = std::clamp(fraction, 0.0, 1.0);
  m_panels[i].top = fraction;
  // Pushes other edges along to keep the tops in order: with tops 0, 0.3 and 0.6, moving panel 1
  // to 0.7 takes panel 2 to 0.7 as well.
  for (size_t j = 1; j < i; ++j) m_panels[j].top = std::min(m_panels[j].top, fraction);
  for (size_t j = i + 1; j < m_panels.size(); ++j) m_panels[j].top = std::max(m_panels[j].top, fraction);
}

bool ChartModel::IsVolumePanel(size_t i) const {
  return std::any_of(m_series.begin(), m_series.end(),
                     [&](const auto& s) { return s->panel == i && s->type == kVolumeSeries; });
}

void ChartModel::DropEmptyPanel(size_t i) {
  if (std::none_of(m_series.begin(), m_series.end(), [&](const auto& s) { return s->panel == i; })) DropPanel(i);
}

bool ChartModel::MoveSeries(const std::string& name, size_t to) {
  Series* s = FindSeries(name);
  if (!s || to >= m_panels.size() || s->panel == to) return false;
  const size_t from = s->panel;
  // Must precede DropEmptyPanel, so that the old panel counts as empty and the moved series is
  // renumbered too: the only series of panel 0 sent to panel 2 ends on panel 1.
  s->panel = to;
  DropEmptyPanel(from);
  Touch();
  return true;
}

void ChartModel::DropPanel(size_t i) {
  if (i >= m_panels.size()) return;
  m_panels.erase(m_panels.begin() + static_cast<std::ptrdiff_t>(i));
  if (!m_panels.empty()) m_panels[0].top = 0;  // the space goes to the panel above, or below the first
  for (auto& s : m_series)
    if (s->panel > i) --s->panel;
  // Lines on the dropped panel go before the renumbering; afterwards those of the next panel would
  // carry index i and be erased instead.
  std::erase_if(m_lines, [&](const LineObject& l) { return l.panel == i; });
  for (auto& l : m_lines)
    if (l.panel > i) --l.panel;
  if (activePanel > static_cast<LONG>(i)) --activePanel;
  // If the active panel itself was dropped, the one that moved into its index becomes active, or
  // panel 0 when it was the last.
  if (activePanel >= static_cast<LONG>(m_panels.size())) activePanel = 0;
}

size_t ChartModel::InsertRecordAt(size_t at, double date) {
  // The range is told the count from before the insert, so it is taken first.
  const size_t before = m_axis.Count();
  m_axis.Insert(at, date);
  for (auto& s : m_series) s->values.insert(s->values.begin() + static_cast<std::ptrdiff_t>(at), kEmpty);
  m_range.Inserted(at, 1, before);
  Touch();
  return at;
}

Status ChartModel::Put(Series* s, size_t at, double value) {
  if (s->type != kIndicatorSeries) s->values[at] = value;  // an indicator works its values out
  Touch();
  return Status::Fine();
}

Status ChartModel::Append(const std::string& name, double date, double value) {
  Series* s = FindSeries(name);
  if (!s) return Status::Bad("No series named " + name);
  if (!std::isfinite(date) || !std::isfinite(value)) return Status::Bad("A date or value that is no number");
  const auto found = m_axis.Find(date);
  // A date already on the axis has its value overwritten; a new one gets a record at its place in
  // date order.
  return Put(s, found ? *found : InsertRecordAt(m_axis.PlaceOf(date), date), value);
}

Status ChartModel::AppendTick(const std::string& name, double date, double value) {
  Series* s = FindSeries(name);
  if (!s) return Status::Bad("No series named " + name);
  if (!std::isfinite(date) || !std::isfinite(value)) return Status::Bad("A date or value that is no number");
  // A tick's series fill its record one by one; a series that has its
  // value there already starts the next tick.
  const size_t place = m_axis.PlaceOf(date);
  // Close 10, volume 500 and close 11 at one time make two records: the volume joins the first
  // close, and the second close finds its slot taken.
  if (place > 0 && SameDate(m_axis.Date(place - 1), date) &&
      (s->type == kIndicatorSeries || IsEmpty(s->values[place - 1])))
    return Put(s, place - 1, value);
  return Put(s, InsertRecordAt(place, date), value);
}

void ChartModel::Insert(const std::string& sym, bool ticks, const std::vector<InsertRecord>& records) {
  // These pointers stay valid through the loop, since adding records grows the value vectors and
  // not the list of series. Any of them may be null.
  Series* open = FindSeries(sym + ".open");
  Series* high = FindSeries(sym + ".high");
  Series* low = FindSeries(sym + ".low");
  Series* close = FindSeries(sym + ".close");
  Series* volume = FindSeries(sym + ".volume");
  size_t next = 0;  // where the next tick goes: after the ticks inserted so far
  for (const InsertRecord& r : records) {
    if (!std::isfinite(r.date)) continue;
    size_t at;
    if (ticks) {
      // On an axis of 5 and 6, ticks dated 3, 3 and 4 go to places 0, 1 and 2; a following 7 is
      // later than the 5 now at place 3, so it is placed by date at the end.
      at = (next < m_axis.Count() && r.date > m_axis.Date(next)) ? m_axis.PlaceOf(r.date) : next;
      InsertRecordAt(at, r.date);
      next = at + 1;
    } else {
      const auto found = m_axis.Find(r.date);
      at = found ? *found : InsertRecordAt(m_axis.PlaceOf(r.date), r.date);
    }
    const std::pair<Series*, double> values[] = {{open, r.open}, {high, r.high}, {low, r.low}, {close, r.close},
                                                 {volume, r.volume}};
    // A value that is not finite is skipped: a new record keeps its empty slot, an existing one
    // its old value.
    for (auto [s, v] : values)
      if (s && std::isfinite(v)) Put(s, at, v);
  }
}

// The pointer leads into the vector, so it holds only until lines are added or removed.
LineObject* ChartModel::FindLine(const std::string& name) {
  for (auto& l : m_lines)
    if (l.name == name) return &l;
  return nullptr;
}

void ChartModel::PutLine(LineObject line) {
  // Replacing in place keeps the line's position in the list, which decides which line a press
  // takes when several are within reach.
  if (LineObject* old = FindLine(line.name)) {
    *old = std::move(line);
    return;
  }
  m_lines.push_back(std::move(line));
}

bool ChartModel::RemoveLine(LONG type, const std::string& name) {
  const size_t before = m_lines.size();
  std::erase_if(m_lines, [&](const LineObject& l) {
    // Type 601 matches a line of the given name of any type but horizontal; other types must match
    // exactly.
    return l.name == name && (l.type == type || (type == 601 && l.type != kHorizontalLine));
  });
  return m_lines.size() != before;
}

}  // namespace stockchart
