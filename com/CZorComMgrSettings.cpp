// The session manager's settings-side services: auto-completion objects,
// control limits from the server, the web links and the
// group manager window requests.
#include <cstring>

#include "CZorAutoComplete.h"
#include "CZorComMgr.h"
#include "CZorMATGroups.h"
#include "TypeLibRegistration.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CTokenEx.h"

namespace {
constexpr LONG kAutoCompleteItems = 50;
constexpr UINT kFirstWebString = 601;
constexpr UINT kLastWebString = 625;
}  // namespace

// The module's own auto-completion object, made here without the registry.
HRESULT CZorComMgr::AutoCompleteObject(CComPtr<IUnknown>& slot, enumAutoCompleteType type, const char* list) {
  if (slot) return S_OK;
  CComObject<CZorAutoComplete>* object = nullptr;
  HRESULT hr = CComObject<CZorAutoComplete>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  CComPtr<IUnknown> holder(object->GetUnknown());
  if (FAILED(hr = object->Init(type, CComBSTR(list), kAutoCompleteItems))) return hr;
  slot = holder;
  return S_OK;
}

HRESULT CZorComMgr::get_AutoComplete(enumAutoCompleteType type, IZorAutoComplete** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (type != acSymbols && type != acFXSymbols) return E_INVALIDARG;
  std::lock_guard<std::mutex> guard(m_autoCompleteLock);
  HRESULT hr;
  IUnknown* object;
  if (type == acSymbols) {
    hr = AutoCompleteObject(m_pSymbolAutoComplete, acSymbols, "SymbolAutoComplete");
    object = m_pSymbolAutoComplete;
  } else {
    if (!m_pFXAutoComplete) LoadDefaultFXAutoCompleteSymbols();
    hr = AutoCompleteObject(m_pFXAutoComplete, acFXSymbols, "FXSymbolAutoComplete");
    object = m_pFXAutoComplete;
  }
  if (FAILED(hr)) return hr;
  hr = object->QueryInterface(IID_IZorAutoComplete, reinterpret_cast<void**>(result));
  if (FAILED(hr)) *result = nullptr;
  return hr;
}

void CZorComMgr::LoadDefaultFXAutoCompleteSymbols() {
  CRegistry key;
  std::string path = std::string(CZorRegistry::kSettingsGlobal) + "\\FXSymbolAutoComplete";
  if (!key.Create(HKEY_CURRENT_USER, path.c_str()) || key.HasValue("Item0")) return;
  std::vector<std::string> symbols;
  if (!CSymbolData::GetStaticInstance().GetAllForexSymbols(symbols)) return;
  for (size_t i = 0; i < symbols.size() && i < static_cast<size_t>(kAutoCompleteItems); ++i)
    key.SetString(("Item" + std::to_string(i)).c_str(), symbols[i].c_str());
}

void CZorComMgr::GotMaxCtrlCount(ZORMessage& msg) {
  zd_sev_msg(ZD_INFO, "CZorComMgr::GotMaxCtrlInfo");
  for (int32_t fid = ciFirst; fid <= ciLast; ++fid) {
    int32_t value = 0;
    if (msg.GetMessageField(fid, value)) Ctrl(static_cast<enumCtrlIndex>(fid)).SetMax(value);
  }
  ZORField* field = nullptr;
  if (msg.Lookup(ciZorBasket, field)) {
    Ctrl(ciZorBasket).SetMax(-1);
    Ctrl(ciZorMatCtrl).SetMax(-1);
  }
  if (!msg.Lookup(ciZorForex, field)) Ctrl(ciZorForex).SetMax(-1);
  if (!msg.Lookup(ciZorChart, field)) Ctrl(ciZorChart).SetMax(-1);

  CZorRegistry reg;
  std::string overrideText;
  if (!reg.Open() || !reg.GetString("CtlPermsMsg", overrideText)) return;
  zd_sev_msg(ZD_INFO, "Using CtlPermsMsg %s", overrideText.c_str());
  ZORMessage limits(overrideText.c_str(), -1);
  for (int32_t fid = ciFirst; fid <= ciLast; ++fid) {
    int32_t value = 0;
    if (!limits.GetMessageField(fid, value)) continue;
    Ctrl(static_cast<enumCtrlIndex>(fid)).SetMax(value);
    zd_sev_msg(ZD_TRACE, "ctrl[%d/%d]=%d", fid - ciFirst, fid, value);
  }
}

