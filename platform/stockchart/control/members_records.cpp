// _DStockChartX: records, repainting and the visible range.
#include "CStockChartX.h"
#include "member_entry.h"

using namespace stockchart;

// The active panel's price scale, by pixels.
void CStockChartX::MoveActiveScale(LONG pixels) {
  // A negative active panel is taken as panel 0, which also keeps the cast to size_t from wrapping
  // to a huge number.
  const size_t panel = static_cast<size_t>(std::max<LONG>(0, m_model.activePanel));
  // With no such panel, as on a chart that has none yet, the scroll does nothing. The pixels add
  // up over calls until put_FixedScale sets them back to 0.
  if (panel < m_model.PanelCount()) m_model.PanelAt(panel).scrollPixels += pixels;
}

// A plain flag, not a counter: two starts are ended by a single AppendValuesStop.
HRESULT CStockChartX::raw_AppendValuesStart() {
  SCX_ENTER("AppendValuesStart");
  m_bulk = true;
  return S_OK;
}

// The model judges the value; if it refuses, its status is the answer and Changed() is not called.
// The tick form below works the same way through AppendTick.
HRESULT CStockChartX::raw_AppendValue(BSTR series, double date, double value) {
  return Checked("AppendValue", {series, date, value}, [&] { return m_model.Append(ZorUtf8FromBstr(series), date, value); });
}

HRESULT CStockChartX::raw_AppendValueAsTick(BSTR series, double date, double value) {
  return Checked("AppendValueAsTick", {series, date, value}, [&] { return m_model.AppendTick(ZorUtf8FromBstr(series), date, value); });
}

HRESULT CStockChartX::raw_AppendValuesStop() {
  SCX_ENTER("AppendValuesStop");
  // Cleared before Changed(), so that call already runs with the bulk flag off.
  m_bulk = false;
  Changed();
  return S_OK;
}

// Opens a batch that is gathered in m_insert and reaches the model in InsertValuesStop. Starting
// again replaces the whole batch, so records gathered but not yet stopped are dropped.
HRESULT CStockChartX::raw_InsertValuesStart(BSTR symbol, LONG ticks) {
  SCX_ENTER("InsertValuesStart", symbol, ticks);
  m_insert = PendingInsert{true, ZorUtf8FromBstr(symbol), ticks != 0, {}};
  return S_OK;
}

HRESULT CStockChartX::raw_InsertValue(double date, double open, double high, double low, double close,
                                      double volume) {
  SCX_ENTER("InsertValue", date, open, high, low, close, volume);
  // Without an open batch there is no symbol or tick setting for the record to go with.
  if (!m_insert.open) return Answer(Status::Bad("InsertValue before InsertValuesStart", E_UNEXPECTED));
  // The model is still untouched here, so RecordCount does not grow until the stop.
  m_insert.records.push_back({date, open, high, low, close, volume});
  return S_OK;
}

HRESULT CStockChartX::raw_InsertValuesStop() {
  SCX_ENTER("InsertValuesStop");
  if (!m_insert.open) return Answer(Status::Bad("InsertValuesStop before InsertValuesStart", E_UNEXPECTED));
  // Oldest first, as given: each goes in before the first record.
  m_model.Insert(m_insert.symbol, m_insert.ticks, m_insert.records);
  // Empties and closes the batch, so a second InsertValuesStop answers E_UNEXPECTED instead of
  // inserting the records twice.
  m_insert = PendingInsert{};
  Changed();
  return S_OK;
}

// The chart is refreshed only if the model accepts the edit.
HRESULT CStockChartX::raw_EditValue(BSTR series, double date, double value) {
  return Checked("EditValue", {series, date, value}, [&] { return m_model.Edit(ZorUtf8FromBstr(series), date, value); });
}

HRESULT CStockChartX::raw_UpdateData() {
  SCX_ENTER("UpdateData");
  for (const auto& s : m_model.AllSeries())
    if (s->type == kIndicatorSeries) m_indicators.Lines(m_model, *s);
  return S_OK;
}

HRESULT CStockChartX::raw_Update() {
  SCX_ENTER("Update");
  Changed();
  return S_OK;
}

HRESULT CStockChartX::raw_ForcePaint() {
  SCX_ENTER("ForcePaint");
  // Before there is a window this does nothing and still answers S_OK.
  if (m_hwnd) {
    // A null rectangle marks the whole client area, and FALSE leaves the background unerased.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    // Sends WM_PAINT directly instead of waiting for the message queue, so the painting is handled
    // before the member returns.
    UpdateWindow(m_hwnd);
  }
  return S_OK;
}

HRESULT CStockChartX::get_DisableUpdateScreen(VARIANT_BOOL* value) {
  return Read("get_DisableUpdateScreen", {}, value, [&] { return ScxBool(m_noScreenUpdates); });
}

// Changed() runs after the flag is set, also when updates are turned on again.
HRESULT CStockChartX::put_DisableUpdateScreen(VARIANT_BOOL value) {
  return Write("put_DisableUpdateScreen", {value}, [&] { m_noScreenUpdates = value != VARIANT_FALSE; });
}

