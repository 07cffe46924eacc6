#include "CFXDocument.h"

#include <algorithm>

#include "TAutoLockItems.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CTokenEx.h"

namespace {
constexpr const char* kNotForex = "Symbol is not a Forex Symbol.";
constexpr const char* kAlreadyOnBoard = "Symbol already on board.";
constexpr const char* kNewBoardTitle = "New FX Board";
constexpr LONG kLevel1 = 1;

CSharedCOMPtrs* Shared() { return CActiveXDocControl::tsm_ComPtrs; }
IZorQuotes* Quotes() { return Shared() ? Shared()->m_spQuotes.p : nullptr; }
IZorPrefs* Prefs() { return Shared() ? Shared()->m_spPrefs.p : nullptr; }
IZorPrefsPriv* PrefsPriv() { return Shared() ? Shared()->m_spPrefsPriv.p : nullptr; }

void Box(const char* text, UINT type) {
  CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(), text, type, 0, 0, nullptr);
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool SameAccount(IZorAccount* a, IZorAccount* b) {
  if (!a || !b) return false;
  CComPtr<IUnknown> ua, ub;
  a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ua));
  b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ub));
  if (ua && ua == ub) return true;
  CComBSTR ka, kb;
  return SUCCEEDED(a->get_SemiDelimited(&ka)) && SUCCEEDED(b->get_SemiDelimited(&kb)) && ka.m_str && kb.m_str &&
         ZorUtf8FromBstr(ka) == ZorUtf8FromBstr(kb);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

CFXDocument::CFXDocument(CFXDocumentOwner* owner) : m_pOwner(owner), m_pNotify(new CQuotesNotifyRelay<CFXDocument>(this)) {
  CSharedCOMPtrs* shared = Shared();
  IZorOrderClient* client = shared ? shared->m_spOrderClient.p : nullptr;
  if (client) client->get_Positions(&m_spPositions);
  auto sink = std::make_unique<COrdersSink2<CFXDocument>>(this, FALSE);
  if (client && SUCCEEDED(sink->DispEventAdvise(client))) {
    sink->AddEvents(kFXDocumentOrderEvents, static_cast<int>(std::size(kFXDocumentOrderEvents)));
    m_pOrdersSink = std::move(sink);
  } else {
    Box("CFXDocument: warning: failed to Advise OrderClient events", MB_OK | MB_ICONWARNING);
    zd_msg(1, "CFXDocument warning: failed to Advise OrderClient events");
  }
}

CFXDocument::~CFXDocument() {
  if (m_pOrdersSink) {
    if (CSharedCOMPtrs* shared = Shared(); shared && shared->m_spOrderClient)
      m_pOrdersSink->DispEventUnadvise(shared->m_spOrderClient);
    m_pOrdersSink.reset();
  }
  if (IZorQuotes* quotes = Quotes()) quotes->UnadviseAll(m_pNotify);
  m_pNotify->Detach();
  m_pNotify->Release();
  for (CFXItem* item : m_items) delete item;
  m_items.clear();
  m_symbols.clear();
}

IZorQuotesNotify* CFXDocument::GetNotify() const { return m_pNotify; }

