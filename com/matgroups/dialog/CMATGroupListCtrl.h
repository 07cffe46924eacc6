// CMATGroupListCtrl: the list of group names (control 419 of the group
// manager), one column, names as item texts and no item data; a row dragged
// offers its name in "MATClipboardFormat". On the dialog's thread.
#pragma once
#include <string>

#include "ui/afxcmn.h"
#include "ui/oledata.h"

class CMATGroupListCtrl : public CListCtrl {
 public:
  CMATGroupListCtrl();

  void AddGroupName(const std::string& name);  // at the top
  void GetGroupName(int index, std::string& name) const;
  void UnSelectAllItems();
  // Every name once, in byte order; names read before the list is emptied.
  void SortItemsAscending();
  // LVN_BEGINDRAG (the dialog passes its list's on): drags the row's name,
  // copying only; answers 0.
  LRESULT OnBeginDrag(const NMLISTVIEW* drag);
  CLIPFORMAT ClipboardFormat() const { return m_clipFormat; }

 private:
  CLIPFORMAT m_clipFormat;
};
