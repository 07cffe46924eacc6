/*
 * Fills one alert through Set and hands its values out through COM getters. Times and dates are
 * formatted from the stored DATE at each call, while get_UTCDateTime returns it unchanged.
 */
#include "CZorAlert.h"

#include "zorcommon/CZorDateTime.h"

namespace {
HRESULT Text(const std::string& text, BSTR* out) {
  // The null check for the text getters sits here; on success the caller owns the new string.
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(std::string_view(text));
  return S_OK;
}
}  // namespace

// A marshaler of its own: the alert may outlive the session manager in a
// host's hands.
HRESULT CZorAlert::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

void CZorAlert::FinalRelease() {
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

void CZorAlert::Set(LONG event, LONG severity, const std::string& text, DATE when) {
  ObjectLock lock(*this);
  m_event = event;
  m_severity = severity;
  // Leading blanks stay: " Filled \r\n" is stored as " Filled". A text of blanks alone finds no
  // end and is stored empty.
  const size_t end = text.find_last_not_of(" \t\r\n\v\f");
  m_message = end == std::string::npos ? std::string() : text.substr(0, end + 1);
  m_time = when;
}

HRESULT CZorAlert::get_Event(LONG* event) {
  if (!event) return E_POINTER;
  *event = m_event;
  return S_OK;
}

HRESULT CZorAlert::get_Severity(LONG* severity) {
  if (!severity) return E_POINTER;
  *severity = m_severity;
  return S_OK;
}

HRESULT CZorAlert::get_Message(BSTR* text) {
  ObjectLock lock(*this);
  return Text(m_message, text);
}

HRESULT CZorAlert::get_Time(BSTR* text) {
  // Held until the text is built, so m_time is read under the lock.
  ObjectLock lock(*this);
  return Text(CZorDateTime(m_time).FormatDisplayTime(0), text);
}

HRESULT CZorAlert::get_Date(BSTR* text) {
  ObjectLock lock(*this);
  return Text(CZorDateTime(m_time).FormatDisplayDate(), text);
}

HRESULT CZorAlert::get_UTCDateTime(DATE* when) {
  if (!when) return E_POINTER;
  ObjectLock lock(*this);
  *when = m_time;
  return S_OK;
}
