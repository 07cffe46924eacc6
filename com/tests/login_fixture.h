// The session host of the session manager's tests (zortest/login_host.h)
// with the fakes it registers: the quote server it creates is a fake here.
#pragma once
#include <zortest/login_host.h>

#include "comfakes.h"
#include "session_fixture.h"

namespace zortest {

inline CFakeQuotes* FakeQuotes(LoginHost& host) { return static_cast<CFakeQuotes*>(host.Quotes().p); }

}  // namespace zortest
