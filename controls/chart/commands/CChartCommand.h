// The chart's commands: CChartCommand binds a command id, the text shown for
// it and its executor, a member operation of the chart document that gets
// the command's parameters. CChartCommandParams is the argument record of
// one execution (the command itself, then the argument given, not owned).
// CChartCommandAddIndicator carries the control's indicator number,
// CChartCommandRemoveObject the object it is aimed at. Shared through
// CMatPtr by the document's command lists and whoever runs them; the
// chart's UI thread.
#pragma once
#include <string>
#include <vector>

#include "mfc/afxobj.h"

class CChartDoc;
class CChartCommandParams;

using CChartCommandExecutor = void (CChartDoc::*)(const CChartCommandParams& params);

class CChartCommandParams {
 public:
  CChartCommandParams() = default;
  ~CChartCommandParams() = default;
  std::vector<CObject*>& GetParams() { return m_params; }
  const std::vector<CObject*>& GetParams() const { return m_params; }
  size_t size() const { return m_params.size(); }
  CObject* operator[](size_t i) const { return m_params[i]; }

 private:
  std::vector<CObject*> m_params;
};

class CChartCommand : public CObject {
  DECLARE_DYNAMIC(CChartCommand)

 public:
  CChartCommand() = default;
  CChartCommand(int id, const char* name) : m_nID(id), m_strName(name ? name : "") {}
  // Copies id, name and executor, never the parameters.
  CChartCommand(const CChartCommand& other);
  CChartCommand& operator=(const CChartCommand& other);
  ~CChartCommand() override = default;

  int GetID() const { return m_nID; }
  std::string GetName() const { return m_strName; }
  void SetName(const char* name) { m_strName = name ? name : ""; }
  void SetCommandExecutor(CChartCommandExecutor executor) { m_pfnExecutor = executor; }
  CChartCommandExecutor GetCommandExecutor() const { return m_pfnExecutor; }
  // FALSE, and nothing done, without an executor; else the executor runs on
  // the document with this command (and param, when not null) and TRUE.
  BOOL ExecuteCommand(CChartDoc* doc, CObject* param);

 private:
  CChartCommandExecutor m_pfnExecutor = nullptr;
  int m_nID = -1;
  std::string m_strName;
  CChartCommandParams m_params;
};

class CChartCommandAddIndicator : public CChartCommand {
  DECLARE_DYNAMIC(CChartCommandAddIndicator)

 public:
  CChartCommandAddIndicator(int id, LONG indicatorType, const char* name)
      : CChartCommand(id, name), m_lIndicatorType(indicatorType) {}
  LONG GetIndicatorType() const { return m_lIndicatorType; }

 private:
  LONG m_lIndicatorType;
};

class CChartCommandRemoveObject : public CChartCommand {
  DECLARE_DYNAMIC(CChartCommandRemoveObject)

 public:
  CChartCommandRemoveObject(int id, const char* name) : CChartCommand(id, name) {}
  // The control's type code of the object (set by the document's ModifyCommand).
  LONG GetObjectType() const { return m_lObjectType; }
  void SetObjectType(LONG type) { m_lObjectType = type; }
  std::string GetObjectTypeName() const { return m_strObjectTypeName; }
  void SetObjectTypeName(const char* name) { m_strObjectTypeName = name ? name : ""; }

 private:
  LONG m_lObjectType = 0;
  std::string m_strObjectTypeName;
};
