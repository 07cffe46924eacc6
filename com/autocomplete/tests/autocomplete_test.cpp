// Symbol auto-completion as a trader meets it: the list of recent symbols
// in the user's settings (read at the start, written back in order with
// nothing stale left behind), and a symbol edit of the window layer that,
// attached to it, drops down the matching symbols as the user types, which
// the keys and the mouse pick from (seen through the window driver and in a
// picture); calls from other threads, and a send that times out.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "CAutoCompleteTarget.h"
#include "CZorAutoComplete.h"
#include <zortest/control_host.h>
#include <zortest/signal.h>
#include <zortest/temp_dir.h>
#include "ui/autocomplete.h"
#include "ui/dc.h"
#include "ui/driver.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

namespace {

constexpr const char* kList = "SymbolAutoComplete";
constexpr const char* kPath = "Software\\Ravelin\\ZOR Corvintal\\SettingsGlobal\\SymbolAutoComplete";
constexpr LONG kSuggest = ACO_AUTOSUGGEST | ACO_UPDOWNKEYDROPSLIST;

LONG Handle(HWND hwnd) { return static_cast<LONG>(reinterpret_cast<intptr_t>(hwnd)); }

class AutoComplete : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  }
  void TearDown() override {
    CAutoCompleteTarget::s_sendTimeoutMs = 10000;
    CoUninitialize();
  }
  // A list of the user's settings, the stored values given first.
  static CComPtr<IZorAutoComplete> List(const std::vector<std::string>& stored, LONG limit = 50) {
    CRegistry key;
    EXPECT_TRUE(key.Create(HKEY_CURRENT_USER, kPath));
    for (size_t i = 0; i < stored.size(); ++i)
      if (!stored[i].empty()) key.SetString(("Item" + std::to_string(i)).c_str(), stored[i].c_str());
    CComObject<CZorAutoComplete>* made = nullptr;
    EXPECT_EQ(CComObject<CZorAutoComplete>::CreateInstance(&made), S_OK);
    CComPtr<IZorAutoComplete> list(made);
    EXPECT_EQ(made->Init(acSymbols, CComBSTR(kList), limit), S_OK);
    return list;
  }
  static CZorAutoComplete* Of(IZorAutoComplete* list) { return static_cast<CZorAutoComplete*>(list); }
  static std::vector<std::string> Stored() {
    CRegistry key;
    std::vector<std::string> out;
    if (!key.Open(HKEY_CURRENT_USER, kPath)) return out;
    std::string value;
    for (int i = 0; i < 60; ++i)
      out.push_back(key.GetString(("Item" + std::to_string(i)).c_str(), value) ? value : "-");
    while (!out.empty() && out.back() == "-") out.pop_back();
    return out;
  }

  zortest::TempDir dir;
};

// A symbol edit in a shown window of this thread, attached to a list.
class SymbolEdit : public AutoComplete {
 protected:
  void SetUp() override {
    AutoComplete::SetUp();
    host = std::make_unique<zortest::ControlHost>();
    edit = host->Make(WC_EDIT, ES_UPPERCASE | WS_BORDER, 234, "", RECT{20, 20, 180, 42});
    ShowWindow(host->hwnd, SW_SHOW);
    // Added oldest first: the list holds the newest first.
    list = List({});
    for (const char* symbol : {"MSFT", "INTC", "IBKR", "IBM", "AAPL"}) list->AddItem(CComBSTR(symbol));
    ASSERT_EQ(list->Attach(Handle(edit), kSuggest), S_OK);
  }
  void TearDown() override {
    host.reset();  // the edit and its target go with it
    list.Release();
    AutoComplete::TearDown();
  }
  // The drop-down of this thread as the driver sees it: its rows and the
  // one highlighted; none when it is not shown.
  struct Shown {
    HWND window = nullptr, rows = nullptr;
    std::vector<std::string> items;
    int highlighted = -1;
  };
  static Shown DropDown() {
    Shown s;
    for (HWND top : zorui::TopLevelWindows())
      if (ZorGetClassName(top) == ZOR_AUTOSUGGEST_CLASS) s.window = top;
    if (!s.window) return s;
    for (const ZorWindowState& w : zorui::Snapshot(s.window)) {
      if (w.className != WC_LISTVIEW) continue;
      s.rows = w.hwnd;
      s.items = w.items;
      s.highlighted = w.selection;
    }
    return s;
  }

