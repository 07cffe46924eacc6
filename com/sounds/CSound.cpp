/*
 * Plays an event's wave file without waiting for its end, carries the event's settings to and from
 * an XML element, and fills the array with the eight silent defaults.
 */
#include "CSound.h"

#include "winmm/mmsystem.h"
#include "zorcommon/CXMLArchive.h"

const char* const CSoundArray::kNames[kEvents] = {
    "Buy Placed",   "Sell Placed",  "Sell Short Placed",      "Order Canceled",
    "Order Rejected", "Order Filled", "Order Partially Filled", "Order Replaced",
};

BOOL CSound::Play(BOOL force) const {
  if (!force && !m_bEnabled) return FALSE;
  // SND_NODEFAULT keeps a missing file silent instead of sounding the system default.
  return sndPlaySound(m_strPath.c_str(), SND_ASYNC | SND_NODEFAULT);
}

void CSound::Serialize(CXMLArchive& ar) {
  int32_t enabled = m_bEnabled;
  if (ar.IsStoring()) {
    ar.Write("Event", m_lEvent);
    ar.Write("Enabled", enabled);
    ar.Write("Path", m_strPath);
    return;
  }
  ar.Read("Event", m_lEvent);
  ar.Read("Enabled", enabled);
  ar.Read("Path", m_strPath);
  m_bEnabled = enabled;
}

CSoundArray::CSoundArray() { Reset(); }

void CSoundArray::Reset() {
  // Without this a second Reset would leave sixteen entries.
  clear();
  for (LONG i = 0; i < kEvents; ++i) emplace_back(i, kNames[i]);
}
