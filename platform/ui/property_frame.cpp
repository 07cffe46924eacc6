/*
 * Shows the property pages of a set of objects in one modal dialog, with a tab for each page and
 * OK, Cancel and Apply below. OleCreatePropertyFrame creates the pages, gives them the objects and
 * sizes the dialog for the largest page, then connects each page to the frame's site and runs the
 * dialog. The dialog activates the pages while it initialises and afterwards shows the one whose
 * tab is selected. Both sides work on the same vector of pages, which the function owns and the
 * dialog refers to. Edits reach the objects through the pages' own Apply, and once the dialog has
 * closed the pages are detached from site and objects.
 */
#include <algorithm>
#include <vector>

#include "com/atlptr.h"
#include "ui/afxwin.h"
#include "ui/controls.h"
#include "ui/olepropframe.h"
#include "ui/tabctrl.h"

namespace {
// FrameTemplate sizes the dialog with these values and OnInitDialog places the pages with them, so
// a change here moves both together.
constexpr int kMargin = 7;      // dialog units
constexpr int kTabHeader = 14;  // the tabs' row above the page area
constexpr int kInset = 4;       // the page area inside the tab control's frame
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

// One page as the frame holds it; its site lives with the frame.
struct FramePage;

// The callback through which a page reports edits. It is a member of the frame and is not
// reference counted: AddRef and Release return fixed numbers and never delete it.
class PageSite final : public IPropertyPageSite {
 public:
  explicit PageSite(CWnd* frame) : m_frame(frame) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IPropertyPageSite) {
      *ppv = static_cast<IPropertyPageSite*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The frame outlives every page's hold on its site.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT OnStatusChange(DWORD flags) override {
    // The window test matters because pages receive the site before DoModal has created the
    // dialog.
    if ((flags & PROPPAGESTATUS_DIRTY) && m_frame->m_hWnd)
      if (CWnd* apply = m_frame->GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(TRUE);
    return S_OK;
  }

 private:
  CWnd* m_frame;
};

// window stays null for a page that failed to activate and is cleared again on deactivation; the
// code tests it before showing, applying or deactivating a page.
struct FramePage {
  CComPtr<IPropertyPage> page;
  PROPPAGEINFO info;
  HWND window = nullptr;  // the page's window once active
};

// The pages vector is held by reference, so it must outlive the frame and must not be resized
// while the dialog runs.
class PropertyFrame final : public CDialog {
 public:
  PropertyFrame(const ZorDialogTemplate& t, CWnd* owner, std::vector<FramePage>& pages, SIZE area)
      : CDialog(t, owner), m_pages(pages), m_area(area), m_site(this) {}

  PageSite* Site() { return &m_site; }

