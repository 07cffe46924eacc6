/*
 * Builds the dialog from an in-memory template, fills it with accounts and hands back the one
 * chosen. OnInitDialog copies the collection into m_items once, under its lock; after that a
 * change of sort order only rebuilds m_order and the list's lines. Each line's text is the
 * account's semi-delimited key, and that text, not the line number, carries the selection across a
 * re-sort and finds the account again in OnOK. The sort mode is read from the registry on
 * construction and written back on destruction, after Cancel as well as OK.
 */
#include "CSelectAcctDlg.h"

#include <algorithm>

#include "CZorAccounts.h"
#include "com/atlbstr.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/WindowHelpers.h"

namespace {

constexpr const char* kSortValue = "SelAcctSort";

// Resource 103 (for the process's life, its exit handlers included).
const ZorDialogTemplate& SelectAcctTemplate() {
  // The initializer runs once, on the first call, and the template is never deleted, so the
  // reference returned stays valid.
  static const ZorDialogTemplate* resource = [] {
    using K = ZorControlKind;
    auto* t = new ZorDialogTemplate{};
    t->resourceId = CSelectAcctDlg::kResourceId;
    t->caption = "Select Account";
    t->width = 223;
    t->height = 95;
    t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t->controls = {
        ZorControlAt(K::Static, IDC_STATIC, "Find &Account:", 7, 9, 50, 8),
        ZorControlAt(K::Edit, CSelectAcctDlg::kFindId, "", 58, 7, 82, 12, WS_TABSTOP | ES_AUTOHSCROLL),
        ZorControlAt(K::ListBox, CSelectAcctDlg::kListId, "", 7, 24, 133, 64, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY),
        ZorControlAt(K::DefPushButton, IDOK, "OK", 157, 7, 50, 14, WS_TABSTOP),
        ZorControlAt(K::PushButton, IDCANCEL, "Cancel", 157, 24, 50, 14, WS_TABSTOP),
        ZorControlAt(K::GroupBox, IDC_STATIC, "Sort by", 148, 41, 68, 47),
        {K::AutoRadioButton, CSelectAcctDlg::kSortRecentId, "Most Recent", true, 153, 52, 60, 10, WS_TABSTOP},
        ZorControlAt(K::AutoRadioButton, CSelectAcctDlg::kSortAccountId, "&Account No.", 153, 63, 60, 10),
        ZorControlAt(K::AutoRadioButton, CSelectAcctDlg::kSortCustomerId, "A&cronym", 153, 74, 60, 10),
    };
    return t;
  }();
  return *resource;
}

// The text shown for an account and later looked up by OnOK. Empty when the account is null or
// gives no key.
std::string KeyOf(IZorAccount* account) {
  CComBSTR key;
  if (!account || FAILED(account->get_SemiDelimited(&key))) return {};
  return ZorUtf8FromBstr(key);
}

// The collection's lock for a scope.
class ItemsLock {
 public:
  // The accounts pointer must not be null: it is used here and again on leaving the scope.
  explicit ItemsLock(IZorAccounts* accounts) : m_accounts(accounts) { m_accounts->LockItems(); }
  ~ItemsLock() { m_accounts->UnlockItems(); }
  ItemsLock(const ItemsLock&) = delete;
  ItemsLock& operator=(const ItemsLock&) = delete;

 private:
  IZorAccounts* m_accounts;
};

}  // namespace

CSelectAcctDlg::CSelectAcctDlg(CZorAccounts* accounts, IZorAccount* initial, BOOL insertAll, CWnd* parent)
    : CDialog(SelectAcctTemplate(), parent), m_pAccounts(accounts), m_pInitial(initial), m_bInsertAll(insertAll) {
  CZorRegistry reg;
  DWORD mode = 0;
  // The range is tested on the unsigned value before the cast, so a stored 7 or 0xFFFFFFFF falls
  // back to kSortRecent and cannot become a negative mode.
  if (reg.Open() && reg.GetDWORD(kSortValue, mode)) m_nSortMode = mode > kSortCustomer ? kSortRecent : static_cast<int>(mode);
}

CSelectAcctDlg::~CSelectAcctDlg() {
  CZorRegistry reg;
  if (reg.Open()) reg.SetDWORD(kSortValue, static_cast<DWORD>(m_nSortMode));
}

IZorAccount* CSelectAcctDlg::GetSelectedAcct() {
  // AddRef is called on the raw pointer because CComPtr's arrow operator hides it. The reference
  // added here belongs to the caller, who must release it.
  if (m_pSelected) m_pSelected.p->AddRef();
  return m_pSelected;
}

void CSelectAcctDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kFindId, m_editFind);
  DDX_Control(dx, kListId, m_list);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  // Counts the radio buttons from kSortRecentId, so their order must match SortMode: button 266
  // gives 1, kSortAccount.
  DDX_Radio(dx, kSortRecentId, m_nSortMode);
}

