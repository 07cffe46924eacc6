// The preferences document's load (once a session, from the server's text
// or the local cache file) and save (the cache file written, the document
// sent to the server when it changed).
#include <vector>

#include "CZorComMgr.h"
#include "CZorMATGroups.h"
#include "MatGroupsSection.h"
#include "CZorPrefs.h"
#include "PrefsDocument.h"
#include "zddll.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/CRegistry.h"

namespace {
bool ForceLocalPrefs() {
  CZorRegistry reg;
  DWORD forced = 0;
  return reg.Open() && reg.GetDWORD("ForceLocalPrefs", forced) && forced != 0;
}
}  // namespace

CComPtr<IZorAccountsMRU> CZorPrefs::AccountsMru() {
  CComPtr<IZorAccountsMRU> mru;
  CComPtr<IZorOrderClient> orders;
  CComPtr<IZorAccounts> accounts;
  CZorComMgr* session = m_pSession;
  if (session && SUCCEEDED(session->get_OrderClient(&orders)) && orders &&
      SUCCEEDED(orders->get_Accounts(&accounts)) && accounts)
    accounts->QueryInterface(IID_IZorAccountsMRU, reinterpret_cast<void**>(&mru));
  return mru;
}

TZorPtr<CZorMATGroups> CZorPrefs::SessionGroups() {
  CZorComMgr* session = m_pSession;
  return session ? session->GetMATGroupsPtr() : nullptr;
}

void CZorPrefs::SerializeMatGroups(CXMLArchive& ar, const char* element, const char* importUser) {
  TZorPtr<CZorMATGroups> groups;
  {
    ObjectLock lock(*this);
    groups = SessionGroups();
  }
  MatGroupEvents events;
  ::SerializeMatGroups(ar, element, importUser, groups, events);
  if (groups) groups->FireEvents(events);
}

HRESULT CZorPrefs::Serialize(VARIANT_BOOL bSave, VARIANT_BOOL bBlock, VARIANT_BOOL* done) {
  if (!done) return E_POINTER;
  *done = VARIANT_FALSE;
  const bool forcedLocal = ForceLocalPrefs();
  {
    ObjectLock lock(*this);
    if (m_pSession) m_pSession->SetBlockingPrefsSend(bBlock != VARIANT_FALSE);
  }
  if (bSave) return Save(forcedLocal, done);
  std::vector<std::string> charts;
  MatGroupEvents groupEvents;
  Load(forcedLocal, done, charts, groupEvents);
  // The groups' events go through the collection, which fires nothing once
  // the session is gone.
  TZorPtr<CZorMATGroups> groups;
  {
    ObjectLock lock(*this);
    groups = SessionGroups();
  }
  if (groups) groups->FireEvents(groupEvents);
  for (const std::string& name : charts) Fire_OnChartAdded(ZorWideFromUtf8(name).c_str());
  return S_OK;
}

// Under the object lock; the groups and chart templates the document brings
// are announced by the caller once the lock is left.
void CZorPrefs::Load(bool forcedLocal, VARIANT_BOOL* done, std::vector<std::string>& charts,
                     MatGroupEvents& groupEvents) {
  ObjectLock lock(*this);
  if (m_inShowPropertySheet.load()) {
    zd_msg(ZD_INFO, "Warning: ignoring attempt to deserialize while in ShowPropertySheet()!");
    return;
  }
  if (m_bLoaded) {
    zd_msg(ZD_INFO, "Warning: ignoring attempt to deserialize prefs a second time!");
    return;
  }
  CExtensibleMarkupLanguageDocument doc;
  std::string raw;
  if (!forcedLocal && m_pendingPrefs && !m_pendingPrefs->empty()) {
    zd_sev_msg(ZD_TRACE, "CZorPrefs::Serialize: parsing server prefs, len=%d", static_cast<int>(m_pendingPrefs->size()));
    if (!CZorComMgr::ReadXMLDocFromString(m_pendingPrefs->c_str(), doc)) return;
    m_bLoaded = true;
    raw = std::move(*m_pendingPrefs);
  } else {
    const std::string path = GetPrefsXMLPath();
    if (forcedLocal) zd_sev_msg(ZD_INFO, "ForceLocalPrefs is active, reading %s", path.c_str());
    if (!CZorComMgr::ReadXMLDocFromFile(path.c_str(), doc, nullptr)) return;
    raw = doc.Render();
  }
  m_pendingPrefs.reset();
  LoadBasketList();

  PrefsDocContext context;
  CComPtr<IZorAccountsMRU> mru = AccountsMru();
  context.accountsMru = mru;
  context.chartAdded = [&charts](const std::string& name) { charts.push_back(name); };
  TZorPtr<CZorMATGroups> groups = SessionGroups();
  context.groups = groups;
  context.groupEvents = &groupEvents;
  if (ReadPrefsDocument(doc, raw, m_data, context)) {
    m_bLoaded = true;
    *done = VARIANT_TRUE;
  }
}

// The document is built and the file written under the object lock; the
// send, which may wait seconds for the server, runs after the lock is left.
HRESULT CZorPrefs::Save(bool forcedLocal, VARIANT_BOOL* done) {
  std::string text;
  uint32_t checksum = 0;
  CZorComMgr* sender = nullptr;
  {
    ObjectLock lock(*this);
    if (!m_bLoaded) return S_OK;
    zd_msg(ZD_TRACE, "CZorPrefs::Serialize: creating prefs XML");
    PrefsDocContext context;
    CComPtr<IZorAccountsMRU> mru = AccountsMru();
    context.accountsMru = mru;
    TZorPtr<CZorMATGroups> groups = SessionGroups();
    context.groups = groups;
    CExtensibleMarkupLanguageDocument doc;
    WritePrefsDocument(doc, m_data, context);
    checksum = CZorComMgr::WriteXMLDocToFileAndCString(doc, GetPrefsXMLPath().c_str(), &text, TRUE);
    const bool send = !forcedLocal && checksum != 0 && checksum != m_lastSentChecksum;
    m_lastSentChecksum = checksum;
    // Entered under the lock: the session manager's final release detaches
    // it under this lock first, then waits for the calls that entered.
    if (send && m_pSession && m_pSession->EnterClientCall()) sender = m_pSession;
    SaveBasketList();
    *done = VARIANT_TRUE;
  }
  if (sender) {
    sender->SendPrefsXML(text, checksum);
    sender->LeaveClientCall();
  }
  return S_OK;
}
