// The browser view in the MFC shape: CHtmlView, a window that holds a
// WebBrowser control; the control-container manager and control sites that
// give a control its host; and the document host UI handler a site may hand
// the browser. The browser here renders no HTML: it records what it is told
// (navigations, the documents it loaded, the background colour and style
// sheet text set on them) and shows a loaded page's visible text from the
// top, without scrolling or scripts. It loads pages that modules carry as
// resources ("res://<module path>/<name or #number>", type RT_HTML) and
// "about:blank"; other addresses are recorded and load no document. Every
// object here lives on the thread of its window.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "com/dispatch.h"
#include "ui/afxwin.h"

constexpr DWORD CONTEXT_MENU_DEFAULT = 0;

struct DOCHOSTUIINFO {
  ULONG cbSize;
  DWORD dwFlags;
  DWORD dwDoubleClick;
};

// What a browser asks of its host's user interface. The browser asks the
// site of its control for it; a result of S_FALSE leaves the browser's own
// behaviour.
struct IDocHostUIHandler : IUnknown {
  virtual HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* reserved) = 0;
  virtual HRESULT GetHostInfo(DOCHOSTUIINFO* info) = 0;
  virtual HRESULT ShowUI(DWORD id, IUnknown* activeObject, IUnknown* commandTarget, IUnknown* frame,
                         IUnknown* document) = 0;
  virtual HRESULT HideUI() = 0;
  virtual HRESULT UpdateUI() = 0;
  virtual HRESULT EnableModeless(BOOL enable) = 0;
  virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
  virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
  virtual HRESULT ResizeBorder(const RECT* border, IUnknown* uiWindow, BOOL frameWindow) = 0;
  virtual HRESULT TranslateAccelerator(MSG* msg, const GUID* group, DWORD commandId) = 0;
  virtual HRESULT GetOptionKeyPath(OLECHAR** key, DWORD reserved) = 0;
  virtual HRESULT GetDropTarget(IUnknown* dropTarget, IUnknown** replacement) = 0;
  virtual HRESULT GetExternal(IDispatch** external) = 0;
  virtual HRESULT TranslateUrl(DWORD translate, OLECHAR* url, OLECHAR** translated) = 0;
  virtual HRESULT FilterDataObject(IUnknown* dataObject, IUnknown** filtered) = 0;

 protected:
  ~IDocHostUIHandler() = default;
};
ZOR_DEFINE_IID(IDocHostUIHandler, "BD3F23C0-D43E-11CF-893B-00AA00BDCE1A");

// The window that contains controls (the view holding the browser).
class ZOR_PLATFORM_API COleControlContainer {
 public:
  explicit COleControlContainer(CWnd* wnd) : m_pWnd(wnd) {}
  CWnd* m_pWnd;
};

// The host end of one control. The container owns it (the reference count
// only counts callers, as an embedded interface's does).
class ZOR_PLATFORM_API COleControlSite {
 public:
  explicit COleControlSite(COleControlContainer* container) : m_pCtrlCont(container) { m_xUnknown.m_owner = this; }
  virtual ~COleControlSite() = default;
  COleControlSite(const COleControlSite&) = delete;
  COleControlSite& operator=(const COleControlSite&) = delete;

  // An interface the site answers in place of the standard ones (null: none).
  virtual IUnknown* GetInterfaceHook(const IID& iid);
  // The hook first, then the standard interfaces (IUnknown). AddRefs.
  HRESULT ExternalQueryInterface(const IID& iid, void** out);
  ULONG ExternalAddRef() { return ++m_dwRef; }
  ULONG ExternalRelease() { return m_dwRef > 0 ? --m_dwRef : 0; }

  COleControlContainer* m_pCtrlCont;

 private:
  struct XUnknown : IUnknown {
    COleControlSite* m_owner = nullptr;
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
  } m_xUnknown;
  ULONG m_dwRef = 0;
};

// Makes the sites of the controls a container creates.
class ZOR_PLATFORM_API COccManager {
 public:
  virtual ~COccManager() = default;
  // The standard site.
  virtual COleControlSite* CreateSite(COleControlContainer* container);
};

// Installs the application's control-container manager (null: the standard
// one again). The manager must outlive its installation. Any thread.
ZOR_PLATFORM_API void AfxEnableControlContainer(COccManager* manager = nullptr);
ZOR_PLATFORM_API COccManager* AfxGetOccManager();

// A loaded page as the browser keeps it (the document's properties that
// callers set and read).
class ZOR_PLATFORM_API ZorHtmlDocument {
 public:
  ZorHtmlDocument(std::string url, std::string html);
  const std::string& URL() const { return m_url; }
  // The page's text in UTF-8 (decoded from its character set, Windows-1252 unless it says UTF-8).
  const std::string& Html() const { return m_html; }
  std::string Title() const;
  // bgColor: given as an integer 0xRRGGBB, read back as "#rrggbb" (empty until set).
  void PutBgColor(LONG rrggbb);
  const std::string& GetBgColor() const { return m_bgColor; }
  // The page's style sheets in order; each one's text (cssText) may be replaced.
  size_t StyleSheetCount() const { return m_styleSheets.size(); }
  std::string GetStyleSheetText(size_t index) const;
  bool PutStyleSheetText(size_t index, const std::string& text);
  // What a reader sees: the body's text without tags, scripts and style
  // sheets, character references decoded, white space collapsed, one line
  // per block.
  std::string VisibleText() const;
  // The addresses of the page's links, in order.
  std::vector<std::string> Links() const;

