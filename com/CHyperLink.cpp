/*
 * Turns an existing static control into a clickable link. Both subclass calls end in
 * PreSubclassWindow, which settles the address and text, builds the font, fits the window and adds
 * the tool tip. The setters store their value and refresh a window that already exists, and
 * painting takes its colour from GetTextColour. Mouse moves drive the hover flag; a button release
 * inside the window runs OnClicked, which goes through GotoURL and ends in either the visited
 * colour or an error box.
 */
#include "CHyperLink.h"

#include <cstdio>

#include "CZorComApp.h"
#include "ui/cursor.h"
#include "ui/shell.h"
#include "win/registry.h"
#include "zorcommon/CHookedMsgBox.h"

namespace {

// The default value of a key of HKEY_CLASSES_ROOT; false when there is none.
bool ClassesRootDefault(const std::string& key, std::string& value) {
  HKEY hkey = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE, &hkey) != ERROR_SUCCESS) return false;
  DWORD type = REG_NONE, size = 0;
  // The first query asks only for type and size, so that the buffer can be made to fit; a value
  // that is not a plain REG_SZ string is refused.
  bool ok = RegQueryValueExA(hkey, "", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
  std::string text(size, '\0');
  if (ok && size)
    ok = RegQueryValueExA(hkey, "", nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) == ERROR_SUCCESS;
  RegCloseKey(hkey);
  if (!ok) return false;
  // The stored size may count the terminating zero, so the text is cut at the first zero: 9 bytes
  // holding "htmlfile" and its zero become 8 characters.
  text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
  value = text;
  return !value.empty();
}

HINSTANCE AsInstance(UINT code) { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(code)); }

}  // namespace

CHyperLink::CHyperLink() : m_crHoverColour(GetSysColor(COLOR_HIGHLIGHT)) {}

CHyperLink::~CHyperLink() = default;

BOOL CHyperLink::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!CStatic::SubclassDlgItem(id, parent)) return FALSE;
  PreSubclassWindow();
  return TRUE;
}

BOOL CHyperLink::SubclassWindow(HWND hwnd) {
  if (!CStatic::SubclassWindow(hwnd)) return FALSE;
  PreSubclassWindow();
  return TRUE;
}

void CHyperLink::PreSubclassWindow() {
  // Without SS_NOTIFY a static lets the mouse through to its parent, and neither hover nor click
  // would work.
  ModifyStyle(0, SS_NOTIFY);
  std::string text = GetWindowText();
  // An address set before the subclassing is kept; otherwise the control's text becomes the
  // address. A control without text shows the address instead.
  if (m_strURL.empty()) m_strURL = text;
  if (text.empty()) SetWindowText(m_strURL);
  // The font comes before the fitting because PositionWindow measures the text with m_Font. The
  // client area for the tool tip is read after both, so that it matches the fitted window.
  CreateLinkFont();
  PositionWindow();
  SetDefaultCursor();
  RECT client{};
  GetClientRect(&client);
  if (m_ToolTip.Create(this)) m_ToolTip.AddTool(this, m_strURL, &client, kToolTipId);
}

void CHyperLink::CreateLinkFont() {
  LOGFONT lf{};
  CFont* current = GetFont();
  if (current && !current->IsNull()) {
    // From the second call on, the window's font is m_Font itself, so its description has to be
    // copied out before DeleteObject destroys it.
    current->GetLogFont(&lf);
  } else {
    ZorDialogFont()->GetLogFont(&lf);
  }
  lf.lfUnderline = static_cast<BYTE>(m_bUnderline ? 1 : 0);
  m_Font.DeleteObject();
  m_Font.CreateFontIndirect(&lf);
  SetFont(&m_Font, FALSE);
}

void CHyperLink::Repaint() {
  if (m_hWnd) Invalidate();
}

void CHyperLink::SetURL(const std::string& url) {
  m_strURL = url;
  // Before the subclassing only the address is stored; PreSubclassWindow picks it up later.
  if (!m_hWnd) return;
  PositionWindow();
  m_ToolTip.UpdateTipText(m_strURL, this, kToolTipId);
  Repaint();
}

