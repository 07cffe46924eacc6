// zorsim's accounts file: the accounts and positions its order server holds,
// one item per line (the format is kAccountFileFormat, also shown by
// --help). Pure functions; no thread affinity.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "testservers/order_accounts.h"

namespace zorsim {

// The format as the usage text shows it.
extern const char* const kAccountFileFormat;

// The accounts zorsim holds when no file is given, written in the format.
extern const char* const kDefaultAccounts;

// Thrown for the first bad line: "line N: what is wrong".
class AccountFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<testservers::OrderAccount> ParseAccounts(std::string_view text);

}  // namespace zorsim
