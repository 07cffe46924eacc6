// The named lists of the preferences - watch lists, FX boards, chart
// templates, monitored market makers - stored, found and renamed, and the
// account captions. Their removal, naming rules and order are in
// CZorPrefsListRules.cpp, the baskets in CZorPrefsBaskets.cpp.
#include <algorithm>

#include "CZorPrefs.h"
#include "NamedListRules.h"
#include "PrefsOut.h"
#include "PrefsSections.h"
#include "zorcommon/CTokenEx.h"

// Watch lists and FX boards.

// A window that saves the list being removed, as it closes on the removal's
// event, does not bring it back.
HRESULT CZorPrefs::SaveList(CWatchArray& lists, const std::string& removing, BSTR name, BSTR symbols, bool& added) {
  const std::string listName = ZorUtf8FromBstr(name);
  ObjectLock lock(*this);
  // Cleared first, so the skipped save and the overwrite both report no addition. Only the
  // push_back below sets it, and the callers fire their added event on it.
  added = false;
  // The skip returns S_OK, so the closing window sees no failure. An empty removing turns the
  // guard off; without that test a save under an empty name would be dropped.
  if (!removing.empty() && listName == removing) return S_OK;
  if (WATCHLIST* list = FindNamed(lists, listName)) {
    // A known name keeps its place in the list and has only its symbols replaced; a new one goes
    // to the end.
    list->symbols = ZorUtf8FromBstr(symbols);
    return S_OK;
  }
  lists.push_back(WATCHLIST{listName, ZorUtf8FromBstr(symbols)});
  added = true;
  return S_OK;
}

// An unknown name yields an empty string, just as a stored list without symbols does. HasList
// tells the two apart.
HRESULT CZorPrefs::GetList(CWatchArray& lists, BSTR name, BSTR* symbols) {
  if (!symbols) return E_POINTER;
  ObjectLock lock(*this);
  const WATCHLIST* list = FindNamed(lists, ZorUtf8FromBstr(name));
  return PrefsOut(symbols, list ? list->symbols : std::string());
}

// Changes the name in place, so the list keeps its position and symbols. False means oldName was
// not found and nothing changed; the callers then fire no event but still return S_OK.
bool CZorPrefs::RenameList(CWatchArray& lists, BSTR oldName, BSTR newName) {
  ObjectLock lock(*this);
  WATCHLIST* list = FindNamed(lists, ZorUtf8FromBstr(oldName));
  if (!list) return false;
  list->name = ZorUtf8FromBstr(newName);
  return true;
}

// Serves both the order properties and the name methods, so for one kind of list the two give the
// same joined string.
HRESULT CZorPrefs::ListNames(CWatchArray& lists, BSTR* names) {
  if (!names) return E_POINTER;
  ObjectLock lock(*this);
  return PrefsOut(names, JoinedNames(lists));
}

HRESULT CZorPrefs::HasList(CWatchArray& lists, BSTR name, VARIANT_BOOL* exists) {
  if (!exists) return E_POINTER;
  const std::string listName = ZorUtf8FromBstr(name);
  ObjectLock lock(*this);
  // An empty name is answered with false without a search.
  return PrefsOutBool(exists, !listName.empty() && FindNamed(lists, listName));
}

HRESULT CZorPrefs::SaveWatchlist(BSTR name, BSTR symbols) {
  bool added = false;
  SaveList(m_data.watchlists, m_removingWatchlist, name, symbols, added);
  // SaveList has left its lock scope by now, so the handlers do not run under a lock taken here.
  // Overwriting a list, or skipping the one being removed, fires nothing.
  if (added) Fire_OnWatchlistAdded(name);
  return S_OK;
}
HRESULT CZorPrefs::SaveFXBoard(BSTR name, BSTR symbols) {
  bool added = false;
  SaveList(m_data.fxBoards, m_removingFXBoard, name, symbols, added);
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
    // The second member is true for a new name and false when an existing template's text was
    // replaced, so only a first save is announced.
    added = m_data.chartTemplates.insert_or_assign(ZorUtf8FromBstr(name), ZorUtf8FromBstr(text)).second;
  }
  if (added) Fire_OnChartAdded(name);
  return S_OK;
}

HRESULT CZorPrefs::GetChartTemplate(BSTR name, BSTR* text) {
  if (!text) return E_POINTER;
  ObjectLock lock(*this);
  auto it = m_data.chartTemplates.find(ZorUtf8FromBstr(name));
  return PrefsOut(text, it == m_data.chartTemplates.end() ? std::string() : it->second);
}