  std::unique_ptr<zortest::ControlHost> host;
  HWND edit = nullptr;
  CComPtr<IZorAutoComplete> list;
};

using Items = std::vector<std::string>;

TEST_F(AutoComplete, TheListKeepsTheNewestFirstWithinItsLimit) {
  struct Row {
    const char* name;
    Items stored;
    LONG limit;
    std::vector<const char*> added, removed;
    Items items;
  } rows[] = {
      {"read until the first gap", {"IBM", "MSFT", "", "INTC"}, 50, {}, {}, {"IBM", "MSFT"}},
      {"read up to the limit", {"A", "B", "C", "D"}, 3, {}, {}, {"A", "B", "C"}},
      {"a new one goes first", {"IBM"}, 50, {"MSFT"}, {}, {"MSFT", "IBM"}},
      {"a listed one moves first", {"IBM", "MSFT", "INTC"}, 50, {"INTC"}, {}, {"INTC", "IBM", "MSFT"}},
      {"the oldest goes at the limit", {"A", "B", "C"}, 3, {"D"}, {}, {"D", "A", "B"}},
      {"an empty text changes nothing", {"A"}, 50, {""}, {}, {"A"}},
      {"removal is exact", {"IBM", "MSFT"}, 50, {}, {"ibm", "MSFT"}, {"IBM"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RegDeleteTreeA(HKEY_CURRENT_USER, kPath);
    CComPtr<IZorAutoComplete> list = List(r.stored, r.limit);
    for (const char* text : r.added) EXPECT_EQ(list->AddItem(CComBSTR(text)), S_OK);
    for (const char* text : r.removed) EXPECT_EQ(list->RemoveItem(CComBSTR(text)), S_OK);
    EXPECT_EQ(Of(list)->Items(), r.items);
  }
}

TEST_F(AutoComplete, TheListGoesBackToTheSettingsWithNothingStaleAbove) {
  {
    CComPtr<IZorAutoComplete> list = List({"AAPL", "IBM", "MSFT", "INTC", "ORCL"});
    list->RemoveItem(CComBSTR("MSFT"));
    list->RemoveItem(CComBSTR("ORCL"));
    list->AddItem(CComBSTR("GE"));
  }
  EXPECT_EQ(Stored(), (Items{"GE", "AAPL", "IBM", "INTC"})) << "Item4 of the longer list is gone";
  // The next session reads what this one left.
  CComPtr<IZorAutoComplete> again = List({});
  EXPECT_EQ(Of(again)->Items(), (Items{"GE", "AAPL", "IBM", "INTC"}));
}

TEST_F(SymbolEdit, TypingDropsDownTheMatchesInTheListsOrder) {
  struct Row {
    const char* typed;
    Items shown;  // empty: no drop-down
  } rows[] = {
      {"I", {"IBM", "IBKR", "INTC"}},
      {"IB", {"IBM", "IBKR"}},
      {"ib", {"IBM", "IBKR"}},  // the edit is upper case; matching ignores case anyway
      {"IBM", {"IBM"}},
      {"IBMX", {}},
      {"A", {"AAPL"}},
      {"", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    ASSERT_TRUE(zorui::Type(edit, r.typed));
    const Shown shown = DropDown();
    EXPECT_EQ(shown.items, r.shown);
    EXPECT_EQ(shown.window != nullptr, !r.shown.empty());
    EXPECT_EQ(shown.highlighted, -1);
    if (shown.window) {
      RECT e, d;
      GetWindowRect(edit, &e);
      GetWindowRect(shown.window, &d);
      EXPECT_EQ(d.left, e.left);
      EXPECT_EQ(d.top, e.bottom) << "right below the edit";
      EXPECT_EQ(GetActiveWindow(), host->hwnd) << "the drop-down takes no activation";
      EXPECT_EQ(GetFocus(), edit);
    }
  }
}

TEST_F(SymbolEdit, TheKeysMoveThroughTheMatchesAndPickOne) {
  ASSERT_TRUE(zorui::Type(edit, "I"));
  struct Step {
    UINT key;
    const char* text;
    int highlighted;  // -2: the drop-down is gone
  } steps[] = {
      {VK_DOWN, "IBM", 0},    {VK_DOWN, "IBKR", 1}, {VK_DOWN, "INTC", 2}, {VK_DOWN, "I", -1},
      {VK_UP, "INTC", 2},     {VK_UP, "IBKR", 1},   {VK_RETURN, "IBKR", -2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    ASSERT_TRUE(zorui::Key(s.key));
    EXPECT_EQ(ZorGetWindowText(edit), s.text);
    const Shown shown = DropDown();
    if (s.highlighted == -2) {
      EXPECT_EQ(shown.window, nullptr);
    } else {
      EXPECT_EQ(shown.highlighted, s.highlighted);
    }
  }
  DWORD from = 0, to = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 4u);
  EXPECT_EQ(to, 4u) << "the caret after the chosen symbol";

  // Escape goes back to what was typed.
  ASSERT_TRUE(zorui::Type(edit, "IB"));
  ASSERT_TRUE(zorui::Key(VK_DOWN));
  EXPECT_EQ(ZorGetWindowText(edit), "IBM");
  ASSERT_TRUE(zorui::Key(VK_ESCAPE));
  EXPECT_EQ(ZorGetWindowText(edit), "IB");
  EXPECT_EQ(DropDown().window, nullptr);

  // Down opens the whole list in an empty edit.
  ASSERT_TRUE(zorui::Type(edit, ""));
  ASSERT_TRUE(zorui::Key(VK_DOWN));
  EXPECT_EQ(DropDown().items, (Items{"AAPL", "IBM", "IBKR", "INTC", "MSFT"}));
  // Leaving the edit closes it.
  HWND other = host->Make(WC_EDIT, 0, 235, "", RECT{20, 60, 180, 82});
  SetFocus(other);
  EXPECT_EQ(DropDown().window, nullptr);
}

TEST_F(SymbolEdit, AClickOnAMatchPicksItAndTheEditKeepsTheFocus) {
  ASSERT_TRUE(zorui::Type(edit, "I"));
  const Shown shown = DropDown();
  ASSERT_TRUE(shown.rows);
  RECT row{};
  ASSERT_TRUE(SendMessage(shown.rows, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
  ASSERT_TRUE(zorui::ClickAt(shown.rows, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2}));
  EXPECT_EQ(ZorGetWindowText(edit), "INTC");
  EXPECT_EQ(DropDown().window, nullptr);
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(SymbolEdit, DeleteOnAHighlightedMatchTakesItOffTheListAndCloses) {
  ASSERT_TRUE(zorui::Type(edit, "IB"));
  ASSERT_TRUE(zorui::Key(VK_DOWN));
  ASSERT_TRUE(zorui::Key(VK_DOWN));  // IBKR
  ASSERT_TRUE(zorui::Key(VK_DELETE));
  EXPECT_EQ(Of(list)->Items(), (Items{"AAPL", "IBM", "INTC", "MSFT"}));
  EXPECT_EQ(DropDown().items, (Items{"IBM"})) << "the drop-down follows the list";
  zorui::Pump();  // the posted Escape
  EXPECT_EQ(DropDown().window, nullptr);
  // Without a drop-down, Delete is the edit's.
  ASSERT_TRUE(zorui::Type(edit, "GE"));
  SendMessage(edit, EM_SETSEL, 0, 0);
  ASSERT_TRUE(zorui::Key(VK_DELETE));
  EXPECT_EQ(ZorGetWindowText(edit), "E");
  EXPECT_EQ(Of(list)->Items().size(), 4u);
}

TEST_F(SymbolEdit, TheDropDownIsPicturedBelowItsEdit) {
  ASSERT_TRUE(zorui::Type(edit, "I"));
  ASSERT_TRUE(zorui::Key(VK_DOWN));
  const Shown shown = DropDown();
  ASSERT_TRUE(shown.window);
  std::filesystem::create_directories(ZOR_SNAPSHOT_DIR);
  const std::string window = std::string(ZOR_SNAPSHOT_DIR) + "/autocomplete-edit.png";
  const std::string dropDown = std::string(ZOR_SNAPSHOT_DIR) + "/autocomplete-dropdown.png";
  ASSERT_TRUE(zorui::Render(host->hwnd, window));
  ASSERT_TRUE(zorui::Render(shown.window, dropDown));
  const auto picture = ZorImage::FromPngFile(dropDown);
  ASSERT_TRUE(picture);
  RECT d;
  GetWindowRect(shown.window, &d);
  EXPECT_EQ(picture->Size().cx, d.right - d.left);
  EXPECT_EQ(picture->Size().cy, d.bottom - d.top);
  // The highlighted first row stands out from the rows below it.
  RECT first{};
  SendMessage(shown.rows, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  // (Inside the drop-down's one-pixel border.)
  const uint32_t highlight = picture->Pixel(d.right - d.left - 6, 1 + first.top + 2);
  const uint32_t plain = picture->Pixel(d.right - d.left - 6, 1 + first.bottom + (first.bottom - first.top) / 2);
  EXPECT_NE(highlight, plain);
}

TEST_F(SymbolEdit, AttachingAgainChangesNothingAndTheOptionsTravelToTheEditsThread) {
  EXPECT_EQ(list->Attach(Handle(edit), ACO_NONE), S_OK);
  LONG options = -1;
  EXPECT_EQ(list->GetOptions(Handle(edit), &options), S_OK);
  EXPECT_EQ(options, kSuggest) << "as first attached";
  HWND never = host->Make(WC_EDIT, 0, 236);
  EXPECT_EQ(list->GetOptions(Handle(never), &options), E_FAIL);
  EXPECT_EQ(options, 0);
  EXPECT_EQ(list->SetOptions(Handle(never), kSuggest), E_FAIL);
  HWND gone = host->Make(WC_EDIT, 0, 237);
  DestroyWindow(gone);
  for (auto call : {0, 1, 2}) {
    SCOPED_TRACE(call);
    const HRESULT hr = call == 0   ? list->Attach(Handle(gone), kSuggest)
                       : call == 1 ? list->GetOptions(Handle(gone), &options)
                                   : list->SetOptions(Handle(gone), kSuggest);
    EXPECT_EQ(hr, OLE_E_INVALIDHWND);
  }
  // From another thread while this one pumps: the calls run here.
  HRESULT set = E_UNEXPECTED, got = E_UNEXPECTED;
  LONG after = 0;
  std::atomic<bool> done{false};
  std::thread caller([&] {
    set = list->SetOptions(Handle(edit), ACO_AUTOSUGGEST | ACO_AUTOAPPEND);
    got = list->GetOptions(Handle(edit), &after);
    list->AddItem(CComBSTR("IBMX"));
    done = true;
  });
  EXPECT_TRUE(zorui::PumpUntil([&] { return done.load(); }, std::chrono::seconds(10)));
  caller.join();
  EXPECT_EQ(set, S_OK);
  EXPECT_EQ(got, S_OK);
  EXPECT_EQ(after, static_cast<LONG>(ACO_AUTOSUGGEST | ACO_AUTOAPPEND));
  // Typing now completes the text with the first match.
  ASSERT_TRUE(zorui::Type(edit, "IB"));
  EXPECT_EQ(ZorGetWindowText(edit), "IBMX");
  DWORD from = 0, to = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 2u);
  EXPECT_EQ(to, 4u) << "the added part selected";
}

// The window's thread does not pump while a send waits for it: the send
// gives up within its bound and its reply, should the message still run,
// lands nowhere.
TEST_F(SymbolEdit, ASendThatTimesOutReportsTheFailure) {
  CAutoCompleteTarget::s_sendTimeoutMs = 100;
  HRESULT got = S_OK;
  LONG options = -1;
  std::thread caller([&] { got = list->GetOptions(Handle(edit), &options); });
  caller.join();  // this thread never pumped meanwhile
  EXPECT_EQ(got, HRESULT_FROM_WIN32(ERROR_TIMEOUT));
  EXPECT_EQ(options, 0);
  zorui::Pump();  // nothing of the withdrawn send is left to run
  CAutoCompleteTarget::s_sendTimeoutMs = 10000;
  EXPECT_EQ(list->GetOptions(Handle(edit), &options), S_OK);
  EXPECT_EQ(options, kSuggest);
}

}  // namespace
