#include "COeView.h"

#include "zddll.h"
#include "zorcommon/CMemDC.h"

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
  const LONG width = client.Width() / 4;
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
