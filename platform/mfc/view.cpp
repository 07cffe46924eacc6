/*
 * Ties documents to their views and gives views, form views and frames their creation, updating,
 * painting and layout. The tie is held on both sides, in the view's m_pDocument and the document's
 * m_views, and CView::SetDocument changes the two together. A frame makes its view from a creation
 * context, and InitialUpdateFrame later calls OnInitialUpdate on the views inside it. That leads
 * by default to OnUpdate, which invalidates the window, and painting then runs OnPrepareDC before
 * OnDraw. A view deletes itself once its window is gone, so it must be allocated with new.
 */
#include <algorithm>

#include "mfc/afxview.h"
#include "ui/cursor.h"
#include "win/window_record.h"

namespace {
constexpr const char* kViewClass = "AfxView";

const char* ViewClass() {
  // The static's initializer runs on the first call only, so the class is registered once however
  // many views are made.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kViewClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return kViewClass;
}
}  // namespace

CDocument::~CDocument() {
  // Views outliving their document forget it.
  for (CView* view : std::vector<CView*>(m_views)) view->SetDocument(nullptr);
}

BOOL CDocument::OnNewDocument() {
  m_bModified = FALSE;
  return TRUE;
}

void CDocument::AddView(CView* view) {
  // Null and repeated views are ignored, so UpdateAllViews tells a view once per call.
  if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CDocument::RemoveView(CView* view) { std::erase(m_views, view); }

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* object) {
  // A view may leave while told (its window destroyed by an update).
  for (CView* view : std::vector<CView*>(m_views))
    if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
      view->OnUpdate(sender, hint, object);
}

CView::~CView() { SetDocument(nullptr); }

void CView::SetDocument(CDocument* document) {
  if (m_pDocument == document) return;
  CDocument* old = m_pDocument;
  m_pDocument = nullptr;
  if (old) old->RemoveView(this);
  m_pDocument = document;
  if (document) document->AddView(this);
}

BOOL CView::Create(CWnd* parent, const RECT& rect, UINT id) {
  return CreateEx(0, ViewClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, void*) {
  if (m_hWnd) Invalidate();
}
BOOL CView::PreTranslateMessage(MSG*) { return FALSE; }
void CView::OnPrepareDC(CDC*, CPrintInfo*) {}
void CView::OnDraw(CDC*) {}
void CView::OnSetFocus(CWnd*) {}
void CView::OnKillFocus(CWnd*) {}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(dc);
  OnDraw(dc);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    // The base class handles the message first. wParam is the window losing focus for WM_SETFOCUS
    // and the one gaining it for WM_KILLFOCUS, and may be null.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    CWnd* other = wParam ? CWnd::FromHandle(reinterpret_cast<HWND>(wParam)) : nullptr;
    if (message == WM_SETFOCUS)
      OnSetFocus(other);
    else
      OnKillFocus(other);
    return result;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CView::PostNcDestroy() { delete this; }

INT_PTR CFormView::FormProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // Create passes this as the dialog's init parameter. Subclassing here sets m_hWnd, which the
  // rest of Create relies on.
  auto* self = reinterpret_cast<CFormView*>(lParam);
  if (!self->m_hWnd) self->SubclassWindow(dialog);
  return FALSE;  // the form's container sets the focus
}

BOOL CFormView::Create(CWnd* parent, const RECT& rect, UINT id) {
  if (m_hWnd || !parent) return FALSE;
  ZorDialogTemplate form = m_resource;
  form.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
  form.x = form.y = 0;
  HWND hwnd = ZorCreateDialog(form, parent->m_hWnd, &CFormView::FormProc, reinterpret_cast<LPARAM>(this));
  if (!hwnd) return FALSE;
  SetWindowLongPtr(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
  // Measure before MoveWindow: the window still has the template's size, which becomes the scroll
  // size. Measured afterwards, the form would seem to fit its pane and never scroll.
  RECT made{};
  ::GetWindowRect(hwnd, &made);
  SetScrollSizes(MM_TEXT, SIZE{made.right - made.left, made.bottom - made.top});
  MoveWindow(rect);
  return TRUE;
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
  CView::OnInitialUpdate();
}

CView* ZorCreateViewFromContext(CCreateContext* context, CWnd* parent, const RECT& rect, UINT id) {
  if (!context || !context->m_pNewViewClass || !parent || !parent->m_hWnd) return nullptr;
  CView* view = context->m_pNewViewClass();
  if (!view) return nullptr;
  // The document is set before the window exists, so handlers that run during creation can use it.
  // If creation fails, the view's destructor takes it off the document again.
  view->SetDocument(context->m_pCurrentDoc);
  if (!view->Create(parent, rect, id)) {
    delete view;
    return nullptr;
  }
  return view;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  CView* view = ZorCreateViewFromContext(context, this, ViewRect(), AFX_IDW_PANE_FIRST);
  if (!view) return FALSE;
  SetActiveView(view);
  return TRUE;
}

namespace {
void InitialUpdateIn(HWND parent) {
  for (HWND child : ZorWindowChildren(parent)) {
    if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child))) view->OnInitialUpdate();
    // The update may have destroyed the child, hence the check. Going down into children reaches
    // views nested in other windows, such as splitter panes.
    if (IsWindow(child)) InitialUpdateIn(child);
  }
}
}  // namespace

void CFrameWnd::InitialUpdateFrame() {
  if (m_hWnd) InitialUpdateIn(m_hWnd);
}

void CFrameWnd::RecalcLayout() {
  // The active view is resized only if it is a direct child of the frame. If it sits deeper, say
  // in a splitter, the child with the first pane id is resized instead.
  CWnd* pane = m_pActiveView && m_pActiveView->m_hWnd && ::GetParent(m_pActiveView->m_hWnd) == m_hWnd
                   ? m_pActiveView
                   : CWnd::FromHandle(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
  if (!pane || !pane->m_hWnd) return;
  const RECT r = ViewRect();
  pane->MoveWindow(r);
}

RECT CFrameWnd::ViewRect() {
  RECT client{};
  GetClientRect(&client);
  return client;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
}
