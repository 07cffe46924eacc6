// The browser control stand-in, its sites and the view that holds it.
#include "ui/htmlview.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "win/resource.h"
#include "ui/cursor.h"

// --- Control sites and the container manager ---

IUnknown* COleControlSite::GetInterfaceHook(const IID&) { return nullptr; }

HRESULT COleControlSite::ExternalQueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The hook's pointer is borrowed, so a reference is added for the caller. It travels as void*
  // and Create casts it straight to the interface asked for, so a hook must return the pointer of
  // exactly that interface.
  if (IUnknown* hook = GetInterfaceHook(iid)) {
    hook->AddRef();
    *out = hook;
    return S_OK;
  }
  if (iid == IID_IUnknown) {
    m_xUnknown.AddRef();
    *out = &m_xUnknown;
    return S_OK;
  }
  return E_NOINTERFACE;
}

// The inner IUnknown has no identity or count of its own: all three methods go to the owning site,
// so a reference taken here is one on the site.
HRESULT COleControlSite::XUnknown::QueryInterface(REFIID iid, void** out) {
  return m_owner->ExternalQueryInterface(iid, out);
}
ULONG COleControlSite::XUnknown::AddRef() { return m_owner->ExternalAddRef(); }
ULONG COleControlSite::XUnknown::Release() { return m_owner->ExternalRelease(); }

// The caller owns the new site; CHtmlView keeps it in m_site.
COleControlSite* COccManager::CreateSite(COleControlContainer* container) { return new COleControlSite(container); }

namespace {
std::atomic<COccManager*> g_occManager{nullptr};
}  // namespace

// Stores the bare pointer without owning it: the manager must outlive its use. Null brings back
// the standard manager.
void AfxEnableControlContainer(COccManager* manager) { g_occManager = manager; }

COccManager* AfxGetOccManager() {
  static COccManager standard;
  COccManager* installed = g_occManager.load();
  return installed ? installed : &standard;
}

// --- The browser control ---

struct ZorWebBrowserAccess {
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_NCCREATE has stored the object and again once WM_NCDESTROY has cleared it;
    // messages can arrive before the first, hence the tests below.
    auto* browser = reinterpret_cast<ZorWebBrowser*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    switch (message) {
      case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        browser = static_cast<ZorWebBrowser*>(create->lpCreateParams);
        // Set here and not after CreateWindowEx returns, so that messages sent during creation
        // already find the handle.
        browser->m_hwnd = hwnd;
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(browser));
        break;
      }
      case WM_PAINT:
        if (browser) {
          browser->Paint();
          return 0;
        }
        break;
      case WM_ERASEBKGND:
        return 1;  // the paint fills the whole client area
      case WM_CONTEXTMENU:
        if (browser) {
          // The halves are signed: on a monitor left of the primary one x can be 0xFFF6, which
          // must become -10 and not 65526. A menu opened from the keyboard arrives as (-1, -1).
          POINT point{static_cast<LONG>(static_cast<int16_t>(lParam & 0xFFFF)),
                      static_cast<LONG>(static_cast<int16_t>((lParam >> 16) & 0xFFFF))};
          browser->ContextMenu(point);
          return 0;
        }
        break;
      // The window owns the browser object, and this is the last message it gets. The pointer is
      // cleared before the delete so that FromHandle can't return a dead object; pointers held
      // elsewhere end here too.
      case WM_NCDESTROY: {
        LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        delete browser;
        return result;
      }
      default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }

  static void Register() {
    static std::once_flag once;
    // Registers the class once per process, whichever thread creates the first browser.
    std::call_once(once, [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = ZorWebBrowser::kClassName;
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      RegisterClass(&wc);
    });
  }
};

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The page a "res:" address names: "res://<module file>/<name>", the name a
// text or "#<number>".
bool LoadResourcePage(const std::string& url, std::string& html) {
  const std::string rest = url.substr(6);
  const size_t slash = rest.rfind('/');
  if (slash == std::string::npos || slash + 1 >= rest.size()) return false;
  const std::string path = rest.substr(0, slash);
  const std::string name = rest.substr(slash + 1);
  HMODULE module = ZorModuleFromPath(path.c_str());
  if (!module) return false;
  // Points into name, which has to live until FindResource is done.
  const char* resourceName = name.c_str();
  UINT number = 0;
  if (name[0] == '#') {
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
      number = number * 10 + static_cast<UINT>(name[i] - '0');
      // Resource numbers have 16 bits. Testing after each digit also keeps number from overflowing
      // on a long row of digits.
      if (number > 0xFFFF) return false;
    }
    resourceName = MAKEINTRESOURCE(number);
  }
  HRSRC found = FindResource(module, resourceName, RT_HTML);
  if (!found) return false;
  const void* bytes = LockResource(LoadResource(module, found));
  if (!bytes) return false;
  // The length comes from the resource, as its bytes need not end in a zero.
  html.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
  return true;
}

