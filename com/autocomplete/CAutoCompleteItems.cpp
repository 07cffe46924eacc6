/*
 * Walks the owner's list by position and gives out each string as a wide copy of its own. The
 * caller frees the copies with CoTaskMemFree, as is the rule for IEnumString. Only the position is
 * kept between calls, so an item added or removed in the meantime shifts what comes next.
 */
#include "CAutoCompleteItems.h"

#include <cstring>
#include <string>

#include "CZorAutoComplete.h"
#include "com/bstr.h"
#include "com/objbase.h"

namespace {
LPOLESTR TaskString(const std::string& text) {
  const std::wstring wide = ZorWideFromUtf8(text);
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(OLECHAR)));
  if (out) std::memcpy(out, wide.c_str(), (wide.size() + 1) * sizeof(OLECHAR));
  return out;
}
}  // namespace

void CAutoCompleteItems::Bind(CZorAutoComplete* owner) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_owner = owner;
  m_position = 0;
}

HRESULT CAutoCompleteItems::Next(ULONG celt, LPOLESTR* rgelt, ULONG* pceltFetched) {
  if (pceltFetched) *pceltFetched = 0;
  if (!rgelt || (celt > 1 && !pceltFetched)) return E_POINTER;
  std::lock_guard<std::mutex> guard(m_lock);
  ULONG fetched = 0;
  std::string item;
  // With two items left, a request for three gives two strings, a count of 2 and S_FALSE.
  while (fetched < celt && m_owner && m_owner->ItemAt(m_position, item)) {
    LPOLESTR copy = TaskString(item);
    if (!copy) {
      // The caller sees a failure and a count of 0, so it would not free the copies made so far.
      for (ULONG k = 0; k < fetched; ++k) CoTaskMemFree(rgelt[k]);
      return E_OUTOFMEMORY;
    }
    rgelt[fetched++] = copy;
    ++m_position;
  }
  if (pceltFetched) *pceltFetched = fetched;
  return fetched == celt ? S_OK : S_FALSE;
}

HRESULT CAutoCompleteItems::Skip(ULONG celt) {
  std::lock_guard<std::mutex> guard(m_lock);
  std::string item;
  for (ULONG i = 0; i < celt; ++i) {
    if (!m_owner || !m_owner->ItemAt(m_position, item)) return S_FALSE;
    ++m_position;
  }
  return S_OK;
}

HRESULT CAutoCompleteItems::Reset() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_position = 0;
  return S_OK;
}

// A copy would outlive the owner's detaching; the shell does not ask for one.
HRESULT CAutoCompleteItems::Clone(IEnumString** ppenum) {
  if (ppenum) *ppenum = nullptr;
  return E_NOTIMPL;
}
