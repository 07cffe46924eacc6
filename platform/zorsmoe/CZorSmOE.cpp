/*
 * Runs the order ticket as child windows over a few members. Account, symbol, price and template
 * live in members, so they can be set and read with no window. The setters write the member first
 * and then the field, and OnCommand copies what is typed back into the member. OnCreate makes the
 * fields from those members; after OnDestroy the null handles turn window work into no-ops.
 * Caption height and template decide the suggested height, and a change of it raises an event.
 */
#include "CZorSmOE.h"

#include <charconv>

#include "TicketText.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "ui/controls.h"
#include "ui/dc.h"

using namespace zorsmoe;

namespace {
constexpr DWORD kMiscStatus = 0x20000 | 0x80 | 0x1;  // act when visible, set client site first, recompose on resize

// A window of the ticket: a child of the control with its id, hidden until laid out.
HWND MakeChild(HWND parent, const char* cls, const char* text, DWORD style, int id) {
  // The zero size is what hides it, since the style is already visible. A child takes its id in
  // the menu argument, and OnCommand gets it back in the low word of wParam.
  return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

// The shortest text that reads back as the same double, so 1.23476 shows without a tail of digits.
// 0 and NaN give an empty text.
std::string PriceText(double price) {
  if (!(price > 0)) return std::string();
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, price).ptr;
  return std::string(text, end);
}

// The nearest window from `from` up that carries the record.
const OE_INIT_INFO* FindInitInfo(HWND from) {
  for (HWND w = from; w; w = GetParent(w))
    if (HANDLE info = GetProp(w, kZorOeInitInfoProp)) return static_cast<const OE_INIT_INFO*>(info);
  return nullptr;
}

// Two objects are one account when their keys match as text; two nulls match as well. A key that
// cannot be read makes them differ, so SetAccount treats it as a change.
bool SameAccount(IZorAccount* a, IZorAccount* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  CComBSTR ka, kb;
  return SUCCEEDED(a->get_SemiDelimited(&ka)) && SUCCEEDED(b->get_SemiDelimited(&kb)) && ka.m_str && kb.m_str &&
         ZorUtf8FromBstr(ka) == ZorUtf8FromBstr(kb);
}

std::string AccountText(IZorAccount* account) {
  CComBSTR key;
  if (!account || FAILED(account->get_SemiDelimited(&key)) || !key.m_str) return std::string();
  return ZorUtf8FromBstr(key);
}
}  // namespace

CZorSmOE::CZorSmOE() { SetEventsIID(DIID__DZorSmOEEvents); }
CZorSmOE::~CZorSmOE() = default;

DWORD CZorSmOE::GetMiscStatusBits() const { return kMiscStatus; }

LONG CZorSmOE::GetSuggestedClientHeight() const { return TicketSuggestedHeight(m_lLabelHeight, TicketLines(m_lTemplate)); }

// Properties --------------------------------------------------------------

HRESULT CZorSmOE::get_Account(IDispatch** account) {
  if (!account) return E_POINTER;
  *account = m_spAccount;
  if (*account) (*account)->AddRef();
  return S_OK;
}

HRESULT CZorSmOE::put_Account(IDispatch* account) {
  CComPtr<IZorAccount> given;
  if (account && FAILED(account->QueryInterface(IID_IZorAccount, reinterpret_cast<void**>(&given.p))))
    return E_INVALIDARG;
  SetAccount(given, true);
  return S_OK;
}

HRESULT CZorSmOE::get_Symbol(BSTR* symbol) {
  if (!symbol) return E_POINTER;
  *symbol = ZorBstrFromUtf8(m_strSymbol);
  return S_OK;
}

HRESULT CZorSmOE::put_Symbol(BSTR symbol) {
  std::string text = ZorUtf8FromBstr(symbol);
  // Only ASCII letters change, so the bytes of other UTF-8 characters stay whole: eur/usd becomes
  // EUR/USD.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  m_strSymbol = text;
  SetFieldText(kSymbolField, text);
  return S_OK;
}

