# The chart's template dialogs: Open, Save As and Remove over one list.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartPropertiesTemplateDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartTemplateListCtrl.cpp)
