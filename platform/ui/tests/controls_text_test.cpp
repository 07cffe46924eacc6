// Statics, buttons and edits as their users and their parents see them.
#include <gtest/gtest.h>

#include "ui/dc.h"
#include "zortest/control_host.h"

using zortest::Chars;
using zortest::ControlHost;
using zortest::Text;
using Notes = std::vector<ControlHost::Note>;

namespace {

// Used where a test has a single edit. The host's notes carry it, so it also appears in the
// expected values.
constexpr int kId = 100;

TEST(EditControl, TypingFollowsTheStyle) {
  struct Case {
    const char* name;
    DWORD style;
    // 0 means that no limit is set and the control keeps its default.
    UINT limit;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"plain", 0, 0, "ab c", "ab c"},
      {"upper case", ES_UPPERCASE, 0, "ibm 1x", "IBM 1X"},
      {"lower case", ES_LOWERCASE, 0, "AbC", "abc"},
      {"digits only", ES_NUMBER, 0, "1a2.3", "123"},
      {"read-only", ES_READONLY, 0, "xyz", ""},
      {"limit", 0, 3, "abcdef", "abc"},
      {"backspace", 0, 0, "abc\bd", "abd"},
      {"password keeps its text", ES_PASSWORD, 0, "s3cret", "s3cret"},
  };
  // Each case has a host and an edit of its own, so no text, style or limit carries over.
  for (const Case& c : cases) {
    ControlHost host;
    HWND edit = host.Make(WC_EDIT, c.style, kId);
    if (c.limit) SendMessage(edit, EM_LIMITTEXT, c.limit, 0);
    // Characters go in one at a time, so the style judges each by itself: ES_NUMBER turns "1a2.3"
    // into "123" by dropping two, and "\b" takes back the "c" typed before it.
    Chars(edit, c.typed);
    EXPECT_EQ(Text(edit), c.expected) << c.name;
  }
}

TEST(EditControl, UserChangesSendUpdateAndChangeProgramChangesOnlyChange) {
  ControlHost host;
  HWND edit = host.Make(WC_EDIT, ES_NUMBER, kId);
  Chars(edit, "1x");  // the refused letter changes nothing and tells nothing
  // One accepted character gives one pair, EN_UPDATE before EN_CHANGE. Take also empties the
  // host's list, so the next check sees only what came after.
  EXPECT_EQ(host.Take(), (Notes{{kId, EN_UPDATE}, {kId, EN_CHANGE}}));
  SetWindowText(edit, "42");
  EXPECT_EQ(host.Take(), (Notes{{kId, EN_CHANGE}}));
  EXPECT_EQ(Text(edit), "42");
}

TEST(EditControl, SelectionIsReplacedByTypingAndEditingKeysMoveTheCaret) {
  ControlHost host;
  HWND edit = host.Make(WC_EDIT, 0, kId, "hello");
  // 0 to -1 selects the whole text.
  SendMessage(edit, EM_SETSEL, 0, -1);
  // 9 lies beyond the five characters, so values left unwritten would fail the checks.
  DWORD start = 9, end = 9;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);
  // The first letter replaces the selected "hello" and the others follow it.
  Chars(edit, "wor");
  EXPECT_EQ(Text(edit), "wor");
  // Home puts the caret before the "w", Delete removes it, and End moves behind "or" for the next
  // typing.
  SendMessage(edit, WM_KEYDOWN, VK_HOME, 0);
  SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0);
  SendMessage(edit, WM_KEYDOWN, VK_END, 0);
  Chars(edit, "ld");
  EXPECT_EQ(Text(edit), "orld");
  // The end is not included, so 1 to 3 covers "rl". The caret is then left behind "XY"; one step
  // left puts it between the two, and the backspace takes the "X".
  SendMessage(edit, EM_SETSEL, 1, 3);
  SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"));
  EXPECT_EQ(Text(edit), "oXYd");
  SendMessage(edit, WM_KEYDOWN, VK_LEFT, 0);
  Chars(edit, "\b");
  EXPECT_EQ(Text(edit), "oYd");
}

