// The theming and hyperlink helpers: the unthemed path of CTheme, a
// hyperlink's set-up, colours and click, how it opens an address (the
// desktop's opener, else the registry's ".htm" command, never a shell), the
// error texts it shows, and the caption preview.
#include <gtest/gtest.h>

#include <zortest/box_recorder.h>
#include <zortest/temp_dir.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "CAcctCaptionPreview.h"
#include "CHyperLink.h"
#include "CTheme.h"
#include "ui/cursor.h"
#include "ui/driver.h"
#include "win/registry.h"

namespace {

// Exercises the theming wrapper, the hyperlink control and the caption preview through live
// windows, then reads back their state, the arguments a launched program received, the recorded
// message boxes and rendered pixels. LinkHost supplies the dialog whose static a link takes over,
// and RecordingProgram plays the program that opens an address. The HyperLink fixture replaces
// PATH before each of its tests, so an opener is found there only if the test puts one in the
// temporary bin directory. Tests with windows create the host first, attach the link or preview
// next, and destroy the host when done.
TEST(Theme, WithoutAVisualStylesLibraryNothingIsThemedAndEveryHelperFallsBack) {
  EXPECT_FALSE(CTheme::IsThemingSupported());
  EXPECT_FALSE(CTheme::IsComCtl6Plus());
  EXPECT_FALSE(CTheme::IsAppThemed());
  CTheme theme;
  EXPECT_EQ(theme.OpenThemeData(nullptr, L"WINDOW"), nullptr);
  EXPECT_FALSE(theme.IsThemeOpen());
  EXPECT_FALSE(theme.IsLuna());
  EXPECT_EQ(theme.CloseThemeData(), S_FALSE) << "nothing was open";
  COLORREF colour = 0;
  LOGFONT font{};
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(theme.GetThemeColor(1, 0, 3801, &colour), E_HANDLE);
  EXPECT_EQ(theme.GetThemeSysFont(802, &font), E_HANDLE);
  EXPECT_EQ(theme.DrawThemeBackground(nullptr, 1, 1, &rect, nullptr), E_HANDLE);
}

// A dialog holding one static to make a link of.
class LinkHost : public CDialog {
 public:
  // Template gives the static this id and SubclassDlgItem looks it up by the same id, so both have
  // to use this constant.
  static constexpr int kLink = 214;
  explicit LinkHost(const char* text) : CDialog(Template(text)) {}
  // Made and shown, so that a user can reach its controls.
  BOOL Create() {
    // A dialog that could not be made is reported without ShowWindow being called on it.
    if (!CDialog::Create()) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
  }
  // Static because the constructor calls it to build the argument of the base class, before the
  // LinkHost object itself is complete.
  static ZorDialogTemplate Template(const char* text) {
    ZorDialogTemplate t{900, "Links", 200, 60, {}};
    ZorControlTemplate link{};
    link.kind = ZorControlKind::Static;
    link.id = kLink;
    link.text = text;
    link.x = 10, link.y = 10, link.cx = 150, link.cy = 10;
    t.controls.push_back(link);
    return t;
  }
};

// A program on PATH that writes its arguments, one a line, to a file.
class RecordingProgram {
 public:
  // The name is relative to the temporary directory: "browser" becomes dir/browser and records to
  // dir/browser.args. A name with a folder, such as "bin/xdg-open", needs that folder to exist
  // already.
  RecordingProgram(const zortest::TempDir& dir, const std::string& name) : m_out(dir / (name + ".args")) {
    m_path = dir / name;
    std::ofstream script(m_path);
    // The arguments go to a .part file that is renamed once complete, so Arguments cannot find the
    // final name and read half a list. The quoted "$@" keeps an argument with spaces whole. mv is
    // given by its full path because the fixture's PATH does not reach /bin.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_out << ".part'\n/bin/mv '" << m_out
           << ".part' '" << m_out << "'\n";
    // Flushes the script before anything starts it; Linux also refuses to execute a file that is
    // still open for writing.
    script.close();
    // A file made by ofstream has no execute permission, so it could not be started without this.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
  }
  const std::string& path() const { return m_path; }
  // The arguments it was started with (empty when it did not run within the bound).
  std::vector<std::string> Arguments() const {
    // The program runs as its own process and may finish after the call that started it has
    // returned, hence the wait. The steady clock keeps the 20 seconds unaffected by changes to the
    // system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(m_out) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> args;
    // If the file never appeared, the open fails and the loop does not run. A program started
    // without arguments gives the same empty list, so that result alone does not tell the two
    // apart.
    std::ifstream in(m_out);
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
  }

