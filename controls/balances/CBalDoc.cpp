/*
 * Ties the control's account to the view that suits its type. SetAccount and a load event for the
 * shown account both end in ShowViewClass, which replaces the active view when its class differs
 * from the one GetViewClass asks for. The order client comes from the control's shared pointers
 * and is looked up again when needed, so it may be null. Commands reach OnCmdMsg from the view.
 */
#include "CBalDoc.h"

#include "BalResource.h"
#include "CBalView.h"
#include "CBalViewFX.h"
#include "CZorQQApp.h"
#include "com/atlptr.h"
#include "idl/zorcom_settings.h"
#include "idl/zorprefs_enums.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/SwitchViewInFrame.h"

namespace {
constexpr LONG kForexAccount = 20;

IZorOrderClient* OrderClient() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  return shared ? shared->m_spOrderClient.p : nullptr;
}
}  // namespace

CBalDoc::CBalDoc() {
  IZorOrderClient* client = OrderClient();
  // A missing client becomes a failed result, so both cases share the warning; m_bAdvised then
  // stays FALSE and the destructor skips the unadvise.
  const HRESULT hr = client ? m_ordersSink.DispEventAdvise(client) : E_POINTER;
  if (FAILED(hr)) {
    const char* text = "CBalDoc: warning: failed to Advise OrderClient events";
    theApp.DoMessageBox(text, MB_OK | MB_ICONWARNING, 0);
    zd_msg(ZD_WARNING, text);
    return;
  }
  m_bAdvised = TRUE;
  m_ordersSink.AddEvent(DISPID_OrderClient_OnLogonSucceed);
  m_ordersSink.AddEvent(DISPID_OrderClient_OnAccountLoaded);
}

CBalDoc::~CBalDoc() {
  if (m_bAdvised)
    if (IZorOrderClient* client = OrderClient()) m_ordersSink.DispEventUnadvise(client);
}

const char* CBalDoc::GetViewClass() const {
  LONG type = 0;
  if (IZorAccount* account = GetAccount(); account && SUCCEEDED(account->get_AcctType(&type)) && type == kForexAccount)
    return "CBalViewFX";
  return "CBalView";
}

CView* CBalDoc::CreateViewOfClass(const char* name) {
  if (name && std::string_view(name) == "CBalViewFX") return new CBalViewFX;
  return new CBalView;
}

void CBalDoc::ShowViewClass() {
  CActiveXDocControl* ctrl = GetCtrl();
  CAxDocFrame* frame = ctrl ? ctrl->GetFrame() : nullptr;
  if (!frame || !frame->m_hWnd) return;
  const char* wanted = GetViewClass();
  {
    // The inner scope ends the suspension before the frame is redrawn below.
    CWindowRedraw suspended(frame);
    auto* shown = dynamic_cast<CBalViewBase*>(frame->GetActiveView());
    if (!shown || std::string_view(shown->GetViewClassName()) != wanted)
      SwitchViewInFrame(frame, CreateViewOfClass(wanted));
  }
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CBalDoc::SetAccount(IZorAccount* account, CView* sender) {
  // The base call comes first because GetViewClass reads the type from the account now set.
  CAxDocument::SetAccount(account, sender);
  ShowViewClass();
}

BOOL CBalDoc::OnCmdMsg(UINT id) {
  switch (id) {
    case ID_BAL_SELECT_ACCOUNT: OnSelectAccount(); return TRUE;
    case ID_BAL_PREFERENCES: OnPreferences(); return TRUE;
    default: return FALSE;
  }
}

void CBalDoc::OnSelectAccount() { SelectAccountByDialog(); }

void CBalDoc::OnPreferences() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  if (shared && shared->m_spPrefs) shared->m_spPrefs->ShowPropertySheet(prefsGeneral);
}

void CBalDoc::OrderClient_OnLogonSucceed() { ResetAccount(); }

void CBalDoc::OrderClient_OnAccountLoaded(IZorAccount* account) {
  CComPtr<IZorAccount> shown(GetAccount());
  // IsEqualObject compares COM identity, as two pointers to one object may differ.
  if (!account || !shown || !shown.IsEqualObject(account)) return;
  if (CActiveXDocControl* ctrl = GetCtrl()) ctrl->RefreshCaption();  // its type may be known now
  ShowViewClass();
  // Sent after the switch, so the hint reaches the view that stays.
  UpdateAllViews(nullptr, kHintAccountLoaded, nullptr);
}
