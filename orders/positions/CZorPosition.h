// CZorPosition: one account's holding in one symbol (coclass ZorPosition).
// The position collection creates it (Init, before anyone else sees it) and
// hands it every later update on the order module's queue thread; hosts read
// it from any thread (free-threaded: it aggregates a marshaler of its own,
// so a position kept after the order client is gone stays whole). The
// object's lock guards the symbol, the prices, margin, realized P&L and the
// leg texts; the quantities, the commission and the leg counters are atomics
// read without it. Update holds the position's lock and takes the account's
// inside it (lock order: collection, position, account).
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "ZORMessage.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorAccount;

class CZorPosition : public CComObjectRootEx<CComMultiThreadModel>,
                     public IDispatchImpl<IZorPosition>,
                     public IZorPositionPriv {
 public:
  CZorPosition();
  ~CZorPosition();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorPosition)
  COM_INTERFACE_ENTRY(IZorPosition)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  COM_INTERFACE_ENTRY(IZorPositionPriv)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The symbol and the account (a reference is kept; null: none). Once,
  // before the position is listed.
  void Init(const std::string& symbol, CZorAccount* account);
  // A position message ('F') or, for an omnibus account, an execution ('E').
  void Update(const ZORMessage& msg);
  // True when the position has an account and that account is loaded.
  bool ShouldSendEvents() const;

  // For the collection: the account (no reference added; fixed by Init)
  // and whether this is that account's position in exactly that symbol.
  CZorAccount* GetZorAccount() const { return m_pAccount; }
  IZorAccount* GetAccountFace() const { return m_spAccount; }
  bool Matches(IZorAccount* account, std::string_view symbol);
  std::string GetSymbol();
  bool IsOpen() const { return m_lOvernightPosition.load() != 0 || m_lIntradayPosition.load() != 0; }

  // One closing call's choices, never shared with other calls: build the
  // confirmation text instead of sending, and send without confirming.
  struct CloseMode {
    bool msgOnly = false;
    bool noConfirm = false;
  };
  // ClosePartial with the call's choices; text receives the confirmation
  // (msgOnly) or the reason the position was not closed. The caller's
  // thread; no lock is held while it waits for a quote, a box or the
  // submission.
  HRESULT CloseQuantity(LONG quantity, const CloseMode& mode, std::string& text, VARIANT_BOOL* result);
  // Close: the whole closeable quantity.
  HRESULT CloseAllShares(const CloseMode& mode, std::string& text, VARIANT_BOOL* result);

  // The strategy's name of a code of field 5033, and the code it is stored
  // as ("???UNKNOWN???" and 0 for a code outside the table).
  static const char* StrategyName(int32_t code, enumOptionStrategyCode* stored = nullptr);

  // IZorPosition
  HRESULT get_Account(IZorAccount** account) override;
  HRESULT get_Symbol(BSTR* symbol) override;
  HRESULT get_OvernightPrice(double* price) override;
  HRESULT get_IntradayPrice(double* price) override;
  HRESULT get_MMRUsed(double* used) override;
  HRESULT get_MMRPct(double* pct) override;
  HRESULT get_OvernightPosition(LONG* quantity) override;
  HRESULT get_IntradayPosition(LONG* quantity) override;
  HRESULT get_PendingBuyShares(LONG* quantity) override;
  HRESULT get_PendingSellShares(LONG* quantity) override;
  HRESULT get_RealizedPNL(double* pnl) override;
  HRESULT get_CloseableShares(LONG* quantity) override;
  HRESULT Close(VARIANT_BOOL* result) override;
  HRESULT ClosePartial(LONG quantity, VARIANT_BOOL* result) override;
  HRESULT GetClosingConfirmMsg(BSTR* text, VARIANT_BOOL* result) override;
  HRESULT ShowClosePartDlg() override;
  HRESULT get_AggregatePosition(LONG* quantity) override;
  HRESULT get_Commission(double* commission) override;

  // IZorPositionPriv
  HRESULT get_AllocPosition(LONG* quantity) override;
  HRESULT get_Type(enumPositionType* type) override;
  HRESULT get_AveragePrice2(double* price) override;
  HRESULT get_NumLegs(LONG* legs) override;
  HRESULT get_Description(BSTR* description) override;
  HRESULT get_OptionStrategyCode(enumOptionStrategyCode* code) override;
  HRESULT get_Underlier(BSTR* underlier) override;

 private:
  // The steps of Update (the position's lock held).
  void UpdateOmnibusPosition(const ZORMessage& msg);
  void UpdateOmnibusExecution(const ZORMessage& msg);
  void UpdateFromPositionMessage(const ZORMessage& msg);
  int64_t NetQuantity() const {
    return static_cast<int64_t>(m_lOvernightPosition.load()) + m_lIntradayPosition.load();
  }

  IUnknown* m_pFTM = nullptr;

  // Set by Init, then fixed.
  CComPtr<IZorAccount> m_spAccount;
  CZorAccount* m_pAccount = nullptr;

  // The object's lock.
  std::string m_strSymbol;
  std::string m_strUnderlier;
  std::string m_strDescription;
  double m_dOvernightPrice = 0.0;
  double m_dIntradayPrice = 0.0;
  double m_dAveragePrice2 = 0.0;
  double m_dMMRUsed = 0.0;
  double m_dMMRPct = 0.0;  // no message fills it
  double m_dRealizedPNL = 0.0;

  // Written under the object's lock, read without it.
  std::atomic<double> m_dCommission{0.0};
  std::atomic<LONG> m_lOvernightPosition{0};
  std::atomic<LONG> m_lIntradayPosition{0};
  std::atomic<LONG> m_lAllocPosition{0};
  std::atomic<LONG> m_lPendingBuyShares{0};
  std::atomic<LONG> m_lPendingSellShares{0};
  std::atomic<LONG> m_lNumLegs{0};
  std::atomic<enumOptionStrategyCode> m_optionStrategyCode{oscNone};
};

// Cuts a side suffix off a symbol ("XYZ (B)" becomes "XYZ") and returns the
// character after the last '(' (0, text untouched, when there is none).
char SymbolRemoveDVPSuffix(std::string& symbol);
