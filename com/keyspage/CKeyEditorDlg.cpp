/*
 * Lets the user define one hot key, keeping the record m_key in step with the controls of a dialog
 * built from an in-memory template. OnInitDialog fills the lists and shows the record; after that
 * OnCommand answers changes by calling UpdateData(TRUE), which makes DoDataExchange read the
 * controls into m_key and UpdateEnabling work out which controls apply. Keystroke and route
 * changes first go through their own handlers, which correct the controls before they are read.
 * Two flags guard this cycle: m_bInitialized holds it off until the lists are filled, and
 * m_bExchanging ignores notifications raised by the exchange itself. The page's table and the
 * record being edited are only read; the caller fetches the result with GetHotKey.
 */
#include "CKeyEditorDlg.h"

#include "CZorComMgr.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMapFidToCaption.h"

namespace {

// The values 269 to 276 must stay consecutive and in the order of kActions, because a radio index
// is added to IDC_BUY to find its button. OnCommand also relies on the two check boxes, 277 and
// 278, following directly after them.
enum : int {
  IDC_KEYSTROKE = 280, IDC_ENABLED = 277, IDC_AUTODESC = 278, IDC_DESC = 308,
  IDC_BUY = 269, IDC_SELL = 270, IDC_BID = 271, IDC_OFFER = 272, IDC_CANCELSYM = 273, IDC_CANCELALL = 274,
  IDC_CLOSEPOS = 275, IDC_CLOSEALL = 276,
  IDC_ADJ = 203, IDC_VOLUME = 204, IDC_TIF = 252, IDC_ORDTYPE = 253, IDC_ROUTE = 251, IDC_VOLTYPE = 255,
  IDC_FOREXNOTE = 407,
};
constexpr int kFirstRadio = IDC_BUY;
// The position in this array is the radio button's index, so entry 0 belongs to IDC_BUY and entry
// 7 to IDC_CLOSEALL.
constexpr LONG kActions[] = {kHotKeyBuy,          kHotKeySell,      kHotKeyBid,           kHotKeyOffer,
                             kHotKeyCancelSymbol, kHotKeyCancelAll, kHotKeyClosePosition, kHotKeyCloseAll};
// The low word is the virtual key and the high word the modifiers. A high word of 0xFFFF refuses
// the key with whatever modifiers, while the other entries match one exact combination: 0x20043 is
// Ctrl+C, and 0x70 is F1 with no modifier.
constexpr LONG kRefused[] = {0x20043, 0x20056, 0x20058, static_cast<LONG>(0xFFFF0091), static_cast<LONG>(0xFFFF0090),
                             static_cast<LONG>(0xFFFF0013), static_cast<LONG>(0xFFFF0014), 0x70, 0x73};
constexpr UINT kMsgForexDay = 128;
constexpr UINT kDoNotAgainForexDay = 106;
constexpr LONG kForexAccountType = 20;
constexpr WORD kF1 = 0x70, kF12 = 0x7B;

ZorControlTemplate Control(ZorControlKind kind, int id, const char* text, int x, int y, int cx, int cy,
                           DWORD style = 0, bool group = false) {
  ZorControlTemplate c = ZorControlAt(kind, id, text, x, y, cx, cy, style);
  c.group = group;
  return c;
}

ZorDialogTemplate EditorTemplate() {
  using K = ZorControlKind;
  ZorDialogTemplate t{157, "Edit Hotkey", 240, 224, {}};
  t.style |= DS_CENTER;
  // Built apart from the list below because a custom control also needs its window class, and this
  // one an extended style.
  ZorControlTemplate hotkey = Control(K::Custom, IDC_KEYSTROKE, "", 55, 7, 100, 12, WS_TABSTOP, true);
  hotkey.className = HOTKEY_CLASS;
  hotkey.exStyle = WS_EX_CLIENTEDGE;
  // Of the eight radio buttons only Buy starts a group, so they act as one set of choices.
  t.controls = {
      Control(K::Static, IDC_STATIC, "Keystroke:", 7, 9, 46, 8),
      hotkey,
      Control(K::AutoCheckBox, IDC_ENABLED, "Enabled", 165, 8, 60, 10, WS_TABSTOP, true),
      Control(K::AutoCheckBox, IDC_AUTODESC, "Auto-Description", 7, 24, 90, 10, WS_TABSTOP, true),
      Control(K::Static, IDC_STATIC, "Description:", 7, 40, 46, 8),
      Control(K::Edit, IDC_DESC, "", 55, 38, 178, 12, ES_AUTOHSCROLL | WS_TABSTOP, true),
      Control(K::GroupBox, IDC_STATIC, "Action", 7, 54, 226, 62),
      Control(K::AutoRadioButton, IDC_BUY, "Buy", 14, 66, 80, 10, WS_TABSTOP, true),
      Control(K::AutoRadioButton, IDC_SELL, "Sell", 14, 78, 80, 10),
      Control(K::AutoRadioButton, IDC_BID, "Bid", 14, 90, 80, 10),
      Control(K::AutoRadioButton, IDC_OFFER, "Offer", 14, 102, 80, 10),
      Control(K::AutoRadioButton, IDC_CANCELSYM, "Cancel Orders (Symbol/Account)", 98, 66, 132, 10),
      Control(K::AutoRadioButton, IDC_CANCELALL, "Cancel All Orders (Account)", 98, 78, 132, 10),
      Control(K::AutoRadioButton, IDC_CLOSEPOS, "Close Position", 98, 90, 132, 10),
      Control(K::AutoRadioButton, IDC_CLOSEALL, "Close All Positions (Account)", 98, 102, 132, 10),
      Control(K::Static, IDC_STATIC, "Price Adj.:", 7, 126, 46, 8),
      Control(K::Edit, IDC_ADJ, "", 55, 124, 60, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP, true),
      Control(K::Static, IDC_STATIC, "Quantity:", 121, 126, 44, 8),
      Control(K::Edit, IDC_VOLUME, "", 167, 124, 66, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP, true),
      Control(K::Static, IDC_STATIC, "Route:", 7, 142, 46, 8),
      Control(K::ComboBox, IDC_ROUTE, "", 55, 140, 60, 90, WS_TABSTOP, true),
      Control(K::Static, IDC_STATIC, "Order Type:", 121, 142, 44, 8),
      Control(K::ComboBox, IDC_ORDTYPE, "", 167, 140, 66, 90, WS_TABSTOP, true),
      Control(K::Static, IDC_STATIC, "Expiration:", 7, 158, 46, 8),
      Control(K::ComboBox, IDC_TIF, "", 55, 156, 60, 90, WS_TABSTOP, true),
      Control(K::Static, IDC_STATIC, "Vol. Type:", 121, 158, 44, 8),
      Control(K::ComboBox, IDC_VOLTYPE, "", 167, 156, 66, 90, WS_TABSTOP, true),
      Control(K::Static, IDC_FOREXNOTE,
              "Forex quantities here refer to true size regardless of 'Use lots...' general pref.", 7, 176, 226, 18),
      Control(K::OwnerDrawButton, IDOK, "OK", 127, 202, 50, 14, WS_TABSTOP, true),
      Control(K::OwnerDrawButton, IDCANCEL, "Cancel", 183, 202, 50, 14, WS_TABSTOP, true),
  };
  // The volume type offers a single entry, and DoDataExchange does not read it back, so the user
  // gets no choice here.
  for (auto& c : t.controls)
    if (c.id == IDC_VOLTYPE) c.disabled = true;
  return t;
}

}  // namespace

