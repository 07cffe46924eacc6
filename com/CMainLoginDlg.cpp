/*
 * Runs the login dialog from remembered settings to stored answers. The constructor reads the user
 * name, host index and password from the registry; OnInitDialog then builds the page, banner,
 * support line and host list from them. While the user types, OnCommand keeps the name and
 * password members current, and EnableOK follows them. OnOK takes the final values, resolves the
 * chosen host, saves, and passes the On Demand choice to the order client. The array in m_pHosts
 * links filling and reading the list: a row's number is also the element's index.
 */
#include "CMainLoginDlg.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "ComResources.h"
#include "CZorComMgr.h"
#include "DisclaimerPage.h"
#include "ObfuscateString.h"
#include "TextTrim.h"
#include "com/com_error.h"
#include "win/resource.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/WindowHelpers.h"

namespace {

// Both password helpers work in zero-filled buffers of this size; reading back copies at most 511
// bytes, so the cipher text stays terminated.
constexpr size_t kCipherBuffer = 512;
constexpr char kUserName[] = "UserName";
constexpr char kHostsIdx[] = "HostsIdx";
// Despite its name this value holds the remembered password's scrambled cipher text; the chosen
// row of the host list is under HostsIdx.
constexpr char kHostsPos[] = "HostsPos";
constexpr char kOnDemand[] = "OnDemand";
// This value is only ever deleted here, on each save that can open the settings.
constexpr char kOldPassword[] = "PW";
constexpr int kTraditionalChinese = 1;

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, as it would then be found at every
  // position and the loop would not end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A host element's name and id: the text before the first tab, and the
// decimal number after it (0 when there is none).
void ParseHost(const std::string& element, std::string& name, LONG& id) {
  const size_t tab = element.find('\t');
  name = element.substr(0, tab);
  id = 0;
  if (tab == std::string::npos) return;
  const char* first = element.data() + tab + 1;
  const char* last = element.data() + element.size();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  // The number ends at the first character that is not a digit: "Main\t7\t4,2" gives the name
  // "Main" and the id 7. Without digits, or with a number too large for LONG, from_chars leaves
  // the id at 0.
  std::from_chars(first, last, id);
}

// The password the settings remember, or empty when there is none or it
// cannot be read back.
std::string RestorePassword(const CRegistry& reg) {
  std::vector<BYTE> stored;
  if (!reg.GetBinary(kHostsPos, stored) || stored.empty()) return {};
  char cipher[kCipherBuffer] = {};
  std::memcpy(cipher, stored.data(), std::min(stored.size(), kCipherBuffer - 1));
  // Undoes StoredPassword in reverse order: the same scrambling call first, then the decryption.
  // The two helpers have to be changed together, or passwords already stored can no longer be
  // read.
  ObfuscateString(cipher);
  char plain[kCipherBuffer] = {};
  const int length = zor_decryptString(cipher, plain, static_cast<int>(sizeof plain));
  // Both work buffers are overwritten once used, so that neither form of the password stays on the
  // stack.
  std::memset(cipher, 0, sizeof cipher);
  std::string password = length > 0 ? std::string(plain) : std::string();
  std::memset(plain, 0, sizeof plain);
  return password;
}

// The remembered password as it is stored: its cipher text scrambled, with
// the terminating zero. Empty when the cipher cannot take it.
std::vector<BYTE> StoredPassword(const std::string& password) {
  char cipher[kCipherBuffer] = {};
  const int length = zor_encryptString(password.c_str(), cipher, static_cast<int>(sizeof cipher));
  // An empty result makes SaveToRegistry delete the stored value instead of writing one.
  if (length <= 0) return {};
  ObfuscateString(cipher);
  std::vector<BYTE> stored(cipher, cipher + length + 1);
  std::memset(cipher, 0, sizeof cipher);
  return stored;
}

// The index is the array's own, lower bound included; HostElement does the conversion.
// SafeArrayGetElement hands out a copy, which is why the string or variant is freed here. An
// element of another type, or one that cannot be read, gives an empty text.
std::string TextOfElement(SAFEARRAY* hosts, LONG index) {
  VARTYPE vt = VT_EMPTY;
  SafeArrayGetVartype(hosts, &vt);
  if (vt == VT_BSTR) {
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(hosts, &index, &text))) return {};
    std::string out = ZorUtf8FromBstr(text);
    SysFreeString(text);
    return out;
  }
  if (vt == VT_VARIANT) {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(SafeArrayGetElement(hosts, &index, &v))) return {};
    std::string out = v.vt == VT_BSTR ? ZorUtf8FromBstr(v.bstrVal) : std::string();
    VariantClear(&v);
    return out;
  }
  return {};
}

