// What the permission server keeps of a user's settings: the preferences
// document with the checksum that a login is compared with, and the saves
// it stored. Plain values and pure functions; any thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace testservers {

// The checksum a client gives for its cached copy of a preferences
// document: the eight hexadecimal digits after the first "<Checksum>" when
// they stand there, else the CRC-32 of the whole text.
uint32_t prefsDocumentChecksum(std::string_view document);

// The checksum as event lines and tests write it: eight lower-case hex digits.
std::string checksumHex(uint32_t checksum);

// A user's preferences as the server holds them.
struct HeldPrefs {
  std::string document;  // ";" as it is, not "%26%"
  uint32_t checksum = 0;
};

// One save the server stored, in the order received: a 'Q' with the
// preferences (fid 104 and its checksum 141) or with the hot keys (fid 126).
struct StoredSave {
  enum class Kind { Prefs, HotKeys };
  Kind kind = Kind::Prefs;
  int32_t connection = 0;
  std::string user;
  std::string document;   // "%26%" turned back into ";"
  uint32_t checksum = 0;  // preferences only: fid 141 as sent
};

}  // namespace testservers