// Tests the code as it is and again with its modifiers replaced by 0xFFFF. For example 0x20014
// becomes 0xFFFF0014, which is listed, so it is refused; 0x10043 becomes 0xFFFF0043, and since
// neither form is listed it passes.
bool CKeyEditorDlg::IsRefusedKeyCode(LONG code) {
  const LONG anyModifiers = static_cast<LONG>(0xFFFF0000u | (static_cast<ULONG>(code) & 0xFFFF));
  for (LONG refused : kRefused)
    if (refused == code || refused == anyModifiers) return true;
  return false;
}

WORD CKeyEditorDlg::PromotedModifiers(WORD virtualKey, WORD modifiers) {
  // Only outside F1-F12, so that F1 and F4 alone stay refused.
  const bool functionKey = virtualKey >= kF1 && virtualKey <= kF12;
  // The extended bit only tells which physical key was pressed, so a key with that bit alone still
  // counts as typed without a modifier. It is kept next to Alt: HOTKEYF_EXT becomes HOTKEYF_EXT |
  // HOTKEYF_ALT, while Shift or Ctrl combinations come back unchanged.
  if (!functionKey && (modifiers == 0 || modifiers == HOTKEYF_EXT)) return static_cast<WORD>(modifiers | HOTKEYF_ALT);
  return modifiers;
}

