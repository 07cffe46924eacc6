// _DStockChartX: records, repainting and the visible range.
#include "CStockChartX.h"
#include "member_entry.h"

using namespace stockchart;

HRESULT CStockChartX::raw_AppendValuesStart() {
  SCX_ENTER("AppendValuesStart");
  m_bulk = true;
  return S_OK;
}

HRESULT CStockChartX::raw_AppendValue(BSTR series, double date, double value) {
  SCX_ENTER("AppendValue", series, date, value);
  const HRESULT hr = Answer(m_model.Append(ZorUtf8FromBstr(series), date, value));
  Changed();
  return hr;
}

HRESULT CStockChartX::raw_AppendValueAsTick(BSTR series, double date, double value) {
  SCX_ENTER("AppendValueAsTick", series, date, value);
  const HRESULT hr = Answer(m_model.AppendTick(ZorUtf8FromBstr(series), date, value));
  Changed();
  return hr;
}

HRESULT CStockChartX::raw_AppendValuesStop() {
  SCX_ENTER("AppendValuesStop");
  m_bulk = false;
  Changed();
  return S_OK;
}

HRESULT CStockChartX::raw_InsertValuesStart(BSTR symbol, LONG ticks) {
  SCX_ENTER("InsertValuesStart", symbol, ticks);
  m_insert = PendingInsert{true, ZorUtf8FromBstr(symbol), ticks != 0, {}};
  return S_OK;
}

HRESULT CStockChartX::raw_InsertValue(double date, double open, double high, double low, double close,
                                      double volume) {
  SCX_ENTER("InsertValue", date, open, high, low, close, volume);
  if (!m_insert.open) return Answer(Status::Bad("InsertValue before InsertValuesStart", E_UNEXPECTED));
  m_insert.records.push_back({date, open, high, low, close, volume});
  return S_OK;
}

HRESULT CStockChartX::raw_InsertValuesStop() {
  SCX_ENTER("InsertValuesStop");
  if (!m_insert.open) return Answer(Status::Bad("InsertValuesStop before InsertValuesStart", E_UNEXPECTED));
  // Oldest first, as given: each goes in before the first record.
  m_model.Insert(m_insert.symbol, m_insert.ticks, m_insert.records);
  m_insert = PendingInsert{};
  Changed();
  return S_OK;
}

HRESULT CStockChartX::raw_EditValue(BSTR series, double date, double value) {
  SCX_ENTER("EditValue", series, date, value);
  const HRESULT hr = Answer(m_model.Edit(ZorUtf8FromBstr(series), date, value));
  Changed();
  return hr;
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
  if (m_hwnd) {
    InvalidateRect(m_hwnd, nullptr, FALSE);
    UpdateWindow(m_hwnd);
  }
  return S_OK;
}

HRESULT CStockChartX::get_DisableUpdateScreen(VARIANT_BOOL* value) {
  SCX_ENTER("get_DisableUpdateScreen");
  SCX_OUT(value);
  *value = ScxBool(m_noScreenUpdates);
  return S_OK;
}

