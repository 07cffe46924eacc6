// _DStockChartX: series, panels, indicators, drawn objects and the
// enumerations.
#include <algorithm>
#include <cmath>

#include "CStockChartX.h"
#include "catalogue.h"
#include "member_entry.h"
#include "price_styles.h"

using namespace stockchart;

namespace {
// Lets this file's members name the shared message in the same style as NoPanel.
Status NoSeries(BSTR name) { return ScxNoSeries(name); }
Status NoPanel(LONG panel) { return Status::Bad("No panel " + std::to_string(panel)); }
}  // namespace

HRESULT CStockChartX::raw_AddSeries(BSTR name, LONG type, LONG panel) {
  SCX_ENTER("AddSeries", name, type, panel);
  // Added this way, the series would have no indicator number and none of the catalogue's
  // parameters, which AddIndicatorSeries fills in.
  if (type == kIndicatorSeries) return Answer(Status::Bad("An indicator is added by AddIndicatorSeries"));
  // Held while Changed() runs, so the refresh happens whether or not the model took the series.
  const HRESULT hr = Answer(m_model.AddSeries(ZorUtf8FromBstr(name), type, panel));
  Changed();
  return hr;
}

HRESULT CStockChartX::raw_RemoveSeries(BSTR name) {
  SCX_ENTER("RemoveSeries", name);
  const std::vector<std::string> removed = m_model.RemoveSeries(ZorUtf8FromBstr(name));
  // An empty list means that nothing had this name, so no refresh and no event follow.
  if (removed.empty()) return Answer(NoSeries(name));
  Changed();
  FireRemoved(removed);
  return S_OK;
}

HRESULT CStockChartX::raw_RemoveAllSeries() {
  SCX_ENTER("RemoveAllSeries");
  // Ends a drawing in progress before the series go.
  m_tools.Cancel();
  // Unlike in RemoveSeries, an empty list is no error: clearing an empty chart answers S_OK.
  const std::vector<std::string> removed = m_model.RemoveAllSeries();
  Changed();
  FireRemoved(removed);
  return S_OK;
}

HRESULT CStockChartX::raw_AddChartPanel(LONG* index) {
  SCX_ENTER("AddChartPanel");
  // Checked before the panel is added, so a null pointer does not leave behind a panel whose index
  // nobody got.
  SCX_OUT(index);
  *index = m_model.AddPanel();
  Changed();
  return S_OK;
}

// Panel edges in the window's pixels: the plot's height, less the time scale.
namespace {
double PlotHeight(HWND hwnd) {
  // Zeroed so that without a window the height comes out at the minimum of 1 below.
  RECT r{0, 0, 0, 0};
  if (hwnd) GetClientRect(hwnd, &r);
  // At least 1, because the putters divide by it; a window shorter than the time scale would
  // otherwise give zero or a negative height.
  return std::max<double>(1, r.bottom - r.top - Layout::kTimeAxisHeight);
}
}  // namespace

HRESULT CStockChartX::get_PanelY1(LONG panel, LONG* value) {
  SCX_ENTER("get_PanelY1", panel);
  SCX_OUT(value);
  // The model keeps panel edges as shares of the plot height and the members speak in pixels. On a
  // plot 400 pixels high, a top at 0.25 reads as 100.
  if (panel < 0 || static_cast<size_t>(panel) >= m_model.PanelCount()) return Answer(NoPanel(panel));
  *value = static_cast<LONG>(std::lround(m_model.PanelTop(static_cast<size_t>(panel)) * PlotHeight(m_hwnd)));
  return S_OK;
}

