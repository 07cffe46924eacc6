// CChartCommands: one ordered list of a chart document's commands (list
// order is menu order). Entries are shared through CMatPtr: one lives as
// long as a copy of its pointer. Owned by its document, which it points at
// without owning; the chart's UI thread.
#pragma once
#include <vector>

#include "CChartCommand.h"
#include "CMatPtr.h"
#include "CZorIterator.h"

class CChartCommands {
 public:
  using Order = std::vector<CMatPtr<CChartCommand>>;

  explicit CChartCommands(CChartDoc* doc) : m_pDoc(doc) {}

  // Appends a new command (a CChartCommandRemoveObject for the remove-object
  // id); out, when not null, receives the list's first command of that id.
  void AddCommand(int id, const char* name, CMatPtr<CChartCommand>* out);
  void AddCommand(CMatPtr<CChartCommand> command) { m_commands.push_back(command); }
  // The first command of that id; out, when not null, receives it and is
  // left as it is when there is none.
  BOOL GetCommand(int id, CMatPtr<CChartCommand>* out) const;
  void Clear() { m_commands.clear(); }
  // By name, in byte order of the text.
  void Sort();
  BOOL IsEmpty() const { return m_commands.empty(); }
  size_t GetCount() const { return m_commands.size(); }
  CZorIterator<Order> GetIterator() { return CZorIterator<Order>(&m_commands); }
  const Order& GetOrder() const { return m_commands; }
  CChartDoc* GetDoc() const { return m_pDoc; }

 private:
  Order m_commands;
  CChartDoc* m_pDoc;
};

// TRUE when the left command's name sorts before the right one's.
bool operator<(const CMatPtr<CChartCommand>& left, const CMatPtr<CChartCommand>& right);
