// CZorOpenOrder: one order still working at the order server (coclass
// ZorOpenOrder). Only the open-order collection creates it (Init, before
// anyone else sees it) and changes it afterwards, on the order module's
// queue thread; hosts read it from any thread (free-threaded: it aggregates a
// marshaler of its own). The object's lock guards the texts, the prices and
// the order time; the 32-bit values and the flags are atomics read without
// it. get_Replaceable asks the route collection under the order's lock (lock
// order: collection, order, route collection; an order's lock is never held
// while the collection's is requested).
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "ZORMessage.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"
#include "zorcommon/CZorDateTime.h"

class CZorAccount;

// Order types that carry a stop price (1017).
bool IsStopPriceApplicable(int32_t orderType);

class CZorOpenOrder : public CComObjectRootEx<CComMultiThreadModel>,
                      public IDispatchImpl<IZorOpenOrder>,
                      public ISupportErrorInfo {
 public:
  CZorOpenOrder() = default;

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorOpenOrder)
  COM_INTERFACE_ENTRY(IZorOpenOrder)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The creating message (a reference to the account is kept; null: none).
  void Init(IZorAccount* account, const ZORMessage& msg);
  // An acknowledging message with the token and order number it is mapped
  // under from now on.
  void Acknowledge(const ZORMessage& msg, const std::string& token, const std::string& orderNumber);
  bool SetFromFIXUtcTimestamp(const std::string& text);
  // True only when the order has an account and that account is loaded.
  bool ShouldSendEvents() const;

  // For the collection. The account is fixed by Init (no reference added).
  IZorAccount* GetAccountFace() const { return m_spAccount; }
  CZorAccount* GetZorAccount() const { return m_pAccount; }
  std::string GetToken();
  std::string GetOrderNumber();
  std::string GetSymbol();
  std::string GetRoute();
  double GetPriceValue();
  int32_t GetSide() const { return m_lBuySell.load(); }
  int32_t GetQuantityValue() const { return m_lQuantity.load(); }
  int32_t GetFilled() const { return m_lSharesFilled.load(); }
  bool IsAcknowledged() const { return m_bAcknowledged.load(); }
  void SetAcknowledged() { m_bAcknowledged = true; }
  // Each of these takes the order's lock.
  void SetCurrentEvent(const ZORMessage& msg);  // its event text (9996), "" when absent
  void SetSharesFilled(int32_t filled);
  void AddShares(int32_t quantity);  // the count stops at its ends instead of wrapping
  void SetStopFromPriceUpdate(double price);

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // IZorOpenOrder
  HRESULT ShowChangeOrderDlg() override;
  HRESULT get_Token(BSTR* token) override;
  HRESULT get_Symbol(BSTR* symbol) override;
  HRESULT get_Account(IZorAccount** account) override;
  HRESULT get_Time(BSTR* time) override;
  HRESULT get_Date(BSTR* date) override;
  HRESULT get_OrderNumber(BSTR* number) override;
  HRESULT get_BuySell(LONG* side) override;
  HRESULT get_Quantity(LONG* quantity) override;
  HRESULT get_Price(double* price) override;
  HRESULT get_OrderType(LONG* type) override;
  HRESULT get_Route(BSTR* route) override;
  HRESULT get_SharesFilled(LONG* filled) override;
  HRESULT get_TimeInForce(LONG* tif) override;
  HRESULT get_Capacity(LONG* capacity) override;
  HRESULT get_PrefMMID(BSTR* mmid) override;
  HRESULT get_DiscPrice(double* price) override;
  HRESULT get_StopLimit(double* price) override;
  HRESULT get_DisplayQuantity(LONG* quantity) override;
  HRESULT get_VolumeType(LONG* type) override;
  HRESULT get_Replaceable(VARIANT_BOOL* replaceable) override;
  HRESULT get_CurrentEvent(BSTR* event) override;
  HRESULT get_TraderID(BSTR* trader) override;
  HRESULT get_Acknowledged(VARIANT_BOOL* acknowledged) override;
  HRESULT get_RemoteID(BSTR* remote) override;
  HRESULT get_TrailingOffset(double* offset) override;
  HRESULT get_UTCDateTime(DATE* time) override;
  HRESULT get_ContractsAhead(LONG* ahead) override;
  HRESULT get_GroupEventID(BSTR* group) override;

 private:
  HRESULT PutText(BSTR* out, const std::string& field);
  HRESULT PutNumber(double* out, const double& field);
  static HRESULT PutLong(LONG* out, const std::atomic<int32_t>& field);
  // Under the order's lock: the route collection's AllowReplace of Route.
  bool RouteAllowsReplace();

  IUnknown* m_pFTM = nullptr;

  // Set by Init, then fixed.
  CComPtr<IZorAccount> m_spAccount;
  CZorAccount* m_pAccount = nullptr;

  // The object's lock.
  std::string m_strSymbol, m_strToken, m_strOrderNumber, m_strRoute, m_strPrefMMID, m_strCurrentEvent,
      m_strTraderID, m_strRemoteID, m_strGroupEventID;
  double m_dPrice = 0.0, m_dStopLimit = 0.0, m_dDiscPrice = 0.0, m_dTrailingOffset = 0.0;
  CZorDateTime m_time;
  bool m_bStopPriceUpdated = false;

  // Written on the queue thread, read without the lock.
  std::atomic<int32_t> m_lBuySell{0}, m_lQuantity{0}, m_lOrderType{0}, m_lSharesFilled{0}, m_lTimeInForce{0},
      m_lCapacity{0}, m_lDisplayQuantity{0}, m_lVolumeType{0}, m_lContractsAhead{0};
  std::atomic<bool> m_bAcknowledged{false};
};
