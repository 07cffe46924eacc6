// CZorOrderHistory: one order event as the user saw it (coclass
// ZorOrderHistory). The history collection builds it from the event
// message and its text (Init, before anyone else sees it); afterwards it
// never changes, so hosts read it from any thread without a lock
// (free-threaded: it aggregates a marshaler of its own, so a record kept
// after the order client is gone stays whole).
#pragma once
#include <string>

#include "ZORMessage.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorOrderHistory : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IZorOrderHistory> {
 public:
  // The record's values; every field starts empty or zero.
  struct Values {
    std::string accountKey;  // the account's ';' key, "" without one
    std::string symbol, token, traderId, orderNumber, route, prefMMID, remoteId, origTraderId, event, message;
    double price = 0.0, stopPrice = 0.0, discPrice = 0.0;
    LONG side = 0, orderType = 0, sharesFilled = 0, timeInForce = 0, capacity = 0, displayQuantity = 0,
         quantity = 0, volumeType = 0, contractsAhead = 0, execId = 0;
    DATE eventTime = 0.0;  // UTC
  };

  // What a message gives the record beside the collection's own values
  // (account, token, order number, time, text, quantity and price).
  static void ReadMessage(const ZORMessage& msg, Values& values);

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorOrderHistory)
  COM_INTERFACE_ENTRY(IZorOrderHistory)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // Once, before the record is listed; the account gets a reference (null: none).
  void Init(Values values, IZorAccount* account);
  const Values& Get() const { return m_values; }

  // IZorOrderHistory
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
  HRESULT get_Event(BSTR* event) override;
  HRESULT get_Message(BSTR* message) override;
  HRESULT get_TraderID(BSTR* trader) override;
  HRESULT get_RemoteID(BSTR* remote) override;
  HRESULT get_OrigTraderID(BSTR* trader) override;
  HRESULT get_UTCDateTime(DATE* time) override;
  HRESULT get_ContractsAhead(LONG* contracts) override;
  HRESULT get_ExecId(LONG* execId) override;

 private:
  IUnknown* m_pFTM = nullptr;
  Values m_values;
  CComPtr<IZorAccount> m_spAccount;
};
