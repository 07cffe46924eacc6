/*
 * Makes new templates, proposes unused names and passes collection calls on to one static
 * collection. Inst has to run first: it creates the collection and registers the hook that empties
 * it, and the plain forwarding calls use the collection without checking that it exists. The name
 * queries create it on demand instead. Making a template and adding it are separate steps, so a
 * new one can be named before the collection files it under that name.
 */
#include "CChartPropertiesCollMgr.h"

#include "CChartDataMgr.h"
#include "CChartIDMgr.h"
#include "CChartMgr.h"
#include "CChartResourceMgr.h"

namespace {
constexpr int kTextDefault = 17414;
constexpr int kTextChart = 17411;
constexpr int kNameAttempts = 10000;
}  // namespace

CMatPtr<CChartPropertiesCollMgr> CChartPropertiesCollMgr::m_spInstance{nullptr};
CMatPtr<CChartPropertiesColl> CChartPropertiesCollMgr::m_spPropsColl{nullptr};
std::string CChartPropertiesCollMgr::m_sLastNameCreated;
int CChartPropertiesCollMgr::m_nNextNameID = 1;

CChartPropertiesCollMgr::CChartPropertiesCollMgr() {
  // Called with null only for its effect of creating the collection.
  GetPropertiesColl(nullptr);
  CChartMgr::SetLastUnregisterHook(&CChartPropertiesCollMgr::ClearAfterLastChart);
}

void CChartPropertiesCollMgr::ClearAfterLastChart() {
  // Empties the collection but keeps the object, so the manager goes on working for a chart opened
  // later.
  if (m_spPropsColl.GetPtr()) m_spPropsColl->Clear();
}

CMatPtr<CChartPropertiesCollMgr> CChartPropertiesCollMgr::Inst() {
  if (!m_spInstance.GetPtr()) m_spInstance = CMatPtr<CChartPropertiesCollMgr>(new CChartPropertiesCollMgr());
  return m_spInstance;
}

void CChartPropertiesCollMgr::GetPropertiesColl(CMatPtr<CChartPropertiesColl>* out) {
  if (!m_spPropsColl.GetPtr()) m_spPropsColl = CMatPtr<CChartPropertiesColl>(new CChartPropertiesColl());
  if (out) *out = m_spPropsColl;
}

CMatPtr<CChartProperties> CChartPropertiesCollMgr::CreateProperties(CChartAppearanceDocument* document) {
  CMatPtr<CChartProperties> properties(new CChartProperties(document));
  properties->SetID(CChartIDMgr::GetNextChartPropertiesID());
  CChartDataMgr* data = document ? document->GetDataMgr() : nullptr;
  // A new span object, so a later change of the data manager's span does not reach the template.
  // Without a document or data manager it is a default-constructed span.
  properties->SetSpan(CMatPtr<CChartDataSpan>(new CChartDataSpan(data ? data->GetCurSpan() : CChartDataSpan())));
  return properties;
}

CMatPtr<CChartProperties> CChartPropertiesCollMgr::CreateDefaultProperties(CChartAppearanceDocument* document) {
  CMatPtr<CChartProperties> properties(new CChartProperties(document));
  properties->SetID(CChartIDMgr::GetNextChartPropertiesID());
  // The same text that IsDefaultPropertiesPresent and GetDefaultProperties look up, which is how
  // they find this template once it is added.
  properties->SetName(CChartResourceMgr::ToStr(kTextDefault).c_str());
  CChartDataMgr* data = document ? document->GetDataMgr() : nullptr;
  properties->SetSpan(
      CMatPtr<CChartDataSpan>(new CChartDataSpan(data ? data->GetInitialSpanTick() : CChartDataSpan())));
  return properties;
}

void CChartPropertiesCollMgr::AddProperties(CMatPtr<CChartProperties> properties) { m_spPropsColl->Add(properties); }

BOOL CChartPropertiesCollMgr::GetProperties(int id, CMatPtr<CChartProperties>* out) {
  return m_spPropsColl->Get(id, out);
}

BOOL CChartPropertiesCollMgr::GetProperties(const char* name, CMatPtr<CChartProperties>* out) {
  return m_spPropsColl->Get(name, out);
}

void CChartPropertiesCollMgr::RemoveProperties(int id) { m_spPropsColl->Remove(id); }

CZorIterator<CChartPropertiesColl::Order> CChartPropertiesCollMgr::GetIterator() {
  return m_spPropsColl->GetIterator();
}

void CChartPropertiesCollMgr::Clear() { m_spPropsColl->Clear(); }

BOOL CChartPropertiesCollMgr::IsNameUsed(const char* name) {
  CMatPtr<CChartPropertiesColl> coll(nullptr);
  GetPropertiesColl(&coll);
  return coll->Get(name, nullptr);
}

BOOL CChartPropertiesCollMgr::IsDefaultPropertiesPresent() {
  return IsNameUsed(CChartResourceMgr::ToStr(kTextDefault).c_str());
}

BOOL CChartPropertiesCollMgr::GetDefaultProperties(CMatPtr<CChartProperties>* out) {
  CMatPtr<CChartPropertiesColl> coll(nullptr);
  GetPropertiesColl(&coll);
  return coll->Get(CChartResourceMgr::ToStr(kTextDefault).c_str(), out);
}

BOOL CChartPropertiesCollMgr::GetNextName(std::string* out) {
  // A proposal nobody has used is offered again without spending a number: "Chart1" comes back
  // until a template of that name is added.
  if (!m_sLastNameCreated.empty() && !IsNameUsed(m_sLastNameCreated.c_str())) {
    if (out) *out = m_sLastNameCreated;
    return TRUE;
  }
  const std::string stem = CChartResourceMgr::ToStr(kTextChart);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // The number advances even when the name is taken. With "Chart1" to "Chart3" in use and the
    // counter at 3, the loop skips 3, returns "Chart4" and leaves the counter at 5.
    const std::string name = stem + std::to_string(m_nNextNameID++);
    if (!IsNameUsed(name.c_str())) {
      m_sLastNameCreated = name;
      if (out) *out = name;
      return TRUE;
    }
  }
  // The counter stays advanced, so the next call tries the 10000 numbers after these.
  return FALSE;
}
