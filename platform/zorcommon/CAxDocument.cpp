#include "zorcommon/CAxDocument.h"

#include "com/bstr.h"
#include "zorcommon/CActiveXDocControl.h"

CAxDocument::~CAxDocument() = default;

BOOL CAxDocument::OnNewDocument() {
  m_strSymbol.clear();
  m_spAccount.Release();
  return CDocument::OnNewDocument();
}

void CAxDocument::SetSymbol(const char* symbol, CView* sender) {
  m_strSymbol = symbol ? symbol : "";
  UpdateAllViews(sender, AXDOC_HINT_SYMBOL);
  if (m_pCtrl) m_pCtrl->OnDocumentSymbolChanged();
}

void CAxDocument::SetAccount(IZorAccount* account, CView* sender) {
  m_strWantedKey.clear();
  const bool changed = !m_spAccount.IsEqualObject(account);
  m_spAccount = account;
  UpdateAllViews(sender, AXDOC_HINT_ACCOUNT);
  if (!m_pCtrl) return;
  if (changed)
    m_pCtrl->OnDocumentAccountChanged();
  else
    m_pCtrl->RefreshCaption();
}

void CAxDocument::ResetAccount() {
  // The account of the same key in the session's accounts as they now are,
  // or the one asked for before the session knew it.
  const std::string key = GetAccountKeyKept();
  if (key.empty())
    SetAccount(nullptr, nullptr);
  else
    SetAccountSemiDelimited(key.c_str());
}

void CAxDocument::SetAccountSemiDelimited(const char* key) {
  CComPtr<IZorAccount> found;
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  if (key && *key && shared && shared->m_spAccounts) {
    BSTR k = ZorBstrFromUtf8(key);
    shared->m_spAccounts->FindBySemiDelimited(k, &found.p);
    SysFreeString(k);
  }
  SetAccount(found, nullptr);
  if (!found && key) m_strWantedKey = key;
}

void CAxDocument::SelectAccountByDialog() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  IZorOrderClient* client = shared ? shared->m_spOrderClient.p : nullptr;
  CComPtr<IZorAccounts> accounts;
  if (!client || FAILED(client->get_Accounts(&accounts)) || !accounts) return;
  CComPtr<IZorAccount> selected;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (FAILED(accounts->ShowSelectAcctDlg(GetAccount(), VARIANT_FALSE, &selected, &ok)) || ok == VARIANT_FALSE ||
      !selected)
    return;
  SetAccount(selected, nullptr);
  IZorAccounts* threadAccounts = shared->m_spAccounts ? shared->m_spAccounts.p : accounts.p;
  CComQIPtr<IZorAccountsMRU> mru(threadAccounts);
  if (mru) mru->MRUInsertHead(selected);
}

std::string CAxDocument::GetAccountSemiDelimited() const {
  if (!m_spAccount) return {};
  BSTR key = nullptr;
  if (FAILED(m_spAccount->get_SemiDelimited(&key))) return {};
  std::string text = ZorUtf8FromBstr(key);
  SysFreeString(key);
  return text;
}

bool CAxDocument::IsForexSymbol(const std::string& symbol) {
  return (symbol.size() == 7 || symbol.size() == 9) && symbol[3] == '/';
}
