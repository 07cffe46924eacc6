// CMyManager and CMySite: the session module's control-container manager,
// which gives the disclaimer page's browser a site with a document host UI
// handler (the browser's own menus and UI, no external drop target or
// address changes), and every other control the standard site. The manager
// is installed for the process by the first CHtmlCtrl and withdrawn when
// the module unloads. Owner thread of the control only.
#pragma once
#include "ui/htmlview.h"

class CMyManager : public COccManager {
 public:
  ~CMyManager() override;
  COleControlSite* CreateSite(COleControlContainer* container) override;
  // Installs the module's manager (once).
  static void Install();
};

class CMySite : public COleControlSite {
 public:
  explicit CMySite(COleControlContainer* container) : COleControlSite(container) { m_xDocHostUIHandler.m_site = this; }
  IUnknown* GetInterfaceHook(const IID& iid) override;

  // The handler; its IUnknown is the site's.
  struct XDocHostUIHandler : IDocHostUIHandler {
    CMySite* m_site = nullptr;
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* reserved) override;
    HRESULT GetHostInfo(DOCHOSTUIINFO* info) override;
    HRESULT ShowUI(DWORD id, IUnknown* activeObject, IUnknown* commandTarget, IUnknown* frame,
                   IUnknown* document) override;
    HRESULT HideUI() override;
    HRESULT UpdateUI() override;
    HRESULT EnableModeless(BOOL enable) override;
    HRESULT OnDocWindowActivate(BOOL activate) override;
    HRESULT OnFrameWindowActivate(BOOL activate) override;
    HRESULT ResizeBorder(const RECT* border, IUnknown* uiWindow, BOOL frameWindow) override;
    HRESULT TranslateAccelerator(MSG* msg, const GUID* group, DWORD commandId) override;
    HRESULT GetOptionKeyPath(OLECHAR** key, DWORD reserved) override;
    HRESULT GetDropTarget(IUnknown* dropTarget, IUnknown** replacement) override;
    HRESULT GetExternal(IDispatch** external) override;
    HRESULT TranslateUrl(DWORD translate, OLECHAR* url, OLECHAR** translated) override;
    HRESULT FilterDataObject(IUnknown* dataObject, IUnknown** filtered) override;
  } m_xDocHostUIHandler;
};