BOOL CSelectAcctDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnOK.SetDefault(TRUE);
  SetDefID(IDOK);
  {
    // Held across the count and the indexed reads, so that the indexes still fit the collection
    // while it is being copied.
    ItemsLock lock(m_pAccounts);
    LONG count = 0;
    if (SUCCEEDED(m_pAccounts->get_Count(&count)) && count > 0) {
      LONG recent = 0;
      m_pAccounts->get_MRUCount(&recent);
      for (LONG i = 0; i < recent; ++i) {
        CComPtr<IZorAccount> account;
        if (SUCCEEDED(m_pAccounts->get_MRUItem(i, &account)) && account) m_items.push_back(account);
      }
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IZorAccount> account;
        if (FAILED(m_pAccounts->get_Item(i, &account)) || !account) continue;
        // Accounts are compared by interface pointer. With B recently used and A, B, C in the
        // collection, m_items becomes B, A, C, which is the order kSortRecent shows.
        if (std::find(m_items.begin(), m_items.end(), account) == m_items.end()) m_items.push_back(account);
      }
    }
    RepopulateAccountList();
    std::string wanted;
    if (m_pInitial) wanted = KeyOf(m_pInitial);
    else if (m_bInsertAll) wanted = kAllAccounts;
    const int line = wanted.empty() ? static_cast<int>(LB_ERR) : m_list.FindStringExact(-1, wanted);
    // The first line is selected when nothing was asked for or the wanted line is not in the list.
    m_list.SetCurSel(line == LB_ERR ? 0 : line);
  }
  AddOrRemoveClientEdge(this);
  return TRUE;
}

void CSelectAcctDlg::SortItems() {
  m_order.resize(m_items.size());
  // m_items itself is never reordered, since its order is the recent one; for kSortRecent this
  // identity order is the result.
  for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
  if (m_nSortMode == kSortRecent) return;
  // The sort keys are fetched once for each item, so the comparison makes no calls on the accounts
  // while sorting.
  std::vector<CComBSTR> part(m_items.size());
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_nSortMode == kSortAccount) m_items[i]->get_Account(&part[i]);
    else m_items[i]->get_Customer(&part[i]);
  }
  // The user's own collation, as the list is read.
  static const LCID lcid = GetUserDefaultLCID();
  // VarBstrCmp returns a code, not a sign, so it has to be compared with VARCMP_LT. Accounts with
  // equal keys may come out in any order.
  std::sort(m_order.begin(), m_order.end(),
            [&](size_t a, size_t b) { return VarBstrCmp(part[a], part[b], lcid, 0) == VARCMP_LT; });
}

void CSelectAcctDlg::RepopulateAccountList() {
  CWindowRedraw redraw(&m_list);
  std::string remembered;
  const int selected = m_list.GetCurSel();
  // The text is saved before the reset because a line's number means nothing after a new sort.
  if (selected != LB_ERR) m_list.GetText(selected, remembered);
  m_list.ResetContent();
  if (m_items.empty()) {
    m_list.AddString(kNoAccounts);
  } else {
    SortItems();
    // The list box has no LBS_SORT style, so the lines keep the order of m_order.
    for (size_t i : m_order) m_list.AddString(KeyOf(m_items[i]));
  }
  if (m_bInsertAll) m_list.InsertString(0, kAllAccounts);
  // Nothing was selected, as on the first fill from OnInitDialog, which then sets the selection
  // itself.
  if (selected == LB_ERR) return;
  const int again = m_list.FindStringExact(-1, remembered);
  if (again != LB_ERR) m_list.SetCurSel(again);
}

BOOL CSelectAcctDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word holds the control's id and the high word its notification code.
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>((wParam >> 16) & 0xFFFF);
  if (id == kFindId && code == EN_CHANGE) {
    OnChangeFind();
    return TRUE;
  }
  if (id == kListId && code == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  if (id >= kSortRecentId && id <= kSortCustomerId && code == BN_CLICKED) {
    // Brings the clicked button into m_nSortMode, which the refill then sorts by. The range test
    // above relies on the three ids being consecutive.
    UpdateData(TRUE);
    RepopulateAccountList();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The line of the customer or account number typed, else the first line
// beginning with the text; a line holding the text anywhere goes first.
void CSelectAcctDlg::OnChangeFind() {
  const std::string text = m_editFind.GetWindowText();
  int candidate = LB_ERR;
  std::string key;
  if (m_pAccounts->FindByCustOrAccount(text, key)) candidate = m_list.FindString(-1, key);
  if (candidate == LB_ERR) candidate = m_list.FindString(-1, text);
  const int lines = m_list.GetCount();
  for (int i = 0; i < lines; ++i) {
    std::string line;
    m_list.GetText(i, line);
    // This search is case-sensitive, and a hit replaces the candidate found above. An empty find
    // box matches at once and selects the first line.
    if (line.find(text) != std::string::npos) {
      candidate = i;
      break;
    }
  }
  if (candidate != LB_ERR) m_list.SetCurSel(candidate);
}

void CSelectAcctDlg::OnOK() {
  // Clears any earlier choice, so a line that yields no account leaves nothing selected.
  m_pSelected.Release();
  m_bChosen = false;
  const int selected = m_list.GetCurSel();
  if (selected != LB_ERR) {
    std::string line;
    m_list.GetText(selected, line);
    // Position and text are both tested, so the line counts only where RepopulateAccountList
    // inserts it.
    if (m_bInsertAll && selected == 0 && line == kAllAccounts) {
      // "All Accounts" of no accounts chooses nothing.
      m_bChosen = !m_items.empty();
    } else if (TZorPtr<CZorAccount> account = m_pAccounts->FindBySemiDelimited(line)) {
      m_pSelected = account->GetZorAccount();
      m_bChosen = true;
    }
  }
  // The dialog closes even when nothing was chosen; the caller tells the cases apart with
  // HasSelection.
  CDialog::OnOK();
}
