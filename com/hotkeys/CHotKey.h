// CHotKey: one hot key, a keystroke bound to one order action (a plain
// value). CKeyMap: the user's table, one record per key code, in key-code
// order. Neither locks: the hot-key object's lock guards its own table.
#pragma once
#include <map>
#include <string>

#include "win/wintypes.h"

class CXMLArchive;

// Action codes (the order system's field values).
enum : LONG {
  kHotKeyBuy = 10000,
  kHotKeySell = 10001,
  kHotKeyBid = 20030,
  kHotKeyOffer = 20031,
  kHotKeyCancelSymbol = 20032,
  kHotKeyCancelAll = 20033,
  kHotKeyClosePosition = 20034,
  kHotKeyCloseAll = 20035,
};
// Time in force, order type and volume type codes.
enum : LONG {
  kHotKeyGTC = 10008,
  kHotKeyDayPlus = 10009,
  kHotKeyIOC = 10010,
  kHotKeyDay = 10011,
  kHotKeyLimit = 10030,
  kHotKeyMarket = 10031,
  kHotKeyVolPart = 10046,
};

class CHotKey {
 public:
  // The keystroke: low 16 bits the virtual key, high 16 bits the modifiers
  // (1 Shift, 2 Ctrl, 4 Alt, 8 extended); 0 is no key.
  LONG m_lKeyCode = 0;
  BOOL m_bEnabled = TRUE;
  BOOL m_bAutoDesc = TRUE;
  std::string m_strDesc;  // used only when m_bAutoDesc is FALSE
  LONG m_lAction = kHotKeyBuy;
  std::string m_strRoute;
  LONG m_lTIF = kHotKeyDay;
  double m_dAdjAmount = 0.0;  // -100.0 to 100.0, added to a limit order's quote price
  LONG m_lVolume = 100;
  LONG m_lOrdType = kHotKeyLimit;
  LONG m_lVolType = kHotKeyVolPart;

  bool operator==(const CHotKey& other) const;
  bool operator!=(const CHotKey& other) const { return !(*this == other); }

  // The typed description, or one made from the action, volume, time in
  // force, order type, offset and route.
  std::string GetDescription() const;
  // Writes the record's elements below the archive's element, or reads
  // them (a missing element keeps its field).
  void Serialize(CXMLArchive& ar);
};

class CKeyMap {
 public:
  using Map = std::map<LONG, CHotKey>;

  CKeyMap() = default;
  CKeyMap(const CKeyMap& other) = default;
  CKeyMap& operator=(const CKeyMap& other) = default;
  virtual ~CKeyMap() = default;

  bool operator==(const CKeyMap& other) const { return m_map == other.m_map; }
  bool operator!=(const CKeyMap& other) const { return !(*this == other); }

  int GetCount() const { return static_cast<int>(m_map.size()); }
  bool IsEmpty() const { return m_map.empty(); }
  // False (key untouched) when the code is not in the table.
  bool Lookup(LONG keyCode, CHotKey& key) const;
  // Stores the record under the code, replacing the one there.
  void SetAt(LONG keyCode, const CHotKey& key) { m_map[keyCode] = key; }
  bool RemoveKey(LONG keyCode) { return m_map.erase(keyCode) != 0; }
  void RemoveAll() { m_map.clear(); }
  Map::const_iterator begin() const { return m_map.begin(); }
  Map::const_iterator end() const { return m_map.end(); }

  // The table as "CHotKey" elements below the archive's element, or read
  // back from every child of it (each under its own code, a later record
  // replacing an earlier one of the same code).
  void Serialize(CXMLArchive& ar);

 private:
  Map m_map;
};
