// The chart document's templates as its first symbol and its end use them:
// the UserData record in the control's properties, saving the current
// template to the preferences and as a ".chart" file, and loading one from
// the collection or from a file.
#include "CChartDoc.h"
#include "CChartPropertiesCollMgr.h"
#include "ChartCommandIDs.h"
#include "ChartDocGuarded.h"
#include "ChartErrorText.h"
#include "ChartTemplateChoice.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "zorcommon/CXML.h"
#include "zorcommon/CXMLUtil.h"

using chart_doc::Guarded;

// Writes the template's name and the selected span as a UserData element, the span as four
// attributes of its Interval child. The minimum record count is not written, because XMLToUserData
// works it out again from the interval type.
std::string CChartDoc::XMLFromUserData() {
  const CChartDataSpan span = GetSelectedSpan();
  CXML xml;
  xml.AddElem("UserData");
  xml.AddChildElem("Name", GetChartProperties()->GetName());
  xml.AddChildElem("Interval");
  {
    CXMLInto into(xml);
    xml.AddAttrib("Type", CXMLUtil::LongToCStr(span.GetIntervalType()));
    xml.AddAttrib("Period", CXMLUtil::LongToCStr(span.GetIntervalPeriod()));
    xml.AddAttrib("SpanType", CXMLUtil::LongToCStr(span.GetSpanType()));
    xml.AddAttrib("Span", CXMLUtil::LongToCStr(span.GetSpan()));
  }
  return xml.GetDoc();
}

// Reads the span back from what XMLFromUserData wrote; the name is not read. Text that is no XML,
// or lacks UserData or Interval, gives FALSE and leaves *span untouched, so a caller that ignores
// the result goes on with the values it started with.
BOOL CChartDoc::XMLToUserData(const std::string& text, CChartDataSpan* span) {
  CXML xml;
  if (!xml.SetDoc(text) || !xml.FindElem("UserData") || !xml.FindChildElem("Interval")) return FALSE;
  CXMLInto into(xml);
  CChartDataSpan read;
  read.SetIntervalType(CXMLUtil::CStrToLong(xml.GetAttrib("Type")));
  read.SetIntervalPeriod(CXMLUtil::CStrToLong(xml.GetAttrib("Period")));
  read.SetSpanType(CXMLUtil::CStrToLong(xml.GetAttrib("SpanType")));
  read.SetSpan(CXMLUtil::CStrToLong(xml.GetAttrib("Span")));
  read.SetMinimumChartRecCount(CChartDataMgr::GetInitialRecCountToFetch(read.GetIntervalType()));
  // A null span asks only whether the text can be read.
  if (span) *span = read;
  return TRUE;
}

void CChartDoc::PropertiesSaveToPrefs() {
  CComPtr<_DStockChartX> chart = GetChart();
  std::string xml;
  bool read = false;
  if (chart) {
    const std::string userData = XMLFromUserData();
    // The user data goes into the control before its properties are read, so that the stored XML
    // carries the span; LoadPropertiesCollFromPrefs gets it back through GetUserData. Each call
    // has its own guard, so one that fails does not keep the next from running.
    Guarded(*this, __LINE__, [&] { chart->PutUserData(userData); });
    Guarded(*this, __LINE__, [&] { chart->PutSaveData(VARIANT_TRUE); });
    Guarded(*this, __LINE__, [&] {
      xml = chart->GetPropertiesXML();
      // Reached only when the read did not throw, which tells a failed read from one that gave
      // empty text.
      read = true;
    });
  }
  // Without the control's properties there is nothing to store: the
  // template kept in the preferences stays as it is.
  if (!read) return;
  if (IZorPrefsPriv* prefs = PrefsPriv()) {
    CComBSTR name(GetChartProperties()->GetName());
    CComBSTR text(xml);
    prefs->SaveChartTemplate(name, text);
  }
}

void CChartDoc::SaveChartPropertiesAsFile() {
  // A template whose name is no file name is kept in the preferences only.
  std::string path;
  if (!TemplateFilePath(GetChartProperties()->GetName(), &path)) return;
  if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->SaveFile(path); });
}

void CChartDoc::PropertiesSave() {
  // This goes first because it also puts the current user data into the control, and it does so
  // even without preferences. The file saved next then holds the span that PropertiesLoadAlternate
  // looks for.
  PropertiesSaveToPrefs();
  SaveChartPropertiesAsFile();
}

