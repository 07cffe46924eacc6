// CFXFrame: the forex board control's frame: its caption bar over a locked
// splitter of two rows, the board view (pane 0, 0: the active view) over the
// order-entry view (pane 1, 0). It keeps the order entry's height: 0 until
// the order entry has suggested one at a layout, then what its size reports
// say. Made by the framework, deletes itself with its window; the window's
// thread only.
#pragma once
#include "COeView.h"
#include "zorcommon/CAxDocFrame.h"
#include "zorcommon/CQrxSplitterWnd.h"

class CFXFrame : public CAxDocFrame {
 public:
  BOOL OnCreateClient(CREATESTRUCT* create, CCreateContext* context) override;
  void RecalcLayout() override;
  LONG GetOEHeight() const { return m_lOEHeight; }
  void SetOEHeight(LONG height);
  // The order-entry view, or null when it could not be made.
  COeView* GetOeView() const;
  CQrxSplitterWnd& GetSplitter() { return m_wndSplitter; }

 private:
  CQrxSplitterWnd m_wndSplitter;
  LONG m_lOEHeight = 0;
};
