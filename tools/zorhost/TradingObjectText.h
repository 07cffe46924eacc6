// What zorhost shows of the account or position an order-client event
// carries, read through the object's own interfaces when the line is
// printed (the host thread, while it handles the event):
//   account="B;BR;C;A" state=asLoaded cash=MorningCash equity=CurrentEquity excess=CurrentExcess
//   account="B;BR;C;A" symbol="XYZ" quantity=AggregatePosition price=AveragePrice2
// A null object gives account=none (position=none), one that is not an
// account (position) account=present (position=present), and a value the
// object does not give reads "?".
#pragma once
#include <string>

#include "idl/zororders.h"

std::string AccountText(IDispatch* object);
std::string PositionText(IDispatch* object);