void CHyperLink::SetColours(COLORREF link, COLORREF visited, COLORREF hover) {
  m_crLinkColour = link;
  m_crVisitedColour = visited;
  m_crHoverColour = hover == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_HIGHLIGHT) : hover;
  Repaint();
}

void CHyperLink::SetVisited(BOOL visited) {
  m_bVisited = visited;
  Repaint();
}

void CHyperLink::SetLinkCursor(HCURSOR cursor) {
  m_hLinkCursor = cursor;
  // A null cursor empties the slot, which lets SetDefaultCursor fill it again.
  if (!m_hLinkCursor) SetDefaultCursor();
}

void CHyperLink::SetUnderline(BOOL underline) {
  m_bUnderline = underline;
  if (!m_hWnd) return;
  CreateLinkFont();
  Repaint();
}

void CHyperLink::SetAutoSize(BOOL autoSize) {
  m_bAdjustToFit = autoSize;
  if (m_hWnd) PositionWindow();
}

COLORREF CHyperLink::GetTextColour() const {
  // Hover wins over visited, so a link already followed still lights up under the mouse.
  if (m_bOverControl) return m_crHoverColour;
  return m_bVisited ? m_crVisitedColour : m_crLinkColour;
}

// Sizes the window to its text, keeping the text where the static's
// alignment put it.
void CHyperLink::PositionWindow() {
  if (!m_hWnd || !m_bAdjustToFit) return;
  CRect window;
  GetWindowRect(&window);
  // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect gives
  // screen coordinates.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&window);
  CRect client;
  GetClientRect(&client);
  const std::string text = GetWindowText();
  CSize extent;
  if (CDC* dc = GetDC()) {
    CFont* old = dc->SelectObject(&m_Font);
    extent = dc->GetTextExtent(text);
    dc->SelectObject(old);
    ReleaseDC(dc);
  }
  // The frame the window has around its client area stays.
  extent.cx += window.Width() - client.Width();
  extent.cy += window.Height() - client.Height();
  // The fitting can shrink the window but not widen it: in a window 100 wide, a text of 60 gives
  // 60 and a text of 140 gives 100.
  if (extent.cx > window.Width()) extent.cx = window.Width();
  if (extent.cy > window.Height()) extent.cy = window.Height();
  const DWORD style = GetStyle();
  // Example: a 100 by 20 window with a text of 60 by 14 loses 3 at top and bottom under
  // SS_CENTERIMAGE, otherwise 6 at the bottom. Across, SS_CENTER takes 20 from each side, SS_RIGHT
  // takes 40 from the left, and left alignment takes 40 from the right.
  if (style & SS_CENTERIMAGE) window.DeflateRect(0, (window.Height() - extent.cy) / 2);
  else window.bottom = window.top + extent.cy;
  if ((style & SS_TYPEMASK) == SS_CENTER)
    window.DeflateRect((window.Width() - extent.cx) / 2, 0);
  else if ((style & SS_TYPEMASK) == SS_RIGHT)
    window.left = window.right - extent.cx;
  else
    window.right = window.left + extent.cx;
  SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER);
}

// The system's hand cursor stands for the help program's, which this
// platform has not.
void CHyperLink::SetDefaultCursor() {
  if (!m_hLinkCursor) m_hLinkCursor = LoadCursor(nullptr, IDC_HAND);
}

void CHyperLink::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CFont* old = dc->SelectObject(&m_Font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetTextColour());
  const DWORD style = GetStyle();
  // DT_NOPREFIX keeps an ampersand in an address from being drawn as an underline.
  UINT format = DT_SINGLELINE | DT_NOPREFIX;
  if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
  if ((style & SS_TYPEMASK) == SS_RIGHT) format |= DT_RIGHT;
  if (style & SS_CENTERIMAGE) format |= DT_VCENTER;
  dc->DrawText(GetWindowText(), &client, format);
  dc->SelectObject(old);
}

