// CFXView: the board's upper pane. It lays the document's tiles out in a
// grid as wide as the window, paints them through an off-screen context,
// follows the document's hints, selects a tile by click, moves the
// selection with the arrow keys and removes the selected tile with
// Ctrl+Delete, and opens, adds and removes boards from its context menu.
// Made by its frame, deletes itself with its window; the
// window's thread only.
#pragma once
#include <string>
#include <vector>

#include "CFXDocument.h"
#include "CFXPrefs.h"
#include "mfc/afxview.h"

class CFXView : public CView {
 public:
  CFXView() = default;

  CFXDocument* GetFXDocument() const { return static_cast<CFXDocument*>(GetDocument()); }
  CFXItem* CurItem() const { return GetFXDocument() ? GetFXDocument()->GetSelected() : nullptr; }
  const CFXPrefs& Look() const { return m_look; }
  CSize TileSize() const { return m_tile; }
  // The board's size as last laid out.
  CSize BoardSize() const { return m_board; }

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, void* object) override;
  void OnDraw(CDC* dc) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Reloads the look and lays the board out again.
  void Prefs_OnPrefsChanged();
  void ReCalcSize();
  void DrawFXItem(CFXItem* item);
  // The context menu at a screen point ((-1, -1): from the keyboard, at the
  // selected tile); runs the command picked.
  void OnContextMenu(CWnd* wnd, CPoint point);
  // The menu's commands; FALSE for an id that is none of them.
  BOOL OnFXCommand(UINT id);

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CFXPrefs m_look;
  CSize m_tile, m_board;
  CPoint m_down;
  std::vector<std::string> m_boardNames;  // refreshed each time the menu opens
};
