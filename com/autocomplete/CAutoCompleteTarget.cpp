/*
 * Brings calls from any thread to the thread of the edit. Attach subclasses the window; it,
 * GetOptions and SetOptions then send a registered message, which TargetProc hands to OnMessage,
 * where the shell object is made or used. The answer has two parts: the message's result, 1 when a
 * target handled it, and a reply found through a token, with the HRESULT and the options.
 * RefreshAll sends too but expects no reply. The list's lock is left before each of these sends.
 */
#include "CAutoCompleteTarget.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "CSection.h"
#include "CZorAutoComplete.h"
#include "SendReplies.h"
#include "com/bstr.h"
#include "com/objbase.h"
#include "ui/autocomplete.h"
#include "ui/controls.h"
#include "win/window_record.h"
#include "zddll.h"

std::atomic<UINT> CAutoCompleteTarget::s_sendTimeoutMs{10000};

namespace {

// The drop-down counts as the edit's when it meets the edit widened this
// much above and below.
constexpr LONG kDropDownSlack = 10;

// The targets and the lock that guards the list and each target's
// previous window procedure.
struct Targets {
  CSection lock;
  std::vector<CAutoCompleteTarget*> all;
};
Targets& Live() {
  static auto* targets = new Targets;  // reached from windows until the process ends
  return *targets;
}

// Edges that only touch do not count as meeting.
bool Meet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr char kCreateName[] = "RWM_ZOR_CREATEAUTOCOMPLETE", kRefreshName[] = "RWM_ZOR_DOREFRESH",
               kGetOptionsName[] = "RWM_ZOR_GETOPTIONS", kSetOptionsName[] = "RWM_ZOR_SETOPTIONS";

// Each name makes an instance of its own with its own static id. The names are arrays at namespace
// scope because a string literal cannot be a template argument.
template <const char* Name>
UINT RegisteredOnce() {
  static const UINT id = RegisterWindowMessage(Name);
  return id;
}

// A failed send may leave the last error at 0, and HRESULT_FROM_WIN32(0) is S_OK, which would pass
// for success.
HRESULT SendFailure() {
  const DWORD error = GetLastError();
  return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

}  // namespace

UINT CAutoCompleteTarget::CreateMessage() { return RegisteredOnce<kCreateName>(); }
UINT CAutoCompleteTarget::RefreshMessage() { return RegisteredOnce<kRefreshName>(); }
UINT CAutoCompleteTarget::GetOptionsMessage() { return RegisteredOnce<kGetOptionsName>(); }
UINT CAutoCompleteTarget::SetOptionsMessage() { return RegisteredOnce<kSetOptionsName>(); }

// The count of references to the target starts at 0, so whoever makes one must call AddRef before
// anything can release it.
CAutoCompleteTarget::CAutoCompleteTarget(CZorAutoComplete* owner, HWND hwnd) : m_hwnd(hwnd), m_owner(owner) {
  m_owner->AddRef();
}

// Its window is gone (the final message has been handled): the subclass
// ends with it.
CAutoCompleteTarget::~CAutoCompleteTarget() {
  {
    Targets& targets = Live();
    targets.lock.Lock();
    std::erase(targets.all, this);
    targets.lock.Unlock();
  }
  if (m_shell) m_shell->Release();
  // Done with the list's lock left: this may be the owner's last reference, and its final release
  // then writes the list to the registry.
  m_owner->Release();
}

void CAutoCompleteTarget::Release() {
  if (--m_refs == 0) delete this;
}

// The caller holds the list's lock, and must take a reference before leaving it if it goes on
// using the target.
CAutoCompleteTarget* CAutoCompleteTarget::FindLocked(HWND hwnd) {
  for (CAutoCompleteTarget* t : Live().all)
    if (t->m_hwnd == hwnd) return t;
  return nullptr;
}

HRESULT CAutoCompleteTarget::SendForReply(HWND hwnd, UINT message, WPARAM wParam, LONG* options, const char* warning) {
  // The message carries a token and not the address of a local variable, because after a time-out
  // the handler may still run when this call has returned.
  const LPARAM token = SendReplies::Open();
  DWORD_PTR answer = 0;
  const LRESULT sent =
      SendMessageTimeout(hwnd, message, wParam, token, SMTO_ABORTIFHUNG, s_sendTimeoutMs.load(), &answer);
  // Read straight after the send, before another call can change the thread's last error. A send
  // that went through but was answered with 0 reached no target's handler, and counts as E_FAIL.
  const HRESULT failure = sent ? E_FAIL : SendFailure();
  const SendReply reply = SendReplies::Close(token);
  if (!sent || answer == 0) {
    zd_sev_msg(ZD_TRACE, warning, static_cast<unsigned>(reinterpret_cast<uintptr_t>(hwnd)));
    return failure;
  }
  if (options) *options = reply.options;
  return reply.hr;
}

HRESULT CAutoCompleteTarget::Attach(CZorAutoComplete* owner, HWND hwnd, LONG options) {
  if (!IsWindow(hwnd)) return OLE_E_INVALIDHWND;
  Targets& targets = Live();
  {
    targets.lock.Lock();
    if (FindLocked(hwnd)) {
      targets.lock.Unlock();
      return S_OK;
    }
    auto* target = new CAutoCompleteTarget(owner, hwnd);
    target->AddRef();  // the window's, until its final message
    targets.all.push_back(target);
    // Under the lock: the procedure reads the previous one under it.
    target->m_previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TargetProc)));
    const bool subclassed = target->m_previous != nullptr;
    // Left before the Release below, whose destructor takes the lock itself, and before the send:
    // the window's thread needs the lock in TargetProc and would otherwise wait for this one.
    targets.lock.Unlock();
    if (!subclassed) {
      target->Release();  // the window went first
      return OLE_E_INVALIDHWND;
    }
  }
  return SendForReply(hwnd, CreateMessage(), static_cast<WPARAM>(options), nullptr,
                      "Warning: CZorAutoComplete::Attach to 0x%x failed.");
}