HRESULT CStockChartX::put_DisableUpdateScreen(VARIANT_BOOL value) {
  SCX_ENTER("put_DisableUpdateScreen", value);
  m_noScreenUpdates = value != VARIANT_FALSE;
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_RecordCount(LONG* value) {
  SCX_ENTER("get_RecordCount");
  SCX_OUT(value);
  *value = static_cast<LONG>(m_model.RecordCount());
  return S_OK;
}

HRESULT CStockChartX::get_BarInterval(LONG* value) {
  SCX_ENTER("get_BarInterval");
  SCX_OUT(value);
  *value = m_model.barInterval;
  return S_OK;
}

HRESULT CStockChartX::put_BarInterval(LONG value) {
  SCX_ENTER("put_BarInterval", value);
  m_model.barInterval = value;
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_FirstVisibleRecord(LONG* value) {
  SCX_ENTER("get_FirstVisibleRecord");
  SCX_OUT(value);
  *value = m_model.Range().First();
  return S_OK;
}

HRESULT CStockChartX::put_FirstVisibleRecord(LONG value) {
  SCX_ENTER("put_FirstVisibleRecord", value);
  m_model.Range().PutFirst(value, m_model.RecordCount());
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_LastVisibleRecord(LONG* value) {
  SCX_ENTER("get_LastVisibleRecord");
  SCX_OUT(value);
  *value = m_model.Range().Last();
  return S_OK;
}

HRESULT CStockChartX::put_LastVisibleRecord(LONG value) {
  SCX_ENTER("put_LastVisibleRecord", value);
  m_model.Range().PutLast(value, m_model.RecordCount());
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_VisibleRecordCount(LONG* value) {
  SCX_ENTER("get_VisibleRecordCount");
  SCX_OUT(value);
  *value = m_model.Range().Count();
  return S_OK;
}

// The scroll and zoom methods act for the user (the chart's scroll bar,
// drag and zoom keys call them) and so raise their events, also when the
// range is at its end already: the chart then asks for earlier records.
HRESULT CStockChartX::raw_ScrollLeft(LONG records) {
  SCX_ENTER("ScrollLeft", records);
  m_model.Range().ScrollLeft(records);
  Changed();
  m_events.Fire(DISPID_SCX_Scroll, {});
  return S_OK;
}

HRESULT CStockChartX::raw_ScrollRight(LONG records) {
  SCX_ENTER("ScrollRight", records);
  m_model.Range().ScrollRight(records, m_model.RecordCount());
  Changed();
  m_events.Fire(DISPID_SCX_Scroll, {});
  return S_OK;
}

HRESULT CStockChartX::raw_ScrollUp(LONG pixels) {
  SCX_ENTER("ScrollUp", pixels);
  const size_t panel = static_cast<size_t>(std::max<LONG>(0, m_model.activePanel));
  if (panel < m_model.PanelCount()) m_model.PanelAt(panel).scrollPixels -= pixels;
  Changed();
  return S_OK;
}

HRESULT CStockChartX::raw_ScrollDown(LONG pixels) {
  SCX_ENTER("ScrollDown", pixels);
  const size_t panel = static_cast<size_t>(std::max<LONG>(0, m_model.activePanel));
  if (panel < m_model.PanelCount()) m_model.PanelAt(panel).scrollPixels += pixels;
  Changed();
  return S_OK;
}

HRESULT CStockChartX::raw_ZoomIn(LONG records) {
  SCX_ENTER("ZoomIn", records);
  m_model.Range().ZoomIn(records);
  Changed();
  m_events.Fire(DISPID_SCX_Zoom, {});
  return S_OK;
}

HRESULT CStockChartX::raw_ZoomOut(LONG records) {
  SCX_ENTER("ZoomOut", records);
  m_model.Range().ZoomOut(records, m_model.RecordCount());
  Changed();
  m_events.Fire(DISPID_SCX_Zoom, {});
  return S_OK;
}

HRESULT CStockChartX::raw_ZoomUserDefined() {
  SCX_ENTER("ZoomUserDefined");
  m_tools.ArmZoom();
  return S_OK;
}

HRESULT CStockChartX::get_RightDrawingSpacePixels(LONG* value) {
  SCX_ENTER("get_RightDrawingSpacePixels");
  SCX_OUT(value);
  *value = m_model.GetLook().rightDrawingSpacePixels;
  return S_OK;
}

HRESULT CStockChartX::put_RightDrawingSpacePixels(LONG value) {
  SCX_ENTER("put_RightDrawingSpacePixels", value);
  if (value < 0) return Answer(Status::Bad("A right margin below 0 pixels"));
  m_model.GetLook().rightDrawingSpacePixels = value;
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_hWnd(LONG* value) {
  SCX_ENTER("get_hWnd");
  SCX_OUT(value);
  // Window handles of the window layer are small numbers.
  *value = static_cast<LONG>(reinterpret_cast<intptr_t>(m_hwnd));
  return S_OK;
}

HRESULT CStockChartX::get_UserEditing(VARIANT_BOOL* value) {
  SCX_ENTER("get_UserEditing");
  SCX_OUT(value);
  *value = ScxBool(m_tools.Editing());
  return S_OK;
}
