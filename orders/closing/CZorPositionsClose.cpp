// Closing several positions with one confirmation: every listed position of
// the accounts given and the positions given, in symbol and account order.
// The collection's lock is held only while the positions are gathered: the
// boxes, quote waits and submissions that follow run without it, so the
// queue thread's position updates go on meanwhile.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "CZorPositions.h"
#include "TextFormat.h"
#include "com/atlbstr.h"
#include "com/safearray.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"

namespace {

// Clears the close-in-progress flag on every way out.
class ClosingFlag {
 public:
  // Only clears the flag, never sets it, so it may be built only by the call that has just turned
  // the flag from false to true. Built earlier, a refused call would clear the flag of the close
  // still running.
  explicit ClosingFlag(std::atomic<bool>& flag) : m_flag(flag) {}
  ~ClosingFlag() { m_flag = false; }
  ClosingFlag(const ClosingFlag&) = delete;
  ClosingFlag& operator=(const ClosingFlag&) = delete;

 private:
  std::atomic<bool>& m_flag;
};

void AppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\n";
  text += line;
}

// A position without an account gives an empty name, so the texts still get built.
std::string AccountName(CZorPosition* position) {
  CZorAccount* account = position->GetZorAccount();
  return account ? account->GetSemiDelimited() : std::string();
}

// The box, or in silent mode the log line.
int Tell(CZorOrderClient& client, const std::string& text, UINT type) {
  if (client.IsSilentMode()) {
    // The text is passed as an argument, not as the format, so a percent sign in it is printed as
    // it stands.
    zd_sev_msg(ZD_INFO, "%s", text.c_str());
    return IDOK;
  }
  return ZorOrdersMessageBox(text.c_str(), type);
}

}  // namespace

// Wraps the account in a one-element array and goes through Close, so the re-entrancy and DVP
// checks apply here too. A null account becomes a null element, which Close answers with
// E_INVALIDARG.
HRESULT CZorPositions::CloseAll(IZorAccount* account) {
  SAFEARRAY* items = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
  if (!items) return E_OUTOFMEMORY;
  const LONG index = 0;
  HRESULT hr = SafeArrayPutElement(items, &index, static_cast<IDispatch*>(account));
  if (SUCCEEDED(hr)) hr = Close(items);
  // The array took its own reference to the account when the element was put; destroying the array
  // releases it.
  SafeArrayDestroy(items);
  return hr;
}