// The background stays the parent's (the hollow brush of the link).
BOOL CHyperLink::OnEraseBkgnd(CDC*) { return TRUE; }

void CHyperLink::OnMouseMove(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (!m_bOverControl) {
    if (client.PtInRect(point)) {
      m_bOverControl = TRUE;
      Repaint();
      // The capture keeps mouse moves coming after the pointer has left the window; without it the
      // branch below would not learn of the exit and the hover colour would stay.
      SetCapture();
    }
  } else if (!client.PtInRect(point)) {
    m_bOverControl = FALSE;
    ReleaseCapture();
    Repaint();
  }
  CStatic::OnMouseMove(flags, point);
}

void CHyperLink::OnLButtonUp(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  // With the mouse captured, a release outside the window arrives here too and must not count as a
  // click.
  if (client.PtInRect(point)) OnClicked();
}

BOOL CHyperLink::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_hLinkCursor) {
    ::SetCursor(m_hLinkCursor);
    return TRUE;
  }
  return CStatic::OnSetCursor(wnd, hitTest, message);
}

void CHyperLink::OnClicked() {
  // GetTextColour prefers the hover colour, so the flag has to be down for the repaint in
  // SetVisited to show the visited one.
  m_bOverControl = FALSE;
  const uintptr_t result = reinterpret_cast<uintptr_t>(GotoURL(m_strURL.c_str(), SW_SHOW));
  // The handle is really a number: up to HINSTANCE_ERROR, which is 32, it is an error code that
  // ErrorText can word.
  if (result <= HINSTANCE_ERROR) {
    MessageBeep(MB_ICONEXCLAMATION);
    ReportError(static_cast<int>(result));
  } else {
    SetVisited();
  }
}

std::vector<std::string> CHyperLink::SplitCommandLine(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
      // A quote starts a word even if nothing follows in it, so "" yields an empty word. A quote
      // left open takes the rest of the line, blanks included, into one word.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::vector<std::string> CHyperLink::CommandForDocument(const std::string& command, const std::string& document) {
  std::vector<std::string> words = SplitCommandLine(command);
  bool placed = false;
  // Word 0 is the program and is left as it is; placeholders count only in its arguments.
  for (size_t i = words.empty() ? 0 : 1; i < words.size(); ++i) {
    // The search resumes behind the inserted document, so a "%1" within the document itself is not
    // replaced again, which could go on without end.
    for (size_t at = words[i].find("%1"); at != std::string::npos; at = words[i].find("%1", at + document.size())) {
      words[i].replace(at, 2, document);
      placed = true;
    }
  }
  if (!placed && !words.empty()) words.push_back(document);
  return words;
}

HINSTANCE CHyperLink::GotoURL(const char* url, int showCommand) {
  const std::string address = url ? url : "";
  HINSTANCE result = ShellExecute(nullptr, "open", address.c_str(), nullptr, nullptr, showCommand);
  if (reinterpret_cast<uintptr_t>(result) > HINSTANCE_ERROR) return result;
  // The desktop could not open it: the program that opens web pages.
  std::string htmlClass, command;
  // Two lookups: ".htm" names a class such as "htmlfile", and that class's shell\open\command key
  // holds the command line. If either is absent, the error from ShellExecute is returned.
  if (ClassesRootDefault(".htm", htmlClass) && ClassesRootDefault(htmlClass + "\\shell\\open\\command", command)) {
    std::vector<std::string> argv = CommandForDocument(command, address);
    if (!argv.empty()) result = AsInstance(ZorExecArgv(argv, showCommand));
  }
  return result;
}

std::string CHyperLink::ErrorText(int error) {
  switch (error) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "Unknown Error (%d) occurred.", error);
      return text;
    }
  }
}

void CHyperLink::ReportError(int error) {
  ZorComMessageBox(("Unable to open hyperlink:\n\n" + ErrorText(error)).c_str(), MB_ICONEXCLAMATION | MB_OK);
}
