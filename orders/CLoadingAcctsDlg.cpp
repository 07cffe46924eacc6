#include "CLoadingAcctsDlg.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "MessageFields.h"
#include "win/thread.h"
#include "win/unload.h"
#include "zorcommon/WindowHelpers.h"

using namespace orderfields;

namespace {

constexpr int32_t kShowLoadingWindow = 14;
constexpr int kSuppressTimeout = -2;
constexpr int kTextMargin = 20;
// String 271.
constexpr const char* kTipText =
    "Drag window to move; click 'X' to close and suppress future instances of this message";

// Resource 101: a caption-less popup tool window with a client edge and a
// smooth progress bar along its bottom, hidden until used. It outlives the
// process's exit handlers, as the queue thread may still show a window then,
// and goes with the module when the module unloads.
const ZorDialogTemplate& LoadingTemplate() {
  static const ZorDialogTemplate* resource = [] {
    auto* t = new ZorDialogTemplate{};
    t->resourceId = CLoadingAcctsDlg::kResourceId;
    t->width = 117;
    t->height = 27;
    t->style = WS_POPUP;
    t->exStyle = WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
    ZorControlTemplate bar{};
    bar.kind = ZorControlKind::Progress;
    bar.id = CLoadingAcctsDlg::kProgressId;
    bar.y = 19;
    bar.cx = 117;
    bar.cy = 8;
    bar.style = PBS_SMOOTH;
    bar.hidden = true;
    t->controls.push_back(bar);
    ZorAtUnload([](void* p) { delete static_cast<ZorDialogTemplate*>(p); }, t);
    return t;
  }();
  return *resource;
}

// The suppressed texts, under their own lock: for the process's life, the
// exit handlers included, or until the module unloads.
std::mutex& SuppressedLock() {
  static std::mutex* lock = [] {
    auto* m = new std::mutex;
    ZorAtUnload([](void* p) { delete static_cast<std::mutex*>(p); }, m);
    return m;
  }();
  return *lock;
}
std::set<std::string>& Suppressed() {
  static std::set<std::string>* texts = [] {
    auto* t = new std::set<std::string>;
    ZorAtUnload([](void* p) { delete static_cast<std::set<std::string>*>(p); }, t);
    return t;
  }();
  return *texts;
}

bool IsSilent() {
  CZorOrderClient* client = g_pOrderClient.load();
  return client && client->IsSilentMode();
}

class LoadingSeam final : public ILoadingWindow {
 public:
  void Show(const char* text, int32_t timeoutMs) override { CLoadingAcctsDlg::Show(text, timeoutMs); }
  void ShowWithProgress(const char* text, int32_t lower, int32_t upper, int32_t pos, int32_t timeoutMs) override {
    CLoadingAcctsDlg::ShowWithProgress(text, lower, upper, pos, timeoutMs);
  }
  void Hide() override { CLoadingAcctsDlg::Hide(); }
  void UpdateProgress(int32_t pos) override { CLoadingAcctsDlg::UpdateProgress(pos); }
};

}  // namespace

std::atomic<CLoadingAcctsDlg*> CLoadingAcctsDlg::s_pOpen{nullptr};

ILoadingWindow& CLoadingAcctsDlg::Seam() {
  static LoadingSeam seam;
  return seam;
}

HWND CLoadingAcctsDlg::GetOpenWindow() {
  CLoadingAcctsDlg* open = s_pOpen.load();
  return open ? open->m_hWnd : nullptr;
}

CLoadingAcctsDlg::CLoadingAcctsDlg() : CDialog(LoadingTemplate(), nullptr) {}

CLoadingAcctsDlg::~CLoadingAcctsDlg() {
  CLoadingAcctsDlg* self = this;
  s_pOpen.compare_exchange_strong(self, nullptr);
}

// The statics

void CLoadingAcctsDlg::Show(const char* text, int timeoutMs) { _Show(TRUE, text, timeoutMs, -1, -1, -1); }

void CLoadingAcctsDlg::ShowWithProgress(const char* text, int lower, int upper, int pos, int timeoutMs) {
  _Show(TRUE, text, timeoutMs, lower, upper, pos);
}

void CLoadingAcctsDlg::UpdateProgress(int pos) {
  if (CLoadingAcctsDlg* open = s_pOpen.load()) open->MoveProgress(pos);
}

void CLoadingAcctsDlg::Hide() { _Show(FALSE, nullptr, -1, -1, -1, -1); }

void CLoadingAcctsDlg::HideAndSuppressMsg() { _Show(FALSE, nullptr, kSuppressTimeout, -1, -1, -1); }

bool CLoadingAcctsDlg::IsSuppressed(const std::string& text) {
  std::lock_guard<std::mutex> lock(SuppressedLock());
  return Suppressed().count(text) != 0;
}

void CLoadingAcctsDlg::Suppress(const std::string& text) {
  std::lock_guard<std::mutex> lock(SuppressedLock());
  Suppressed().insert(text);
}

