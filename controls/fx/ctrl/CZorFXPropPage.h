// CZorFXPropPage: the board control's property page, as registered
// ("ZORFX.ZorFXPropPage.1", "ZorFXBoard Property Page"): dialog 105, which
// only names itself and edits nothing. Made by the property frame through
// the module's class factory; apartment-threaded.
#pragma once
#include "com/atlcom.h"
#include "idl/zorfx.h"
#include "mfc/afxpropage.h"

constexpr int IDD_PROPPAGE_ZORFX = 105;

class CZorFXPropPage : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<CZorFXPropPage, &CLSID_ZorFXPropPage>,
                       public COlePropertyPage {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorFXPropPage)
  COM_INTERFACE_ENTRY(IPropertyPage)
  END_COM_MAP()

  CZorFXPropPage();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
