/*
 * Turns one route's comma-separated information text into a permission word and a list of exchange
 * codes, then answers yes-or-no questions from them. SetRouteInfo writes both under the object's
 * lock; permission questions load the atomic word through Has without it, while name and exchange
 * reads take it. Order types are tested on the word directly, but times in force go through the
 * property getters, so GTC and GTX answers also depend on the registry at the moment of the call.
 */
#include "CZorRoute.h"

#include <cstdint>

#include "zorcommon/CRegistry.h"
#include "zorcommon/CTokenEx.h"

namespace {
// COM's true is -1, all bits set, so a plain cast of a C++ true (1) would not compare equal to
// VARIANT_TRUE.
VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// The word as the C library's atoi reads it on this platform (strtol cut to
// 32 bits), so 0x80000000 comes from a negative number and the digits never
// depend on the locale.
DWORD PermissionWord(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // At most one sign is taken: "+-5" stops at the '-' and reads as 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (value > uint64_t{INT64_MAX}) {  // strtol stops at its range
      value = negative ? uint64_t{INT64_MAX} + 1 : uint64_t{INT64_MAX};
      break;
    }
  }
  // Only the low 32 bits stay: "2147483649" and "-2147483647" both give 0x80000001. The negation
  // is unsigned, so it wraps instead of overflowing.
  return static_cast<DWORD>(negative ? 0 - value : value);
}

// The search resumes behind the inserted text, so a replacement is not scanned again. An empty
// from would match forever and must not be passed.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// "AllowGTC"/"AllowGTX" of the per-user settings: present and non-zero.
bool RegistryAllows(const char* value) {
  // Opened afresh on each call, so a changed setting counts from the next question on. A failed
  // open or a missing value reads as "not allowed".
  CZorRegistry reg;
  DWORD data = 0;
  return reg.Open() && reg.GetDWORD(value, data) && data != 0;
}
}  // namespace

// Aggregated on the route's controlling unknown, so the marshaler shares the route's COM identity.
// A failure here makes the creation of the route fail.
HRESULT CZorRoute::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

// The marshaler is held by a raw pointer and must be released by hand; it is null when
// FinalConstruct failed.
void CZorRoute::FinalRelease() {
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

void CZorRoute::SetName(const char* name) {
  ObjectLock lock(*this);
  m_name = ZorWideFromUtf8(name ? name : "");
}

std::wstring CZorRoute::GetName() {
  ObjectLock lock(*this);
  return m_name;
}

// For example "5,NNM" gives the word 5 (kMarket and kStopLimit) and the list {"NAS"}. Text without
// pieces empties the list but keeps the earlier word.
void CZorRoute::SetRouteInfo(const std::string& info) {
  ObjectLock lock(*this);
  m_exchanges.clear();
  std::string text = info;
  ReplaceAll(text, "NNM", "NAS");
  std::vector<std::string> pieces;
  CTokenEx::Split(text, ",", pieces);
  if (pieces.empty()) return;
  // The getters load the word without the lock, so it is stored atomically. Relaxed order is
  // enough, since the exchange list is published by the lock and not by this store.
  m_dwPermissions.store(PermissionWord(pieces.front()), std::memory_order_relaxed);
  // An empty piece (",," or a trailing ",") names no exchange.
  for (size_t i = 1; i < pieces.size(); ++i)
    if (!pieces[i].empty()) m_exchanges.push_back(std::move(pieces[i]));
}

// The caller owns the returned string and frees it with SysFreeString.
HRESULT CZorRoute::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  ObjectLock lock(*this);
  *name = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
  return S_OK;
}

HRESULT CZorRoute::Bit(VARIANT_BOOL* allow, DWORD bit) const {
  if (!allow) return E_POINTER;
  *allow = Bool(Has(bit));
  return S_OK;
}

// Either source is enough: a non-zero registry value grants GTC even when the route's word lacks
// kGTC, and a zero value takes nothing away.
bool CZorRoute::AllowsGTC() const { return RegistryAllows("AllowGTC") || Has(kGTC); }