// One control of the template: x, y, cx, cy in dialog units.
ZorControlTemplate Control(ZorControlKind kind, int id, const char* text, bool group, int x, int y, int cx, int cy,
                           DWORD style = 0, DWORD exStyle = 0) {
  ZorControlTemplate c{};
  c.kind = kind;
  c.id = id;
  c.text = text;
  c.group = group;
  c.x = x, c.y = y, c.cx = cx, c.cy = cy;
  c.style = style;
  c.exStyle = exStyle;
  return c;
}

}  // namespace

const ZorDialogTemplate& CMainLoginDlg::Template() {
  using K = ZorControlKind;
  // Built on the first call and shared by all later dialogs, so nothing that belongs to a single
  // dialog may be put in it.
  static const ZorDialogTemplate resource = [] {
    ZorDialogTemplate t{IDD, "$APPNAME$ Login", 333, 133, {}};
    t.style |= DS_CENTER;
    t.controls = {
        Control(K::Bitmap, IDC_BANNER, "", false, 7, 4, 319, 34),
        Control(K::Static, IDC_USERNAME_LABEL, "&User name:", false, 7, 45, 46, 8),
        Control(K::Edit, IDC_USERNAME, "", true, 55, 43, 78, 12, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE),
        Control(K::Static, IDC_PASSWORD_LABEL, "&Password:", false, 7, 61, 46, 8),
        Control(K::Edit, IDC_PASSWORD, "", true, 55, 59, 78, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP,
                WS_EX_CLIENTEDGE),
        Control(K::Static, IDC_HOSTS_LABEL, "&Host:", false, 7, 77, 46, 8),
        Control(K::ComboBox, IDC_HOSTS, "", true, 55, 75, 78, 60, WS_TABSTOP),
        Control(K::AutoCheckBox, IDC_SAVE_PASSWORD, "&Save password", true, 7, 93, 68, 10, WS_TABSTOP),
        Control(K::AutoCheckBox, IDC_ON_DEMAND, "On &Demand", true, 77, 93, 56, 10, WS_TABSTOP),
        Control(K::Frame, IDC_DISCLAIMER, "", false, 140, 42, 186, 54),
        Control(K::DefPushButton, IDOK, "OK", true, 162, 102, 50, 14, WS_TABSTOP),
        Control(K::PushButton, IDCANCEL, "Cancel", true, 218, 102, 50, 14, WS_TABSTOP),
        Control(K::PushButton, IDC_ABOUT, "About...", true, 274, 102, 52, 14, WS_TABSTOP),
        Control(K::Static, IDC_SUPPORT_TEXT, "Trouble logging in? Please contact us at", false, 7, 121, 136, 8),
        Control(K::Static, IDC_SUPPORT_LINK, "", false, 145, 121, 90, 8, SS_NOTIFY),
        Control(K::Static, IDC_SUPPORT_PHONE, "", false, 237, 121, 89, 8),
    };
    // The index counts from 0 through the list above, so a control added or removed ahead of On
    // Demand has to change it too.
    t.controls[8].hidden = true;  // On Demand: shown only where the setting exists
    return t;
  }();
  return resource;
}

