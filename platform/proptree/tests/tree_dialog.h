// A dialog holding one property tree for the tree's tests: `fill` makes
// its items once the tree is made; it counts the dialog's OK and records
// the items the tree says a user changed.
#pragma once
#include <functional>
#include <vector>

#include "proptree/COptionTree.h"

namespace proptree_test {

constexpr UINT kTreeId = 229;

class TreeDialog : public CDialog {
 public:
  TreeDialog(RECT treeRect, std::function<void(COptionTree&)> fill)
      : CDialog(ZorDialogTemplate{100, "Tree", 200, 160,
                                  {ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 10, 140, 40, 14)}}),
        m_rect(treeRect),
        m_fill(std::move(fill)) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    tree.Create(WS_VISIBLE, m_rect, this, OT_OPTIONS_SHADEROOTITEMS, kTreeId);
    m_fill(tree);
    return TRUE;
  }
  void OnOK() override { ++oks; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const auto* n = reinterpret_cast<const NMOPTIONTREE*>(lParam);
      if (n->hdr.code == OT_NOTIFY_ITEMCHANGED && n->hdr.idFrom == kTreeId) told.push_back(n->pItem);
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  COptionTree tree;
  std::vector<COptionTreeItem*> told;
  int oks = 0;

 private:
  RECT m_rect;
  std::function<void(COptionTree&)> m_fill;
};

}  // namespace proptree_test