// Accepts "#rrggbb" in either case and answers the fallback for anything else. "#ff8000" gives
// value 0xFF8000 and so RGB(255, 128, 0); RGB is needed because a COLORREF holds red in its low
// byte.
COLORREF ColourOf(const std::string& text, COLORREF fallback) {
  if (text.size() != 7 || text[0] != '#') return fallback;
  unsigned value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (!std::isxdigit(static_cast<unsigned char>(c))) return fallback;
    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
  }
  return RGB(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
}

}  // namespace

ZorWebBrowser* ZorWebBrowser::FromHandle(HWND control) {
  // The class is checked first because the user data of another window's class is no ZorWebBrowser
  // pointer. Class names compare without regard to case.
  if (!control || !IsWindow(control) || Lower(ZorGetClassName(control)) != Lower(kClassName)) return nullptr;
  return reinterpret_cast<ZorWebBrowser*>(GetWindowLongPtr(control, GWLP_USERDATA));
}

ZorWebBrowser* ZorWebBrowser::Create(HWND parent, const RECT& rect, UINT id, DWORD style, IZorBrowserEvents* events,
                                     COleControlSite* site) {
  ZorWebBrowserAccess::Register();
  auto* browser = new ZorWebBrowser;
  browser->m_events = events;
  if (site) {
    void* handler = nullptr;
    // The query hands over a reference, which the destructor releases. A site without a handler
    // leaves m_handler null, and the browser works without one.
    if (SUCCEEDED(site->ExternalQueryInterface(IID_IDocHostUIHandler, &handler)))
      browser->m_handler = static_cast<IDocHostUIHandler*>(handler);
  }
  HWND hwnd = CreateWindowEx(0, kClassName, "", style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                             nullptr, browser);
  if (!hwnd) {
    delete browser;  // the window never took it
    return nullptr;
  }
  return browser;
}

ZorWebBrowser::~ZorWebBrowser() {
  if (m_handler) m_handler->Release();
}

void ZorWebBrowser::Navigate(const std::string& url, DWORD flags, const std::string& targetFrame,
                             const std::vector<BYTE>& postData, const std::string& headers) {
  // An index and not a reference: an event handler may call Navigate again, and the push_back can
  // then move the entries.
  const size_t index = m_navigations.size();
  m_navigations.push_back({url, flags, targetFrame, headers, postData, false, false});
  BOOL cancel = FALSE;
  if (m_events) m_events->BeforeNavigate2(url, flags, targetFrame, postData, headers, &cancel);
  // A cancelled navigation leaves the document as it was and raises no further event.
  if (cancel) {
    m_navigations[index].cancelled = true;
    return;
  }
  std::string html;
  // Without a ':' find gives npos, npos + 1 wraps to 0 and the scheme is empty, so the address is
  // not loaded.
  const std::string scheme = Lower(url.substr(0, url.find(':') + 1));
  bool loaded = false;
  if (scheme == "res:" && Lower(url).rfind("res://", 0) == 0) {
    loaded = LoadResourcePage(url, html);
  } else if (Lower(url) == "about:blank") {
    loaded = true;
  }
  if (loaded) {
    // The new document is in place before the completion events, so their handlers can read it.
    // The former one is destroyed here, and pointers to it with it.
    m_document = std::make_unique<ZorHtmlDocument>(url, html);
    ++m_loads;
    m_navigations[index].loaded = true;
    if (m_handler) {
      DOCHOSTUIINFO info{sizeof(DOCHOSTUIINFO), 0, 0};
      m_handler->GetHostInfo(&info);
    }
  } else {
    m_document.reset();
  }
  // A loaded page raises NavigateComplete2, DownloadComplete and DocumentComplete in this order;
  // one that did not load raises DownloadComplete alone and leaves no document.
  if (loaded && m_events) m_events->NavigateComplete2(url);
  if (m_events) m_events->DownloadComplete();
  if (loaded && m_events) m_events->DocumentComplete(url);
  if (m_hwnd) InvalidateRect(m_hwnd, nullptr, TRUE);
}

