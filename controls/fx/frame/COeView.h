// COeView: the order-entry pane under the board, a form (dialog 107) that
// holds the order-entry control ZorSmOE as its child 259, made at its
// initial update with the made-in record on the view's window. It keeps the
// control in step with the board: a tile selected loads its pair and the
// price of the half clicked, the document's account goes to the control
// and the control's account to the document, the control's template
// changes reach the board control's host and its suggested height the
// frame. Without the control's window the board works on alone. Made by
// the frame's splitter, deletes itself with its window; the window's thread
// only (the control fires its events on it).
#pragma once
#include "CFXDocument.h"
#include "axhost/CAxHost.h"
#include "com/atlptr.h"
#include "com/atlsink.h"
#include "idl/zorsmoe.h"
#include "mfc/afxview.h"

class COeView : public CFormView, public IDispEventSimpleImpl<259, COeView, &DIID__DZorSmOEEvents> {
 public:
  static constexpr UINT kOrderEntryId = 259;
  static constexpr UINT kPreferencesCommand = 32770;

  COeView();
  ~COeView() override;

  CFXDocument* GetFXDocument() const { return dynamic_cast<CFXDocument*>(GetDocument()); }
  // The order entry's template; -1 while its window does not exist.
  LONG GetTemplate() const;
  // Ignored without the order entry's window.
  void SetTemplate(LONG value);
  // 0 without the order entry's window.
  LONG GetSuggestedClientHeight() const;
  // The control's IDispatch with a reference added, or null without its window.
  IDispatch* GetOEDispatch() const;
  // The control's window (the container's host window, child 259), or null.
  HWND GetOEWindow() const;

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, void* object) override;

  // The order entry's events.
  void OnAccountChangedZorsmoectrl1(IDispatch* account);
  void OnTabbingOutZorsmoectrl1(VARIANT_BOOL*) {}
  void OnSuggestedClientSizeChangedZorsmoectrl1(LONG width, LONG height);
  void OnTemplateChangedZorsmoectrl1(LONG value);

  BEGIN_SINK_MAP(COeView)
  SINK_ENTRY_DESC(259, kDisp_DZorSmOEEvents, DISPID_ZorSmOE_OnAccountChanged, OnAccountChangedZorsmoectrl1)
  SINK_ENTRY_DESC(259, kDisp_DZorSmOEEvents, DISPID_ZorSmOE_OnTabbingOut, OnTabbingOutZorsmoectrl1)
  SINK_ENTRY_DESC(259, kDisp_DZorSmOEEvents, DISPID_ZorSmOE_OnSuggestedClientSizeChanged,
                  OnSuggestedClientSizeChangedZorsmoectrl1)
  SINK_ENTRY_DESC(259, kDisp_DZorSmOEEvents, DISPID_ZorSmOE_OnTemplateChanged, OnTemplateChangedZorsmoectrl1)
  END_SINK_MAP()

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  // The control's dual interface, or null without its window.
  _DZorSmOE* OE() const;

  CAxHost m_wndOE;
  CComPtr<_DZorSmOE> m_spOE;
  bool m_bAdvised = false;
};
