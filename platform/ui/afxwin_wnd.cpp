// CWnd: the permanent map from windows to the objects attached to them, the
// temporary wrappers of FromHandle, subclassing, and the dispatch of a
// window's messages to the handlers.
#include <mutex>
#include <unordered_map>

#include "ui/afxwin.h"
#include "ui/scrollbar.h"
#include "window_layer.h"

// Ties CWnd objects to windows and routes the windows' messages to them. Subclassing enters the
// object in the permanent map and points the window at CALLBACK_CWndProc, which looks the object
// up and goes through Dispatch and WindowProc to Handle, where the On... handler is called. A
// handler that leaves work to the window calls Default(), which runs the earlier procedure with
// the stored message. Because a handler may delete its object, frames on the stack, chained from
// m_pFrame, record that, and callers ask them before touching the object again. The maps are
// shared by all threads under one lock.
struct CWnd::Frame {
  CWnd* wnd;
  Frame* outer;
  // Set by Gone() while the message is still being handled, for a deleted object as well as for a
  // destroyed window. The frame lives on the stack, so the flag can be read after the object has
  // been freed.
  bool gone = false;
  bool defaulted = false;  // Default() ran for this message
  // Has a meaning while `defaulted` is true; a later Default() in the same message overwrites it.
  LRESULT defaultAnswer = 0;
  explicit Frame(CWnd* w) : wnd(w), outer(w->m_pFrame) { w->m_pFrame = this; }
  // Pops the frame; false when the object is gone (nothing of it may be touched).
  bool Leave() {
    // Tested before `wnd` is followed, as the pointer may dangle. Gone() has then emptied the
    // chain itself, so there is nothing to pop.
    if (gone) return false;
    wnd->m_pFrame = outer;
    return true;
  }
};

struct CWndAccess {
  // The object goes (deleted, or its window destroyed): every message still
  // being handled on it stops touching it.
  static void Gone(CWnd* wnd) {
    // A message has two frames, one from Dispatch and one from WindowProc. If a WM_CLOSE handler
    // deletes the object, both are marked here, along with those of any message that led to the
    // WM_CLOSE.
    for (CWnd::Frame* f = wnd->m_pFrame; f; f = f->outer) f->gone = true;
    // Messages that reach the object later start a new chain instead of linking to frames that are
    // already marked and will not pop themselves.
    wnd->m_pFrame = nullptr;
  }
  static LRESULT Dispatch(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void Hooked(CWnd* wnd, HWND hwnd);
  // How a handler took a message: not at all, with an answer of its own, or
  // as a void handler (which answers what it left to the default).
  enum class Took { No, Answer, Void };
  static Took Handle(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);
};

namespace {

struct Maps {
  std::mutex lock;
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

// Made at first use and not freed, so a CWnd destroyed while the process exits still finds the
// maps and their lock.
Maps& Table() {
  static auto* maps = new Maps;
  return *maps;
}

// Per thread, so two threads creating windows at once do not take each other's object.
thread_local CWnd* t_creating = nullptr;  // CreateEx's object, until its window exists

LRESULT CALLBACK_CWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The lookup lets go of the lock before the message is dispatched, so handlers can use the maps
  // themselves. A window whose object was detached while this procedure stayed in place gets the
  // default handling.
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd) return DefWindowProc(hwnd, message, wParam, lParam);
  return CWndAccess::Dispatch(wnd, hwnd, message, wParam, lParam);
}

CPoint PointOf(LPARAM lParam) {
  // The casts to int16_t keep the sign, which points left of or above the origin need: lParam
  // 0x0010FFFB gives x = -5 and y = 16, where the bare low word would give 65531.
  return CPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
}

// The sender of WM_HSCROLL / WM_VSCROLL as MFC hands it: a scroll bar's own
// object, another control's CWnd taken for one (only its identity is used).
CScrollBar* SenderBar(HWND sender) {
  CWnd* wnd = CWnd::FromHandle(sender);
  if (auto* bar = dynamic_cast<CScrollBar*>(wnd)) return bar;
  return reinterpret_cast<CScrollBar*>(wnd);
}

}  // namespace