void CLoadingAcctsDlg::_Show(BOOL show, const char* text, int timeoutMs, int lower, int upper, int pos) {
  CZorOrderClient* client = g_pOrderClient.load();
  if (!client) return;
  // After the final release only the teardown's hide on the queue thread
  // still acts: the window must not outlive the thread it lives on.
  const bool released = client->IsFinalReleased();
  const DWORD queueThread = theApp.GetQueueThreadId();
  if (GetCurrentThreadId() != queueThread) {
    // With no queue thread nobody could show the window: a request queued
    // now would come back here from whoever drains the queue, for ever.
    if (released || queueThread == 0) return;
    ZORMessage msg;
    msg.SetMessageType('0');
    msg.SetMessageField(kSubCode, kShowLoadingWindow);
    msg.SetMessageField(kLoadingShow, show ? 1 : 0);
    msg.SetMessageField(kExpireTime, timeoutMs);
    msg.SetMessageField(kProgressLower, lower);
    msg.SetMessageField(kProgressUpper, upper);
    msg.SetMessageField(kProgressPos, pos);
    if (text) msg.SetMessageField(kText, text);
    AddMsgToQueue(msg);
    return;
  }
  if (show && released) return;
  if (show && !client->IsSilentMode()) {
    const char* shown = text ? text : kDefaultText;
    if (IsSuppressed(shown)) return;
    CLoadingAcctsDlg* dlg = OpenWindow();
    if (!dlg) return;
    dlg->PlaceBelowAnchor(*client);
    dlg->SetMessage(shown);
    dlg->SetTimeout(timeoutMs);
    if (lower != -1) dlg->SetProgress(lower, upper, pos);
    return;
  }
  CLoadingAcctsDlg* open = s_pOpen.exchange(nullptr);
  if (!open) return;
  if (timeoutMs == kSuppressTimeout) Suppress(open->m_strMessage);
  // The object goes with its window (PostNcDestroy).
  open->DestroyWindow();
}

CLoadingAcctsDlg* CLoadingAcctsDlg::OpenWindow() {
  if (CLoadingAcctsDlg* open = s_pOpen.load()) {
    if (::IsWindow(open->m_hWnd)) {
      open->HideProgress();
      return open;
    }
    // Its window went with an earlier queue thread, unannounced.
    s_pOpen = nullptr;
    delete open;
  }
  auto* dlg = new CLoadingAcctsDlg();
  if (!dlg->Create(nullptr)) {
    delete dlg;
    return nullptr;
  }
  dlg->CenterWindow();
  s_pOpen = dlg;
  return dlg;
}

// Another program's login window, or the session manager's splash, when
// one is up: the window sits just below it.
void CLoadingAcctsDlg::PlaceBelowAnchor(CZorOrderClient& client) {
  HWND anchor = nullptr;
  const LONG host = client.GetHostId();
  if (host == 1) anchor = ::FindWindow(WC_DIALOG, "Enter Your User Information");
  else if (host == 6) anchor = ::FindWindow(WC_DIALOG, "IQ Connect Login");
  if (!anchor) anchor = ::FindWindow(nullptr, "RarUzoSplash");
  const UINT flags = SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW;
  RECT below{};
  if (anchor && ::IsWindowVisible(anchor) && ::GetWindowRect(anchor, &below)) {
    CRect mine;
    GetWindowRect(&mine);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, mine.left, below.bottom, 0, 0, flags);
  } else {
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, flags | SWP_NOMOVE);
  }
}

// The window

BOOL CLoadingAcctsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rect;
  GetWindowRect(&rect);
  m_nMinWidth = rect.Width();
  if (m_tooltip.Create(this)) {
    m_tooltip.AddTool(this, kTipText);
    m_tooltip.Activate(TRUE);
  }
  return TRUE;
}

void CLoadingAcctsDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kProgressId, m_progress);
}

void CLoadingAcctsDlg::PostNcDestroy() {
  // Gone with its window, also when a handler of its own closed it.
  CLoadingAcctsDlg* self = this;
  s_pOpen.compare_exchange_strong(self, nullptr);
  delete this;
}

void CLoadingAcctsDlg::SetMessage(const char* text) {
  if (IsSilent() || !text) return;
  m_strMessage = text;
  if (!m_hWnd) return;
  SetWindowText(m_strMessage);
  ResizeToFit();
  Invalidate(FALSE);
}

