// Data sources and objects, drop targets and the drag loop.
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "screen_x11.h"
#include "ui/driver.h"
#include "ui/oledata.h"
#include "window_layer.h"

namespace {

// Returns a new block that the caller must free, or null when the source cannot be locked or
// memory runs out. The source block stays with its owner.
HGLOBAL Copy(HGLOBAL block) {
  const size_t size = GlobalSize(block);
  const void* from = GlobalLock(block);
  if (!from) return nullptr;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (copy) {
    std::memcpy(GlobalLock(copy), from, size);
    GlobalUnlock(copy);
  }
  GlobalUnlock(block);
  return copy;
}

// Guards the map below. The map is never destroyed, so a drop target that goes away during static
// destruction can still revoke itself.
std::mutex g_targetsLock;
std::unordered_map<HWND, COleDropTarget*>& Targets() {
  static auto* targets = new std::unordered_map<HWND, COleDropTarget*>;
  return *targets;
}

// The registered target for a window: its own, else its nearest ancestor's.
COleDropTarget* TargetOf(HWND& hwnd) {
  // On success `hwnd` is changed to the window that holds the registration, so the callbacks get
  // that window and coordinates relative to it, not to the child under the pointer.
  std::lock_guard<std::mutex> guard(g_targetsLock);
  for (HWND w = hwnd; w != nullptr; w = GetParent(w)) {
    auto it = Targets().find(w);
    if (it != Targets().end()) {
      hwnd = w;
      return it->second;
    }
  }
  return nullptr;
}

// The deepest visible window of the process under a screen point.
HWND WindowAt(POINT screen) {
  for (HWND top : zorui::TopLevelWindows()) {
    RECT r{};
    GetWindowRect(top, &r);
    // Right and bottom edges are outside: a window from 0 to 100 contains 99 but not 100, so
    // adjoining windows never both claim a point.
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
    HWND at = top;
    for (;;) {
      POINT p = screen;
      ScreenToClient(at, &p);
      HWND child = ChildWindowFromPoint(at, p);
      // The descent ends when no child lies at the point, when the window itself is returned, or
      // at a hidden child; the last window reached is the answer.
      if (child == nullptr || child == at || !IsWindowVisible(child)) break;
      at = child;
    }
    return at;
  }
  return nullptr;
}

DWORD KeyState() {
  const UINT held = zorui::HeldModifiers();
  return MK_LBUTTON | ((held & ZOR_KEY_SHIFT) ? MK_SHIFT : 0) | ((held & ZOR_KEY_CONTROL) ? MK_CONTROL : 0);
}

// If the target wants copy or move and the source allows move or link, the result is move. With no
// effect in common it is none.
DROPEFFECT Allowed(DROPEFFECT wanted, DROPEFFECT allowed) {
  // The target's answer within what the source allows: copy before move before link.
  for (DROPEFFECT e : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
    if ((wanted & e) && (allowed & e)) return e;
  return DROPEFFECT_NONE;
}

// One drag: the target under the pointer and what it last answered.
class Session {
 public:
  // The data object only points at the source, so the source must outlive the session.
  Session(const COleDataSource* source, DROPEFFECT allowed) : allowed_(allowed) { data_.Attach(source); }

  void Over(POINT screen) {
    HWND at = WindowAt(screen);
    COleDropTarget* target = at ? TargetOf(at) : nullptr;
    // TargetOf has already replaced the window by the registered one, so moving between children
    // of one target is no change and sends no leave and enter pair.
    if (target != target_ || at != window_) {
      Leave();
      target_ = target;
      window_ = at;
      // Entering counts as the answer for this point; OnDragOver follows only with the next move.
      if (target_) effect_ = Allowed(target_->OnDragEnter(CWnd::FromHandle(window_), &data_, KeyState(), Client(screen)), allowed_);
      return;
    }
    if (target_) effect_ = Allowed(target_->OnDragOver(CWnd::FromHandle(window_), &data_, KeyState(), Client(screen)), allowed_);
  }

  void Leave() {
    // A window destroyed during the drag gets no leave call, but the session's state is still
    // cleared.
    if (target_ && IsWindow(window_)) target_->OnDragLeave(CWnd::FromHandle(window_));
    target_ = nullptr;
    window_ = nullptr;
    effect_ = DROPEFFECT_NONE;
  }

  DROPEFFECT Drop(POINT screen) {
    // Asks again at the final point, so the drop follows an answer for that place. A target not
    // met before gets its OnDragEnter first.
    Over(screen);
    if (!target_ || effect_ == DROPEFFECT_NONE) {
      Leave();
      return DROPEFFECT_NONE;
    }
    // Cleared before the call, so no OnDragLeave can follow the drop. The window is kept because
    // the arguments below still need it.
    COleDropTarget* target = std::exchange(target_, nullptr);
    const DROPEFFECT effect = effect_;
    // A refused drop reports none, so a source that deletes its data after a move keeps it.
    return target->OnDrop(CWnd::FromHandle(window_), &data_, effect, Client(screen)) ? effect : DROPEFFECT_NONE;
  }

 private:
  CPoint Client(POINT screen) const {
    POINT p = screen;
    if (window_) ScreenToClient(window_, &p);
    return CPoint(p.x, p.y);
  }

  COleDataObject data_;
  DROPEFFECT allowed_;
  COleDropTarget* target_ = nullptr;
  HWND window_ = nullptr;
  DROPEFFECT effect_ = DROPEFFECT_NONE;
};

// The driver's drag under way on this thread: where it lets go (screen).
struct DriverDrag {
  bool active = false;
  POINT end{};
  bool ran = false;  // a drag session took the gesture
};
// Kept per thread, so a driver's gesture affects only DoDragDrop calls made on the thread that
// opened the scope.
thread_local DriverDrag t_driverDrag;

// The loop of a person's drag on a screen: pointer input for any of the
// process's windows moves the drag, the button let go drops, Escape cancels.
DROPEFFECT RunOnScreen(Session& session) {
  const UINT input = zorui::ScreenInputMessage();
  for (;;) {
    MSG msg;
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The quit message has been consumed here, so it is posted again for the outer loop before
      // the drag is abandoned.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      session.Leave();
      return DROPEFFECT_NONE;
    }
    // Everything but pointer and key input is dispatched, so windows keep painting during the
    // drag. The input itself is consumed here and never reaches them.
    if (msg.message != input) {
      DispatchMessage(&msg);
      continue;
    }
    switch (zorui::ScreenInputKindOf(msg.wParam)) {
      case zorui::ScreenInputKind::Move: session.Over(zorui::ScreenInputPoint(msg.hwnd, msg.lParam)); break;
      case zorui::ScreenInputKind::Release: return session.Drop(zorui::ScreenInputPoint(msg.hwnd, msg.lParam));
      case zorui::ScreenInputKind::Key:
        if (msg.lParam == VK_ESCAPE) {
          session.Leave();
          return DROPEFFECT_NONE;
        }
        break;
      default: break;
    }
  }
}

}  // namespace

