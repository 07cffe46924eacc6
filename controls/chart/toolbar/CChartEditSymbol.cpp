/*
 * Each message goes through the window procedure, which relies on the base edit for normal
 * handling and adds the capitals and the Return key around it.
 */
#include "CChartEditSymbol.h"

LRESULT CChartEditSymbol::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = CQrxHoverEdit::WindowProc(message, wParam, lParam);
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      // Claims Return for the edit, so dialog key handling doesn't take it before WM_KEYDOWN
      // arrives; lParam is null in a general query.
      if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
      return code;
    }
    // The resent capital fails the a–z test, so it recurses once only.
    case WM_CHAR:
      // The edit takes the letter in upper case, as a message of its own.
      if (wParam >= 'a' && wParam <= 'z') return ::SendMessage(m_hWnd, WM_CHAR, wParam - 'a' + 'A', lParam);
      return CQrxHoverEdit::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN: {
      const LRESULT result = CQrxHoverEdit::WindowProc(message, wParam, lParam);
      if (wParam == VK_RETURN) ProcessReturnKey();
      return result;
    }
    default: return CQrxHoverEdit::WindowProc(message, wParam, lParam);
  }
}

void CChartEditSymbol::ProcessReturnKey() { m_listener.ProcessEditSymbolReturnKey(GetWindowText()); }
