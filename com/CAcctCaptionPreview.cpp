/*
 * Draws a strip that looks like a window caption, through the visual theme when one is open and
 * through DrawCaption otherwise. Create registers the window class before it makes the window;
 * OnCreate then calls UpdateTheme, which fills m_theme and m_font, and OnPaint reads both.
 * SetCaption and theme changes only update this state and invalidate, leaving the drawing to the
 * next paint.
 */
#include "CAcctCaptionPreview.h"

#include <mutex>
#include "ui/cursor.h"

namespace {
constexpr int kCaptionPart = 1;    // WP_CAPTION
constexpr int kCaptionFont = 802;  // TMT_CAPTIONFONT
constexpr UINT kRedrawOnSize = 0x0001 | 0x0002;  // CS_VREDRAW | CS_HREDRAW
constexpr UINT kDoubleClicks = 0x0008;           // CS_DBLCLKS

void RegisterPreviewClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.style = kRedrawOnSize | kDoubleClicks;
    wc.lpfnWndProc = DefWindowProc;
    // A class background may be a system colour index plus one; the one keeps index 0 from reading
    // as a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = CAcctCaptionPreview::kClassName;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
  });
}
}  // namespace

BOOL CAcctCaptionPreview::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  RegisterPreviewClass();
  return CWnd::Create(kClassName, "", style, rect, parent, id);
}

int CAcctCaptionPreview::OnCreate(CREATESTRUCT* create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  UpdateTheme();
  return 0;
}

void CAcctCaptionPreview::SetCaption(const char* caption) {
  // Null counts as an empty text. Before the window exists the text is only stored, and the first
  // paint shows it.
  const std::string text = caption ? caption : "";
  if (text == m_strCaption) return;
  m_strCaption = text;
  if (m_hWnd) InvalidateRect(nullptr, FALSE);
}

void CAcctCaptionPreview::UpdateTheme() {
  m_theme.CloseThemeData();
  LOGFONT lf{};
  // Turns true only when a theme opens and also yields its caption font, so either failure leads
  // to the fallback below.
  bool haveFont = false;
  if (CTheme::IsAppThemed() && m_theme.OpenThemeData(m_hWnd, L"WINDOW"))
    haveFont = SUCCEEDED(m_theme.GetThemeSysFont(kCaptionFont, &lf));
  if (!haveFont) {
    // The system's caption font: the dialog face in bold.
    ZorDialogFont()->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
  }
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  if (m_hWnd) Invalidate();
}

LRESULT CAcctCaptionPreview::OnThemeChanged() {
  UpdateTheme();
  return 0;
}

BOOL CAcctCaptionPreview::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CAcctCaptionPreview::OnPaint() {
  CPaintDC dc(this);
  const bool active = IsWindowEnabled();
  CRect client;
  GetClientRect(&client);
  CRect text(client);
  if (CTheme::IsAppThemed() && m_theme.IsThemeOpen()) {
    m_theme.DrawThemeBackground(dc->GetSafeHdc(), kCaptionPart, active ? 1 : 2, &client, nullptr);
  } else {
    dc->DrawCaption(client, GetWindowText(), DC_GRADIENT | DC_SMALLCAP | DC_TEXT | (active ? DC_ACTIVE : 0));
    text.DeflateRect(6, 0);
  }
  CFont* old = dc->SelectObject(&m_font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  dc->DrawText(m_strCaption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // m_font must not stay selected in the device context, since UpdateTheme deletes it later.
  dc->SelectObject(old);
}