HRESULT CZorSmOE::get_Template(LONG* value) {
  if (!value) return E_POINTER;
  *value = m_lTemplate;
  return S_OK;
}

HRESULT CZorSmOE::put_Template(LONG value) {
  if (value == m_lTemplate) return S_OK;
  // Taken before the template changes, for SizeMayHaveChanged to compare. With captions of 16,
  // going from 0 to 1 raises the template event and then the size event (46 to 88); going from 3
  // to 0 raises only the first.
  const LONG before = GetSuggestedClientHeight();
  m_lTemplate = value;
  Layout();
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_I4;
  arg.lVal = value;
  FireEvent(DISPID_ZorSmOE_OnTemplateChanged, &arg, 1);
  SizeMayHaveChanged(before);
  return S_OK;
}

HRESULT CZorSmOE::get_Price(double* price) {
  if (!price) return E_POINTER;
  *price = m_dPrice;
  return S_OK;
}

HRESULT CZorSmOE::put_Price(double price) {
  // Written this way round so that NaN is refused too; 0 passes and empties the field.
  if (!(price >= 0)) return E_INVALIDARG;
  m_dPrice = price;
  SetFieldText(kPriceField, PriceText(price));
  return S_OK;
}

HRESULT CZorSmOE::get_SuggestedClientHeight(LONG* height) {
  if (!height) return E_POINTER;
  *height = GetSuggestedClientHeight();
  return S_OK;
}

void CZorSmOE::SetAccount(IZorAccount* account, bool fire) {
  // Only a change is told, so an account a container sets back from the
  // event changes nothing and raises nothing.
  if (SameAccount(m_spAccount, account)) return;
  // Member and box are up to date before the event, so a handler that reads the account back gets
  // the new one.
  m_spAccount = account;
  FillAccounts();
  if (!fire) return;
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_DISPATCH;
  arg.pdispVal = account;
  FireEvent(DISPID_ZorSmOE_OnAccountChanged, &arg, 1);
}

void CZorSmOE::SizeMayHaveChanged(LONG before) {
  const LONG height = GetSuggestedClientHeight();
  if (height == before) return;
  VARIANT args[2];
  VariantInit(&args[0]);
  VariantInit(&args[1]);
  args[0].vt = args[1].vt = VT_I4;
  args[0].lVal = TicketSuggestedWidth(TicketLines(m_lTemplate));
  args[1].lVal = height;
  FireEvent(DISPID_ZorSmOE_OnSuggestedClientSizeChanged, args, 2);
}

// The window ----------------------------------------------------------------

int CZorSmOE::OnCreate(CREATESTRUCT* create) {
  if (COleControl::OnCreate(create) == -1) return -1;
  // The height before the record is read: the container is told at the end only if the record
  // gives another. From 46, a record of {24, 1} gives 104 and is told; {16, -1} keeps the template
  // and the height.
  const LONG before = GetSuggestedClientHeight();
  if (const OE_INIT_INFO* info = FindInitInfo(create->hwndParent)) {
    m_lLabelHeight = TicketLabelHeight(info->lLabelHeight);
    if (info->lTemplate >= 0) m_lTemplate = info->lTemplate;
  }
  static constexpr const char* kCaptions[kFieldCount] = {"Account", "Symbol", "Side", "Quantity", "Price", ""};
  for (int i = 0; i < kFieldCount; ++i)
    m_captions[static_cast<size_t>(i)] = MakeChild(m_hWnd, WC_STATIC, kCaptions[i], SS_LEFT | SS_NOPREFIX, -1);
  m_fields[kAccountField] = MakeChild(m_hWnd, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_TABSTOP, kAccountId);
  m_fields[kSymbolField] = MakeChild(m_hWnd, WC_EDIT, m_strSymbol.c_str(), ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP,
                                     kSymbolId);
  m_fields[kSideField] = MakeChild(m_hWnd, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_TABSTOP, kSideId);
  m_fields[kQuantityField] = MakeChild(m_hWnd, WC_EDIT, "", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, kQuantityId);
  m_fields[kPriceField] =
      MakeChild(m_hWnd, WC_EDIT, PriceText(m_dPrice).c_str(), ES_AUTOHSCROLL | WS_TABSTOP, kPriceId);
  m_fields[kPlaceField] = MakeChild(m_hWnd, WC_BUTTON, "Place", BS_DEFPUSHBUTTON | WS_TABSTOP, kPlaceId);
  m_status = MakeChild(m_hWnd, WC_STATIC, "", SS_LEFT | SS_NOPREFIX, kStatusId);
  for (HWND w : m_fields)
    if (!w) return -1;
  for (const char* side : {"Buy", "Sell"})
    ::SendMessage(Field(kSideField), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(side));
  ::SendMessage(Field(kSideField), CB_SETCURSEL, 0, 0);
  SetFieldText(kQuantityField, std::to_string(DefaultQuantity()));
  FillAccounts();
  Layout();
  SizeMayHaveChanged(before);
  return 0;
}