TEST(EditControl, CountsCharactersNotBytes) {
  ControlHost host;
  HWND edit = host.Make(WC_EDIT, 0, kId, "\xc3\xa9t\xc3\xa9");  // "été"
  // The text is three characters in five bytes of UTF-8. Counted in characters, 1 to 2 is the "t";
  // counted in bytes, it would cut the first letter in half.
  SendMessage(edit, EM_SETSEL, 1, 2);
  SendMessage(edit, WM_CHAR, 0x20AC, 0);  // the euro sign
  EXPECT_EQ(Text(edit), "\xc3\xa9\xe2\x82\xac\xc3\xa9");
  SendMessage(edit, WM_KEYDOWN, VK_END, 0);
  // A single backspace has to remove both bytes of the last letter, or broken UTF-8 would be left
  // behind.
  Chars(edit, "\b");
  EXPECT_EQ(Text(edit), "\xc3\xa9\xe2\x82\xac");
}

TEST(EditControl, DisabledEditTakesNoTyping) {
  ControlHost host;
  HWND edit = host.Make(WC_EDIT, 0, kId, "keep");
  EnableWindow(edit, FALSE);
  // Messages from the program still reach a disabled control. With the whole text selected, any
  // accepted character would wipe out "keep", so a failure is plain to see.
  SendMessage(edit, EM_SETSEL, 0, -1);
  Chars(edit, "x");
  EXPECT_EQ(Text(edit), "keep");
  EXPECT_TRUE(host.Take().empty());
}

// The focused edit's mark is its caret: it shows where typing goes, in an
// empty field too, and goes with the focus.
TEST(EditControl, TheFocusedEditShowsItsCaretAlsoWhenEmpty) {
  zortest::ControlHost host;
  HWND empty = host.Make(WC_EDIT, 0, 1), other = host.Make(WC_EDIT, 0, 2, "", RECT{10, 40, 150, 60});
  ShowWindow(host.hwnd, SW_SHOW);
  // Counts the pixel columns that hold at least one black pixel. Both fields are empty, so no
  // letters add to the count, and a caret one pixel wide gives exactly 1.
  const auto darkColumns = [&](HWND edit) {
    const auto picture = ZorRenderWindow(host.hwnd);
    RECT r{};
    GetWindowRect(edit, &r);
    int columns = 0;
    for (LONG x = r.left; x < r.right; ++x) {
      bool dark = false;
      for (LONG y = r.top; y < r.bottom; ++y) dark = dark || (picture->Pixel(x, y) & 0xFFFFFF) == 0;
      columns += dark;
    }
    return columns;
  };
  SetFocus(empty);
  EXPECT_EQ(darkColumns(empty), 1) << "a caret, at the start of the empty field";
  SetFocus(other);
  EXPECT_EQ(darkColumns(empty), 0) << "no caret once the focus has gone";
  EXPECT_EQ(darkColumns(other), 1);
}

