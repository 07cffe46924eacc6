// The hot-key object's life, its table and its load and save.
#include "CZorHotKeys.h"

#include <filesystem>

#include "CZorComMgr.h"
#include "zddll.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/DataPath.h"

namespace {
bool ForceLocalHotKeys() {
  CZorRegistry reg;
  DWORD forced = 0;
  return reg.Open() && reg.GetDWORD("ForceLocalHotKeys", forced) && forced != 0;
}

bool FileIsThere(const std::string& file) {
  std::error_code ec;
  return std::filesystem::exists(GetDataPath(file.c_str()), ec);
}
}  // namespace

CZorHotKeys::CZorHotKeys() { zd_msg(ZD_TRACE, "CZorHotKeys::CZorHotKeys"); }
CZorHotKeys::~CZorHotKeys() { zd_msg(ZD_TRACE, "CZorHotKeys::~CZorHotKeys"); }

HRESULT CZorHotKeys::FinalConstruct() {
  zd_msg(ZD_TRACE, "CZorHotKeys::FinalConstruct");
  return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
}

void CZorHotKeys::FinalRelease() {
  zd_msg(ZD_TRACE, "CZorHotKeys::FinalRelease");
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

void CZorHotKeys::SetSession(CZorComMgr* session) {
  ObjectLock lock(*this);
  m_pSession = session;
}

// Entered under the lock: the session manager's final release detaches it
// under this lock first, then waits for the calls that entered.
CZorComMgr* CZorHotKeys::EnterSession() {
  ObjectLock lock(*this);
  return m_pSession && m_pSession->EnterClientCall() ? m_pSession : nullptr;
}

std::string CZorHotKeys::GetUserFile() {
  ObjectLock lock(*this);
  return (m_pSession ? m_pSession->GetUserName() : std::string()) + "-ZorHotKeys.xml";
}

HRESULT CZorHotKeys::GetKeyCodeArray(SAFEARRAY** codes) {
  if (!codes) return E_POINTER;
  ObjectLock lock(*this);
  *codes = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(m_map.GetCount()));
  if (!*codes) return E_OUTOFMEMORY;
  LONG index = 0;
  for (const auto& [code, key] : m_map) {
    LONG value = code;
    SafeArrayPutElement(*codes, &index, &value);
    ++index;
  }
  return S_OK;
}

BOOL CZorHotKeys::UpdateMap(const CKeyMap& keys) {
  ObjectLock lock(*this);
  if (keys == m_map) return FALSE;
  m_map = keys;
  return TRUE;
}

CKeyMap CZorHotKeys::CopyMap() {
  ObjectLock lock(*this);
  return m_map;
}

HRESULT CZorHotKeys::Serialize(VARIANT_BOOL save, VARIANT_BOOL* done) {
  if (!done) return E_POINTER;
  *done = VARIANT_FALSE;
  const bool forcedLocal = ForceLocalHotKeys();
  if (!save) {
    ObjectLock lock(*this);
    *done = Load() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  CZorComMgr* sender = nullptr;
  {
    ObjectLock lock(*this);
    if (!Save()) return S_OK;
    *done = VARIANT_TRUE;
    if (!forcedLocal) sender = EnterSession();
  }
  // The send may wait on the permission connection: not under the lock.
  if (sender) {
    sender->SendHotKeysXML();
    sender->LeaveClientCall();
  }
  return S_OK;
}

BOOL CZorHotKeys::Load() {
  const bool forcedLocal = ForceLocalHotKeys();
  const std::string server = forcedLocal || !m_pSession ? std::string() : m_pSession->GetHotKeyXML();
  CExtensibleMarkupLanguageDocument doc;
  // A table that was found but does not read is left unsaved, so the
  // stored one is never replaced by an empty table; a new user (nothing
  // stored anywhere) may save from the start.
  bool present = false, parsed = false;
  if (!server.empty()) {
    zd_sev_msg(ZD_TRACE, "CZorHotKeys::Serialize: parsing serversided hotkeys, len=%d", static_cast<int>(server.size()));
    present = true;
    parsed = CZorComMgr::ReadXMLDocFromString(server.c_str(), doc);
  } else {
    zd_msg(ZD_INFO, forcedLocal ? "ForceLocalHotkeys is active, reading local xml"
                                : "WARNING: no server-side hotkeys available, reading local xml");
    for (const std::string& file : {GetUserFile(), std::string(kLegacyFile)}) {
      present = present || FileIsThere(file);
      if ((parsed = CZorComMgr::ReadXMLDocFromFile(file.c_str(), doc, nullptr))) break;
    }
  }
  if (!parsed) {
    if (!present) m_bLoaded = true;
    return FALSE;
  }
  m_bLoaded = true;
  if (CExtensibleMarkupLanguageElement top = doc.GetRootElement().FindChild("CZorHotKeys")) {
    m_map.RemoveAll();
    if (CExtensibleMarkupLanguageElement keys = top.FindChild("CKeyMap")) {
      CXMLArchive ar;
      ar.ReadFrom(keys);
      m_map.Serialize(ar);
    }
  }
  return TRUE;
}

BOOL CZorHotKeys::Save() {
  if (!m_bLoaded) return FALSE;
  CExtensibleMarkupLanguageDocument doc;
  CExtensibleMarkupLanguageElement top = CExtensibleMarkupLanguageElement::NewElement(
      doc.GetRootElement(), CExtensibleMarkupLanguageElement::kElementNode, "CZorHotKeys");
  CXMLArchive ar;
  ar.WriteTo(CExtensibleMarkupLanguageElement::NewElement(top, CExtensibleMarkupLanguageElement::kElementNode,
                                                          "CKeyMap"));
  m_map.Serialize(ar);
  std::string text;
  // The server copy is the document even when the file cannot be written.
  if (!CZorComMgr::WriteXMLDocToFileAndCString(doc, GetUserFile().c_str(), &text, FALSE)) text = doc.Render();
  if (m_pSession) m_pSession->SetHotKeyXML(text);
  return TRUE;
}
