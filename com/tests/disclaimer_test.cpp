// The disclaimer page host over the recording browser: the page resource
// and what a reader sees of it, "app:" links that become commands instead
// of navigations, the page recoloured with the system colours, the control
// sites the module's manager gives, and the document host UI handler.
#include <gtest/gtest.h>

#include "CHtmlDisclaimer.h"
#include "CMyManager.h"
#include "DisclaimerPage.h"
#include "ui/driver.h"
#include "win/process.h"
#include "win/resource.h"

namespace {

// A small dialog with one placeholder frame hosts the disclaimer page, and the tests drive it
// through a browser that logs its navigations with their address and whether they were loaded or
// cancelled. The fixture registers the page resource, creates the dialog and then swaps the frame
// for the page, in that order, since the swap needs the dialog's window. Expectations are read
// from the navigation log, the parsed document and the commands noted by a derived page. This id
// ties the frame in the template to the window that replaces it.
constexpr int kPlaceholder = 201;

// A dialog with a placeholder frame for the page.
class PageHost : public CDialog {
 public:
  // Template is static, so it can be called before the base class and this object exist.
  PageHost() : CDialog(Template()) {}
  static ZorDialogTemplate Template() {
    ZorDialogTemplate t{901, "Page", 200, 100, {}};
    ZorControlTemplate frame{};
    frame.kind = ZorControlKind::Frame;
    frame.id = kPlaceholder;
    // Leaves a margin of 5 on all sides of the 200 by 100 dialog: 5 + 190 + 5 across and 5 + 90 +
    // 5 down.
    frame.x = 5, frame.y = 5, frame.cx = 190, frame.cy = 90;
    t.controls.push_back(frame);
    return t;
  }
};

// A disclaimer that notes the commands its links give.
class RecordingDisclaimer : public CHtmlDisclaimer {
 public:
  std::vector<std::string> commands;

 protected:
  // Gets the text after "app:", and only notes it, so a test can click a link without a real
  // command running.
  void OnAppCmd(const char* command) override { commands.push_back(command); }
};

// Finds the module through the address of this function, so the resources added by the tests and
// the path below belong to the same binary.
HMODULE ThisModule() { return ZorModuleOf(reinterpret_cast<const void*>(&ThisModule)); }

std::string ThisModulePath() {
  char path[4096];
  // The returned length, not a terminator, sets the end of the string.
  const DWORD n = ZorGetModulePath(reinterpret_cast<const void*>(&ThisModule), path, sizeof path);
  return std::string(path, n);
}

class Disclaimer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterDisclaimerPage(ThisModule()));
    ASSERT_TRUE(host.Create());
    ASSERT_TRUE(page.CreateFromStatic(kPlaceholder, &host));
  }
  void TearDown() override {
    // Destroying the dialog takes the page's window with it while both C++ objects still exist.
    host.DestroyWindow();
    // The system colours outlast the fixture, so the three that a test changes are put back or
    // they would show in later tests.
    for (int index : {COLOR_WINDOW, COLOR_APPWORKSPACE, COLOR_BTNFACE}) ZorSetSysColor(index, saved[index]);
  }
  // The last colour index is itself valid, hence the extra element and the inclusive loop in the
  // constructor.
  COLORREF saved[COLOR_GRADIENTINACTIVECAPTION + 1] = {};
  PageHost host;
  RecordingDisclaimer page;

 public:
  // Runs before SetUp and the test body, so the values saved are those from before any change.
  Disclaimer() {
    for (int i = 0; i <= COLOR_GRADIENTINACTIVECAPTION; ++i) saved[i] = GetSysColor(i);
  }
};

TEST_F(Disclaimer, ThePageTakesThePlaceholdersPlaceAndShowsTheDisclaimerText) {
  // The page takes over the frame's id and parent, so the dialog finds it under the same number as
  // before.
  EXPECT_EQ(page.GetDlgCtrlID(), kPlaceholder);
  EXPECT_EQ(page.GetParent()->GetSafeHwnd(), host.GetSafeHwnd());
  EXPECT_EQ(zorui::Find(host, kPlaceholder), page.GetSafeHwnd());
  EXPECT_EQ(ZorGetClassName(page), CHtmlView::kClassName) << "the placeholder frame is gone";
  ASSERT_TRUE(page.LoadFromResource(kDisclaimerPageName));
  ZorWebBrowser* browser = page.GetBrowser();
  ASSERT_TRUE(browser);
  ASSERT_EQ(browser->Navigations().size(), 1u);
  EXPECT_EQ(browser->Navigations()[0].url, "res://" + ThisModulePath() + "/RTDATA-DISCLAIMER.HTM");
  EXPECT_TRUE(browser->Navigations()[0].loaded);
  ZorHtmlDocument* document = page.GetHtmlDocument();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->Title(), "Realtime Data Disclaimer");
  const std::string text = document->VisibleText();
  EXPECT_EQ(text.rfind("Realtime Data Disclaimer", 0), 0u) << text;
  for (const char* condition : {"1. The markets reserve all rights", "5. The data may not be used"})
    EXPECT_NE(text.find(condition), std::string::npos) << condition;
  EXPECT_EQ(text.find("tickerTop"), std::string::npos) << "no script text";
  // The browser fills the view.
  CRect view, control;
  page.GetClientRect(&view);
  GetClientRect(browser->GetSafeHwnd(), &control);
  // Client rectangles start at 0,0, so equality here means equal size.
  EXPECT_EQ(control, view);
  EXPECT_EQ(GetDlgCtrlID(browser->GetSafeHwnd()), static_cast<int>(AFX_IDW_PANE_FIRST));
}

