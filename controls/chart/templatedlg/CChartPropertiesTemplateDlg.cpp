/*
 * Runs the template choosers as one modal flow. OnInitDialog builds the controls, fills the list
 * from CChartPropertiesCollMgr and then calls the subclass's Setup. Choosing a row copies its name
 * into the name box, and a change of that box runs CheckName, whose answer fills the message line
 * and switches OK on or off. The subclass's OnOK leaves the result in members, to be read once the
 * dialog has ended.
 */
#include "CChartPropertiesTemplateDlg.h"

#include "CChartDoc.h"
#include "CChartPropertiesCollMgr.h"
#include "ChartDialogResources.h"

namespace {

constexpr int kMargin = 10;
constexpr int kNameBox = 229, kList = 230, kMessage = 231;

// GetWindowRect answers in screen coordinates, so the corners are moved into the parent's client
// coordinates; the size stays the same.
CRect WindowRectIn(CWnd* parent, CWnd* wnd) {
  CRect r;
  wnd->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  return r;
}

}  // namespace

CChartPropertiesTemplateDlg::CChartPropertiesTemplateDlg(CChartDoc* doc, CWnd* parent)
    : CDialog(chart_dlg::PropertiesDialogTemplate(), parent), m_pDoc(doc) {}

void CChartPropertiesTemplateDlg::GetTemplateSel(int* id, std::string* name) const {
  if (id) *id = m_nSelID;
  if (name) *name = m_strSelName;
}

std::string CChartPropertiesTemplateDlg::CurrentName() const { return m_pDoc->GetChartProperties()->GetName(); }
std::string CChartPropertiesTemplateDlg::NameText() const { return ZorGetWindowText(m_name.GetSafeHwnd()); }
void CChartPropertiesTemplateDlg::SetNameText(const std::string& text) { m_name.SetWindowText(text.c_str()); }

BOOL CChartPropertiesTemplateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  const int w = client.Width() - 2 * kMargin;
  CFont* font = GetFont();
  m_list.Create(WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER |
                                     LVS_SHOWSELALWAYS,
                CRect(kMargin, kMargin, kMargin + w, kMargin + 200), this, kList);
  // The column takes the width inside the border, so that the names fill the list without a
  // horizontal scroll bar.
  CRect listClient;
  m_list.GetClientRect(&listClient);
  m_list.InsertColumn(0, "", 0, listClient.Width());
  for (auto it = CChartPropertiesCollMgr::GetIterator(); it.HasNext();) {
    const CMatPtr<CChartProperties>& t = *it.Next();
    m_list.AddTemplate(t->GetID(), t->GetName());
  }
  // GetTitle is the label over the name box, such as "Open:"; the window's caption comes from
  // Setup.
  m_label.Create(WC_STATIC, (GetTitle() + ":").c_str(), WS_CHILD | WS_VISIBLE,
                 CRect(kMargin, 220, kMargin + w, 240), this, static_cast<UINT>(IDC_STATIC));
  m_name.Create(WC_EDIT, CurrentName().c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER,
                CRect(kMargin, 241, kMargin + w, 261), this, kNameBox);
  m_message.Create(WC_STATIC, "", WS_CHILD | WS_VISIBLE, CRect(kMargin, 271, kMargin + w, 291), this, kMessage);
  // Controls created by hand do not take over the dialog's font, unlike those of the template.
  for (CWnd* c : {static_cast<CWnd*>(&m_list), &m_label, &m_name, &m_message}) c->SetFont(font);
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  const CRect okRect = WindowRectIn(this, ok), cancelRect = WindowRectIn(this, cancel);
  // Centres OK and Cancel as a pair: with a client width of 300 and buttons 75 wide, x is (300 -
  // 75 - 75 - 10) / 2 = 70 and Cancel starts at 155.
  const int x = (client.Width() - okRect.Width() - cancelRect.Width() - kMargin) / 2;
  ok->SetWindowPos(nullptr, x, 301, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  cancel->SetWindowPos(nullptr, x + okRect.Width() + kMargin, 301, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CRect window;
  GetWindowRect(&window);
  // The client area's top on the screen less the window's top is the height of the caption and
  // upper frame, which the new window height must include on top of the client rows.
  CPoint clientTop(0, 0);
  ClientToScreen(&clientTop);
  SetWindowPos(nullptr, 0, 0, window.Width(), clientTop.y - window.top + 301 + okRect.Height() + kMargin,
               SWP_NOMOVE | SWP_NOZORDER);
  // Setup writes to the name box and the OK button, so it has to follow their creation and
  // placing.
  Setup();
  m_name.SetFocus();
  // FALSE tells the dialog manager to leave the focus where it was just put, in the name box.
  return FALSE;
}

BOOL CChartPropertiesTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the control's id and the high word its notification code.
  if ((wParam & 0xFFFF) == kNameBox && ((wParam >> 16) & 0xFFFF) == EN_CHANGE) {
    const std::string message = CheckName(NameText());
    m_message.SetWindowText(message.c_str());
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(message.empty());
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CChartPropertiesTemplateDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == kList && header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Only a row going from unselected to selected counts; deselecting a row leaves the name and
    // id as they were.
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
      // This is the topmost selected row, not necessarily the one just clicked: with row 0
      // selected, adding row 2 keeps row 0's name in the box.
      const int first = m_list.GetNextItem(-1, LVNI_SELECTED);
      if (first >= 0) {
        m_strSelName = m_list.GetItemText(first, 0);
        m_nSelID = static_cast<int>(m_list.GetItemData(first));
        // Changing the text brings EN_CHANGE, so a chosen name passes through CheckName like a
        // typed one.
        SetNameText(m_strSelName);
      }
    }
    return TRUE;
  }
  // A double click confirms in the Open dialog alone; in the others it goes on to CDialog.
  if (header && header->idFrom == kList && header->code == NM_DBLCLK && dynamic_cast<CChartPropertiesTemplateOpenDlg*>(this)) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CChartPropertiesTemplateOpenDlg::Setup() {
  SetWindowText("Load Template");
  SetNameText("");
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText("Open");
}

