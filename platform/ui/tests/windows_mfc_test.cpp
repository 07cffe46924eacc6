// CWnd and CDialog: handlers before the window's own procedure, the
// permanent and temporary objects of windows, and dialog data exchange.
#include <gtest/gtest.h>

#include <vector>

#include <zortest/dialog_script.h>
#include "ui/afxwin.h"
#include "ui/driver.h"

namespace {

using zortest::ClickItem;
using zortest::DialogScript;

// The ids here are the ones DoDataExchange binds. The radio buttons 110 to 112 must stay together
// and in this order, because the choice is stored as a position in the group.
const ZorDialogTemplate kResource{
    9,
    "Data",
    120,
    60,
    {{ZorControlKind::DefPushButton, IDOK, "OK", true, 10, 40, 30, 14},
     {ZorControlKind::PushButton, IDCANCEL, "Cancel", false, 50, 40, 30, 14},
     {ZorControlKind::Edit, 100, "", true, 5, 5, 40, 12},
     {ZorControlKind::Edit, 101, "", false, 50, 5, 40, 12},
     {ZorControlKind::Edit, 102, "", false, 50, 20, 40, 12},
     {ZorControlKind::AutoCheckBox, 103, "check", false, 5, 20, 40, 10},
     {ZorControlKind::AutoRadioButton, 110, "x", true, 5, 30, 20, 8},
     {ZorControlKind::AutoRadioButton, 111, "y", false, 30, 30, 20, 8},
     {ZorControlKind::AutoRadioButton, 112, "z", false, 55, 30, 20, 8},
     {ZorControlKind::Static, 120, "label", true, 80, 30, 20, 8}}};

// The members' starting values go into the controls when the dialog opens and come back from them
// on OK. Code after DoModal reads the results here, since the controls are gone by then.
class DataDialog : public CDialog {
 public:
  DataDialog() : CDialog(kResource) {}
  std::string name = "initial";
  LONG count = 7;
  double price = 1.25;
  int checked = 1;
  // Counts from zero within the group: 2 checks button 112, and a click on 110 brings back 0.
  int choice = 2;
  CWnd label;
  std::vector<std::string> heard;

 protected:
  // One routine serves both directions, with the direction carried by dx, so a field added here is
  // both shown and saved.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 120, label);
    DDX_Text(dx, 100, name);
    DDX_Text(dx, 101, count);
    DDX_Text(dx, 102, price);
    DDX_Check(dx, 103, checked);
    DDX_Radio(dx, 110, choice);
  }
  BOOL OnInitDialog() override {
    // The base call runs the exchange that fills the controls, so code that needs them filled
    // belongs after it.
    CDialog::OnInitDialog();
    heard.push_back("init");
    SetTimer(5, 1000, nullptr);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if ((wParam & 0xFFFF) == 103) heard.push_back("check");
    // The base call must stay: it turns the OK button's command into OnOK.
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    // Recorded before the exchange, so "ok" is heard even when a field is refused and the dialog
    // stays open.
    heard.push_back("ok");
    CDialog::OnOK();
  }
};

TEST(Mfc, DataMovesBetweenMembersAndControls) {
  DataDialog dialog;
  DialogScript script([&](HWND d) {
    EXPECT_EQ(CWnd::FromHandlePermanent(d), &dialog);
    EXPECT_EQ(dialog.m_hWnd, d);
    EXPECT_EQ(ZorGetWindowText(zorui::Find(d, 100)), "initial");
    EXPECT_EQ(ZorGetWindowText(zorui::Find(d, 101)), "7");
    EXPECT_EQ(ZorGetWindowText(zorui::Find(d, 102)), "1.25");
    EXPECT_EQ(IsDlgButtonChecked(d, 103), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 112), BST_CHECKED);
    EXPECT_EQ(dialog.label.GetWindowText(), "label");
    zorui::Type(zorui::Find(d, 100), "typed");
    zorui::Type(zorui::Find(d, 101), "-12");
    zorui::Type(zorui::Find(d, 102), "0.5");
    ClickItem(d, 103);
    ClickItem(d, 110);
    ClickItem(d, IDOK);
  });
  // The script above runs inside this call, while the windows exist; the checks below see what is
  // left once they are gone.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.label.m_hWnd, nullptr);
  EXPECT_EQ(dialog.name, "typed");
  EXPECT_EQ(dialog.count, -12);
  EXPECT_EQ(dialog.price, 0.5);
  EXPECT_EQ(dialog.checked, 0);
  EXPECT_EQ(dialog.choice, 0);
  EXPECT_EQ(dialog.heard, (std::vector<std::string>{"init", "check", "ok"}));
}

TEST(Mfc, AFailedExchangeKeepsTheDialogOpen) {
  // Nothing at all, trailing letters, a form no integer has, and a number above the LONG maximum
  // of 2147483647.
  const std::vector<std::string> refused = {"", "12x", "1e99999", "9999999999"};
  for (const std::string& text : refused) {
    // A new dialog for each text, so count starts from 7 every time.
    DataDialog dialog;
    DialogScript script([&](HWND d) {
      zorui::Type(zorui::Find(d, 101), text);
      ClickItem(d, IDOK);
      EXPECT_TRUE(IsWindowVisible(d)) << text;
      EXPECT_EQ(GetFocus(), zorui::Find(d, 101)) << "the field that failed";
    });
    // The script ends with the dialog still open, so it is cancelled as unanswered, and Cancel
    // saves nothing.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << text;
    EXPECT_EQ(dialog.count, 7) << text;
  }
}

