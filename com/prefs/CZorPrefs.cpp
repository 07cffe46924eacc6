// The preferences object's life and the session manager's calls at login.
#include "CZorPrefs.h"

#include "CZorComMgr.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/DataPath.h"

CZorPrefs::CZorPrefs() { zd_msg(ZD_TRACE, "CZorPrefs::CZorPrefs()"); }

CZorPrefs::~CZorPrefs() { zd_msg(ZD_TRACE, "CZorPrefs::~CZorPrefs"); }

// The members start at their initial values (PrefsData, the pending texts
// empty, nothing loaded, nothing sent).
HRESULT CZorPrefs::FinalConstruct() {
  // A marshaler of its own: one borrowed from the session manager would
  // hand out an IMarshal that counts on the manager, which this object may
  // outlive in a host's hands.
  return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
}

void CZorPrefs::FinalRelease() {
  zd_msg(ZD_TRACE, "CZorPrefs::FinalRelease");
  m_bFinalReleased = TRUE;
  {
    ObjectLock lock(*this);
    m_pendingPrefs.reset();
    m_pendingRoutes.reset();
  }
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

void CZorPrefs::SetSession(CZorComMgr* session) {
  ObjectLock lock(*this);
  m_pSession = session;
}

void CZorPrefs::InitPrefsXML(const char* text) {
  ObjectLock lock(*this);
  if (m_pendingPrefs && m_pendingPrefs->empty()) *m_pendingPrefs = text ? text : "";
}

void CZorPrefs::InitRouteXML(const char* text) {
  ObjectLock lock(*this);
  if (m_pendingRoutes) *m_pendingRoutes = text ? text : "";
}

void CZorPrefs::SetLocalToEstSeconds(int32_t seconds) {
  ObjectLock lock(*this);
  m_localToEstSeconds = seconds;
  zd_sev_msg(ZD_INFO, "Setting LocalToEst span: %d sec.", seconds);
}

std::string CZorPrefs::GetPrefsXMLPath() {
  ObjectLock lock(*this);
  const std::string user = m_pSession ? m_pSession->GetUserName() : std::string();
  return GetDataPath((user + "-ZorPrefs.xml").c_str());
}

// The route look-ups run without the object lock: the route collection
// takes its own lock and, adding a route, asks this object for the route's
// information under it. Only the markets whose defaults changed are stored
// back, so an edit made meanwhile to another market stays.
void CZorPrefs::ValidateRoutingDefaults(IZorRoutes* routes, const char* defaultRoute) {
  if (!routes) return;
  CMapMarketToInfo before;
  {
    ObjectLock lock(*this);
    before = m_data.markets;
  }
  CMapMarketToInfo after = before;
  after.ValidateRoutingDefaults(routes, defaultRoute, CBrandedResources::GetZORXName());
  ObjectLock lock(*this);
  for (const auto& [market, info] : after) {
    auto was = before.find(market);
    if (was == before.end() || !(was->second == info)) m_data.markets[market] = info;
  }
}
