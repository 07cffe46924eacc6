// The clipboard (the process's own, headless) and the in-process drag
// session: a source's data reaches the target where the driver lets go.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "ui/driver.h"
#include "ui/oledata.h"
#include "zortest/control_host.h"

namespace {

// Copies the terminating null too, so readers can treat the block as a C string. The caller owns
// the block until it hands it on, as the tests do through CacheGlobalData.
HGLOBAL Block(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Takes its length from GlobalSize, so the terminating null is part of the result: "Group001"
// comes back 9 characters long. The block stays the caller's to free.
std::string Text(HGLOBAL block) {
  std::string text(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  return text;
}

TEST(Clipboard, FormatsAreRegisteredOnceByName) {
  const UINT format = RegisterClipboardFormat("MATClipboardFormat");
  // Registered formats start at 0xC000, above the predefined ones such as CF_TEXT.
  EXPECT_GE(format, 0xC000u);
  // Names match without regard to case, and the spelling registered first is the one read back
  // below.
  EXPECT_EQ(RegisterClipboardFormat("matclipboardformat"), format);
  EXPECT_NE(RegisterClipboardFormat("Other"), format);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  char name[64];
  // The count leaves out the terminating null: the name has 18 characters.
  EXPECT_EQ(GetClipboardFormatName(format, name, sizeof name), 18);
  EXPECT_STREQ(name, "MATClipboardFormat");
}

TEST(Clipboard, TextGoesRoundAndTheClipboardOwnsItsBlocks) {
  EXPECT_TRUE(ZorSetClipboardText("A;1|0.50\nB;2|\n"));
  std::string text;
  EXPECT_TRUE(ZorGetClipboardText(&text));
  EXPECT_EQ(text, "A;1|0.50\nB;2|\n");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // Registering a name only yields a number; the format is available once data is put under it.
  EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("MATClipboardFormat")));

  // Closed, nothing can be read or set; open by one thread, not by another.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Starts as true, so the false expected below must come from the other thread's failed call.
  bool otherOpened = true;
  std::thread([&] { otherOpened = OpenClipboard(nullptr) != FALSE; }).join();
  EXPECT_FALSE(otherOpened);
  EXPECT_TRUE(EmptyClipboard());
  // The clipboard is open here, so null means that the data is gone, unlike the null above, which
  // came from a closed clipboard.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "emptied";
  CloseClipboard();
  EXPECT_FALSE(EmptyClipboard()) << "not open";
}

TEST(Clipboard, ADataSourcePutsCopiesOfItsData) {
  const CLIPFORMAT mat = static_cast<CLIPFORMAT>(RegisterClipboardFormat("MATClipboardFormat"));
  {
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, Block("x|"));
    source.CacheGlobalData(mat, Block("Group001"));
    source.SetClipboard();
  }  // the source frees its own blocks; the clipboard keeps copies
  COleDataObject data;
  data.AttachClipboard();
  ASSERT_TRUE(data.IsDataAvailable(mat));
  // GetGlobalData hands out a block that the caller must free, as is done below.
  HGLOBAL copy = data.GetGlobalData(mat);
  ASSERT_NE(copy, nullptr);
  // The length 9 takes in the literal's own terminating null, to match what Text returns.
  EXPECT_EQ(Text(copy), std::string("Group001", 9));
  // GlobalFree returns null on success.
  EXPECT_EQ(GlobalFree(copy), nullptr);
  std::string text;
  ZorGetClipboardText(&text);
  EXPECT_EQ(text, "x|");
}

TEST(Clipboard, EditsCopyCutAndPasteWithTheKeysAsTypingWould) {
  zortest::ControlHost host;
  ShowWindow(host.hwnd, SW_SHOW);
  const HWND from = host.Make(WC_EDIT, 0, 1, "A;1|0.50");
  const HWND to = host.Make(WC_EDIT, ES_UPPERCASE, 2);
  SendMessage(to, EM_LIMITTEXT, 5, 0);
  SetFocus(from);
  // Control+A selects the whole text first; the cut that follows takes just the selection.
  ASSERT_TRUE(zorui::Key('A', ZOR_KEY_CONTROL));
  ASSERT_TRUE(zorui::Key('X', ZOR_KEY_CONTROL));
  std::string text;
  ZorGetClipboardText(&text);
  EXPECT_EQ(text, "A;1|0.50");
  EXPECT_EQ(zortest::Text(from), "") << "cut";
  ZorSetClipboardText("abc def\r\nsecond line");
  SetFocus(to);
  // Throws away the notifications gathered so far, so the comparison below sees those of the paste
  // alone.
  host.Take();
  ASSERT_TRUE(zorui::Key('V', ZOR_KEY_CONTROL));
  // "abc def\r\nsecond line" is cut to its first line, becomes "ABC DEF", and the limit of 5
  // leaves "ABC D".
  EXPECT_EQ(zortest::Text(to), "ABC D") << "one line, upper case, within the limit";
  // The paste counts as one edit: a single EN_UPDATE, then a single EN_CHANGE, however many
  // characters went in.
  EXPECT_EQ(host.Take(), (std::vector<zortest::ControlHost::Note>{{2, EN_UPDATE}, {2, EN_CHANGE}}));
  const HWND secret = host.Make(WC_EDIT, ES_PASSWORD, 3, "pw");
  // The range 0 to -1 selects everything, so the copy is refused because of the password style and
  // not for want of a selection.
  SendMessage(secret, EM_SETSEL, 0, -1);
  SendMessage(secret, WM_COPY, 0, 0);
  ZorGetClipboardText(&text);
  EXPECT_EQ(text, "abc def\r\nsecond line") << "a password is not copied";
}

