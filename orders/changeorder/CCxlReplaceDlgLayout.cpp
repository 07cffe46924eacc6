// The change-order dialog's layout: the order text and its growth, the
// fields the order's type leaves out, and the not-replaceable layout.
#include <strings.h>

#include <vector>

#include "CCxlReplaceDlg.h"
#include "CSaveDC.h"
#include "CZorOpenOrder.h"

namespace {

// SetWindowPos takes a child's position in the dialog's client coordinates, while CWindowRect
// gives screen ones, so the rectangle is converted before an offset is added.
CRect ClientRectOf(CWnd* dialog, HWND child) {
  CRect rect = CWindowRect(child);
  dialog->ScreenToClient(&rect);
  return rect;
}

// SWP_NOZORDER keeps the window order, which the walks with FirstChild and Next and the label
// lookup in HideUnusedControls depend on.
void MoveBy(CWnd* dialog, HWND child, int dx, int dy) {
  const CRect rect = ClientRectOf(dialog, child);
  ::SetWindowPos(child, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Not hidden: the dialog is laid out before it is on the screen.
bool Shown(HWND window) { return (GetWindowLongPtr(window, GWL_STYLE) & WS_VISIBLE) != 0; }

HWND FirstChild(CWnd* dialog) { return ::GetWindow(dialog->m_hWnd, GW_CHILD); }
HWND Next(HWND window) { return ::GetWindow(window, GW_HWNDNEXT); }

}  // namespace

void CCxlReplaceDlg::WriteCurrentOrder() {
  m_strCurrentOrder.clear();
  if (m_bHasDescription)
    m_strCurrentOrder = m_strDescription + " (" + std::to_string(m_pOrder->GetFilled()) + " filled)";
  CSize extent;
  if (CDC* dc = m_editCurrent.GetWindowDC()) {
    {
      // The edit's own font has to be selected, as a window DC starts with the system font; the
      // inner block ends saved before ReleaseDC gives the DC back.
      CSaveDC saved(dc);
      if (CFont* font = m_editCurrent.GetFont()) dc->SelectObject(font);
      extent = dc->GetTextExtent(m_strCurrentOrder + "    ");
    }
    m_editCurrent.ReleaseDC(dc);
  }
  CRect client;
  m_editCurrent.GetClientRect(&client);
  // One more line once the text no longer fits on one.
  if (!m_bGrown && extent.cx > client.Width()) {
    m_bGrown = true;
    GrowCurrentOrder(extent.cy);
  }
  m_editCurrent.SetWindowText(m_strCurrentOrder);
  // IsWindowVisible also needs the dialog itself to be visible, so a write made before it is on
  // the screen leaves the editable layout. OK stays visible afterwards, so later writes repeat the
  // call with the same result.
  if (m_bReplaceable == VARIANT_FALSE && m_btnOk.IsWindowVisible()) ShowNotReplaceable();
}

void CCxlReplaceDlg::GrowCurrentOrder(int height) {
  const CRect edit = ClientRectOf(this, m_editCurrent.m_hWnd);
  m_editCurrent.SetWindowPos(nullptr, edit.left, edit.top, edit.Width(), edit.Height() + height,
                             SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  CRect dialog;
  GetWindowRect(&dialog);
  SetWindowPos(nullptr, 0, 0, dialog.Width(), dialog.Height() + height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  for (HWND child = FirstChild(this); child; child = Next(child)) {
    const int id = ::GetDlgCtrlID(child);
    if (id == IDC_NOT_REPLACEABLE || id == IDC_CURRENT || id == IDC_CURRENT_LABEL || !Shown(child)) continue;
    MoveBy(this, child, 0, height);
  }
}

void CCxlReplaceDlg::ShowNotReplaceable() {
  for (HWND child = FirstChild(this); child; child = Next(child)) {
    const int id = ::GetDlgCtrlID(child);
    if (id != IDC_CURRENT_LABEL && id != IDC_CURRENT && id != IDCANCEL && id != IDOK) ::ShowWindow(child, SW_HIDE);
  }
  m_btnOk.EnableWindow(FALSE);
  m_staticNotReplaceable.ShowWindow(SW_SHOW);
}

void CCxlReplaceDlg::HideUnusedControls() {
  const HWND ok = m_btnOk.m_hWnd, cancel = m_btnCancel.m_hWnd;
  const bool keepDisplay = m_lOrderType == kReserve || m_lOrderType == kDiscretion ||
                           m_lOrderType == kDiscReserve;
  // Only a trailing order also drops a disabled limit price; for the other types the walk starts
  // past it, so a market order keeps showing its price there.
  HWND start = m_lOrderType == kTrailing ? m_editLimit.m_hWnd : m_editStop.m_hWnd;
  for (HWND window = start; window && window != ok; window = Next(window)) {
    if (::GetDlgCtrlID(window) == IDC_NOT_REPLACEABLE || ::IsWindowEnabled(window)) continue;
    if (strcasecmp(ZorGetClassName(window).c_str(), "edit") != 0) continue;
    // A disabled display quantity stays for these types, since a discretionary order may still be
    // changed to a reserve, which enables it.
    if (window == m_editDisplay.m_hWnd && keepDisplay) continue;
    ::ShowWindow(window, SW_HIDE);
    if (HWND label = ::GetWindow(window, GW_HWNDPREV)) ::ShowWindow(label, SW_HIDE);
    // The fields to its right close up.
    const CRect hidden = CWindowRect(window);
    // In template units with a gap of 7, hiding the stop price (157 to 207) gives a shift of 57,
    // which brings the display quantity from 214 to 157.
    const int shift = hidden.Width() + m_nFieldGap;
    for (HWND later = Next(window); later; later = Next(later)) {
      if (later == ok || later == cancel || CWindowRect(later).left <= hidden.right) continue;
      MoveBy(this, later, -shift, 0);
    }
  }

  // The row that is left, centred under the order text.
  std::vector<HWND> row;
  CRect fields;
  for (HWND child = FirstChild(this); child; child = Next(child)) {
    const int id = ::GetDlgCtrlID(child);
    if (id == IDC_NOT_REPLACEABLE || child == ok || child == cancel || id == IDC_CURRENT ||
        id == IDC_CURRENT_LABEL || !Shown(child))
      continue;
    fields.UnionRect(fields, CWindowRect(child));
    row.push_back(child);
  }
  const CRect current = CWindowRect(&m_editCurrent), quantity = CWindowRect(&m_editQty);
  // Quantity is the leftmost field, so its offset stands for the row's. For a limit order in
  // template units the row is 203 wide: (379 - 203) / 2 - (43 - 7) = 52, which leaves 88 on either
  // side.
  const int dx = (current.Width() - fields.Width()) / 2 - (quantity.left - current.left);
  for (HWND child : row) MoveBy(this, child, dx, 0);
}
