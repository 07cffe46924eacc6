/*
 * Builds the chart control on the document-control framework: it registers the class, names the
 * document, frame and view to make, and answers the container's symbol and template properties.
 * The interval string is the state these methods share: FireOnIntervalChanged and the host's
 * SetStringData write it, and get_ChartTemplate parses the template name out of it at each call.
 * Setting a template takes another path: put_ChartTemplate hands the name to the document and does
 * not itself touch the string.
 */
#include "CZorChartCtrl.h"

#include <vector>

#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartView.h"
#include "ZorQQRegistration.h"
#include "com/atlmodule.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CTokenEx.h"

namespace {
// One constant serves both the registry entry and GetMiscStatusBits, so a container gets the same
// bits whether it reads the registry or asks the control.
constexpr DWORD kMiscStatus = 0x20191;  // OLEMISC bits of the control's registration
constexpr int kToolboxBitmap = 4;
// The standard control flags (clipPaintDC 0x01, fastBeginPaint 0x02).
constexpr DWORD kStandardFlags = 0x01 | 0x02;
// Version 2.0 of the saved properties.
constexpr DWORD kPropVersion = 0x00020000;
}  // namespace

CZorChartCtrl::CZorChartCtrl() {
  zd_msg(ZD_TRACE, "CZorChartCtrl::CZorChartCtrl");
  SetCtrlKind(ciZorChart);
  SetInitialCaptionFormat("Chart - %%Symbol%%");
  SetIIDs(IID__DZorChart, DIID__DZorChartEvents);
  AddDocTemplate(CActiveXDocTemplate::Make<CChartDoc, CChartAxDocFrame, CChartView>());
}

CZorChartCtrl::~CZorChartCtrl() {
  zd_msg(ZD_TRACE, "CZorChartCtrl::~CZorChartCtrl");
  // The window has to go while this class is still whole: once the base destructor runs, messages
  // no longer reach this class's WindowProc.
  if (m_hWnd) DestroyWindow();
}

HRESULT CZorChartCtrl::UpdateRegistry(BOOL bRegister) {
  zd_sev_msg(ZD_DEBUG, "CZorChartCtrlFactory::UpdateRegistry(bRegister=%d)", bRegister);
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorChart, "Ravelin.ZorChartCtrl.1", nullptr, "ZorChart Control",
                                                THREADFLAGS_APARTMENT, bRegister);
  // Unregistering ends here with the result of the class removal. The control's further keys are
  // written only once the class itself has been registered.
  if (FAILED(hr) || !bRegister) return hr;
  return ZorQQRegisterControlKeys(CLSID_ZorChart, kMiscStatus, kToolboxBitmap);
}

DWORD CZorChartCtrl::GetMiscStatusBits() const { return kMiscStatus; }
// Together with the standard flags this gives 0x2F.
DWORD CZorChartCtrl::GetControlFlags() { return kStandardFlags | 0x04 | 0x08 | 0x20; }

LRESULT CZorChartCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The frame and the chart cover the whole window: nothing to erase.
  if (message == WM_ERASEBKGND) return TRUE;
  return CActiveXDocControl::WindowProc(message, wParam, lParam);
}

void CZorChartCtrl::OnDraw(CDC* dc, const RECT& bounds, const RECT&) {
  if (AmbientUserMode()) return;  // the frame and view draw
  dc->FillSolidRect(bounds, RGB(255, 255, 255));
  RECT r = bounds;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  // Vertical centring works only together with DT_SINGLELINE.
  dc->DrawText("ZorChartCtrl", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// "1 Day - Default|1;17500;Default;|" splits into the display text and "1;17500;Default;", whose
// third field is the name. The bar at the end adds no third piece. "Getting data...| " also has
// two pieces, but its second holds a single field, so the result is empty.
std::string CZorChartCtrl::TemplateOfIntervalString(const std::string& text) {
  if (text.empty()) return {};
  std::vector<std::string> pieces;
  CTokenEx::Split(text, "|", pieces, 0);
  if (pieces.size() != 2) return {};
  std::vector<std::string> fields;
  CTokenEx::Split(pieces[1], ";", fields, 0);
  return fields.size() >= 3 ? fields[2] : std::string();
}

void CZorChartCtrl::FireOnIntervalChanged(const std::string& text) {
  // The string is stored before the event fires, so a container that reads ChartTemplate inside
  // its handler gets the new name.
  m_strInterval = text;
  std::vector<std::string> pieces;
  CTokenEx::Split(text, "|", pieces, 0);
  CComVariant display(CComBSTR(pieces.size() == 2 ? pieces[0].c_str() : ""));
  FireEvent(DISPID_ZorChart_OnIntervalChanged, &display, 1);
}

HRESULT CZorChartCtrl::get_ChartTemplate(BSTR* name) {
  if (!name) return E_POINTER;
  *name = ZorBstrFromUtf8(TemplateOfIntervalString(m_strInterval).c_str());
  return S_OK;
}

HRESULT CZorChartCtrl::put_ChartTemplate(BSTR name) {
  auto* doc = dynamic_cast<CChartDoc*>(GetDocument());
  // Without a chart document the name is dropped and the call still succeeds.
  if (!doc) return S_OK;
  // A name no template has leaves the chart as it is.
  doc->SetChartTemplate(ZorUtf8FromBstr(name).c_str());
  return S_OK;
}

HRESULT CZorChartCtrl::get_Symbol(BSTR* symbol) {
  if (!symbol) return E_POINTER;
  *symbol = GetSymbol();
  return S_OK;
}

HRESULT CZorChartCtrl::put_Symbol(BSTR symbol) {
  SetSymbol(ZorUtf8FromBstr(symbol).c_str());
  return S_OK;
}

HRESULT CZorChartCtrl::GetPages(CAUUID* pages) { return ZorSinglePropertyPage(pages, CLSID_ZorChartPropPage); }

void CZorChartCtrl::DoPropExchange(CPropExchange* px) {
  // If the version exchange fails, the framework's properties are not exchanged at all.
  if (!ExchangeVersion(px, kPropVersion, TRUE)) return;
  CActiveXDocControl::DoPropExchange(px);
}