HRESULT CZorPrefs::GetChartTemplateNames(BSTR* names) {
  if (!names) return E_POINTER;
  ObjectLock lock(*this);
  std::string all;
  // The bar follows every name, the last included: with A and then B stored the result is "A|B|",
  // and with no templates it is empty.
  for (const auto& entry : m_data.chartTemplates) all += entry.first + "|";
  return PrefsOut(names, all);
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

// An unknown oldName changes nothing, fires nothing and still returns S_OK. Otherwise the event
// follows once the lock scope is left.
HRESULT CZorPrefs::RenameChart(BSTR oldName, BSTR newName) {
  {
    ObjectLock lock(*this);
    auto it = m_data.chartTemplates.find(ZorUtf8FromBstr(oldName));
    if (it == m_data.chartTemplates.end()) return S_OK;
    const std::string name = ZorUtf8FromBstr(newName);
    // Built before the erase, which destroys the text that it->second refers to.
    std::string text = RenamedChartTemplate(it->second, name);
    m_data.chartTemplates.erase(it);
    // A template already stored under the new name is overwritten. Because the old key is erased
    // first, renaming to the same name keeps the entry; in the other order the erase would remove
    // what was just written.
    m_data.chartTemplates[name] = std::move(text);
  }
  Fire_OnChartRenamed(oldName, newName);
  return S_OK;
}

// Monitored market makers.

HRESULT CZorPrefs::AddMonitoredMMID(BSTR mmid) {
  const std::string id = ZorUtf8FromBstr(mmid);
  ObjectLock lock(*this);
  std::vector<std::string>& ids = m_data.monitoredMMIDs;
  // Search and append share one lock, so two threads adding the same id cannot both find it absent
  // and store it twice.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return S_OK;
}

HRESULT CZorPrefs::RemoveMonitoredMMID(BSTR mmid) {
  const std::string id = ZorUtf8FromBstr(mmid);
  ObjectLock lock(*this);
  std::vector<std::string>& ids = m_data.monitoredMMIDs;
  // std::remove shifts the ids to keep forward in their order and returns the new end; erase then
  // cuts off the tail. For an unknown id that tail is empty and nothing changes.
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  return S_OK;
}

HRESULT CZorPrefs::IsMonitoredMMID(BSTR mmid, VARIANT_BOOL* monitored) {
  if (!monitored) return E_POINTER;
  const std::string id = ZorUtf8FromBstr(mmid);
  ObjectLock lock(*this);
  const std::vector<std::string>& ids = m_data.monitoredMMIDs;
  // The comparison is exact, as in AddMonitoredMMID: "abcd" does not match a stored "ABCD".
  return PrefsOutBool(monitored, std::find(ids.begin(), ids.end(), id) != ids.end());
}

// Account captions, by the stored caption format.

HRESULT CZorPrefs::FormatAccountCaptionSemiDelimited(BSTR account, BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = nullptr;
  const std::string text = ZorUtf8FromBstr(account);
  // Empty account text leaves the caption null with S_OK, whereas an unknown format below passes
  // an empty string to PrefsOut.
  if (text.empty()) return S_OK;
  std::vector<std::string> fields;
  CTokenEx::Split(text, ";", fields);
  // Text with too few fields reads as empty fields here instead of indexing past the end of the
  // vector.
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  // With the fields A, B, C and D, acoAccount gives "D", acoCustomer "C" and acoAccountCustomer
  // "D;C". If D is absent the last gives ";C", as the separator is always added.
  switch (m_data.acctCaptionFormat.load()) {
    case acoSemiDelimited: return PrefsOut(caption, text);
    case acoAccount: return PrefsOut(caption, field(3));
    case acoCustomer: return PrefsOut(caption, field(2));
    case acoAccountCustomer: return PrefsOut(caption, field(3) + ";" + field(2));
    default: return PrefsOut(caption, std::string());
  }
}

HRESULT CZorPrefs::FormatAccountCaption(IZorAccount* account, BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = nullptr;
  if (!account) return S_OK;
  CComBSTR text;
  // The account is asked with no object lock held here. If it fails, its own code goes back to the
  // caller and the caption stays null.
  HRESULT hr = account->get_SemiDelimited(&text);
  if (FAILED(hr)) return hr;
  return FormatAccountCaptionSemiDelimited(text, caption);
}