 private:
  std::string m_path, m_out;
};

class HyperLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // A PATH holding only what the test puts there: no desktop opener unless asked.
    setenv("PATH", (dir.path() + "/bin").c_str(), 1);
    // RecordingProgram writes bin/xdg-open with ofstream, which does not create missing
    // directories.
    std::filesystem::create_directories(dir / "bin");
  }
  // Writes to the current user's classes, which need no administrator rights on Windows. It
  // returns void because ASSERT_EQ requires that; a failed assertion leaves this helper but not
  // the calling test.
  static void SetClassesRoot(const std::string& key, const std::string& value) {
    HKEY hkey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, ("Software\\Classes\\" + key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &hkey, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value includes its terminating null: "zorhtmlfile" has 11 characters
    // and is stored as 12 bytes.
    RegSetValueExA(hkey, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(hkey);
  }
  zortest::TempDir dir;
  zortest::BoxRecorder boxes;
};

TEST_F(HyperLink, ALinkWithoutAnAddressOpensItsOwnTextAndAnEmptyLinkShowsItsAddress) {
  LinkHost host("www.corvintal.example");
  ASSERT_TRUE(host.Create());
  CHyperLink link;
  ASSERT_TRUE(link.SubclassDlgItem(LinkHost::kLink, &host));
  // SetURL was not called, so the address comes from the text the static had when it was
  // subclassed.
  EXPECT_EQ(link.GetURL(), "www.corvintal.example");
  EXPECT_TRUE(link.GetStyle() & SS_NOTIFY) << "the static reports clicks";
  LOGFONT lf{};
  ASSERT_TRUE(link.GetFont());
  link.GetFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfUnderline, 1);
  CRect rect;
  link.GetWindowRect(&rect);
  // The bound of 300 is twice the cx of 150 that Template gives the static, so the two numbers
  // belong together.
  EXPECT_LT(rect.Width(), 150 * 2) << "sized to its text";
  host.DestroyWindow();

  LinkHost empty("");
  ASSERT_TRUE(empty.Create());
  CHyperLink named;
  named.SetURL("https://corvintal.example/help");
  ASSERT_TRUE(named.SubclassDlgItem(LinkHost::kLink, &empty));
  EXPECT_EQ(named.GetWindowText(), "https://corvintal.example/help");
  empty.DestroyWindow();
}

TEST_F(HyperLink, ColoursFollowHoverAndVisitAndTheHighlightOnlyWhenSetAgain) {
  LinkHost host("link");
  ASSERT_TRUE(host.Create());
  CHyperLink link;
  ASSERT_TRUE(link.SubclassDlgItem(LinkHost::kLink, &host));
  EXPECT_EQ(link.GetTextColour(), RGB(0, 0, 238));
  // Kept both to compare with and to put back at the end, since the system colour is shared beyond
  // this link.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  link.SetColours(RGB(1, 2, 3), RGB(4, 5, 6));
  EXPECT_EQ(link.GetHoverColour(), highlight);
  ZorSetSysColor(COLOR_HIGHLIGHT, RGB(200, 0, 0));
  EXPECT_EQ(link.GetHoverColour(), highlight) << "kept until SetColours is called again";
  // As a COLORREF, -1 is 0xFFFFFFFF. RGB() leaves the top byte zero, so no real colour collides
  // with this request for the current highlight.
  link.SetColours(RGB(1, 2, 3), RGB(4, 5, 6), static_cast<COLORREF>(-1));
  EXPECT_EQ(link.GetHoverColour(), RGB(200, 0, 0));
  ZorSetSysColor(COLOR_HIGHLIGHT, highlight);

  // Coordinates are relative to the link: (2, 2) lies inside it and (-5, -5) outside. While the
  // pointer is over it, the hover colour takes precedence over the link colour.
  EXPECT_TRUE(zorui::MouseMove(link, {2, 2}));
  EXPECT_TRUE(link.IsOverControl());
  EXPECT_EQ(link.GetTextColour(), RGB(200, 0, 0));
  EXPECT_TRUE(zorui::MouseMove(link, {-5, -5}));
  EXPECT_FALSE(link.IsOverControl());
  EXPECT_EQ(link.GetTextColour(), RGB(1, 2, 3));
  link.SetVisited();
  EXPECT_EQ(link.GetTextColour(), RGB(4, 5, 6));
  host.DestroyWindow();
}

