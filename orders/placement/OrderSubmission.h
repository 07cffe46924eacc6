// OrderSubmission: one Submit2 call. It owns the call's option flags, the
// order messages it builds (deleted with it, sent or not) and the call's
// confirmation text, so concurrent callers never share a text. It runs on
// the caller's thread; it takes the order client's connection lock only to
// test readiness and to send, never while a box waits for the user.
// Refusals throw CExceptionMsg; an array a two-leg order cannot use throws
// OrderSubmission::BadIndex.
#pragma once
#include <deque>
#include <string>

#include "COrderParamsSafeArray.h"
#include "ZORMessage.h"
#include "com/atlcom.h"
#include "idl/zororders.h"
#include "zorcommon/CZorDateTime.h"

class CZorOrderClient;

class OrderSubmission {
 public:
  struct Flags {
    bool msgOnly = false;  // build and return the confirmation text, send nothing
    bool multi = false;    // every record, one confirmation
    bool mat = false;      // multi-account texts and one group id
    bool noConfirm = false;  // the caller confirmed already (closing positions)
  };
  struct BadIndex {};

  OrderSubmission(CZorOrderClient& client, const Flags& flags) : m_client(client), m_flags(flags) {}

  // Checks and builds every record the flags take, confirms, and unless
  // msgOnly sends. The sent orders' tokens are appended to *result ("|"
  // between them); with msgOnly *result is the confirmation text.
  void Run(COrderParamsSafeArray& orders, BSTR* result);
  const std::string& Confirmation() const { return m_strConfirm; }

 private:
  // What the steps of one record share.
  struct Pass {
    OrderParams* params = nullptr;
    ZORMessage* msg = nullptr;
    LONG index = 0;
    bool last = true;
    CComPtr<IZorRoute> route;
    std::string routeName, symbol, prefText, account, triggerText, desc;
    std::string priceText, stopText, offsetText;
    int32_t securityType = 0;
    int decimals = 2;
    bool buy = false;
    bool limitCheck = true, standard = true, question = true;
    bool autoTrailing = false, autoStop = false;
  };

  void BuildRecord(Pass& pass, LONG count);
  void CheckPosition(Pass& pass);
  void CheckTimeInForce(Pass& pass);
  // The order-type table: fields, description and switches.
  void ApplyOrderType(Pass& pass, LONG count);
  void ApplyThresholdTriggered(Pass& pass);
  void ApplyAutoClosingThreshold(Pass& pass);
  void ApplyPegged(Pass& pass, const std::string& desc);
  void ApplyTwoLeg(Pass& pass, LONG count);
  void ApplyOptionFields(Pass& pass);
  void ApplyTriggerTimes(Pass& pass, CZorDateTime& activate, CZorDateTime& expire);
  void ApplyRouteAndInstructions(Pass& pass);
  void WarnQuantity(Pass& pass);
  void AssembleConfirmation(Pass& pass);
  void FinishConfirmation(Pass& pass);
  void WriteLogLine(Pass& pass);
  // A text an order type builds itself: the first one starts the text,
  // later records' texts follow on a line of their own.
  void PutOwnText(const std::string& text);
  void Send(BSTR* result);
  std::string Price(double value, int decimals) const;

  CZorOrderClient& m_client;
  Flags m_flags;
  bool m_bConfirm = false;
  bool m_bContinue = false;
  std::string m_strMatGroup;
  std::string m_strConfirm;
  std::deque<ZORMessage> m_messages;  // stable addresses while passes add
};

// Submit2 with the flags given by the caller, not read from the message
// string (which is only emptied, then carries the result text out).
HRESULT SubmitOrders(CZorOrderClient& client, SAFEARRAY** array, const OrderSubmission::Flags& flags,
                     BSTR* pbstrRetMsg, VARIANT_BOOL* pRet);
