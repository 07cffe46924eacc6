/*
 * Casts the member to unsigned and back around the library call, so a stored -5 reads back as -5.
 */
#include "SignedCBItemData.h"

void DDX_qrxCBItemData(CDataExchange* pDX, int id, LONG& value) {
  if (pDX->m_bSaveAndValidate) {
    const HWND box = pDX->PrepareCtrl(id);
    if (!box || ::SendMessage(box, CB_GETCURSEL, 0, 0) == CB_ERR) return;
  }
  ULONG data = static_cast<ULONG>(value);
  ::DDX_qrxCBItemData(pDX, id, data);
  value = static_cast<LONG>(data);
}
