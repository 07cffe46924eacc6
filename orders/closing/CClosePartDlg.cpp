/*
 * Keeps a proposed close quantity within what a position can still close, even while the position
 * changes, and submits it on OK. Construction proposes the whole closeable quantity and subscribes
 * to position events; DoModal then fills the controls, hands over to the installed driver and
 * cancels if the run was not ended. An entry is only stored at first: the next exchange, set off
 * by an event or by OK, clamps it and rewrites the controls. Events and the driver can meet here
 * on different threads, so that state changes under m_lock.
 */
#include "CClosePartDlg.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "CZorPosition.h"
#include "SymbolHelpers.h"
#include "TextFormat.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/SecurityType.h"

namespace {

std::atomic<IClosePartDlgDriver*> g_driver{nullptr};

CZorOrderClient* ClientOf(CZorPosition* position) {
  CZorAccount* account = position->GetZorAccount();
  return account ? account->GetClient() : nullptr;
}

}  // namespace

void SetClosePartDlgDriver(IClosePartDlgDriver* driver) { g_driver = driver; }

CClosePartDlg::CClosePartDlg(CZorPosition* position, HWND parent)
    : m_pPosition(position), m_hParent(parent), m_sink(this, TRUE) {
  m_lQuantity = CloseableNow();
  CZorOrderClient* client = ClientOf(position);
  IZorPrefs* prefs = client ? client->GetPrefs() : nullptr;
  if (IsForexSymbol(position->GetSymbol()) && prefs) {
    VARIANT_BOOL lots = VARIANT_FALSE;
    if (SUCCEEDED(prefs->get_ForexUseLots(&lots))) m_bUseLots = lots != VARIANT_FALSE;
  }
  m_sink.AddEvent(DISPID_OrderClient_OnPositionAdded);
  m_sink.AddEvent(DISPID_OrderClient_OnPositionUpdated);
  m_bAdvised = client && SUCCEEDED(m_sink.DispEventAdvise(client->GetUnknown()));
  // Not fatal: without events the dialog still runs, and OK reads the closeable quantity afresh.
  if (!m_bAdvised) {
    if (!client || !client->IsSilentMode())
      ZorOrdersMessageBox("CClosePartDlg::CClosePartDlg: warning: failed to Advise OrderClient events", MB_OK);
    zd_sev_msg(ZD_INFO, "CClosePartDlg::CClosePartDlg warning: failed to Advise OrderClient events");
  }
}

CClosePartDlg::~CClosePartDlg() {
  if (m_bAdvised) {
    CZorOrderClient* client = ClientOf(m_pPosition);
    if (client) m_sink.DispEventUnadvise(client->GetUnknown());
  }
}

LONG CClosePartDlg::CloseableNow() {
  LONG closeable = 0;
  m_pPosition->get_CloseableShares(&closeable);
  return std::abs(closeable);
}

void CClosePartDlg::DoModal() {
  OnInitDialog();
  if (IClosePartDlgDriver* driver = g_driver.load()) driver->Run(*this);
  // Covers both a missing driver and one that returns without pressing a button; after OnOK this
  // does nothing.
  if (!Ended()) OnCancel();
}

void CClosePartDlg::OnInitDialog() {
  const std::string symbol = m_pPosition->GetSymbol();
  CZorAccount* account = m_pPosition->GetZorAccount();
  const std::string name = account ? account->GetSemiDelimited() : std::string();
  const int32_t type = GetSecurityType(symbol.c_str());
  LONG step = 1;
  CZorOrderClient* client = ClientOf(m_pPosition);
  IZorPrefs* prefs = client ? client->GetPrefs() : nullptr;
  if (!prefs || FAILED(prefs->get_SpinQty(static_cast<enumSecurityType>(type), &step))) step = 1;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_controls.caption = FormatText("Close part of... (%s)", name.c_str());
    m_controls.format = type == stForex && m_bUseLots ? kFormatLots : kFormatWhole;
    m_controls.spinStep = step;
    // Refresh reads the entry back first, so it must already hold the proposed quantity or the
    // dialog would open at 0.
    m_lEntered = m_lQuantity;
  }
  // Called after the block above has released m_lock, because Refresh takes that non-recursive
  // mutex itself.
  Refresh();
}

void CClosePartDlg::OnPosition(IZorPosition* position) {
  if (position == static_cast<IZorPosition*>(m_pPosition)) Refresh();
}

void CClosePartDlg::Refresh() {
  LONG closeable = 0;
  // Read with its sign, which CloseableNow drops, since a negative value marks a short position.
  m_pPosition->get_CloseableShares(&closeable);
  std::lock_guard<std::mutex> guard(m_lock);
  // Picks up a pending entry before it is overwritten below. With 400 entered and the closeable
  // quantity down from 500 to 300, it becomes 300; if the closeable quantity grows instead, 400
  // stays and only the maximum rises.
  DoDataExchange(true);
  m_bShort = closeable < 0;
  m_lQuantity = std::min(m_lQuantity, static_cast<LONG>(std::abs(closeable)));
  m_lEntered = m_lQuantity;
  DoDataExchange(false);
}

void CClosePartDlg::DoDataExchange(bool save) {
  const LONG closeable = CloseableNow();
  if (save) m_lQuantity = std::clamp<LONG>(m_lEntered, 0, closeable);
  Controls& c = m_controls;
  c.quantity = m_lQuantity;
  c.maximum = closeable;
  c.quantityShown = closeable != 0;
  c.closedShown = closeable == 0;
  c.okEnabled = closeable != 0;
  // With nothing closeable the two labels keep their old text, as quantityShown hides them.
  if (closeable != 0) {
    c.action = m_bShort ? "Cover" : "Sell";
    c.unit = FormatText(m_bUseLots ? "lots of %s" : "shares of %s", m_pPosition->GetSymbol().c_str());
  }
}

CClosePartDlg::Controls CClosePartDlg::GetControls() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_controls;
}

void CClosePartDlg::EnterQuantity(LONG quantity) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_lEntered = quantity;
}

void CClosePartDlg::OnOK() {
  LONG quantity = 0;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    DoDataExchange(true);
    quantity = m_lQuantity;
    m_bEnded = true;
  }
  // Its outcome is the close's own to report.
  VARIANT_BOOL ok = VARIANT_FALSE;
  // Called with m_lock released, because closing can wait seconds for a quote and a position event
  // needs the lock meanwhile.
  if (quantity != 0) m_pPosition->ClosePartial(quantity, &ok);
}

void CClosePartDlg::OnCancel() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_bEnded = true;
}

bool CClosePartDlg::Ended() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_bEnded;
}