// Grows the window symmetrically to hold its text; it never shrinks.
void CLoadingAcctsDlg::ResizeToFit() {
  int textWidth = 0;
  {
    CClientDC dc(this);
    const int saved = dc->SaveDC();
    dc->SelectObject(GetFont());
    textWidth = dc->GetTextExtent(m_strMessage).cx;
    dc->RestoreDC(saved);
  }
  const int needed = std::max(m_nMinWidth, textWidth + kTextMargin);
  CRect rect;
  GetWindowRect(&rect);
  const int grow = (needed - rect.Width()) / 2;
  if (grow <= 0) return;
  rect.left -= grow;
  rect.right += grow;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  CRect client, bar;
  GetClientRect(&client);
  m_progress.GetWindowRect(&bar);
  const int height = bar.Height();
  m_progress.MoveWindow(0, client.bottom - height, client.Width(), height);
  if (m_nProgressHeight == 0) m_nProgressHeight = height;
}

void CLoadingAcctsDlg::SetTimeout(int timeoutMs) {
  if (IsSilent()) return;
  if (timeoutMs == -1) {
    if (m_nTimer) KillTimer(m_nTimer);
    m_nTimer = 0;
    return;
  }
  m_nTimer = SetTimer(kTimerId, static_cast<UINT>(timeoutMs), nullptr);
}

void CLoadingAcctsDlg::OnTimer(UINT_PTR id) {
  if (id != kTimerId) {
    CDialog::OnTimer(id);
    return;
  }
  Hide();
}

void CLoadingAcctsDlg::SetProgress(int lower, int upper, int pos) {
  if (IsSilent()) return;
  m_nLower = lower;
  m_nSpan = int64_t{upper} - lower;  // the bounds come from the server
  m_nLastPercent = 0;
  m_bProgressShown = true;
  m_progress.SetRange(0, 100);
  // The bar starts where the last percentage says, not where an earlier
  // progress left it.
  m_progress.SetPos(0);
  MoveProgress(pos);
  m_progress.ShowWindow(SW_SHOW);
  Invalidate(FALSE);
}

void CLoadingAcctsDlg::MoveProgress(int pos) {
  if (pos < m_nLower || m_nSpan == 0) return;
  // Multiplied before dividing, in 64 bits: byte positions of a journal
  // reach far beyond what 100 times fits in 32 bits.
  int64_t percent = (static_cast<int64_t>(pos) - m_nLower) * 100 / m_nSpan;
  percent = std::clamp<int64_t>(percent, 0, 100);
  if (percent == m_nLastPercent) return;
  m_nLastPercent = static_cast<int>(percent);
  m_progress.SetPos(m_nLastPercent);
}

void CLoadingAcctsDlg::HideProgress() {
  m_bProgressShown = false;
  m_progress.ShowWindow(SW_HIDE);
}

// Painting: the text in the highlight colour on the shadow colour, one line
// centred both ways, and the close glyph in the top right corner.

BOOL CLoadingAcctsDlg::OnEraseBkgnd(CDC*) { return TRUE; }

CRect CLoadingAcctsDlg::CloseGlyphRect() const {
  CRect client;
  GetClientRect(&client);
  return CRect(client.right - kCloseGlyphSize, client.top, client.right, client.top + kCloseGlyphSize);
}

void CLoadingAcctsDlg::OnPaint() {
  CPaintDC dc(this);
  const int saved = dc->SaveDC();
  CRect area;
  GetClientRect(&area);
  if (m_bProgressShown) area.bottom -= m_nProgressHeight;
  dc->FillSolidRect(area, CSysColors::Get(COLOR_3DSHADOW));
  dc->SelectObject(GetFont());
  dc->SetTextColor(CSysColors::Get(COLOR_3DHIGHLIGHT));
  dc->SetBkMode(TRANSPARENT);
  CRect text = area;
  dc->DrawText(m_strMessage, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  CRect glyph = CloseGlyphRect();
  dc->DrawFrameControl(&glyph, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  dc->RestoreDC(saved);
}

// The mouse: hovering lights the close glyph; a click on it closes the
// window for good for this text, any other click drags the window.

void CLoadingAcctsDlg::RelayToTip(UINT message, UINT flags, CPoint point) {
  if (!m_tooltip.GetSafeHwnd()) return;
  MSG msg{};
  msg.hwnd = m_hWnd;
  msg.message = message;
  msg.wParam = flags;
  msg.lParam = static_cast<LPARAM>((static_cast<uint32_t>(point.y & 0xFFFF) << 16) | (point.x & 0xFFFF));
  m_tooltip.RelayEvent(&msg);
}

void CLoadingAcctsDlg::OnMouseMove(UINT flags, CPoint point) {
  RelayToTip(WM_MOUSEMOVE, flags, point);
  if (m_bHover) return;
  m_bHover = true;
  Invalidate(FALSE);
}

void CLoadingAcctsDlg::OnMouseLeave() {
  m_bHover = false;
  Invalidate(FALSE);
}

void CLoadingAcctsDlg::OnLButtonDown(UINT flags, CPoint point) {
  RelayToTip(WM_LBUTTONDOWN, flags, point);
  if (m_bHover && CloseGlyphRect().PtInRect(point)) {
    HideAndSuppressMsg();
    return;
  }
  SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}