HRESULT CZorRoute::get_AllowGTC(VARIANT_BOOL* allow) {
  if (!allow) return E_POINTER;
  *allow = Bool(AllowsGTC());
  return S_OK;
}

HRESULT CZorRoute::get_AllowGTX(VARIANT_BOOL* allow) {
  if (!allow) return E_POINTER;
  *allow = Bool(RegistryAllows("AllowGTX"));
  return S_OK;
}

HRESULT CZorRoute::get_AllowConditional(VARIANT_BOOL* allow) {
  if (!allow) return E_POINTER;
  *allow = VARIANT_FALSE;
  return S_OK;
}

// Trailing lower-case 'm's go first, then the Nasdaq mapping: "NNMm" becomes "NNM", then "NAS".
// "NNMM" stays as it is. A code of only 'm's ends up empty and matches nothing, because
// SetRouteInfo stores no empty codes.
HRESULT CZorRoute::IsExchangeSupported(BSTR exchange, VARIANT_BOOL* supported) {
  if (!supported) return E_POINTER;
  std::string code = ZorUtf8FromBstr(exchange);
  while (!code.empty() && code.back() == 'm') code.pop_back();
  // The old Nasdaq market codes are served as "NAS"; every other code is
  // looked up as it is.
  if (code == "NNM" || code == "SCM") code = "NAS";
  ObjectLock lock(*this);
  bool found = false;
  for (const std::string& listed : m_exchanges)
    if (listed == code) found = true;
  *supported = Bool(found);
  return S_OK;
}

// Has wants every bit it is given: 10052 needs 0x8000 and 0x400 together, so a word of 0x8000
// alone refuses it. 10030 is allowed even with a zero word.
HRESULT CZorRoute::IsAllowableOrderType(LONG orderType, VARIANT_BOOL* allowed) {
  if (!allowed) return E_POINTER;
  bool ok = false;
  switch (orderType) {
    case 10030: ok = true; break;
    case 10031: ok = Has(kMarket); break;
    case 10032:
    case 10064: ok = Has(kStop); break;
    case 10033: ok = Has(kStopLimit); break;
    case 10034:
    case 10054:
    case 10055:
    case 10065:
    case 10068: ok = Has(kTrailingStop); break;
    case 10037:
    case 10050:
    case 10051:
    case 10053:
    case 10067: ok = Has(kTTO); break;
    case 10052: ok = Has(kTTO | kReserve); break;
    case 10038: ok = Has(kMOO); break;
    case 10039: ok = Has(kMOC); break;
    case 10040: ok = Has(kReserve); break;
    case 10043: ok = Has(kDiscretionary); break;
    case 10044: ok = Has(kDiscReserve); break;
    case 10056: ok = Has(kLOO); break;
    case 10057: ok = Has(kLOC); break;
    case 10058:
    case 10059: ok = Has(kOptionsFutures); break;
    case 10062: ok = Has(kPegged); break;
    case 10063: ok = Has(kVWAP); break;
    case 10066: ok = Has(kPegged | kReserve); break;
    default: ok = false; break;  // conditional orders (10035, 10036) are never allowed
  }
  *allowed = Bool(ok);
  return S_OK;
}

HRESULT CZorRoute::IsAllowableVolType(LONG volType, VARIANT_BOOL* allowed) {
  if (!allowed) return E_POINTER;
  *allowed = Bool(volType == 10046);
  return S_OK;
}

HRESULT CZorRoute::IsAllowableTif(LONG tif, VARIANT_BOOL* allowed) {
  if (!allowed) return E_POINTER;
  switch (tif) {
    // Going through the getter keeps the registry's switch in force here too; testing kGTC
    // directly would lose it.
    case 10008: return get_AllowGTC(allowed);
    case 10009: return get_AllowDayPlus(allowed);
    case 10010: return get_AllowIOC(allowed);
    case 10011: return get_AllowDay(allowed);
    case 10014: return get_AllowGTX(allowed);
    default: *allowed = VARIANT_FALSE; return S_OK;
  }
}