// A window that starts a drag of its text when the mouse moves with the button held.
class Source : public CWnd {
 public:
  // 0xFF stands for "no drag has finished yet". Tests put it back before they start another drag
  // with the same window.
  DROPEFFECT result = 0xFF;
  CLIPFORMAT format = 0;

 protected:
  void OnMouseMove(UINT flags, CPoint) override {
    // Once a drag has set result, further moves with the button held start nothing until it is
    // 0xFF again.
    if (!(flags & MK_LBUTTON) || result != 0xFF) return;
    COleDataSource source;
    source.CacheGlobalData(format, Block(GetWindowText()));
    // DoDragDrop returns when the drag is over, so the local source and its block live for the
    // whole session.
    result = source.DoDragDrop(DROPEFFECT_COPY);
  }
};

// Records enter, leave and drop in order. OnDragOver adds no entry, so the expected lists do not
// depend on how many moves a drag makes.
class Target : public COleDropTarget {
 public:
  std::vector<std::string> seen;
  CLIPFORMAT format = 0;
  DROPEFFECT answer = DROPEFFECT_COPY;

  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint p) override {
    seen.push_back("enter " + std::to_string(p.x) + "," + std::to_string(p.y));
    return data->IsDataAvailable(format) ? answer : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    return data->IsDataAvailable(format) ? answer : DROPEFFECT_NONE;
  }
  void OnDragLeave(CWnd*) override { seen.push_back("leave"); }
  // Reads the block as a C string, which works because Block stores the terminating null, and
  // frees it because GetGlobalData gave it to the caller.
  BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint) override {
    HGLOBAL block = data->GetGlobalData(format);
    seen.push_back("drop " + std::to_string(GetDlgCtrlID(*wnd)) + " " + std::to_string(effect) + " " +
                   static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return TRUE;
  }
};

TEST(DragSession, TheDriversDragDropsTheSourcesDataOnTheTargetWhereItLetsGo) {
  zortest::ControlHost host;
  ShowWindow(host.hwnd, SW_SHOW);
  const CLIPFORMAT mat = static_cast<CLIPFORMAT>(RegisterClipboardFormat("MATClipboardFormat"));
  Source source;
  source.format = mat;
  // Subclassing routes the static control's mouse messages to Source::OnMouseMove; its window text
  // is the data that gets dragged.
  ASSERT_TRUE(source.SubclassWindow(host.Make(WC_STATIC, SS_NOTIFY, 1, "Group001", RECT{10, 10, 110, 30})));
  const HWND list = host.Make(WC_LISTBOX, 0, 2, "", RECT{200, 10, 300, 200});
  // A child of the list that is never registered as a target; its offset of 10,10 inside the list
  // shows up in the coordinates below.
  const HWND inside = CreateWindowEx(0, WC_STATIC, "inside", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, list,
                                     reinterpret_cast<HMENU>(static_cast<intptr_t>(3)), nullptr, nullptr);
  Target target;
  target.format = mat;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(list)));
  EXPECT_FALSE(Target().Register(CWnd::FromHandle(list))) << "one target a window";

  ASSERT_TRUE(zorui::DragTo(source, POINT{5, 5}, inside, POINT{4, 6}));
  EXPECT_EQ(source.result, DROPEFFECT_COPY);
  // The point arrives in the list's coordinates: 4,6 in the child plus its offset 10,10 gives
  // 14,16. In the drop entry, 2 is the list's id and 1 is DROPEFFECT_COPY.
  EXPECT_EQ(target.seen, (std::vector<std::string>{"enter 14,16", "drop 2 1 Group001"}))
      << "a child without a target of its own passes the drop to its parent's";
  // The mouse capture must not outlast the drag.
  EXPECT_EQ(GetCapture(), nullptr);

  // A target that refuses, and a drag that ends where there is no target.
  source.result = 0xFF;
  target.seen.clear();
  target.answer = DROPEFFECT_MOVE;  // the source allows copying only
  // 50,50 lies below the child, which ends at y 30, so the list itself is hit.
  zorui::DragTo(source, POINT{5, 5}, list, POINT{50, 50});
  EXPECT_EQ(source.result, DROPEFFECT_NONE);
  // With no effect that both sides accept, letting go calls OnDragLeave in place of OnDrop.
  EXPECT_EQ(target.seen, (std::vector<std::string>{"enter 50,50", "leave"}));
  source.result = 0xFF;
  target.seen.clear();
  // This drag ends outside the list, so the target hears nothing at all.
  zorui::Drag(source, POINT{5, 5}, POINT{150, 150});
  EXPECT_EQ(source.result, DROPEFFECT_NONE);
  EXPECT_TRUE(target.seen.empty());
}

}  // namespace
