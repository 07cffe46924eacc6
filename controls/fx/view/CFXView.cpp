/*
 * Shows a board of forex tiles in a scrolling window and turns mouse, keyboard, menu and drop
 * input into calls on the document, which owns the tiles. The document's changes come back through
 * OnUpdate as hints, and the view answers by laying out again, scrolling or invalidating a tile.
 * Tiles are placed in document coordinates, so mouse points are converted before a tile is looked
 * up and tile rectangles before they reach the window. One edit control serves both new and
 * existing symbols; m_pEditItem tells the two apart.
 */
#include "CFXView.h"

#include <strings.h>

#include <algorithm>

#include "CZorFXCtrl.h"
#include "FXBoardLayout.h"
#include "FXBoardMenu.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "ui/cursor.h"
#include "zorcommon/DragDropAccount.h"
#include "zorcommon/DragDropSymbol.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMemDC.h"
#include "zorcommon/CRenameDlg.h"
#include "zorcommon/SymbolAutoComplete.h"

// The sink is kept only if the advise succeeds. m_spAdvisedPrefs holds the very object advised, so
// that the unadvise goes to it even if the shared pointers have changed by then. Without
// preferences the view warns and carries on without their events.
CFXView::CFXView() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  IZorPrefs* prefs = shared ? shared->m_spPrefs.p : nullptr;
  m_pPrefsSink = std::make_unique<CPrefsSink2<CFXView>>(this, FALSE);
  if (prefs && SUCCEEDED(m_pPrefsSink->DispEventAdvise(prefs))) {
    m_spAdvisedPrefs = prefs;
    m_pPrefsSink->AddEvent(DISPID_Prefs_OnPrefsChanged);
  } else {
    m_pPrefsSink.reset();
    CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(), "CFXView: warning: failed to Advise Prefs events",
                                MB_OK | MB_ICONWARNING, 0, 0, nullptr);
  }
}

CFXView::~CFXView() { UnadvisePrefs(); }

void CFXView::OnDestroy() {
  CScrollView::OnDestroy();
  UnadvisePrefs();
}

// Runs from OnDestroy and again from the destructor; the second call finds no sink and does
// nothing.
void CFXView::UnadvisePrefs() {
  if (m_pPrefsSink && m_spAdvisedPrefs) m_pPrefsSink->DispEventUnadvise(m_spAdvisedPrefs);
  m_pPrefsSink.reset();
  m_spAdvisedPrefs.Release();
}

void CFXView::OnInitialUpdate() {
  m_spAutoComplete = SymbolAutoCompleteList(CActiveXDocControl::tsm_ComPtrs, acFXSymbols);
  CScrollView::OnInitialUpdate();
  SetScrollSizes(MM_TEXT, CSize(100, 100));
  // The flag keeps a repeated initial update from registering the window twice; the editor below
  // is guarded by its window handle in the same way.
  if (!m_dropRegistered && !(m_dropRegistered = m_dropTarget.Register(this) != FALSE))
    CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(), "Could not register as drag/drop target",
                                MB_OK | MB_ICONWARNING, 0, 0, nullptr);
  Prefs_OnPrefsChanged();
  if (!m_edit.m_hWnd)
    m_edit.Create(WC_EDIT, "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, CRect(0, 0, 0, 0), this, kEditorId);
}

// TRUE for a dragged symbol that the board does not have yet, so a pair already shown gets the
// no-drop cursor.
bool CFXView::DropTarget::NewSymbol(COleDataObject* data, std::string& symbol) const {
  // A pair's symbol is seven characters; the buffer bounds what is read.
  char buffer[16];
  if (!GetDragDropSymbol(data, ZOR_DRAG_ANY_FORMAT, buffer, sizeof buffer)) return false;
  CFXDocument* doc = m_view->GetFXDocument();
  symbol = buffer;
  return doc && !doc->HasSymbol(symbol);
}

// An account or a new symbol is welcome. The answer does not depend on the pointer's place, which
// is why OnDragOver can simply ask again.
DROPEFFECT CFXView::DropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) {
  std::string dropped;
  return GetDragDropAccount(data, dropped) || NewSymbol(data, dropped) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CFXView::DropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) {
  return OnDragEnter(wnd, data, keyState, point);
}

