// The view's window: the charting control made in it and kept as large as
// it, less the scroll bar below it while the bar shows.
#include <algorithm>
#include <iterator>

#include "CChartDoc.h"
#include "CChartView.h"
#include "CChartViewEvents.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zddll.h"
#include "zorcommon/DragDropSymbol.h"

namespace {
constexpr UINT kDropSymbolFlags = 4127;
constexpr int kDropSymbolSize = 25;  // with its terminator

// The dropped symbol into `symbol`; FALSE when the data carries none.
BOOL DroppedSymbol(COleDataObject* data, char (&symbol)[kDropSymbolSize]) {
  // Cleared before the call and ended by force after it, so the caller holds a terminated string
  // of at most 24 characters whatever the call wrote.
  std::fill(std::begin(symbol), std::end(symbol), '\0');
  if (!data || !GetDragDropSymbol(data, kDropSymbolFlags, symbol, kDropSymbolSize)) return FALSE;
  symbol[kDropSymbolSize - 1] = '\0';
  return TRUE;
}
}  // namespace

// The constructor and destructor stand here because the unique_ptr needs the complete
// CChartViewEvents to make and delete it.
CChartView::CChartView() : m_pEvents(std::make_unique<CChartViewEvents>(this)) {}
CChartView::~CChartView() = default;

// Reads the symbol by the same helper as OnDrop, so the copy cursor shows just for data from which
// a symbol can be had.
DROPEFFECT CChartViewDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) {
  char symbol[kDropSymbolSize];
  return DroppedSymbol(data, symbol) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CChartViewDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) {
  return OnDragEnter(wnd, data, keyState, point);
}

BOOL CChartViewDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT, CPoint) {
  char symbol[kDropSymbolSize];
  auto* view = dynamic_cast<CChartView*>(wnd);
  if (!view || !DroppedSymbol(data, symbol)) return FALSE;
  if (auto* doc = dynamic_cast<CChartDoc*>(view->GetDocument())) doc->SetSymbol(symbol, nullptr);
  if (CWnd* frame = view->GetParent()) frame->BringWindowToTop();
  return TRUE;
}

int CChartView::OnCreate(CREATESTRUCT* create) {
  // A failed registration costs only the dropping of symbols: the user is warned and the view is
  // made all the same.
  if (!m_dropTarget.Register(this))
    CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(),
                                "Could not register ChartView as drag/drop target", MB_OK | MB_ICONWARNING, 0, 0,
                                nullptr);
  if (CView::OnCreate(create) == -1) return -1;
  CComPtr<IUnknown> control;
  // Each step runs only if the ones before it succeeded, so `hr` carries the first failure down to
  // the one test below.
  HRESULT hr = CoCreateInstance(CLSID_StockChartX, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&control));
  if (SUCCEEDED(hr)) hr = control->QueryInterface(IID_IStockChartXWindow, reinterpret_cast<void**>(&m_spChartWindow));
  RECT client{};
  GetClientRect(&client);
  if (SUCCEEDED(hr)) hr = m_spChartWindow->CreateControlWindow(m_hWnd, kChartControlId, &client, &m_hChart);
  // Without a control the view still opens. The null m_hChart is what makes Layout and OnSize pass
  // over the chart from then on.
  if (FAILED(hr) || !SetChartControl(control)) {
    zd_sev_msg(ZD_WARNING, "CChartView::OnCreate: no charting control (0x%08x)", static_cast<unsigned>(hr));
    m_spChartWindow.Release();
    m_hChart = nullptr;
  } else {
    m_pEvents->DispEventAdvise(m_spChart);
  }
  // The bar, unlike the charting control, is required: -1 makes the creation of the window fail.
  return m_scrollBarMgr.CreateHorizScrollBar() ? 0 : -1;
}

void CChartView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  // Sizes can arrive while the window is still being created, before there is a charting window.
  if (!m_hChart) return;
  Layout();
  m_scrollBarMgr.UpdateScrollBar(TRUE);
  if (auto* doc = dynamic_cast<CChartDoc*>(GetDocument())) {
    CChartEventInfo info(ChartEventKinds::evtChartWindowSizeChanged, this);
    info.SetValue1(cx);
    info.SetValue2(cy);
    doc->SetEventInfo(info);
  }
}

// The sink is unadvised first, so that no event of the control reaches it while the control's
// window goes. The handle is cleared before the base class runs, so a late size or layout finds no
// chart.
void CChartView::OnDestroy() {
  if (m_spChart) m_pEvents->DispEventUnadvise(m_spChart);
  m_dropTarget.Revoke();
  if (m_spChartWindow) m_spChartWindow->DestroyControlWindow();
  m_hChart = nullptr;
  m_spChartWindow.Release();
  CView::OnDestroy();
}

