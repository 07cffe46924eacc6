// The control's COM side: construction, error answers, repainting, its
// window, the diagnostics seam.
#include "CStockChartX.h"

#include "control_window.h"
#include "ui/wnd.h"

using namespace stockchart;

CStockChartX::CStockChartX() : m_events(static_cast<_DStockChartX*>(this), DIID__DStockChartXEvents) {}

// The sinks are dropped first, so an event raised while the dialog and window close finds no one
// to call.
void CStockChartX::FinalRelease() {
  m_events.UnadviseAll();
  DestroyControlWindow();
}

HRESULT CStockChartX::Answer(const Status& status) {
  if (status.Ok()) return status.hr;
  return ZorSetErrorInfo("StockChartX", status.text.c_str(), IID__DStockChartX, status.hr);
}

void CStockChartX::Changed() {
  // Nothing is painted here: the whole window is marked for a later paint, so several changes in a
  // row can share one. FALSE leaves the background unerased.
  if (m_hwnd && !m_noScreenUpdates && !m_bulk) InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CStockChartX::FireRemoved(const std::vector<std::string>& names) {
  for (const std::string& name : names) m_events.Fire(DISPID_SCX_DeleteSeries, {name});
}

HRESULT CStockChartX::CreateControlWindow(HWND parent, LONG id, const RECT* rect, HWND* window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (m_hwnd) return E_UNEXPECTED;  // one window per control
  m_hwnd = stockchart::CreateChartWindow(this, parent, id, rect ? *rect : RECT{0, 0, 0, 0});
  if (!m_hwnd) return HRESULT_FROM_WIN32(GetLastError());
  *window = m_hwnd;
  return S_OK;
}

HRESULT CStockChartX::DestroyControlWindow() {
  // The dialog is closed even when there is no control window.
  m_dialog.Close();
  if (!m_hwnd) return S_FALSE;
  HWND hwnd = m_hwnd;
  // Cleared before the window is released, so that code run during the release sees no window and
  // Changed() does nothing. A second call then gets S_FALSE.
  m_hwnd = nullptr;
  stockchart::ReleaseChartWindow(hwnd);
  return S_OK;
}

HRESULT CStockChartX::GetCallLog(BSTR* lines) {
  if (!lines) return E_POINTER;
  *lines = ZorBstrFromUtf8(std::string_view(m_log.Text()));
  return *lines ? S_OK : E_OUTOFMEMORY;
}

HRESULT CStockChartX::ClearCallLog() {
  m_log.Clear();
  return S_OK;
}

HRESULT CStockChartX::InjectFailure(BSTR member, LONG nth, HRESULT hr) {
  m_log.InjectFailure(ZorUtf8FromBstr(member), nth, hr);
  return S_OK;
}

HRESULT CStockChartX::ClearFailures() {
  m_log.ClearFailures();
  return S_OK;
}

// Only _DStockChartX is claimed, the interface Answer names as the error's source.
HRESULT CStockChartX::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID__DStockChartX ? S_OK : S_FALSE; }