LRESULT CWndAccess::Dispatch(CWnd* wnd, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may send its own window another message, which comes through here before the first
  // is done. Saving and restoring the current message lets a Default() called after the inner one
  // still forward the outer one.
  const MSG saved = wnd->m_current;
  const MSG* savedPtr = wnd->m_pCurrentMsg;
  wnd->m_current = MSG{wnd->m_hWnd, message, wParam, lParam, 0, POINT{0, 0}};
  wnd->m_pCurrentMsg = &wnd->m_current;
  CWnd::Frame frame(wnd);
  const LRESULT result = wnd->WindowProc(message, wParam, lParam);
  if (!frame.Leave()) return result;  // a handler deleted the object
  wnd->m_current = saved;
  wnd->m_pCurrentMsg = savedPtr;
  // This is done after WindowProc, so the handlers and the window's earlier procedure still had
  // the handle for the last message.
  if (message == WM_NCDESTROY) {
    // The window is gone: the object lets it go, and may delete itself.
    {
      std::lock_guard<std::mutex> guard(Table().lock);
      Table().permanent.erase(wnd->m_hWnd);
    }
    // Cleared before PostNcDestroy: if that deletes the object, the destructor sees no window and
    // does not try to destroy it again.
    wnd->m_hWnd = nullptr;
    wnd->m_pfnSuper = nullptr;
    // This message's own frames have been popped by now. The ones still chained belong to outer
    // messages, such as the one whose handler destroyed the window.
    Gone(wnd);
    // Has to stay the last use of `wnd`, and `result` is a local for the same reason.
    wnd->PostNcDestroy();
  }
  return result;
}

void CWndAccess::Hooked(CWnd* wnd, HWND hwnd) { wnd->SubclassWindow(hwnd); }

namespace zorui {

// Gives a window that is being created to the object CreateEx left in t_creating, and does nothing
// when there is none. The variable is cleared first, so a window created from PreSubclassWindow is
// not taken for the same object.
void HookCreatedWindow(HWND hwnd) {
  if (CWnd* wnd = t_creating) {
    t_creating = nullptr;
    CWndAccess::Hooked(wnd, hwnd);
  }
}

// Offers an input message to the attached objects from the target window up through its parents,
// and stops at the first that takes it. Windows without a permanent object are passed over, and a
// message without a window gives false.
bool PreTranslateInput(MSG* msg) {
  for (HWND w = msg->hwnd; w != nullptr; w = GetParent(w))
    if (CWnd* wnd = CWnd::FromHandlePermanent(w); wnd && wnd->PreTranslateMessage(msg)) return true;
  return false;
}

// Drops what the maps hold for a window. A permanent object loses its entry but keeps its m_hWnd,
// while a temporary wrapper is deleted, so pointers to it from FromHandle end here.
void ForgetWnd(HWND hwnd) {
  // Locals are destroyed in reverse order, so standing before the guard makes the wrapper go after
  // the unlock. The mutex is not recursive, and a destructor that used the maps under it would
  // block.
  std::unique_ptr<CWnd> temporary;  // deleted outside the lock
  std::lock_guard<std::mutex> guard(Table().lock);
  Table().permanent.erase(hwnd);
  auto it = Table().temporary.find(hwnd);
  if (it == Table().temporary.end()) return;
  temporary = std::move(it->second);
  temporary->m_hWnd = nullptr;
  Table().temporary.erase(it);
}

}  // namespace zorui

CWnd::CWnd() = default;

// Destroys the window along with its object, except for a temporary wrapper, which does not own
// its window. From another thread the window cannot be destroyed, so it is merely detached; its
// messages then find no object and go to DefWindowProc.
CWnd::~CWnd() {
  CWndAccess::Gone(this);
  if (m_hWnd && !m_bTemporary) {
    const HWND hwnd = m_hWnd;
    // The handle was copied above because UnsubclassWindow clears m_hWnd. Unsubclassing comes
    // first so that the messages of the destruction do not reach an object whose derived part is
    // already gone.
    if (IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
      UnsubclassWindow();
      ::DestroyWindow(hwnd);
    } else {
      Detach();
    }
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Table().lock);
  auto it = Table().permanent.find(hwnd);
  return it == Table().permanent.end() ? nullptr : it->second;
}

// Looks for the attached object first, then for a wrapper made earlier, and makes a wrapper last.
// The maps own a wrapper, and Attach or ForgetWnd deletes it, so callers should not keep or delete
// the pointer. Null and dead handles give null.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  std::lock_guard<std::mutex> guard(Table().lock);
  if (auto it = Table().permanent.find(hwnd); it != Table().permanent.end()) return it->second;
  // operator[] adds an empty slot for a new window, and the null test below tells it from a
  // wrapper already there.
  auto& slot = Table().temporary[hwnd];
  if (!slot) {
    // A scroll bar's wrapper is a CScrollBar, as its handlers expect.
    slot = zorui::IsClass(hwnd, WC_SCROLLBAR) ? std::make_unique<CScrollBar>() : std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
    // Keeps the destructor from destroying a window that was merely looked at. The wrapper is not
    // subclassed either, so the window's messages do not pass through it.
    slot->m_bTemporary = true;
  }
  return slot.get();
}