TEST_F(Disclaimer, AnAppLinkIsNotFollowedAndBecomesACommand) {
  static const char kPage[] = "<html><body><a href=\"APP:close\">Close</a> <a href=\"res://nowhere/x.htm\">x</a></body></html>";
  // The size leaves out the terminating null, which is not part of the page.
  ASSERT_TRUE(ZorAddResource(ThisModule(), RT_HTML, "LINKS.HTM", kPage, sizeof kPage - 1));
  ASSERT_TRUE(page.LoadFromResource("LINKS.HTM"));
  ZorWebBrowser* browser = page.GetBrowser();
  // The link is written in upper case: the scheme is matched without regard to case, and what
  // follows the colon becomes the command.
  ASSERT_TRUE(browser->ClickLink("APP:close"));
  EXPECT_EQ(page.commands, (std::vector<std::string>{"close"}));
  // Entry 0 is the page load and entry 1 the click, which is logged although it was cancelled.
  ASSERT_EQ(browser->Navigations().size(), 2u);
  EXPECT_TRUE(browser->Navigations()[1].cancelled);
  EXPECT_EQ(browser->GetLocationURL(), browser->Navigations()[0].url) << "the page stays";
  ASSERT_TRUE(page.GetHtmlDocument());

  // A navigation started from code takes the same route as a click, and the command keeps its
  // space and capitals.
  page.Navigate("app:Open Quotes");
  page.Navigate("res://nowhere/x.htm");
  EXPECT_EQ(page.commands, (std::vector<std::string>{"close", "Open Quotes"}));
  ASSERT_EQ(browser->Navigations().size(), 4u);
  // Two entries from before plus these two make four, so index 3 is the second address. It was let
  // through and failed only because nothing is there.
  EXPECT_FALSE(browser->Navigations()[3].cancelled) << "other addresses proceed";
  EXPECT_FALSE(browser->Navigations()[3].loaded);
}

TEST_F(Disclaimer, ThePageTakesTheSystemColoursWithTwoDigitsPerComponent) {
  // A high-contrast scheme: a black window colour, components below 16.
  ZorSetSysColor(COLOR_WINDOW, RGB(0, 0, 0));
  // Components below 16 show the padding: 1, 10 and 255 must give "#010aff", where unpadded digits
  // would give "1aff".
  ZorSetSysColor(COLOR_APPWORKSPACE, RGB(1, 10, 255));
  ZorSetSysColor(COLOR_BTNFACE, RGB(5, 6, 7));
  ASSERT_TRUE(page.LoadFromResource(kDisclaimerPageName));
  ZorHtmlDocument* document = page.GetHtmlDocument();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->GetBgColor(), "#050607") << "the button face";
  // The window colour becomes the text colour of .outbar, and the workspace colour its background
  // and the text of .lt; .ticker has no colour and stays as it was.
  EXPECT_EQ(document->GetStyleSheetText(0),
            ".outbar { font: bold 9.1pt tahoma; color: '#000000'; text-align: right; background-color: '#010aff'; "
            "height: 18px; }\n"
            ".ticker { font: 8.2pt tahoma; position: absolute; z-index: -5; padding: 10px; letter-spacing: 1;}\n"
            ".lt { font: 7.9pt tahoma; color: '#010aff'; padding: 4px 0px; letter-spacing: 1; }\n");
  // A later change of the scheme recolours the page (the dialog passes it on to its children).
  ZorSetSysColor(COLOR_WINDOW, RGB(255, 255, 255));
  ZorSetSysColor(COLOR_BTNFACE, RGB(0xd4, 0xd0, 0xc8));
  // SendMessage returns after the page has handled the change, so the document already held can be
  // read at once, without a reload.
  page.SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(document->GetBgColor(), "#d4d0c8");
  EXPECT_NE(document->GetStyleSheetText(0).find("color: '#ffffff'"), std::string::npos);
  EXPECT_EQ(page.GetBorderColour(), CHtmlDisclaimer::kNoBorder) << "unthemed: no border of its own";
}