// The table is held by reference and the edited record by pointer, so both must outlive the
// dialog. The edits go into the copy m_key, which leaves the caller's record as it was if the user
// cancels.
CKeyEditorDlg::CKeyEditorDlg(CWnd* page, const CKeyMap& keys, const CHotKey* key, IZorOrderClient* client)
    : CDialog(EditorTemplate(), page), m_pEditing(key), m_keys(keys), m_client(client) {
  if (key) m_key = *key;
  for (int i = 0; i < 8; ++i) {
    m_actionToRadio[kActions[i]] = i;
    m_radioToAction[i] = kActions[i];
  }
}

// The combo box holds only names, so the selected text is looked up in m_routes and the first
// match wins. Null means no selection or no such route. No reference is added for the caller.
IZorRoute* CKeyEditorDlg::SelectedRoute() const {
  const int sel = m_comboRoute.GetCurSel();
  if (sel < 0) return nullptr;
  std::string name;
  m_comboRoute.GetLBText(sel, name);
  for (const OrderRoute& r : m_routes)
    if (r.name == name) return r.route;
  return nullptr;
}

BOOL CKeyEditorDlg::OnInitDialog() {
  CDialog::OnInitDialog();  // binds the controls
  m_btnOK.SetDefault(TRUE);
  m_editAdj.SetMin(-100.0);
  m_editAdj.SetMax(100.0);
  m_editVolume.SetMin(1);

  m_comboVolType.ResetContent();
  m_comboVolType.SetCurSel(m_comboVolType.AddString("Part", static_cast<DWORD_PTR>(kHotKeyVolPart)));

  if (!m_client) m_client = SessionOrderClient();
  m_routes = RoutesOf(RoutesOf(m_client));
  m_comboRoute.ResetContent();
  for (const OrderRoute& r : m_routes) m_comboRoute.AddString(r.name);
  // A new key starts on the first route on offer, or with an empty name if there are none.
  if (IsAdding()) m_key.m_strRoute = m_routes.empty() ? std::string() : m_routes.front().name;
  // A stored route that is no longer offered leaves the box without a selection. DoDataExchange
  // then keeps the stored name, since it overwrites the name only when something is selected. The
  // route has to be selected before FillTifAndOrdType, which asks SelectedRoute what to offer.
  m_comboRoute.SetCurSel(m_comboRoute.FindStringExact(-1, m_key.m_strRoute));
  FillTifAndOrdType();

  SetWindowText(IsAdding() ? "Add Hotkey" : "Edit Hotkey");
  // Must come after the lists are filled, or notifications from the filling could read half-filled
  // controls into m_key. It must also come before UpdateData, because DoDataExchange stops after
  // binding the controls while this is false.
  m_bInitialized = TRUE;
  UpdateData(FALSE);
  return TRUE;
}

// Rebuilds both lists from the selected route. Day and limit are offered whatever the route; the
// other expirations and the market type depend on it. A route that fails to answer get_AllowMarket
// counts as not allowing market orders.
void CKeyEditorDlg::FillTifAndOrdType() {
  IZorRoute* route = SelectedRoute();
  const CMapFidToCaption& captions = CMapFidToCaption::GetStaticMap();
  m_comboTIF.ResetContent();
  m_comboTIF.AddString(captions[kHotKeyDay], static_cast<DWORD_PTR>(kHotKeyDay));
  for (LONG tif : {kHotKeyDayPlus, kHotKeyGTC, kHotKeyIOC})
    if (RouteAllowsTif(route, tif)) m_comboTIF.AddString(captions[tif], static_cast<DWORD_PTR>(tif));
  m_comboOrdType.ResetContent();
  m_comboOrdType.AddString(captions[kHotKeyLimit], static_cast<DWORD_PTR>(kHotKeyLimit));
  VARIANT_BOOL market = VARIANT_FALSE;
  if (route && SUCCEEDED(route->get_AllowMarket(&market)) && market == VARIANT_TRUE)
    m_comboOrdType.AddString(captions[kHotKeyMarket], static_cast<DWORD_PTR>(kHotKeyMarket));
  // If the record's value is not in the new list, nothing gets selected. OnSelchangeRoute checks
  // for this and changes the record; when the dialog opens, the record stays as stored.
  m_comboTIF.SelectItemData(static_cast<DWORD_PTR>(m_key.m_lTIF));
  m_comboOrdType.SelectItemData(static_cast<DWORD_PTR>(m_key.m_lOrdType));
}

