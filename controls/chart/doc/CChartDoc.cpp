// The chart document: its life, links, symbol and first template, spans,
// styles and errors.
#include "CChartDoc.h"

#include <algorithm>

#include "CChartErrorMgr.h"
#include "CChartIDMgr.h"
#include "CChartMgr.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartPropertiesDlg2.h"
#include "ChartObjectDialogs.h"
#include "CChartResourceMgr.h"
#include "CChartView.h"
#include "ChartErrorText.h"
#include "ChartTemplateChoice.h"
#include "com/bstr.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CSymbolData.h"

namespace {

constexpr const char* kSource = "ChartDoc";
constexpr int kDefaultName = 17415;  // "Default", the name of a new current template
constexpr LONG kTemplateEvents[] = {11, 12, 13};  // chart template removed, added, renamed

CSharedCOMPtrs* ThreadPtrs() { return CActiveXDocControl::tsm_ComPtrs; }

bool IsDefaultName(const std::string& name) { return name == CChartResourceMgr::ToStr(17414); }

}  // namespace

CChartDoc::CChartDoc() {
  CChartPropertiesCollMgr::Inst();  // the process's templates, before this chart uses them
  m_pPanelsMgr = std::make_unique<CChartPanelsMgr>(this);
  CSharedCOMPtrs* ptrs = ThreadPtrs();
  m_pDataMgr = std::make_unique<CChartDataMgr>(this, ptrs ? ptrs->m_spHistMgr.p : nullptr);
  m_pDataMgr->SetCurSpan(m_pDataMgr->GetInitialSpanMin());
  CChartMgr::Register(this);
  m_pPrefsSink = std::make_unique<CPrefsSink2<CChartDoc>>(this, FALSE);
  IZorPrefs* prefs = Prefs();
  if (prefs && SUCCEEDED(m_pPrefsSink->DispEventAdvise(prefs))) {
    m_pPrefsSink->AddEvents(kTemplateEvents, static_cast<int>(std::size(kTemplateEvents)));
  } else {
    CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(), "CChartDoc: warning: failed to Advise Prefs events",
                                MB_OK | MB_ICONWARNING, 0, 0, nullptr);
  }
}

CChartDoc::~CChartDoc() {
  // An open Properties dialog edits this document's template: it goes first.
  if (m_pPropertiesDlg) m_pPropertiesDlg->DestroyWindow();
  if (m_pPropertiesObjectDlg) m_pPropertiesObjectDlg->DestroyWindow();
  if (m_pPropertiesLineDlg) m_pPropertiesLineDlg->DestroyWindow();
  CChartPropertiesDlg2::Remove(this);
  // A chart on a template of its own keeps it for the next time; one on
  // "Default" saves nothing, nor one whose template was removed. Before the
  // chart leaves the registry: the last chart to leave empties the
  // collection, and its template would be lost.
  if (m_spChartProperties.GetPtr()) {
    const std::string name = m_spChartProperties->GetName();
    if (!IsDefaultName(name) && CChartPropertiesCollMgr::IsNameUsed(name.c_str())) PropertiesSave();
  }
  CChartMgr::Unregister(this);
  if (m_pPrefsSink) {
    if (IZorPrefs* prefs = Prefs()) m_pPrefsSink->DispEventUnadvise(prefs);
    m_pPrefsSink.reset();
  }
  m_pDataMgr.reset();
  m_pPanelsMgr.reset();
}

void CChartDoc::UpdateScrollBar() {
  if (CChartView* view = GetView()) view->GetScrollBarMgr().UpdateScrollBar(TRUE);
}

CChartView* CChartDoc::GetView() {
  // The view found first is kept while it is still the document's: a view
  // that went (its window closed before the document) is never used again.
  const auto& views = GetViews();
  if (m_pView && std::find(views.begin(), views.end(), m_pView) == views.end()) m_pView = nullptr;
  if (!m_pView) {
    for (CView* view : views)
      if ((m_pView = dynamic_cast<CChartView*>(view))) break;
  }
  return m_pView;
}

CComPtr<_DStockChartX> CChartDoc::GetChart() {
  CChartView* view = GetView();
  return view ? view->GetChart() : CComPtr<_DStockChartX>();
}

IZorPrefs* CChartDoc::Prefs() const { return ThreadPtrs() ? ThreadPtrs()->m_spPrefs.p : nullptr; }

IZorPrefsPriv* CChartDoc::PrefsPriv() const { return ThreadPtrs() ? ThreadPtrs()->m_spPrefsPriv.p : nullptr; }

std::string CChartDoc::ChartDir() const {
  IZorPrefs* prefs = Prefs();
  BSTR folder = nullptr;
  if (!prefs || FAILED(prefs->get_ChartDir(&folder))) return std::string();
  std::string text = ZorUtf8FromBstr(folder);
  SysFreeString(folder);
  return text;
}

