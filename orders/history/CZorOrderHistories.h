// CZorOrderHistories: the order events of the order client's life, in order
// of arrival, one reference held on each record (coclass
// ZorOrderHistories). The order client creates it at final construction,
// installs its dispatcher face as the trading state's histories and hands
// it out as OrderHistories. AddEvent runs on the order module's queue
// thread; the COM members on any thread (free-threaded: a marshaler of its
// own). The object's lock (LockItems) guards the records and their
// identities; OnHistoryAdded is fired with no lock held.
//
// Records outlive the order-server connection: the connection's tear-down
// keeps them, and an event that comes again (a replayed journal, an activity
// request that asks again for what was applied) is recorded once. An event
// is the same as a held one when its message carries a server identity (an
// execution id 1050 or a server time 1047) and its account, type, event
// text, order number, 1050, 1047, quantity and price all agree.
#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CZorOrderHistory.h"
#include "HistoryText.h"
#include "TextSet.h"
#include "TradingState.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorOrderClient;

class CZorOrderHistories : public CComObjectRootEx<CComMultiThreadModel>,
                           public IDispatchImpl<IZorOrderHistories>,
                           private IHistoryTextSources {
 public:
  CZorOrderHistories();
  ~CZorOrderHistories();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorOrderHistories)
  COM_INTERFACE_ENTRY(IZorOrderHistories)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The order client whose accounts the messages name, whose open orders
  // the replace texts describe and whose event reports each record (not
  // counted: it owns the collection). Before messages flow.
  void SetOrderClient(CZorOrderClient* client) { m_pClient = client; }
  // The dispatcher's face (lives as long as the collection).
  ITradingHistories& DispatchSeam() { return m_seam; }

  // Builds the record of an order event and appends it (queue thread).
  void AddEvent(const ZORMessage& msg);
  // The record of `values` (the collection's own: account, token, order
  // number, text, quantity and price) completed from the message, at
  // `eventTime`, appended unless it is one held already (queue thread).
  void Add(IZorAccount* account, CZorOrderHistory::Values values, std::string_view eventTime, const ZORMessage& msg);
  // Releases every record (final release).
  void EmptyMap();
  void FormatTextMessage(std::string& text, const ZORMessage& msg);

  // IZorOrderHistories
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, IZorOrderHistory** history) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  HRESULT UnlockItems() override;

 private:
  class Seam final : public ITradingHistories {
   public:
    explicit Seam(CZorOrderHistories& owner) : m_owner(owner) {}
    void AddEvent(const ZORMessage& msg) override { m_owner.AddEvent(msg); }
    // The connection's tear-down: the day's records stay.
    void EmptyMap() override {}

   private:
    CZorOrderHistories& m_owner;
  };

  // IHistoryTextSources
  std::optional<HistoryOpenOrderTerms> FindOpenOrder(const std::string& orderNumber) override;
  std::optional<std::string> BrokenExecutionMessage(const ZORMessage& msg) override;

  IUnknown* m_pFTM = nullptr;
  CZorOrderClient* m_pClient = nullptr;
  Seam m_seam{*this};
  std::vector<CComObject<CZorOrderHistory>*> m_records;  // the object's lock
  TextSet m_identities;                                 // the object's lock
  std::string m_identity;  // queue thread: the identity of the event being added, one buffer for all
  std::atomic<LONG> m_count{0};                         // m_records.size(), read without the lock
};