// Creates a window for an object that has none yet. The rectangle holds edges while the call wants
// a size: {10, 20, 110, 50} becomes a window at 10, 20 of 100 by 30. For a child window the menu
// argument carries the id.
BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param) {
  if (m_hWnd) return FALSE;
  t_creating = this;
  const HWND hwnd =
      CreateWindowEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                     reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, param);
  // HookCreatedWindow clears this when it runs. If creation failed before that, a leftover would
  // bind the next window made on this thread to this object.
  t_creating = nullptr;
  if (!hwnd) {
    // The window was hooked before its creation failed, so its entry must leave the map, and the
    // object can then be used for another try.
    if (m_hWnd) Detach();
    return FALSE;
  }
  // Reached when the window was not hooked while it was being made. The messages of its creation
  // have then gone past the object, OnCreate's among them.
  if (!m_hWnd) SubclassWindow(hwnd);
  return TRUE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

// Keeps the maps one to one: an object that has a window and a window that has another object are
// both refused. The window's procedure is not changed, so the messages do not come to the object
// until SubclassWindow is used.
BOOL CWnd::Attach(HWND hwnd) {
  if (m_hWnd || !hwnd) return FALSE;
  // Outside the block with the guard, so the replaced wrapper is deleted after the unlock. Its
  // handle is cleared first, and pointers to it that FromHandle gave out earlier are no longer
  // valid.
  std::unique_ptr<CWnd> temporary;
  {
    std::lock_guard<std::mutex> guard(Table().lock);
    auto [it, added] = Table().permanent.try_emplace(hwnd, this);
    if (!added) return FALSE;
    if (auto t = Table().temporary.find(hwnd); t != Table().temporary.end()) {
      temporary = std::move(t->second);
      temporary->m_hWnd = nullptr;
      Table().temporary.erase(t);
    }
  }
  m_hWnd = hwnd;
  return TRUE;
}

// Parts object and window without destroying the window or restoring its procedure. The entry is
// erased if it still names this object, because ForgetWnd may have removed it and another object
// may since have attached to the same handle.
HWND CWnd::Detach() {
  const HWND hwnd = m_hWnd;
  if (hwnd) {
    std::lock_guard<std::mutex> guard(Table().lock);
    if (auto it = Table().permanent.find(hwnd); it != Table().permanent.end() && it->second == this)
      Table().permanent.erase(it);
  }
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // Attach goes before the change of procedure, so the first message through CALLBACK_CWndProc
  // already finds its object.
  if (!IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_CWndProc)));
  // The window may still carry this procedure from an object that was detached without
  // unsubclassing. Taken as the earlier procedure, it would have Default() call itself without
  // end; null makes Default() use DefWindowProc.
  if (m_pfnSuper == &CALLBACK_CWndProc) m_pfnSuper = nullptr;
  PreSubclassWindow();
  return TRUE;
}

// An id the parent does not have gives a null handle, which SubclassWindow refuses, so the answer
// is FALSE as for a null parent.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

// Puts the earlier procedure back, then detaches, in that order because Detach clears m_hWnd. It
// overwrites whatever procedure the window has at the moment, so a subclass put on top of this one
// has to come off first.
HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  SetWindowLongPtr(m_hWnd, GWLP_WNDPROC,
                   reinterpret_cast<LONG_PTR>(m_pfnSuper ? m_pfnSuper : &DefWindowProc));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  const HWND hwnd = m_hWnd;
  // A temporary object goes with its window: nothing of it is touched after.
  const bool temporary = m_bTemporary;
  // Read while the window still exists. A subclassed object is released in Dispatch during the
  // call below and may have deleted itself in PostNcDestroy, so the last test leaves m_hWnd unread
  // for it. An object that was just attached gets no such message and is detached here.
  const bool subclassed = GetWindowLongPtr(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CALLBACK_CWndProc);
  const BOOL ok = ::DestroyWindow(hwnd);
  if (ok && !temporary && !subclassed && m_hWnd == hwnd) Detach();
  return ok;
}