BOOL CFXView::DropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) {
  std::string account;
  if (GetDragDropAccount(data, account)) {
    // The board shows that account's positions from now on.
    if (CFXDocument* doc = m_view->GetFXDocument()) doc->SetAccountSemiDelimited(account.c_str());
    return TRUE;
  }
  std::string symbol;
  if (!NewSymbol(data, symbol)) return FALSE;
  // The document may still refuse it (not a forex pair) with a box of its own.
  m_view->GetFXDocument()->AddSymbol(symbol);
  return TRUE;
}

// Fonts and switches decide the tile size, so a layout follows each change. Without shared
// preferences the look stays as it was and the layout still runs.
void CFXView::Prefs_OnPrefsChanged() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  if (shared && shared->m_spPrefs) m_look.SetPrefs(shared->m_spPrefs);
  ReCalcSize();
}

void CFXView::ReCalcSize() {
  CFXDocument* doc = GetFXDocument();
  if (!doc || !m_hWnd) return;
  // The scroll bar that comes or goes with the new size changes the
  // client's width, and so the columns: that size change is laid out here
  // again, after this pass, rather than inside it.
  if (m_bLayingOut) {
    m_bLayoutAgain = true;
    return;
  }
  m_bLayingOut = true;
  // A layout may show a scroll bar, which narrows the client, which may change the columns and
  // hide the bar again. Three passes bound that, where a loop until nothing changes might never
  // end.
  for (int pass = 0; pass < 3; ++pass) {
    m_bLayoutAgain = false;
    {
      CClientDC dc(this);
      m_look.GetItemSize(m_tile, dc);
    }
    CRect client;
    GetClientRect(&client);
    m_board = FXPlaceTiles(*doc, m_tile, client.Width());
    SetScrollSizes(MM_TEXT, m_board);
    // m_bLayoutAgain was set during SetScrollSizes if that call resized the window and OnSize came
    // back into ReCalcSize.
    if (!m_hWnd || !m_bLayoutAgain) break;
  }
  m_bLayingOut = false;
  // A drag under way goes on over the tiles where they are now.
  if (m_bDragging && CurItem() && m_drop.move) m_drop = FXDropTarget(*doc, *CurItem(), m_dragPoint);
  PlaceMarker();
  Invalidate();
}

CPoint CFXView::GetViewportOrg() const {
  const CPoint at = GetDeviceScrollPosition();
  return CPoint(-at.x, -at.y);
}

// Scrolled down by 40 the origin is (0, -40), so the client point (10, 5) is the document point
// (10, 45). ToClient goes the other way.
CPoint CFXView::ToDocument(CPoint client) const {
  const CPoint origin = GetViewportOrg();
  return CPoint(client.x - origin.x, client.y - origin.y);
}

CRect CFXView::ToClient(CRect document) const {
  const CPoint origin = GetViewportOrg();
  document.OffsetRect(origin.x, origin.y);
  return document;
}

// Scrolls by no more than is needed to bring the nearer edge into view, and not at all for a tile
// that is fully visible.
void CFXView::EnsureItemVisible(CFXItem* item) {
  if (!item || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const CRect r = ToClient(item->m_rect);
  if (r.top < client.top)
    OnScrollBy(CSize(0, r.top - client.top));
  else if (r.bottom > client.bottom)
    OnScrollBy(CSize(0, r.bottom - client.bottom));
}

// `object` is a tile for the selection and item hints and goes unused for the others. It may be
// null, which both helpers ignore.
void CFXView::OnUpdate(CView*, LPARAM hint, void* object) {
  auto* item = static_cast<CFXItem*>(object);
  switch (hint) {
    case FXHINT_LAYOUT:
      ReCalcSize();
      break;
    case FXHINT_SELECTION:
      // Scrolling comes first, because DrawFXItem converts the tile's place with the scroll
      // position of that moment.
      EnsureItemVisible(item);
      DrawFXItem(item);
      break;
    case FXHINT_ITEM:
      DrawFXItem(item);
      break;
    case FXHINT_PREFS:
      Prefs_OnPrefsChanged();
      break;
    default:
      break;
  }
}

void CFXView::OnDraw(CDC* dc) {
  CFXDocument* doc = GetFXDocument();
  if (!doc) return;
  CMemDC memory(dc, nullptr);
  CRect clip;
  memory.GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);
  FXDrawBoard(&memory, *doc, m_look, clip, client.Width());
}