TEST_F(HyperLink, ShowsTheHandUnlessACursorIsSetForIt) {
  LinkHost host("link");
  ASSERT_TRUE(host.Create());
  LinkHost other("other");
  ASSERT_TRUE(other.Create());
  const HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  CHyperLink early, link;
  early.SetLinkCursor(cross);
  ASSERT_TRUE(early.SubclassDlgItem(LinkHost::kLink, &other));
  EXPECT_EQ(early.GetLinkCursor(), cross) << "a cursor set before the link has its window stays";
  other.DestroyWindow();
  ASSERT_TRUE(link.SubclassDlgItem(LinkHost::kLink, &host));
  // Clears the cursor first, so one left by an earlier call cannot make the check pass, then
  // returns the id of whatever the link's WM_SETCURSOR handling shows.
  const auto shown = [&] {
    SetCursor(nullptr);
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high
    // word: 0x0200 and 1 make 0x02000001.
    const LPARAM over = static_cast<LPARAM>((static_cast<uint32_t>(WM_MOUSEMOVE) << 16) | HTCLIENT);
    EXPECT_TRUE(SendMessage(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd), over));
    return ZorCursorId(GetCursor());
  };
  EXPECT_EQ(shown(), ZorCursorId(LoadCursor(nullptr, IDC_HAND)));
  link.SetLinkCursor(cross);
  EXPECT_EQ(shown(), ZorCursorId(cross));
  link.SetLinkCursor(nullptr);
  EXPECT_EQ(shown(), ZorCursorId(LoadCursor(nullptr, IDC_HAND))) << "none set: the hand again";
  host.DestroyWindow();
}

TEST_F(HyperLink, AClickOpensTheAddressWithTheDesktopOpenerAsOneArgument) {
  RecordingProgram opener(dir, "bin/xdg-open");
  LinkHost host("x");
  ASSERT_TRUE(host.Create());
  CHyperLink link;
  // The space, quotes, semicolon and $(...) would each be altered or acted on by a shell, so an
  // unchanged single argument shows that none took part.
  const std::string address = "https://corvintal.example/a b?x=\"1\";$(touch nope)";
  link.SetURL(address);
  ASSERT_TRUE(link.SubclassDlgItem(LinkHost::kLink, &host));
  ASSERT_TRUE(zorui::Click(link));
  EXPECT_EQ(opener.Arguments(), (std::vector<std::string>{address}));
  EXPECT_TRUE(link.GetVisited());
  EXPECT_TRUE(boxes.Texts().empty());
  // Checked after Arguments has waited for the opener, when a command hidden in the address would
  // have had its chance to create the file.
  EXPECT_FALSE(std::filesystem::exists("nope"));
  host.DestroyWindow();
}

TEST_F(HyperLink, WithoutADesktopOpenerTheHtmCommandOfTheRegistryOpensTheAddress) {
  // Placed beside bin rather than in it, so it is reached through the full path in the registry
  // and not through PATH.
  RecordingProgram browser(dir, "browser");
  // The lookup takes two steps: the extension names a class, and that class's shell\open\command
  // holds the command line.
  SetClassesRoot(".htm", "zorhtmlfile");
  SetClassesRoot("zorhtmlfile\\shell\\open\\command", "\"" + browser.path() + "\" -new \"%1\"");
  const uintptr_t result = reinterpret_cast<uintptr_t>(CHyperLink::GotoURL("www.corvintal.example/x y", SW_SHOW));
  // Follows the ShellExecute convention, where a result above 32 means success and lower values
  // are error codes.
  EXPECT_GT(result, 32u);
  EXPECT_EQ(browser.Arguments(), (std::vector<std::string>{"-new", "www.corvintal.example/x y"}));
}

