// CZorQQPropPage: the quick-quote control's property page, as registered
// ("Ravelin.ZorQQPropPage.1", "ZorQQ Property Page"): the common page
// "General" with the caption bar's check box. Made by the property frame
// through the module's class factory; apartment-threaded.
#pragma once
#include "com/atlcom.h"
#include "idl/zorqq.h"
#include "zorcommon/CZorPropertyPage.h"

constexpr int IDD_PROPPAGE_ZORQQ = 102;

class CZorQQPropPage : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<CZorQQPropPage, &CLSID_ZorQQPropPage>,
                       public CZorPropertyPage {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorQQPropPage)
  COM_INTERFACE_ENTRY(IPropertyPage)
  END_COM_MAP()

  CZorQQPropPage();
};
