/*
 * Hosts a document, a frame and a view inside an OLE control. OnCreate builds them from the first
 * template, once the session's limit for this kind of control allows it. Symbol and account
 * changes reported by the document refresh the caption and then fire an event to the container.
 * Properties loaded while there is no document wait in a cache that OnCreate replays as its last
 * step. Created controls stand in a list per thread, by which messages find them. OnDestroy gives
 * back the list entry and the count, and WM_NCDESTROY frees the document.
 */
#include "zorcommon/CActiveXDocControl.h"

#include <algorithm>

#include "com/atlvariant.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/AccountTypeText.h"
#include "zorcommon/CHookedMsgBox.h"

namespace {
// The controls of a thread, oldest first; made with the thread's first
// control and gone with its last (nothing of it is left at the thread's end).
thread_local std::vector<CActiveXDocControl*>* t_controls = nullptr;

constexpr WPARAM kVirtualKeyF11 = 0x7A;

void ReplaceAll(std::string& text, const std::string& macro, const std::string& value) {
  // The search goes on behind the inserted value, so a value that contains the macro is not
  // expanded again and the loop ends. With "EUR" for the macro in "%%Symbol%% - %%Symbol%%", the
  // first hit is at 0, the search resumes at 3 and the second hit is at 6.
  for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + value.size()))
    text.replace(at, macro.size(), value);
}
}  // namespace

CActiveXDocControl::CActiveXDocControl() {
  CSharedCOMPtrs::Acquire()->Fill();
}

CActiveXDocControl::~CActiveXDocControl() {
  // The window goes first, while the members its messages use still exist; WM_NCDESTROY then
  // leaves m_pDocument null and the delete below has no effect. The shared pointers are released
  // last because GiveBackInstance needs them during OnDestroy.
  if (m_hWnd) DestroyWindow();
  delete m_pDocument;
  m_pDocument = nullptr;
  CSharedCOMPtrs::ReleaseThread();
}

// Returns a copy, so a caller's loop stays valid when controls join or leave the list.
std::vector<CActiveXDocControl*> CActiveXDocControl::ThreadControls() {
  return t_controls ? *t_controls : std::vector<CActiveXDocControl*>();
}

BOOL CActiveXDocControl::ForwardPreTranslateMessage(MSG* msg) {
  if (!msg || !msg->hwnd) return FALSE;
  for (CActiveXDocControl* ctrl : ThreadControls()) {
    // Looks the pointer up by value before using it, as the copy does not follow later changes of
    // the list.
    if (!t_controls || std::find(t_controls->begin(), t_controls->end(), ctrl) == t_controls->end()) continue;
    // The message must be for the control's window or one inside it. The first control that
    // matches decides, even when its answer is FALSE.
    if (!ctrl->m_hWnd || (msg->hwnd != ctrl->m_hWnd && !IsChild(ctrl->m_hWnd, msg->hwnd))) continue;
    return ctrl->PreTranslateInControl(msg);
  }
  return FALSE;
}

void CActiveXDocControl::AddControlToStaticList() {
  if (!t_controls) t_controls = new std::vector<CActiveXDocControl*>;
  if (std::find(t_controls->begin(), t_controls->end(), this) == t_controls->end()) t_controls->push_back(this);
}

void CActiveXDocControl::RemoveControlFromStaticList() {
  if (!t_controls) return;
  std::erase(*t_controls, this);
  if (t_controls->empty()) {
    delete t_controls;
    t_controls = nullptr;
  }
}

// Needed before the window is created: OnCreate fails without a template, and it uses the first
// one only.
void CActiveXDocControl::AddDocTemplate(CActiveXDocTemplate* docTemplate) {
  if (docTemplate) m_templates.emplace_back(docTemplate);
}

