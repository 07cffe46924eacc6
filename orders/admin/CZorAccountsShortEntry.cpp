// The account collection's short account entry: the typed customer or
// account number through the number map.
#include <cctype>

#include "CAcctShortDlg.h"
#include "CZorAccounts.h"
#include "TextTrim.h"

HRESULT CZorAccounts::ShowAcctShortDlg(IZorAccount** account, VARIANT_BOOL* ok) {
  if (!account || !ok) return E_POINTER;
  *account = nullptr;
  *ok = VARIANT_FALSE;
  CAcctShortDlg dialog;
  if (dialog.DoModal() != IDOK) return S_OK;
  std::string text = Trim(dialog.GetCustomer());
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.empty()) return S_OK;
  if (text == "*" || text == "*;*;*;*") {
    *ok = VARIANT_TRUE;
    return S_OK;
  }
  std::string key;
  if (!FindByCustOrAccount(text, key)) return S_OK;
  TZorPtr<CZorAccount> found = FindBySemiDelimited(key);
  if (!found) return S_OK;
  *account = found->GetZorAccount();
  (*account)->AddRef();
  *ok = VARIANT_TRUE;
  return S_OK;
}
