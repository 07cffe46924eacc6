// The rules of the preferences' named lists: which names a new list may
// take, how basket names compare and which may name a file, the name of a
// new basket, the comma list of names and the reorder by such a list. Pure
// functions; the preferences object calls them under its lock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zorcommon/CTokenEx.h"

// Basket names, and the basket files' names in their folder, compare
// without regard to ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);

enum class ListKind { Watchlist, FXBoard, ChartTemplate, Basket };

// The default name of the kind, which no new list may take.
const char* ReservedListName(ListKind kind);

// True when a new list of the kind may take the name: not empty, none of
// ";,|:^", not the reserved name (compared case-sensitively) and taken
// answers false for it. A basket name must also be one that names a file.
bool IsValidNewListName(ListKind kind, std::string_view name, const std::function<bool(std::string_view)>& taken);


// True when "<basket folder>/<name>.xml" names a file in the basket folder
// and nothing else: not empty, no "/", "\" or ":", not "." nor "..".
bool IsBasketFileName(std::string_view name);

// The name of a new basket: the proposal when it is given and taken
// answers false for it; else the first free name of the proposal (or
// "Basket" without one) followed by 1 .. 255; else that base followed by
// the tick count as eight hexadecimal digits.
std::string NewBasketName(std::string_view proposal, const std::function<bool(const std::string&)>& taken,
                          uint32_t ticks);

// The first record of exactly that name; null when none.
template <class Record>
Record* FindNamed(std::vector<Record>& records, std::string_view name) {
  for (Record& r : records)
    if (r.name == name) return &r;
  return nullptr;
}

// The index of the first record whose name equals name but for ASCII case;
// -1 when none.
template <class Record>
int FindNamedNoCase(const std::vector<Record>& records, std::string_view name) {
  for (size_t i = 0; i < records.size(); ++i)
    if (EqualsNoCase(records[i].name, name)) return static_cast<int>(i);
  return -1;
}

// The records' names in order, joined by ",", trailing commas trimmed.
template <class Record>
std::string JoinedNames(const std::vector<Record>& records) {
  std::string names;
  for (const Record& r : records) names += r.name + ",";
  while (!names.empty() && names.back() == ',') names.pop_back();
  return names;
}

// Keeps, in the order of the comma list, the first record not yet kept of
// each name (compared exactly); names that match none are skipped, records
// whose names the list lacks are dropped.
template <class Record>
void ReorderByNames(std::vector<Record>& records, std::string_view order) {
  std::vector<std::string> names;
  CTokenEx::Split(order, ",", names);
  std::vector<Record> before = std::move(records);
  std::vector<bool> kept(before.size(), false);
  records.clear();
  for (const std::string& name : names) {
    for (size_t i = 0; i < before.size(); ++i) {
      if (kept[i] || before[i].name != name) continue;
      kept[i] = true;
      records.push_back(std::move(before[i]));
      break;
    }
  }
}