// Answers whether one more control of this kind may open. Kind 0 is not counted, and a missing
// manager or a failed query does not stop the control. A limit of -1 means none: with a limit of
// 3, a current count of 2 passes and 3 is refused with a message box.
bool CActiveXDocControl::TakeInstance() {
  if (!m_ctrlKind) return true;
  CSharedCOMPtrs* shared = tsm_ComPtrs;
  if (!shared || !shared->m_spComMgr) {
    zd_sev_msg(ZD_WARNING, "CActiveXDocControl: no session manager to count control kind %d",
               static_cast<int>(m_ctrlKind));
    return true;
  }
  LONG max = -1, current = 0;
  if (SUCCEEDED(shared->m_spComMgr->GetMaxCtrlCount(m_ctrlKind, &max)) &&
      SUCCEEDED(shared->m_spComMgr->GetCurrentCtrlCount(m_ctrlKind, &current)) && max != -1 && current >= max) {
    zd_sev_msg(ZD_WARNING, "CActiveXDocControl: control kind %d refused, %d of %d open", static_cast<int>(m_ctrlKind),
               static_cast<int>(current), static_cast<int>(max));
    const std::string text = max == 0 ? std::string("You are not permitted to open this window.")
                                      : "You may open at most " + std::to_string(max) + " windows of this kind.";
    CHookedMsgBox::DoMessageBox("ZOR", text.c_str(), MB_OK | MB_ICONWARNING | MB_TOPMOST, 0, -1, nullptr);
    return false;
  }
  if (shared->m_spComMgrPriv) shared->m_spComMgrPriv->AddControl(m_ctrlKind);
  // Notes that GiveBackInstance has something to return; a refused control never gets here.
  m_bCounted = true;
  return true;
}

void CActiveXDocControl::GiveBackInstance() {
  if (!m_bCounted) return;
  // Cleared first, so a second call returns nothing twice.
  m_bCounted = false;
  if (tsm_ComPtrs && tsm_ComPtrs->m_spComMgrPriv) tsm_ComPtrs->m_spComMgrPriv->RemoveControl(m_ctrlKind);
}

int CActiveXDocControl::OnCreate(CREATESTRUCT* create) {
  if (COleControl::OnCreate(create) == -1 || m_templates.empty()) return -1;
  // Comes before anything is built, so a refused control has no document or frame yet.
  if (!TakeInstance()) return -1;
  const CActiveXDocTemplate& t = *m_templates.front();
  m_pDocument = t.CreateDocument();
  // The document gets its control before OnNewDocument, which can then already reach it.
  m_pDocument->SetCtrl(this);
  m_pDocument->OnNewDocument();
  m_pFrame = t.CreateFrame();
  m_pFrame->SetCtrl(this);
  RECT client{};
  GetClientRect(&client);
  if (!m_pFrame->Create(this, client)) {
    delete m_pFrame;
    m_pFrame = nullptr;
    return -1;
  }
  CCreateContext context;
  context.m_pNewViewClass = [&t] { return t.CreateView(); };
  context.m_pCurrentDoc = m_pDocument;
  context.m_pCurrentFrame = m_pFrame;
  if (!m_pFrame->OnCreateClient(create, &context) || !m_pFrame->GetActiveView()) return -1;
  // Lays the frame out before the views get their initial update.
  m_pFrame->RecalcLayout();
  m_pFrame->InitialUpdateFrame();
  // Views may suggest their sizes once made.
  m_pFrame->RecalcLayout();
  RefreshCaption();
  AddControlToStaticList();
  // Comes last because the cached values go through the setters, which need the document and
  // refresh the frame's caption.
  LoadCachedProperties();
  return 0;
}

void CActiveXDocControl::OnSize(UINT type, int cx, int cy) {
  COleControl::OnSize(type, cx, cy);
  // A size message can come before OnCreate has made the frame.
  if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->MoveWindow(0, 0, cx, cy);
}

void CActiveXDocControl::OnDestroy() {
  RemoveControlFromStaticList();
  GiveBackInstance();
  COleControl::OnDestroy();
}

// At WM_NCDESTROY the child windows are already gone. The frame pointer is only cleared, because
// CAxDocFrame deletes itself in PostNcDestroy; the document is deleted here.
LRESULT CActiveXDocControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = COleControl::WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The frame and view went with their windows; the document after them.
    m_pFrame = nullptr;
    delete m_pDocument;
    m_pDocument = nullptr;
  }
  return result;
}

void CActiveXDocControl::OnSetFocus(CWnd*) {
  if (CView* view = GetActiveView(); view && view->m_hWnd) view->SetFocus();
}

BOOL CActiveXDocControl::PreTranslateMessage(MSG* msg) {
  // The view and the windows in it had the message before (innermost first).
  if (msg->message == WM_KEYDOWN && msg->wParam == kVirtualKeyF11) OnF11();
  // FALSE also after F11, so the key still goes on to its window.
  return FALSE;
}

