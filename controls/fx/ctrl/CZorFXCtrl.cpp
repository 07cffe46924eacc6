/*
 * Answers the host's calls on the board control by passing them to its document, which holds the
 * board, or to the order entry view in its frame. Either may be absent, so the methods test for
 * them before use. Changes travel back to the host as events built here. A process-wide list of
 * controls, with each control's copy of its board's name, lets controls on other threads ask what
 * is shown; one lock covers both the list and the names.
 */
#include "CZorFXCtrl.h"

#include <algorithm>
#include <mutex>

#include "CFXDocument.h"
#include "CFXFrame.h"
#include "CFXView.h"
#include "ZorQQRegistration.h"
#include "com/atlmodule.h"
#include "com/bstr.h"
#include "zddll.h"

namespace {
constexpr DWORD kMiscStatus = 0x20191;  // OLEMISC bits of the control's registration
constexpr int kToolboxBitmap = 3;
// Failure bit, facility 10 (controls) and code 0x17F, which is 383: the standard answer for a
// read-only property. The cast is needed because the value has its top bit set and HRESULT is
// signed.
constexpr HRESULT CTL_E_SETNOTSUPPORTED = static_cast<HRESULT>(0x800A017Fu);

// Made on first use, so static initialisation order does not matter. The mutex is not recursive:
// code that holds it must not call another method that takes it.
std::mutex& ListLock() {
  static std::mutex lock;
  return lock;
}
std::vector<CZorFXCtrl*>& List() {
  static std::vector<CZorFXCtrl*> controls;
  return controls;
}
// Version 2.0 of the saved properties; properties of a newer version are refused.
constexpr DWORD kPropVersion = 0x00020000;
}  // namespace

CZorFXCtrl::CZorFXCtrl() {
  zd_msg(ZD_TRACE, "CZorFXCtrl::CZorFXCtrl");
  SetCtrlKind(ciZorForex);
  SetInitialCaptionFormat("FX Board - %%FXBoard%% (%%AccountSemiDelimited%%) %%ACCTTYPE%%");
  SetIIDs(IID__DZorFX, DIID__DZorFXEvents);
  // Fixes the classes behind GetDocument and GetFrame, which the casts to CFXDocument and CFXFrame
  // in this file rely on.
  AddDocTemplate(CActiveXDocTemplate::Make<CFXDocument, CFXFrame, CFXView>());
}

CZorFXCtrl::~CZorFXCtrl() {
  zd_msg(ZD_TRACE, "CZorFXCtrl::~CZorFXCtrl");
  // Done here because this class's members and overrides still exist; by the time a base
  // destructor runs they are gone.
  if (m_hWnd) DestroyWindow();
}

HRESULT CZorFXCtrl::UpdateRegistry(BOOL bRegister) {
  zd_sev_msg(ZD_DEBUG, "CZorFXCtrlFactory::UpdateRegistry(bRegister=%d)", bRegister);
  if (!_pAtlModule) return E_UNEXPECTED;
  HRESULT hr = _pAtlModule->UpdateRegistryClass(CLSID_ZorFX, "Ravelin.ZorFXCtrl.1", nullptr, "ZorFXBoard Control",
                                                THREADFLAGS_APARTMENT, bRegister);
  // The further keys are written only when registering, and only after the class's own
  // registration succeeded.
  if (FAILED(hr) || !bRegister) return hr;
  return ZorQQRegisterControlKeys(CLSID_ZorFX, kMiscStatus, kToolboxBitmap);
}

// The same constant goes into the registration, so the live object and the registry report the
// same bits.
DWORD CZorFXCtrl::GetMiscStatusBits() const { return kMiscStatus; }

