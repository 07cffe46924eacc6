// The named lists' naming rules, their order and the removal of watch
// lists and FX boards. A removal asks its question without the object
// lock, so that other threads go on using the preferences while the user
// decides, and finds the list again once answered.
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "CZorPrefs.h"
#include "NamedListRules.h"
#include "PrefsOut.h"
#include "zorcommon/CHookedMsgBox.h"

// Without a session the flag alone decides. The caller's lock keeps the session pointer from being
// detached between the test and the call.
bool CZorPrefs::AsksFirst(const Word& confirm) const {
  return confirm.load() != 0 && !(m_pSession && m_pSession->IsSilentMode());
}

HRESULT CZorPrefs::ValidateNew(ListKind kind, BSTR name, VARIANT_BOOL* valid) {
  if (!valid) return E_POINTER;
  const std::string wanted = ZorUtf8FromBstr(name);
  // The lock is held through the whole check because the callback reads the lists directly.
  ObjectLock lock(*this);
  auto taken = [&](std::string_view n) {
    switch (kind) {
      case ListKind::Watchlist: return FindNamed(m_data.watchlists, n) != nullptr;
      case ListKind::FXBoard: return FindNamed(m_data.fxBoards, n) != nullptr;
      case ListKind::ChartTemplate: return m_data.chartTemplates.count(std::string(n)) != 0;
      case ListKind::Basket: return FindNamedNoCase(m_data.baskets, n) >= 0;
    }
    // Reached only for a kind outside the four cases; the name then counts as taken.
    return true;
  };
  return PrefsOutBool(valid, IsValidNewListName(kind, wanted, taken));
}

HRESULT CZorPrefs::ValidateNewWatchName(BSTR name, VARIANT_BOOL* valid) {
  return ValidateNew(ListKind::Watchlist, name, valid);
}
HRESULT CZorPrefs::ValidateNewFXBoard(BSTR name, VARIANT_BOOL* valid) {
  return ValidateNew(ListKind::FXBoard, name, valid);
}
HRESULT CZorPrefs::ValidateNewChart(BSTR name, VARIANT_BOOL* valid) {
  return ValidateNew(ListKind::ChartTemplate, name, valid);
}
HRESULT CZorPrefs::ValidateNewBasketName(BSTR name, VARIANT_BOOL* valid) {
  return ValidateNew(ListKind::Basket, name, valid);
}

// Callers pass the list by reference without the lock; its contents are touched only once the lock
// is taken here.
HRESULT CZorPrefs::Reorder(CWatchArray& lists, BSTR names) {
  const std::string order = ZorUtf8FromBstr(names);
  ObjectLock lock(*this);
  ReorderByNames(lists, order);
  return S_OK;
}
HRESULT CZorPrefs::put_WatchlistOrder(BSTR names) { return Reorder(m_data.watchlists, names); }
HRESULT CZorPrefs::put_FXBoardOrder(BSTR names) { return Reorder(m_data.fxBoards, names); }

void CZorPrefs::RemoveList(CWatchArray& lists, std::string& removing, const Word& confirm, const char* kind,
                           BSTR name, const std::function<void()>& announce) {
  const std::string listName = ZorUtf8FromBstr(name);
  bool ask;
  {
    ObjectLock lock(*this);
    // An unknown name ends the call with no question and no event.
    if (!FindNamed(lists, listName)) return;
    ask = AsksFirst(confirm);
  }
  if (ask) {
    // For an FX board named Majors this reads: Remove FX Board [Majors]?
    const std::string question = "Remove " + std::string(kind) + " [" + listName + "]?";
    if (ZorComMessageBox(question.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
  }
  {
    ObjectLock lock(*this);
    // The list is searched again because the array may have changed while the lock was free, which
    // would leave an earlier pointer dangling.
    WATCHLIST* list = FindNamed(lists, listName);
    if (!list) return;  // removed while the question was open
    // The name is set in the same locked section as the erase, so a save from another thread
    // cannot slip in between and put the list back.
    removing = listName;
    lists.erase(lists.begin() + (list - lists.data()));
  }
  announce();
  ObjectLock lock(*this);
  // Another removal of the same kind may have put its own name here during the announcement;
  // clearing without the comparison would end that one's protection early.
  if (removing == listName) removing.clear();
}

HRESULT CZorPrefs::RemoveWatchlist(BSTR name) {
  // The lambda may capture by reference because RemoveList calls it before returning. The result
  // is S_OK whether the list was removed, unknown or kept by the user.
  RemoveList(m_data.watchlists, m_removingWatchlist, m_data.confirmWatchRemoval, "Watchlist", name,
             [&] { Fire_OnWatchlistRemoved(name); });
  return S_OK;
}

HRESULT CZorPrefs::RemoveFXBoard(BSTR name) {
  RemoveList(m_data.fxBoards, m_removingFXBoard, m_data.confirmFXBoardRemoval, "FX Board", name,
             [&] { Fire_OnFXBoardRemoved(name); });
  return S_OK;
}
