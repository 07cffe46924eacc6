// CFXDocumentOwner: the forex board control as its document sees it — the
// events it raises for the host, its caption, which boards the process's
// other board controls show, and the board it shows now. Implemented by the
// control that owns the document; called on that control's thread.
#pragma once
#include <string>
#include <vector>

class CFXDocumentOwner {
 public:
  virtual void FireManualSymbolFocusChanged(const std::string& symbol) = 0;
  virtual void FireFXBoardChanged(const std::string& name) = 0;
  virtual void RefreshBoardCaption() = 0;
  // The document shows the board of that name now (its new title).
  virtual void BoardShown(const std::string& name) = 0;
  // The titles the other live board controls' documents show (not this one's).
  virtual std::vector<std::string> OtherBoardTitles() = 0;

 protected:
  ~CFXDocumentOwner() = default;
};
