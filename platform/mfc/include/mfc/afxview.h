// Views and frames in MFC's shape: a CView shows its document in a child
// window and hears of its changes (OnUpdate); a CScrollView is a view that
// scrolls; a CFormView is a scroll view made from a dialog template (its
// controls are the template's, the dialog manager moves the focus among
// them); a CFrameWnd holds the active view.
// A view is deleted with its window (PostNcDestroy), as MFC's views are. All
// on the owner thread of their windows.
#pragma once
#include <functional>

#include "mfc/afxdoc.h"
#include "ui/afxwin.h"

struct CPrintInfo;  // no view prints here
class CView;
class CFrameWnd;

// What a frame's client windows are made of: the view to make (MFC named
// its runtime class; here a function makes one) and the document it shows.
struct CCreateContext {
  std::function<CView*()> m_pNewViewClass;
  CDocument* m_pCurrentDoc = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// A view of the context's kind joined to its document, made as child `id`
// of `parent` at `rect` (owned by its window from then on); null, nothing
// left, when it cannot be made.
ZOR_PLATFORM_API CView* ZorCreateViewFromContext(CCreateContext* context, CWnd* parent, const RECT& rect, UINT id);

class ZOR_PLATFORM_API CView : public CWnd {
 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // Joins the document (the frame's creation does it).
  void SetDocument(CDocument* document);
  // A child window of `parent` filling `rect`.
  virtual BOOL Create(CWnd* parent, const RECT& rect, UINT id);
  // Once the view is made and joined: OnUpdate(nullptr, 0, nullptr).
  virtual void OnInitialUpdate();
  // The document changed; the default repaints.
  virtual void OnUpdate(CView* sender, LPARAM hint, void* object);
  // A keyboard message for the view or a window in it, before the dialog
  // manager and the window see it; TRUE when taken.
  BOOL PreTranslateMessage(MSG* msg) override;
  // The context a paint hands OnDraw, made ready for the view's own
  // coordinates; the default does nothing.
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
  virtual void OnDraw(CDC* dc);
  // Focus arrives at / leaves the view's window.
  virtual void OnSetFocus(CWnd* old);
  virtual void OnKillFocus(CWnd* next);

 protected:
  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  CDocument* m_pDocument = nullptr;
};

// A view larger than its window: it keeps a total size (MM_TEXT, pixels),
// a page and a line, shows a window scroll bar on each side whose total
// exceeds the client area, and scrolls by the bars' moves and the wheel
// (three lines a notch, at most a page; not with Shift or Control held),
// moving its child windows with it. Drawing is in the view's coordinates:
// OnPrepareDC moves the viewport origin to the negated scroll position.
class ZOR_PLATFORM_API CScrollView : public CView {
 public:
  // A page or line of 0 x 0: a tenth of the total, a tenth of the page.
  static const SIZE sizeDefault;
  void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
  SIZE GetTotalSize() const { return m_totalDev; }
  // 0 until scroll sizes are set.
  int GetMapMode() const { return m_nMapMode; }
  void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
  // The point of the view at the client area's top-left.
  CPoint GetScrollPosition() const;
  CPoint GetDeviceScrollPosition() const;
  // Scrolls to show `point` at the top-left, as near as the total allows.
  void ScrollToPosition(POINT point);
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  // A scroll code of each bar (low byte horizontal, high byte vertical;
  // 0xFF: none) and a thumb's position: scrolls (or, without doScroll,
  // only answers whether it would).
  virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
  // Scrolls by a distance, cut at the total's ends; FALSE when it cannot move.
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE);

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  // Only the view's own bars scroll it; a control's moves are its own.
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  // The bars shown where the total exceeds the client area, their ranges,
  // pages and positions, the position kept inside the total.
  void UpdateBars();

 private:
  void ScrollToDevicePosition(POINT point);
  int m_nMapMode = 0;
  SIZE m_totalDev{0, 0}, m_pageDev{0, 0}, m_lineDev{0, 0};
  bool m_bInsideUpdate = false;
};

class ZOR_PLATFORM_API CFormView : public CScrollView {
 public:
  explicit CFormView(const ZorDialogTemplate& resource) : m_resource(resource) {}
  // The template's controls in a child dialog window of `parent` at
  // `rect`'s corner; the form's size is its scroll size, so a window
  // smaller than the form scrolls.
  BOOL Create(CWnd* parent, const RECT& rect, UINT id) override;
  void OnInitialUpdate() override;  // data exchange into the controls, then the view's
  const ZorDialogTemplate& Resource() const { return m_resource; }

 private:
  static INT_PTR FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  ZorDialogTemplate m_resource;
};


class ZOR_PLATFORM_API CFrameWnd : public CWnd {
 public:
  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view) { m_pActiveView = view; }
  // Makes the frame's client windows once the frame's window exists; the
  // default makes the context's view as the first pane filling the view
  // area and makes it the active view. FALSE: the frame cannot be used.
  virtual BOOL OnCreateClient(CREATESTRUCT* create, CCreateContext* context);
  // The initial update of every view in the frame, in window order.
  void InitialUpdateFrame();
  // Places the first pane (the active view when it is the frame's child,
  // else the frame's child AFX_IDW_PANE_FIRST) in the frame's client area,
  // below what the frame draws itself.
  virtual void RecalcLayout();

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  // The part of the client area the view gets.
  virtual RECT ViewRect();

 private:
  CView* m_pActiveView = nullptr;
};
