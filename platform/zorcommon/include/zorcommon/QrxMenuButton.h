// CQrxMenuButton: a flat button showing its selected item's text and a
// drop-down arrow; clicked, it drops a menu of its items (title and icon)
// with the selected one checked, and a pick selects that item and tells
// the parent (WM_COMMAND with MBN_SELCHANGE). Its parent hands it its
// clicks (OnClicked, as MFC's reflected BN_CLICKED). Owner thread only.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/afxwin.h"

constexpr WORD MBN_SELCHANGE = 0x0A02;

class ZOR_PLATFORM_API CQrxMenuButton : public CButton {
 public:
  // Adds an item (icon: null for none); answers its index.
  int AddItem(const std::string& text, std::shared_ptr<ZorImage> icon = nullptr);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  std::string GetItemText(int index) const;
  void RemoveAllItems();
  int GetCurSel() const { return m_nSel; }
  // Selects the item (-1: none) without telling the parent.
  void SetCurSel(int index);
  // Selects the first item with this text; -1 when none has it.
  int SelectString(const std::string& text);
  // The width of the drop-down arrow's part of the button.
  int GetArrowWidth() const { return 12; }
  // Background behind the face (CLR_NONE: the button face).
  void SetBackColor(COLORREF colour);
  // Drops the menu at the button's bottom left; a pick selects and notifies.
  void OnClicked();

 protected:
  void OnPaint() override;

 private:
  struct Item {
    std::string text;
    std::shared_ptr<ZorImage> icon;
  };
  std::vector<Item> m_items;
  int m_nSel = -1;
  COLORREF m_crBack = 0xFFFFFFFFu;
};
