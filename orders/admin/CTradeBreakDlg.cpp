#include "CTradeBreakDlg.h"

#include "TextFormat.h"
#include "TextTrim.h"

namespace {

using namespace admindlg;

const ZorDialogTemplate& Template() {
  static const ZorDialogTemplate t{CTradeBreakDlg::kResourceId,
                                   "Trade Break",
                                   351,
                                   94,
                                   {
                                       Label("Account:", 7, 9, 80),
                                       ValueStatic(kAccountStatic, 90, 7, 92),
                                       Label("Order ID:", 188, 9, 36),
                                       ValueStatic(kOrderIdStatic, 226, 7, 118),
                                       Label("Parent order details:", 7, 24, 80),
                                       ValueStatic(CTradeBreakDlg::kParentStatic, 90, 22, 254),
                                       Label("Execution details:", 7, 39, 80),
                                       ValueStatic(CTradeBreakDlg::kExecutionStatic, 90, 37, 254),
                                       Label("Break reason:", 7, 54, 80),
                                       EditBox(CTradeBreakDlg::kReasonEdit, 90, 52, 254),
                                       Disabled(Button(IDOK, "&Break It!", 238, 73)),
                                       Button(IDCANCEL, "Cancel", 294, 73),
                                   }};
  return t;
}

std::string OrderNumberOf(IZorOrderHistory* record) {
  return Text([&](BSTR* t) { return record->get_OrderNumber(t); });
}

}  // namespace

CTradeBreakDlg::CTradeBreakDlg(IZorOrderHistory* record, CWnd* parent)
    : CAdminDialog(Template(), parent), m_spRecord(record) {
  if (!record) return;
  const std::string number = OrderNumberOf(record);
  if (CComPtr<IZorOrderHistories> histories = Histories()) {
    histories->LockItems();
    LONG count = 0;
    histories->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorOrderHistory> item;
      if (FAILED(histories->get_Item(i, &item)) || !item || OrderNumberOf(item) != number) continue;
      const std::string event = Text([&](BSTR* t) { return item->get_Event(t); });
      if (event == "Enter" || event == "Live") {
        m_strParentDetails = Text([&](BSTR* t) { return item->get_Message(t); });
        m_strOrderId = number;
        break;
      }
    }
    histories->UnlockItems();
  }
  LONG execId = 0;
  record->get_ExecId(&execId);
  m_strExecDetails = Text([&](BSTR* t) { return record->get_Message(t); }) +
                     FormatText(" (ExecId: %d)    ", static_cast<int>(execId));
  CComPtr<IZorAccount> account;
  if (SUCCEEDED(record->get_Account(&account)) && account)
    m_strAccount = Text([&](BSTR* t) { return account->get_SemiDelimited(t); });
}

BOOL CTradeBreakDlg::OnInitDialog() {
  CAdminDialog::OnInitDialog();
  m_btnOK.EnableWindow(FALSE);
  return TRUE;
}

void CTradeBreakDlg::DoDataExchange(CDataExchange* dx) {
  Exchange exchange(*this, dx);
  CAdminDialog::DoDataExchange(dx);
  DDX_Control(dx, kReasonEdit, m_editReason);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Text(dx, kReasonEdit, m_strReason);
  DDX_Text(dx, kParentStatic, m_strParentDetails);
  DDX_Text(dx, kExecutionStatic, m_strExecDetails);
  DDX_Text(dx, kAccountStatic, m_strAccount);
  DDX_Text(dx, kOrderIdStatic, m_strOrderId);
  m_strReason = Trim(m_strReason);
  m_btnOK.EnableWindow(!m_strReason.empty());
}

BOOL CTradeBreakDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CommandId(wParam) == kReasonEdit && CommandCode(wParam) == EN_CHANGE) {
    if (!IsShowingMembers()) UpdateData(TRUE);
    return TRUE;
  }
  return CAdminDialog::OnCommand(wParam, lParam);
}

// Without a reason the button is disabled and Enter does nothing; OK reached
// another way still needs one.
void CTradeBreakDlg::OnOK() {
  if (!UpdateData(TRUE) || m_strReason.empty()) return;
  EndDialog(IDOK);
}