HRESULT CStockChartX::get_RecordCount(LONG* value) {
  return Read("get_RecordCount", {}, value, [&] { return m_model.RecordCount(); });
}

HRESULT CStockChartX::get_BarInterval(LONG* value) {
  return Read("get_BarInterval", {}, value, [&] { return m_model.barInterval; });
}

HRESULT CStockChartX::put_BarInterval(LONG value) {
  return Write("put_BarInterval", {value}, [&] { m_model.barInterval = value; });
}

HRESULT CStockChartX::get_FirstVisibleRecord(LONG* value) {
  return Read("get_FirstVisibleRecord", {}, value, [&] { return m_model.Range().First(); });
}

// The record count goes along so the range can be judged against it. Write has no way to refuse,
// so the answer is S_OK whatever number is given. No scroll event is raised here, unlike in
// ScrollLeft and ScrollRight.
HRESULT CStockChartX::put_FirstVisibleRecord(LONG value) {
  return Write("put_FirstVisibleRecord", {value}, [&] { m_model.Range().PutFirst(value, m_model.RecordCount()); });
}

HRESULT CStockChartX::get_LastVisibleRecord(LONG* value) {
  return Read("get_LastVisibleRecord", {}, value, [&] { return m_model.Range().Last(); });
}

HRESULT CStockChartX::put_LastVisibleRecord(LONG value) {
  return Write("put_LastVisibleRecord", {value}, [&] { m_model.Range().PutLast(value, m_model.RecordCount()); });
}

HRESULT CStockChartX::get_VisibleRecordCount(LONG* value) {
  return Read("get_VisibleRecordCount", {}, value, [&] { return m_model.Range().Count(); });
}

// The scroll and zoom methods act for the user (the chart's scroll bar,
// drag and zoom keys call them) and so raise their events, also when the
// range is at its end already: the chart then asks for earlier records.
HRESULT CStockChartX::raw_ScrollLeft(LONG records) {
  return MoveRange("ScrollLeft", records, DISPID_SCX_Scroll, [&](auto& range) { range.ScrollLeft(records); });
}

HRESULT CStockChartX::raw_ScrollRight(LONG records) {
  return MoveRange("ScrollRight", records, DISPID_SCX_Scroll, [&](auto& range) { range.ScrollRight(records, m_model.RecordCount()); });
}

// Up is the negative direction: ScrollUp(10) adds -10 to the active panel's scrollPixels and
// ScrollDown(10) adds 10, so the two cancel out. Both go through Write and so raise no event.
HRESULT CStockChartX::raw_ScrollUp(LONG pixels) {
  return Write("ScrollUp", {pixels}, [&] { MoveActiveScale(-pixels); });
}

HRESULT CStockChartX::raw_ScrollDown(LONG pixels) {
  return Write("ScrollDown", {pixels}, [&] { MoveActiveScale(pixels); });
}

// Follows the same path as scrolling but raises the Zoom event.
HRESULT CStockChartX::raw_ZoomIn(LONG records) {
  return MoveRange("ZoomIn", records, DISPID_SCX_Zoom, [&](auto& range) { range.ZoomIn(records); });
}

HRESULT CStockChartX::raw_ZoomOut(LONG records) {
  return MoveRange("ZoomOut", records, DISPID_SCX_Zoom, [&](auto& range) { range.ZoomOut(records, m_model.RecordCount()); });
}

// Only arms the tool and returns at once; the visible range is not changed by this call.
HRESULT CStockChartX::raw_ZoomUserDefined() {
  SCX_ENTER("ZoomUserDefined");
  m_tools.ArmZoom();
  return S_OK;
}

HRESULT CStockChartX::get_RightDrawingSpacePixels(LONG* value) {
  return Read("get_RightDrawingSpacePixels", {}, value, [&] { return m_model.GetLook().rightDrawingSpacePixels; });
}

HRESULT CStockChartX::put_RightDrawingSpacePixels(LONG value) {
  SCX_ENTER("put_RightDrawingSpacePixels", value);
  // Tested before the store, so a negative margin leaves the old one. A margin of 0 is allowed.
  if (value < 0) return Answer(Status::Bad("A right margin below 0 pixels"));
  m_model.GetLook().rightDrawingSpacePixels = value;
  Changed();
  return S_OK;
}

// Goes through intptr_t because a 64-bit pointer cannot be cast straight to the narrower LONG.
// Without a window the answer is 0.
HRESULT CStockChartX::get_hWnd(LONG* value) {
  // Window handles of the window layer are small numbers.
  return Read("get_hWnd", {}, value, [&] { return static_cast<LONG>(reinterpret_cast<intptr_t>(m_hwnd)); });
}

HRESULT CStockChartX::get_UserEditing(VARIANT_BOOL* value) {
  return Read("get_UserEditing", {}, value, [&] { return ScxBool(m_tools.Editing()); });
}
