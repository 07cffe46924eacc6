// The named lists of the preferences - watch lists, FX boards, chart
// templates, monitored market makers, baskets - and the account captions.
// Stored, found and renamed here; removal with its confirmation, naming
// rules, reordering, baskets and the folders are not served yet
// (E_NOTIMPL), nor is the property sheet.
#include <algorithm>

#include "CZorPrefs.h"
#include "zorcommon/CTokenEx.h"

namespace {
WATCHLIST* Find(CWatchArray& lists, const std::string& name) {
  auto it = std::find_if(lists.begin(), lists.end(), [&](const WATCHLIST& w) { return w.name == name; });
  return it == lists.end() ? nullptr : &*it;
}

std::string NamesOf(const CWatchArray& lists) {
  std::string names;
  for (const WATCHLIST& w : lists) names += w.name + ",";
  while (!names.empty() && names.back() == ',') names.pop_back();
  return names;
}

HRESULT Out(BSTR* out, const std::string& text) {
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(text.c_str());
  return S_OK;
}

HRESULT OutBool(VARIANT_BOOL* out, bool value) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
}  // namespace

// Watch lists and FX boards.

HRESULT CZorPrefs::SaveList(CWatchArray& lists, BSTR name, BSTR symbols, bool& added) {
  const std::string listName = ZorUtf8FromBstr(name);
  ObjectLock lock(*this);
  added = false;
  if (WATCHLIST* list = Find(lists, listName)) {
    list->symbols = ZorUtf8FromBstr(symbols);
    return S_OK;
  }
  lists.push_back(WATCHLIST{listName, ZorUtf8FromBstr(symbols)});
  added = true;
  return S_OK;
}

HRESULT CZorPrefs::GetList(CWatchArray& lists, BSTR name, BSTR* symbols) {
  if (!symbols) return E_POINTER;
  ObjectLock lock(*this);
  const WATCHLIST* list = Find(lists, ZorUtf8FromBstr(name));
  return Out(symbols, list ? list->symbols : std::string());
}

bool CZorPrefs::RenameList(CWatchArray& lists, BSTR oldName, BSTR newName) {
  ObjectLock lock(*this);
  WATCHLIST* list = Find(lists, ZorUtf8FromBstr(oldName));
  if (!list) return false;
  list->name = ZorUtf8FromBstr(newName);
  return true;
}

HRESULT CZorPrefs::ListNames(CWatchArray& lists, BSTR* names) {
  if (!names) return E_POINTER;
  ObjectLock lock(*this);
  return Out(names, NamesOf(lists));
}

HRESULT CZorPrefs::HasList(CWatchArray& lists, BSTR name, VARIANT_BOOL* exists) {
  if (!exists) return E_POINTER;
  const std::string listName = ZorUtf8FromBstr(name);
  ObjectLock lock(*this);
  return OutBool(exists, !listName.empty() && Find(lists, listName));
}

HRESULT CZorPrefs::SaveWatchlist(BSTR name, BSTR symbols) {
  bool added = false;
  SaveList(m_data.watchlists, name, symbols, added);
  if (added) Fire_OnWatchlistAdded(name);
  return S_OK;
}
HRESULT CZorPrefs::SaveFXBoard(BSTR name, BSTR symbols) {
  bool added = false;
  SaveList(m_data.fxBoards, name, symbols, added);
  if (added) Fire_OnFXBoardAdded(name);
  return S_OK;
}
HRESULT CZorPrefs::GetWatchlist(BSTR name, BSTR* symbols) { return GetList(m_data.watchlists, name, symbols); }
HRESULT CZorPrefs::GetFXBoard(BSTR name, BSTR* symbols) { return GetList(m_data.fxBoards, name, symbols); }
HRESULT CZorPrefs::RenameWatchlist(BSTR oldName, BSTR newName) {
  if (RenameList(m_data.watchlists, oldName, newName)) Fire_OnWatchlistRenamed(oldName, newName);
  return S_OK;
}
HRESULT CZorPrefs::RenameFXBoard(BSTR oldName, BSTR newName) {
  if (RenameList(m_data.fxBoards, oldName, newName)) Fire_OnFXBoardRenamed(oldName, newName);
  return S_OK;
}
HRESULT CZorPrefs::get_WatchlistOrder(BSTR* names) { return ListNames(m_data.watchlists, names); }
HRESULT CZorPrefs::get_FXBoardOrder(BSTR* names) { return ListNames(m_data.fxBoards, names); }
HRESULT CZorPrefs::GetWatchlistNames(BSTR* names) { return ListNames(m_data.watchlists, names); }
HRESULT CZorPrefs::GetFXBoardNames(BSTR* names) { return ListNames(m_data.fxBoards, names); }
HRESULT CZorPrefs::IsCurrentWatchlist(BSTR name, VARIANT_BOOL* exists) { return HasList(m_data.watchlists, name, exists); }
HRESULT CZorPrefs::IsCurrentFXBoard(BSTR name, VARIANT_BOOL* exists) { return HasList(m_data.fxBoards, name, exists); }

// Chart templates.

HRESULT CZorPrefs::SaveChartTemplate(BSTR name, BSTR text) {
  bool added;
  {
    ObjectLock lock(*this);
    added = m_data.chartTemplates.insert_or_assign(ZorUtf8FromBstr(name), ZorUtf8FromBstr(text)).second;
  }
  if (added) Fire_OnChartAdded(name);
  return S_OK;
}

