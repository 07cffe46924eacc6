/*
 * Implements the account collection: a vector holds a reference to each account, and two hash maps
 * beside it turn a key, or a customer or account number, into an account. Add fills all three
 * under the object's lock and EmptyMap clears them together, since the key map's raw pointers stay
 * valid only while the vector holds the accounts. Work that can fire events follows one pattern:
 * change or copy state under the lock, leave it, then call the account or the client.
 * VerifySavedList needs both the saved text and the accounts in place, because it rebuilds the
 * recently used list by looking up each saved key.
 */
#include "CZorAccounts.h"

#include <algorithm>

#include "AccountJournal.h"
#include "CZorOrderClient.h"
#include "CSelectAcctDlg.h"
#include "MessageFields.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CTokenEx.h"

using namespace orderfields;

namespace {
// Accounts by which the vector grows: a full list of 200 reserves room for 400. EmptyMap swaps the
// storage away, so the next Add reserves a first 200 again.
constexpr size_t kListStep = 200;

// A null routing id matches every account. An empty string is not null and matches only accounts
// whose own routing id is empty.
bool RoutingMatches(CZorAccount& account, const char* routingId) {
  return !routingId || account.GetRoutingId() == routingId;
}
}  // namespace

CZorAccounts::CZorAccounts() { zd_sev_msg(ZD_TRACE, "CZorAccounts::CZorAccounts"); }

CZorAccounts::~CZorAccounts() { zd_sev_msg(ZD_TRACE, "CZorAccounts::~CZorAccounts"); }

HRESULT CZorAccounts::FinalConstruct() {
  // The marshaler is aggregated behind IMarshal in the COM map, so threads of other apartments
  // call this object directly. That is why the methods must lock for themselves.
  HRESULT hr = CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
  if (FAILED(hr)) return hr;
  m_accounts.reserve(kListStep);
  AccountJournals().DeleteStaleJournalFiles();
  return S_OK;
}

