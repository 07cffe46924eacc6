// How the order tests write an account and a position in their journal
// lines: "A;B;C;1" and "A;B;C;1 IBM 100".
#pragma once
#include <string>

#include "com/atlbstr.h"
#include "com/atlptr.h"
#include "idl/zororders.h"

namespace positionstest {

inline std::string KeyOf(IZorAccount* account) {
  CComBSTR key;
  if (account) account->get_SemiDelimited(&key);
  return account ? key.ToUtf8() : "(none)";
}

inline std::string Describe(IZorPosition* position) {
  CComPtr<IZorAccount> account;
  CComBSTR symbol;
  LONG aggregate = 0;
  position->get_Account(&account);
  position->get_Symbol(&symbol);
  position->get_AggregatePosition(&aggregate);
  return KeyOf(account) + " " + symbol.ToUtf8() + " " + std::to_string(aggregate);
}

}  // namespace positionstest