CMainLoginDlg::CMainLoginDlg(CWnd* parent) : CDialog(Template(), parent) {
  zd_sev_msg(ZD_TRACE, "CMainLoginDlg::CMainLoginDlg");
  CZorRegistry reg;
  reg.Open();
  reg.GetString(kUserName, m_strUserName);
  DWORD index = 0;
  // The index is kept as a DWORD and cast back, so a saved -1 returns as -1; FillHosts then falls
  // back to the first row.
  if (reg.GetDWORD(kHostsIdx, index)) m_lHostsIndex = static_cast<LONG>(index);
  m_strUserName = Trim(m_strUserName);
  m_strPassword = Trim(RestorePassword(reg));
  // The box starts ticked exactly when a password could be restored, so confirming the dialog
  // unchanged keeps it remembered.
  m_bSavePassword = m_strPassword.empty() ? 0 : 1;
  // The mere presence of the value decides whether the check box is shown, whatever number it
  // holds.
  m_bOnDemandAvailable = reg.HasValue(kOnDemand);
}

CMainLoginDlg::~CMainLoginDlg() {
  // The password leaves no copy behind in the object's memory.
  std::fill(m_strPassword.begin(), m_strPassword.end(), '\0');
}

// Ties the control wrappers to their windows and moves the values between controls and members, in
// the direction dx asks for. The base OnInitDialog runs it to fill the controls, and
// UpdateData(TRUE) in OnOK runs it to read them.
void CMainLoginDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_USERNAME, m_editUserName);
  DDX_Control(dx, IDC_PASSWORD, m_editPassword);
  DDX_Control(dx, IDC_HOSTS, m_comboHosts);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_ABOUT, m_btnAbout);
  DDX_Control(dx, IDC_BANNER, m_banner);
  DDX_Text(dx, IDC_USERNAME, m_strUserName);
  DDX_Text(dx, IDC_PASSWORD, m_strPassword);
  DDX_Check(dx, IDC_SAVE_PASSWORD, m_bSavePassword);
  DDX_Check(dx, IDC_ON_DEMAND, m_bOnDemand);
}