void CZorComMgr::LoadWebDataArray() {
  std::vector<WEBDATA> links;
  std::string home;
  for (UINT id = kFirstWebString; id <= kLastWebString && CBrandedResources::HasStringBlock(id / 16 + 1); ++id) {
    std::string text;
    if (!CBrandedResources::LoadString(id, text) || text.size() <= 1) continue;
    std::vector<std::string> parts;
    CTokenEx::Split(text, "|", parts);
    if (parts.size() == 2) parts.insert(parts.begin(), "&Support");
    // A string of any other form names no link.
    if (parts.size() != 3) {
      zd_sev_msg(ZD_WARNING, "CZorComMgr::LoadWebDataArray: string %u is not a web link: %s", id, text.c_str());
      continue;
    }
    links.push_back(WEBDATA{parts[0], parts[1], parts[2]});
    if (parts[1].find("Home") != std::string::npos) home = parts[2];
  }
  std::lock_guard<std::mutex> guard(m_textLock);
  m_webData = std::move(links);
  m_strHomeURL = home;
}

std::vector<WEBDATA> CZorComMgr::GetWebData() {
  std::lock_guard<std::mutex> guard(m_textLock);
  return m_webData;
}

// The links as a two-dimensional array of BSTR, fields by links, whose
// storage is that of an array of WebData2 records.
HRESULT CZorComMgr::GetWebDataArray(SAFEARRAY** result) {
  zd_sev_msg(ZD_DEBUG, "CZorComMgr::GetWebDataArray: GetUserDefaultLCID()=%x", 0x409u);
  if (!result) return E_POINTER;
  HRESULT hr = CheckComTypeLibRegistered(2, 0);
  if (FAILED(hr)) {
    zd_sev_msg(ZD_CRITICAL, "CZorComMgr::GetWebDataArray: LoadRegTypeLib failed, hr=0x%x", static_cast<unsigned>(hr));
    return S_OK;
  }
  std::vector<WEBDATA> links = GetWebData();
  SAFEARRAYBOUND bounds[2] = {{3, 0}, {static_cast<ULONG>(links.size()), 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 2, bounds);
  if (!array) {
    zd_sev_msg(ZD_CRITICAL, "CZorComMgr::GetWebDataArray: GetRecordInfoFromTypeInfo failed, hr=0x%x",
               static_cast<unsigned>(E_OUTOFMEMORY));
    return S_OK;
  }
  void* data = nullptr;
  if (!links.empty() && SUCCEEDED(SafeArrayAccessData(array, &data))) {
    auto* records = static_cast<WebData2*>(data);
    for (size_t i = 0; i < links.size(); ++i) {
      records[i].ParentCaption = ZorBstrFromUtf8(std::string_view(links[i].ParentCaption));
      records[i].Caption = ZorBstrFromUtf8(std::string_view(links[i].Caption));
      records[i].URL = ZorBstrFromUtf8(std::string_view(links[i].URL));
    }
    SafeArrayUnaccessData(array);
  }
  *result = array;
  return S_OK;
}

void CZorComMgr::ShowMATGroupMgrDlg() {
  if (CZorMATGroups* groups = m_pMATGroups) groups->ThreadShowDlg();
}

void CZorComMgr::DestroyMATGroupMgrDlg() {
  if (CZorMATGroups* groups = m_pMATGroups) groups->ThreadDestroyDlg();
}
