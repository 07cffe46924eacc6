// CSound: one order event's sound (a plain value). CSoundArray: the eight
// event sounds in event order, as a new user has them (no file, silent).
// Neither locks: the sound object's lock guards its own array.
#pragma once
#include <string>
#include <vector>

#include "win/wintypes.h"

class CXMLArchive;

class CSound {
 public:
  CSound() = default;
  CSound(LONG event, const char* name) : m_lEvent(event), m_strName(name) {}

  LONG m_lEvent = 0;       // 0 to 7, the enumSound value
  std::string m_strPath;   // the wave file's full path
  BOOL m_bEnabled = FALSE;
  std::string m_strName;   // the event's display name; never stored

  // The name takes no part.
  bool operator==(const CSound& o) const {
    return m_lEvent == o.m_lEvent && m_bEnabled == o.m_bEnabled && m_strPath == o.m_strPath;
  }
  bool operator!=(const CSound& o) const { return !(*this == o); }

  // Plays the file asynchronously, cutting off the sound playing; a
  // disabled sound plays only when forced. TRUE when the system took it.
  BOOL Play(BOOL force = FALSE) const;
  // "Event", "Enabled" and "Path" below the archive's element, written or read.
  void Serialize(CXMLArchive& ar);
};

class CSoundArray : public std::vector<CSound> {
 public:
  static constexpr int kEvents = 8;
  // The event names, in event order.
  static const char* const kNames[kEvents];

  CSoundArray();
  CSoundArray(const CSoundArray&) = default;
  CSoundArray& operator=(const CSoundArray&) = default;
  virtual ~CSoundArray() = default;
  // Back to the eight silent events.
  void Reset();
};
