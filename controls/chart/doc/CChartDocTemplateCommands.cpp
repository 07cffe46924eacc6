// The template commands: load one chosen in the Open dialog or "Default",
// save the current one, save it under a name from the Save As dialog or as
// "Default", and remove those chosen in the Remove dialog.
#include "CChartDoc.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartPropertiesTemplateDlg.h"
#include "CChartResourceMgr.h"
#include "CChartView.h"
#include "com/atlbstr.h"

namespace {

// Gives the template dialogs their parent, the window that holds the view. Without a view, or with
// one that has no window, it gives null and the dialog gets no parent.
CWnd* FrameOf(CChartDoc& doc) {
  CChartView* view = doc.GetView();
  return view && view->GetSafeHwnd() ? view->GetParent() : nullptr;
}

}  // namespace

void CChartDoc::RemoveTemplateFromPrefs(const std::string& name) {
  if (IZorPrefsPriv* prefs = PrefsPriv()) {
    CComBSTR text(name);
    prefs->RemoveChartTemplate(text);
  }
}

// Makes a collection entry from what the chart shows now. The entry is filled before it is added,
// and the chart then keeps a clone of it rather than the entry itself. PropertiesSave comes after
// the clone is in place because it takes the name to store under from there.
void CChartDoc::SaveAsNewTemplate(const std::string& name) {
  CMatPtr<CChartProperties> made = CChartPropertiesCollMgr::CreateProperties(this);
  made->SetName(name.c_str());
  made->SetSpan(CMatPtr<CChartDataSpan>(new CChartDataSpan(m_pDataMgr->GetCurSpan())));
  made->LoadFromChart();
  CChartPropertiesCollMgr::AddProperties(made);
  m_spChartProperties = CMatPtr<CChartProperties>(made->Clone(this));
  PropertiesSave();
  SetSelectedSpan(GetSelectedSpan());
}

void CChartDoc::ExecuteTemplateLoad(const CChartCommandParams&) {
  CChartPropertiesTemplateOpenDlg dlg(this, FrameOf(*this));
  if (dlg.DoModal() != IDOK) return;
  // PropertiesLoad returns without touching the chart for an id the collection does not hold.
  int id = -1;
  dlg.GetTemplateSel(&id, nullptr);
  PropertiesLoad(id);
}

void CChartDoc::ExecuteTemplateSave(const CChartCommandParams&) { PropertiesSave(); }

void CChartDoc::ExecuteTemplateLoadDefault(const CChartCommandParams&) {
  CMatPtr<CChartProperties> standard(nullptr);
  if (CChartPropertiesCollMgr::GetDefaultProperties(&standard)) PropertiesLoad(standard->GetID());
}

void CChartDoc::ExecuteTemplateSaveAs(const CChartCommandParams&) {
  CChartPropertiesTemplateSaveAsDlg dlg(this, FrameOf(*this));
  if (dlg.DoModal() != IDOK) return;
  std::string name;
  dlg.GetTemplateSel(nullptr, &name);
  if (name.empty()) return;
  const std::string current = GetChartProperties()->GetName();
  // Another template's name: this chart's look takes its place, under that name.
  if (CChartPropertiesCollMgr::IsNameUsed(name.c_str()) && name != current) {
    CMatPtr<CChartProperties> other(nullptr);
    // Nothing has been removed yet, so a failed lookup leaves both templates as they were.
    if (!CChartPropertiesCollMgr::GetProperties(name.c_str(), &other)) return;
    CChartPropertiesCollMgr::RemoveProperties(other->GetID());
    RemoveTemplateFromPrefs(name);
    // PropertiesSave takes the preferences key and the file name from this name, so it is set
    // first.
    GetChartProperties()->SetName(name.c_str());
    PropertiesSave();
    return;
  }
  if (name == current) {
    PropertiesSave();
    return;
  }
  SaveAsNewTemplate(name);
}

void CChartDoc::ExecuteTemplateSaveAsDefault(const CChartCommandParams&) {
  CMatPtr<CChartProperties> standard(nullptr);
  // The old default leaves both the collection and the preferences before the new entry is made;
  // when there is none, the new entry is simply added.
  if (CChartPropertiesCollMgr::GetDefaultProperties(&standard)) {
    CChartPropertiesCollMgr::RemoveProperties(standard->GetID());
    RemoveTemplateFromPrefs(standard->GetName());
  }
  SaveAsNewTemplate(CChartResourceMgr::ToStr(17414));
}

void CChartDoc::ExecuteTemplateRemove(const CChartCommandParams&) {
  CChartPropertiesTemplateRemoveDlg dlg(this, FrameOf(*this));
  if (dlg.DoModal() != IDOK) return;
  const std::string current = GetChartProperties()->GetName();
  for (auto it = dlg.GetIteratorTemplatesSel(); it.HasNext();) {
    CMatPtr<CChartProperties> chosen(nullptr);
    if (!CChartPropertiesCollMgr::GetProperties(*it.Next(), &chosen)) continue;
    const std::string name = chosen->GetName();
    // The chart's own template and "Default" stay even when chosen: on a chart using "Mine",
    // choosing "Default", "Mine" and "Old" removes "Old" alone.
    if (name == current || name == "Default") continue;
    CChartPropertiesCollMgr::RemoveProperties(chosen->GetID());
    RemoveTemplateFromPrefs(name);
  }
}