void CKeyEditorDlg::OnSelchangeRoute() {
  FillTifAndOrdType();
  if (SelectedRoute()) {
    // What the new route does not take falls back to Day and limit.
    if (m_comboTIF.SelectItemData(static_cast<DWORD_PTR>(m_key.m_lTIF)) < 0) {
      // The record and the box are changed together, so that the UpdateData below reads the same
      // value back. A GTC key moved to a route without GTC thus becomes a Day key.
      m_key.m_lTIF = kHotKeyDay;
      m_comboTIF.SelectItemData(static_cast<DWORD_PTR>(kHotKeyDay));
    }
    if (m_comboOrdType.SelectItemData(static_cast<DWORD_PTR>(m_key.m_lOrdType)) < 0) {
      m_key.m_lOrdType = kHotKeyLimit;
      m_comboOrdType.SelectItemData(static_cast<DWORD_PTR>(kHotKeyLimit));
    }
  }
  // Only this read stores the new route's name in m_key.
  UpdateData(TRUE);
}

// Corrects the typed keystroke in the control first, then reads it back. Typing A gives key 0x41
// without modifiers; Alt is added, and the code to check becomes 0x40041.
void CKeyEditorDlg::OnChangeKeystroke() {
  WORD vk = 0, modifiers = 0;
  m_hotKey.GetHotKey(vk, modifiers);
  // A virtual key of 0 means that no complete keystroke is entered. It goes straight to the
  // read-back, where code 0 disables OK.
  if (vk != 0) {
    const WORD kept = PromotedModifiers(vk, modifiers);
    if (kept != modifiers) {
      modifiers = kept;
      m_hotKey.SetHotKey(vk, modifiers);
    }
    const LONG code = static_cast<LONG>(vk | (static_cast<ULONG>(modifiers) << 16));
    // The record being edited is itself in m_keys, so without this exception typing its own
    // keystroke again would count as a conflict and be cleared.
    const bool unchanged = m_pEditing && code == m_pEditing->m_lKeyCode;
    CHotKey bound;
    // A refused or already bound keystroke is wiped from the control, which leaves code 0 and so
    // disables OK until another is typed.
    if (!unchanged && (IsRefusedKeyCode(code) || m_keys.Lookup(code, bound))) m_hotKey.SetHotKey(0, 0);
  }
  UpdateData(TRUE);
}

