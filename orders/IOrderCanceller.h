// IOrderCanceller: the cancel of one order with the caller's choice of
// confirmation, so a cancel of many orders confirmed once never switches the
// user's confirmation preference off for everyone else. The order client
// installs itself in the open-order collection; any thread calls it.
#pragma once
#include <string>

class IOrderCanceller {
 public:
  virtual void CancelOrder(const std::string& orderNumber, bool confirm) = 0;

 protected:
  ~IOrderCanceller() = default;
};