// COleDataSource

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL data) {
  // The source owns its blocks, so a replaced one is freed. Caching the same handle again must not
  // free it, or the map would keep a dead block.
  if (auto it = m_data.find(format); it != m_data.end() && it->second != data) GlobalFree(it->second);
  m_data[format] = data;
}

void COleDataSource::Empty() {
  for (auto& [format, block] : m_data) GlobalFree(block);
  m_data.clear();
}

bool COleDataSource::HasFormat(CLIPFORMAT format) const { return m_data.count(format) != 0; }

HGLOBAL COleDataSource::Data(CLIPFORMAT format) const {
  auto it = m_data.find(format);
  return it == m_data.end() ? nullptr : it->second;
}

// The clipboard takes ownership of each block it accepts, so it is given copies and the source
// keeps its own. A copy it refuses still belongs to this function and is freed.
void COleDataSource::SetClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  for (auto& [format, block] : m_data)
    if (HGLOBAL copy = Copy(block); copy && !SetClipboardData(format, copy)) GlobalFree(copy);
  CloseClipboard();
}

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT allowed, const RECT*, void*) {
  Session session(this, allowed);
  if (t_driverDrag.active && !t_driverDrag.ran) {
    // The driver's gesture: over the window where it lets go, and dropped there.
    t_driverDrag.ran = true;
    // Drop asks once more at the same point, so a willing target sees OnDragEnter, OnDragOver and
    // then OnDrop. One that answers none gets OnDragLeave instead of OnDrop.
    session.Over(t_driverDrag.end);
    return session.Drop(t_driverDrag.end);
  }
  if (!ZorScreenActive()) return DROPEFFECT_NONE;  // nobody drags
  HWND capture = GetCapture();
  const DROPEFFECT effect = RunOnScreen(session);
  // The loop consumed the button's release, so the window that held the capture never saw it and
  // would keep it. A capture taken by another window meanwhile is left alone.
  if (capture && GetCapture() == capture) ReleaseCapture();
  return effect;
}

