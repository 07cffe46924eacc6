// A person at the keyboard and the wheel of an X screen (an X server of the
// test's own, synthetic input): Shift+Tab goes back, Alt with an underlined
// letter reaches its control, Space presses a button or a check box when it
// is let go, the focused button shows its focus mark, the owner's caption
// is active again once its dialog has closed, and a list scrolls under the
// wheel and follows the keys. Each leaves a picture.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <zortest/screen_user.h>
#include <zortest/signal.h>
#include <zortest/snapshot.h>
#include <zortest/xvfb.h>
#include "ui/dialog.h"
#include "ui/driver.h"
#include "ui/screen.h"

namespace {

using std::chrono::seconds;

// The first three ids belong to the keyboard dialog, kList to the scrolling one. Heard counts
// clicks by id with IDOK and IDCANCEL in the same map, so an id must not repeat one of theirs.
constexpr int kName = 1001, kRemember = 1002, kApply = 1003, kList = 1004;

// What the dialog heard, for the person's thread to wait on.
struct Heard {
  // PersonProc changes the fields inside the callable it hands to Notify, and the person's thread
  // tests them inside WaitFor. Clicks takes the same object's mutex for a plain read.
  zortest::Signal changed;
  std::map<int, int> clicks;  // BN_CLICKED by control id
  std::string name;           // the name field's text after each change
  // -1 is also what LVM_GETNEXTITEM answers when no row is selected.
  int listSelection = -1;
};
Heard g_heard;

// Runs on the thread that called ZorDialogBox, while the `hands` thread waits on g_heard. Window
// text and selection are fetched before Notify, so its callable only stores a finished value.
INT_PTR PersonProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    if (nm->idFrom == kList && nm->code == NM_CLICK) {
      // Searching from -1 starts at the first row, and with a single-selection list the first hit
      // is the selection. The End and Page Up steps wait on listSelection as well, and nothing
      // else sets it, so they pass only if a selection moved by key brings NM_CLICK too.
      const int at = static_cast<int>(SendMessage(nm->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
      g_heard.changed.Notify([&] { g_heard.listSelection = at; });
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  // The low word is the control id, the high word its notification code: EN_CHANGE (0x0300) from
  // the name field (1001, 0x3E9) comes as 0x030003E9.
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  // Has to stand before the BN_CLICKED test, which turns every other code away.
  if (id == kName && code == EN_CHANGE) {
    const std::string text = ZorGetWindowText(GetDlgItem(dialog, kName));
    g_heard.changed.Notify([&] { g_heard.name = text; });
    return TRUE;
  }
  if (code != BN_CLICKED) return FALSE;
  g_heard.changed.Notify([&] { ++g_heard.clicks[id]; });
  // The click is counted first, then the id becomes the result that ZorDialogBox returns.
  if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
  return TRUE;
}

// Needs the lock even to read: operator[] inserts a zero for an id that was never clicked, which
// changes the map.
int Clicks(int id) {
  std::lock_guard<std::mutex> guard(g_heard.changed.Lock());
  return g_heard.clicks[id];
}

// Asked across threads: the dialog's thread answers while its loop runs.
bool ButtonState(HWND button, UINT bit) { return (SendMessage(button, BM_GETSTATE, 0, 0) & bit) != 0; }

// A window's pixel at window coordinates `x`, `y` in a picture of `top`.
uint32_t At(const zortest::ScreenShot& shot, int x, int y) { return shot.Pixel(x, y) & 0xFFFFFF; }

// The caption's colour clear of its text and its close glyph: the active
// caption is blue, an inactive one grey.
uint32_t CaptionPixel(const zortest::ScreenShot& shot) { return At(shot, shot.width - 40, 10); }
// Compares blue (low byte) with red (third byte) and leaves green out. 0x102080 has blue 128
// against red 16, and 128 > 56, so it counts as active; a grey 0x808080 does not.
bool CaptionActive(const zortest::ScreenShot& shot) {
  const uint32_t p = CaptionPixel(shot);
  return static_cast<int>(p & 0xFF) > static_cast<int>((p >> 16) & 0xFF) + 40;
}
// Red and blue must lie within 11 of each other. A blue excess from 12 to 40 is neither active nor
// inactive, so a picture caught between the two states satisfies neither wait.
bool CaptionInactive(const zortest::ScreenShot& shot) {
  const uint32_t p = CaptionPixel(shot);
  return std::abs(static_cast<int>(p & 0xFF) - static_cast<int>((p >> 16) & 0xFF)) < 12;
}

// The dotted focus mark across the top of a push button, four pixels in:
// every other pixel dark, never two side by side.
bool FocusMarked(const zortest::ScreenShot& shot, HWND top, HWND button) {
  // Both rectangles are in screen coordinates while the picture starts at the top-level window's
  // corner, hence the subtraction of t.left and t.top below.
  RECT t{}, r{};
  GetWindowRect(top, &t);
  GetWindowRect(button, &r);
  const int y = r.top + 4 - t.top;
  int dark = 0, pairs = 0;
  bool before = false;
  for (LONG x = r.left + 5; x < r.right - 5; ++x) {
    // Only pure black counts as dark; a shadow or a dark grey edge does not.
    const bool d = At(shot, x - t.left, y) == 0;
    dark += d;
    pairs += d && before;
    before = d;
  }
  // For a button 100 pixels wide, 90 are looked at and at least 90 / 2 - 1 = 44 must be dark. A
  // solid black line fails on pairs, a bare button face on the dark count.
  return dark >= (r.right - r.left - 10) / 2 - 1 && pairs == 0;
}

// A null picture writes nothing, so a step that never got its shot does not fail here a second
// time. A picture that cannot be written fails the test but lets it run on.
void Save(const std::unique_ptr<zortest::ScreenShot>& shot, const std::string& name) {
  std::filesystem::create_directories(zortest::SnapshotFolder());
  if (shot) {
    EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/" + name + ".png"));
  }
}

HWND MakeOwner(const char* title) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ZorKeyboardOwner";
  // A system colour passed as a class brush is its index plus one, so that index 0 is not taken
  // for no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  RegisterClass(&wc);
  HWND owner = CreateWindowEx(0, "ZorKeyboardOwner", title, WS_POPUP | WS_CAPTION | WS_SYSMENU, 40, 40, 520, 360,
                              nullptr, nullptr, nullptr, nullptr);
  ShowWindow(owner, SW_SHOW);
  return owner;
}

// Two threads share the work: this one runs the dialog's loop, `hands` sends the input and waits
// for its effects. The locals that `hands` fills in are read here only after join.
TEST(ScreenKeyboard, APersonWorksADialogWithShiftTabAltLettersAndSpace) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  const HWND owner = MakeOwner("Keyboard owner");
  ASSERT_TRUE(owner);

  using K = ZorControlKind;
  ZorDialogTemplate t{40, "Keyboard person", 200, 70, {}};
  t.style |= DS_CENTER;
  // The order is the tab order, and the steps below rely on it. The label comes right before the
  // edit, so its Alt+N lands there; from the name one Tab reaches Remember and a second one Apply.
  t.controls = {ZorControlAt(K::Static, IDC_STATIC, "&Name:", 7, 9, 30, 8),
                ZorControlAt(K::Edit, kName, "", 40, 7, 150, 12),
                ZorControlAt(K::AutoCheckBox, kRemember, "&Remember", 40, 25, 70, 10),
                ZorControlAt(K::PushButton, kApply, "&Apply", 20, 48, 50, 14),
                ZorControlAt(K::DefPushButton, IDOK, "OK", 80, 48, 50, 14),
                ZorControlAt(K::PushButton, IDCANCEL, "Cancel", 140, 48, 50, 14)};

  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  std::string stage = "waiting for the dialog";
  std::unique_ptr<zortest::ScreenShot> pressed, ownerWhileOpen;
  bool pressedShown = false, ownerInactive = false;
  // -1 stands for a step never reached, which a count of 0 would hide: 0 is the very answer
  // expected of Apply.
  int applyWhileHeld = -1, rememberWhileHeld = -1;
  std::atomic<HWND> shown{nullptr};
  // Each step names itself in `stage` before it acts, so a step that gives up leaves its own name
  // for the message at the end.
  std::thread hands([&] {
    if (!person.WaitForWindow("Keyboard person", seconds(20))) return;
    const HWND dialog = FindWindow(nullptr, "Keyboard person");
    const HWND name = GetDlgItem(dialog, kName), remember = GetDlgItem(dialog, kRemember);
    const HWND apply = GetDlgItem(dialog, kApply);
    shown = dialog;
    stage = "the owner's caption while its dialog is open";
    ownerWhileOpen = person.WaitForPicture("Keyboard owner", CaptionInactive, seconds(20), &ownerInactive);

    stage = "typing a name";
    // The click gives the field the focus that the typing needs. EN_CHANGE may report "a" and "an"
    // on the way, so the wait is for the whole text.
    const POINT at = zortest::ScreenCentre(name);
    person.Click(at.x, at.y);
    person.Type("ann");
    if (!g_heard.changed.WaitFor([] { return g_heard.name == "ann"; }, seconds(20))) return;

    stage = "Alt+R ticks Remember";
    person.KeyWith(XK_Alt_L, XK_r);
    if (!g_heard.changed.WaitFor([] { return g_heard.clicks[kRemember] == 1; }, seconds(20))) return;

    stage = "Space held on Remember";
    person.KeyDown(XK_space);
    // The count is read only once the box shows itself pushed. Without this wait an unchanged
    // count could just mean that the key had not arrived yet.
    if (!zortest::WaitUntil([&] { return ButtonState(remember, BST_PUSHED); }, 20000)) return;
    rememberWhileHeld = Clicks(kRemember);
    person.KeyUp(XK_space);
    if (!g_heard.changed.WaitFor([] { return g_heard.clicks[kRemember] == 2; }, seconds(20))) return;

    stage = "Shift+Tab back to the name";
    person.KeyWith(XK_Shift_L, XK_Tab);
    person.Type("e");  // Tab selected the name: typing replaces it
    if (!g_heard.changed.WaitFor([] { return g_heard.name == "e"; }, seconds(20))) return;

    stage = "Tab twice to Apply, Space held";
    person.Key(XK_Tab);
    person.Key(XK_Tab);
    person.KeyDown(XK_space);
    // BST_FOCUS proves that the two Tabs ended on Apply, BST_PUSHED that Space is down there.
    if (!zortest::WaitUntil([&] { return ButtonState(apply, BST_PUSHED) && ButtonState(apply, BST_FOCUS); }, 20000))
      return;
    // Taken while Space is still held, so the picture shows the button pressed as well as focused.
    pressed = person.WaitForPicture(
        "Keyboard person", [&](const zortest::ScreenShot& s) { return FocusMarked(s, dialog, apply); }, seconds(20),
        &pressedShown);
    applyWhileHeld = Clicks(kApply);
    person.KeyUp(XK_space);
    if (!g_heard.changed.WaitFor([] { return g_heard.clicks[kApply] == 1; }, seconds(20))) return;

    stage = "Alt+N to the name, which it selects";
    person.KeyWith(XK_Alt_L, XK_n);
    // The field holds "e" at this point. Only if Alt+N selected it does typing give exactly "zoe";
    // otherwise the old letter would stay in the text and the wait would run out.
    person.Type("zoe");
    if (!g_heard.changed.WaitFor([] { return g_heard.name == "zoe"; }, seconds(20))) return;

    stage = "Enter";
    // The focus is in the edit, so Enter goes to the default button, OK. Nothing is waited for
    // here: the result of ZorDialogBox shows whether it worked.
    person.Key(XK_Return);
    stage = "done";
  });
  // Its loop also answers the SendMessage calls that `hands` makes, such as those in ButtonState.
  const INT_PTR result = ZorDialogBox(t, owner, PersonProc, 0);
  hands.join();
  ASSERT_EQ(result, IDOK) << stage;
  EXPECT_EQ(stage, "done");
  EXPECT_TRUE(ownerInactive) << "the owner's caption showed inactive while its dialog was open";
  EXPECT_EQ(rememberWhileHeld, 1) << "the check box changes when Space is let go, not when it goes down";
  EXPECT_EQ(applyWhileHeld, 0) << "the button is pressed when Space is let go";
  EXPECT_EQ(Clicks(kApply), 1);
  EXPECT_EQ(g_heard.name, "zoe");
  EXPECT_TRUE(pressedShown) << "the focused button shows its focus mark";
  Save(pressed, "screen_keyboard_dialog");
  Save(ownerWhileOpen, "screen_keyboard_owner_inactive");

  // The owner is the active window again, and its caption says so on the screen.
  EXPECT_EQ(GetActiveWindow(), owner);
  std::unique_ptr<zortest::ScreenShot> after;
  // The dialog's loop has ended, so the messages must be pumped here for the owner to repaint its
  // caption. Each try takes a new picture, and the last one is what gets saved.
  const bool active = zorui::PumpUntil(
      [&] {
        after = person.Screenshot("Keyboard owner");
        return after && CaptionActive(*after);
      },
      seconds(20));
  EXPECT_TRUE(active) << "the owner's caption turned active again";
  Save(after, "screen_keyboard_owner_active");
  DestroyWindow(owner);
}

TEST(ScreenKeyboard, APersonScrollsAListWithTheWheelTheKeysAndTheScrollBar) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  using K = ZorControlKind;
  ZorDialogTemplate t{41, "Scrolling person", 160, 110, {}};
  t.style |= DS_CENTER;
  t.controls = {ZorControlAt(K::ListView, kList, "", 7, 7, 146, 76, LVS_SINGLESEL),
                ZorControlAt(K::DefPushButton, IDOK, "OK", 103, 89, 50, 14)};
  constexpr int kRows = 30;
  // Fills the list itself and leaves all other messages to PersonProc. It captures nothing, since
  // a dialog procedure is a plain function pointer; kRows is a constant and needs no capture.
  auto init = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      HWND list = GetDlgItem(dialog, kList);
      LVCOLUMN column{LVCF_TEXT | LVCF_WIDTH, 0, 180, const_cast<char*>("Symbol"), 0, 0};
      SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
      for (int i = 0; i < kRows; ++i) {
        std::string text = "SYM" + std::to_string(100 + i);
        LVITEM item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text.data();
        SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
      }
      return TRUE;
    }
    return PersonProc(dialog, message, wParam, lParam);
  };

  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  std::string stage = "waiting for the dialog";
  int page = 0;
  std::unique_ptr<zortest::ScreenShot> scrolled;
  bool scrolledShown = false;
  std::thread hands([&] {
    if (!person.WaitForWindow("Scrolling person", seconds(20))) return;
    const HWND dialog = FindWindow(nullptr, "Scrolling person");
    const HWND list = GetDlgItem(dialog, kList);
    const auto top = [&] { return static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0)); };
    page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The person's mouse works in screen coordinates, so the list's client origin is added to each
    // point below.
    POINT client{0, 0};
    ClientToScreen(list, &client);
    RECT inside{};
    GetClientRect(list, &inside);

    stage = "a click on the third row";
    // LVM_GETITEMRECT reads which part of the row is wanted from the rectangle's left member, so
    // LVIR_BOUNDS goes in there before the call.
    RECT header{}, row{LVIR_BOUNDS, 0, 0, 0};
    GetWindowRect(reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0)), &header);
    if (!SendMessage(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row))) return;
    person.Click(client.x + 30, client.y + (row.top + row.bottom) / 2);
    if (!g_heard.changed.WaitFor([] { return g_heard.listSelection == 2; }, seconds(20))) return;

    stage = "two notches of the wheel down";
    // A notch moves three rows: two down take the top row from 0 to 6, and the one up over the
    // header brings it back to 3.
    person.Wheel(client.x + 30, client.y + inside.bottom / 2, -2);
    if (!zortest::WaitUntil([&] { return top() == 6; }, 20000)) return;
    stage = "a notch up over the header, which hands it to the list";
    person.Wheel(client.x + 30, (header.top + header.bottom) / 2, 1);
    if (!zortest::WaitUntil([&] { return top() == 3; }, 20000)) return;

    stage = "End";
    person.Key(XK_End);
    if (!g_heard.changed.WaitFor([] { return g_heard.listSelection == kRows - 1; }, seconds(20))) return;
    // With the last row at the bottom, the top one is the row count less a page: 20 if ten rows
    // fit.
    if (!zortest::WaitUntil([&] { return top() == kRows - page; }, 20000)) return;

    stage = "Page Up";
    // Moves the selection to the first row in view, for ten rows a page from 29 to 20. The view
    // may stay where it is, which is why the next step reads the top row afresh.
    person.Key(XK_Prior);
    if (!g_heard.changed.WaitFor([&] { return g_heard.listSelection == kRows - page; }, seconds(20))) return;

    stage = "the scroll bar's up arrow";
    const int before = top();
    person.Click(client.x + inside.right - 8, client.y + 4);
    if (!zortest::WaitUntil([&] { return top() == before - 1; }, 20000)) return;
    // The position has already been checked by message, so any picture of the window will do.
    scrolled = person.WaitForPicture(
        "Scrolling person", [](const zortest::ScreenShot&) { return true; }, seconds(5), &scrolledShown);

    stage = "Enter";
    person.Key(XK_Return);
    stage = "done";
  });
  const INT_PTR result = ZorDialogBox(t, nullptr, init, 0);
  hands.join();
  EXPECT_EQ(result, IDOK) << stage;
  EXPECT_EQ(stage, "done") << "page " << page;
  Save(scrolled, "screen_scrolled_list");
}

