/*
 * Builds, searches and sorts a document's list of shared commands; a search runs in list order, so
 * the earliest entry wins where ids repeat.
 */
#include "CChartCommands.h"

#include <algorithm>

#include "ChartCommandIDs.h"

void CChartCommands::AddCommand(int id, const char* name, CMatPtr<CChartCommand>* out) {
  CChartCommand* command =
      id == chart_cmd::kRemoveObject ? new CChartCommandRemoveObject(id, name) : new CChartCommand(id, name);
  m_commands.push_back(CMatPtr<CChartCommand>(command));
  if (out) GetCommand(id, out);
}

BOOL CChartCommands::GetCommand(int id, CMatPtr<CChartCommand>* out) const {
  for (const auto& command : m_commands) {
    if (command->GetID() != id) continue;
    if (out) *out = command;
    return TRUE;
  }
  return FALSE;
}

// Stable, so commands with equal names keep the order they already had in the list.
void CChartCommands::Sort() { std::stable_sort(m_commands.begin(), m_commands.end()); }

bool operator<(const CMatPtr<CChartCommand>& left, const CMatPtr<CChartCommand>& right) {
  return left->GetName() < right->GetName();
}