CFXItem* CFXDocument::AddSymbol(const std::string& symbol) {
  const bool placeholder = symbol == kFXPlaceholder;
  if (!placeholder && !IsForexSymbol(symbol)) {
    Box(kNotForex, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  if (HasSymbol(symbol)) {
    // One placeholder at most: a second request hands back the one there is.
    if (placeholder) return m_symbols[symbol];
    Box(kAlreadyOnBoard, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  CFXItem* item = new CFXItem(symbol);
  m_symbols[symbol] = item;
  m_items.push_back(item);
  if (!placeholder) {
    if (IZorQuotes* quotes = Quotes()) {
      BSTR s = ZorBstrFromUtf8(symbol.c_str());
      quotes->AdviseSymbol(m_pNotify, s, kLevel1);
      SysFreeString(s);
    }
    MapPositions();
  } else {
    Hint(FXHINT_LAYOUT);
  }
  return item;
}

void CFXDocument::RemoveAt(int index) {
  CFXItem* item = m_items[index];
  m_items.erase(m_items.begin() + index);
  m_symbols.erase(item->m_strSymbol);
}

void CFXDocument::DropItem(CFXItem* item) {
  const int index = GetItemIndex(item);
  if (index < 0) return;
  if (!item->m_strSymbol.empty() && !item->IsNew()) {
    if (IZorQuotes* quotes = Quotes()) {
      BSTR s = ZorBstrFromUtf8(item->m_strSymbol.c_str());
      quotes->UnadviseSymbol(m_pNotify, s, kLevel1);
      SysFreeString(s);
    }
  }
  RemoveAt(index);
  if (m_pSelected == item) m_pSelected = nullptr;
  delete item;
  Hint(FXHINT_LAYOUT);
  if (m_items.empty()) return;
  const int next = std::min(index, GetCount() - 1);
  if (!m_pSelected) m_pSelected = m_items[next];
  SetNextCell(m_pSelected);
}

void CFXDocument::DropSymbol(const std::string& symbol) {
  auto it = m_symbols.find(symbol);
  if (it != m_symbols.end()) DropItem(it->second);
}

void CFXDocument::DropNew() {
  if (!m_bInserting) DropSymbol(kFXPlaceholder);
}

CFXItem* CFXDocument::InsertNew(CFXItem* before) {
  // The placeholder of an earlier insert goes first: one at most.
  DropNew();
  m_bInserting = TRUE;
  CFXItem* placeholder = AddSymbol(kFXPlaceholder);
  SetNextCell(placeholder);
  if (before) SwapItem(before);
  m_bInserting = FALSE;
  return m_pSelected;
}

void CFXDocument::SwapItem(CFXItem* item) {
  if (!m_pSelected) return;
  const int target = GetItemIndex(item);
  const int from = GetItemIndex(m_pSelected);
  if (target < 0 || from < 0) return;
  m_items.erase(m_items.begin() + from);
  m_items.insert(m_items.begin() + target, m_pSelected);
  Hint(FXHINT_LAYOUT);
}

void CFXDocument::MoveItem(CFXItem* item, CFXItem* after) {
  if (item == after) return;
  const int from = GetItemIndex(item);
  if (from < 0) return;
  int target = after ? GetItemIndex(after) : -1;
  if (after && target < 0) return;
  m_items.erase(m_items.begin() + from);
  if (from < target) --target;
  m_items.insert(m_items.begin() + target + 1, item);
  Hint(FXHINT_LAYOUT);
}

CFXItem* CFXDocument::ReplaceItem(CFXItem* old, const std::string& symbol) {
  if (GetItemIndex(old) < 0) return nullptr;
  CFXItem* item = AddSymbol(symbol);
  if (!item) return nullptr;
  m_pSelected = item;
  SwapItem(old);
  DropItem(old);
  return item;
}

void CFXDocument::ClearSymbols() {
  if (IZorQuotes* quotes = Quotes()) quotes->UnadviseAll(m_pNotify);
  for (CFXItem* item : m_items) delete item;
  m_items.clear();
  m_symbols.clear();
  m_pSelected = nullptr;
  Hint(FXHINT_LAYOUT);
}

CFXItem* CFXDocument::GetItemAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index] : nullptr;
}

int CFXDocument::GetItemIndex(const CFXItem* item) const {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

CFXItem* CFXDocument::ItemFromPoint(POINT point) const {
  for (CFXItem* item : m_items)
    if (item->m_rect.PtInRect(point)) return item;
  return nullptr;
}

CFXItem* CFXDocument::LastItem(POINT point) const {
  for (int i = GetCount() - 1; i >= 1; --i)
    if (m_items[i]->m_rect.top <= point.y) return m_items[i];
  return nullptr;
}

std::string CFXDocument::GetLoadedSymbols() const {
  std::string list;
  for (const CFXItem* item : m_items) list += item->m_strSymbol + ",";
  while (!list.empty() && list.back() == ',') list.pop_back();
  return list;
}

void CFXDocument::SetNextCell(CFXItem* item) {
  if (m_pSelected) {
    CFXItem* old = m_pSelected;
    old->SetSelected(FALSE);
    m_pSelected = nullptr;
    Hint(FXHINT_SELECTION, old);
  }
  if (!item) return;
  m_pSelected = item;
  SetSymbol(item->m_strSymbol.c_str(), nullptr);
  item->SetSelected(TRUE);
  Hint(FXHINT_SELECTION, item);
  if (CFXDocumentOwner* owner = Owner()) owner->FireManualSymbolFocusChanged(item->m_strSymbol);
}

HRESULT CFXDocument::OnQuoteData(const QUOTERECORD* record) {
  if (!record || !record->bstrSymbol) return S_OK;
  auto it = m_symbols.find(ZorUtf8FromBstr(record->bstrSymbol));
  if (it == m_symbols.end() || it->second->IsNew()) return S_OK;
  it->second->UpdateFromQuote(record);
  Hint(FXHINT_ITEM, it->second);
  return S_OK;
}

std::vector<std::string> CFXDocument::StoredBoards() const {
  std::vector<std::string> names;
  IZorPrefsPriv* priv = PrefsPriv();
  BSTR order = nullptr;
  if (priv && SUCCEEDED(priv->get_FXBoardOrder(&order))) CTokenEx::Split(ZorUtf8FromBstr(order), ",", names, false);
  SysFreeString(order);
  return names;
}

void CFXDocument::OpenFXBoard(const std::string& name) {
  ClearSymbols();
  IZorPrefsPriv* priv = PrefsPriv();
  BSTR list = nullptr;
  BSTR n = ZorBstrFromUtf8(name.c_str());
  if (priv && SUCCEEDED(priv->GetFXBoard(n, &list))) {
    // Empty parts (the saved list's trailing comma) are no symbols.
    std::vector<std::string> symbols;
    CTokenEx::Split(ZorUtf8FromBstr(list), ",", symbols, false);
    for (const std::string& s : symbols) AddSymbol(s);
  }
  SysFreeString(list);
  SysFreeString(n);
  Hint(FXHINT_OPENED);
}

void CFXDocument::SaveFXBoard() {
  IZorPrefsPriv* priv = PrefsPriv();
  if (GetTitle().empty() || !priv) return;
  std::string list;
  // The placeholder is no symbol of the board.
  for (const CFXItem* item : m_items)
    if (!item->IsNew()) list += item->m_strSymbol + ",";
  BSTR n = ZorBstrFromUtf8(GetTitle().c_str()), l = ZorBstrFromUtf8(list.c_str());
  priv->SaveFXBoard(n, l);
  SysFreeString(n);
  SysFreeString(l);
}

void CFXDocument::SetTitle(const std::string& nameIn) {
  std::string name = Trimmed(nameIn);
  if (name == kNewBoardTitle) name.clear();
  if (!name.empty() && name == GetTitle()) return;
  SaveFXBoard();
  const std::vector<std::string> stored = StoredBoards();
  if (!name.empty() && std::find(stored.begin(), stored.end(), name) == stored.end()) {
    SetDefaultFXBoard();
    return;
  }
  if (name.empty()) {
    for (int n = 1;; ++n) {
      name = "Forex" + std::to_string(n);
      if (std::find(stored.begin(), stored.end(), name) == stored.end()) break;
    }
    if (IZorPrefsPriv* priv = PrefsPriv()) {
      BSTR b = ZorBstrFromUtf8(name.c_str()), empty = ZorBstrFromUtf8("");
      priv->SaveFXBoard(b, empty);
      SysFreeString(b);
      SysFreeString(empty);
    }
  }
  OpenFXBoard(name);
  CDocument::SetTitle(name);
  if (CFXDocumentOwner* owner = Owner()) {
    owner->BoardShown(name);
    owner->FireFXBoardChanged(name);
    owner->RefreshBoardCaption();
  }
}

void CFXDocument::SetDefaultFXBoard() {
  CFXDocumentOwner* owner = Owner();
  const std::vector<std::string> others = owner ? owner->OtherBoardTitles() : std::vector<std::string>{};
  for (const std::string& name : StoredBoards()) {
    if (std::find(others.begin(), others.end(), name) == others.end()) {
      SetTitle(name);
      return;
    }
  }
  SetTitle("");
}

void CFXDocument::Rename(const std::string& name) {
  if (EqualNoCase(name, GetTitle())) return;
  if (IZorPrefs* prefs = Prefs()) {
    BSTR from = ZorBstrFromUtf8(GetTitle().c_str()), to = ZorBstrFromUtf8(name.c_str());
    prefs->RenameFXBoard(from, to);
    SysFreeString(from);
    SysFreeString(to);
  }
  CDocument::SetTitle(name);
  if (CFXDocumentOwner* owner = Owner()) {
    owner->BoardShown(name);
    owner->RefreshBoardCaption();
    owner->FireFXBoardChanged(name);
  }
}

void CFXDocument::UpdatePosition(IZorPosition* position) {
  IZorAccount* mine = GetAccount();
  if (!position || !mine) return;
  CComPtr<IZorAccount> account;
  if (FAILED(position->get_Account(&account)) || !SameAccount(mine, account)) return;
  CComBSTR symbol;
  if (FAILED(position->get_Symbol(&symbol))) return;
  auto it = m_symbols.find(ZorUtf8FromBstr(symbol));
  if (it == m_symbols.end()) return;
  it->second->UpdatePosition(position);
  Hint(FXHINT_ITEM, it->second);
}

void CFXDocument::MapPositions() {
  ClearPositions();
  if (GetAccount() && m_spPositions) {
    TAutoLockItems<IZorPositions> lock(m_spPositions);
    LONG count = 0;
    m_spPositions->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorPosition> position;
      if (SUCCEEDED(m_spPositions->get_Item(i, &position)) && position) UpdatePosition(position);
    }
  }
  Hint(FXHINT_LAYOUT);
}

void CFXDocument::ClearPositions() {
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) (*it)->UpdatePosition(nullptr);
}

void CFXDocument::SetAccount(IZorAccount* account, CView* sender) {
  CAxDocument::SetAccount(account, sender);
  MapPositions();
}

void CFXDocument::OrderClient_OnLogonSucceed() { ClearPositions(); }

void CFXDocument::OrderClient_OnAccountLoaded(IZorAccount* account) {
  if (SameAccount(GetAccount(), account)) MapPositions();
}

BOOL CFXDocument::OnNewDocument() {
  Hint(FXHINT_PREFS);
  const BOOL made = CAxDocument::OnNewDocument();
  // No board shown yet: the default one.
  if (made && GetTitle().empty()) SetDefaultFXBoard();
  return made;
}

CFXDocumentOwner* CFXDocument::Owner() const {
  return m_pOwner ? m_pOwner : dynamic_cast<CFXDocumentOwner*>(GetCtrl());
}

void CFXDocument::OnCloseDocument() {
  SaveFXBoard();
  ClearSymbols();
}