void CFXView::DrawFXItem(CFXItem* item) {
  // The window is painted in a pass of its own, the board first and then
  // what lies over it (the editor, the drop marker): a tile drawn straight
  // onto the window would never reach the screen, or would cover the marker.
  if (!item || !m_hWnd) return;
  const CRect shown = ToClient(item->m_rect);
  InvalidateRect(&shown, FALSE);
}

void CFXView::OnSize(UINT type, int cx, int cy) {
  // A scroll bar the layout itself shows or hides leaves a symbol being typed open.
  if (!m_bLayingOut) HideEdit();
  CScrollView::OnSize(type, cx, cy);
  // While a layout is under way this only asks for another pass.
  ReCalcSize();
}

void CFXView::OnLButtonDown(UINT flags, CPoint point) {
  CFXDocument* doc = GetFXDocument();
  if (doc) {
    const CPoint at = ToDocument(point);
    CFXItem* item = doc->ItemFromPoint(at);
    if (!item) {
      // On empty space: a symbol being typed is given up, else one is started at the end.
      if (doc->HasSymbol(kFXPlaceholder))
        HideEdit();
      else
        InsertSymbol(nullptr);
    } else if (!item->IsNew()) {
      HideEdit();
      item->m_nHitPart = item->HitTest(at, m_look);
      doc->SetNextCell(item);
    }
  }
  // OnMouseMove measures from here whether the pointer has moved enough to start a drag.
  m_down = point;
  SetFocus();
  CScrollView::OnLButtonDown(flags, point);
}

void CFXView::OnLButtonDblClk(UINT flags, CPoint point) {
  CFXDocument* doc = GetFXDocument();
  const CPoint at = ToDocument(point);
  CFXItem* item = doc ? doc->ItemFromPoint(at) : nullptr;
  // 3 is kFXHitSymbol: a double click on either price half does not open the editor.
  if (item && !item->IsNew() && item->HitTest(at, m_look) == 3) EditItem(item);
  CScrollView::OnLButtonDblClk(flags, point);
}

// A drag starts once the pointer has left the pressed pixel but is still on the selected tile.
// That first move takes the capture and sets no target; later moves either look up a drop place in
// the board or, outside the window, hand the symbol over to a drag between windows.
void CFXView::OnMouseMove(UINT flags, CPoint point) {
  CFXDocument* doc = GetFXDocument();
  CFXItem* selected = CurItem();
  if (!(flags & MK_LBUTTON) || !doc || !selected || selected->IsNew()) return CScrollView::OnMouseMove(flags, point);
  const CPoint at = ToDocument(point);
  const bool starting = !m_bDragging && (point.x != m_down.x || point.y != m_down.y) && selected->m_rect.PtInRect(at);
  if (starting) m_bDragging = TRUE;
  if (!m_bDragging) return;
  // Over the view's window (its scroll bar too, and the marker in it) the drag stays in the board.
  CRect window;
  GetWindowRect(&window);
  ScreenToClient(&window);
  const bool inside = window.PtInRect(point) != FALSE;
  SetCursor(LoadCursor(nullptr, inside ? MAKEINTRESOURCE(kDragCursor) : IDC_NO));
  if (!inside) m_drop = FXDropPlace{};
  if (starting) {
    SetCapture();
    m_drop = FXDropPlace{};  // on itself: no move
  } else if (!inside) {
    // Out of the board: the tile's symbol goes on as a drag to other windows.
    const std::string symbol = selected->m_strSymbol;
    // With an empty drop place EndDrag moves no tile. It runs before DoDragDrop, which keeps
    // control until the drop, so the capture and the marker are gone by then; the symbol was
    // copied because the tile may not outlast that call.
    m_drop = FXDropPlace{};
    EndDrag();
    DoDragDrop(symbol.c_str(), nullptr);
    return;
  } else {
    m_drop = FXDropTarget(*doc, *selected, at);
  }
  m_dragPoint = at;
  if (!m_marker.m_hWnd) m_marker.Create(this, RGB(0, 255, 0), FXDropMarkerHeight(selected->m_rect.Height()));
  PlaceMarker();
}