// Fills the macros of the caption format from the document. With symbol ABC and an account of type
// 2, "%%Symbol%% [%%ACCTTYPE%%]" becomes "ABC [Margin]"; without a document it becomes " []". The
// macros are replaced in turn, so a value that itself contains a later macro has that one expanded
// too.
void CActiveXDocControl::RefreshCaption() {
  std::string caption = m_strCaptionFormat;
  ReplaceAll(caption, "%%Symbol%%", m_pDocument ? m_pDocument->GetSymbol() : std::string());
  ReplaceAll(caption, "%%FXBoard%%", m_pDocument ? m_pDocument->GetTitle() : std::string());
  const std::string account = m_pDocument ? m_pDocument->GetAccountSemiDelimited() : std::string();
  ReplaceAll(caption, "%%AccountSemiDelimited%%", account);
  ReplaceAll(caption, "%%Account%%", account);
  std::string type;
  LONG acctType = 0;
  if (IZorAccount* shown = m_pDocument ? m_pDocument->GetAccount() : nullptr;
      shown && SUCCEEDED(shown->get_AcctType(&acctType)))
    type = AccountTypeText(acctType);
  ReplaceAll(caption, "%%ACCTTYPE%%", type);
  m_strCaption = caption;
  if (m_pFrame) m_pFrame->CaptionChanged();
}

BSTR CActiveXDocControl::GetSymbol() {
  return ZorBstrFromUtf8(m_pDocument ? m_pDocument->GetSymbol().c_str() : "");
}

void CActiveXDocControl::SetSymbol(const char* symbol) {
  if (m_pDocument) m_pDocument->SetSymbol(symbol, nullptr);
  SetModifiedFlag();
}

// The variant's fields are set directly, so it takes over the new string and frees it at the end.
// The account below is handed over in the same way, with the reference GetAccount added.
void CActiveXDocControl::OnDocumentSymbolChanged() {
  CComVariant symbol;
  symbol.vt = VT_BSTR;
  symbol.bstrVal = GetSymbol();
  TellDocumentChanged(DISPID_AXDOC_OnSymbolChanged, symbol);
}

void CActiveXDocControl::OnDocumentAccountChanged() {
  CComVariant account;
  account.vt = VT_DISPATCH;
  account.pdispVal = GetAccount();
  TellDocumentChanged(DISPID_AXDOC_OnAccountChanged, account);
}

// The caption is refreshed before the event, so a handler that reads it sees the new text.
void CActiveXDocControl::TellDocumentChanged(DISPID event, CComVariant& value) {
  RefreshCaption();
  FireEvent(event, &value, 1);
}

IDispatch* CActiveXDocControl::GetAccount() {
  IZorAccount* account = m_pDocument ? m_pDocument->GetAccount() : nullptr;
  if (!account) return nullptr;
  // The reference belongs to the caller, who must release it.
  account->AddRef();
  return account;
}

void CActiveXDocControl::SetAccount(IDispatch* account) {
  if (!m_pDocument) return;
  CComPtr<IZorAccount> typed;
  // An object that is no IZorAccount leaves typed null, so the document gets the same as for a
  // null account.
  if (account) account->QueryInterface(IID_IZorAccount, reinterpret_cast<void**>(&typed.p));
  m_pDocument->SetAccount(typed, nullptr);
  SetModifiedFlag();
}

BSTR CActiveXDocControl::GetAccountSemiDelimited() {
  return ZorBstrFromUtf8(m_pDocument ? m_pDocument->GetAccountSemiDelimited().c_str() : "");
}

void CActiveXDocControl::SetAccountSemiDelimited(const char* key) {
  if (m_pDocument) m_pDocument->SetAccountSemiDelimited(key);
  SetModifiedFlag();
}

BSTR CActiveXDocControl::GetCaptionFormat() { return ZorBstrFromUtf8(m_strCaptionFormat.c_str()); }

void CActiveXDocControl::SetCaptionFormat(const char* format) {
  m_strCaptionFormat = format ? format : "";
  RefreshCaption();
  SetModifiedFlag();
}

void CActiveXDocControl::SetCaptionBarVisible(BOOL visible) {
  // Brought to TRUE or FALSE first, so that 5 after TRUE is no change.
  visible = visible ? TRUE : FALSE;
  if (visible == m_bCaptionBarVisible) return;
  m_bCaptionBarVisible = visible;
  if (m_pFrame) m_pFrame->CaptionChanged();
  SetModifiedFlag();
  // Reported after the flag has changed, because the frame works its height out from it.
  OnCaptionBarHeightChanged(m_pFrame ? m_pFrame->GetCaptionBarHeight() : 0);
}