// Used in both directions: showing copies m_key into the controls, and saving copies them back and
// then settles fields that depend on each other. The controls are bound on every call, but values
// move only once m_bInitialized is set.
void CKeyEditorDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_KEYSTROKE, m_hotKey);
  DDX_Control(dx, IDC_DESC, m_editDesc);
  DDX_Control(dx, IDC_ADJ, m_editAdj);
  DDX_Control(dx, IDC_VOLUME, m_editVolume);
  DDX_Control(dx, IDC_TIF, m_comboTIF);
  DDX_Control(dx, IDC_ORDTYPE, m_comboOrdType);
  DDX_Control(dx, IDC_ROUTE, m_comboRoute);
  DDX_Control(dx, IDC_VOLTYPE, m_comboVolType);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  if (!m_bInitialized) return;
  // The notifications that showing values gives are not the user's.
  struct Exchanging {
    // The destructor clears the flag however the function is left. It sets it to false instead of
    // restoring an earlier value, so exchanges must not be nested.
    bool& flag;
    explicit Exchanging(bool& f) : flag(f) { flag = true; }
    ~Exchanging() { flag = false; }
  } exchanging(m_bExchanging);

  int enabled = m_key.m_bEnabled ? 1 : 0, autoDesc = m_key.m_bAutoDesc ? 1 : 0;
  DDX_Check(dx, IDC_ENABLED, enabled);
  DDX_Check(dx, IDC_AUTODESC, autoDesc);
  DDX_qrxNumEdit(dx, IDC_ADJ, m_editAdj, m_key.m_dAdjAmount);
  DDX_qrxNumEdit(dx, IDC_VOLUME, m_editVolume, m_key.m_lVolume);
  ULONG tif = static_cast<ULONG>(m_key.m_lTIF), ordType = static_cast<ULONG>(m_key.m_lOrdType);
  DDX_qrxCBItemData(dx, IDC_TIF, tif);
  DDX_qrxCBItemData(dx, IDC_ORDTYPE, ordType);
  // An action missing from the map is shown as the first button, Buy.
  int radio = m_actionToRadio.count(m_key.m_lAction) ? m_actionToRadio[m_key.m_lAction] : 0;
  if (dx->m_bSaveAndValidate) {
    m_key.m_bEnabled = enabled;
    m_key.m_bAutoDesc = autoDesc;
    m_key.m_lTIF = static_cast<LONG>(tif);
    m_key.m_lOrdType = static_cast<LONG>(ordType);
    WORD vk = 0, modifiers = 0;
    m_hotKey.GetHotKey(vk, modifiers);
    // Packs the keystroke the way IsRefusedKeyCode and the table expect it: key in the low word,
    // modifiers in the high word. The unsigned cast keeps the shift free of sign trouble.
    m_key.m_lKeyCode = static_cast<LONG>(vk | (static_cast<ULONG>(modifiers) << 16));
    DDX_Radio(dx, kFirstRadio, radio);
    // A negative index means that no button is checked, and the earlier action stays. Looking it
    // up in the map would add an entry for it.
    if (radio >= 0) m_key.m_lAction = m_radioToAction[radio];
    // Bid and Offer place limit orders only.
    if (m_key.m_lOrdType != kHotKeyLimit && (m_key.m_lAction == kHotKeyBid || m_key.m_lAction == kHotKeyOffer)) {
      // The side of the order is kept. Bid with a market order becomes Buy, index 0, so button 269
      // is checked; Offer becomes Sell and button 270. Without moving the check mark, the next
      // read would bring the old action back.
      m_key.m_lAction = m_key.m_lAction == kHotKeyBid ? kHotKeyBuy : kHotKeySell;
      CheckRadioButton(m_hWnd, IDC_BUY, IDC_CLOSEALL, IDC_BUY + m_actionToRadio[m_key.m_lAction]);
    }
    const int sel = m_comboRoute.GetCurSel();
    if (sel >= 0) m_comboRoute.GetLBText(sel, m_key.m_strRoute);
    // Done after the other fields are stored, so that the generated description is made from the
    // new values. With automatic descriptions on, the user's own text in m_strDesc is left alone.
    if (m_key.m_bAutoDesc) m_editDesc.SetWindowText(m_key.GetDescription());
    else m_key.m_strDesc = m_editDesc.GetWindowText();
  } else {
    m_hotKey.SetHotKey(static_cast<WORD>(m_key.m_lKeyCode & 0xFFFF),
                       static_cast<WORD>((static_cast<ULONG>(m_key.m_lKeyCode) >> 16) & 0xFFFF));
    DDX_Radio(dx, kFirstRadio, radio);
    m_editDesc.SetWindowText(m_key.GetDescription());
  }
  UpdateEnabling();
}

