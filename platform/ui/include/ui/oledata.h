// Data objects and the in-process drag session in MFC's shape. A
// COleDataSource holds blocks (win/global_memory.h) by clipboard format
// (ui/clipboard.h); it goes to the clipboard (SetClipboard) or is dragged
// (DoDragDrop). A COleDropTarget registered for a window hears of a drag
// over it and may take the drop; a COleDataObject reads the data of a drag
// or of the clipboard. A drag runs on the thread that starts it, as a modal
// loop, until the button is let go over a window or Escape is pressed: the
// driver's drag (zorui::Drag, zorui::DragTo) ends it where the driver lets
// go; on a screen a person drags; headless with no driver nothing is
// dropped. Drop targets are windows of the process; the windows of one drag
// live on its thread.
#pragma once
#include <map>

#include "ui/afxwin.h"
#include "ui/clipboard.h"

using CLIPFORMAT = WORD;
using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;

class ZOR_PLATFORM_API COleDataSource {
 public:
  COleDataSource() = default;
  virtual ~COleDataSource();  // frees the blocks it still holds
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;

  // Takes the block (a second one of the format replaces the first).
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL data);
  void Empty();
  // Runs the drag: answers the effect the target took (one of `allowed`),
  // DROPEFFECT_NONE when nothing took it.
  DROPEFFECT DoDragDrop(DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        const RECT* startRect = nullptr, void* dropSource = nullptr);
  // Puts copies of its blocks on the clipboard (emptied first).
  void SetClipboard();

  bool HasFormat(CLIPFORMAT format) const;
  // The held block (still the source's), null when none.
  HGLOBAL Data(CLIPFORMAT format) const;

 private:
  std::map<CLIPFORMAT, HGLOBAL> m_data;
};

class ZOR_PLATFORM_API COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject();
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  // Reads a data source (during a drag: the dragged one).
  void Attach(const COleDataSource* source);
  // Reads the clipboard, as it is at each call.
  BOOL AttachClipboard();
  void Release();
  BOOL IsDataAvailable(CLIPFORMAT format) const;
  // A copy of the data, which the caller frees (GlobalFree); null when none.
  HGLOBAL GetGlobalData(CLIPFORMAT format) const;

 private:
  const COleDataSource* m_source = nullptr;
  bool m_clipboard = false;
};

// Key state of a drag's callbacks.
constexpr DWORD MK_SHIFT = 0x0004;
constexpr DWORD MK_CONTROL = 0x0008;

class ZOR_PLATFORM_API COleDropTarget {
 public:
  COleDropTarget() = default;
  virtual ~COleDropTarget();  // revokes
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  // Drops over the window (or a child of it without a target of its own) come here.
  BOOL Register(CWnd* wnd);
  void Revoke();

  // point: the window's client coordinates. The answers: the effect the
  // drop would take (DROPEFFECT_NONE: refused here).
  virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* wnd);
  virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);

 private:
  HWND m_hWnd = nullptr;
};

namespace zorui {
// A drag by the driver from a point of one window to a point of another
// (client coordinates each), as zorui::Drag does within one window.
ZOR_PLATFORM_API bool DragTo(HWND from, POINT fromClient, HWND to, POINT toClient);
}  // namespace zorui
