// The chart's template dialogs: Open, Save As and Remove share one modal
// dialog over the templates' list, a name box and a message line; each
// checks the name as it is typed and enables OK only for a name it can take.
// Made and run by the document's template commands; UI thread only.
#pragma once
#include <string>
#include <vector>

#include "CChartTemplateListCtrl.h"
#include "CZorIterator.h"
#include "ui/afxwin.h"

class CChartDoc;

class CChartPropertiesTemplateDlg : public CDialog {
 public:
  CChartPropertiesTemplateDlg(CChartDoc* doc, CWnd* parent);
  // The chosen template's id (-1: none) and name.
  void GetTemplateSel(int* id, std::string* name) const;

 protected:
  virtual std::string GetTitle() const = 0;
  // The dialog's own texts once the controls stand.
  virtual void Setup() = 0;
  // The name box's text changed: the message to show ("" when the name is fine).
  virtual std::string CheckName(const std::string& name) = 0;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  std::string NameText() const;
  void SetNameText(const std::string& text);
  std::string CurrentName() const;

  CChartDoc* m_pDoc;
  CWnd m_label, m_name, m_message;
  CChartTemplateListCtrl m_list;
  std::string m_strSelName;
  int m_nSelID = -1;
};

class CChartPropertiesTemplateOpenDlg : public CChartPropertiesTemplateDlg {
 public:
  using CChartPropertiesTemplateDlg::CChartPropertiesTemplateDlg;

 protected:
  std::string GetTitle() const override { return "Open"; }
  void Setup() override;
  std::string CheckName(const std::string& name) override;
  void OnOK() override;
};

class CChartPropertiesTemplateSaveAsDlg : public CChartPropertiesTemplateDlg {
 public:
  using CChartPropertiesTemplateDlg::CChartPropertiesTemplateDlg;

 protected:
  std::string GetTitle() const override { return "Save As"; }
  void Setup() override;
  std::string CheckName(const std::string& name) override;
  void OnOK() override;
};

class CChartPropertiesTemplateRemoveDlg : public CChartPropertiesTemplateDlg {
 public:
  using CChartPropertiesTemplateDlg::CChartPropertiesTemplateDlg;
  CZorIterator<std::vector<int>> GetIteratorTemplatesSel() { return CZorIterator<std::vector<int>>(&m_selIDs); }

 protected:
  std::string GetTitle() const override { return "Remove"; }
  void Setup() override;
  std::string CheckName(const std::string& name) override;
  void OnOK() override;

 private:
  std::vector<int> m_selIDs;
};