// Switches the chart to a template of the collection; an unknown id changes nothing. The control
// gets the stored XML first, then the panels are rebuilt from the control, and the data is cleared
// last, just before ShowTemplateSpan asks for fresh data.
void CChartDoc::PropertiesLoad(int id) {
  CMatPtr<CChartProperties> source(nullptr);
  if (!CChartPropertiesCollMgr::GetProperties(id, &source)) return;
  m_spChartProperties = CMatPtr<CChartProperties>(source->Clone(this));
  m_pPanelsMgr->Clear();
  std::string xml;
  if (IZorPrefsPriv* prefs = PrefsPriv()) {
    CComBSTR name(m_spChartProperties->GetName());
    BSTR text = nullptr;
    if (SUCCEEDED(prefs->GetChartTemplate(name, &text))) xml = ZorUtf8FromBstr(text);
    // Freed whether or not the call succeeded; SysFreeString accepts null.
    SysFreeString(text);
  }
  CComPtr<_DStockChartX> chart = GetChart();
  if (chart) {
    Guarded(*this, __LINE__, [&] { chart->PutSymbol(GetSymbol()); });
    Guarded(*this, __LINE__, [&] { chart->PutPropertiesXML(xml); });
  }
  // Reads the series from the control, so it has to follow PutPropertiesXML.
  m_pPanelsMgr->InitSeriesObjectsFromChart();
  m_pPanelsMgr->SetActivePanelIdx(0);
  if (chart) Guarded(*this, __LINE__, [&] { chart->EnumPanelObjects(0); });
  m_pPanelsMgr->SaveXMLObjectProperties();
  m_pDataMgr->Clear();
  ShowTemplateSpan(source.GetPtr());
}

// Makes the template's span the selected and the current one, then refreshes the data, which needs
// both set. The source is the collection entry the chart's properties were cloned from, or null
// when they came from a file.
void CChartDoc::ShowTemplateSpan(CChartProperties* source) {
  CMatPtr<CChartDataSpan> span = m_spChartProperties->GetSpan();
  if (!span.GetPtr() || span->GetIntervalType() == kChartIntervalNone) {
    // A template without an interval charts ticks, and so does its entry in the collection.
    span = CMatPtr<CChartDataSpan>(new CChartDataSpan(m_pDataMgr->GetInitialSpanTick()));
    m_spChartProperties->SetSpan(span);
    // A second span object, so that the entry and the chart's clone do not share one.
    if (source) source->SetSpan(CMatPtr<CChartDataSpan>(new CChartDataSpan(m_pDataMgr->GetInitialSpanTick())));
  }
  SetSelectedSpan(*span.operator->());
  m_pDataMgr->SetCurSpan(*span.operator->());
  ExecuteCommand(chart_cmd::kRefreshData, nullptr);
}

// Loads the chart file at the path if there is one, else "Default", which is made and added to the
// collection when it is not there. A null path goes straight to "Default". FALSE comes back only
// when no default can be found even then.
BOOL CChartDoc::PropertiesLoadAlternate(const char* path) {
  if (path && ChartFileExists(path)) {
    m_pPanelsMgr->Clear();
    CComPtr<_DStockChartX> chart = GetChart();
    std::string userData;
    if (chart) {
      Guarded(*this, __LINE__, [&] { chart->PutSymbol(GetSymbol()); });
      Guarded(*this, __LINE__, [&] { chart->LoadFile(path); });
      Guarded(*this, __LINE__, [&] { userData = chart->GetUserData(); });
    }
    CChartDataSpan read;
    XMLToUserData(userData, &read);
    SetSelectedSpan(read);
    GetChartProperties()->LoadFromChart();
    m_pPanelsMgr->InitSeriesObjectsFromChart();
    m_pDataMgr->Clear();
    // A template read from a file has no collection entry to bring up to date.
    ShowTemplateSpan(nullptr);
    return TRUE;
  }
  if (!CChartPropertiesCollMgr::IsDefaultPropertiesPresent()) {
    CMatPtr<CChartProperties> made = CChartPropertiesCollMgr::CreateDefaultProperties(this);
    CChartPropertiesCollMgr::AddProperties(made);
    m_spChartProperties = CMatPtr<CChartProperties>(made->Clone(this));
  }
  CMatPtr<CChartProperties> standard(nullptr);
  if (!CChartPropertiesCollMgr::GetDefaultProperties(&standard)) return FALSE;
  PropertiesLoad(standard->GetID());
  return TRUE;
}