 protected:
  BOOL OnInitDialog() override {
    // Lets keyboard navigation go into the page windows, which are children with controls of their
    // own.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    HWND tabs = ::GetDlgItem(m_hWnd, ID_PROPFRAME_TABS);
    // In dialog units until MapDialogRect turns it into pixels. A 200 by 100 area becomes left 11,
    // top 25, right 211, bottom 125.
    RECT area{kMargin + kInset, kMargin + kTabHeader + kInset, kMargin + kInset + m_area.cx,
              kMargin + kTabHeader + kInset + m_area.cy};
    MapDialogRect(m_hWnd, &area);
    // The first page goes to the top and each later one directly behind the page before it, so the
    // stacking follows the page order.
    HWND after = HWND_TOP;
    for (size_t i = 0; i < m_pages.size(); ++i) {
      FramePage& p = m_pages[i];
      std::string title = p.info.title;
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = title.data();
      // The tab is added before activation is tried, so tab numbers match positions in m_pages
      // even when a page fails and is skipped.
      if (tabs) ::SendMessage(tabs, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
      // Activate does not hand back the window it creates, so it is found by comparing the frame's
      // children before and after. If several are new, the last in the list is taken.
      std::vector<HWND> before = Children();
      if (FAILED(p.page->Activate(m_hWnd, &area, TRUE))) continue;
      for (HWND child : Children())
        if (std::find(before.begin(), before.end(), child) == before.end()) p.window = child;
      // The pages lie over the tabs' frame and come first in the keyboard's
      // order, before the tabs and the buttons.
      if (p.window) ::SetWindowPos(p.window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      if (p.window) after = p.window;
    }
    ShowPage(0);
    if (!m_pages.empty() && m_pages[0].window)
      if (HWND first = GetNextDlgTabItem(m_pages[0].window, nullptr, FALSE)) {
        ::SetFocus(first);
        // FALSE tells the dialog manager that the focus is already set; with TRUE it would move it
        // to its own choice.
        return FALSE;
      }
    return TRUE;
  }

  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!hdr || hdr->idFrom != static_cast<UINT_PTR>(ID_PROPFRAME_TABS) || hdr->code != TCN_SELCHANGE) return FALSE;
    ShowPage(static_cast<int>(SendDlgItemMessage(m_hWnd, ID_PROPFRAME_TABS, TCM_GETCURSEL, 0, 0)));
    *result = 0;
    return TRUE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Apply writes the edits and leaves the dialog open. Other commands, OK and Cancel among them,
    // go to CDialog.
    if ((wParam & 0xFFFF) == static_cast<WPARAM>(ID_APPLY_NOW) && ((wParam >> 16) & 0xFFFF) == BN_CLICKED) {
      ApplyAll();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

  void OnOK() override {
    if (ApplyAll()) EndDialog(IDOK);
  }

  // The pages' windows go before the frame's, while the pages can still
  // read them.
  void OnDestroy() override {
    // Clearing window along with Deactivate keeps later calls from reaching a page whose window is
    // gone.
    for (FramePage& p : m_pages)
      if (p.window) p.page->Deactivate(), p.window = nullptr;
    CDialog::OnDestroy();
  }

 private:
  std::vector<HWND> Children() const {
    std::vector<HWND> out;
    for (HWND w = ::GetWindow(m_hWnd, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
    return out;
  }

  // The other pages are hidden before the chosen one is shown. An index outside the list, such as
  // -1 for no selected tab, hides them all.
  void ShowPage(int index) {
    for (size_t i = 0; i < m_pages.size(); ++i)
      if (static_cast<int>(i) != index && m_pages[i].window) m_pages[i].page->Show(SW_HIDE);
    if (index >= 0 && static_cast<size_t>(index) < m_pages.size() && m_pages[static_cast<size_t>(index)].window)
      m_pages[static_cast<size_t>(index)].page->Show(SW_SHOW);
  }

  // Every page with edits writes them; a page that refuses keeps the frame open.
  bool ApplyAll() {
    // A failure does not stop the loop, so the remaining pages still apply. IsPageDirty is
    // compared with S_OK because S_FALSE, meaning no edits, is a success code too. Apply is greyed
    // out again only if no page failed.
    bool all = true;
    for (FramePage& p : m_pages)
      if (p.window && p.page->IsPageDirty() == S_OK && FAILED(p.page->Apply())) all = false;
    if (all)
      if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
    return all;
  }

  std::vector<FramePage>& m_pages;
  SIZE m_area;
  PageSite m_site;
};

// All in dialog units. A 200 by 100 area gives tabs of 208 by 122, a dialog 222 wide and 157 high,
// and buttons at x 57, 111 and 165, the last ending at the right margin. For narrow pages the
// button row sets the width, at least 158 + 14 = 172.
ZorDialogTemplate FrameTemplate(const std::string& caption, SIZE area) {
  const int tabsWidth = area.cx + 2 * kInset;
  const int tabsHeight = area.cy + kTabHeader + 2 * kInset;
  const int buttonsWidth = 3 * kButtonWidth + 2 * kButtonGap;
  const int width = std::max(tabsWidth, buttonsWidth) + 2 * kMargin;
  const int buttonsY = kMargin + tabsHeight + kMargin;
  ZorDialogTemplate t{0, caption, width, buttonsY + kButtonHeight + kMargin, {}};
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  ZorControlTemplate tabs = ZorControlAt(ZorControlKind::Custom, ID_PROPFRAME_TABS, "", kMargin, kMargin,
                                         width - 2 * kMargin, tabsHeight, WS_TABSTOP);
  tabs.className = WC_TABCONTROL;
  tabs.group = true;
  t.controls.push_back(tabs);
  int x = width - kMargin - buttonsWidth;
  t.controls.push_back(ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", x, buttonsY, kButtonWidth, kButtonHeight));
  x += kButtonWidth + kButtonGap;
  t.controls.push_back(
      ZorControlAt(ZorControlKind::PushButton, IDCANCEL, "Cancel", x, buttonsY, kButtonWidth, kButtonHeight));
  x += kButtonWidth + kButtonGap;
  ZorControlTemplate apply =
      ZorControlAt(ZorControlKind::PushButton, ID_APPLY_NOW, "&Apply", x, buttonsY, kButtonWidth, kButtonHeight);
  // Starts disabled; a page reporting itself dirty through PageSite enables it.
  apply.disabled = true;
  t.controls.push_back(apply);
  return t;
}
}  // namespace

HRESULT OleCreatePropertyFrame(HWND owner, UINT, UINT, const char* caption, ULONG objectCount, IUnknown** objects,
                               ULONG pageCount, const CLSID* pages, DWORD, DWORD, void*) {
  if (objectCount == 0 || !objects || pageCount == 0 || !pages) return E_INVALIDARG;
  std::vector<FramePage> made(pageCount);
  SIZE area{0, 0};
  for (ULONG i = 0; i < pageCount; ++i) {
    HRESULT hr = ::CoCreateInstance(pages[i], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                                    reinterpret_cast<void**>(&made[i].page.p));
    // A success code with a null pointer is turned into an error, since the next step calls
    // through the pointer.
    if (SUCCEEDED(hr) && !made[i].page) hr = E_NOINTERFACE;
    if (SUCCEEDED(hr)) hr = made[i].page->SetObjects(objectCount, objects);
    if (SUCCEEDED(hr)) hr = made[i].page->GetPageInfo(&made[i].info);
    if (FAILED(hr)) {
      // Page i is included because it may already hold the objects when a later step fails. The
      // null test covers a page that was never created.
      for (ULONG j = 0; j <= i; ++j)
        if (made[j].page) made[j].page->SetObjects(0, nullptr);
      return hr;
    }
    area.cx = std::max(area.cx, made[i].info.size.cx);
    area.cy = std::max(area.cy, made[i].info.size.cy);
  }
  std::string title = std::string(caption ? caption : "") + " Properties";
  PropertyFrame frame(FrameTemplate(title, area), owner ? CWnd::FromHandle(owner) : nullptr, made, area);
  // Must come before DoModal, which activates the pages while the dialog initialises.
  for (FramePage& p : made) p.page->SetPageSite(frame.Site());
  const INT_PTR result = frame.DoModal();
  for (FramePage& p : made) {
    // The site lives inside frame, so each page has to let go of it before frame is destroyed.
    p.page->SetPageSite(nullptr);
    p.page->SetObjects(0, nullptr);
  }
  // Cancel also returns S_OK; E_FAIL means that the dialog itself could not be run.
  return result == -1 ? E_FAIL : S_OK;
}