void CZorAccounts::FinalRelease() {
  EmptyMap();
  // Null when FinalConstruct failed before the marshaler was made.
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

// The pointer is atomic because Add, BalanceUpdate and the event methods read it without the lock.
// A null client is stored too, and from then on no event is fired here.
void CZorAccounts::SetClient(CZorOrderClient* client) {
  ObjectLock lock(*this);
  m_pClient = client;
  if (!client) return;
  const size_t buckets = static_cast<size_t>(client->GetAcctHashMapSize());
  m_mapKeys.reserve(buckets);
  m_mapNumbers.reserve(buckets);
}

// Look-ups

TZorPtr<CZorAccount> CZorAccounts::Lookup(const std::string& key) {
  auto found = m_mapKeys.find(key);
  return found == m_mapKeys.end() ? TZorPtr<CZorAccount>() : TZorPtr<CZorAccount>(found->second);
}

TZorPtr<CZorAccount> CZorAccounts::FindBySemiDelimited(const std::string& key) {
  ObjectLock lock(*this);
  return Lookup(key);
}

TZorPtr<CZorAccount> CZorAccounts::FindBySemiDelimited(const ZORMessage& msg) {
  return FindBySemiDelimited(Text(msg, kAccount));
}

bool CZorAccounts::FindByCustOrAccount(const std::string& number, std::string& key) {
  key.clear();
  ObjectLock lock(*this);
  auto found = m_mapNumbers.find(number);
  if (found == m_mapNumbers.end()) return false;
  const std::vector<std::string>& keys = found->second;
  // Two accounts K1 and K2 that share the number N leave {K1, K2} under N. The look-up then fails
  // rather than picking one of them.
  if (keys.size() != 1) {
    zd_sev_msg(ZD_WARNING, "CZorAccounts::FindByCustOrAccount: %s names %d accounts", number.c_str(),
               static_cast<int>(keys.size()));
    return false;
  }
  key = keys.front();
  return m_mapKeys.count(key) != 0;
}

// Adding and balances (queue thread)

void CZorAccounts::Add(const ZORMessage& msg) {
  // The key decides everything: a message for a key already listed changes nothing here, not even
  // its balances.
  const std::string key = Text(msg, kAccount);
  TZorPtr<CZorAccount> added;
  {
    ObjectLock lock(*this);
    if (m_mapKeys.count(key)) return;
    zd_sev_msg(ZD_TRACE, "AddAccount: %s", key.c_str());
    zd_sev_msg(ZD_TRACE, "Creating new account object %s", key.c_str());
    CComObject<CZorAccount>* account = nullptr;
    if (FAILED(CComObject<CZorAccount>::CreateInstance(&account))) return;
    // CreateInstance returns an object with a reference count of zero, so this takes the first
    // reference. It also keeps the account alive for the Load after the lock is left.
    added = account;
    account->SetClient(m_pClient.load());
    account->Init(key);
    // The first balances go straight to the account, not through the collection's BalanceUpdate,
    // so this step fires no OnBalanceUpdate from here.
    account->BalanceUpdate(msg);
    if (m_accounts.size() == m_accounts.capacity()) m_accounts.reserve(m_accounts.size() + kListStep);
    m_accounts.push_back(added);
    m_mapKeys[key] = account;
    // A number may name several accounts: every key it names is kept, so a
    // look-up can tell one account from an ambiguous number.
    for (const std::string& number : {account->GetCustomer(), account->GetAccountNumber()}) {
      std::vector<std::string>& keys = m_mapNumbers[number];
      // The check matters when an account's customer and account numbers are equal: its key added
      // twice would make it look ambiguous to FindByCustOrAccount.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    m_count = static_cast<LONG>(m_accounts.size());
  }
  CZorOrderClient* client = m_pClient.load();
  // Load can fire events, so it runs after the block above has released the lock. In on-demand
  // mode the account stays as it is until something else loads it.
  if (client && !client->IsOnDemandMode()) added->Load();
}

void CZorAccounts::BalanceUpdate(const ZORMessage& msg) {
  TZorPtr<CZorAccount> account = FindBySemiDelimited(msg);
  if (!account) return;
  account->BalanceUpdate(msg);
  CZorOrderClient* client = m_pClient.load();
  if (client && account->ShouldSendEvents()) client->Fire_OnBalanceUpdate(account->GetZorAccount());
}

// Reloads and routing status: on a snapshot, outside the lock

CZorAccounts::AccountList CZorAccounts::Snapshot() {
  // The copy adds a reference to each account, so a caller can walk it unlocked while Add or
  // EmptyMap changes the real list.
  ObjectLock lock(*this);
  return m_accounts;
}

// No state is checked here, unlike in MarkAccountsUnavailable: Reload is called on every account
// that matches, loaded or not.
void CZorAccounts::ReloadAllLoaded(const char* routingId) {
  for (const TZorPtr<CZorAccount>& account : Snapshot())
    if (RoutingMatches(*account, routingId)) account->Reload();
}

void CZorAccounts::MarkAccountsUnavailable(const char* routingId) {
  for (const TZorPtr<CZorAccount>& account : Snapshot()) {
    const enumAcctState state = account->GetState();
    if ((state == asLoaded || state == asLoading || state == asReloading) && RoutingMatches(*account, routingId))
      account->OnAccountUnavailable();
  }
}

void CZorAccounts::UpdateRoutingStatus(const std::string& routingId, bool available) {
  if (available) ReloadAllLoaded(routingId.c_str());
  else MarkAccountsUnavailable(routingId.c_str());
}

void CZorAccounts::EndAllJournaling() {
  ObjectLock lock(*this);
  for (const TZorPtr<CZorAccount>& account : m_accounts) account->CloseJournal();
}

void CZorAccounts::EmptyMap() {
  // Both locals are declared outside the locked block so that the references they take over are
  // dropped only after the lock is left.
  AccountList released;
  TZorPtr<IZorAccount> oldDefault;
  {
    ObjectLock lock(*this);
    for (const TZorPtr<CZorAccount>& account : m_accounts) account->CloseJournal();
    released.swap(m_accounts);
    m_mapKeys.clear();
    m_mapNumbers.clear();
    m_count = 0;
    // Saves the list's keys as text before the references go, so that VerifySavedList can restore
    // the order once the accounts have been added again.
    EmptyMRU(true);
    oldDefault = std::move(m_pDefault);
  }
  // The accounts a host still holds work on without the order client.
  for (const TZorPtr<CZorAccount>& account : released) account->SetClient(nullptr);
}

// The recently used list

std::string CZorAccounts::MRUText() {
  std::string text;
  // Each key is followed by a comma, the last one too: "B;R;C;1,B;R;C;2,". Keys use semicolons
  // inside, so the comma can separate them.
  for (const TZorPtr<CZorAccount>& account : m_mru) text += account->Key() + ",";
  return text;
}

void CZorAccounts::EmptyMRU(bool saveFirst) {
  if (saveFirst) m_strSavedList = MRUText();
  m_mru.clear();
  m_mruCount = 0;
}

void CZorAccounts::FireDefaultAccountChanged(IZorAccount* account) {
  if (CZorOrderClient* client = m_pClient.load()) client->Fire_OnDefaultAccountChanged(account);
}

// Fires on every call, even when the account is already the default. The lock is left first
// because a sink in a single-threaded apartment may itself be waiting for it, and could not
// receive the event until it got it.
void CZorAccounts::SetDefaultAndFire(IZorAccount* account) {
  {
    ObjectLock lock(*this);
    m_pDefault = account;
  }
  FireDefaultAccountChanged(account);
}

// Rebuilds the recently used list from the saved text, then fills it up to kMaxMRU in order of
// arrival. With accounts K1, K2, K3 and the text "K3,K9,K1," the result is K3, K1, K2: K9 is
// unknown and skipped.
HRESULT CZorAccounts::VerifySavedList() {
  TZorPtr<IZorAccount> head;
  {
    ObjectLock lock(*this);
    const std::string saved = m_strSavedList;
    // False keeps the saved text: saving here would overwrite it with the current list.
    EmptyMRU(false);
    std::vector<std::string> keys;
    CTokenEx::Split(saved, ",", keys);
    auto listed = [this](CZorAccount* account) {
      return std::any_of(m_mru.begin(), m_mru.end(),
                         [account](const TZorPtr<CZorAccount>& entry) { return entry == account; });
    };
    for (const std::string& key : keys) {
      if (m_mru.size() >= kMaxMRU) break;
      TZorPtr<CZorAccount> account = Lookup(key);
      if (account && !listed(account)) m_mru.push_back(account);
    }
    for (const TZorPtr<CZorAccount>& account : m_accounts) {
      if (m_mru.size() >= kMaxMRU) break;
      if (!listed(account)) m_mru.push_back(account);
    }
    m_mruCount = static_cast<LONG>(m_mru.size());
    // With fewer than two entries head stays null, so the default is left alone and no event
    // fires.
    if (m_mru.size() >= 2) head = m_mru.front()->GetZorAccount();
  }
  if (head) SetDefaultAndFire(head);
  return S_OK;
}

HRESULT CZorAccounts::get_SavedList(BSTR* list) {
  if (!list) return E_POINTER;
  // The live list wins; the stored text is returned only while the list is empty, as between
  // put_SavedList and VerifySavedList.
  ObjectLock lock(*this);
  *list = CComBSTR((m_mru.empty() ? m_strSavedList : MRUText()).c_str()).Detach();
  return S_OK;
}

HRESULT CZorAccounts::put_SavedList(BSTR list) {
  ObjectLock lock(*this);
  EmptyMRU(false);
  m_strSavedList = ZorUtf8FromBstr(list);
  return S_OK;
}

HRESULT CZorAccounts::MRUInsertHead(IZorAccount* account) { return MRUInsertAt(account, 0); }

HRESULT CZorAccounts::MRUInsertAt(IZorAccount* account, LONG pos) {
  if (!account) return E_POINTER;
  CZorAccount* inserted = CZorAccount::FromInterface(account);
  if (!inserted) return E_INVALIDARG;  // not one of this module's accounts
  bool newDefault = false;
  {
    ObjectLock lock(*this);
    // A position equal to the size is allowed and appends.
    if (pos < 0 || static_cast<size_t>(pos) > m_mru.size()) return E_INVALIDARG;
    m_mru.insert(m_mru.begin() + pos, TZorPtr<CZorAccount>(inserted));
    // Drops the account's older entry, so each account is listed once. Inserting A at 2 in A, B, C
    // gives A, B, A, C and then B, A, C. Walking from the end keeps the indexes still to be
    // visited valid after an erase.
    for (size_t i = m_mru.size(); i-- > 0;)
      if (i != static_cast<size_t>(pos) && m_mru[i] == inserted) m_mru.erase(m_mru.begin() + static_cast<ptrdiff_t>(i));
    if (m_mru.size() > kMaxMRU) m_mru.pop_back();
    m_mruCount = static_cast<LONG>(m_mru.size());
    // Only a new head changes the default: a later position is a lesser
    // use than the default's.
    newDefault = pos == 0 && m_pDefault != static_cast<IZorAccount*>(inserted);
  }
  if (newDefault) SetDefaultAndFire(inserted);
  return S_OK;
}

HRESULT CZorAccounts::get__MRUNewEnum(IUnknown** enumerator) {
  AccountList items;
  {
    ObjectLock lock(*this);
    items = m_mru;
  }
  return Enumerate(items, enumerator);
}

HRESULT CZorAccounts::MRULockItems() { return LockItems(); }
HRESULT CZorAccounts::MRUUnlockItems() { return UnlockItems(); }

HRESULT CZorAccounts::get_MRUCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_mruCount.load();
  return S_OK;
}

HRESULT CZorAccounts::get_MRUItem(LONG index, IZorAccount** account) {
  if (!account) return E_POINTER;
  *account = nullptr;
  // Held until after AddRef, so the entry cannot be released between the range check and the
  // caller's reference.
  ObjectLock lock(*this);
  if (index < 0 || static_cast<size_t>(index) >= m_mru.size()) return E_INVALIDARG;
  *account = m_mru[static_cast<size_t>(index)]->GetZorAccount();
  (*account)->AddRef();
  return S_OK;
}

// IZorAccounts

HRESULT CZorAccounts::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_count.load();
  return S_OK;
}