IUnknown* CActiveXDocControl::GetEmbeddedOE() {
  IUnknown* oe = m_pDocument ? m_pDocument->GetEmbeddedOE() : nullptr;
  if (oe) oe->AddRef();
  return oe;
}

void CActiveXDocControl::OnCaptionBarHeightChanged(int) {}
void CActiveXDocControl::GetStringData(std::string& data) { data.clear(); }
void CActiveXDocControl::SetStringData(const char*) {}
void CActiveXDocControl::OnF11() {}
void CActiveXDocControl::SaveCachedProperties() {}

// One path for loading and saving: each local starts with the current value, which is written out
// on saving or overwritten on loading, and only loading calls the setters. The first exchange that
// fails ends the rest.
void CActiveXDocControl::DoPropExchange(CPropExchange* px) {
  COleControl::DoPropExchange(px);
  std::string format = m_strCaptionFormat;
  if (!PX_String(px, "CaptionFormat", format, m_strDefaultCaptionFormat)) return;
  // An equal format is skipped, as the setter would mark the control modified.
  if (px->IsLoading() && format != m_strCaptionFormat) SetCaptionFormat(format.c_str());
  BOOL visible = m_bCaptionBarVisible;
  if (!PX_Bool(px, "CaptionBarVisible", visible, TRUE)) return;
  if (px->IsLoading()) SetCaptionBarVisible(visible);
  // Before the symbol: a chart reads its string data when its first symbol comes.
  std::string data;
  GetStringData(data);
  if (!PX_String(px, "StringData", data, std::string())) return;
  if (px->IsLoading()) SetStringData(data.c_str());
  DoCachedPropExchange(px);
}

// The account comes before the symbol, and the cache replays them in the same order. The getters
// use m_pDocument unchecked, since ExchangeDocProperty calls them only when there is a document.
void CActiveXDocControl::DoCachedPropExchange(CPropExchange* px) {
  // The key an account was asked by, also while the session knows no account of it.
  if (!ExchangeDocProperty(
          px, "AccountSemiDelimited", [this] { return m_pDocument->GetAccountKeyKept(); },
          [this](const std::string& key) { SetAccountSemiDelimited(key.c_str()); }))
    return;
  ExchangeDocProperty(
      px, "Symbol", [this] { return m_pDocument->GetSymbol(); },
      [this](const std::string& symbol) { SetSymbol(symbol.c_str()); });
}

// Exchanges a property that lives in the document. Without a document the cache stands in: loading
// "ABC" adds an entry, loading "XYZ" after it overwrites that entry, and OnCreate later applies
// "XYZ" once. Saving in the meantime writes the cached value, so it is not lost.
BOOL CActiveXDocControl::ExchangeDocProperty(CPropExchange* px, const char* name,
                                             const std::function<std::string()>& get,
                                             const std::function<void(const std::string&)>& apply) {
  CachedProperty* cached = nullptr;
  if (m_pPropertyCache)
    for (CachedProperty& c : *m_pPropertyCache)
      if (c.name == name) cached = &c;
  std::string value = m_pDocument ? get() : cached ? cached->value : std::string();
  if (!PX_String(px, name, value, std::string())) return FALSE;
  if (!px->IsLoading()) return TRUE;
  if (m_pDocument) {
    // Applied only when different, so loading the same value again sets nothing off.
    if (value != get()) apply(value);
    return TRUE;
  }
  if (cached) {
    cached->value = value;
    return TRUE;
  }
  CreatePropertyCache();
  m_pPropertyCache->push_back({name, value, apply});
  return TRUE;
}

void CActiveXDocControl::CreatePropertyCache() {
  if (!m_pPropertyCache) m_pPropertyCache = std::make_unique<std::vector<CachedProperty>>();
}

void CActiveXDocControl::LoadCachedProperties() {
  if (!m_pPropertyCache || !m_pDocument) return;
  // Moved out before the replay, so the member is already null while the setters run and a second
  // call finds nothing to do.
  const std::unique_ptr<std::vector<CachedProperty>> cache = std::move(m_pPropertyCache);
  for (const CachedProperty& c : *cache)
    if (!c.value.empty()) c.apply(c.value);
}
void CActiveXDocControl::OnFinalConstruct() {}
