// The view's window: the charting control made in it and kept as large as it.
#include "CChartView.h"
#include "zddll.h"

int CChartView::OnCreate(CREATESTRUCT* create) {
  if (CView::OnCreate(create) == -1) return -1;
  CComPtr<IUnknown> control;
  HRESULT hr = CoCreateInstance(CLSID_StockChartX, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&control));
  if (SUCCEEDED(hr)) hr = control->QueryInterface(IID_IStockChartXWindow, reinterpret_cast<void**>(&m_spChartWindow));
  RECT client{};
  GetClientRect(&client);
  if (SUCCEEDED(hr)) hr = m_spChartWindow->CreateControlWindow(m_hWnd, kChartControlId, &client, &m_hChart);
  if (FAILED(hr) || !SetChartControl(control)) {
    zd_sev_msg(ZD_WARNING, "CChartView::OnCreate: no charting control (0x%08x)", static_cast<unsigned>(hr));
    m_spChartWindow.Release();
    m_hChart = nullptr;
  }
  return 0;
}

void CChartView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  if (m_hChart) ::MoveWindow(m_hChart, 0, 0, cx, cy, TRUE);
}

void CChartView::OnDestroy() {
  if (m_spChartWindow) m_spChartWindow->DestroyControlWindow();
  m_hChart = nullptr;
  m_spChartWindow.Release();
  CView::OnDestroy();
}

