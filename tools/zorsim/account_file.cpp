#include "account_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

#include "tool_options.h"

namespace zorsim {

using testservers::OrderAccount;
using testservers::OrderPosition;

const char* const kAccountFileFormat =
    "Accounts file (--accounts): one item per line; blank lines and lines starting with '#' are skipped.\n"
    "  account BANK;BRANCH;CUSTOMER;ACCOUNT [NAME=VALUE ...]\n"
    "      type=N (account type, default 2)  perms=N (1 equities, 2 options, 4 futures, 8 omnibus,\n"
    "      16 forex, 32 Canadian equities; added up, default 1)  cash=X (morning cash, default 100000)\n"
    "      morning-excess=X  excess=X  equity=X (morning equity)  credit=X  multiplier=X\n"
    "      commission-plan=X  currency=CODE  route=ROUTING-ID\n"
    "  position SYMBOL [NAME=VALUE ...]   a position of the account above it\n"
    "      overnight=N  overnight-price=X  intraday=N  intraday-price=X  average-price=X  margin=X\n"
    "      pending-buy=N  pending-sell=N  realized=X  commission=X\n"
    "  N is a whole number, X a decimal number. The server sends every account after the logon,\n"
    "  and its positions after the end of each activity dump. A bad line is refused by its number.\n";

const char* const kDefaultAccounts =
    "# zorsim's own accounts\n"
    "account DEMO;01;C100;A1001 type=2 perms=3 cash=100000 equity=100000 excess=50000 currency=USD\n"
    "position XYZ overnight=200 overnight-price=41.25 intraday=-50 intraday-price=42.1 average-price=41.25 margin=4125"
    " realized=42.5\n"
    "position ABC intraday=300 intraday-price=17.8 average-price=17.8 margin=1335\n"
    "account DEMO;01;C100;A1002 type=1 perms=1 cash=25000\n"
    "position QRS overnight=100 overnight-price=8.5 average-price=8.5\n"
    "account DEMO;02;C200;F2001 type=20 perms=16 cash=50000 multiplier=0.02 currency=USD\n"
    "position EUR/USD intraday=100000 intraday-price=1.0842 average-price=1.0842 margin=2168.4\n";

namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (true) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return out;
    size_t end = std::min(line.find_first_of(" \t", pos), line.size());
    out.push_back(line.substr(pos, end - pos));
    pos = end;
  }
}

// One NAME=VALUE setting of an item: how it reads its value, where it goes.
using Setter = std::function<bool(std::string_view)>;

template <class T>
struct Plain {
  using type = T;
};
template <class T>
struct Plain<std::optional<T>> {
  using type = T;
};

// A number setting; T is the field's type, plain or optional.
template <class T>
Setter into(T& field) {
  return [&field](std::string_view v) {
    typename Plain<T>::type n{};
    if (!zortools::WholeNumber(v, n)) return false;
    if constexpr (std::is_floating_point_v<decltype(n)>)
      if (!std::isfinite(n)) return false;
    field = n;
    return true;
  };
}

Setter textInto(std::string& field) {
  return [&field](std::string_view v) {
    field = std::string(v);
    return true;
  };
}

void apply(const std::map<std::string_view, Setter>& setters, const std::vector<std::string_view>& items,
           const char* item, const std::function<void(const std::string&)>& refuse) {
  for (size_t i = 2; i < items.size(); ++i) {
    size_t eq = items[i].find('=');
    if (eq == std::string_view::npos || eq == 0) refuse("'" + std::string(items[i]) + "' is not NAME=VALUE");
    std::string_view name = items[i].substr(0, eq), value = items[i].substr(eq + 1);
    auto it = setters.find(name);
    if (it == setters.end()) refuse("unknown setting '" + std::string(name) + "' of " + item);
    if (value.empty() || !it->second(value))
      refuse("bad value '" + std::string(value) + "' for " + std::string(name));
  }
}

}  // namespace

std::vector<OrderAccount> ParseAccounts(std::string_view text) {
  std::vector<OrderAccount> accounts;
  size_t lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    auto refuse = [lineNo](const std::string& what) {
      throw AccountFileError("line " + std::to_string(lineNo) + ": " + what);
    };
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }))
      refuse("a control character");
    std::vector<std::string_view> items = words(line);
    if (items.empty() || items[0].front() == '#') continue;

    if (items[0] == "account") {
      if (items.size() < 2) refuse("an account without its key");
      std::vector<std::string> parts;
      for (size_t at = 0;;) {
        size_t semi = items[1].find(';', at);
        parts.emplace_back(items[1].substr(at, semi == std::string_view::npos ? std::string_view::npos : semi - at));
        if (semi == std::string_view::npos) break;
        at = semi + 1;
      }
      // ':' separates the parts on the wire, so no part may hold one.
      if (parts.size() != 4 || std::any_of(parts.begin(), parts.end(), [](const std::string& p) {
            return p.empty() || p.find(':') != std::string::npos;
          }))
        refuse("account key '" + std::string(items[1]) + "' is not BANK;BRANCH;CUSTOMER;ACCOUNT");
      OrderAccount a;
      a.bank = parts[0];
      a.branch = parts[1];
      a.customer = parts[2];
      a.account = parts[3];
      if (std::any_of(accounts.begin(), accounts.end(), [&](const OrderAccount& b) { return b.key() == a.key(); }))
        refuse("account " + a.key() + " is given twice");
      apply({{"type", into(a.acctType)},
             {"perms", into(a.permissions)},
             {"cash", into(a.morningCash)},
             {"morning-excess", into(a.morningExcess)},
             {"excess", into(a.currentExcess)},
             {"equity", into(a.morningEquity)},
             {"credit", into(a.credit)},
             {"multiplier", into(a.multiplier)},
             {"commission-plan", into(a.commissionPlan)},
             {"currency", textInto(a.currency)},
             {"route", textInto(a.routingId)}},
            items, "an account", refuse);
      accounts.push_back(std::move(a));
    } else if (items[0] == "position") {
      if (accounts.empty()) refuse("a position before any account");
      if (items.size() < 2) refuse("a position without its symbol");
      OrderAccount& a = accounts.back();
      OrderPosition p;
      p.symbol = std::string(items[1]);
      if (p.symbol.find('=') != std::string::npos) refuse("a position without its symbol");
      std::string side;
      apply({{"overnight", into(p.overnight)},
             {"overnight-price", into(p.overnightPrice)},
             {"intraday", into(p.intraday)},
             {"intraday-price", into(p.intradayPrice)},
             {"average-price", into(p.averagePrice2)},
             {"margin", into(p.margin)},
             {"pending-buy", into(p.pendingBuy)},
             {"pending-sell", into(p.pendingSell)},
             {"realized", into(p.realizedPnl)},
             {"commission", into(p.commission)},
             {"side", [&side](std::string_view v) {
                side = std::string(v);
                return side == "B" || side == "S";
              }}},
            items, "a position", refuse);
      if (!side.empty()) p.symbol += " (" + side + ")";
      if (std::any_of(a.positions.begin(), a.positions.end(), [&](const OrderPosition& q) { return q.symbol == p.symbol; }))
        refuse("position " + p.symbol + " of account " + a.key() + " is given twice");
      a.positions.push_back(std::move(p));
    } else {
      refuse("unknown item '" + std::string(items[0]) + "' (account or position)");
    }
  }
  return accounts;
}

}  // namespace zorsim
