// Property pages of OLE objects and the frame that shows them: a page is a
// COM object (IPropertyPage) made by class id through the registry, that
// edits the objects it is given in a child window of the frame; the frame
// (OleCreatePropertyFrame) is a modal dialog with a tab per page and OK,
// Cancel and Apply. Apartment-threaded: pages and frame live on the thread
// that runs the frame.
#pragma once
#include <string>

#include "com/dispatch.h"
#include "com/objbase.h"
#include "ui/geometry.h"
#include "win/message.h"
#include "win/wintypes.h"

// Flags of IPropertyPageSite::OnStatusChange.
constexpr DWORD PROPPAGESTATUS_DIRTY = 0x1;
constexpr DWORD PROPPAGESTATUS_VALIDATE = 0x2;

// The frame's own controls.
constexpr int ID_PROPFRAME_TABS = 0x3020;
constexpr int ID_APPLY_NOW = 0x3021;

// What a page tells the frame of itself. size: the page's area in dialog
// units of the frame's font (the frame lays its dialog out in them).
struct PROPPAGEINFO {
  ULONG cb = sizeof(PROPPAGEINFO);
  std::string title;
  SIZE size{0, 0};
};

// The frame's side of one page.
struct IPropertyPageSite : IUnknown {
  // The page changed (PROPPAGESTATUS_DIRTY: it has edits not applied yet).
  virtual HRESULT OnStatusChange(DWORD flags) = 0;

 protected:
  ~IPropertyPageSite() = default;
};
ZOR_DEFINE_IID(IPropertyPageSite, "B196B28C-BAB4-101A-B69C-00AA00341D07");

struct IPropertyPage : IUnknown {
  virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
  // Makes the page's window, a child of `parent` at `rect` (parent's client
  // coordinates), hidden until Show.
  virtual HRESULT Activate(HWND parent, const RECT* rect, BOOL modal) = 0;
  // The page's window goes (edits not applied are lost).
  virtual HRESULT Deactivate() = 0;
  virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
  // The objects the page edits (count 0: none; it lets go of the last ones).
  virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
  virtual HRESULT Show(UINT cmdShow) = 0;
  // S_OK when the page has edits not applied, S_FALSE otherwise.
  virtual HRESULT IsPageDirty() = 0;
  // Writes the page's edits to its objects.
  virtual HRESULT Apply() = 0;

 protected:
  ~IPropertyPage() = default;
};
ZOR_DEFINE_IID(IPropertyPage, "B196B28D-BAB4-101A-B69C-00AA00341D07");

// Runs the property frame owned by `owner` over `objects`, with a tab per
// page of `pages`, each made by class id. The caption is "<caption>
// Properties". S_OK once the frame ends (whether by OK or Cancel); the
// error of the first page that cannot be made or given the objects, before
// anything shows; E_INVALIDARG without objects or pages.
ZOR_PLATFORM_API HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, const char* caption, ULONG objectCount,
                                                IUnknown** objects, ULONG pageCount, const CLSID* pages, DWORD lcid,
                                                DWORD reserved, void* reserved2);
