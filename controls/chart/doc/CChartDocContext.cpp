// The context commands: removing the right-clicked object or all of its
// kind from the panels mirror and the appearance, re-laying the panels, and
// adding an indicator to the main panel or to a panel of its own.
#include <cstdio>

#include "CChartDoc.h"
#include "CChartPanel.h"
#include "CChartPanels.h"
#include "CChartPropertiesDlg2.h"
#include "ChartObjectDialogs.h"
#include "CChartView.h"
#include "CChartPropertiesSeries.h"
#include "ChartDocGuarded.h"

using chart_doc::Guarded;

namespace {

// The view's hints for re-laying the panels.
constexpr int kHintAllSameHeight = 11, kHintMinimize = 12, kHintMaximize = 13;

// Types listed here draw on the main panel, and any other type gets a panel of its own: type 7
// gives TRUE, type 8 FALSE. The result also decides how ExecuteContextAddIndicator undoes a failed
// add.
BOOL IsPriceRelatedIndicator(LONG type) {
  for (LONG related : {0, 1, 2, 3, 4, 5, 6, 7, 17, 27, 28, 30, 35, 37, 40, 42, 43, 44, 45})
    if (type == related) return TRUE;
  return FALSE;
}

template <class T>
T* FirstParam(const CChartCommandParams& params) {
  // An empty list must be ruled out first, since front() on it is undefined. A first parameter of
  // another class gives null as well, so callers need one test for both cases.
  return params.GetParams().empty() ? nullptr : dynamic_cast<T*>(params.GetParams().front());
}

}  // namespace

void CChartDoc::ExecuteContextRemoveObject(const CChartCommandParams& params) {
  auto* command = FirstParam<CChartCommandRemoveObject>(params);
  if (!command) return;
  const LONG type = command->GetObjectType();
  const std::string name = command->GetObjectTypeName();
  m_pPanelsMgr->RemoveObject(type, name.c_str());
  // The type picks which property list loses the name. A type that is neither series nor line
  // leaves the appearance as it was.
  if (CChartPanelsMgr::IsSeriesType(type))
    GetChartProperties()->RemovePropertiesSeries(name.c_str());
  else if (CChartPanelsMgr::IsLineType(type))
    GetChartProperties()->RemovePropertiesLine(name.c_str());
  if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->Update(); });
}

void CChartDoc::ExecuteContextRemoveObjects(const CChartCommandParams&) {
  CChartPanel* active = nullptr;
  // The panel pointer only proves that a panel is active. The kind to remove comes from the last
  // right click stored by ProcessChartEventItemRightClick, not from the command.
  if (m_pPanelsMgr->GetActivePanel(&active)) m_pPanelsMgr->RemoveAllObjects(m_lRightClickObjectType);
  if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->Update(); });
}

// A null sender makes MFC pass the hint to all views, with none skipped as the originator.
void CChartDoc::RelayPanels(int hint) { UpdateAllViews(nullptr, hint); }
void CChartDoc::ExecuteContextAllSameHeight(const CChartCommandParams&) { RelayPanels(kHintAllSameHeight); }
void CChartDoc::ExecuteContextMinimize(const CChartCommandParams&) { RelayPanels(kHintMinimize); }
void CChartDoc::ExecuteContextMaximize(const CChartCommandParams&) { RelayPanels(kHintMaximize); }

// A dialog of the chart's open the modeless way: the chart's window disabled meanwhile.
template <class Dialog>
static BOOL OpenModeless(Dialog* dlg, CWnd* frame) {
  // On failure the dialog is deleted here, so a caller must not keep its pointer after FALSE.
  if (!dlg->Create(frame)) {
    delete dlg;
    return FALSE;
  }
  dlg->SetParent(frame);
  // The frame stays disabled after this returns, because a modeless dialog does not block. With a
  // null frame the dialog still opens and nothing is disabled.
  if (frame) frame->EnableWindow(FALSE);
  dlg->ShowWindow(SW_SHOW);
  return TRUE;
}

CWnd* CChartDoc::ChartWindow() { return GetView() && GetView()->GetSafeHwnd() ? GetView()->GetParent() : nullptr; }

void CChartDoc::ExecuteContextObjectProperties(const CChartCommandParams&) {
  // Either open dialog blocks both kinds.
  if (m_pPropertiesObjectDlg || m_pPropertiesLineDlg) return;
  const std::string name = m_strRightClickObjectName;
  CMatPtr<CChartPropertiesSeries> series(nullptr);
  CMatPtr<CChartPropertiesLine> line(nullptr);
  // Series are looked up before lines, so a name known to both opens the series dialog. A name
  // known to neither opens nothing.
  if (GetChartProperties()->GetPropertiesSeries(name.c_str(), &series)) {
    auto* dlg = new CChartPropertiesObjectDlg(this);
    // The member is set only after success; a stored pointer to the deleted dialog would dangle
    // and make the test at the top refuse later commands.
    if (OpenModeless(dlg, ChartWindow())) m_pPropertiesObjectDlg = dlg;
  } else if (GetChartProperties()->GetPropertiesLine(name.c_str(), &line)) {
    auto* dlg = new CChartPropertiesLineDlg(this, name);
    if (OpenModeless(dlg, ChartWindow())) m_pPropertiesLineDlg = dlg;
  }
}

void CChartDoc::ExecuteContextProperties(const CChartCommandParams&) {
  if (m_pPropertiesDlg) return;  // one at a time: the chart is disabled while it is open
  auto* dlg = new CChartPropertiesDlg2(this);
  if (OpenModeless(dlg, ChartWindow())) m_pPropertiesDlg = dlg;
}

void CChartDoc::ExecuteContextAddIndicator(const CChartCommandParams& params) {
  auto* command = FirstParam<CChartCommandAddIndicator>(params);
  if (!command) return;
  const LONG type = command->GetIndicatorType();
  CComPtr<_DStockChartX> chart = GetChart();
  // Stays 0 without a chart, and the name then gets no suffix.
  LONG count = 0;
  if (chart) Guarded(*this, __LINE__, [&] { count = chart->GetIndicatorCountByType(type); });
  std::string name = command->GetName();
  // The first indicator of a type keeps its bare name. With one already there "X" becomes "X 1",
  // with two "X 2".
  if (count >= 1) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, " %d", static_cast<int>(count));
    name += suffix;
  }
  const bool onMain = IsPriceRelatedIndicator(type);
  CChartPanel* panel = nullptr;
  try {
    // The panel bears the indicator's name and has to exist before AddIndicator refers to it by
    // that name.
    if (!onMain) m_pPanelsMgr->AddPanel(name.c_str(), &panel);
    m_pPanelsMgr->AddIndicator(type, onMain ? CChartPanels::NAME_MAIN : name.c_str(), name.c_str());
    if (chart) chart->Update();
    GetChartProperties()->AddPropertiesSeries(
        CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(this, name.c_str())));
  } catch (...) {
    ProcessError("Indicator has already been added");
    if (onMain) {
      // The main panel is fetched by index, since panel was not filled on this path. LONG{0} fixes
      // the argument's type, as a bare 0 also converts to a null pointer.
      if (m_pPanelsMgr->GetPanel(LONG{0}, &panel)) panel->RemoveObject(name.c_str());
    } else if (panel) {
      // A null panel means AddPanel handed none back, so there is none to take down. The object
      // goes before its panel, while the pointer is still in use.
      panel->RemoveObject(name.c_str());
      m_pPanelsMgr->RemovePanel(name.c_str());
    }
    GetChartProperties()->RemovePropertiesSeries(name.c_str());
  }
}