void CWnd::SetWindowText(const std::string& text) { ::SetWindowText(m_hWnd, text.c_str()); }
std::string CWnd::GetWindowText() const { return ZorGetWindowText(m_hWnd); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}
// A null insertAfter becomes a null handle, which is HWND_TOP: the window goes to the top unless
// the flags hold SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
// A RECT is laid out as two POINTs, left-top and right-bottom, so one call with a count of 2
// converts both corners.
void CWnd::ScreenToClient(RECT* rect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}
void CWnd::ClientToScreen(RECT* rect) const {
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

// Centres a child within the client area of its parent, in the client coordinates a child is
// placed by, and another window over its owner in screen coordinates. A window of 100 by 50 in an
// area of 400 by 300 at 0, 0 goes to 150, 125. One wider than the area gets a negative offset and
// sticks out equally on both sides.
void CWnd::CenterWindow(CWnd* alternateOwner) {
  const bool child = (GetStyle() & WS_CHILD) != 0;
  HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  RECT area;
  if (child) {
    ::GetClientRect(over, &area);
  } else {
    // A missing or hidden owner gives no useful place, so the desktop stands in for it.
    if (!over || !::IsWindowVisible(over)) over = GetDesktopWindow();
    ::GetWindowRect(over, &area);
  }
  RECT self;
  ::GetWindowRect(m_hWnd, &self);
  const LONG w = self.right - self.left, h = self.bottom - self.top;
  ::SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left - w) / 2,
                 area.top + (area.bottom - area.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Like the other calls here that return a CWnd*, this goes through FromHandle: the result is null
// when there is no such window, and may be a temporary wrapper that the maps own.
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
void CWnd::SetForegroundWindow() { ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(const RECT* rect, void* region, UINT flags) {
  return ::RedrawWindow(m_hWnd, rect, region, flags);
}
// The window receives the handle and does not own the font, so the CFont has to live as long as
// the window draws with it. A null font selects the default one.
void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

// Removes bits first and adds after, so a bit named in both ends up set: style 6 with remove 2 and
// add 1 becomes 5. FALSE means that nothing changed, not that the call failed. Nonzero flags go on
// to SetWindowPos with size, place and order held, which is how SWP_FRAMECHANGED gets the frame
// recalculated.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  const DWORD before = GetStyle(), after = (before & ~remove) | add;
  if (before == after) return FALSE;
  SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(after));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

// Works as ModifyStyle does, on the extended style bits.
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  const DWORD before = GetExStyle(), after = (before & ~remove) | add;
  if (before == after) return FALSE;
  SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(after));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

std::string CWnd::GetClassName() const { return ZorGetClassName(m_hWnd); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  for (HWND child : ZorWindowChildren(m_hWnd)) {
    ::SendMessage(child, message, wParam, lParam);
    if (deep) {
      // The message may have destroyed the child, and FromHandle then gives null. For a child
      // without an object it makes a temporary wrapper, whose handle is enough for the recursion.
      if (CWnd* c = FromHandle(child)) c->SendMessageToDescendants(message, wParam, lParam, deep);
    }
  }
}


// Runs DoDataExchange in the direction given by the flag. An override breaks off by throwing a
// CDataExchange pointer, which becomes FALSE here; other exceptions pass through. Nothing is
// rolled back for the fields exchanged before the throw.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CDataExchange*) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// Hands the message being handled to the procedure the window had before subclassing, and notes
// the answer in the handler's frame for WindowProc. Outside a message, or once the window is gone,
// it does nothing and answers 0.
LRESULT CWnd::Default() {
  if (!m_pCurrentMsg || !m_hWnd) return 0;
  // Copied, because the procedure may send further messages to this window, and Dispatch rewrites
  // m_current for them.
  const MSG m = *m_pCurrentMsg;
  Frame* frame = m_pFrame;  // the handler's, which outlives this call
  const LRESULT answer =
      CallWindowProc(m_pfnSuper ? m_pfnSuper : &DefWindowProc, m_hWnd, m.message, m.wParam, m.lParam);
  // Asks the frame and not the object, which the call may have deleted; from here on no member is
  // touched.
  if (frame && !frame->gone) {
    frame->defaulted = true;
    frame->defaultAnswer = answer;
  }
  return answer;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Pushed on top of Dispatch's frame, so this is the one in which Default() leaves its answer.
  Frame frame(this);
  LRESULT answer = 0;
  const CWndAccess::Took took = CWndAccess::Handle(this, message, wParam, lParam, answer);
  // Default() reads members, so it must not be called once a handler has deleted the object. The
  // answer then stays what Handle left in the local.
  if (took == CWndAccess::Took::No && !frame.gone) answer = Default();
  // A void handler answers what it left to the default; one that did it
  // all answers 0 (WM_DRAWITEM: TRUE, it drew).
  if (took == CWndAccess::Took::Void)
    answer = frame.defaulted ? frame.defaultAnswer : message == WM_DRAWITEM ? TRUE : 0;
  frame.Leave();
  return answer;
}

// Unpacks a message and calls its handler. Answers go to the caller's local through the reference
// and nothing of `w` is read after a handler returns, so a handler may delete the object.
CWndAccess::Took CWndAccess::Handle(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  const UINT low = static_cast<UINT>(lParam & 0xFFFF), high = static_cast<UINT>((lParam >> 16) & 0xFFFF);
  switch (message) {
    case WM_COMMAND:
      answer = 0;
      return w->OnCommand(wParam, lParam) ? Took::Answer : Took::No;
    case WM_NOTIFY: {
      // The handler writes to a local, so what it leaves there without taking the message does not
      // become the answer.
      LRESULT result = 0;
      if (!w->OnNotify(wParam, lParam, &result)) return Took::No;
      answer = result;
      return Took::Answer;
    }
    case WM_CREATE: answer = w->OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam)); return Took::Answer;
    case WM_DESTROY: w->OnDestroy(); return Took::Void;
    case WM_TIMER: w->OnTimer(wParam); return Took::Void;
    case WM_PAINT: w->OnPaint(); return Took::Void;
    case WM_NCPAINT: w->OnNcPaint(); return Took::Void;
    case WM_ERASEBKGND: answer = w->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return Took::Answer;
    // Sizes use the unsigned halves, unlike the mouse points, so a width of 40000 does not turn
    // negative.
    case WM_SIZE: w->OnSize(static_cast<UINT>(wParam), static_cast<int>(low), static_cast<int>(high)); return Took::Void;
    case WM_LBUTTONDOWN: w->OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return Took::Void;
    case WM_LBUTTONUP: w->OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return Took::Void;
    case WM_LBUTTONDBLCLK: w->OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return Took::Void;
    case WM_MOUSEMOVE: w->OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); return Took::Void;
    case WM_MOUSELEAVE: w->OnMouseLeave(); return Took::Void;
    case WM_NCHITTEST: answer = w->OnNcHitTest(PointOf(lParam)); return Took::Answer;
    case WM_SETCURSOR: answer = w->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), low, high); return Took::Answer;
    case WM_SYSCOLORCHANGE: w->OnSysColorChange(); return Took::Void;
    case WM_THEMECHANGED: answer = w->OnThemeChanged(); return Took::Answer;
    case WM_SHOWWINDOW: w->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return Took::Void;
    case WM_CLOSE: w->OnClose(); return Took::Void;
    case WM_DRAWITEM: w->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return Took::Void;
    case WM_KEYDOWN: w->OnKeyDown(static_cast<UINT>(wParam), low, high); return Took::Void;
    case WM_CHAR: w->OnChar(static_cast<UINT>(wParam), low, high); return Took::Void;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // The position has 16 bits here, so a thumb at 70000 arrives as 4464. A handler with a
      // larger range has to ask the bar for its position.
      const UINT code = static_cast<UINT>(wParam & 0xFFFF), pos = static_cast<UINT>((wParam >> 16) & 0xFFFF);
      // A zero lParam means the window's own scroll bar, and the handler gets a null bar for it.
      CScrollBar* bar = lParam ? SenderBar(reinterpret_cast<HWND>(lParam)) : nullptr;
      if (message == WM_HSCROLL)
        w->OnHScroll(code, pos, bar);
      else
        w->OnVScroll(code, pos, bar);
      return Took::Void;
    }
    case WM_MOUSEWHEEL:
      // The distance is signed: a high word of 0xFF88 is -120, one notch towards the user. The
      // point is in screen coordinates, unlike that of the other mouse messages.
      answer = w->OnMouseWheel(static_cast<UINT>(wParam & 0xFFFF), static_cast<short>((wParam >> 16) & 0xFFFF),
                               PointOf(lParam));
      return Took::Answer;
    default: return Took::No;
  }
}

// The handlers' defaults: what the window's own procedure does.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
// The base handlers ignore their arguments, since Default() forwards the message as it arrived. An
// override that calls its base with changed values does not change what the window's procedure
// sees.
int CWnd::OnCreate(CREATESTRUCT*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysColorChange() { Default(); }
LRESULT CWnd::OnThemeChanged() { return Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnClose() { Default(); }
// The parent receives the message for its owner-drawn controls and offers it to the control's
// attached object first. When that takes it, Default() is not called and WindowProc answers TRUE;
// the child's `result` is not used. A control without an attached object falls through to the
// window's procedure.
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* draw) {
  // An owner-drawn control whose own object draws it.
  if (draw)
    if (CWnd* child = FromHandlePermanent(draw->hwndItem)) {
      LRESULT result = 0;
      if (child->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(draw->CtlID), reinterpret_cast<LPARAM>(draw), &result))
        return;
    }
  Default();
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