 private:
  std::string m_url, m_html, m_bgColor;
  std::vector<std::string> m_styleSheets;
};

// One navigation the browser was asked for, and what became of it.
struct ZorNavigation {
  std::string url;
  DWORD flags = 0;
  std::string targetFrame, headers;
  std::vector<BYTE> postData;
  bool cancelled = false;  // by the host's BeforeNavigate2
  bool loaded = false;     // a document came of it
};

// The browser's events, to its host (the view).
class IZorBrowserEvents {
 public:
  virtual ~IZorBrowserEvents() = default;
  virtual void BeforeNavigate2(const std::string& url, DWORD flags, const std::string& targetFrame,
                               const std::vector<BYTE>& postData, const std::string& headers, BOOL* cancel) = 0;
  virtual void NavigateComplete2(const std::string& url) = 0;
  virtual void DownloadComplete() = 0;
  virtual void DocumentComplete(const std::string& url) = 0;
};

// The WebBrowser control: a child window of class "ZorWebBrowser" that
// lives until its window is destroyed. Navigations run at once: before
// Navigate returns, the host was asked, the document loaded and the
// completion events fired.
class ZOR_PLATFORM_API ZorWebBrowser {
 public:
  static constexpr const char* kClassName = "ZorWebBrowser";
  // The browser of a control window (null for other windows).
  static ZorWebBrowser* FromHandle(HWND control);
  // Makes the control window, child of `parent`, with its events going to
  // `events` and its host UI asked of `site` (either may be null).
  static ZorWebBrowser* Create(HWND parent, const RECT& rect, UINT id, DWORD style, IZorBrowserEvents* events,
                               COleControlSite* site);
  HWND GetSafeHwnd() const { return m_hwnd; }

  void Navigate(const std::string& url, DWORD flags = 0, const std::string& targetFrame = {},
                const std::vector<BYTE>& postData = {}, const std::string& headers = {});
  // The current document (null before the first load).
  ZorHtmlDocument* GetDocument() const { return m_document.get(); }
  std::string GetLocationURL() const;
  const std::vector<ZorNavigation>& Navigations() const { return m_navigations; }
  int DocumentLoads() const { return m_loads; }
  // A user's click on the page's link to `href`: navigates there as the
  // page would; false when the page has no such link.
  bool ClickLink(const std::string& href);
  // What the host answers to a context menu at a point of the control:
  // S_FALSE when the browser shows its own, S_OK when the host suppressed it.
  HRESULT ContextMenu(POINT point);
  IDocHostUIHandler* HostUIHandler() const { return m_handler; }

 private:
  friend struct ZorWebBrowserAccess;
  ZorWebBrowser() = default;
  ~ZorWebBrowser();
  void Paint();
  HWND m_hwnd = nullptr;
  IZorBrowserEvents* m_events = nullptr;
  IDocHostUIHandler* m_handler = nullptr;  // one reference, let go with the window
  std::unique_ptr<ZorHtmlDocument> m_document;
  std::vector<ZorNavigation> m_navigations;
  int m_loads = 0;
};

// The view: a child window holding a browser that fills it. Its browser's
// events arrive in the virtual handlers below.
class ZOR_PLATFORM_API CHtmlView : public CWnd {
 public:
  static constexpr const char* kClassName = "ZorHtmlView";
  CHtmlView();
  ~CHtmlView() override;

  // Makes the view window (class "ZorHtmlView" when none is named) and its
  // browser.
  virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id, void* context = nullptr);
  void Navigate2(const std::string& url, DWORD flags = 0, const char* targetFrame = nullptr,
                 const char* headers = nullptr, const void* postData = nullptr, DWORD postLength = 0);
  ZorWebBrowser* GetBrowser() const { return m_pBrowserApp; }
  ZorHtmlDocument* GetHtmlDocument() const;
  // The automation object of the view (none here).
  virtual IDispatch* GetIDispatch(BOOL addRef);

 protected:
  // The browser control filling the view, its site made by the application's
  // control-container manager; null when it cannot be made.
  ZorWebBrowser* CreateBrowserControl(UINT id);
  virtual void OnBeforeNavigate2(const std::string& url, DWORD flags, const std::string& targetFrame,
                                 const std::vector<BYTE>& postData, const std::string& headers, BOOL* cancel);
  virtual void OnNavigateComplete2(const std::string& url);
  virtual void OnDownloadComplete();
  virtual void OnDocumentComplete(const std::string& url);
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

  ZorWebBrowser* m_pBrowserApp = nullptr;  // the browser while its window lives

 private:
  struct Events : IZorBrowserEvents {
    explicit Events(CHtmlView* view) : m_view(view) {}
    void BeforeNavigate2(const std::string& url, DWORD flags, const std::string& targetFrame,
                         const std::vector<BYTE>& postData, const std::string& headers, BOOL* cancel) override {
      m_view->OnBeforeNavigate2(url, flags, targetFrame, postData, headers, cancel);
    }
    void NavigateComplete2(const std::string& url) override { m_view->OnNavigateComplete2(url); }
    void DownloadComplete() override { m_view->OnDownloadComplete(); }
    void DocumentComplete(const std::string& url) override { m_view->OnDocumentComplete(url); }
    CHtmlView* m_view;
  } m_events{this};
  COleControlContainer m_container{this};
  std::unique_ptr<COleControlSite> m_site;
};
