// What zorhost shows of the account, position, open order or history record
// an order-client event carries, read through the object's own interfaces
// when the line is printed (the host thread, while it handles the event):
//   account="B;BR;C;A" state=asLoaded cash=MorningCash equity=CurrentEquity excess=CurrentExcess
//   account="B;BR;C;A" symbol="XYZ" quantity=AggregatePosition price=AveragePrice2
//   account="B;BR;C;A" symbol="XYZ" side=BuySell quantity=Quantity filled=SharesFilled price=Price order="N"
//   event="Live" account="B;BR;C;A" symbol="XYZ" quantity=Quantity price=Price
// A null object gives account=none (position=none, order=none,
// history=none), one that is not of its kind account=present (and so on),
// an object without an account account=none, and a value the object does not
// give reads "?".
#pragma once
#include <string>

#include "idl/zororders.h"

std::string AccountText(IDispatch* object);
std::string PositionText(IDispatch* object);
std::string OpenOrderText(IDispatch* object);
std::string HistoryRecordText(IDispatch* object);