TEST(HyperLinkCommand, TheAddressTakesThePlaceholderOrIsAppendedAndIsAlwaysOneWord) {
  struct Case {
    const char* command;
    std::vector<std::string> words;
  };
  const std::string url = "http://a.example/?q=1 2";
  for (const Case& c : {Case{"\"/opt/web browser/run\" \"%1\"", {"/opt/web browser/run", url}},
                        Case{"/usr/bin/web %1", {"/usr/bin/web", url}},
                        Case{"/usr/bin/web --url=%1 -x", {"/usr/bin/web", "--url=" + url, "-x"}},
                        Case{"/usr/bin/web -new", {"/usr/bin/web", "-new", url}},
                        Case{"  /usr/bin/web  ", {"/usr/bin/web", url}},
                        Case{"%1", {"%1", url}}}) {
    EXPECT_EQ(CHyperLink::CommandForDocument(c.command, url), c.words) << c.command;
  }
  EXPECT_TRUE(CHyperLink::CommandForDocument("", url).empty());
}

TEST_F(HyperLink, AFailedOpenWithNoHtmAssociationBeepsAndExplainsError31) {
  LinkHost host("www.corvintal.example");
  ASSERT_TRUE(host.Create());
  CHyperLink link;
  ASSERT_TRUE(link.SubclassDlgItem(LinkHost::kLink, &host));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(CHyperLink::GotoURL("www.corvintal.example", SW_SHOW)), 31u);
  ASSERT_TRUE(zorui::Click(link));
  // Exactly one text is expected although the address was tried twice: GotoURL only returns its
  // code, and the box comes from the click.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unable to open hyperlink:\n\nThere is no application "
                                                      "associated\nwith the given filename extension."}));
  // Only an open that succeeds marks the link visited, as the desktop opener test shows.
  EXPECT_FALSE(link.GetVisited());
  host.DestroyWindow();
}

TEST(HyperLinkErrors, EachErrorHasItsTextAndOthersTheirNumber) {
  EXPECT_EQ(CHyperLink::ErrorText(0), "The operating system is out\nof memory or resources.");
  EXPECT_EQ(CHyperLink::ErrorText(2), "The specified file was not found.");
  EXPECT_EQ(CHyperLink::ErrorText(26), "A sharing violation occurred. ");
  EXPECT_EQ(CHyperLink::ErrorText(30),
            "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
  EXPECT_EQ(CHyperLink::ErrorText(32), "The specified dynamic-link library was not found.");
  // Codes without a text of their own, negative ones included, are shown as a signed decimal
  // number.
  EXPECT_EQ(CHyperLink::ErrorText(99), "Unknown Error (99) occurred.");
  EXPECT_EQ(CHyperLink::ErrorText(-4), "Unknown Error (-4) occurred.");
}

TEST(CaptionPreview, DrawsTheCaptionTextActiveWhileEnabled) {
  LinkHost host("");
  ASSERT_TRUE(host.Create());
  CAcctCaptionPreview preview;
  ASSERT_TRUE(preview.Create(CRect(4, 30, 304, 50), &host, 300));
  EXPECT_EQ(preview.GetClassName(), CAcctCaptionPreview::kClassName);
  preview.SetCaption("ACCT 1;2;3;4 - Margin");
  EXPECT_EQ(preview.GetCaption(), "ACCT 1;2;3;4 - Margin");
  // Rendered before EnableWindow(FALSE), so the two images differ in the preview's enabled state.
  std::shared_ptr<ZorImage> active = ZorRenderWindow(host);
  preview.EnableWindow(FALSE);
  std::shared_ptr<ZorImage> inactive = ZorRenderWindow(host);
  ASSERT_TRUE(active && inactive);
  // The caption bar's colour at its left end differs between the two states.
  CRect rect;
  preview.GetWindowRect(&rect);
  host.ScreenToClient(&rect);
  CRect hostWindow, hostClient;
  host.GetWindowRect(&hostWindow);
  host.GetClientRect(&hostClient);
  // Two pixels in from the preview's corner, at the left end of the bar and away from its outer
  // edge.
  POINT at{rect.left + 2, rect.top + 2};
  host.ClientToScreen(&at);
  // The image starts at the host's window corner, not its client area, so the point goes from
  // client to screen to window. With the window at (100, 100) and the client origin at (103, 122),
  // client point (6, 32) is screen (109, 154) and pixel (9, 54).
  at.x -= hostWindow.left, at.y -= hostWindow.top;
  EXPECT_NE(active->Pixel(at.x, at.y), inactive->Pixel(at.x, at.y));
  host.DestroyWindow();
}

}  // namespace