BOOL CChartDoc::TemplateFilePath(const std::string& name, std::string* path) const {
  return ChartTemplateFilePath(ChartDir(), name, path);
}

void CChartDoc::SetSymbol(const char* symbol, CView*) {
  CAxDocument::SetSymbol(symbol, nullptr);
  BOOL loaded = FALSE;
  if (m_bInitialTemplatePending) {
    m_bInitialTemplatePending = FALSE;
    const std::string data = GetControlStringData();
    std::string name;
    if (ChartTemplateNameFromStringData(data, &name)) {
      CMatPtr<CChartProperties> found(nullptr);
      if (CChartPropertiesCollMgr::GetProperties(name.c_str(), &found)) {
        PropertiesLoad(found->GetID());
        loaded = TRUE;
      } else {
        // A name that cannot be a file name has no file: the chart takes "Default".
        std::string path;
        const bool fromFile = TemplateFilePath(name, &path) && ChartFileExists(path);
        if (PropertiesLoadAlternate(fromFile ? path.c_str() : nullptr)) {
          // The file's template keeps its own name in the preferences, so it
          // never takes the place of "Default" there.
          if (fromFile) GetChartProperties()->SetName(name.c_str());
          PropertiesSaveToPrefs();
          loaded = TRUE;
        }
      }
    } else {
      if (!CChartPropertiesCollMgr::IsDefaultPropertiesPresent()) {
        CMatPtr<CChartProperties> made = CChartPropertiesCollMgr::CreateDefaultProperties(this);
        CChartPropertiesCollMgr::AddProperties(made);
        m_spChartProperties = CMatPtr<CChartProperties>(made->Clone(this));
        PropertiesSave();
      }
      CMatPtr<CChartProperties> standard(nullptr);
      if (CChartPropertiesCollMgr::GetDefaultProperties(&standard)) {
        PropertiesLoad(standard->GetID());
        loaded = TRUE;
      }
    }
  }
  if (!loaded) {
    m_pDataMgr->Clear();
    m_uiMgr.Reset();
    // The drawn lines come back after the next load of data.
    if (!m_pPanelsMgr->IsEmpty()) m_pPanelsMgr->SaveXMLObjectProperties();
    // The new symbol's data at the interval the chart shows.
    ShowCurChartInterval();
  }
  if (CComPtr<_DStockChartX> chart = GetChart()) {
    try {
      chart->PutScalePrecision(CSymbolData::GetStaticInstance().GetMinNumDecimalPlaces(GetSymbol().c_str()));
    } catch (const _com_error& e) {
      ProcessError2(ChartErrorText(e).c_str(), kSource, __LINE__);
    }
  }
}

std::string CChartDoc::GetControlStringData() {
  std::string data;
  if (CActiveXDocControl* ctrl = GetCtrl()) ctrl->GetStringData(data);
  return data;
}

CMatPtr<CChartProperties> CChartDoc::GetChartProperties() {
  if (!m_spChartProperties.GetPtr()) {
    CMatPtr<CChartProperties> standard(nullptr);
    if (CChartPropertiesCollMgr::GetDefaultProperties(&standard)) {
      m_spChartProperties = CMatPtr<CChartProperties>(standard->Clone(this));
    } else {
      m_spChartProperties = CMatPtr<CChartProperties>(new CChartProperties(this));
      m_spChartProperties->SetName(CChartResourceMgr::ToStr(kDefaultName).c_str());
    }
  }
  return m_spChartProperties;
}

BOOL CChartDoc::IsChartStyleCandleStick() {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return FALSE;
  try {
    return chart->GetPriceStyle() == 0;
  } catch (const _com_error& e) {
    ProcessError2(ChartErrorText(e).c_str(), kSource, __LINE__);
    return FALSE;
  }
}

int CChartDoc::GetChartStyleCommandID(int priceStyle) { return CChartIDMgr::GetStyleCommandID(priceStyle); }

void CChartDoc::ProcessError(const char* description) { CChartErrorMgr::ProcessError(description, GetView()); }

void CChartDoc::ProcessError2(const char* description, const char* source, int line) {
  CChartErrorMgr::ProcessError2(description, source, line);
}


void CChartDoc::ProcessErrorHist(CChartData* data, enumHistErrorType error, int lastErrorCode, int showBalloon) {
  if (showBalloon) ProcessError(CChartResourceMgr::ToStr(error, lastErrorCode).c_str());
  if (data) {
    data->SetError(error);
    m_pDataMgr->ProcessDataWithError(data);
  }
  FireEventNoData();
}

void CChartDoc::ProcessErrorRequestData(const char* text) {
  ProcessError(text);
  FireEventNoData();
}
