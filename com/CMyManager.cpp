/*
 * Puts a custom UI handler behind the browser control of a CHtmlDisclaimer page. Install enables
 * the manager, CreateSite picks the site class by the container's window, and the browser then
 * finds the handler through the site's interface lookup. The handler has no lifetime of its own:
 * it is a member of the site and forwards its IUnknown there. Apart from context menus and the
 * external object, its answers leave the browser's default behaviour in place.
 */
#include "CMyManager.h"

#include <mutex>

#include "CHtmlCtrl.h"
#include "CHtmlDisclaimer.h"

namespace {
CMyManager g_manager;  // the module's one manager
}  // namespace

// The comparison leaves alone a manager that other code enabled after this one.
CMyManager::~CMyManager() {
  // The process keeps no manager of a module that is gone.
  if (AfxGetOccManager() == this) AfxEnableControlContainer(nullptr);
}

void CMyManager::Install() {
  static std::once_flag once;
  std::call_once(once, [] { AfxEnableControlContainer(&g_manager); });
}

COleControlSite* CMyManager::CreateSite(COleControlContainer* container) {
  if (container && dynamic_cast<CHtmlDisclaimer*>(container->m_pWnd)) return new CMySite(container);
  return COccManager::CreateSite(container);
}

IUnknown* CMySite::GetInterfaceHook(const IID& iid) {
  // No reference is added here; by MFC's convention the QueryInterface that calls the hook does
  // that.
  if (iid == IID_IDocHostUIHandler) return &m_xDocHostUIHandler;
  return COleControlSite::GetInterfaceHook(iid);
}

HRESULT CMySite::XDocHostUIHandler::QueryInterface(REFIID iid, void** out) {
  return m_site->ExternalQueryInterface(iid, out);
}
ULONG CMySite::XDocHostUIHandler::AddRef() { return m_site->ExternalAddRef(); }
ULONG CMySite::XDocHostUIHandler::Release() { return m_site->ExternalRelease(); }

HRESULT CMySite::XDocHostUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
  auto* html = dynamic_cast<CHtmlCtrl*>(m_site->m_pCtrlCont ? m_site->m_pCtrlCont->m_pWnd : nullptr);
  // S_FALSE lets the browser show its own menu, while S_OK claims the menu was handled and so
  // suppresses it, also when the window is no CHtmlCtrl.
  return html && html->GetContextMenu() ? S_FALSE : S_OK;
}
HRESULT CMySite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO*) { return S_OK; }
HRESULT CMySite::XDocHostUIHandler::ShowUI(DWORD, IUnknown*, IUnknown*, IUnknown*, IUnknown*) { return S_FALSE; }
HRESULT CMySite::XDocHostUIHandler::HideUI() { return S_OK; }
HRESULT CMySite::XDocHostUIHandler::UpdateUI() { return S_OK; }
HRESULT CMySite::XDocHostUIHandler::EnableModeless(BOOL) { return S_OK; }
HRESULT CMySite::XDocHostUIHandler::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT CMySite::XDocHostUIHandler::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT CMySite::XDocHostUIHandler::ResizeBorder(const RECT*, IUnknown*, BOOL) { return S_OK; }
HRESULT CMySite::XDocHostUIHandler::TranslateAccelerator(MSG*, const GUID*, DWORD) { return S_FALSE; }
HRESULT CMySite::XDocHostUIHandler::GetOptionKeyPath(OLECHAR**, DWORD) { return S_FALSE; }
HRESULT CMySite::XDocHostUIHandler::GetDropTarget(IUnknown*, IUnknown**) { return S_FALSE; }
HRESULT CMySite::XDocHostUIHandler::GetExternal(IDispatch** external) {
  if (!external) return E_POINTER;
  CWnd* wnd = m_site->m_pCtrlCont ? m_site->m_pCtrlCont->m_pWnd : nullptr;
  // GetIDispatch(TRUE) adds the reference that the caller must release; a window that is no
  // CHtmlView gives a null object with S_OK.
  auto* view = dynamic_cast<CHtmlView*>(wnd);
  *external = view ? view->GetIDispatch(TRUE) : nullptr;
  return S_OK;
}
HRESULT CMySite::XDocHostUIHandler::TranslateUrl(DWORD, OLECHAR*, OLECHAR**) { return S_FALSE; }
HRESULT CMySite::XDocHostUIHandler::FilterDataObject(IUnknown*, IUnknown**) { return S_FALSE; }