TEST_F(Disclaimer, APageWithoutStyleSheetsKeepsItsTextAndGetsItsBackground) {
  static const char kPlain[] = "<html><body>Plain</body></html>";
  ASSERT_TRUE(ZorAddResource(ThisModule(), RT_HTML, "PLAIN.HTM", kPlain, sizeof kPlain - 1));
  ASSERT_TRUE(page.LoadFromResource("PLAIN.HTM"));
  ZorHtmlDocument* document = page.GetHtmlDocument();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->StyleSheetCount(), 0u);
  // The background is set on the document itself, so it must arrive even when there is no style
  // sheet to rewrite.
  EXPECT_FALSE(document->GetBgColor().empty());
  EXPECT_EQ(document->VisibleText(), "Plain");
}

TEST_F(Disclaimer, TheDisclaimersBrowserGetsTheModulesSiteAndOtherControlsTheStandardOne) {
  ZorWebBrowser* browser = page.GetBrowser();
  ASSERT_TRUE(browser);
  IDocHostUIHandler* handler = browser->HostUIHandler();
  ASSERT_TRUE(handler);
  // S_FALSE tells the browser to go on with its own menu; S_OK, as after the switch below, says
  // the host has dealt with it and nothing is shown.
  EXPECT_EQ(browser->ContextMenu({1, 1}), S_FALSE) << "the browser shows its own menu";
  page.SetContextMenu(FALSE);
  EXPECT_EQ(browser->ContextMenu({1, 1}), S_OK) << "suppressed";
  DOCHOSTUIINFO info{};
  EXPECT_EQ(handler->GetHostInfo(&info), S_OK);
  EXPECT_EQ(handler->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_FALSE);
  EXPECT_EQ(handler->HideUI(), S_OK);
  // For this and the following queries S_FALSE means that the host changes nothing and the browser
  // keeps its default behaviour.
  EXPECT_EQ(handler->TranslateAccelerator(nullptr, nullptr, 0), S_FALSE);
  EXPECT_EQ(handler->GetOptionKeyPath(nullptr, 0), S_FALSE);
  EXPECT_EQ(handler->GetDropTarget(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(handler->TranslateUrl(0, nullptr, nullptr), S_FALSE);
  EXPECT_EQ(handler->FilterDataObject(nullptr, nullptr), S_FALSE);
  // A non-null start value that is never dereferenced; it proves that the call clears the output.
  IDispatch* external = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(handler->GetExternal(&external), S_OK);
  EXPECT_EQ(external, nullptr) << "the view has no automation object";
  IUnknown* unknown = nullptr;
  // Going to IUnknown and back must end at the same handler, as COM identity demands. Each query
  // adds a reference, so both are released below.
  ASSERT_EQ(handler->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  void* again = nullptr;
  EXPECT_EQ(unknown->QueryInterface(IID_IDocHostUIHandler, &again), S_OK) << "the site's own identity";
  EXPECT_EQ(again, handler);
  static_cast<IUnknown*>(again)->Release();
  unknown->Release();

  // A plain browser view gets the standard site: no handler.
  CHtmlCtrl plain;
  // Created in the same dialog under another id, so the difference in site comes from the kind of
  // view and not from its parent.
  ASSERT_TRUE(plain.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 300));
  ASSERT_TRUE(plain.GetBrowser());
  EXPECT_EQ(plain.GetBrowser()->HostUIHandler(), nullptr);
  EXPECT_EQ(plain.GetBrowser()->ContextMenu({1, 1}), S_FALSE);
}

TEST_F(Disclaimer, AMissingPlaceholderOrResourceIsRefused) {
  RecordingDisclaimer other;
  // The template has no control 4242, so there is no rectangle or id to take over and no window is
  // made.
  EXPECT_FALSE(other.CreateFromStatic(4242, &host));
  EXPECT_FALSE(other.GetSafeHwnd());
  // Loading only starts a navigation and so succeeds even for a missing name; the failure shows in
  // the absent document and in the log entry.
  ASSERT_TRUE(page.LoadFromResource("NO-SUCH.HTM"));
  EXPECT_FALSE(page.GetHtmlDocument());
  EXPECT_FALSE(page.GetBrowser()->Navigations().back().loaded);
}

}  // namespace
