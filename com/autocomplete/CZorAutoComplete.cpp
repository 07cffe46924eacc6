#include "CZorAutoComplete.h"

#include <algorithm>

#include "CAutoCompleteItems.h"
#include "CAutoCompleteTarget.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

namespace {

std::string ListPath(const std::string& keyName) { return std::string(CZorRegistry::kSettingsGlobal) + "\\" + keyName; }

std::string ItemName(size_t i) { return "Item" + std::to_string(i); }

HWND Window(LONG hWnd) { return reinterpret_cast<HWND>(static_cast<intptr_t>(hWnd)); }

}  // namespace

// A marshaler of its own, as the session's other settings objects have.
HRESULT CZorAutoComplete::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

// The list goes back to the user's settings in its order; values numbered
// past it are what an earlier, longer list left, and go.
void CZorAutoComplete::FinalRelease() {
  if (m_pEnumerator) {
    m_pEnumerator->Detach();
    m_pEnumerator->Release();
    m_pEnumerator = nullptr;
  }
  ObjectLock lock(*this);
  if (m_type != acILG) {
    CRegistry key;
    if (key.Create(HKEY_CURRENT_USER, ListPath(m_keyName).c_str())) {
      size_t written = 0;
      for (const std::string& item : m_items)
        if (!item.empty() && key.SetString(ItemName(written).c_str(), item.c_str())) ++written;
      for (size_t stale = written; key.HasValue(ItemName(stale).c_str()); ++stale) key.DeleteValue(ItemName(stale).c_str());
    } else {
      zd_sev_msg(ZD_WARNING, "CZorAutoComplete::FinalRelease: cannot open %s", ListPath(m_keyName).c_str());
    }
  }
  m_items.clear();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

HRESULT CZorAutoComplete::Init(enumAutoCompleteType type, BSTR listName, LONG maxItems) {
  CComObject<CAutoCompleteItems>* enumerator = nullptr;
  HRESULT hr = CComObject<CAutoCompleteItems>::CreateInstance(&enumerator);
  if (FAILED(hr)) return hr;
  enumerator->AddRef();
  // Bound before the object lock is taken: the list's enumeration holds its
  // own lock while it reads items under ours, so ours never comes first.
  enumerator->Bind(this);
  ObjectLock lock(*this);
  if (m_pEnumerator) {
    enumerator->Detach();
    enumerator->Release();
    return E_UNEXPECTED;  // once only
  }
  m_type = type;
  m_keyName = ZorUtf8FromBstr(listName);
  m_limit = maxItems > 0 ? static_cast<size_t>(maxItems) : 0;
  m_pEnumerator = enumerator;
  CRegistry key;
  if (key.Open(HKEY_CURRENT_USER, ListPath(m_keyName).c_str())) {
    std::string item;
    for (size_t i = 0; i < m_limit && key.GetString(ItemName(i).c_str(), item); ++i) m_items.push_back(item);
  }
  return S_OK;
}

std::vector<std::string> CZorAutoComplete::Items() {
  ObjectLock lock(*this);
  return m_items;
}

bool CZorAutoComplete::ItemAt(size_t index, std::string& item) {
  ObjectLock lock(*this);
  if (index >= m_items.size()) return false;
  item = m_items[index];
  return true;
}

IUnknown* CZorAutoComplete::Enumerator() { return m_pEnumerator ? static_cast<IEnumString*>(m_pEnumerator) : nullptr; }

std::string CZorAutoComplete::KeyName() {
  ObjectLock lock(*this);
  return m_keyName;
}

HRESULT CZorAutoComplete::Attach(LONG hWnd, LONG options) {
  if (!m_pEnumerator) return E_UNEXPECTED;
  return CAutoCompleteTarget::Attach(this, Window(hWnd), options);
}

// The attached edits are refreshed after the lock is left: their threads
// read the list under it.
HRESULT CZorAutoComplete::AddItem(BSTR text) {
  const std::string item = ZorUtf8FromBstr(text);
  {
    ObjectLock lock(*this);
    if (!item.empty()) {
      auto found = std::find(m_items.begin(), m_items.end(), item);
      if (found != m_items.end()) m_items.erase(found);
      m_items.insert(m_items.begin(), item);
      if (m_items.size() > m_limit) m_items.pop_back();
    }
  }
  CAutoCompleteTarget::RefreshAll();
  if (m_pEnumerator) m_pEnumerator->Reset();
  return S_OK;
}

HRESULT CZorAutoComplete::RemoveItem(BSTR text) {
  const std::string item = ZorUtf8FromBstr(text);
  {
    ObjectLock lock(*this);
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found != m_items.end()) m_items.erase(found);
  }
  CAutoCompleteTarget::RefreshAll();
  return S_OK;
}

HRESULT CZorAutoComplete::GetOptions(LONG hWnd, LONG* options) {
  return CAutoCompleteTarget::GetOptions(Window(hWnd), options);
}

HRESULT CZorAutoComplete::SetOptions(LONG hWnd, LONG options) {
  return CAutoCompleteTarget::SetOptions(Window(hWnd), options);
}