void CZorFXCtrl::OnDraw(CDC* dc, const RECT& bounds, const RECT&) {
  if (AmbientUserMode()) return;  // the frame and view draw
  dc->FillSolidRect(bounds, RGB(255, 255, 255));
  // DrawText takes a rectangle it may change, so it gets a copy of the const bounds.
  RECT r = bounds;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText("ZorFX", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Copies the title under the same lock that adds the control, so no reader finds it listed with an
// outdated name. A repeated call refreshes the name but adds no second entry.
void CZorFXCtrl::AddControlToStaticList() {
  CActiveXDocControl::AddControlToStaticList();
  std::lock_guard<std::mutex> guard(ListLock());
  m_strBoard = FXDoc() ? FXDoc()->GetTitle() : std::string();
  if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

// Undoes the adding in reverse: this list first, then the base's. The inner block ends the lock
// before the base call. A control that is not listed is passed over.
void CZorFXCtrl::RemoveControlFromStaticList() {
  {
    std::lock_guard<std::mutex> guard(ListLock());
    auto it = std::find(List().begin(), List().end(), this);
    if (it != List().end()) List().erase(it);
  }
  CActiveXDocControl::RemoveControlFromStaticList();
}

// Hands out a copy, so the caller walks it without the lock. The pointers carry no reference of
// their own.
std::vector<CZorFXCtrl*> CZorFXCtrl::LiveControls() {
  std::lock_guard<std::mutex> guard(ListLock());
  return List();
}

BOOL CZorFXCtrl::IsFXBoardOpen(const std::string& name) {
  std::lock_guard<std::mutex> guard(ListLock());
  for (CZorFXCtrl* ctrl : List())
    if (ctrl->m_strBoard == name) return TRUE;
  return FALSE;
}

// Leaves out this control only; two others on the same board give its title twice.
std::vector<std::string> CZorFXCtrl::OtherBoardTitles() {
  std::vector<std::string> titles;
  std::lock_guard<std::mutex> guard(ListLock());
  for (CZorFXCtrl* ctrl : List())
    if (ctrl != this) titles.push_back(ctrl->m_strBoard);
  return titles;
}

void CZorFXCtrl::BoardShown(const std::string& name) {
  // Another thread's control reads the name, never this one's document.
  std::lock_guard<std::mutex> guard(ListLock());
  m_strBoard = name;
}

// Null when there is no document or it is of another class.
CFXDocument* CZorFXCtrl::FXDoc() const { return dynamic_cast<CFXDocument*>(GetDocument()); }

void CZorFXCtrl::FireText(DISPID dispid, const std::string& text) {
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = ZorBstrFromUtf8(text.c_str());
  // The argument owns the string, which VariantClear frees once the event has been raised.
  FireEvent(dispid, &arg, 1);
  VariantClear(&arg);
}

void CZorFXCtrl::FireManualSymbolFocusChanged(const std::string& symbol) {
  FireText(DISPID_ZorFX_OnManualSymbolFocusChanged, symbol);
}

void CZorFXCtrl::FireFXBoardChanged(const std::string& name) { FireText(DISPID_ZorFX_OnFXBoardChanged, name); }

void CZorFXCtrl::FireOETemplateChanged(LONG value) {
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_I4;
  arg.lVal = value;
  // A VT_I4 argument owns nothing, so no VariantClear is needed.
  FireEvent(DISPID_ZorFX_OnOETemplateChanged, &arg, 1);
}

HRESULT CZorFXCtrl::get_Account(IDispatch** account) {
  if (!account) return E_POINTER;
  *account = GetAccount();
  return S_OK;
}

HRESULT CZorFXCtrl::put_Account(IDispatch* account) {
  SetAccount(account);
  return S_OK;
}

HRESULT CZorFXCtrl::get_AccountSemiDelimited(BSTR* key) {
  if (!key) return E_POINTER;
  *key = GetAccountSemiDelimited();
  return S_OK;
}

HRESULT CZorFXCtrl::put_AccountSemiDelimited(BSTR key) {
  SetAccountSemiDelimited(ZorUtf8FromBstr(key).c_str());
  return S_OK;
}

HRESULT CZorFXCtrl::get_FXBoard(BSTR* name) {
  if (!name) return E_POINTER;
  *name = ZorBstrFromUtf8(FXDoc() ? FXDoc()->GetTitle().c_str() : "");
  return S_OK;
}

// Shows another board, whereas RenameFXBoard gives the present one a new name. No event is raised
// in this method itself.
HRESULT CZorFXCtrl::put_FXBoard(BSTR name) {
  if (CFXDocument* doc = FXDoc()) doc->SetTitle(ZorUtf8FromBstr(name));
  SetModifiedFlag();
  return S_OK;
}

HRESULT CZorFXCtrl::get_Symbol(BSTR* symbol) {
  if (!symbol) return E_POINTER;
  *symbol = GetSymbol();
  return S_OK;
}

HRESULT CZorFXCtrl::put_Symbol(BSTR) { return CTL_E_SETNOTSUPPORTED; }

// Gives -1 when there is no frame or order entry view to ask.
HRESULT CZorFXCtrl::get_OETemplate(LONG* value) {
  if (!value) return E_POINTER;
  auto* frame = dynamic_cast<CFXFrame*>(GetFrame());
  *value = frame && frame->GetOeView() ? frame->GetOeView()->GetTemplate() : -1;
  return S_OK;
}

HRESULT CZorFXCtrl::put_OETemplate(LONG value) {
  if (auto* frame = dynamic_cast<CFXFrame*>(GetFrame()); frame && frame->GetOeView())
    frame->GetOeView()->SetTemplate(value);
  SetModifiedFlag();
  return S_OK;
}

HRESULT CZorFXCtrl::get_EmbeddedOE(IDispatch** oe) {
  if (!oe) return E_POINTER;
  auto* frame = dynamic_cast<CFXFrame*>(GetFrame());
  *oe = frame && frame->GetOeView() ? frame->GetOeView()->GetOEDispatch() : nullptr;
  return S_OK;
}

HRESULT CZorFXCtrl::put_EmbeddedOE(IDispatch*) { return CTL_E_SETNOTSUPPORTED; }

HRESULT CZorFXCtrl::AddSymbol(BSTR symbol) {
  if (CFXDocument* doc = FXDoc()) doc->AddSymbol(ZorUtf8FromBstr(symbol));
  return S_OK;
}

HRESULT CZorFXCtrl::RemoveSymbol(BSTR symbol) {
  if (CFXDocument* doc = FXDoc()) doc->DropSymbol(ZorUtf8FromBstr(symbol));
  return S_OK;
}

// The title is read after the switch, so the event names the board now shown. It is raised even
// when the default is the board already there.
HRESULT CZorFXCtrl::SetDefaultFXBoard() {
  if (CFXDocument* doc = FXDoc()) {
    doc->SetDefaultFXBoard();
    RefreshCaption();
    FireFXBoardChanged(doc->GetTitle());
    SetModifiedFlag();
  }
  return S_OK;
}

HRESULT CZorFXCtrl::RenameFXBoard(BSTR name) {
  if (CFXDocument* doc = FXDoc()) {
    doc->Rename(ZorUtf8FromBstr(name));
    SetModifiedFlag();
  }
  return S_OK;
}

// Without a document the result is a null string and still S_OK.
HRESULT CZorFXCtrl::GetLoadedSymbols(BSTR* symbols) {
  if (!symbols) return E_POINTER;
  CFXDocument* doc = FXDoc();
  *symbols = doc ? ZorBstrFromUtf8(doc->GetLoadedSymbols().c_str()) : nullptr;
  return S_OK;
}

HRESULT CZorFXCtrl::GetPages(CAUUID* pages) { return ZorSinglePropertyPage(pages, CLSID_ZorFXPropPage); }

void CZorFXCtrl::DoPropExchange(CPropExchange* px) {
  // A refused version ends the exchange before the framework's properties or the board are
  // touched.
  if (!ExchangeVersion(px, kPropVersion, TRUE)) return;
  CActiveXDocControl::DoPropExchange(px);
  // The board shown: the control comes back on the same board.
  ExchangeDocProperty(
      px, "FXBoard", [this] { return FXDoc()->GetTitle(); },
      [this](const std::string& name) {
        // Takes the same path as put_FXBoard but does not itself set the modified flag, as
        // restoring is not a change by the host.
        if (CFXDocument* doc = FXDoc()) doc->SetTitle(name);
      });
}