HRESULT CZorPositions::Close(SAFEARRAY* items) {
  bool idle = false;
  // Test and set are one atomic step, so of two calls at once just one gets through. The other may
  // come from another thread or from this one while a box is open.
  if (!m_bClosing.compare_exchange_strong(idle, true)) {
    zd_sev_msg(ZD_WARNING, "Warning: failing re-entrant call to IZorPositions::Close.");
    return E_UNEXPECTED;
  }
  ClosingFlag clear(m_bClosing);
  if (!m_pClient || m_pClient->IsDVPCustomer()) {
    zd_sev_msg(ZD_WARNING, "Warning: failing attempt to Close position for DVP customer!");
    return E_UNEXPECTED;
  }
  CZorOrderClient& client = *m_pClient;
  VARIANT_BOOL confirmPref = VARIANT_FALSE;
  IZorPrefs* prefs = client.GetPrefs();
  // Silent mode, missing preferences and a failed read all count as no confirmation wanted.
  const bool confirm = !client.IsSilentMode() && prefs && SUCCEEDED(prefs->get_ConfirmOrderPlace(&confirmPref)) &&
                       confirmPref != VARIANT_FALSE;

  // Gathered under the lock, each with a reference of its own.
  std::vector<CComPtr<CZorPosition>> gathered;
  {
    VARTYPE type = VT_EMPTY;
    // The loop below passes a single index to SafeArrayGetElement, which is right only for an
    // array of one dimension.
    if (!items || FAILED(SafeArrayGetVartype(items, &type)) || type != VT_DISPATCH || SafeArrayGetDim(items) != 1)
      return E_INVALIDARG;
    // An array without elements leaves upper below lower: the loop is skipped, nothing is gathered
    // and the call ends with "Nothing to close."
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(items, 1, &lower);
    SafeArrayGetUBound(items, 1, &upper);
    ObjectLock lock(*this);
    for (LONG i = lower; i <= upper; ++i) {
      CComPtr<IDispatch> item;
      // One bad element ends the whole call, even after good ones. Nothing has been sent at this
      // point, so a list is never half closed because of its contents.
      if (FAILED(SafeArrayGetElement(items, &i, &item)) || !item) return E_INVALIDARG;
      CComPtr<IZorAccount> account;
      CComPtr<IZorPosition> position;
      if (SUCCEEDED(item->QueryInterface(IID_IZorAccount, reinterpret_cast<void**>(&account))) && account) {
        for (CComObject<CZorPosition>* p : m_positions)
          if (p->GetAccountFace() == account.p) gathered.emplace_back(p);
      } else if (SUCCEEDED(item->QueryInterface(IID_IZorPosition, reinterpret_cast<void**>(&position))) &&
                 position) {
        // Only this collection's positions: the closing needs their state.
        auto listed = std::find_if(m_positions.begin(), m_positions.end(), [&](CComObject<CZorPosition>* p) {
          return static_cast<IZorPosition*>(p) == position.p;
        });
        if (listed == m_positions.end()) return E_INVALIDARG;
        gathered.emplace_back(*listed);
      } else {
        return E_INVALIDARG;
      }
    }
  }
  // This order carries through to the failure list, the confirmation text and the submissions.
  // Positions that compare equal keep the order in which they were gathered.
  std::stable_sort(gathered.begin(), gathered.end(), [](const CComPtr<CZorPosition>& a, const CComPtr<CZorPosition>& b) {
    return ComparePositionsBySymbolAccount(a, b);
  });

  std::vector<CComPtr<CZorPosition>> closing;
  std::string closingText, failureText;
  int failures = 0;
  CZorPosition::CloseMode confirmOnly;
  confirmOnly.msgOnly = true;
  for (const CComPtr<CZorPosition>& position : gathered) {
    LONG closeable = 0;
    position->get_CloseableShares(&closeable);
    // A flat position, or one whose whole quantity is already pending for sale, is neither a
    // failure nor a closing order; it is passed over without a word.
    if (closeable == 0) continue;
    const std::string account = AccountName(position);
    std::string text;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // A failing HRESULT is treated like a refusal, whatever was written to ok.
    if (FAILED(position->CloseAllShares(confirmOnly, text, &ok))) ok = VARIANT_FALSE;
    if (ok != VARIANT_FALSE) {
      closing.push_back(position);
      AppendLine(closingText, text + " in account " + account);
      continue;
    }
    // A refusal that gave no reason still tells the user which position.
    if (text.empty()) text = "Reason unknown.";
    AppendLine(failureText, "Account " + account + " - " + text);
    ++failures;
  }
  while (!failureText.empty() && failureText.back() == '\n') failureText.pop_back();
  const std::string failureMessage =
      failures ? FormatText("%sUnable to place the following closing %s:%s\n\n%s%s%s", "<b>",
                            failures == 1 ? "order" : "orders", "</b>", "<lb>", failureText.c_str(), "</lb>")
               : std::string();

  // With no order left there is nothing to ask: one box with OK shows either the failures or
  // "Nothing to close."
  if (closing.empty()) {
    Tell(client, failures ? failureMessage : std::string("Nothing to close."), MB_OK);
    return S_OK;
  }
  // Failures do not stop the others by themselves. In silent mode they are logged and the rest
  // goes out; otherwise any answer but Yes drops the orders that could have been placed as well.
  if (failures) {
    if (client.IsSilentMode()) {
      zd_sev_msg(ZD_INFO, "%s", failureMessage.c_str());
    } else if (ZorOrdersMessageBox((failureMessage + "\n\nDo you wish to continue?").c_str(), MB_YESNO) != IDYES) {
      return S_OK;
    }
  }
  if (confirm) {
    const std::string question =
        FormatText("%sPlace the following closing %s?%s\n\n%s%s%s", "<b>", closing.size() == 1 ? "order" : "orders",
                   "</b>", "<lb>", closingText.c_str(), "</lb>");
    if (ZorOrdersMessageBox(question.c_str(), MB_YESNO) != IDYES) return S_OK;
  }
  // Confirmed here once (or not asked for): each order goes out unasked.
  CZorPosition::CloseMode send;
  send.noConfirm = true;
  for (const CComPtr<CZorPosition>& position : closing) {
    std::string text;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The quantity is worked out again here, so an update that came in while a box was open
    // counts: 10 shares confirmed may leave as 15. A refused order does not keep the next one from
    // being tried.
    position->CloseAllShares(send, text, &ok);
  }
  return S_OK;
}
