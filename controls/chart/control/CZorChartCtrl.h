// CZorChartCtrl, coclass ZorChart: the chart control. A framework control
// (chart kind) whose document, frame and view are the chart's; it keeps the
// interval string its document reports (and the host stores back as the
// control's string data), fires it to the container without its data part,
// and reads the template name out of it. Apartment-threaded.
#pragma once
#include <string>

#include "CChartCtrlEvents.h"
#include "com/atlcom.h"
#include "com/atldispatch.h"
#include "idl/zorchart.h"
#include "zorcommon/AxDocControlDispatch.h"
#include "zorcommon/CActiveXDocControl.h"

class CZorChartCtrl : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<CZorChartCtrl, &CLSID_ZorChart>,
                      public CActiveXDocControl,
                      public TAxDocControlDispatch<CZorChartCtrl, _DZorChart>,
                      public ISpecifyPropertyPages,
                      public CChartCtrlEvents {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorChartCtrl)
  COM_INTERFACE_ENTRY(_DZorChart)
  COM_INTERFACE_ENTRY2(IDispatch, _DZorChart)
  COM_INTERFACE_ENTRY(IOleObject)
  COM_INTERFACE_ENTRY(IOleInPlaceObject)
  COM_INTERFACE_ENTRY2(IOleWindow, IOleInPlaceObject)
  COM_INTERFACE_ENTRY(IOleInPlaceActiveObject)
  COM_INTERFACE_ENTRY(IOleControl)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(ISpecifyPropertyPages)
  COM_INTERFACE_ENTRY(IPersistPropertyBag)
  COM_INTERFACE_ENTRY2(IPersist, IPersistPropertyBag)
  END_COM_MAP()

  CZorChartCtrl();
  ~CZorChartCtrl() override;
  HRESULT FinalConstruct() { return CActiveXDocControl::FinalConstruct(); }

  // _DZorChart
  HRESULT get_Symbol(BSTR* symbol) override;
  HRESULT put_Symbol(BSTR symbol) override;
  HRESULT get_ChartTemplate(BSTR* name) override;
  HRESULT put_ChartTemplate(BSTR name) override;
  // ISpecifyPropertyPages
  HRESULT GetPages(CAUUID* pages) override;
  // IPersist
  HRESULT GetClassID(CLSID* id) override {
    if (!id) return E_POINTER;
    *id = GetObjectCLSID();
    return S_OK;
  }

  // Keeps the text as the interval string and fires OnIntervalChanged with
  // its display part (empty when the text is not "display|data").
  void FireOnIntervalChanged(const std::string& text) override;
  void GetStringData(std::string& data) override { data = m_strInterval; }
  void SetStringData(const char* data) override { m_strInterval = data ? data : ""; }
  // The template name the interval string carries; empty when it has none.
  static std::string TemplateOfIntervalString(const std::string& text);

  // Standard flags plus pointer-inactive, no-flicker activation and
  // can-optimize-draw.
  static DWORD GetControlFlags();

 protected:
  // The control's version, then the framework's properties.
  void DoPropExchange(CPropExchange* px) override;
  void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid) override;
  DWORD GetMiscStatusBits() const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::string m_strInterval;
};

