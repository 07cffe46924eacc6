/*
 * Routes each position message to the one position it concerns, creating that position on first
 * sight, and then reports the change through the order client's events. Update resolves the
 * account, finds or adds the position, lets it apply the message, and fires events last. The list
 * owns one reference per entry, and lookups add their own while the lock is held, so a position in
 * use outlives an EmptyMap on another thread.
 */
#include "CZorPositions.h"

#include <utility>

#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "SnapshotEnum.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "zddll.h"

namespace {

// The fourth part of the account's number; empty without an account.
std::string AccountPart(CZorPosition* position) {
  CZorAccount* account = position->GetZorAccount();
  return account ? account->GetAccountNumber() : std::string();
}

}  // namespace

CZorPositions::CZorPositions() { zd_sev_msg(ZD_TRACE, "CZorPositions::CZorPositions"); }
CZorPositions::~CZorPositions() { zd_sev_msg(ZD_TRACE, "CZorPositions::~CZorPositions"); }

HRESULT CZorPositions::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

void CZorPositions::FinalRelease() {
  EmptyMap();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

// Lookup and insertion take the lock separately, so this relies on the queue thread being the only
// one that adds; two concurrent callers could both miss and list the same holding twice.
void CZorPositions::Update(const ZORMessage& msg) {
  if (!m_pClient) return;
  std::string key;
  msg.GetMessageField(1012, key);
  TradingAccountPtr found = m_pClient->Trading().accounts->FindBySemiDelimited(key);
  CZorAccount* account = found ? CZorAccount::FromInterface(found->GetZorAccount()) : nullptr;
  if (!account) return;
  std::string symbol;
  if (!msg.GetMessageField(1003, symbol)) {
    zd_sev_msg(ZD_WARNING, "No symbol in position update!");
    return;
  }

  IZorAccount* face = static_cast<IZorAccount*>(account);
  CComPtr<CZorPosition> position = FindPosition(face, symbol);
  const bool added = !position;
  if (added) {
    CComObject<CZorPosition>* created = nullptr;
    if (FAILED(CComObject<CZorPosition>::CreateInstance(&created))) return;
    // CreateInstance returns an object with a count of 0; this takes the first reference and holds
    // it until the events are fired.
    position = created;
    created->Init(symbol, account);
    ObjectLock lock(*this);
    created->AddRef();  // the list's reference
    m_positions.push_back(created);
    m_count = static_cast<LONG>(m_positions.size());
  }
  position->Update(msg);

  // No lock of the collection is held from here on: a sink may call back.
  if (account->ShouldSendEvents()) m_pClient->Fire_OnBalanceUpdate(face);
  // Until the account is loaded, positions are listed and updated silently. One created in that
  // time is later reported as updated, not added, since the next message finds it in the list.
  if (!position->ShouldSendEvents()) return;
  if (added)
    m_pClient->Fire_OnPositionAdded(position);
  else
    m_pClient->Fire_OnPositionUpdated(position);
}

void CZorPositions::EmptyMap() {
  std::vector<CComObject<CZorPosition>*> dropped;
  {
    ObjectLock lock(*this);
    dropped.swap(m_positions);
    m_count = 0;
  }
  // Released outside the lock: a last release runs the position's and its
  // account's final release.
  for (CComObject<CZorPosition>* position : dropped) position->Release();
}

CComPtr<CZorPosition> CZorPositions::FindPosition(IZorAccount* account, std::string_view symbol) {
  if (!account || symbol.empty()) return nullptr;
  ObjectLock lock(*this);
  for (CComObject<CZorPosition>* position : m_positions)
    if (position->Matches(account, symbol)) return CComPtr<CZorPosition>(position);
  return nullptr;
}

// Equal keys give false both ways, as a sort requires. Account parts compare as text, so "10"
// comes before "9", and a position without an account comes first. Each symbol is copied under its
// own position's lock, so the two locks are never held together.
bool CZorPositions::ComparePositionsBySymbolAccount(CZorPosition* a, CZorPosition* b) {
  const std::string symbolA = a->GetSymbol(), symbolB = b->GetSymbol();
  if (symbolA == symbolB) return AccountPart(a) < AccountPart(b);
  return symbolA < symbolB;
}

// IZorPositions

HRESULT CZorPositions::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_count.load();
  return S_OK;
}

// Indexes start at 0 and are checked against the list itself, because a count read earlier may be
// out of date.
HRESULT CZorPositions::get_Item(LONG index, IZorPosition** position) {
  if (!position) return E_POINTER;
  *position = nullptr;
  ObjectLock lock(*this);
  if (index < 0 || static_cast<size_t>(index) >= m_positions.size()) return E_INVALIDARG;
  *position = m_positions[static_cast<size_t>(index)];
  (*position)->AddRef();
  return S_OK;
}

// Counts a position as open if either part is nonzero: 100 overnight and -100 intraday still
// counts, though the net is 0.
HRESULT CZorPositions::get_OpenCount(LONG* count) {
  if (!count) return E_POINTER;
  ObjectLock lock(*this);
  LONG open = 0;
  for (CComObject<CZorPosition>* position : m_positions) open += position->IsOpen() ? 1 : 0;
  *count = open;
  return S_OK;
}

// Finding nothing is still S_OK with a null position, so callers must test the pointer. Detach
// passes the lookup's reference to the caller.
HRESULT CZorPositions::Find(IZorAccount* account, BSTR symbol, IZorPosition** position) {
  if (!position) return E_POINTER;
  *position = nullptr;
  CComPtr<CZorPosition> found = FindPosition(account, ZorUtf8FromBstr(symbol));
  if (found) *position = found.Detach();
  return S_OK;
}

HRESULT CZorPositions::get__NewEnum(IUnknown** enumerator) {
  ObjectLock lock(*this);
  return NewSnapshotEnum<IZorPosition>(m_positions, enumerator);
}

// Must be paired with UnlockItems on the same thread. Until then the queue thread waits in Update,
// so hold it briefly.
HRESULT CZorPositions::LockItems() {
  Lock();
  return S_OK;
}

HRESULT CZorPositions::UnlockItems() {
  Unlock();
  return S_OK;
}