HRESULT CZorAccounts::get_Item(LONG index, IZorAccount** account) {
  if (!account) return E_POINTER;
  *account = nullptr;
  ObjectLock lock(*this);
  if (index < 0 || static_cast<size_t>(index) >= m_accounts.size()) return E_INVALIDARG;
  *account = m_accounts[static_cast<size_t>(index)]->GetZorAccount();
  (*account)->AddRef();
  return S_OK;
}

// The choice is stored, so later calls return the same account, and moving that account to the
// head of the recently used list fires no event. With no accounts at all the result is S_OK and
// null.
HRESULT CZorAccounts::get_DefaultAccount(IZorAccount** account) {
  if (!account) return E_POINTER;
  ObjectLock lock(*this);
  // Chosen silently: no event for a default nobody set.
  if (!m_pDefault) {
    if (!m_mru.empty()) m_pDefault = m_mru.front()->GetZorAccount();
    else if (!m_accounts.empty()) m_pDefault = m_accounts.front()->GetZorAccount();
  }
  *account = m_pDefault;
  if (*account) (*account)->AddRef();
  return S_OK;
}

// Null is accepted and clears the default, with an event. The next get_DefaultAccount then chooses
// one again.
HRESULT CZorAccounts::put_DefaultAccount(IZorAccount* account) {
  SetDefaultAndFire(account);
  return S_OK;
}