HRESULT CZorPrefs::GetChartTemplate(BSTR name, BSTR* text) {
  if (!text) return E_POINTER;
  ObjectLock lock(*this);
  auto it = m_data.chartTemplates.find(ZorUtf8FromBstr(name));
  return Out(text, it == m_data.chartTemplates.end() ? std::string() : it->second);
}

HRESULT CZorPrefs::GetChartTemplateNames(BSTR* names) {
  if (!names) return E_POINTER;
  ObjectLock lock(*this);
  std::string all;
  for (const auto& entry : m_data.chartTemplates) all += entry.first + "|";
  return Out(names, all);
}

// Also announced for a name that was not stored.
HRESULT CZorPrefs::RemoveChartTemplate(BSTR name) {
  {
    ObjectLock lock(*this);
    m_data.chartTemplates.erase(ZorUtf8FromBstr(name));
  }
  Fire_OnChartRemoved(name);
  return S_OK;
}
HRESULT CZorPrefs::RemoveChart(BSTR name) { return RemoveChartTemplate(name); }

HRESULT CZorPrefs::RenameChart(BSTR oldName, BSTR newName) {
  {
    ObjectLock lock(*this);
    auto it = m_data.chartTemplates.find(ZorUtf8FromBstr(oldName));
    if (it == m_data.chartTemplates.end()) return S_OK;
    std::string text = std::move(it->second);
    m_data.chartTemplates.erase(it);
    m_data.chartTemplates[ZorUtf8FromBstr(newName)] = std::move(text);
  }
  Fire_OnChartRenamed(oldName, newName);
  return S_OK;
}

// Monitored market makers.

HRESULT CZorPrefs::AddMonitoredMMID(BSTR mmid) {
  const std::string id = ZorUtf8FromBstr(mmid);
  ObjectLock lock(*this);
  std::vector<std::string>& ids = m_data.monitoredMMIDs;
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return S_OK;
}

HRESULT CZorPrefs::RemoveMonitoredMMID(BSTR mmid) {
  const std::string id = ZorUtf8FromBstr(mmid);
  ObjectLock lock(*this);
  std::vector<std::string>& ids = m_data.monitoredMMIDs;
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  return S_OK;
}

HRESULT CZorPrefs::IsMonitoredMMID(BSTR mmid, VARIANT_BOOL* monitored) {
  if (!monitored) return E_POINTER;
  const std::string id = ZorUtf8FromBstr(mmid);
  ObjectLock lock(*this);
  const std::vector<std::string>& ids = m_data.monitoredMMIDs;
  return OutBool(monitored, std::find(ids.begin(), ids.end(), id) != ids.end());
}

// Account captions, by the stored caption format.

HRESULT CZorPrefs::FormatAccountCaptionSemiDelimited(BSTR account, BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = nullptr;
  const std::string text = ZorUtf8FromBstr(account);
  if (text.empty()) return S_OK;
  std::vector<std::string> fields;
  CTokenEx::Split(text, ";", fields);
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  switch (m_data.acctCaptionFormat.load()) {
    case acoSemiDelimited: return Out(caption, text);
    case acoAccount: return Out(caption, field(3));
    case acoCustomer: return Out(caption, field(2));
    case acoAccountCustomer: return Out(caption, field(3) + ";" + field(2));
    default: return Out(caption, std::string());
  }
}

HRESULT CZorPrefs::FormatAccountCaption(IZorAccount* account, BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = nullptr;
  if (!account) return S_OK;
  CComBSTR text;
  HRESULT hr = account->get_SemiDelimited(&text);
  if (FAILED(hr)) return hr;
  return FormatAccountCaptionSemiDelimited(text, caption);
}

// Not served yet.
HRESULT CZorPrefs::ShowPropertySheet(enumPrefsPage) { return E_NOTIMPL; }
HRESULT CZorPrefs::ValidateNewWatchName(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CZorPrefs::RemoveWatchlist(BSTR) { return E_NOTIMPL; }
HRESULT CZorPrefs::put_WatchlistOrder(BSTR) { return E_NOTIMPL; }
HRESULT CZorPrefs::ValidateNewFXBoard(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CZorPrefs::RemoveFXBoard(BSTR) { return E_NOTIMPL; }
HRESULT CZorPrefs::put_FXBoardOrder(BSTR) { return E_NOTIMPL; }
HRESULT CZorPrefs::ValidateNewChart(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CZorPrefs::get_ChartDir(BSTR*) { return E_NOTIMPL; }
HRESULT CZorPrefs::GetBasketNames(BSTR*) { return E_NOTIMPL; }
HRESULT CZorPrefs::IsCurrentBasket(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CZorPrefs::RenameBasket(BSTR, BSTR) { return E_NOTIMPL; }
HRESULT CZorPrefs::RemoveBasket(BSTR) { return E_NOTIMPL; }
HRESULT CZorPrefs::get_NewBasketTitle(BSTR*) { return E_NOTIMPL; }
HRESULT CZorPrefs::get_BasketDir(BSTR*) { return E_NOTIMPL; }
HRESULT CZorPrefs::ValidateNewBasketName(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CZorPrefs::get_BasketOrder(BSTR*) { return E_NOTIMPL; }
HRESULT CZorPrefs::put_BasketOrder(BSTR) { return E_NOTIMPL; }
HRESULT CZorPrefs::GetNewBasketTitle2(BSTR, BSTR*) { return E_NOTIMPL; }
