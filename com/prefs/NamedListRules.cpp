/*
 * Decides which names a stored list may take and makes up names for new baskets. The checks keep
 * no state: whether a name is in use is asked through the caller's taken callback, so any locking
 * is up to the caller.
 */
#include "NamedListRules.h"

#include <cstdio>

const char* ReservedListName(ListKind kind) {
  switch (kind) {
    case ListKind::Watchlist: return "New Watchlist";
    case ListKind::FXBoard: return "New FX Board";
    case ListKind::ChartTemplate: return "Default";
    case ListKind::Basket: return "New Basket";
  }
  return "";
}

bool IsValidNewListName(ListKind kind, std::string_view name, const std::function<bool(std::string_view)>& taken) {
  // The bar, for one, ends each name in CZorPrefs::GetChartTemplateNames, so a name containing it
  // would read as two.
  if (name.empty() || name.find_first_of(";,|:^") != std::string_view::npos) return false;
  if (name == ReservedListName(kind)) return false;
  if (kind == ListKind::Basket && !IsBasketFileName(name)) return false;
  return !taken(name);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folds only A to Z; other bytes, such as those of accented UTF-8 letters, must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool IsBasketFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

std::string NewBasketName(std::string_view proposal, const std::function<bool(const std::string&)>& taken,
                          uint32_t ticks) {
  const std::string base = proposal.empty() ? std::string("Basket") : std::string(proposal);
  if (!proposal.empty() && !taken(base)) return base;
  // If "Tech" is taken, tries "Tech1" to "Tech255". An empty proposal starts at "Basket1".
  for (int i = 1; i <= 255; ++i) {
    std::string name = base + std::to_string(i);
    if (!taken(name)) return name;
  }
  // Eight hex digits and the terminator: 255 ticks give "000000ff".
  char suffix[9];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(ticks));
  return base + suffix;
}