// Derives the state of the controls from m_key, so it has to run after the record is up to date.
// Buy with a market order turns off the price adjustment, Bid and Offer but keeps quantity, route,
// expiration and order type, which lets the user return to limit. A cancel or close action turns
// off all the order fields.
void CKeyEditorDlg::UpdateEnabling() {
  const LONG a = m_key.m_lAction;
  const bool limit = m_key.m_lOrdType == kHotKeyLimit;
  const bool buySell = a == kHotKeyBuy || a == kHotKeySell;
  const bool priced = limit && (buySell || a == kHotKeyBid || a == kHotKeyOffer);
  m_editAdj.EnableWindow(priced);
  GetDlgItem(IDC_BID)->EnableWindow(limit);
  GetDlgItem(IDC_OFFER)->EnableWindow(limit);
  const bool order = priced || buySell;
  for (CWnd* w : {static_cast<CWnd*>(&m_editVolume), static_cast<CWnd*>(&m_comboTIF),
                  static_cast<CWnd*>(&m_comboRoute), static_cast<CWnd*>(&m_comboOrdType)})
    w->EnableWindow(order);
  m_editDesc.EnableWindow(!m_key.m_bAutoDesc);
  // Code 0 stands for no keystroke, so a record without one cannot be confirmed.
  m_btnOK.EnableWindow(m_key.m_lKeyCode != 0);
  // Delivery-versus-payment customers do not close positions by key.
  CZorComMgr* mgr = g_pComMgr.load();
  // Without a manager the restriction is skipped. Both buttons are only ever disabled here, not
  // enabled again.
  if (mgr && mgr->IsDVPUser()) {
    GetDlgItem(IDC_CLOSEPOS)->EnableWindow(FALSE);
    GetDlgItem(IDC_CLOSEALL)->EnableWindow(FALSE);
  }
}

BOOL CKeyEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  // Before initialisation, and during an exchange, notifications go on to the base class without
  // touching m_key.
  if (m_bInitialized && !m_bExchanging) {
    if (id == IDC_KEYSTROKE && code == EN_CHANGE) {
      OnChangeKeystroke();
      return TRUE;
    }
    if (id == IDC_ROUTE && code == CBN_SELCHANGE) {
      OnSelchangeRoute();
      return TRUE;
    }
    // The id range covers the eight action buttons and both check boxes. Typing a description
    // starts no read-back of its own; the text is picked up the next time DoDataExchange saves.
    const bool readBack = ((id == IDC_ADJ || id == IDC_VOLUME) && code == EN_CHANGE) ||
                          ((id == IDC_TIF || id == IDC_ORDTYPE) && code == CBN_SELCHANGE) ||
                          (id >= IDC_BUY && id <= IDC_AUTODESC && code == BN_CLICKED);
    if (readBack) {
      UpdateData(TRUE);
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Adds a notice before closing when the key uses Day and at least one account can trade forex. The
// notice has only an OK button and does not stop the dialog from closing.
void CKeyEditorDlg::OnOK() {
  const int sel = m_comboTIF.GetCurSel();
  if (sel >= 0 && static_cast<LONG>(m_comboTIF.GetItemData(sel)) == kHotKeyDay) {
    bool forex = false;
    if (CComPtr<IZorAccounts> accounts = AccountsOf(m_client)) {
      // The lock spans the count and the indexed reads, so that the indexes stay valid in between.
      // It is released before the message box, which may stay open for as long as the user likes.
      // An account that cannot be read is skipped with continue, so the unlock is still reached.
      accounts->LockItems();
      LONG count = 0;
      accounts->get_Count(&count);
      for (LONG i = 0; i < count && !forex; ++i) {
        CComPtr<IZorAccount> account;
        if (FAILED(accounts->get_Item(i, &account)) || !account) continue;
        LONG type = 0;
        VARIANT_BOOL permed = VARIANT_FALSE;
        account->get_AcctType(&type);
        account->get_PermedForForex(&permed);
        forex = type == kForexAccountType || permed == VARIANT_TRUE;
      }
      accounts->UnlockItems();
    }
    if (forex) {
      std::string text;
      // The built-in text stands in when the branded resource cannot be loaded.
      if (!CBrandedResources::LoadString(kMsgForexDay, text))
        text = "Please note that when placing Forex orders with this hotkey,\nthe <b>Day</b> Time in Force will "
               "automatically be converted to <b>GTC</b>.";
      CHookedMsgBox::DoMessageBoxDoNotAgain(CBrandedResources::GetAppName().c_str(), text.c_str(),
                                            MB_OK | MB_ICONINFORMATION, 0, kDoNotAgainForexDay);
    }
  }
  CDialog::OnOK();
}
