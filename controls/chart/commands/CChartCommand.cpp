/*
 * Copies a command's id, text and executor, and registers the command classes for MFC's run-time
 * type checks.
 */
#include "CChartCommand.h"

IMPLEMENT_DYNAMIC(CChartCommand, CObject)
IMPLEMENT_DYNAMIC(CChartCommandAddIndicator, CChartCommand)
IMPLEMENT_DYNAMIC(CChartCommandRemoveObject, CChartCommand)

CChartCommand::CChartCommand(const CChartCommand& other)
    : CObject(), m_pfnExecutor(other.m_pfnExecutor), m_nID(other.m_nID), m_strName(other.m_strName) {}

CChartCommand& CChartCommand::operator=(const CChartCommand& other) {
  if (this == &other) return *this;
  // m_params is not assigned, so the target keeps the parameter list it had.
  m_pfnExecutor = other.m_pfnExecutor;
  m_nID = other.m_nID;
  m_strName = other.m_strName;
  return *this;
}

// ExecuteCommand runs on the document: CChartDocCommands.cpp.