void CZorSmOE::OnDestroy() {
  // The ticket's windows go with the control's; what they showed stays in the properties.
  m_fields.fill(nullptr);
  m_captions.fill(nullptr);
  m_status = nullptr;
  COleControl::OnDestroy();
}

void CZorSmOE::OnSize(UINT type, int cx, int cy) {
  COleControl::OnSize(type, cx, cy);
  Layout();
}

void CZorSmOE::Layout() {
  // WM_SIZE can come while the window is still being made. Place is the last field created, so its
  // handle stands for the others, and OnDestroy clears it with them.
  if (!m_hWnd || !Field(kPlaceField)) return;
  RECT client{};
  GetClientRect(&client);
  const TicketRects r = LayOutTicket(client.right, m_lLabelHeight, TicketLines(m_lTemplate));
  auto place = [](HWND w, const RECT& at) {
    ::MoveWindow(w, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
  };
  for (int i = 0; i < kFieldCount; ++i) {
    place(m_fields[static_cast<size_t>(i)], r.fields[static_cast<size_t>(i)]);
    place(m_captions[static_cast<size_t>(i)], r.captions[static_cast<size_t>(i)]);
  }
  place(m_status, r.status);
  Invalidate();
}

void CZorSmOE::OnDraw(CDC* dc, const RECT& bounds, const RECT&) { dc->FillSolidRect(bounds, GetSysColor(COLOR_BTNFACE)); }

std::string CZorSmOE::FieldText(int field) const {
  HWND w = Field(field);
  if (!w) return std::string();
  char text[256] = "";
  ::GetWindowText(w, text, sizeof text);
  return text;
}

void CZorSmOE::SetFieldText(int field, const std::string& text) {
  if (HWND w = Field(field)) ::SetWindowText(w, text.c_str());
}

void CZorSmOE::FillAccounts() {
  HWND box = Field(kAccountField);
  if (!box) return;
  // m_accounts and the box's items must match index by index, since OnCommand looks the choice up
  // by position. Both are emptied together, and the box must stay without CBS_SORT, which would
  // reorder its items.
  m_accounts.clear();
  ::SendMessage(box, CB_RESETCONTENT, 0, 0);
  CComPtr<IZorAccounts> all = SessionAccounts();
  LONG count = 0;
  if (all && SUCCEEDED(all->get_Count(&count))) {
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorAccount> account;
      // An account that cannot be fetched is left out, so a position here need not be the client's
      // index: if item 1 of 3 fails, position 1 holds item 2.
      if (SUCCEEDED(all->get_Item(i, &account.p)) && account) m_accounts.push_back(account);
    }
  }
  // Stays -1 when no account is set, which makes CB_SETCURSEL clear the selection. If several
  // entries share the key, the last is selected.
  int selected = -1;
  for (size_t i = 0; i < m_accounts.size(); ++i)
    if (SameAccount(m_accounts[i], m_spAccount)) selected = static_cast<int>(i);
  if (m_spAccount && selected < 0) {
    m_accounts.push_back(m_spAccount);  // one the client does not list
    selected = static_cast<int>(m_accounts.size()) - 1;
  }
  for (const auto& account : m_accounts) {
    const std::string text = AccountText(account);
    ::SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

BOOL CZorSmOE::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  if (id == kPlaceId && code == BN_CLICKED) {
    Place();
    return TRUE;
  }
  if (id == kAccountId && code == CBN_SELCHANGE) {
    const LRESULT at = ::SendMessage(Field(kAccountField), CB_GETCURSEL, 0, 0);
    if (at >= 0 && static_cast<size_t>(at) < m_accounts.size()) {
      // SetAccount refills m_accounts, which drops the entry's reference; this copy keeps the
      // account alive through the call and its event.
      CComPtr<IZorAccount> chosen = m_accounts[static_cast<size_t>(at)];
      SetAccount(chosen, true);
    }
    return TRUE;
  }
  if (id == kSymbolId && code == EN_CHANGE) {
    m_strSymbol = FieldText(kSymbolField);
    return TRUE;
  }
  if (id == kPriceId && code == EN_CHANGE) {
    // ParsePrice leaves its output alone on failure, so the old price is cleared first: typing 1,2
    // gives 0, not the last good price.
    m_dPrice = 0;
    ParsePrice(FieldText(kPriceField), &m_dPrice);
    return TRUE;
  }
  return COleControl::OnCommand(wParam, lParam);
}

void CZorSmOE::OnSetFocus(CWnd*) {
  if (HWND first = Field(kAccountField)) ::SetFocus(first);
}

void CZorSmOE::MoveFocus(bool back) {
  HWND focus = ::GetFocus();
  int at = -1;
  for (int i = 0; i < kFieldCount; ++i)
    if (m_fields[static_cast<size_t>(i)] == focus) at = i;
  // With no field focused, at is -1: Tab then goes to the account without asking, while Shift+Tab
  // counts as leaving. If the container declines, Tab on Place (5) wraps to 0 and Shift+Tab on the
  // account wraps to 5.
  const bool leaving = back ? at <= 0 : at == kFieldCount - 1;
  if (leaving) {
    // The container may take the focus on past the ticket.
    VARIANT_BOOL handled = VARIANT_FALSE;
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_BOOL | VT_BYREF;
    arg.pboolVal = &handled;
    FireEvent(DISPID_ZorSmOE_OnTabbingOut, &arg, 1);
    if (handled != VARIANT_FALSE) return;
  }
  const int next = back ? (at <= 0 ? kFieldCount - 1 : at - 1) : (at + 1) % kFieldCount;
  HWND target = Field(next);
  ::SetFocus(target);
  // Selects the whole text so that typing replaces it; an edit message, so the boxes and the
  // button are left out.
  if (next != kPlaceField && next != kAccountField && next != kSideField) ::SendMessage(target, EM_SETSEL, 0, -1);
}

// Takes Tab and Enter before the focused field sees them; TRUE marks the key as used up. Enter
// places from any field unless an open list needs it.
BOOL CZorSmOE::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || !m_hWnd) return FALSE;
  if (msg->wParam == VK_TAB) {
    MoveFocus(GetKeyState(VK_SHIFT) < 0);
    return TRUE;
  }
  if (msg->wParam == VK_RETURN) {
    const HWND focus = ::GetFocus();
    for (int box : {kAccountField, kSideField})
      if (focus == Field(box) && ::SendMessage(focus, CB_GETDROPPEDSTATE, 0, 0)) return FALSE;  // Enter picks the item
    Place();
    return TRUE;
  }
  return FALSE;
}

void CZorSmOE::SetStatus(const std::string& text) {
  // Kept even when there is no status window, so LastResult still answers.
  m_strLastResult = text;
  if (m_status) ::SetWindowText(m_status, text.c_str());
}