TEST(Mfc, TemporaryObjectsLiveAsLongAsTheirWindow) {
  HWND owner = ZorCreateDialog(kResource, nullptr, nullptr, 0);
  ASSERT_NE(owner, nullptr);
  // No CWnd is attached to this window, so FromHandle makes a temporary one and returns the same
  // object while the window lives; FromHandlePermanent does not count it.
  CWnd* parent = CWnd::FromHandle(owner);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(owner), nullptr);
  EXPECT_EQ(CWnd::FromHandle(owner), parent) << "the same temporary";
  CWnd* edit = parent->GetDlgItem(100);
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("via CWnd");
  EXPECT_EQ(ZorGetWindowText(zorui::Find(owner, 100)), "via CWnd");
  EXPECT_EQ(edit->GetParent(), parent);
  {
    CWnd permanent;
    EXPECT_TRUE(permanent.SubclassDlgItem(100, parent));
    // The attached object now takes the temporary's place in lookups.
    EXPECT_EQ(parent->GetDlgItem(100), &permanent);
    EXPECT_FALSE(permanent.SubclassDlgItem(101, parent)) << "one window per object";
    // Detaching before the block ends leaves the destructor no window to act on, which is why the
    // edit outlives the object.
    EXPECT_EQ(permanent.UnsubclassWindow(), zorui::Find(owner, 100));
  }
  EXPECT_TRUE(IsWindow(zorui::Find(owner, 100))) << "an unsubclassed window stays";
  // A temporary object destroys its window and goes with it.
  EXPECT_TRUE(parent->GetDlgItem(101)->DestroyWindow());
  EXPECT_EQ(GetDlgItem(owner, 101), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  DestroyWindow(owner);
  // The handle is stale here and the temporary went with its window, so parent must not be used
  // after the destroy.
  EXPECT_EQ(CWnd::FromHandle(owner), nullptr);
}

// A window made by CreateEx hears WM_CREATE in OnCreate; a handler that
// leaves a message to the default reaches the window's own procedure.
class Made : public CWnd {
 public:
  int created = 0, destroyed = 0, defaulted = 0;

 protected:
  int OnCreate(CREATESTRUCT* cs) override {
    ++created;
    EXPECT_STREQ(cs->lpszName, "made");
    return CWnd::OnCreate(cs);
  }
  void OnDestroy() override {
    ++destroyed;
    CWnd::OnDestroy();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 5) {
      ++defaulted;
      // Default takes no arguments: it passes on the message now being handled.
      return Default();
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The answers 77 and 55 differ from a plain 0, so a test can tell that a message came this far.
LRESULT OwnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 5) return 77;
  if (message == WM_DRAWITEM || message == WM_TIMER) return 55;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Each test that needs the class calls this itself, so the tests can run alone or in any order.
void RegisterOwn() {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnProc;
  wc.lpszClassName = "MfcOwn";
  RegisterClass(&wc);  // once per process: a second registration fails harmlessly
}

TEST(Mfc, CreateExHooksTheWindowFromItsFirstMessage) {
  RegisterOwn();
  Made made;
  ASSERT_TRUE(made.CreateEx(0, "MfcOwn", "made", WS_POPUP, CRect(1, 2, 31, 22), nullptr, 0));
  // Already 1 when CreateEx returns: the object was attached before WM_CREATE was sent.
  EXPECT_EQ(made.created, 1);
  // The message goes through Made::WindowProc to Default and on to OwnProc, whose 77 comes back
  // the same way.
  EXPECT_EQ(made.SendMessage(WM_USER + 5), 77);
  EXPECT_EQ(made.defaulted, 1);
  // A handler left to its default answers what the window's procedure does.
  EXPECT_EQ(made.SendMessage(WM_DRAWITEM), 55);
  // Made has no OnTimer of its own, so the base handler leaves the message to OwnProc.
  EXPECT_EQ(made.SendMessage(WM_TIMER, 1), 55);
  RECT r;
  made.GetWindowRect(&r);
  EXPECT_TRUE(CRect(r) == CRect(1, 2, 31, 22));
  EXPECT_TRUE(made.ModifyStyle(0, WS_BORDER));
  EXPECT_TRUE(made.GetStyle() & WS_BORDER);
  EXPECT_TRUE(made.DestroyWindow());
  EXPECT_EQ(made.destroyed, 1);
  EXPECT_EQ(made.m_hWnd, nullptr);
}

// The self-deleting window: a handler destroys the window and the object
// deletes itself when the window is gone.
class SelfDeleting : public CWnd {
 public:
  // The counter lives outside the object, so it can still be read after the delete.
  explicit SelfDeleting(int* deleted) : m_deleted(deleted) {}
  ~SelfDeleting() override { ++*m_deleted; }

 protected:
  // PostNcDestroy runs inside this call, so the object is already deleted when it returns and no
  // member may be touched afterwards.
  void OnTimer(UINT_PTR) override { DestroyWindow(); }
  // Needs an object made with new that nobody else deletes.
  void PostNcDestroy() override { delete this; }

 private:
  int* m_deleted;
};

TEST(Mfc, AnObjectMayDeleteItselfInsideItsHandler) {
  RegisterOwn();
  int deleted = 0;
  auto* wnd = new SelfDeleting(&deleted);
  ASSERT_TRUE(wnd->CreateEx(0, "MfcOwn", "self", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Copied out first, because wnd dangles once the timer message has been handled.
  const HWND hwnd = wnd->m_hWnd;
  // Sent directly, so no real timer is needed. The 0 is the handler's own answer; OwnProc's 55
  // would mean the message had gone on to the default.
  EXPECT_EQ(SendMessage(hwnd, WM_TIMER, 1, 0), 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(deleted, 1);
}

}  // namespace