HRESULT CAutoCompleteTarget::GetOptions(HWND hwnd, LONG* options) {
  if (!options) return E_POINTER;
  *options = 0;
  if (!IsWindow(hwnd)) return OLE_E_INVALIDHWND;
  {
    Targets& targets = Live();
    targets.lock.Lock();
    const bool attached = FindLocked(hwnd) != nullptr;
    targets.lock.Unlock();
    if (!attached) return E_FAIL;
  }
  return SendForReply(hwnd, GetOptionsMessage(), 0, options, "Warning: CZorAutoComplete::GetOptions failed for 0x%x.");
}

HRESULT CAutoCompleteTarget::SetOptions(HWND hwnd, LONG options) {
  if (!IsWindow(hwnd)) return OLE_E_INVALIDHWND;
  {
    Targets& targets = Live();
    targets.lock.Lock();
    // A window without a target is turned away here rather than sent a message that nobody would
    // answer.
    const bool attached = FindLocked(hwnd) != nullptr;
    targets.lock.Unlock();
    if (!attached) return E_FAIL;
  }
  return SendForReply(hwnd, SetOptionsMessage(), static_cast<WPARAM>(options), nullptr,
                      "Warning: CZorAutoComplete::SetOptions failed for 0x%x.");
}

// Each target is held while its window is asked, and asked with the list's
// lock left: a window's thread may be waiting for that lock as it destroys
// its target.
void CAutoCompleteTarget::RefreshAll() {
  std::vector<CAutoCompleteTarget*> held;
  {
    Targets& targets = Live();
    targets.lock.Lock();
    for (CAutoCompleteTarget* t : targets.all) {
      t->AddRef();
      held.push_back(t);
    }
    targets.lock.Unlock();
  }
  // The windows are asked one after another, so three busy ones can take up to 30 seconds at the
  // default bound. A target whose window goes in the meantime is deleted by the Release here.
  for (CAutoCompleteTarget* t : held) {
    DWORD_PTR answer = 0;
    SendMessageTimeout(t->m_hwnd, RefreshMessage(), 0, 0, SMTO_ABORTIFHUNG, s_sendTimeoutMs.load(), &answer);
    t->Release();
  }
}

LRESULT CAutoCompleteTarget::TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CAutoCompleteTarget* target = nullptr;
  WNDPROC previous = nullptr;
  {
    Targets& targets = Live();
    targets.lock.Lock();
    target = FindLocked(hwnd);
    if (target) {
      // Keeps the target alive through this call, even if handling the message destroys the
      // window.
      target->AddRef();
      previous = target->m_previous;
    }
    targets.lock.Unlock();
  }
  if (!target) return DefWindowProc(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  // A message that leaves this false goes on to the previous procedure, whose result is then
  // returned.
  target->m_handled = false;
  if (message != WM_NCDESTROY) result = target->OnMessage(message, wParam, lParam);
  if (!target->m_handled) result = CallWindowProc(previous, hwnd, message, wParam, lParam);
  // The final message has been through the previous procedure by now. With no refresh holding the
  // target, the count goes from 2 to 1 here and to 0 at the next line, which deletes it.
  if (message == WM_NCDESTROY) target->Release();  // the window's
  target->Release();
  return result;
}

