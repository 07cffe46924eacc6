// CFXFrame: the forex board control's frame: its caption bar, the board
// view on top and the order-entry pane below, whose suggested height it
// keeps (0 until the pane has suggested one). Made by the framework,
// deletes itself with its window; the window's thread only.
#pragma once
#include "COeView.h"
#include "zorcommon/CAxDocFrame.h"

class CFXFrame : public CAxDocFrame {
 public:
  void RecalcLayout() override;
  LONG GetOEHeight() const { return m_lOEHeight; }
  void SetOEHeight(LONG height);
  COeView* GetOeView() const { return m_pOeView; }

 private:
  COeView* m_pOeView = nullptr;  // deletes itself with its window
  LONG m_lOEHeight = 0;
};
