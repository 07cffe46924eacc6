// The baskets of the preferences: names compared without regard to case,
// each basket's file "<basket folder>/<name>.xml" following its removal and
// rename. Only names that can name a file in the basket folder are stored,
// so no basket name reaches outside it. Questions and error boxes are
// shown without the object lock; events fire after it is left.
#include "BasketFiles.h"
#include "CZorComApp.h"
#include "CZorPrefs.h"
#include "NamedListRules.h"
#include "PrefsOut.h"
#include "win/timer_clock.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"

// The index holds only while the list stays unchanged, so a caller that uses it to reach an entry
// must already hold the object lock; the lock is recursive, so taking it again here is harmless.
int CZorPrefs::BasketIndex(const std::string& name) {
  ObjectLock lock(*this);
  return FindNamedNoCase(m_data.baskets, name);
}

bool CZorPrefs::HasBasket(const std::string& name) { return BasketIndex(name) != -1; }

// Choosing the name and storing it happen under one lock, so two threads cannot be given the same
// new name. No event is fired here: the public callers announce the basket once the lock is left,
// and the load adds its basket silently.
std::string CZorPrefs::AddNewBasket(const std::string& proposal) {
  ObjectLock lock(*this);
  const std::string name =
      NewBasketName(proposal, [this](const std::string& n) { return HasBasket(n); }, GetTickCount());
  m_data.baskets.push_back(ORDBASKET{name});
  return name;
}

HRESULT CZorPrefs::GetBasketNames(BSTR* names) { return get_BasketOrder(names); }

HRESULT CZorPrefs::get_BasketOrder(BSTR* names) {
  if (!names) return E_POINTER;
  ObjectLock lock(*this);
  return PrefsOut(names, JoinedNames(m_data.baskets));
}

HRESULT CZorPrefs::put_BasketOrder(BSTR names) {
  const std::string order = ZorUtf8FromBstr(names);
  ObjectLock lock(*this);
  ReorderByNames(m_data.baskets, order);
  return S_OK;
}

HRESULT CZorPrefs::IsCurrentBasket(BSTR name, VARIANT_BOOL* exists) {
  if (!exists) return E_POINTER;
  const std::string wanted = ZorUtf8FromBstr(name);
  // An empty name is answered with false without searching the list.
  return PrefsOutBool(exists, !wanted.empty() && HasBasket(wanted));
}

HRESULT CZorPrefs::get_NewBasketTitle(BSTR* name) {
  if (!name) return E_POINTER;
  const std::string made = AddNewBasket(std::string());
  *name = ZorBstrFromUtf8(made);
  // The event passes the caller's own out string, so that must be filled first.
  Fire_OnBasketAdded(*name);
  return S_OK;
}

// An empty proposal makes no basket, and nothing is announced.
HRESULT CZorPrefs::GetNewBasketTitle2(BSTR proposed, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  const std::string proposal = ZorUtf8FromBstr(proposed);
  // A proposal that cannot name a file is refused before the list is touched, and the out string
  // stays null.
  if (!proposal.empty() && !IsBasketFileName(proposal)) return E_INVALIDARG;
  if (proposal.empty()) return PrefsOut(name, proposal);
  const std::string made = AddNewBasket(proposal);
  *name = ZorBstrFromUtf8(made);
  Fire_OnBasketAdded(*name);
  return S_OK;
}