BOOL CMainLoginDlg::OnInitDialog() {
  // This has to come first: the wrappers used below, such as m_btnOK, have no window until the
  // data exchange has run.
  CDialog::OnInitDialog();
  m_btnOK.SetDefault(TRUE);
  if (m_bOnDemandAvailable) GetDlgItem(IDC_ON_DEMAND)->ShowWindow(SW_SHOW);

  if (m_disclaimer.CreateFromStatic(IDC_DISCLAIMER, this)) m_disclaimer.LoadFromResource(kDisclaimerPageName);
  LoadBanner();
  // LayoutSupportLine sets the text and address of m_link, so the link must be on its control by
  // then.
  m_link.SubclassDlgItem(IDC_SUPPORT_LINK, this);
  LayoutSupportLine();
  FillHosts();
  EnableOK();

  SetWindowText(ReplaceAll(GetWindowText(), "$APPNAME$", CBrandedResources::GetAppName()));
  m_nTimer = SetTimer(kStartTimer, kStartTimerMs, nullptr);

  if (CBrandedResources::GetLoginLanguage() == kTraditionalChinese) {
    // The label's height is measured while the first label still exists, and it sets the font size
    // for all three replacements.
    CRect label;
    GetDlgItem(IDC_USERNAME_LABEL)->GetClientRect(&label);
    // The font is a member because a window does not own the font it is given; it has to last as
    // long as the labels do.
    m_fontLabels.CreateFont(label.Height(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, CHINESEBIG5_CHARSET, 0, 0, 0, 0,
                            "MingLiU");
    RecreateCtrlUnicode(IDC_USERNAME_LABEL, L"\u7528\u6236\u540d", m_fontLabels);  // user name
    RecreateCtrlUnicode(IDC_PASSWORD_LABEL, L"\u5bc6\u78bc", m_fontLabels);        // password
    RecreateCtrlUnicode(IDC_HOSTS_LABEL, L"\u4e3b\u6a5f", m_fontLabels);           // host
  }
  return TRUE;
}

void CMainLoginDlg::LoadBanner() {
  HMODULE module = AfxGetResourceHandle();
  HRSRC found = FindResource(module, MAKEINTRESOURCE(IDB_LOGIN_BANNER), RT_BITMAP);
  if (!found) return;
  const void* bytes = LockResource(LoadResource(module, found));
  // The resource is filed as a bitmap but its bytes are read as a PNG. If it is absent or cannot
  // be decoded, the banner control stays as the template made it.
  std::shared_ptr<ZorImage> image = bytes ? ZorImage::FromPng(bytes, SizeofResource(module, found)) : nullptr;
  if (!image) return;
  m_banner.SetImage(image);
  // The banner at its own size, centred across the dialog.
  const SIZE size = image->Size();
  CRect client, place;
  GetClientRect(&client);
  m_banner.GetWindowRect(&place);
  ScreenToClient(&place);
  // In a client area 500 wide, a banner of 320 starts at 90. One wider than the dialog starts at
  // 0, so its left part stays in view.
  m_banner.SetWindowPos(nullptr, std::max<LONG>(0, (client.Width() - size.cx) / 2), place.top, size.cx, size.cy,
                        SWP_NOZORDER);
}

void CMainLoginDlg::LayoutSupportLine() {
  std::string phone;
  CBrandedResources::LoadString(kSupportPhoneString, phone);
  std::string home;
  // Without a manager the address stays empty, and the line below is laid out without the link.
  if (CZorComMgr* mgr = g_pComMgr.load()) home = mgr->GetHomeURL();
  home = ReplaceAll(home, "http://www", "www");

  CWnd* text = GetDlgItem(IDC_SUPPORT_TEXT);
  CWnd* phoneWnd = GetDlgItem(IDC_SUPPORT_PHONE);
  const bool showLink = !home.empty();
  if (showLink) {
    // The automatic fitting is turned off first, because SetURL would otherwise resize the window;
    // the place steps below set its width.
    m_link.SetAutoSize(FALSE);
    m_link.SetWindowText(home);
    m_link.SetURL(home);
  } else {
    m_link.ShowWindow(SW_HIDE);
  }
  if (phone.empty()) {
    phoneWnd->ShowWindow(SW_HIDE);
  } else {
    phoneWnd->SetWindowText((showLink ? " or " : "") + phone);
  }

  // One line from the left margin: the request, the link, the telephone,
  // each as wide as its text, the last cut at the dialog's edge.
  CRect client;
  GetClientRect(&client);
  CRect line;
  text->GetWindowRect(&line);
  ScreenToClient(&line);
  CDC* dc = GetDC();
  CFont* old = dc->SelectObject(GetFont());
  int x = line.left;
  // Puts a window at x and moves x to its right edge. The right margin equals the left one: with a
  // margin of 10 in a client width of 500, nothing passes 490. A text 200 wide at 10 ends at 212,
  // and the link then starts at 215 after the gap of 3. Once the line is full, further windows get
  // width 0.
  auto place = [&](CWnd* wnd, bool shown) {
    if (!shown) return;
    CFont* font = wnd->GetFont();
    // Each text is measured in its own control's font, as the link has an underlined font of its
    // own.
    dc->SelectObject(font ? font : GetFont());
    const int width = dc->GetTextExtent(wnd->GetWindowText()).cx + 2;
    const int right = std::min<int>(x + width, client.right - line.left);
    wnd->MoveWindow(x, line.top, std::max(0, right - x), line.Height());
    x = right;
  };
  place(text, true);
  x += 3;
  place(&m_link, showLink);
  place(phoneWnd, !phone.empty());
  dc->SelectObject(old);
  ReleaseDC(dc);
}

bool CMainLoginDlg::HostElement(LONG index, std::string& text) const {
  if (!m_pHosts || SafeArrayGetDim(m_pHosts) != 1) return false;
  // These starting bounds describe an empty array, so if the bounds cannot be read no index is
  // accepted.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(m_pHosts, 1, &lower);
  SafeArrayGetUBound(m_pHosts, 1, &upper);
  // The index counts from 0 whatever the array's lower bound: with bounds 1 to 3, indexes 0 to 2
  // are valid and read elements 1 to 3. A missing selection, -1, is refused here.
  if (index < 0 || index > upper - lower) return false;
  text = TextOfElement(m_pHosts, lower + index);
  return true;
}

void CMainLoginDlg::FillHosts() {
  // Without a host array there is nothing to choose, so the label and the list are hidden; OnOK
  // and SaveToRegistry skip the host's row under the same condition.
  if (!m_pHosts) {
    GetDlgItem(IDC_HOSTS_LABEL)->ShowWindow(SW_HIDE);
    m_comboHosts.ShowWindow(SW_HIDE);
    return;
  }
  std::string element;
  for (LONG i = 0; HostElement(i, element); ++i) {
    std::string name;
    LONG id = 0;
    ParseHost(element, name, id);
    // Rows must stay in array order, since OnOK uses the selected row as an array index; a sorted
    // list would pair names with the wrong elements. The cast through ULONG keeps a negative id
    // from being sign-extended, and OnOK reverses it.
    m_comboHosts.AddString(name, static_cast<DWORD_PTR>(static_cast<ULONG>(id)));
  }
  // A remembered index may lie beyond a list that has become shorter; the first row is then
  // chosen. With no rows at all the index ends as -1.
  if (m_comboHosts.SetCurSel(m_lHostsIndex) == CB_ERR) m_comboHosts.SetCurSel(0);
  m_lHostsIndex = m_comboHosts.GetCurSel();
}

// The members hold trimmed text, so blanks alone do not enable the button.
void CMainLoginDlg::EnableOK() { m_btnOK.EnableWindow(!m_strUserName.empty() && !m_strPassword.empty()); }

// Replaces a label by a new window of the same class, place, styles and id, with a new font and
// text. All of these are read before the old window is destroyed. The copied style includes
// visibility, so a host label that FillHosts has hidden stays hidden.
void CMainLoginDlg::RecreateCtrlUnicode(int id, const wchar_t* text, CFont& font) {
  CWnd* old = GetDlgItem(id);
  if (!old) return;
  CRect rect;
  old->GetWindowRect(&rect);
  ScreenToClient(&rect);
  const DWORD style = old->GetStyle();
  const DWORD exStyle = old->GetExStyle();
  const std::string className = old->GetClassName();
  ::DestroyWindow(old->GetSafeHwnd());  // the wrapper goes with its window
  HWND made = CreateWindowEx(exStyle, className.c_str(), "", style, rect.left, rect.top, rect.Width(), rect.Height(),
                             m_hWnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  if (!made) return;
  ::SendMessage(made, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
  ::SetWindowText(made, ZorUtf8FromWide(text).c_str());
}

void CMainLoginDlg::OnTimer(UINT_PTR id) {
  if (id != kStartTimer) {
    CDialog::OnTimer(id);
    return;
  }
  // The timer serves one single run: it is stopped before the dialog is raised and given the
  // focus.
  KillTimer(m_nTimer);
  m_nTimer = 0;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  SetActiveWindow();
  SetForegroundWindow();
  // With a known user and no password, only the password is left to type. Otherwise the whole user
  // name is selected, so that typing replaces it.
  if (!m_strUserName.empty() && m_strPassword.empty()) {
    m_editPassword.SetFocus();
  } else {
    m_editUserName.SetFocus();
    m_editUserName.SetSel(0, -1);
  }
}

BOOL CMainLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  // The low word of wParam is the control and the high word the notification. Both edits are
  // copied to their members at every change, so the OK button follows each keystroke.
  if (code == EN_CHANGE && (id == IDC_USERNAME || id == IDC_PASSWORD)) {
    (id == IDC_USERNAME ? m_strUserName : m_strPassword) = Trim(GetDlgItem(id)->GetWindowText());
    EnableOK();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_ABOUT) {
    if (CZorComMgr* mgr = g_pComMgr.load()) mgr->AboutBox();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CMainLoginDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // UpdateData has just put the raw control texts back into the members, so the trimming done
  // while typing has to be repeated.
  m_strUserName = Trim(m_strUserName);
  m_strPassword = Trim(m_strPassword);
  if (m_pHosts) {
    m_lHostsIndex = m_comboHosts.GetCurSel();
    std::string element;
    if (HostElement(m_lHostsIndex, element)) {
      m_lHostId = static_cast<LONG>(static_cast<ULONG>(m_comboHosts.GetItemData(m_lHostsIndex)));
      const size_t tab = element.rfind('\t');
      // The version is what follows the last tab, with points for commas: "Main\t7\t4,2" gives
      // "4.2".
      m_strHostVersion = tab == std::string::npos ? std::string() : ReplaceAll(element.substr(tab + 1), ",", ".");
    }
  }
  // Saving comes before the mode is applied because it can clear m_bOnDemand for a host that does
  // not offer it.
  SaveToRegistry();
  ApplyOnDemandMode();
  EndDialog(IDOK);
}

void CMainLoginDlg::SaveToRegistry() {
  CZorRegistry::VerifyCreateSettingsGlobal();
  CZorRegistry reg;
  if (!reg.Open()) return;
  reg.DeleteValue(kOldPassword);
  reg.SetString(kUserName, m_strUserName.c_str());
  // An unticked box leaves this empty, so a password remembered earlier is removed rather than
  // left in place.
  std::vector<BYTE> stored = m_bSavePassword ? StoredPassword(m_strPassword) : std::vector<BYTE>();
  if (!stored.empty())
    reg.SetBinary(kHostsPos, stored.data(), static_cast<DWORD>(stored.size()));
  else
    reg.DeleteValue(kHostsPos);  // not to be remembered, or the cipher cannot take it
  if (m_pHosts) reg.SetDWORD(kHostsIdx, static_cast<DWORD>(m_lHostsIndex));
  if (m_lHostId == kNoOnDemandHost) m_bOnDemand = 0;
  // Written only where the value already existed when the dialog was constructed, so saving does
  // not make the check box appear on other machines.
  if (m_bOnDemandAvailable) reg.SetDWORD(kOnDemand, static_cast<DWORD>(m_bOnDemand));
}

void CMainLoginDlg::ApplyOnDemandMode() {
  CZorComMgr* mgr = g_pComMgr.load();
  if (!mgr) return;
  CComPtr<IZorOrderClient> orders;
  HRESULT hr = mgr->get_OrderClient(&orders);
  if (SUCCEEDED(hr) && orders) hr = orders->put_OnDemandMode(m_bOnDemand ? VARIANT_TRUE : VARIANT_FALSE);
  // A failure is only logged; the login goes on and the dialog still closes with IDOK.
  if (FAILED(hr)) zd_sev_msg(ZD_WARNING, "CMainLoginDlg::OnOK(): %s", _com_error(hr).ErrorMessage());
}

void CMainLoginDlg::OnSysColorChange() {
  // The colours are refreshed before the message is passed on, so that children handling it find
  // the new ones. Windows sends this message to top-level windows only, so the controls depend on
  // this forwarding.
  CSysColors::Refresh();
  SendMessageToDescendants(WM_SYSCOLORCHANGE);
}