HRESULT CZorAccounts::Find(BSTR bank, BSTR branch, BSTR customer, BSTR account, IZorAccount** found) {
  // The four parts are joined in this fixed order, so "B", "R", "C", "1" looks up "B;R;C;1".
  const std::string key = ZorUtf8FromBstr(bank) + ";" + ZorUtf8FromBstr(branch) + ";" + ZorUtf8FromBstr(customer) +
                          ";" + ZorUtf8FromBstr(account);
  CComBSTR bstr(key.c_str());
  return FindBySemiDelimited(bstr, found);
}

HRESULT CZorAccounts::FindBySemiDelimited(BSTR key, IZorAccount** found) {
  if (!found) return E_POINTER;
  *found = nullptr;
  TZorPtr<CZorAccount> account = FindBySemiDelimited(ZorUtf8FromBstr(key));
  // A miss is a success code with a null account, so callers must test the pointer or S_FALSE, not
  // just FAILED.
  if (!account) return S_FALSE;
  *found = account->GetZorAccount();
  (*found)->AddRef();
  return S_OK;
}

HRESULT CZorAccounts::ShowSelectAcctDlg(IZorAccount* initial, VARIANT_BOOL bInsertAllItem, IZorAccount** selected,
                                        VARIANT_BOOL* ok) {
  // Each output that was given is cleared before the pointer check, so it is defined even when the
  // other one is null.
  if (selected) *selected = nullptr;
  if (ok) *ok = VARIANT_FALSE;
  if (!selected || !ok) return E_POINTER;
  CSelectAcctDlg dlg(this, initial, bInsertAllItem != VARIANT_FALSE, nullptr);
  // Cancelling is no error: the call returns S_OK with ok FALSE, as does OK without a selection.
  if (dlg.DoModal() != IDOK || !dlg.HasSelection()) return S_OK;
  *selected = dlg.GetSelectedAcct();
  *ok = VARIANT_TRUE;
  return S_OK;
}

