// DragSource: a window of a test that starts a drag when the mouse button
// goes down on it, of what the test gave it: an account key in the suite's
// format, a plain text, or both, on the in-process drag session. It keeps
// the effect the drop took (99 before any drag). The test's thread; link
// zorcommon.
#pragma once
#include <cstring>
#include <string>

#include "ui/afxwin.h"
#include "ui/oledata.h"
#include "zorcommon/DragDropAccount.h"

namespace zortest {

class DragSource : public CWnd {
 public:
  DragSource(HWND parent, RECT rect, int id = 77) {
    CreateEx(0, WC_STATIC, "drag", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, CWnd::FromHandle(parent), id);
  }
  void OnLButtonDown(UINT, CPoint) override {
    COleDataSource source;
    if (!account.empty()) CacheDragDropAccount(source, account);
    if (!text.empty()) {
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
      std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
      GlobalUnlock(block);
      source.CacheGlobalData(static_cast<CLIPFORMAT>(CF_TEXT), block);
    }
    effect = source.DoDragDrop(DROPEFFECT_COPY);
  }

  std::string account, text;
  DROPEFFECT effect = 99;
};

}  // namespace zortest