void CFXView::PlaceMarker() {
  CFXItem* selected = CurItem();
  if (!m_marker.m_hWnd) return;
  if (!m_bDragging || !selected || !m_drop.move) return m_marker.Hide();
  const LONG half = selected->m_rect.Height() / 2;
  // The marker sits at the right edge of the tile it follows, halfway down: a right of 200, a top
  // of 80 and a height of 60 give (200, 110). Without such a tile the place is the start of the
  // first row.
  const CPoint place = m_drop.after ? CPoint(m_drop.after->m_rect.right, m_drop.after->m_rect.top + half) : CPoint(0, half);
  const CPoint origin = GetViewportOrg();
  m_marker.ShowAt(CPoint(place.x + origin.x, place.y + origin.y));
}

void CFXView::OnLButtonUp(UINT flags, CPoint point) {
  CScrollView::OnLButtonUp(flags, point);
  if (m_bDragging) EndDrag();
}

// Ends the drag and carries out the move, if there is one. The drag state is copied and cleared
// before MoveItem, so that a layout brought on by the move finds no drag to continue.
void CFXView::EndDrag() {
  if (GetCapture() == m_hWnd) ReleaseCapture();
  m_marker.Hide();
  m_bDragging = FALSE;
  m_down = CPoint(0, 0);
  const FXDropPlace drop = m_drop;
  m_drop = FXDropPlace{};
  CFXDocument* doc = GetFXDocument();
  if (drop.move && doc && CurItem()) doc->MoveItem(CurItem(), drop.after);
}

// Sees keys before the focused window does, so Return and Escape work while the editor has the
// focus. TRUE means the key is used up; other keys go on to the base class.
BOOL CFXView::PreTranslateMessage(MSG* msg) {
  CFXDocument* doc = GetFXDocument();
  CFXItem* current = CurItem();
  if (msg->message != WM_KEYDOWN || !doc) return CScrollView::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  if (IsEditing()) {
    if (key == VK_RETURN) {
      EndEdit();
      return TRUE;
    }
    // In an empty editor Right has no text to move through, so it gives up the symbol as Escape
    // does.
    if (key == VK_ESCAPE || (key == VK_RIGHT && ZorGetWindowText(m_edit.m_hWnd).empty())) {
      m_pEditItem = nullptr;
      HideEdit();
      return TRUE;
    }
    return CScrollView::PreTranslateMessage(msg);
  }
  // With no real tile selected there is nothing to edit, delete or move from; Insert and Right
  // start a new symbol at the end.
  if (!current || current->IsNew()) {
    if (key == VK_INSERT || key == VK_RIGHT) {
      InsertSymbol(nullptr);
      return TRUE;
    }
    return CScrollView::PreTranslateMessage(msg);
  }
  if (key == VK_RETURN) {
    EditItem(current);
    return TRUE;
  }
  if (key == VK_INSERT) {
    InsertSymbol(current);
    return TRUE;
  }
  if (key == VK_DELETE) {
    // Only with Ctrl held; the key is taken either way.
    if (GetKeyState(VK_CONTROL) < 0) doc->DropItem(current);
    return TRUE;
  }
  if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
    const FXKeyMove move = FXArrowTarget(*doc, *current, key);
    if (move.to) {
      doc->SetNextCell(move.to);
      return TRUE;
    }
    if (key == VK_RIGHT && current == doc->LastItem()) {
      InsertSymbol(nullptr);  // on past the last tile: a new symbol at the end
      return TRUE;
    }
  }
  return CScrollView::PreTranslateMessage(msg);
}

BOOL CFXView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  // With Shift or Ctrl held the wheel does nothing here.
  if ((flags & (MK_SHIFT | MK_CONTROL)) || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0) return FALSE;
  return CScrollView::OnMouseWheel(flags, delta, point);
}

// The position comes as two signed 16-bit halves. The casts keep the sign, so points on a screen
// left of the main one stay negative and 0xFFFF becomes the -1 that marks a menu opened from the
// keyboard.
LRESULT CFXView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                  CPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)));
    return 0;
  }
  return CScrollView::WindowProc(message, wParam, lParam);
}