// The file is the one of the stored name; the event carries that name.
HRESULT CZorPrefs::RemoveBasket(BSTR name) {
  std::string stored;
  bool ask;
  {
    ObjectLock lock(*this);
    const int index = BasketIndex(ZorUtf8FromBstr(name));
    if (index < 0) return S_OK;
    // The name is copied because the index means nothing once the lock is left for the question.
    stored = m_data.baskets[index].name;
    ask = AsksFirst(m_data.confirmBasketRemoval);
  }
  if (ask) {
    const std::string question = "Remove basket " + stored + "?";
    if (ZorComMessageBox(question.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return S_OK;
  }
  {
    ObjectLock lock(*this);
    ORDBASKET* basket = FindNamed(m_data.baskets, stored);
    if (!basket) return S_OK;  // removed or renamed while the question was open
    // The pointer's distance from the start of the array gives the position to erase: the third
    // basket gives 2.
    m_data.baskets.erase(m_data.baskets.begin() + (basket - m_data.baskets.data()));
    const std::string file = FindBasketFile(BasketFolder(), stored);
    const std::string error = file.empty() ? std::string() : RemoveBasketFile(file);
    // A failed deletion is only logged: the basket has already left the list and its removal is
    // still announced. A file left in the folder can bring the basket back at the next load.
    if (!error.empty()) zd_sev_msg(ZD_WARNING, "Cannot delete %s: %s", file.c_str(), error.c_str());
  }
  Fire_OnBasketRemoved(ZorWideFromUtf8(stored).c_str());
  return S_OK;
}

// A basket keeps its name when its file cannot take the new one.
HRESULT CZorPrefs::RenameBasket(BSTR oldName, BSTR newName) {
  const std::string fresh = ZorUtf8FromBstr(newName);
  // The new name is checked before the old one is looked up, so an unusable name gives
  // E_INVALIDARG even when there is no such basket.
  if (!IsBasketFileName(fresh)) {
    zd_sev_msg(ZD_WARNING, "Refusing the basket name \"%s\": it cannot name a file of the basket folder",
               fresh.c_str());
    return E_INVALIDARG;
  }
  std::string stored, error;
  {
    ObjectLock lock(*this);
    const int index = BasketIndex(ZorUtf8FromBstr(oldName));
    if (index < 0) return S_OK;
    stored = m_data.baskets[index].name;
    const std::string folder = BasketFolder();
    const std::string file = FindBasketFile(folder, stored);
    // The file is renamed first and the list entry follows only on success, so the two keep
    // matching. A basket without a file leaves the error empty and is renamed in the list alone.
    if (!file.empty()) error = RenameBasketFile(file, folder, fresh);
    if (error.empty()) m_data.baskets[index].name = fresh;
  }
  if (!error.empty()) {
    zd_sev_msg(ZD_WARNING, "Cannot rename the basket %s to %s: %s", stored.c_str(), fresh.c_str(), error.c_str());
    ZorComMessageBox(error.c_str(), MB_OK | MB_ICONERROR);
    // The caller gets S_OK here too; the log and the box carry the failure, and no event is fired.
    return S_OK;
  }
  // The old name goes out as it was stored, which may differ in case from the one the caller
  // passed.
  Fire_OnBasketRenamed(ZorWideFromUtf8(stored).c_str(), newName);
  return S_OK;
}

HRESULT CZorPrefs::get_BasketDir(BSTR* folder) {
  if (!folder) return E_POINTER;
  const std::string path = BasketFolder();
  EnsureFolder(path);
  return PrefsOut(folder, path);
}

HRESULT CZorPrefs::get_ChartDir(BSTR* folder) {
  if (!folder) return E_POINTER;
  const std::string path = ChartFolder();
  EnsureFolder(path);
  return PrefsOut(folder, path);
}

void CZorPrefs::LoadBasketList() {
  ObjectLock lock(*this);
  CBasketArray& baskets = m_data.baskets;
  baskets.clear();
  const std::string folder = BasketFolder();
  auto add = [&baskets](const std::string& name) {
    if (name.empty() || FindNamedNoCase(baskets, name) >= 0) return;
    if (!IsBasketFileName(name)) {
      zd_sev_msg(ZD_WARNING, "Ignoring the basket \"%s\": its name cannot name a file of the basket folder",
                 name.c_str());
      return;
    }
    baskets.push_back(ORDBASKET{name});
  };
  // The list file comes first, so its order and spelling win: with B and A in the file and a and C
  // in the folder, the result is B, A, C.
  for (const std::string& name : ReadBasketListFile(folder)) add(name);
  for (const std::string& title : BasketFileTitles(folder)) add(title);
  if (baskets.empty()) AddNewBasket(std::string());
}

void CZorPrefs::SaveBasketList() {
  ObjectLock lock(*this);
  const std::string folder = BasketFolder();
  if (!EnsureFolder(folder)) return;
  std::vector<std::string> names;
  // The names are written in their present order, which is how an order set through
  // put_BasketOrder survives to the next load.
  for (const ORDBASKET& basket : m_data.baskets) names.push_back(basket.name);
  WriteBasketListFile(folder, names);
}
