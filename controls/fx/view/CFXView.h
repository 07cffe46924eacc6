// CFXView: the board's upper pane. It lays the document's tiles out in a
// grid as wide as the window, paints them through an off-screen context,
// follows the document's hints, selects a tile by click, moves the
// selection with the arrow keys and removes the selected tile with
// Ctrl+Delete, scrolls (a vertical scroll bar while the tiles do not fit,
// the mouse wheel unless Shift or Ctrl is held, and to the selected tile),
// moves a tile dragged with the mouse (the mouse captured, a
// marker where it would land; dragged out of the board it becomes a drag of
// its symbol), types new symbols and changes a tile's in an in-place
// editor that offers the forex symbols entered before (Enter keeps, Escape
// gives up), adds a symbol dragged in from another window and takes an
// account dropped on it as the board's, and opens,
// adds, renames and removes boards from its context menu.
// The tiles' rectangles are in document coordinates (the board scrolled
// away above the client counts). Made by its frame, deletes itself with
// its window; the window's thread only.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CFXDocument.h"
#include "CPrefsSink2.h"
#include "CFXPrefs.h"
#include "FXBoardLayout.h"
#include "mfc/afxview.h"
#include "ui/oledata.h"
#include "zorcommon/CDividerWnd.h"

class CFXView : public CScrollView, public PrefsEvents {
 public:
  // Hears of preference changes from the thread's preferences object (a
  // box says when it cannot).
  CFXView();
  ~CFXView() override;

  CFXDocument* GetFXDocument() const { return static_cast<CFXDocument*>(GetDocument()); }
  CFXItem* CurItem() const { return GetFXDocument() ? GetFXDocument()->GetSelected() : nullptr; }
  const CFXPrefs& Look() const { return m_look; }
  CSize TileSize() const { return m_tile; }
  // The board's size as last laid out.
  CSize BoardSize() const { return m_board; }
  // The tiles' rectangles are in document coordinates: client coordinates
  // less the viewport origin, the negated scroll position.
  CPoint GetViewportOrg() const;
  CPoint ToDocument(CPoint client) const;
  CRect ToClient(CRect document) const;
  // Scrolls the least that shows the whole tile.
  void EnsureItemVisible(CFXItem* item);

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, void* object) override;
  void OnDraw(CDC* dc) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Reloads the look and lays the board out again.
  void Prefs_OnPrefsChanged() override;
  void ReCalcSize();
  void DrawFXItem(CFXItem* item);
  // The context menu at a screen point ((-1, -1): from the keyboard, at the
  // selected tile); runs the command picked.
  void OnContextMenu(CWnd* wnd, CPoint point);
  BOOL IsDragging() const { return m_bDragging; }
  // Where the dragged tile would land now (no move: none).
  const FXDropPlace& DropPlace() const { return m_drop; }
  CDividerWnd& DropMarker() { return m_marker; }
  // The module's cursor of a tile dragged in the board.
  static constexpr int kDragCursor = 271;
  // The menu's commands; FALSE for an id that is none of them.
  BOOL OnFXCommand(UINT id);
  // Asks for the board's new name and renames it.
  void RenameBoard();
  // The in-place symbol editor: a new symbol typed over a placeholder tile
  // (before `before`, or at the end), or a tile's symbol changed.
  BOOL IsEditing() const;
  void InsertSymbol(CFXItem* before);
  void EditItem(CFXItem* item);
  // Closes the editor without a result and drops the placeholder.
  void HideEdit();
  CEdit& Editor() { return m_edit; }
  static constexpr int kEditorId = 32;

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CFXPrefs m_look;
  // Subscribed to OnPrefsChanged only, from construction until the window goes.
  std::unique_ptr<CPrefsSink2<CFXView>> m_pPrefsSink;
  CComPtr<IZorPrefs> m_spAdvisedPrefs;
  void UnadvisePrefs();
  CSize m_tile, m_board;
  // Ends a drag in the board, moving the tile where it was let go.
  void EndDrag();
  // Shows the drop marker where the dragged tile would land, or hides it.
  void PlaceMarker();
  CPoint m_dragPoint;  // where the mouse was last during a drag (document coordinates)
  void OpenEditor(CFXItem* item, const std::string& text);
  // Enter in the editor: the symbol typed is added or replaces the tile's.
  void EndEdit();
  CEdit m_edit;  // made at the initial update
  CComPtr<IZorAutoComplete> m_spAutoComplete;  // the forex symbols entered before
  CFXItem* m_pEditItem = nullptr;  // the tile whose symbol changes; null for a new one

  CPoint m_down;  // client coordinates
  BOOL m_bDragging = FALSE;
  bool m_bLayingOut = false, m_bLayoutAgain = false;
  FXDropPlace m_drop;
  CDividerWnd m_marker;  // made on the first drag
  std::vector<std::string> m_boardNames;  // refreshed each time the menu opens

  // Drops of a symbol not yet on the board add its tile; an account dropped
  // becomes the board's.
  class DropTarget : public COleDropTarget {
   public:
    explicit DropTarget(CFXView* view) : m_view(view) {}
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

   private:
    // The dragged symbol when it is one the board does not show yet.
    bool NewSymbol(COleDataObject* data, std::string& symbol) const;
    CFXView* m_view;
  };
  DropTarget m_dropTarget{this};
  bool m_dropRegistered = false;
};