HRESULT CZorAccounts::Enumerate(const AccountList& items, IUnknown** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  CComObject<CComEnumVariant>* snapshot = nullptr;
  HRESULT hr = CComObject<CComEnumVariant>::CreateInstance(&snapshot);
  if (FAILED(hr)) return hr;
  // This reference keeps the enumerator alive through Init. On success it passes to the caller; on
  // failure the Release below destroys the object.
  snapshot->AddRef();
  // These variants only borrow the pointers and are never cleared, so items must keep the accounts
  // alive until Init has copied them.
  std::vector<VARIANT> variants(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    VariantInit(&variants[i]);
    variants[i].vt = VT_DISPATCH;
    variants[i].pdispVal = items[i]->GetZorAccount();
  }
  // The copy takes a reference on every account.
  hr = snapshot->Init(variants.data(), variants.data() + variants.size(), nullptr, AtlFlagCopy);
  if (FAILED(hr)) {
    snapshot->Release();
    return hr;
  }
  *enumerator = static_cast<IEnumVARIANT*>(snapshot);
  return S_OK;
}

// The enumerator walks a copy: accounts added later do not appear in it.
HRESULT CZorAccounts::get__NewEnum(IUnknown** enumerator) { return Enumerate(Snapshot(), enumerator); }

// The lock stays held after the return, so indexes and counts stay steady while a host walks the
// list. The same thread must call UnlockItems once for each call, and until then other threads
// block, the queue thread's Add included.
HRESULT CZorAccounts::LockItems() {
  Lock();
  return S_OK;
}

HRESULT CZorAccounts::UnlockItems() {
  Unlock();
  return S_OK;
}

HRESULT CZorAccounts::LoadAll() {
  CZorOrderClient* client = m_pClient.load();
  // Without a client the admin check is passed over and the accounts are still asked to load.
  if (client && client->IsAdmin()) {
    zd_sev_msg(ZD_CRITICAL, "LoadAll() invalid for Admin logins!");
    return E_FAIL;
  }
  for (const TZorPtr<CZorAccount>& account : Snapshot()) account->Load();
  return S_OK;
}

// IZorAccountsPriv

HRESULT CZorAccounts::FindByCustOrAccount(BSTR number, IZorAccount** account) {
  if (!account) return E_POINTER;
  *account = nullptr;
  std::string key;
  // An unknown or ambiguous number is S_OK with a null account, unlike the S_FALSE of
  // FindBySemiDelimited.
  if (!FindByCustOrAccount(ZorUtf8FromBstr(number), key)) return S_OK;
  TZorPtr<CZorAccount> found = FindBySemiDelimited(key);
  // The lock is free between the two look-ups, so EmptyMap may have removed the account in the
  // meantime.
  if (found) {
    *account = found->GetZorAccount();
    (*account)->AddRef();
  }
  return S_OK;
}

// The dispatcher's face

TradingAccountPtr CZorAccounts::TradingSeam::FindBySemiDelimited(const std::string& key) {
  TZorPtr<CZorAccount> account = m_owner.FindBySemiDelimited(key);
  return TradingAccountPtr(static_cast<CZorAccount*>(account));
}

TradingAccountPtr CZorAccounts::TradingSeam::Find(const std::string& bank, const std::string& branch,
                                                  const std::string& customer, const std::string& account) {
  return FindBySemiDelimited(bank + ";" + branch + ";" + customer + ";" + account);
}

TradingAccountPtr CZorAccounts::TradingSeam::DefaultAccount() {
  CComPtr<IZorAccount> account;
  // This goes through the public getter, so asking for the default here can also choose and store
  // one. The CComPtr releases the getter's reference on return.
  m_owner.get_DefaultAccount(&account);
  return TradingAccountPtr(CZorAccount::FromInterface(account));
}
