// The view's updates from its document: the symbol into the toolbar's box,
// and the panel heights of the context commands Same Height, Minimize and
// Maximize.
#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartErrorMgr.h"
#include "CChartView.h"
#include "zorcommon/CAxDocument.h"

namespace {
constexpr LPARAM kHintSameHeight = 11, kHintMinimize = 12, kHintMaximize = 13;
constexpr LONG kThinPanel = 2;  // what is left of a panel pressed flat
}  // namespace

void CChartView::OnUpdate(CView* sender, LPARAM hint, void* object) {
  auto* doc = dynamic_cast<CChartDoc*>(GetDocument());
  if (hint == AXDOC_HINT_SYMBOL) {
    auto* frame = dynamic_cast<CChartAxDocFrame*>(GetParent());
    if (frame && doc) frame->GetToolBarMgr()->SetSymbol(doc->GetSymbol());
    return;
  }
  if (!doc || !m_spChart || !m_hChart || (hint != kHintSameHeight && hint != kHintMinimize && hint != kHintMaximize)) {
    CView::OnUpdate(sender, hint, object);
    return;
  }
  const LONG n = doc->GetPanelCount();
  if (n <= 0) return;
  try {
    _DStockChartX& c = *m_spChart;
    if (hint == kHintSameHeight) {
      RECT client{};
      GetClientRect(&client);
      const LONG step = client.bottom / n;
      for (LONG i = 0; i < n; ++i) c.PutPanelY1(i, i * step);
      return;
    }
    const LONG a = c.GetActivePanel();
    if (hint == kHintMinimize) {
      if (a > 0) c.PutPanelY1(a, c.GetPanelY2(a) - kThinPanel);
      else if (n > 1) c.PutPanelY1(1, kThinPanel);
    } else if (a == 0) {
      if (n > 1) c.PutPanelY1(1, c.GetPanelY2(1) - kThinPanel);
    } else if (a < n - 1) {
      c.PutPanelY1(a, c.GetPanelY1(a - 1) + kThinPanel);
    } else {
      c.PutPanelY1(a, kThinPanel);
    }
    c.Update();
  } catch (const _com_error& e) {
    CChartErrorMgr::ProcessError2(e.Description().c_str(), "ChartView", __LINE__);
  }
}