std::string ZorWebBrowser::GetLocationURL() const { return m_document ? m_document->URL() : std::string(); }

bool ZorWebBrowser::ClickLink(const std::string& href) {
  if (!m_document) return false;
  const std::vector<std::string> links = m_document->Links();
  // The text must equal a collected link exactly, after its references are decoded: a page's
  // "a?x=1&amp;y=2" is clicked as "a?x=1&y=2".
  if (std::find(links.begin(), links.end(), href) == links.end()) return false;
  Navigate(href);
  return true;
}

// S_FALSE tells the caller that there is no handler to show a menu.
HRESULT ZorWebBrowser::ContextMenu(POINT point) {
  if (!m_handler) return S_FALSE;
  return m_handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &point, nullptr, nullptr);
}

void ZorWebBrowser::Paint() {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(m_hwnd, &ps);
  if (CDC* dc = CDC::FromHandle(hdc)) {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // Has to cover the whole client area, since WM_ERASEBKGND is answered without drawing. A
    // background text that is not "#rrggbb" falls back to the window colour.
    dc->FillSolidRect(client, m_document ? ColourOf(m_document->GetBgColor(), window) : window);
    if (m_document) {
      CRect text(client);
      text.DeflateRect(6, 4);
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
      // DT_NOPREFIX shows an '&' of the page as it is; otherwise it would underline the next
      // character.
      dc->DrawText(m_document->VisibleText(), &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    }
  }
  // Runs even without a CDC, as each BeginPaint needs its EndPaint.
  EndPaint(m_hwnd, &ps);
}

// --- The view ---

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() {
  // The browser lets its site go as its window goes: before the site does.
  if (m_hWnd) DestroyWindow();
}

BOOL CHtmlView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, void*) {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kClassName;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
  });
  // A class name from the caller must already be registered; only kClassName is registered here.
  if (!CWnd::Create(className ? className : kClassName, windowName, style | WS_CHILD, rect, parent, id)) return FALSE;
  if (!CreateBrowserControl(AFX_IDW_PANE_FIRST)) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

ZorWebBrowser* CHtmlView::CreateBrowserControl(UINT id) {
  if (!m_hWnd) return nullptr;
  // The site is made first because the browser queries it during Create, and m_site keeps it while
  // the browser may hold its handler.
  m_site.reset(AfxGetOccManager()->CreateSite(&m_container));
  RECT client{};
  GetClientRect(&client);
  m_pBrowserApp = ZorWebBrowser::Create(m_hWnd, client, id, WS_CHILD | WS_VISIBLE, &m_events, m_site.get());
  return m_pBrowserApp;
}

void CHtmlView::Navigate2(const std::string& url, DWORD flags, const char* targetFrame, const char* headers,
                          const void* postData, DWORD postLength) {
  // Does nothing before the browser exists or after OnDestroy. Null strings become empty ones
  // below, since a std::string can't be built from null.
  if (!m_pBrowserApp) return;
  std::vector<BYTE> post;
  if (postData && postLength)
    post.assign(static_cast<const BYTE*>(postData), static_cast<const BYTE*>(postData) + postLength);
  m_pBrowserApp->Navigate(url, flags, targetFrame ? targetFrame : "", post, headers ? headers : "");
}

ZorHtmlDocument* CHtmlView::GetHtmlDocument() const { return m_pBrowserApp ? m_pBrowserApp->GetDocument() : nullptr; }

IDispatch* CHtmlView::GetIDispatch(BOOL) { return nullptr; }

void CHtmlView::OnBeforeNavigate2(const std::string&, DWORD, const std::string&, const std::vector<BYTE>&,
                                  const std::string&, BOOL*) {}
void CHtmlView::OnNavigateComplete2(const std::string&) {}
void CHtmlView::OnDownloadComplete() {}
void CHtmlView::OnDocumentComplete(const std::string&) {}

void CHtmlView::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // WM_SIZE can arrive while the view is being created, before there is a browser to move.
  if (m_pBrowserApp) ::MoveWindow(m_pBrowserApp->GetSafeHwnd(), 0, 0, cx, cy, TRUE);
}

void CHtmlView::OnDestroy() {
  // Child windows are destroyed after the parent's WM_DESTROY, and the browser deletes itself
  // then; clearing the pointer now keeps later calls off it.
  m_pBrowserApp = nullptr;
  CWnd::OnDestroy();
}
