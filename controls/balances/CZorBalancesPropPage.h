// CZorBalancesPropPage: the balances control's property page, as
// registered ("Ravelin.ZorBalancesPropPage.1", "ZorBalances Property
// Page"): dialog 103, "General", whose check box shows or hides the
// control's caption bar through the common page's exchange. Made by the
// property frame through the module's class factory; apartment-threaded.
#pragma once
#include "com/atlcom.h"
#include "idl/zorbalances.h"
#include "zorcommon/CZorPropertyPage.h"

constexpr int IDD_PROPPAGE_ZORBALANCES = 103;

class CZorBalancesPropPage : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<CZorBalancesPropPage, &CLSID_ZorBalancesPropPage>,
                             public CZorPropertyPage {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorBalancesPropPage)
  COM_INTERFACE_ENTRY(IPropertyPage)
  END_COM_MAP()

  CZorBalancesPropPage();
};
