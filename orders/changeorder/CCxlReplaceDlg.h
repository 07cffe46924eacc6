// CCxlReplaceDlg: the modal "Change Order" dialog (resource 105) with which a
// user changes one working order: quantity, prices, display quantity or
// trailing offset and, where the route allows it, the order type; OK sends
// the change through the order client's Replace. It lives for one modal run
// on the thread of ShowChangeOrderDlg, which holds the order meanwhile.
// Everything of the dialog runs on that thread: order events reach it there
// (through its apartment while the modal loop pumps, or posted to the window
// when they come on another thread), and the quote server's callbacks, which
// come on its own threads, wait in the quote sink until the window takes
// them. m_postLock guards only the window such a post goes to; the order's
// lock is held only for the copy of the order made at construction.
#pragma once
#include <mutex>
#include <string>

#include "COrdersSink2.h"
#include "WindowQuoteSink.h"
#include "idl/zorquotes.h"
#include "ui/afxwin.h"
#include "zorcommon/QrxControls.h"
#include "zorcommon/WindowHelpers.h"

class CZorOpenOrder;
class CZorOrderClient;

class CCxlReplaceDlg : public CDialog, public OrderClientEvents {
 public:
  static constexpr int kResourceId = 105;
  // Control ids of resource 105.
  enum : int {
    IDC_CURRENT_LABEL = 207,
    IDC_CURRENT = 246,
    IDC_QTY_LABEL = 231,
    IDC_QTY = 211,
    IDC_LIMIT_LABEL = 237,
    IDC_LIMIT = 218,
    IDC_STOP_LABEL = 224,
    IDC_STOP = 219,
    IDC_DISPLAY_LABEL = 239,
    IDC_DISPLAY = 213,
    IDC_ORDTYPE = 259,
    IDC_NOT_REPLACEABLE = 204,
  };
  // The order codes the dialog tells apart.
  enum OrderCode : LONG {
    kBuy = 10000,
    kLimit = 10030,
    kMarket = 10031,
    kStop = 10032,
    kStopLimit = 10033,
    kTrailing = 10034,
    kThreshold = 10037,
    kReserve = 10040,
    kDiscretion = 10043,
    kDiscReserve = 10044,
  };
  // Quotes waiting in the quote sink (posted by it).
  static constexpr UINT WM_ZOR_QUOTE = WM_APP + 0x160;
  // An order event that came on another thread (wParam: removed).
  static constexpr UINT WM_ZOR_ORDER_EVENT = WM_APP + 0x161;

  CCxlReplaceDlg(CZorOpenOrder* order, CWnd* parent);
  ~CCxlReplaceDlg() override;

  // OrderClientEvents: the three the dialog takes.
  void OrderClient_OnExecute(IZorOpenOrder* order) override { OnOrderEvent(order, FALSE); }
  void OrderClient_OnAcknowledge(IZorOpenOrder* order) override { OnOrderEvent(order, FALSE); }
  void OrderClient_OnRemove(IZorOpenOrder* order) override { OnOrderEvent(order, TRUE); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;  // OnOk: checks, then Replace
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnSelchangeOrdtype();
  void HideUnusedControls();
  void UpdateDisabledPrices();
  void UpdateOrder(IZorOpenOrder* order, BOOL removed);
  HRESULT OnQuoteData(QUOTERECORD* record);

 private:
  void OnOrderEvent(IZorOpenOrder* order, BOOL removed);
  // Fills the type list from the route's permissions.
  void FillTypeList();
  // Decimal places, steps and formats of the numeric edits.
  void SetUpEdits();
  // Reading: the per-type enabling and relabelling.
  void ApplyType();
  // Writing: the order text (the edit grows once when it is too narrow),
  // then the not-replaceable layout once the order can no longer change.
  void WriteCurrentOrder();
  void GrowCurrentOrder(int height);
  void ShowNotReplaceable();
  // A refused value: focus and selection on the edit, and a balloon at it.
  void Balloon(CQrxNumEdit& edit, const std::string& text);
  void Unadvise();
  void ReleaseQuotes();
  void PostOrderEvent(BOOL removed);

  CZorOpenOrder* m_pOrder;      // not counted: the caller holds it
  CZorOrderClient* m_pClient;   // the order's client (may be null)
  std::string m_strSymbol;
  std::string m_strOrderNumber;
  std::string m_strDescription;  // the order's "Enter"/"Live" history text
  bool m_bHasDescription = false;
  std::string m_strCurrentOrder;  // the order text as last written
  LONG m_lQuantity = 0;
  LONG m_lDisplayQty = 0;
  LONG m_lOrderType = 0;
  LONG m_lOrigType = 0;  // the order's own type at construction
  LONG m_lSide = 0;
  LONG m_lTif = 0;
  double m_dLimitPrice = 0;
  double m_dStopPrice = 0;
  double m_dTrailingOffset = 0;
  bool m_bTrailing = false;
  double m_dBid = 0, m_dAsk = 0;
  VARIANT_BOOL m_bReplaceable = VARIANT_FALSE;
  VARIANT_BOOL m_bUseLots = VARIANT_FALSE;
  int m_nFieldGap = 0;
  bool m_bGrown = false;        // the order text's edit grows once
  bool m_bInitialised = false;  // OnInitDialog has run
  DWORD m_dwThreadId;           // the dialog's thread

  CWindowQuoteSink* m_pQuotesNotify = nullptr;  // counted; from initialisation to OnDestroy
  // The window an order event from another thread is posted to (null
  // before initialisation and once the window goes); guarded by m_postLock.
  std::mutex m_postLock;
  HWND m_hPostTarget = nullptr;
  bool m_bAdvised = false;
  COrdersSink2<CCxlReplaceDlg> m_sink;

  CEdit m_editCurrent;
  CStatic m_staticCurrentLabel, m_staticNotReplaceable;
  CQrxHoverButton m_btnOk, m_btnCancel;
  CQrxNumEdit m_editQty{260, TRUE, 0, 2};
  CQrxNumEdit m_editDisplay{264, TRUE, 0, 2};
  CQrxNumEdit m_editLimit{262, FALSE, 0, 2};
  CQrxNumEdit m_editStop{263, FALSE, 0, 2};
  CQrxHoverCombo m_comboType;
};

// Resource 105.
const ZorDialogTemplate& ChangeOrderTemplate();
