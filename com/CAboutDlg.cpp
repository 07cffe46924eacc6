#include "CAboutDlg.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "CPictureHolderEx.h"
#include "CTheme.h"
#include "ComResources.h"
#include "zorcommon/CBrandedResources.h"

namespace {

// Each tab stop also starts a group, so arrow keys do not carry the focus from one into the next.
ZorControlTemplate Control(ZorControlKind kind, int id, const char* text, int x, int y, int cx, int cy,
                           DWORD style = 0, DWORD exStyle = 0) {
  ZorControlTemplate control = ZorControlAt(kind, id, text, x, y, cx, cy, style, exStyle);
  control.group = (style & WS_TABSTOP) != 0;
  return control;
}

// Built on first use and shared by every later dialog. The name marks stay in it unexpanded;
// OnInitDialog replaces them in the live window.
const ZorDialogTemplate& AboutTemplate() {
  static const ZorDialogTemplate resource = [] {
    ZorDialogTemplate t{CAboutDlg::kResourceId, "About $APPNAME$", 352, 143, {}};
    t.controls = {Control(ZorControlKind::Icon, CAboutDlg::IDC_ICON, "", 7, 7, 21, 20),
                  Control(ZorControlKind::Static, CAboutDlg::IDC_APPNAME, "$APPNAME$", 36, 7, 250, 12),
                  Control(ZorControlKind::Static, CAboutDlg::IDC_VERSION, "Version:", 36, 21, 250, 8),
                  Control(ZorControlKind::Static, CAboutDlg::IDC_LEGAL, "", 36, 31, 300, 8),
                  Control(ZorControlKind::Static, IDC_STATIC, "Module info:", 7, 44, 100, 8),
                  Control(ZorControlKind::ListView, CAboutDlg::IDC_MODULES, "", 7, 54, 338, 62,
                          LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, WS_EX_STATICEDGE),
                  Control(ZorControlKind::DefPushButton, IDOK, "OK", 295, 122, 50, 14, WS_TABSTOP)};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;
    return t;
  }();
  return resource;
}

const char* const kColumns[] = {"Module", "Version", "Date", "Path"};

// "$APPNAME$" replaced by the branded name.
std::string ExpandAppName(std::string text) {
  static constexpr std::string_view kMark = "$APPNAME$";
  const std::string name = CBrandedResources::GetAppName();
  // The search resumes behind the inserted name, so a name that itself holds the mark cannot loop
  // forever. In "About $APPNAME$" the mark is found at 6; with a name of 5 characters the next
  // search starts at 11, the end, and stops.
  for (size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + name.size()))
    text.replace(at, kMark.size(), name);
  return text;
}

}  // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(AboutTemplate(), parent) {}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_ICON, m_icon);
  DDX_Control(dx, IDC_MODULES, m_list);
  DDX_Control(dx, IDOK, m_btnOK);
}

BOOL CAboutDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the list, icon and button members; the steps
  // below need their windows.
  CDialog::OnInitDialog();

  SetDlgItemText(m_hWnd, IDC_VERSION, ("Version: " + CAppVersions::GetCrvVersion()).c_str());
  SetDlgItemText(m_hWnd, IDC_LEGAL, CAppVersions::GetLegalCopyright().c_str());
  FillList();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // The header must be attached before ApplyTheme, which skips it while it has no window.
  if (HWND header = reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETHEADER))) m_header.SubclassWindow(header);
  ApplyTheme();

  CPictureHolderEx icon;
  if (icon.OleLoadPictureFromResource(IDI_ZORCOMMON_ICON, RT_ICON, AfxGetResourceHandle()))
    m_icon.SetImage(icon.GetHandle());
  LOGFONT lf{};
  if (CFont* font = GetFont(); font && font->GetLogFont(&lf)) {
    lf.lfWeight = FW_BOLD;
    // Scaling keeps the sign of the height, which tells character height from cell height: -11
    // becomes -12.1 and rounds to -12.
    lf.lfHeight = static_cast<LONG>(std::lround(lf.lfHeight * 1.1));
    // The control only borrows the font, so it is a member and not a local.
    if (m_fontBold.CreateFontIndirect(&lf))
      if (CWnd* name = GetDlgItem(IDC_APPNAME)) name->SetFont(&m_fontBold);
  }
  SetDlgItemText(m_hWnd, IDC_APPNAME, CBrandedResources::GetAppName().c_str());
  SetWindowText(ExpandAppName(GetWindowText()));
  m_btnOK.SetDefault(TRUE);

  CRect client, list, ok;
  GetClientRect(&client);
  m_list.GetWindowRect(&list);
  ScreenToClient(&list);
  m_btnOK.GetWindowRect(&ok);
  ScreenToClient(&ok);
  // Taken from the laid-out window, in client coordinates, once the frame styles are set. OnSize
  // keeps both gaps constant.
  m_nListBottomGap = client.bottom - list.bottom;
  m_nOKTopGap = client.bottom - ok.top;
  return TRUE;
}

// One row per component; each column as wide as its widest cell or its
// heading, whichever is wider.
void CAboutDlg::FillList() {
  for (int c = 0; c < 4; ++c) m_list.InsertColumn(c, kColumns[c]);
  int row = 0;
  for (const MODULEINFO& module : m_versions.GetModules()) {
    m_list.InsertItem(row, module.name);
    m_list.SetItemText(row, 1, module.version);
    m_list.SetItemText(row, 2, module.date);
    m_list.SetItemText(row, 3, module.path);
    ++row;
  }
  for (int c = 0; c < 4; ++c) {
    m_list.SetColumnWidth(c, LVSCW_AUTOSIZE);
    const int content = m_list.GetColumnWidth(c);
    m_list.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
    const int heading = m_list.GetColumnWidth(c);
    m_list.SetColumnWidth(c, std::max(content, heading));
  }
}

void CAboutDlg::ApplyTheme() {
  if (!m_list.m_hWnd) return;
  const bool themed = CTheme::IsAppThemed();
  // The two edge styles are swapped, never combined; SWP_FRAMECHANGED makes the window recompute
  // its frame for the new edge.
  if (themed) m_list.ModifyStyleEx(WS_EX_STATICEDGE, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  else m_list.ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
  if (m_header.m_hWnd) m_header.SetFlat(themed ? FALSE : TRUE);
  AddOrRemoveClientEdge(this);
}

void CAboutDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // Size messages can arrive before OnInitDialog has attached the controls and measured the gaps.
  if (m_nListBottomGap < 0 || !m_list.m_hWnd || !m_btnOK.m_hWnd) return;
  CRect list, ok;
  m_list.GetWindowRect(&list);
  ScreenToClient(&list);
  // Only the height follows the dialog. With a gap of 40 and a top of 80, a client height of 300
  // gives 180, while 100 would give -20 and is held at 0.
  m_list.MoveWindow(list.left, list.top, list.Width(), std::max<LONG>(0, cy - m_nListBottomGap - list.top));
  m_btnOK.GetWindowRect(&ok);
  ScreenToClient(&ok);
  m_btnOK.MoveWindow(ok.left, cy - m_nOKTopGap, ok.Width(), ok.Height());
}

void CAboutDlg::OnSysColorChange() {
  CDialog::OnSysColorChange();
  ApplyTheme();
}

LRESULT CAboutDlg::OnThemeChanged() {
  ApplyTheme();
  return 0;
}
