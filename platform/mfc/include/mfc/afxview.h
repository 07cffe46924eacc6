// Views and frames in MFC's shape: a CView shows its document in a child
// window and hears of its changes (OnUpdate); a CFormView is a view made
// from a dialog template (its controls are the template's, the dialog
// manager moves the focus among them); a CFrameWnd holds the active view.
// A view is deleted with its window (PostNcDestroy), as MFC's views are. All
// on the owner thread of their windows.
#pragma once
#include "mfc/afxdoc.h"
#include "ui/afxwin.h"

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

class ZOR_PLATFORM_API CFormView : public CView {
 public:
  explicit CFormView(const ZorDialogTemplate& resource) : m_resource(resource) {}
  // The template's controls in a child dialog window of `parent` at `rect`'s corner.
  BOOL Create(CWnd* parent, const RECT& rect, UINT id) override;
  void OnInitialUpdate() override;  // data exchange into the controls, then the view's
  const ZorDialogTemplate& Resource() const { return m_resource; }
  // The scroll sizes of the form (it does not scroll here); 0 x 0 at first.
  void SetScrollSizes(int mapMode, SIZE total) {
    m_nMapMode = mapMode;
    m_totalSize = total;
  }
  SIZE GetTotalSize() const { return m_totalSize; }
  int GetMapMode() const { return m_nMapMode; }

 private:
  static INT_PTR FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  ZorDialogTemplate m_resource;
  int m_nMapMode = 0;  // 0: no scroll sizes yet
  SIZE m_totalSize{0, 0};
};


class ZOR_PLATFORM_API CFrameWnd : public CWnd {
 public:
  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view) { m_pActiveView = view; }
  // Places the active view in the frame's client area (below what the frame draws itself).
  virtual void RecalcLayout();

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  // The part of the client area the view gets.
  virtual RECT ViewRect();

 private:
  CView* m_pActiveView = nullptr;
};