LRESULT CAutoCompleteTarget::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CreateMessage()) {
    m_handled = true;
    SendReply reply;
    IAutoComplete2* shell = nullptr;
    // Each step runs only if the one before succeeded, and reply.hr keeps the first failure. The
    // options are set before Init ties the object to the edit.
    if (FAILED(reply.hr = CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER, IID_IAutoComplete2,
                                           reinterpret_cast<void**>(&shell)))) {
      zd_sev_msg(ZD_TRACE, "CAutoCompleteTarget::OnCreateAutoComplete: CoCreateInstance() failed with 0x%x\n",
                 static_cast<unsigned>(reply.hr));
    } else if (FAILED(reply.hr = shell->SetOptions(static_cast<DWORD>(wParam)))) {
      zd_sev_msg(ZD_TRACE, "CAutoCompleteTarget::OnCreateAutoComplete: SetOptions() failed with 0x%x\n",
                 static_cast<unsigned>(reply.hr));
    } else if (FAILED(reply.hr = shell->Init(m_hwnd, m_owner->Enumerator(), nullptr, nullptr))) {
      zd_sev_msg(ZD_TRACE, "CAutoCompleteTarget::OnCreateAutoComplete: Init() failed with 0x%x\n",
                 static_cast<unsigned>(reply.hr));
    }
    // The reference from CoCreateInstance passes to m_shell; after a failure, or when there is a
    // shell object already, it is given back.
    if (SUCCEEDED(reply.hr) && !m_shell) m_shell = shell;
    else if (shell) shell->Release();
    SendReplies::Put(lParam, reply);
    // Says only that a target answered; a failure to make the shell object travels in the reply.
    return 1;
  }
  if (message == RefreshMessage()) {
    m_handled = true;
    DWORD options = 0;
    // The options go back just as they were read: the call is made for its effect on the shell
    // object, not to change a setting.
    if (m_shell && SUCCEEDED(m_shell->GetOptions(&options))) m_shell->SetOptions(options);
    return 1;
  }
  if (message == GetOptionsMessage() || message == SetOptionsMessage()) {
    m_handled = true;
    SendReply reply;
    DWORD options = 0;
    if (!m_shell) reply.hr = E_FAIL;
    else if (message == GetOptionsMessage()) reply.hr = m_shell->GetOptions(&options);
    else reply.hr = m_shell->SetOptions(static_cast<DWORD>(wParam));
    reply.options = static_cast<LONG>(options);
    SendReplies::Put(lParam, reply);
    return 1;
  }
  // RemoveItem refreshes every attached edit, this one included, and that nested message sets
  // m_handled too; the result is therefore assigned once OnDeleteKey is over.
  if (message == WM_KEYDOWN && wParam == VK_DELETE) m_handled = OnDeleteKey();
  return 0;
}

// The Delete key on a suggestion highlighted in this edit's drop-down
// takes it off the list and closes the drop-down; otherwise it is the
// edit's.
bool CAutoCompleteTarget::OnDeleteKey() {
  RECT edit;
  if (!GetWindowRect(m_hwnd, &edit)) return false;
  // An edit from 100 to 120 is taken as 90 to 130, so a drop-down that begins at 125 is its own
  // and one that begins at 130 is not. The sides are not widened.
  edit.top -= kDropDownSlack;
  edit.bottom += kDropDownSlack;
  const DWORD self = GetCurrentThreadId();
  for (HWND top : ZorWindowChildren(nullptr)) {
    if (GetWindowThreadProcessId(top, nullptr) != self || !IsWindowVisible(top) ||
        ZorGetClassName(top) != ZOR_AUTOSUGGEST_CLASS)
      continue;
    RECT drop;
    if (!GetWindowRect(top, &drop) || !Meet(edit, drop)) continue;
    HWND list = nullptr;
    for (HWND child : ZorWindowChildren(top))
      if (!list && ZorGetClassName(child) == WC_LISTVIEW) list = child;
    if (!list) continue;
    const auto row = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // Nothing is highlighted, so the key goes on to the edit as usual.
    if (row < 0) return false;
    char text[512] = {};
    LVITEM item{};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    m_owner->RemoveItem(CComBSTR(ZorWideFromUtf8(text).c_str()));
    // Posted rather than sent, so that Escape is handled after this key press is finished.
    PostMessage(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(m_hwnd, WM_KEYUP, VK_ESCAPE, 0);
    return true;
  }
  return false;
}
