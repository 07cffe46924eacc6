#include "COeView.h"

#include "com/atlbstr.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMemDC.h"

namespace {
constexpr LONG kBuy = 10000, kSell = 10001;
constexpr LONG kLimit = 10030, kImmediateOrCancel = 10010, kNormalVolume = 10046;
constexpr LONG kUsePreference = -1;  // price versus speed: the user's setting
constexpr LONG kDefaultQuantity = 10000;
constexpr LONG kButtonWidth = 70;
}  // namespace

void COeView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  CRect client;
  GetClientRect(&client);
  m_place.Create(WC_BUTTON, "Place", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                 CRect(client.right - kButtonWidth - 6, 26, client.right - 6, 48), this, kPlaceId);
}

void COeView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  if (m_place.m_hWnd) m_place.MoveWindow(CRect(cx - kButtonWidth - 6, 26, cx - 6, 48));
}

BOOL COeView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if ((wParam & 0xFFFF) == kPlaceId && static_cast<WORD>(wParam >> 16) == BN_CLICKED) {
    Place();
    return TRUE;
  }
  return CView::OnCommand(wParam, lParam);
}

bool COeView::Place() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  auto refuse = [&](const std::string& why) {
    m_strLastResult = why;
    CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(), why.c_str(), MB_OK | MB_ICONWARNING, 0, 0,
                                nullptr);
    return false;
  };
  if (m_strSymbol.empty() || m_strSide.empty() || m_dPrice <= 0) return refuse("Click a bid or an ask on the board first.");
  IZorAccount* account = GetFXDocument() ? GetFXDocument()->GetAccount() : nullptr;
  if (!account) return refuse("Select an account first.");
  if (!shared || !shared->m_spOrderClient) return refuse("No order session.");
  LONG quantity = 0;
  if (!shared->m_spPrefs || FAILED(shared->m_spPrefs->get_DefaultQty(stForex, &quantity)) || quantity <= 0)
    quantity = kDefaultQuantity;
  CComBSTR route;
  if (shared->m_spPrefs) shared->m_spPrefs->get_OrderRoute(CComBSTR("FX"), &route);
  if (!route.m_str || !*route.m_str) return refuse("No route for forex orders.");
  CComBSTR message;
  VARIANT_BOOL sent = VARIANT_FALSE;
  const HRESULT hr = shared->m_spOrderClient->Submit(
      m_strSide == "Buy" ? kBuy : kSell, quantity, CComBSTR(m_strSymbol.c_str()), m_dPrice, 0, kImmediateOrCancel, 0,
      kLimit, kNormalVolume, 0, account, route, CComBSTR(""), 0, 0, 0, 0, 0, 0, 0, 0, kUsePreference, &message, &sent);
  const std::string text = message.m_str ? ZorUtf8FromBstr(message) : std::string();
  if (FAILED(hr) || sent != VARIANT_TRUE) return refuse(text.empty() ? "The order was not sent." : text);
  m_strLastResult = text;
  return true;
}

void COeView::SetAccount(IZorAccount* account) {
  // Only a change is passed on, so an account event that comes back sets nothing again.
  if (m_spAccount.p == account) return;
  m_spAccount = account;
  ++m_nAccountSets;
  if (m_hWnd) Invalidate();
}

void COeView::OnUpdate(CView*, LPARAM hint, void* object) {
  auto* item = static_cast<CFXItem*>(object);
  if (hint == FXHINT_SELECTION && item && !item->m_strSymbol.empty() && !item->IsNew()) {
    const std::string symbol = item->m_strSymbol.substr(0, 7);
    if (symbol != m_strSymbol) m_strSymbol = symbol;
    if (item->m_nHitPart == kFXHitBid) m_dPrice = item->m_dBid, m_strSide = "Sell";
    if (item->m_nHitPart == kFXHitAsk) m_dPrice = item->m_dAsk, m_strSide = "Buy";
    if (m_hWnd) Invalidate();
  } else if (hint == FXHINT_ITEM && m_hWnd && GetFXDocument()) {
    SetAccount(GetFXDocument()->GetAccount());
  }
}

void COeView::OnDraw(CDC* target) {
  CMemDC dc(target, nullptr);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(client, RGB(236, 236, 236));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SelectObject(ZorDialogFont());
  char price[32] = "";
  if (m_dPrice > 0) ZOR_FormatPriceEx(m_dPrice, price, sizeof price - 1, 2);
  const std::string account = GetFXDocument() ? GetFXDocument()->GetAccountSemiDelimited() : std::string();
  const std::string fields[][2] = {{"Account", account}, {"Symbol", m_strSymbol}, {"Side", m_strSide},
                                   {"Price", price}};
  const LONG width = (client.Width() - kButtonWidth - 12) / 4;
  for (int i = 0; i < 4; ++i) {
    CRect label(i * width + 6, 6, (i + 1) * width - 6, 24);
    dc.DrawText(fields[i][0], &label, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    CRect box(i * width + 6, 26, (i + 1) * width - 6, 48);
    dc.FillSolidRect(box, RGB(255, 255, 255));
    dc.Draw3dRect(box, RGB(128, 128, 128), RGB(255, 255, 255));
    box.DeflateRect(4, 3);
    dc.DrawText(fields[i][1], &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}