void CFXView::OnContextMenu(CWnd*, CPoint point) {
  CFXDocument* doc = GetFXDocument();
  if (!doc) return;
  if (point.x == -1 && point.y == -1) {
    // From the keyboard: at the selected tile, else the board's corner.
    CFXItem* at = CurItem();
    point = at ? ToClient(at->m_rect).CenterPoint() : CPoint(0, 0);
    ClientToScreen(&point);
  } else {
    CPoint client = point;
    ScreenToClient(&client);
    // A right click selects the tile under it first, so the menu's commands act on that tile; on
    // empty space there is none to pass.
    doc->SetNextCell(doc->ItemFromPoint(ToDocument(client)));
  }
  HideEdit();
  CMenu menu;
  if (!menu.LoadMenu(FXBoardMenu())) return;
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  FXMenuState state;
  // Kept in a member because OnFXCommand turns the chosen id back into an index into this list; it
  // has to be the list the menu was filled from.
  m_boardNames = doc->StoredBoards();
  state.boards = m_boardNames;
  for (const std::string& name : m_boardNames) state.boardOpen.push_back(CZorFXCtrl::IsFXBoardOpen(name));
  if (CFXItem* selected = CurItem(); selected && !selected->IsNew()) state.selected = selected->m_strSymbol;
  LONG accounts = 0;
  if (shared && shared->m_spAccounts) shared->m_spAccounts->get_Count(&accounts);
  state.accounts = static_cast<int>(accounts);
  state.rename = true;
  state.editor = true;
  HMENU popup = FXFillBoardMenu(menu, state);
  if (!popup) return;
  CWnd* owner = GetParent() ? GetParent() : this;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, and 0 when
  // the menu is dismissed.
  const UINT command = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, owner->m_hWnd,
                       nullptr));
  if (command) OnFXCommand(command);
}

BOOL CFXView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // lParam is 0 for menus and accelerators. Notices from controls, the editor's among them, carry
  // a window handle and go to the base class.
  if (lParam == 0 && OnFXCommand(static_cast<UINT>(wParam & 0xFFFF))) return TRUE;
  return CScrollView::OnCommand(wParam, lParam);
}

// The two ranges of board names are tried before the fixed ids. TRUE means that the id belongs to
// the board, even when there was nothing to do, such as a delete without a selected tile.
BOOL CFXView::OnFXCommand(UINT id) {
  CFXDocument* doc = GetFXDocument();
  if (!doc) return FALSE;
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  IZorPrefs* prefs = shared ? shared->m_spPrefs.p : nullptr;
  const size_t names = m_boardNames.size();
  if (const int i = FXBoardMenuIndex(id, ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, names); i >= 0) {
    doc->SetTitle(m_boardNames[static_cast<size_t>(i)]);
    return TRUE;
  }
  if (const int i = FXBoardMenuIndex(id, ID_FXBOARD_REMOVE_FIRST, ID_FXBOARD_REMOVE_LAST, names); i >= 0) {
    if (prefs) prefs->RemoveFXBoard(CComBSTR(m_boardNames[static_cast<size_t>(i)].c_str()));
    return TRUE;
  }
  // One test spans both ranges, so it relies on the open ids lying below the remove ids.
  if (id >= ID_FXBOARD_OPEN_FIRST && id <= ID_FXBOARD_REMOVE_LAST) return TRUE;  // a range's id past the names
  switch (id) {
    case ID_DEL_FXSYMBOL:
      if (CFXItem* selected = CurItem(); selected && !selected->IsNew()) doc->DropItem(selected);
      return TRUE;
    case ID_NEW_FXBOARD:
      doc->SetTitle("New FX Board");  // a new empty board of the first free name
      return TRUE;
    case ID_NEW_FXSYMBOL:
      InsertSymbol(nullptr);
      return TRUE;
    case ID_INSERT_FXSYMBOL:
      if (CFXItem* selected = CurItem(); selected && !selected->IsNew()) InsertSymbol(selected);
      return TRUE;
    case ID_RENAME_FXBOARD:
      RenameBoard();
      return TRUE;
    case ID_FX_SELECT_ACCOUNT:
      doc->SelectAccountByDialog();
      return TRUE;
    case ID_FX_PREFERENCES:
      if (prefs) prefs->ShowPropertySheet(prefsForex);
      return TRUE;
    default:
      return FALSE;
  }
}