// The keys pressed on the focused window, as the window heard them.
std::vector<UINT> g_keysDown;
// Called while the test's own thread pumps messages. `hands` never touches g_keysDown, so the
// vector needs no lock.
LRESULT KeyRecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) g_keysDown.push_back(static_cast<UINT>(wParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ScreenKeyboard, TheEditingAndMovingKeysReachTheFocusedWindowAsTheirVirtualKeys) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  struct Row {
    KeySym key;
    UINT vk;
  };
  // The keypad's with Num Lock off, as well.
  const std::vector<Row> rows = {
      {XK_Insert, VK_INSERT},   {XK_Delete, VK_DELETE}, {XK_Home, VK_HOME},       {XK_End, VK_END},
      {XK_Prior, VK_PRIOR},     {XK_Next, VK_NEXT},     {XK_Left, VK_LEFT},       {XK_Up, VK_UP},
      {XK_Right, VK_RIGHT},     {XK_Down, VK_DOWN},     {XK_Return, VK_RETURN},   {XK_Escape, VK_ESCAPE},
      {XK_KP_Insert, VK_INSERT}, {XK_KP_Delete, VK_DELETE}, {XK_KP_Home, VK_HOME}, {XK_KP_End, VK_END},
      {XK_KP_Prior, VK_PRIOR},  {XK_KP_Next, VK_NEXT},  {XK_KP_Left, VK_LEFT},    {XK_KP_Up, VK_UP},
      {XK_KP_Right, VK_RIGHT},  {XK_KP_Down, VK_DOWN},  {XK_KP_Enter, VK_RETURN}};
  WNDCLASS wc{};
  wc.lpfnWndProc = KeyRecorderProc;
  wc.lpszClassName = "ZorKeyRecorder";
  RegisterClass(&wc);
  const HWND window = CreateWindowEx(0, "ZorKeyRecorder", "Keys person", WS_POPUP | WS_CAPTION, 40, 40, 300, 120,
                                     nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  SetFocus(window);
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  std::atomic<bool> pressed{false};
  std::thread hands([&] {
    // Synthetic keys go to whichever window has the X focus, so keys sent before this window has
    // it would be lost.
    if (!person.WaitForWindow("Keys person", seconds(20)) || !person.WaitForFocus("Keys person", seconds(20))) return;
    for (const Row& r : rows) person.Key(r.key);
    pressed = true;
  });
  // Waiting for at least as many keys as rows lets a surplus end the wait too; the comparison
  // below then finds it, along with any key out of order.
  EXPECT_TRUE(zorui::PumpUntil([&] { return pressed.load() && g_keysDown.size() >= rows.size(); }, seconds(20)));
  hands.join();
  std::vector<UINT> expected;
  for (const Row& r : rows) expected.push_back(r.vk);
  EXPECT_EQ(g_keysDown, expected);
  DestroyWindow(window);
}

}  // namespace
