/*
 * Compares, describes and stores hot keys. CKeyMap gives each record its own child element and
 * archive and leaves the fields to CHotKey::Serialize. Reading merges into the table, so a caller
 * wanting a replacement clears it first, as CZorHotKeys::Load does.
 */
#include "CHotKey.h"

#include <cstdio>

#include "zddll.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/CXMLArchive.h"

bool CHotKey::operator==(const CHotKey& o) const {
  // A typed description counts even while m_bAutoDesc hides it, so two keys that display the same
  // text can still differ.
  return m_lKeyCode == o.m_lKeyCode && m_bEnabled == o.m_bEnabled && m_bAutoDesc == o.m_bAutoDesc &&
         m_strDesc == o.m_strDesc && m_lAction == o.m_lAction && m_strRoute == o.m_strRoute && m_lTIF == o.m_lTIF &&
         m_dAdjAmount == o.m_dAdjAmount && m_lVolume == o.m_lVolume && m_lOrdType == o.m_lOrdType &&
         m_lVolType == o.m_lVolType;
}

std::string CHotKey::GetDescription() const {
  if (!m_bAutoDesc) return m_strDesc;
  const CMapFidToCaption& captions = CMapFidToCaption::GetStaticMap();
  // Codes 20032 to 20035 cancel or close, so the caption alone describes them; bid and offer,
  // 20030 and 20031, go on to the full text.
  if (m_lAction >= kHotKeyCancelSymbol && m_lAction <= kHotKeyCloseAll) return captions[m_lAction];
  std::string pricePart;
  const bool priced =
      m_lAction == kHotKeyBuy || m_lAction == kHotKeySell || m_lAction == kHotKeyBid || m_lAction == kHotKeyOffer;
  if (priced && m_dAdjAmount != 0.0) {
    char price[64] = {};
    ZOR_FormatPrice(m_dAdjAmount, price, 63);
    pricePart = std::string("(best ") + (m_dAdjAmount > 0.0 ? "+" : "") + price + ") ";
  }
  char text[512];
  // The price part brings its own trailing space, so without an offset "%son" still leaves exactly
  // one space before "on".
  std::snprintf(text, sizeof text, "%s %d %s %s %son %s", captions[m_lAction], static_cast<int>(m_lVolume),
                captions[m_lTIF], captions[m_lOrdType], pricePart.c_str(), m_strRoute.c_str());
  return text;
}

void CHotKey::Serialize(CXMLArchive& ar) {
  // Seeded from the fields, so a missing element leaves the flags as they were.
  int32_t enabled = m_bEnabled, autoDesc = m_bAutoDesc;
  if (ar.IsStoring()) {
    ar.Write("KeyCode", m_lKeyCode);
    ar.Write("Enabled", enabled);
    ar.Write("AutoDesc", autoDesc);
    ar.Write("Action", m_lAction);
    ar.Write("Route", m_strRoute);
    ar.Write("TIF", m_lTIF);
    ar.Write("AdjAmount", m_dAdjAmount);
    ar.Write("Volume", m_lVolume);
    ar.Write("VolType", m_lVolType);
    ar.Write("OrdType", m_lOrdType);
    if (!m_bAutoDesc) ar.Write("Desc", m_strDesc);
    return;
  }
  ar.Read("KeyCode", m_lKeyCode);
  ar.Read("Enabled", enabled);
  ar.Read("AutoDesc", autoDesc);
  m_bEnabled = enabled;
  m_bAutoDesc = autoDesc;
  ar.Read("Action", m_lAction);
  ar.Read("Route", m_strRoute);
  ar.Read("TIF", m_lTIF);
  ar.Read("AdjAmount", m_dAdjAmount);
  ar.Read("Volume", m_lVolume);
  ar.Read("VolType", m_lVolType);
  ar.Read("OrdType", m_lOrdType);
  if (!m_bAutoDesc) ar.Read("Desc", m_strDesc);
}

bool CKeyMap::Lookup(LONG keyCode, CHotKey& key) const {
  auto found = m_map.find(keyCode);
  if (found == m_map.end()) return false;
  key = found->second;
  return true;
}

void CKeyMap::Serialize(CXMLArchive& ar) {
  if (ar.IsStoring()) {
    for (auto& [code, key] : m_map) {
      CXMLArchive record;
      record.WriteTo(CExtensibleMarkupLanguageElement::NewElement(ar.GetElement(),
                                                                  CExtensibleMarkupLanguageElement::kElementNode,
                                                                  "CHotKey"));
      CHotKey copy = key;
      copy.Serialize(record);
    }
    return;
  }
  for (CExtensibleMarkupLanguageElement child = ar.GetElement().FirstChildElement(); child;
       child = child.NextSiblingElement()) {
    CXMLArchive record;
    record.ReadFrom(child);
    // A fresh record for each child: absent elements fall back to the defaults, not to the
    // previous key's values.
    CHotKey key;
    key.Serialize(record);
    // Filed under the code inside the record, so an entry that SetAt stored under a different code
    // comes back under its m_lKeyCode.
    m_map[key.m_lKeyCode] = key;
  }
}