HRESULT CStockChartX::put_PanelY1(LONG panel, LONG value) {
  SCX_ENTER("put_PanelY1", panel, value);
  if (panel < 0 || static_cast<size_t>(panel) >= m_model.PanelCount()) return Answer(NoPanel(panel));
  // The reverse of the getter: 100 on a plot of 400 gives 0.25. PlotHeight returns a double, so
  // the division keeps its fraction.
  m_model.SetPanelTop(static_cast<size_t>(panel), value / PlotHeight(m_hwnd));
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_PanelY2(LONG panel, LONG* value) {
  SCX_ENTER("get_PanelY2", panel);
  SCX_OUT(value);
  // Rounded to the nearest pixel: a bottom at 0.333 of 400 pixels is 133.2 and reads as 133.
  if (panel < 0 || static_cast<size_t>(panel) >= m_model.PanelCount()) return Answer(NoPanel(panel));
  *value = static_cast<LONG>(std::lround(m_model.PanelBottom(static_cast<size_t>(panel)) * PlotHeight(m_hwnd)));
  return S_OK;
}

// With two panels, put_PanelY2(0, 200) makes the same SetPanelTop call as put_PanelY1(1, 200), so
// moving one panel's bottom also moves its neighbour's top.
HRESULT CStockChartX::put_PanelY2(LONG panel, LONG value) {
  SCX_ENTER("put_PanelY2", panel, value);
  if (panel < 0 || static_cast<size_t>(panel) >= m_model.PanelCount()) return Answer(NoPanel(panel));
  // The bottom of one panel is the top of the next; the last one's is the plot's.
  m_model.SetPanelTop(static_cast<size_t>(panel) + 1, value / PlotHeight(m_hwnd));
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_ActivePanel(LONG* value) {
  return Read("get_ActivePanel", {}, value, [&] { return m_model.activePanel; });
}

HRESULT CStockChartX::put_ActivePanel(LONG value) {
  SCX_ENTER("put_ActivePanel", value);
  // Panel 0 is accepted even on a chart without panels; MoveActiveScale checks the index again
  // before using it.
  if (value < 0 || static_cast<size_t>(value) >= std::max<size_t>(1, m_model.PanelCount()))
    return Answer(NoPanel(value));
  m_model.activePanel = value;
  // Returns without Changed(), so choosing a panel does not refresh the chart by itself.
  return S_OK;
}

HRESULT CStockChartX::get_SeriesType(BSTR name, LONG* value) {
  return ReadSeries("get_SeriesType", name, value, [](const Series& s) { return s.type; });
}

// Not built on ChangeSeries, because the new type can still be refused after the series has been
// found.
HRESULT CStockChartX::put_SeriesType(BSTR name, LONG value) {
  SCX_ENTER("put_SeriesType", name, value);
  Series* s = m_model.FindSeries(ZorUtf8FromBstr(name));
  if (!s) return Answer(NoSeries(name));
  // Indicators stay apart in both directions: an ordinary series cannot become one, and an
  // indicator cannot become an ordinary series.
  if (!IsSeriesType(value) || value == kIndicatorSeries || s->type == kIndicatorSeries)
    return Answer(Status::Bad("Series type " + std::to_string(value) + " does not fit " + s->name));
  s->type = value;
  m_model.Touch();
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_SeriesColor(BSTR name, ULONG* value) {
  return ReadSeries("get_SeriesColor", name, value, [](const Series& s) { return s.colour; });
}

HRESULT CStockChartX::put_SeriesColor(BSTR name, ULONG value) {
  // Only the low 24 bits are kept, so 0xFF102030 is stored as 0x102030.
  return ChangeSeries("put_SeriesColor", name, {name, value}, [&](Series& s) { s.colour = value & 0xFFFFFF; });
}

HRESULT CStockChartX::get_SeriesWeight(BSTR name, LONG* value) {
  return ReadSeries("get_SeriesWeight", name, value, [](const Series& s) { return s.weight; });
}

// A weight outside 1 to 20 is moved to the nearer end, not refused: 0 becomes 1 and 50 becomes 20,
// both with S_OK.
HRESULT CStockChartX::put_SeriesWeight(BSTR name, LONG value) {
  return ChangeSeries("put_SeriesWeight", name, {name, value},
                      [&](Series& s) { s.weight = std::clamp<LONG>(value, 1, 20); });
}

HRESULT CStockChartX::raw_SetSeriesUpDownColors(BSTR name, ULONG up, ULONG down) {
  return ChangeSeries("SetSeriesUpDownColors", name, {name, up, down},
                      [&](Series& s) { s.upColour = up & 0xFFFFFF, s.downColour = down & 0xFFFFFF; });
}

// Adds the series with the catalogue's default parameters before any dialog opens, so it is
// complete from the start. If the dialog opens, IndicatorAnswered finishes the work later.
HRESULT CStockChartX::raw_AddIndicatorSeries(LONG indicator, BSTR name, LONG panel, VARIANT_BOOL dialog) {
  SCX_ENTER("AddIndicatorSeries", indicator, name, panel, dialog);
  const ind::Indicator* kind = ind::Find(indicator);
  // Checked before the series is added, so an unknown number leaves nothing behind.
  if (!kind) return Answer(Status::Bad("No indicator " + std::to_string(indicator)));
  const std::string text = ZorUtf8FromBstr(name);
  // The model's refusal ends the call here; the lookup that follows relies on the series having
  // been added.
  if (Status added = m_model.AddSeries(text, kIndicatorSeries, panel); !added.Ok()) return Answer(added);
  Series* s = m_model.FindSeries(text);
  s->indicator = indicator;
  for (const ind::Parameter& p : kind->parameters) s->params.push_back(p.value);
  m_model.Touch();
  Changed();
  if (dialog != VARIANT_FALSE) {
    // In a window the user is asked for the parameters, the catalogue's
    // defaults at first; without one they are taken at once.
    if (m_hwnd && m_dialog.Open(GetAncestorTopLevel(m_hwnd), text, *kind, s->params)) {
      // Only the shown event is raised now; IndicatorAnswered raises the hidden or the cancel
      // event when the user is done.
      m_events.Fire(DISPID_SCX_DialogShown, {});
    } else {
      // No dialog is open, so both events are raised in turn and a sink waiting for the end still
      // hears it.
      m_events.Fire(DISPID_SCX_DialogShown, {});
      m_events.Fire(DISPID_SCX_DialogHidden, {});
    }
  }
  return S_OK;
}

// Takes the dialog's result: a value holds the chosen parameters, and no value means the user
// cancelled, which removes the series that AddIndicatorSeries had put in.
void CStockChartX::IndicatorAnswered(const std::string& series, const std::optional<std::vector<double>>& params) {
  if (params) {
    // The series may have been removed while the dialog was open. Then the parameters are dropped,
    // but the hidden event is still raised.
    if (Series* s = m_model.FindSeries(series)) s->params = *params;
    m_model.Touch();
    Changed();
    m_events.Fire(DISPID_SCX_DialogHidden, {});
    return;
  }
  const std::vector<std::string> removed = m_model.RemoveSeries(series);
  Changed();
  // The removal is told before the cancel, so a sink that hears the cancel already knows the
  // series is gone.
  FireRemoved(removed);
  m_events.Fire(DISPID_SCX_DialogCancel, {});
}

HRESULT CStockChartX::raw_GetIndicatorCountByType(LONG indicator, LONG* count) {
  SCX_ENTER("GetIndicatorCountByType", indicator);
  SCX_OUT(count);
  *count = static_cast<LONG>(std::count_if(m_model.AllSeries().begin(), m_model.AllSeries().end(), [&](const auto& s) {
    return s->type == kIndicatorSeries && s->indicator == indicator;
  }));
  return S_OK;
}

HRESULT CStockChartX::raw_EnumSeries() {
  SCX_ENTER("EnumSeries");
  // Names first: a sink may change the chart while it hears of them.
  std::vector<std::tuple<std::string, LONG, LONG>> all;
  // Sorted by panel, and within a panel in the model's own order. With A and C on panel 0 and B on
  // panel 1, the events come as A, C, B.
  for (size_t panel = 0; panel < m_model.PanelCount(); ++panel)
    for (const auto& s : m_model.AllSeries())
      if (s->panel == panel) all.emplace_back(s->name, static_cast<LONG>(panel), s->type);
  for (const auto& [name, panel, type] : all) m_events.Fire(DISPID_SCX_EnumSeries, {name, panel, type});
  return S_OK;
}

HRESULT CStockChartX::raw_EnumIndicators() {
  SCX_ENTER("EnumIndicators");
  for (const ind::Indicator& i : ind::Catalogue())
    m_events.Fire(DISPID_SCX_EnumIndicator, {std::string(i.name), i.number});
  return S_OK;
}

HRESULT CStockChartX::raw_EnumPriceStyles() {
  SCX_ENTER("EnumPriceStyles");
  // Reports each number that put_PriceStyle accepts, from 0 up.
  for (LONG style = 0; style < kPriceStyleCount; ++style)
    m_events.Fire(DISPID_SCX_EnumPriceStyle, {std::string(PriceStyleName(style)), style});
  return S_OK;
}

HRESULT CStockChartX::raw_EnumPanelObjects(LONG panel) {
  SCX_ENTER("EnumPanelObjects", panel);
  // A panel that is not there holds nothing to tell of.
  std::vector<std::pair<std::string, LONG>> all;
  // The test for a negative panel comes before the cast, which would turn -1 into a huge number.
  for (const LineObject& l : m_model.Lines())
    if (panel >= 0 && l.panel == static_cast<size_t>(panel)) all.emplace_back(l.name, l.type);
  // Told from the copied names, since a sink may change the lines while it listens.
  for (const auto& [name, type] : all) m_events.Fire(DISPID_SCX_EnumPanelObject, {name, type});
  return S_OK;
}

// The type decides where to look: a series type removes the series of that name and reports it
// through FireRemoved; any other type removes a drawn line and raises no event here.
HRESULT CStockChartX::raw_RemoveObject(LONG type, BSTR name) {
  SCX_ENTER("RemoveObject", type, name);
  const std::string text = ZorUtf8FromBstr(name);
  if (IsSeriesType(type)) {
    const std::vector<std::string> removed = m_model.RemoveSeries(text);
    if (removed.empty()) return Answer(NoSeries(name));
    Changed();
    FireRemoved(removed);
    return S_OK;
  }
  // A line is removed only if the type fits as well as the name, unlike in the colour members
  // below, which go by name alone.
  if (!m_model.RemoveLine(type, text)) return Answer(Status::Bad("No object " + text + " of type " + std::to_string(type)));
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_ObjectColor(LONG type, BSTR name, ULONG* colour) {
  SCX_ENTER("get_ObjectColor", type, name);
  SCX_OUT(colour);
  // By name: a line's name is its own, whatever kind the caller takes it for.
  (void)type;
  const LineObject* l = m_model.FindLine(ZorUtf8FromBstr(name));
  if (!l) return Answer(Status::Bad("No object " + ZorUtf8FromBstr(name)));
  *colour = l->colour;
  return S_OK;
}

HRESULT CStockChartX::put_ObjectColor(LONG type, BSTR name, ULONG colour) {
  SCX_ENTER("put_ObjectColor", type, name, colour);
  (void)type;
  // The model's own line is changed in place, so Changed() has to follow for the chart to show it.
  LineObject* l = m_model.FindLine(ZorUtf8FromBstr(name));
  if (!l) return Answer(Status::Bad("No object " + ZorUtf8FromBstr(name)));
  l->colour = colour & 0xFFFFFF;
  Changed();
  return S_OK;
}