// COleDataObject

COleDataObject::~COleDataObject() { Release(); }

void COleDataObject::Attach(const COleDataSource* source) {
  Release();
  m_source = source;
}

BOOL COleDataObject::AttachClipboard() {
  Release();
  m_clipboard = true;
  return TRUE;
}

void COleDataObject::Release() {
  m_source = nullptr;
  m_clipboard = false;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const {
  if (m_source) return m_source->HasFormat(format) ? TRUE : FALSE;
  return m_clipboard ? IsClipboardFormatAvailable(format) : FALSE;
}

// The caller owns the block returned and must free it. Clipboard data belongs to the clipboard, so
// it is copied before the clipboard is closed.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const {
  if (m_source) {
    HGLOBAL block = m_source->Data(format);
    return block ? Copy(block) : nullptr;
  }
  if (!m_clipboard || !OpenClipboard(nullptr)) return nullptr;
  HGLOBAL block = GetClipboardData(format);
  HGLOBAL copy = block ? Copy(block) : nullptr;
  CloseClipboard();
  return copy;
}

// COleDropTarget

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* wnd) {
  // A target serves one window at a time and must be revoked before it can register another; the
  // check under the lock also limits a window to one target.
  if (!wnd || !IsWindow(wnd->GetSafeHwnd()) || m_hWnd) return FALSE;
  std::lock_guard<std::mutex> guard(g_targetsLock);
  if (Targets().count(wnd->GetSafeHwnd())) return FALSE;
  m_hWnd = wnd->GetSafeHwnd();
  Targets()[m_hWnd] = this;
  return TRUE;
}

// Also called by the destructor, so the map holds no pointer to a destroyed target. Repeated calls
// do nothing more.
void COleDropTarget::Revoke() {
  std::lock_guard<std::mutex> guard(g_targetsLock);
  if (m_hWnd) Targets().erase(m_hWnd);
  m_hWnd = nullptr;
}

// The defaults refuse everything: a class that does not override them answers none, and
// Session::Drop then never calls OnDrop.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

namespace zorui {

DriverDragScope::DriverDragScope(POINT screenEnd) {
  t_driverDrag.active = true;
  t_driverDrag.end = screenEnd;
  t_driverDrag.ran = false;
}

// Resets the whole record, so SessionRan must be asked while the scope is alive, and an inner
// scope would end the outer one's gesture.
DriverDragScope::~DriverDragScope() { t_driverDrag = DriverDrag{}; }

bool DriverDragScope::SessionRan() const { return t_driverDrag.ran; }

}  // namespace zorui
