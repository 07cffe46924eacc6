// The template collection and the preferences: filled from the stored
// templates by the first chart to open, a template loaded by name, and the
// preferences' remove and rename events applied once to the one shared
// collection, however many charts hear them.
#include <string>
#include <vector>

#include "CChartDoc.h"
#include "CChartMgr.h"
#include "CChartPropertiesCollMgr.h"
#include "ChartDocGuarded.h"
#include "com/bstr.h"
#include "zorcommon/CTokenEx.h"

void CChartDoc::LoadPropertiesCollFromPrefs() {
  // Charts opened while another is open use the collection as it is.
  if (CChartMgr::GetCountRegistered() > 1) return;
  IZorPrefsPriv* prefs = PrefsPriv();
  CComPtr<_DStockChartX> chart = GetChart();
  if (!prefs || !chart) return;
  BSTR names = nullptr;
  if (FAILED(prefs->GetChartTemplateNames(&names))) return;
  const std::string all = ZorUtf8FromBstr(names);
  SysFreeString(names);
  std::vector<std::string> pieces;
  CTokenEx::Split(all, "|", pieces, 0);
  for (const std::string& name : pieces) {
    CComBSTR key(name.c_str());
    BSTR text = nullptr;
    std::string xml;
    if (SUCCEEDED(prefs->GetChartTemplate(key, &text))) xml = ZorUtf8FromBstr(text);
    SysFreeString(text);
    std::string userData;
    chart_doc::Guarded(*this, __LINE__, [&] { chart->PutPropertiesXML(xml); });
    chart_doc::Guarded(*this, __LINE__, [&] { userData = chart->GetUserData(); });
    CChartDataSpan span;
    XMLToUserData(userData, &span);
    CMatPtr<CChartProperties> made = CChartPropertiesCollMgr::CreateProperties(this);
    made->SetName(name.c_str());
    made->SetSpan(CMatPtr<CChartDataSpan>(new CChartDataSpan(span)));
    made->LoadFromChart();
    CChartPropertiesCollMgr::AddProperties(made);
  }
}

void CChartDoc::SetChartTemplate(const char* name) {
  CMatPtr<CChartProperties> found(nullptr);
  if (name && CChartPropertiesCollMgr::GetProperties(name, &found) && found.GetPtr()) PropertiesLoad(found->GetID());
}

BOOL CChartDoc::IsExistDefaultTemplate() const { return CChartPropertiesCollMgr::IsDefaultPropertiesPresent(); }

void CChartDoc::Prefs_OnChartRemoved(BSTR name) {
  CMatPtr<CChartProperties> found(nullptr);
  const std::string text = ZorUtf8FromBstr(name);
  if (CChartPropertiesCollMgr::GetProperties(text.c_str(), &found) && found.GetPtr())
    CChartPropertiesCollMgr::RemoveProperties(found->GetID());
}

void CChartDoc::Prefs_OnChartAdded(BSTR) {}

void CChartDoc::Prefs_OnChartRenamed(BSTR oldName, BSTR newName) {
  CMatPtr<CChartProperties> found(nullptr);
  const std::string from = ZorUtf8FromBstr(oldName), to = ZorUtf8FromBstr(newName);
  if (!CChartPropertiesCollMgr::GetProperties(from.c_str(), &found) || !found.GetPtr()) return;
  // The same object under its new name, with its id.
  CChartPropertiesCollMgr::RemoveProperties(found->GetID());
  found->SetName(to.c_str());
  CChartPropertiesCollMgr::AddProperties(found);
}
