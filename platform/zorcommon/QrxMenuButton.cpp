/*
 * A button that drops a menu of items and shows the chosen one with its icon. m_nSel is either a
 * valid index into m_items or -1 for no selection, and painting relies on that. A click runs the
 * menu, stores the pick through SetCurSel and then notifies the parent; selecting from code sends
 * no MBN_SELCHANGE.
 */
#include "zorcommon/QrxMenuButton.h"

#include "ui/menu.h"

int CQrxMenuButton::AddItem(const std::string& text, std::shared_ptr<ZorImage> icon) {
  m_items.push_back(Item{text, std::move(icon)});
  return static_cast<int>(m_items.size()) - 1;
}

std::string CQrxMenuButton::GetItemText(int index) const {
  // An index out of range, -1 included, gives empty text, so callers can pass m_nSel unchecked.
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].text : std::string();
}

void CQrxMenuButton::RemoveAllItems() {
  m_items.clear();
  // The old index would point into an empty list, and OnPaint uses it to fetch the icon.
  m_nSel = -1;
  if (m_hWnd) Invalidate();
}

void CQrxMenuButton::SetCurSel(int index) {
  // An index out of range clears the selection rather than being ignored.
  m_nSel = index >= 0 && index < GetItemCount() ? index : -1;
  if (m_hWnd) {
    SetWindowText(GetItemText(m_nSel));
    Invalidate();
  }
}

int CQrxMenuButton::SelectString(const std::string& text) {
  for (int i = 0; i < GetItemCount(); ++i)
    if (m_items[static_cast<size_t>(i)].text == text) {
      SetCurSel(i);
      return i;
    }
  return -1;
}

void CQrxMenuButton::SetBackColor(COLORREF colour) {
  m_crBack = colour;
  if (m_hWnd) Invalidate();
}

void CQrxMenuButton::OnClicked() {
  if (m_items.empty()) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  // Commands are the item's index + 1: 0 is "nothing picked".
  for (int i = 0; i < GetItemCount(); ++i)
    AppendMenu(menu, MF_STRING | (i == m_nSel ? MF_CHECKED : 0), static_cast<UINT_PTR>(i + 1),
               m_items[static_cast<size_t>(i)].text.c_str());
  RECT r;
  GetWindowRect(&r);
  // TPM_RETURNCMD makes the call return the chosen command, or 0 if the menu is dismissed.
  const UINT picked = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, r.left, r.bottom, 0, m_hWnd, nullptr));
  DestroyMenu(menu);
  // Messages are handled while the menu is open, so the button's window may be gone by now.
  if (picked == 0 || !m_hWnd) return;
  // The selection is stored before the parent hears of it, so its handler reads the new item.
  // Picking the checked item again notifies too.
  SetCurSel(static_cast<int>(picked) - 1);
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MakeCommandWParam(GetDlgCtrlID(), MBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CQrxMenuButton::OnPaint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  // 0xFFFFFFFF stands for no colour of its own. The colour shows as a one-pixel border, since the
  // face is painted over the rest.
  dc->FillSolidRect(r, m_crBack == 0xFFFFFFFFu ? GetSysColor(COLOR_BTNFACE) : m_crBack);
  RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  dc->FillSolidRect(face, GetSysColor(COLOR_BTNFACE));
  dc->Draw3dRect(face, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
  int x = face.left + 4;
  const std::string text = GetItemText(m_nSel);
  if (m_nSel >= 0) {
    if (const auto& icon = m_items[static_cast<size_t>(m_nSel)].icon) {
      // Centres the 16-pixel icon: a button 24 pixels high puts its top at 4. The text then starts
      // 20 pixels further right, leaving a gap of 4.
      const int top = (r.bottom - r.top - 16) / 2;
      dc->DrawImage(*icon, RECT{x, top, x + 16, top + 16});
      x += 20;
    }
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  CFont* old = dc->SelectObject(GetFont());
  RECT textRect{x, face.top, face.right - GetArrowWidth() - 2, face.bottom};
  dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc->SelectObject(old);
  // The arrow: a small triangle pointing down.
  const int ax = face.right - GetArrowWidth() + 2, ay = (r.top + r.bottom) / 2 - 1;
  // Each row starts one pixel further right and ends one further left, giving spans of 7, 5, 3 and
  // 1.
  for (int i = 0; i < 4; ++i) {
    dc->MoveTo(ax + i, ay + i);
    dc->LineTo(ax + 7 - i, ay + i, GetSysColor(COLOR_BTNTEXT));
  }
  if (::GetFocus() == m_hWnd) dc->FrameRect(RECT{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2},
                                            GetSysColor(COLOR_BTNTEXT));
}
