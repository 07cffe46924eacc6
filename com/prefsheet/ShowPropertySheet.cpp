// IZorPrefs::ShowPropertySheet: the modal preference sheet over this
// object's values, and the write-back of its pages on Finish.
#include <array>
#include <memory>

#include "CPrefsSheet.h"
#include "CZorComMgr.h"
#include "CZorPrefs.h"
#include "PrefsPageRules.h"
#include "PrefsPageTable.h"
#include "zddll.h"

namespace {

// The in-use flag back to 0 however the sheet ends.
struct InUse {
  std::atomic<int32_t>& flag;
  ~InUse() { flag.exchange(0); }
};

// A forex spin quantity kept in whole lots of the new lot size: the old
// lots counted in whole numbers, at least one. Nothing to convert from a
// lot size of 0.
LONG ConvertForexSpin(LONG spin, LONG oldLot, LONG newLot) {
  if (oldLot <= 0 || newLot <= 0) return spin;
  const LONG lots = spin / oldLot;
  return newLot * (lots < 1 ? 1 : lots);
}

}  // namespace

HRESULT CZorPrefs::ShowPropertySheet(enumPrefsPage page) {
  LONG hostId = 0, basketCount = 0;
  {
    ObjectLock lock(*this);
    if (CZorComMgr* session = m_pSession) {
      session->get_HostId(&hostId);
      session->GetMaxCtrlCount(ciZorBasket, &basketCount);
    }
  }
  return ShowPropertySheetFor(page, hostId, basketCount);
}

HRESULT CZorPrefs::ShowPropertySheetFor(enumPrefsPage page, LONG hostId, LONG basketCount) {
  int32_t idle = 0;
  if (!m_inShowPropertySheet.compare_exchange_strong(idle, 1)) return S_OK;  // a sheet is up already
  InUse inUse{m_inShowPropertySheet};
  if (page < 0 || page >= kPrefsPageCount) page = prefsGeneral;
  zd_sev_msg(ZD_TRACE, "CZorPrefs::ShowPropertySheet(%d)", static_cast<int>(page));

  HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(m_ownerWindow.load()));
  CWnd* parent = owner && IsWindow(owner) ? CWnd::FromHandle(owner) : nullptr;
  CPrefsSheet sheet("Preferences", parent, 1, this);
  sheet.m_lHostId = hostId;
  const PrefsPageRules rules = GetPrefsPageRules(hostId, basketCount);
  auto shown = [&](enumPrefsPage p) {
    return p == prefsL2 ? rules.showL2 : p == prefsOptChain ? rules.showOptChain : p == prefsBasket ? rules.showBasket : true;
  };

  std::array<std::unique_ptr<CPrefsPageBase>, kPrefsPageCount> pages;  // by page number
  {
    ObjectLock lock(*this);
    for (enumPrefsPage p : kPrefsPageOrder) {
      pages[static_cast<size_t>(p)] = MakePrefsPage(p, &sheet);
      if (pages[static_cast<size_t>(p)] && shown(p)) sheet.AddPage(pages[static_cast<size_t>(p)].get());
    }
  }
  int start = 0;
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (sheet.GetPrefsPage(i)->GetPrefsPageEnum() == page) {
      start = i;
      break;
    }
  sheet.SetActivePage(start);

  {
    ObjectLock lock(*this);
    for (int i = 0; i < PrefsData::kColors; ++i) m_editColors[static_cast<size_t>(i)] = m_data.colors[static_cast<size_t>(i)];
  }
  auto fonts = std::make_unique<CTempFontCache>(m_data.fonts);
  m_pTempFontCache = fonts.get();
  const INT_PTR result = sheet.DoModal();

  if (result == ID_WIZFINISH) {
    {
      ObjectLock lock(*this);
      const LONG oldLot = m_data.forexLotSize.load();
      for (enumPrefsPage p : kPrefsSaveOrder) {
        CPrefsPageBase* each = pages[static_cast<size_t>(p)].get();
        // Market Depth and Basket are written only when they were on the sheet.
        if (each && ((p != prefsL2 && p != prefsBasket) || shown(p))) each->SaveToPrefs(m_data);
      }
      const LONG newLot = m_data.forexLotSize.load();
      if (newLot != oldLot)
        m_data.spinQty[stForex] = ConvertForexSpin(m_data.spinQty[stForex].load(), oldLot, newLot);
      for (int i = 0; i < PrefsData::kColors; ++i) m_data.colors[static_cast<size_t>(i)] = m_editColors[static_cast<size_t>(i)];
      fonts->CommitChangesToOriginal();
    }
    Fire_OnPrefsChanged();
    for (enumPrefsPage p : kPrefsSaveOrder)
      if (CPrefsPageBase* each = pages[static_cast<size_t>(p)].get()) each->AfterPrefsChanged();
  }
  m_pTempFontCache = nullptr;
  fonts.reset();
  return S_OK;
}
