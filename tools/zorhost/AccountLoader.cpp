#include "AccountLoader.h"

#include <cstdio>
#include <string>

#include "ConsoleLines.h"
#include "com/atlbase.h"

void AccountLoader::LogonSucceed() {
  CComPtr<IZorAccounts> accounts;
  LONG count = 0;
  HRESULT hr = m_pOrders->get_Accounts(&accounts);
  if (SUCCEEDED(hr) && accounts) hr = accounts->LoadAll();
  if (SUCCEEDED(hr) && accounts && SUCCEEDED(accounts->get_Count(&count))) {
    PrintLine("LoadingAccounts count=" + std::to_string(count));
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(accounts ? hr : E_POINTER));
  std::fprintf(stderr, "zorhost: cannot load the accounts: %s\n", code);
}
