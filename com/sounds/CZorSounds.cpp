// The sound object: its switch, its eight event sounds, and the user's file.
#include "CZorSounds.h"

#include <filesystem>

#include "CZorComMgr.h"
#include "zddll.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/DataPath.h"

namespace {
using Element = CExtensibleMarkupLanguageElement;

// Files of older versions knew six events, one "order placed" first.
constexpr int kOldEvents = 6;

// The error_code form does not throw for a file system error; such a file counts as absent.
bool FileIsThere(const std::string& file) {
  std::error_code ec;
  return std::filesystem::exists(GetDataPath(file.c_str()), ec);
}
}  // namespace

HRESULT CZorSounds::FinalConstruct() {
  m_bEnabled = FALSE;
  m_bLoaded = false;
  // Aggregated with this object as the outer one, so threads in other apartments of the process
  // call it directly and not through a proxy.
  return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
}

void CZorSounds::FinalRelease() {
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

void CZorSounds::SetSession(CZorComMgr* session) {
  ObjectLock lock(*this);
  m_pSession = session;
}

// Load and Save call this with the lock already held, which works because the object lock is
// recursive. A user "ann" gives "ann-ZorSounds.xml".
std::string CZorSounds::GetUserFile() {
  ObjectLock lock(*this);
  return (m_pSession ? m_pSession->GetUserName() : std::string()) + "-ZorSounds.xml";
}

// Answers S_OK even when nothing sounds; only played tells. The range check must come before the
// array is indexed, so 8 and -1 end here.
HRESULT CZorSounds::Play(enumSound n, VARIANT_BOOL* played) {
  ObjectLock lock(*this);
  if (played) *played = VARIANT_FALSE;
  if (!m_bEnabled || n < 0 || n >= CSoundArray::kEvents) return S_OK;
  const BOOL took = m_sounds[static_cast<size_t>(n)].Play();
  if (played) *played = took ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CZorSounds::get_Enabled(VARIANT_BOOL* enabled) {
  if (!enabled) return E_POINTER;
  ObjectLock lock(*this);
  *enabled = m_bEnabled ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CZorSounds::put_Enabled(VARIANT_BOOL enabled) {
  ObjectLock lock(*this);
  m_bEnabled = enabled != VARIANT_FALSE;
  return S_OK;
}

void CZorSounds::CopySettings(BOOL& enabled, CSoundArray& sounds) {
  ObjectLock lock(*this);
  enabled = m_bEnabled;
  sounds = m_sounds;
}

BOOL CZorSounds::UpdateSettings(BOOL enabled, const CSoundArray& sounds) {
  ObjectLock lock(*this);
  // The negations compare truth values, so two different non-zero BOOLs count as equal.
  if (!enabled == !m_bEnabled && sounds == m_sounds) return FALSE;
  m_bEnabled = enabled ? TRUE : FALSE;
  m_sounds = sounds;
  return TRUE;
}

// A load or save that fails still returns S_OK and reports through done.
HRESULT CZorSounds::Serialize(VARIANT_BOOL save, VARIANT_BOOL* done) {
  if (!done) return E_POINTER;
  ObjectLock lock(*this);
  *done = (save ? Save() : Load()) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

BOOL CZorSounds::Load() {
  CExtensibleMarkupLanguageDocument doc;
  // A file that is there but does not read is left unsaved, so it is not
  // overwritten with silent defaults; a new user (no file) may save at once.
  bool present = false, parsed = false;
  // The user's own file goes first and the first one that parses wins. Save writes only the user's
  // file, so settings taken from the legacy file move there with the next save.
  for (const std::string& file : {GetUserFile(), std::string(kLegacyFile)}) {
    present = present || FileIsThere(file);
    if ((parsed = CZorComMgr::ReadXMLDocFromFile(file.c_str(), doc, nullptr))) break;
  }
  if (!parsed) {
    if (!present) m_bLoaded = true;
    return FALSE;
  }
  m_bLoaded = true;
  Element top = doc.GetRootElement().FindChild("CZorSounds");
  // A file that parses but lacks this element keeps the present settings, and saving is allowed
  // from here on.
  if (!top) return TRUE;
  CXMLArchive ar;
  ar.ReadFrom(top);
  int32_t enabled = m_bEnabled;
  ar.Read("Enabled", enabled);
  m_bEnabled = enabled;
  // Events the file does not list fall back to silent defaults instead of keeping what was held
  // before this load.
  m_sounds.Reset();
  Element list = top.FindChild("CSoundArray");
  int children = 0;
  // Counted ahead, because the six-event form must be known when the first child is placed.
  for (Element child = list.FirstChildElement(); child; child = child.NextSiblingElement()) ++children;
  LONG offset = 0;
  for (Element child = list.FirstChildElement(); child; child = child.NextSiblingElement()) {
    CXMLArchive item;
    item.ReadFrom(child);
    CSound sound;
    sound.Serialize(item);
    // In a six-event file event 0 goes to slot 0 and sets the offset to 2, so event 1 lands in
    // slot 3 and event 5 in slot 7. In an eight-event file the offset stays 0.
    const LONG read = sound.m_lEvent, slot = read + offset;
    if (slot >= 0 && slot < CSoundArray::kEvents) {
      sound.m_lEvent = slot;
      // The name is not in the file, so it comes from the table.
      sound.m_strName = CSoundArray::kNames[slot];
      m_sounds[static_cast<size_t>(slot)] = sound;
    }
    if (read == 0 && children == kOldEvents) {
      // The one "placed" sound stands for buys, sells and short sells.
      for (LONG copy : {1, 2}) {
        CSound& to = m_sounds[static_cast<size_t>(copy)];
        to.m_strPath = sound.m_strPath;
        to.m_bEnabled = sound.m_bEnabled;
      }
      // Set only after event 0 is placed; the shift reaches just the children that follow it, so
      // event 0 has to come first.
      offset = 2;
    }
  }
  return TRUE;
}

BOOL CZorSounds::Save() {
  // Refuses until a load has succeeded or found no file at all.
  if (!m_bLoaded) return FALSE;
  CExtensibleMarkupLanguageDocument doc;
  Element top = Element::NewElement(doc.GetRootElement(), Element::kElementNode, "CZorSounds");
  CXMLArchive ar;
  ar.WriteTo(top);
  ar.Write("Enabled", static_cast<int32_t>(m_bEnabled));
  Element list = Element::NewElement(top, Element::kElementNode, "CSoundArray");
  for (CSound& sound : m_sounds) {
    CXMLArchive item;
    item.WriteTo(Element::NewElement(list, Element::kElementNode, "CSound"));
    sound.Serialize(item);
  }
  CZorComMgr::WriteXMLDocToFileAndCString(doc, GetUserFile().c_str(), nullptr, FALSE);
  return TRUE;
}
