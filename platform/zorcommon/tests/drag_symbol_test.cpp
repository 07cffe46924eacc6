// A dragged symbol: what a drop target reads of it, bounded by its buffer,
// and the drag itself through the window driver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/driver.h"
#include "zorcommon/DragDropSymbol.h"
#include "zortest/control_host.h"

namespace {

// A block of exactly these bytes (no terminator unless the text has one).
HGLOBAL Bytes(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

CLIPFORMAT SymbolFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormat("ZorDragSymbol")); }

TEST(DragSymbol, ASymbolIsReadOnlyWhenItFitsTheBufferAndLooksLikeOne) {
  const std::string longest(24, 'A');
  const struct {
    std::string bytes;
    bool asText;  // carried as plain text instead of the suite's format
    UINT flags;
    const char* symbol;  // null: none
  } cases[] = {
      {std::string("IBM\0", 4), false, ZOR_DRAG_ANY_FORMAT, "IBM"},
      {"BRK.B", false, ZOR_DRAG_ANY_FORMAT, "BRK.B"},  // no terminator in the block
      {"EUR/USD", true, ZOR_DRAG_ANY_FORMAT, "EUR/USD"},
      {"EUR/USD", true, ZOR_DRAG_TEXT_FORMAT, "EUR/USD"},
      {"EUR/USD", true, ZOR_DRAG_SYMBOL_FORMAT, nullptr},  // text is not asked for
      {"MSFT", false, ZOR_DRAG_TEXT_FORMAT, nullptr},      // nor the suite's format
      {longest, false, ZOR_DRAG_ANY_FORMAT, longest.c_str()},
      {longest + "B", false, ZOR_DRAG_ANY_FORMAT, nullptr},  // 25 characters do not fit 25
      {std::string(100000, 'Z'), true, ZOR_DRAG_ANY_FORMAT, nullptr},
      {"", false, ZOR_DRAG_ANY_FORMAT, nullptr},
      {"two words", true, ZOR_DRAG_ANY_FORMAT, nullptr},
      {"IBM\r\n", true, ZOR_DRAG_ANY_FORMAT, nullptr},
      {"A|B", false, ZOR_DRAG_ANY_FORMAT, nullptr},
  };
  for (const auto& c : cases) {
    COleDataSource source;
    source.CacheGlobalData(c.asText ? static_cast<CLIPFORMAT>(CF_TEXT) : SymbolFormat(), Bytes(c.bytes));
    COleDataObject data;
    data.Attach(&source);
    char buffer[26];
    std::memset(buffer, '#', sizeof buffer);
    const BOOL found = GetDragDropSymbol(&data, c.flags, buffer, 25);
    SCOPED_TRACE(c.bytes.substr(0, 30) + " flags " + std::to_string(c.flags));
    if (c.symbol) {
      ASSERT_TRUE(found);
      EXPECT_STREQ(buffer, c.symbol);
    } else {
      EXPECT_FALSE(found);
      EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#')) << "the buffer is untouched";
    }
  }
  COleDataObject none;
  char buffer[25];
  EXPECT_FALSE(GetDragDropSymbol(&none, ZOR_DRAG_ANY_FORMAT, buffer, sizeof buffer));
  EXPECT_FALSE(GetDragDropSymbol(nullptr, ZOR_DRAG_ANY_FORMAT, buffer, sizeof buffer));
}

// A label that drags its text as a symbol; a list that takes dropped symbols.
class SymbolLabel : public CWnd {
 public:
  DROPEFFECT result = 0xFF;

 protected:
  void OnMouseMove(UINT flags, CPoint) override {
    if ((flags & MK_LBUTTON) && result == 0xFF) result = DoDragDrop(GetWindowText().c_str(), nullptr);
  }
};

class SymbolTarget : public COleDropTarget {
 public:
  std::string dropped;
  DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint p) override {
    return OnDragOver(wnd, data, keys, p);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    char symbol[25];
    return GetDragDropSymbol(data, ZOR_DRAG_ANY_FORMAT, symbol, sizeof symbol) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override {
    char symbol[25];
    if (!GetDragDropSymbol(data, ZOR_DRAG_ANY_FORMAT, symbol, sizeof symbol)) return FALSE;
    dropped = symbol;
    return TRUE;
  }
};

TEST(DragSymbol, ADraggedSymbolReachesTheTargetWhereTheDriverLetsGo) {
  zortest::ControlHost host;
  ShowWindow(host.hwnd, SW_SHOW);
  SymbolLabel label;
  ASSERT_TRUE(label.SubclassWindow(host.Make(WC_STATIC, SS_NOTIFY, 1, "BRK.B", RECT{10, 10, 110, 30})));
  const HWND list = host.Make(WC_LISTBOX, 0, 2, "", RECT{200, 10, 300, 200});
  SymbolTarget target;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(list)));
  ASSERT_TRUE(zorui::DragTo(label, POINT{5, 5}, list, POINT{20, 20}));
  EXPECT_EQ(label.result, DROPEFFECT_COPY);
  EXPECT_EQ(target.dropped, "BRK.B");
  EXPECT_EQ(DoDragDrop("", nullptr), DROPEFFECT_NONE) << "no symbol, no drag";
  label.UnsubclassWindow();
}

}  // namespace
