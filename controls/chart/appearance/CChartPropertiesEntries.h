// CChartPropertiesEntries<T>: a template's series or drawn-line entries, by
// name and in an order list, newest first. Adding a name again replaces the
// map's entry but keeps the older one in the order list too (removing the
// name then takes the newer one out of the list): the order list is what
// the control's transfer walks. Owned by its template; UI thread.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CMatPtr.h"
#include "CZorIterator.h"

template <class T>
class CChartPropertiesEntries {
 public:
  using Order = std::vector<CMatPtr<T>>;

  void Add(CMatPtr<T> entry) {
    const std::string name = entry->GetName();
    m_byName.insert_or_assign(name, entry);
    if (m_byName.find(name) != m_byName.end()) m_order.insert(m_order.begin(), entry);
  }
  // out may be null; it is left as it is when the name is not there.
  BOOL Get(const char* name, CMatPtr<T>* out) const {
    const auto found = m_byName.find(name ? name : "");
    if (found == m_byName.end()) return FALSE;
    if (out) *out = found->second;
    return TRUE;
  }
  void Remove(const char* name) {
    const std::string key = name ? name : "";
    m_byName.erase(key);
    const auto first = std::find_if(m_order.begin(), m_order.end(),
                                    [&](const CMatPtr<T>& e) { return e->GetName() == key; });
    if (first != m_order.end()) m_order.erase(first);
  }
  void Clear() {
    m_order.clear();
    m_byName.clear();
  }
  CZorIterator<Order> GetIterator() { return CZorIterator<Order>(&m_order); }
  const Order& GetOrder() const { return m_order; }
  size_t Size() const { return m_byName.size(); }

 private:
  std::map<std::string, CMatPtr<T>> m_byName;
  Order m_order;
};