std::string CChartPropertiesTemplateOpenDlg::CheckName(const std::string& name) {
  // An empty name gets no message, so OK can be pressed with nothing chosen and the id still -1.
  return !name.empty() && !CChartPropertiesCollMgr::IsNameUsed(name.c_str()) ? "Unknown template" : "";
}

void CChartPropertiesTemplateOpenDlg::OnOK() {
  // A known name typed without choosing its row opens that template.
  CMatPtr<CChartProperties> typed(nullptr);
  const std::string name = NameText();
  // The typed name wins over the chosen row; an empty or unknown one leaves the row's id and name
  // in place.
  if (!name.empty() && CChartPropertiesCollMgr::GetProperties(name.c_str(), &typed)) {
    m_nSelID = typed->GetID();
    m_strSelName = name;
  }
  EndDialog(IDOK);
}

void CChartPropertiesTemplateSaveAsDlg::Setup() {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText("Save");
  SetWindowText("Save Template");
  std::string next;
  // Proposes the collection's next name, or the chart's current one when there is none.
  SetNameText(CChartPropertiesCollMgr::GetNextName(&next) ? next : CurrentName());
}

std::string CChartPropertiesTemplateSaveAsDlg::CheckName(const std::string& name) {
  // The order of this list, not the position in the name, picks the character reported: "a:|" is
  // refused for its "|".
  for (char refused : {'|', ':', ';', ',', '^'})
    if (name.find(refused) != std::string::npos) return std::string(1, refused) + " is not allowed";
  return {};
}

void CChartPropertiesTemplateSaveAsDlg::OnOK() {
  m_strSelName = NameText();
  EndDialog(IDOK);
}

void CChartPropertiesTemplateRemoveDlg::Setup() {
  SetWindowText("Remove Template");
  SetNameText("");
  if (CWnd* ok = GetDlgItem(IDOK)) {
    ok->SetWindowText("Remove");
    // Must come after SetNameText: CheckName has no message for an empty name, so a change
    // notification from that call would enable OK.
    ok->EnableWindow(FALSE);
  }
}

std::string CChartPropertiesTemplateRemoveDlg::CheckName(const std::string& name) {
  if (!name.empty() && !CChartPropertiesCollMgr::IsNameUsed(name.c_str())) return "Unknown template";
  // Tested before "Default", so when Default is the current template the message speaks of the
  // current one.
  if (name == CurrentName()) return "Cannot remove current template";
  if (name == "Default") return "Cannot remove default template";
  return {};
}

void CChartPropertiesTemplateRemoveDlg::OnOK() {
  m_selIDs.clear();
  // Takes the ids from the selected rows, not from the name box; the search resumes after row i
  // and ends at -1.
  for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
    m_selIDs.push_back(static_cast<int>(m_list.GetItemData(i)));
  EndDialog(IDOK);
}
