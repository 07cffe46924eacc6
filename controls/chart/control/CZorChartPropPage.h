// CZorChartPropPage: the chart control's property page, registered by its
// class id alone ("ZorChart Property Page", no ProgID): dialog 110,
// "General", whose symbol edit and caption bar check box the common page's
// exchange serves. Made by the property frame through the module's class
// factory; apartment-threaded.
#pragma once
#include "com/atlcom.h"
#include "idl/zorchart.h"
#include "zorcommon/CZorPropertyPage.h"

constexpr int IDD_PROPPAGE_ZORCHART = 110;

class CZorChartPropPage : public CComObjectRootEx<CComSingleThreadModel>,
                          public CComCoClass<CZorChartPropPage, &CLSID_ZorChartPropPage>,
                          public CZorPropertyPage {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorChartPropPage)
  COM_INTERFACE_ENTRY(IPropertyPage)
  END_COM_MAP()

  CZorChartPropPage();
};
