#include "CTheme.h"

#include <mutex>

namespace {
// The probes as the platform answers them: no visual-styles library, and
// common controls that report no version of their own.
bool ProbeThemingLibrary() { return false; }
bool ProbeComCtlVersion6() { return false; }
}  // namespace

CTheme::~CTheme() { CloseThemeData(); }

BOOL CTheme::IsThemingSupported() {
  static std::once_flag once;
  static bool supported = false;
  std::call_once(once, [] { supported = ProbeThemingLibrary(); });
  return supported;
}

BOOL CTheme::IsComCtl6Plus() {
  static std::once_flag once;
  static bool six = false;
  std::call_once(once, [] { six = ProbeComCtlVersion6(); });
  return six;
}

BOOL CTheme::IsAppThemed() {
  // With a library its IsAppThemed and IsThemeActive would decide; without
  // one the application is not themed.
  return IsThemingSupported() && IsComCtl6Plus();
}

HTHEME CTheme::OpenThemeData(HWND, const wchar_t*) {
  if (!IsThemingSupported()) return nullptr;
  return m_hTheme;
}

HRESULT CTheme::CloseThemeData() {
  m_bLuna = false;
  m_hThemeRes = nullptr;
  if (!m_hTheme) return S_FALSE;
  m_hTheme = nullptr;
  return S_OK;
}

HRESULT CTheme::DrawThemeBackground(HDC, int, int, const RECT*, const RECT*) { return m_hTheme ? E_FAIL : E_HANDLE; }

HRESULT CTheme::GetThemeColor(int, int, int, COLORREF*) { return m_hTheme ? E_FAIL : E_HANDLE; }

HRESULT CTheme::GetThemeSysFont(int, LOGFONT*) { return m_hTheme ? E_FAIL : E_HANDLE; }