void CFXView::RenameBoard() {
  CFXDocument* doc = GetFXDocument();
  CRenameDlg dialog(doc->GetTitle(), this, CRenameDlg::RenameFXBoard);
  if (dialog.DoModal() != IDOK || dialog.GetNewName().empty()) return;
  const std::string& name = dialog.GetNewName();
  // Names are compared without regard to case. The board's own stored name is passed over, so
  // changing "majors" to "Majors" is allowed.
  auto same = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; };
  // The stored boards are told apart by name alone: renaming onto another
  // board's name would hide one of the two.
  for (const std::string& stored : doc->StoredBoards())
    if (!same(stored, doc->GetTitle()) && same(stored, name)) {
      CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(),
                                  ("An FX board named " + stored + " exists already.").c_str(), MB_OK | MB_ICONWARNING,
                                  0, 0, nullptr);
      return;
    }
  doc->Rename(name);
}

// The edit control lives as long as the view; being visible is what marks an edit under way.
BOOL CFXView::IsEditing() const { return m_edit.m_hWnd && ::IsWindowVisible(m_edit.m_hWnd); }

// Drops the tile of a symbol being typed even if the editor is already hidden. The focus goes back
// to the view only when the editor was showing, so that the arrow keys work again.
void CFXView::HideEdit() {
  if (CFXDocument* doc = GetFXDocument()) doc->DropNew();
  if (IsEditing()) {
    m_edit.ShowWindow(SW_HIDE);
    if (m_hWnd) SetFocus();
  }
}

void CFXView::InsertSymbol(CFXItem* before) {
  CFXDocument* doc = GetFXDocument();
  if (!doc || !m_hWnd) return;
  // A null m_pEditItem makes EndEdit add a symbol instead of replacing one. HideEdit then clears
  // away an earlier placeholder before a new one is inserted.
  m_pEditItem = nullptr;
  HideEdit();
  // The scroll position is put back after the insertion, and EnsureItemVisible then moves it no
  // further than the new tile needs.
  const CPoint scroll = GetScrollPosition();
  CFXItem* placeholder = doc->InsertNew(before);
  ScrollToPosition(scroll);
  EnsureItemVisible(placeholder);
  OpenEditor(placeholder, "");
}

void CFXView::EditItem(CFXItem* item) {
  if (!item) return;
  m_pEditItem = item->IsNew() ? nullptr : item;
  OpenEditor(item, item->IsNew() ? "" : item->m_strSymbol);
}

void CFXView::OpenEditor(CFXItem* item, const std::string& text) {
  if (!item || !m_hWnd) return;
  CRect rect;
  item->GetSymbolRect(rect, m_look);
  rect = ToClient(rect);
  // A top of -12 moves the box down by 12, so the editor stays visible over a partly scrolled
  // tile.
  if (rect.top < 0) rect.OffsetRect(0, -rect.top);  // above the client: at its top
  if (!m_edit.m_hWnd) return;
  m_edit.SetFont(&m_look.m_fontSymbol);
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  AttachSymbolAutoComplete(m_spAutoComplete, m_edit.m_hWnd, shared ? shared->m_spPrefs.p : nullptr);
  m_edit.MoveWindow(rect);
  m_edit.SetWindowText(text.c_str());
  // Selects the whole text, so typing replaces the old symbol.
  m_edit.SendMessage(EM_SETSEL, 0, -1);
  m_edit.ShowWindow(SW_SHOW);
  m_edit.SetFocus();
}

// Takes over the typed symbol. Empty text closes the editor without a change, and a refused symbol
// leaves both the editor and the placeholder in place.
void CFXView::EndEdit() {
  CFXDocument* doc = GetFXDocument();
  const std::string value = ZorGetWindowText(m_edit.m_hWnd);
  if (doc && !value.empty()) {
    if (m_pEditItem) {
      // Refused (a box says why): the editor stays for the user to correct.
      if (!doc->ReplaceItem(m_pEditItem, value)) return;
    } else {
      CFXItem* placeholder = CurItem();
      // Asked before AddSymbol, since the added tile may change which one is last.
      const bool last = placeholder && placeholder == doc->LastItem();
      CFXItem* added = doc->AddSymbol(value);
      if (!added) return;
      if (m_spAutoComplete) m_spAutoComplete->AddItem(CComBSTR(value.c_str()));
      doc->SetNextCell(added);
      // The placeholder has to be still there for the swap; HideEdit drops it right after.
      if (placeholder && placeholder->IsNew()) doc->SwapItem(placeholder);
      m_pEditItem = nullptr;
      HideEdit();
      // Typing goes on with a new symbol after the last.
      if (last) InsertSymbol(nullptr);
      return;
    }
  }
  m_pEditItem = nullptr;
  HideEdit();
}
