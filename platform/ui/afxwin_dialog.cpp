// CDialog over the dialogs of the layer: the object takes its window over at
// WM_INITDIALOG, so every later message reaches its handlers first.
#include "ui/afxwin.h"
#include "window_layer.h"

CDialog::CDialog(const ZorDialogTemplate& resource, CWnd* parent) : m_resource(resource), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  // Windows lets only the creating thread destroy a window, so a destructor running on another
  // thread leaves it alone.
  if (m_hWnd && IsWindow(m_hWnd) && GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId())
    ::DestroyWindow(m_hWnd);
}

INT_PTR CDialog::DialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // Only WM_INITDIALOG carries the object pointer that DoModal and Create pass as the last
  // argument.
  auto* self = reinterpret_cast<CDialog*>(lParam);
  if (!self->m_hWnd) self->SubclassWindow(dialog);
  return self->OnInitDialog();
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  // Set before the call because OnInitDialog and the handlers run inside it, until the dialog
  // ends.
  m_bModal = true;
  const INT_PTR result = ZorDialogBox(m_resource, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &CDialog::DialogProc,
                                      reinterpret_cast<LPARAM>(this));
  m_bModal = false;
  return result;
}

BOOL CDialog::Create(CWnd* parent) {
  if (m_hWnd) return FALSE;
  // A null parent keeps the one given to the constructor.
  if (parent) m_pParentWnd = parent;
  m_bModal = false;
  return ZorCreateDialog(m_resource, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &CDialog::DialogProc,
                         reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }
void CDialog::NextDlgCtrl() { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  // The 1 says that WPARAM is a window handle; with 0, as in NextDlgCtrl, it is a direction.
  if (control) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}
void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id, 0); }
BOOL CDialog::DestroyWindow() { return CWnd::DestroyWindow(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  // TRUE lets the dialog set the initial focus; an override that sets it itself returns FALSE.
  return TRUE;
}

void CDialog::OnOK() {
  // A failed transfer from the controls keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>((wParam >> 16) & 0xFFFF);
  // The code is tested too, so other notifications from a control with the same id go on to CWnd.
  if (code == BN_CLICKED && id == IDOK) {
    OnOK();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CWnd::WindowProc(message, wParam, lParam);
}

CWindowRedraw::CWindowRedraw(CWnd* wnd) : m_wnd(wnd) {
  if (m_wnd && m_wnd->m_hWnd) m_wnd->SendMessage(WM_SETREDRAW, FALSE, 0);
}

CWindowRedraw::~CWindowRedraw() {
  // The window may have gone while redraw was off, but the CWnd object itself must outlive this
  // one.
  if (m_wnd && m_wnd->m_hWnd && IsWindow(m_wnd->m_hWnd)) {
    m_wnd->SendMessage(WM_SETREDRAW, TRUE, 0);
    // Turning redraw on does not repaint what changed meanwhile, so the window is invalidated.
    m_wnd->Invalidate();
  }
}
