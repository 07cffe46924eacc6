// WM_SETCURSOR's default: the parent has the first say, then the class
// cursor of the window under the pointer in its client area, the arrow
// anywhere else; a class without a cursor leaves the one set. Headless, the
// driver's mouse sends no WM_SETCURSOR: the set cursor stays as code set it.
#include <gtest/gtest.h>

#include "ui/controls.h"
#include "ui/cursor.h"
#include "ui/driver.h"

namespace {

// SetUp clears this before each test, so a test that turns it on cannot change the next one's
// answers.
bool g_parentDecides = false;
const HCURSOR kParents = LoadCursor(nullptr, IDC_CROSS);

// Returning TRUE ends the matter before the child's class cursor is considered; otherwise
// DefWindowProc gives the default answer under test.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR && g_parentDecides) {
    SetCursor(kParents);
    return TRUE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class CursorDefault : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "CursorTestParent";  // no cursor of its own
    RegisterClass(&wc);
  }
  void SetUp() override {
    g_parentDecides = false;
    top = CreateWindowEx(0, "CursorTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                         nullptr);
    edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, top, nullptr, nullptr, nullptr);
    label = CreateWindowEx(0, WC_STATIC, "x", WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit && label);
  }
  void TearDown() override {
    DestroyWindow(top);
    // The cursor belongs to no window, so destroying the windows would leave it set for the next
    // test.
    SetCursor(nullptr);
  }
  // Builds the message by hand: the hit code in the low word, the mouse message in the high word.
  // HTCLIENT (1) gives 0x02000001. HTERROR is -2, so without the 16-bit cast its sign bits would
  // overwrite the high word; with it the value is 0x0200FFFE.
  static LRESULT Ask(HWND under, LRESULT hit) {
    return SendMessage(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                       static_cast<LPARAM>((static_cast<uint32_t>(WM_MOUSEMOVE) << 16) | static_cast<uint16_t>(hit)));
  }
  HWND top = nullptr, edit = nullptr, label = nullptr;
};

TEST_F(CursorDefault, TheWindowUnderThePointerShowsItsClassCursor) {
  const HCURSOR before = LoadCursor(nullptr, IDC_WAIT);
  struct Case {
    const char* what;
    HWND* under;
    LRESULT hit;
    bool parentDecides;
    HCURSOR shown;
    // Checked apart from the cursor: outside the client area the arrow is set and the answer is
    // still FALSE.
    LRESULT answer;
  } cases[] = {
      {"an edit's client area: the I-beam", &edit, HTCLIENT, false, LoadCursor(nullptr, IDC_IBEAM), TRUE},
      {"a label's: the arrow", &label, HTCLIENT, false, LoadCursor(nullptr, IDC_ARROW), TRUE},
      {"an edit outside its client area: the arrow", &edit, HTCAPTION, false, LoadCursor(nullptr, IDC_ARROW), FALSE},
      {"over a window that takes no input: the arrow", &edit, HTERROR, false, LoadCursor(nullptr, IDC_ARROW), FALSE},
      {"a class without a cursor: the one set stays", &top, HTCLIENT, false, before, FALSE},
      {"the parent that sets one first wins", &edit, HTCLIENT, true, kParents, TRUE},
  };
  for (const Case& c : cases) {
    // Each case starts from the wait cursor, which no other row expects, so a cursor left by the
    // previous row cannot pass for this one's.
    SetCursor(before);
    g_parentDecides = c.parentDecides;
    EXPECT_EQ(Ask(*c.under, c.hit), c.answer) << c.what;
    EXPECT_EQ(ZorCursorId(GetCursor()), ZorCursorId(c.shown)) << c.what;
  }
}

TEST_F(CursorDefault, TheDriversMouseLeavesTheCursorAsCodeSetIt) {
  // Neither the edit's I-beam nor the arrow, so a default WM_SETCURSOR on the way would show up as
  // a change.
  const HCURSOR mine = LoadCursor(nullptr, IDC_SIZEALL);
  SetCursor(mine);
  ASSERT_TRUE(zorui::MouseMove(edit, POINT{5, 5}));
  ASSERT_TRUE(zorui::Click(edit));
  EXPECT_EQ(GetCursor(), mine);
}

// A numbered cursor's handle maps back to the number it was loaded by, for standard ids and for a
// module's own, such as 271; a string name or null yields no handle.
TEST(Cursors, StandardAndModuleIdsAreTheirHandles) {
  EXPECT_EQ(ZorCursorId(LoadCursor(nullptr, IDC_IBEAM)), 32513);
  EXPECT_EQ(ZorCursorId(LoadCursor(nullptr, IDC_NO)), 32648);
  EXPECT_EQ(ZorCursorId(LoadCursor(nullptr, MAKEINTRESOURCE(271))), 271);
  EXPECT_EQ(LoadCursor(nullptr, "Named"), nullptr) << "only numbered cursors exist";
  EXPECT_EQ(LoadCursor(nullptr, nullptr), nullptr);
}

}  // namespace
