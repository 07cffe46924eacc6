// The template commands' executors. What each does comes with the
// template dialogs' code; until then an executor takes its command and does
// nothing, as a command without an executor does.
#include "CChartDoc.h"

#define CHART_EXECUTOR(Name) \
  void CChartDoc::Name(const CChartCommandParams&) {}

CHART_EXECUTOR(ExecuteTemplateLoad)
CHART_EXECUTOR(ExecuteTemplateSave)
CHART_EXECUTOR(ExecuteTemplateSaveAs)
CHART_EXECUTOR(ExecuteTemplateLoadDefault)
CHART_EXECUTOR(ExecuteTemplateSaveAsDefault)
CHART_EXECUTOR(ExecuteTemplateRemove)

#undef CHART_EXECUTOR
