// CZorOpenOrders: every open order of the user's accounts (coclass
// ZorOpenOrders), in the order they were added, one reference held on each,
// with maps by user token and by order number (plain pointers into the
// list). The order client creates it at final construction, installs it as
// its trading state's open orders and hands it out as OpenOrders. The
// handlers run on the order module's queue thread, EmptyMap wherever the
// connection is torn down, the COM members on any thread (free-threaded: a
// marshaler of its own). The object's lock (LockItems) guards the list and
// the maps and is taken before an order's lock, never inside one; no event
// fires while either is held, and order events reach hosts only for orders
// of loaded accounts. The day's CSV logs have a lock of their own.
#pragma once
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "CZorOpenOrder.h"
#include "CZorOpenOrdersLogs.h"
#include "IOrderCanceller.h"
#include "TradingState.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorOrderClient;

class CZorOpenOrders : public CComObjectRootEx<CComMultiThreadModel>,
                       public IDispatchImpl<IZorOpenOrders>,
                       public IZorOpenOrdersPriv,
                       public ITradingOpenOrders {
 public:
  using OrderPtr = CComPtr<CZorOpenOrder>;

  CZorOpenOrders();
  ~CZorOpenOrders();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorOpenOrders)
  COM_INTERFACE_ENTRY(IZorOpenOrders)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  COM_INTERFACE_ENTRY(IZorOpenOrdersPriv)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The order client whose accounts the messages name and whose events
  // report the changes (not counted: it owns the collection); sizes the
  // maps. Before messages flow.
  void SetOrderClient(CZorOrderClient* client);
  // Null: the order client's own Cancel (the default).
  void SetCanceller(IOrderCanceller* canceller);

  // ITradingOpenOrders (queue thread; EmptyMap and DeleteAllocLog any thread)
  void SubmitOrder(const ZORMessage& msg) override;
  void Acknowledge(const ZORMessage& msg) override;
  void Exec(const ZORMessage& msg) override;
  void OrderRemoval(const ZORMessage& msg) override;
  void UpdatePrice(const ZORMessage& msg) override;
  void UpdateCurrentStatus(const ZORMessage& msg, FireOpenOrderEvent fire) override;
  void DeleteAllocLog() override { m_logs.DeleteAllocLog(); }
  void EmptyMap() override;

  // The day's logs (Connect closes and reopens them).
  OpenOrderLogs& Logs() { return m_logs; }

  // Map look-ups (any thread): the order with a reference, or null.
  OrderPtr FindByUserTokenString(const std::string& token);
  OrderPtr FindByOrderNumString(const std::string& number);

  // IZorOpenOrders
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, IZorOpenOrder** order) override;
  HRESULT FindByToken(BSTR token, IZorOpenOrder** order) override;
  HRESULT FindByOrderNumber(BSTR number, IZorOpenOrder** order) override;
  HRESULT CancelAllByAcctSymbol(IZorAccount* account, BSTR symbol) override;
  HRESULT CancelAll(IZorAccount* account) override;
  HRESULT FindMostRecentByAcctSymbol(IZorAccount* account, BSTR symbol, IZorOpenOrder** order) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  HRESULT UnlockItems() override;

  // IZorOpenOrdersPriv
  HRESULT CancelAll(SAFEARRAY* items, BSTR symbol) override;

  IUnknown* m_pFTM = nullptr;

 private:
  using Item = CComObject<CZorOpenOrder>;

  // The account the message's four account fields name; null when one is
  // missing or no listed account has them.
  TradingAccountPtr AccountOf(const ZORMessage& msg);
  // Creates, lists and maps an order of a valid message of a known account
  // and fires OnSubmit; null otherwise.
  OrderPtr Add(const ZORMessage& msg);
  // Under the lock: maps the order under the number (unless "0") and the
  // token (unless empty), in place of the keys it had.
  void UpdateMapWithOrdNums(const std::string& token, const std::string& number, CZorOpenOrder* order,
                            const std::string& oldToken, const std::string& oldNumber);
  void Remove(CZorOpenOrder* order);
  // By 1010, else (absent or unmapped) by 1000.
  OrderPtr FindForStatus(const ZORMessage& msg);
  // The trades and allocation rows of an execution.
  void LogExecution(const ZORMessage& msg, CZorOpenOrder* order);
  void Fire(FireOpenOrderEvent fire, CZorOpenOrder* order);
  void FireBalance(CZorOpenOrder* order);
  // The order numbers of the account's orders (all symbols when empty).
  std::vector<std::string> NumbersOf(IZorAccount* account, const std::string& symbol, bool anySymbol);
  // Whether a cancel asks the user: the order client not silent and its
  // ConfirmOrderCancel preference on.
  bool ConfirmsCancels();
  void Cancel(const std::string& number, bool confirm);

  std::atomic<CZorOrderClient*> m_pClient{nullptr};
  std::atomic<IOrderCanceller*> m_pCanceller{nullptr};
  OpenOrderLogs m_logs;
  // Queue thread: the row of an execution for the logs, one buffer for all,
  // so a row the logs count already costs no allocation.
  std::string m_row;

  // The object's lock.
  std::vector<Item*> m_orders;
  std::unordered_map<std::string, CZorOpenOrder*> m_byToken, m_byNumber;
  std::atomic<LONG> m_count{0};  // m_orders.size(), read without the lock
};