TEST(ButtonControl, ClicksCheckAndNotify) {
  ControlHost host;
  HWND box = host.Make(WC_BUTTON, BS_AUTOCHECKBOX, 1, "Check");
  HWND plain = host.Make(WC_BUTTON, BS_CHECKBOX, 2, "Plain");
  SendMessage(box, BM_CLICK, 0, 0);
  // BS_CHECKBOX reports the click but leaves it to its parent to change the mark, so its state
  // stays unchecked.
  SendMessage(plain, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "only the auto kind checks itself";
  EXPECT_EQ(host.Take(), (Notes{{1, BN_CLICKED}, {2, BN_CLICKED}}));
  SendMessage(box, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_TRUE(host.Take().empty()) << "a program's change tells nothing";
  // A press released outside the button is no click.
  SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  // lParam holds y in the high word and x in the low one, so the button is let go at (500, 500),
  // far outside the box.
  SendMessage(box, WM_LBUTTONUP, 0, static_cast<LPARAM>((500 << 16) | 500));
  EXPECT_TRUE(host.Take().empty());
  EnableWindow(box, FALSE);
  // A disabled button ignores even a click sent by the program.
  SendMessage(box, BM_CLICK, 0, 0);
  EXPECT_TRUE(host.Take().empty());
  EXPECT_EQ(Text(box), "Check");
}

TEST(ButtonControl, AutoRadioButtonsExcludeEachOtherWithinTheirGroup) {
  ControlHost host;
  // A group runs from a button with WS_GROUP, in order of creation, up to the next one with that
  // style. That makes A, B and C one group and the fourth button another, so the order of these
  // calls matters.
  HWND a = host.Make(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 1, "A");
  HWND b = host.Make(WC_BUTTON, BS_AUTORADIOBUTTON, 2, "B");
  HWND c = host.Make(WC_BUTTON, BS_AUTORADIOBUTTON, 3, "C");
  HWND other = host.Make(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 4, "Other group");
  SendMessage(a, BM_CLICK, 0, 0);
  // Clicked between A and C, so that C's click, which clears A, would also show if it reached into
  // the other group.
  SendMessage(other, BM_CLICK, 0, 0);
  SendMessage(c, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(ButtonControl, DefaultLookFollowsTheStyleOwnerDrawnButtonsKeepTheirKind) {
  ControlHost host;
  HWND push = host.Make(WC_BUTTON, BS_PUSHBUTTON, 1, "OK");
  HWND drawn = host.Make(WC_BUTTON, BS_OWNERDRAW, 2, "Cancel");
  EXPECT_TRUE(SendMessage(push, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
  SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // For an owner-drawn button BM_SETSTYLE may change only whether it counts as the default. Taking
  // on the new type would cost it its BS_OWNERDRAW, and with that its parent's drawing, so the
  // type is checked apart from the dialog code.
  SendMessage(drawn, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_TRUE(SendMessage(push, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  EXPECT_TRUE(SendMessage(drawn, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  // The button's kind is a value in the low bits of the style, not a flag, so it is masked out and
  // compared whole.
  EXPECT_EQ(GetWindowLongPtr(push, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongPtr(drawn, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  SendMessage(drawn, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_TRUE(SendMessage(drawn, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
}

TEST(StaticControl, OnlyNotifyingStaticsTakeClicks) {
  ControlHost host;
  HWND label = host.Make(WC_STATIC, SS_LEFT, 1, "Account:");
  HWND link = host.Make(WC_STATIC, SS_NOTIFY, 2, "www");
  // HTTRANSPARENT hands the mouse on to the window beneath, so a plain label does not get in the
  // way of what it covers.
  EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(link, WM_NCHITTEST, 0, 0), HTCLIENT);
  // Sent straight to the controls, past any hit test, so the label itself has to ignore the click.
  SendMessage(label, WM_LBUTTONUP, 0, 0);
  SendMessage(link, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(host.Take(), (Notes{{2, STN_CLICKED}}));
  EXPECT_EQ(Text(label), "Account:");
}

TEST(StaticControl, HoldsItsImage) {
  ControlHost host;
  HWND icon = host.Make(WC_STATIC, SS_ICON, 1);
  std::shared_ptr<ZorImage> image = ZorImage::Blank(32, 32);
  // lParam is the address of a shared_ptr, not an image handle as in Win32. Reading it back works
  // the same way: the control fills the caller's shared_ptr and returns the bare pointer.
  SendMessage(icon, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(&image));
  std::shared_ptr<ZorImage> got;
  EXPECT_EQ(SendMessage(icon, STM_GETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(&got)),
            reinterpret_cast<LRESULT>(image.get()));
  // Equal shared_ptrs point to the same object, so the control gives back the very image it was
  // given, not a copy.
  EXPECT_EQ(got, image);
}

}  // namespace
