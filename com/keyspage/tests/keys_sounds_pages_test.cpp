// The Hotkeys and Sounds pages on the preference sheet: rows, their order
// and buttons, the saved column widths and the header's dividers; the sound
// list's file column, Test and the sound stopped as the page is left.
#include <gtest/gtest.h>

#include <zortest/file_text.h>
#include <zortest/registration.h>

#include <filesystem>

#include "CPrefsPageKeys.h"
#include "CPrefsPageSounds.h"
#include "CZorHotKeys.h"
#include "CZorSounds.h"
#include "manager_here.h"
#include "zorcommon/CFileEditCtrl.h"
#include "prefsheet_fixture.h"
#include "ui/filedlg.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/DataPath.h"
#include "zortest/sound_recorder.h"

namespace {
using zortest::PrefsSheetTest;

// Control ids of the two pages and of the key editor. The pages share the value of kList, which
// lets one test run on either page.
enum : int { kList = 268, kAdd = 266, kEdit = 264, kRemove = 265, kEnableAll = 283, kDisableAll = 284,
             kKeystroke = 280, kSoundsOn = 277, kPath = 355, kTest = 354 };

// Packs a key code: virtual key in the low word, modifiers from bit 16. F2 alone is just 0x71, and
// Alt+B is 0x00040042.
constexpr LONG Code(WORD vk, WORD modifiers) { return static_cast<LONG>(vk | (static_cast<ULONG>(modifiers) << 16)); }
ZorWindowState Item(HWND sheet, int id) { return zorui::State(zortest::PageItem(sheet, id)); }

TEST(KeysPageRules, KeystrokeTextsSortAndColumnWidths) {
  EXPECT_EQ(CPrefsPageKeys::KeystrokeText(Code('K', HOTKEYF_ALT)), "Alt + K");
  // Home and the 7 of the number pad share VK_HOME and differ only in the extended flag: with it
  // the text is Home, without it Num 7.
  EXPECT_EQ(CPrefsPageKeys::KeystrokeText(Code(VK_HOME, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_EXT)),
            "Shift + Ctrl + Home");
  EXPECT_EQ(CPrefsPageKeys::KeystrokeText(Code(VK_HOME, HOTKEYF_ALT)), "Alt + Num 7") << "no extended flag";
  EXPECT_EQ(CPrefsPageKeys::KeystrokeText(Code(0x71, 0)), "F2");
  // Listed in ascending order: no modifier, then "Alt", "Ctrl", "Ctrl + Alt" and "Shift" as text,
  // with A before K inside Alt. The loop asks about each neighbouring pair both ways, so the
  // comparison has to be strict.
  const LONG order[] = {Code(0x71, 0), Code('A', HOTKEYF_ALT), Code('K', HOTKEYF_ALT), Code('A', HOTKEYF_CONTROL),
                        Code('B', HOTKEYF_CONTROL | HOTKEYF_ALT), Code(0x74, HOTKEYF_SHIFT)};
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_TRUE(CPrefsPageKeys::SortsBefore(order[i], order[i + 1])) << i;
    EXPECT_FALSE(CPrefsPageKeys::SortsBefore(order[i + 1], order[i])) << i;
  }
  EXPECT_EQ(CPrefsPageKeys::ParseColumnWidths("80,120,60"), (std::vector<int>{80, 120, 60}));
  // A list that does not hold exactly three numbers gives an empty result, not a partly filled
  // one.
  EXPECT_TRUE(CPrefsPageKeys::ParseColumnWidths("80,120").empty()) << "two numbers are ignored";
  EXPECT_TRUE(CPrefsPageKeys::ParseColumnWidths("80,120,60,5").empty());
  EXPECT_TRUE(CPrefsPageKeys::ParseColumnWidths("").empty());
}

// Answers the key editor: types a keystroke and presses OK.
std::function<void(HWND)> TypeKey(UINT vk, UINT held = 0) {
  // Captures by value, since the returned function runs long after TypeKey has returned.
  return [vk, held](HWND editor) {
    SetFocus(zorui::Find(editor, kKeystroke));
    zorui::Key(vk, held);
    // Closes the editor only if the key was accepted: a refused or duplicate key leaves OK
    // disabled.
    zorui::Click(zorui::Find(editor, IDOK));
  };
}

TEST_F(PrefsSheetTest, HotkeysPageAddsSortsEnablesAndRemovesRows) {
  // One editor script for each press of Add, given out of order to prove the sorting. K and A
  // typed alone become Alt+K and Alt+A; the other two are Shift+F5 (0x74) and F2 (0x71).
  std::vector<std::function<void(HWND)>> editors = {TypeKey('K'), TypeKey('A'), TypeKey(0x74, ZOR_KEY_SHIFT),
                                                    TypeKey(0x71)};
  size_t next = 0;
  struct Buttons {
    bool edit, remove, enableAll, disableAll;
  };
  Buttons empty{}, filled{}, disabled{};
  std::vector<std::string> rows, afterDisable, afterRemove;
  int selectedAfterRemove = -1;
  Run(
      prefsHotKeys,
      [&](HWND sheet) {
        // Captures the enabled state of the four buttons at one moment, so it can be compared
        // before and after each step.
        const auto buttons = [&] {
          return Buttons{Item(sheet, kEdit).enabled, Item(sheet, kRemove).enabled, Item(sheet, kEnableAll).enabled,
                         Item(sheet, kDisableAll).enabled};
        };
        empty = buttons();
        EXPECT_TRUE(Item(sheet, kAdd).enabled);
        // Each press opens the editor, and the second callback of Run answers it before Press
        // returns. By the end of the loop the four keys are in the list.
        for (int i = 0; i < 4; ++i) zortest::Press(sheet, kAdd);
        rows = Item(sheet, kList).items;
        filled = buttons();
        EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-hotkeys", {351}));
        zortest::Press(sheet, kDisableAll);
        afterDisable = Item(sheet, kList).items;
        disabled = buttons();
        // Row 1 is Alt+A in sorted order. With it gone, Alt+K moves up to index 1 and the
        // selection is expected to stay on that index.
        zorui::Select(zortest::PageItem(sheet, kList), 1);
        zortest::Press(sheet, kRemove);
        afterRemove = Item(sheet, kList).items;
        selectedAfterRemove = Item(sheet, kList).selection;
        zortest::Press(sheet, IDCANCEL);
      },
      [&](HWND editor) {
        // The bound check leaves an unexpected extra editor unanswered instead of reading past the
        // end of the scripts.
        if (next < editors.size()) editors[next++](editor);
      });
  EXPECT_FALSE(empty.edit || empty.remove || empty.enableAll || empty.disableAll) << "an empty table";
  ASSERT_EQ(rows.size(), 4u);
  // An item's text is its cells joined by tabs: what precedes the first tab is the keystroke, and
  // what follows the last is the status.
  EXPECT_EQ(rows[0].substr(0, rows[0].find('\t')), "F2");
  EXPECT_EQ(rows[1].substr(0, rows[1].find('\t')), "Alt + A");
  EXPECT_EQ(rows[2].substr(0, rows[2].find('\t')), "Alt + K");
  EXPECT_EQ(rows[3].substr(0, rows[3].find('\t')), "Shift + F5");
  EXPECT_EQ(rows[2].substr(rows[2].rfind('\t') + 1), "Enabled");
  EXPECT_TRUE(filled.edit && filled.remove && filled.disableAll);
  // Enable All is offered only if some key is disabled, and Disable All only if some key is
  // enabled; after Disable All the two change places.
  EXPECT_FALSE(filled.enableAll) << "nothing is disabled";
  for (const std::string& r : afterDisable) EXPECT_EQ(r.substr(r.rfind('\t') + 1), "Disabled");
  EXPECT_TRUE(disabled.enableAll);
  EXPECT_FALSE(disabled.disableAll);
  ASSERT_EQ(afterRemove.size(), 3u);
  EXPECT_EQ(afterRemove[1].substr(0, afterRemove[1].find('\t')), "Alt + K") << "Alt + A went";
  EXPECT_EQ(selectedAfterRemove, 1) << "the row now at the same place";
}

TEST_F(PrefsSheetTest, HotkeysPageKeepsItsColumnWidthsOnlyAsThree) {
  struct Case {
    const char* stored;
    bool used;
  } cases[] = {{"71,133,59", true}, {"71,133", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      // The value has to be stored before the sheet opens, as the page reads it while it is being
      // set up.
      CZorRegistry reg;
      ASSERT_TRUE(reg.Open());
      reg.SetString("HotkeyCols", c.stored);
    }
    int first = 0;
    Run(prefsHotKeys, [&](HWND sheet) {
      // The first column is enough to tell the cases apart: 71 means the stored widths were used,
      // anything else that the page sized the column itself.
      first = static_cast<int>(SendMessage(zortest::PageItem(sheet, kList), LVM_GETCOLUMNWIDTH, 0, 0));
      zortest::Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(first == 71, c.used) << first;
    std::string written;
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    ASSERT_TRUE(reg.GetString("HotkeyCols", written));
    // Closing writes all three widths whatever was read, so the unusable "71,133" is replaced by a
    // full set with two commas. Cancel does not prevent this.
    EXPECT_EQ(std::count(written.begin(), written.end(), ','), 2) << "the widths as the page closed: " << written;
    if (c.used) {
      // Widths that were used come back unchanged, since nothing in the script resized a column.
      EXPECT_EQ(written, c.stored);
    }
  }
}

// A double click on a divider of the list's header (or a pixel or two
// beside it) sizes the column left of it to its heading, as the page sizes
// it first; one on a heading away from a divider changes nothing.
TEST_F(PrefsSheetTest, ADoubleClickOnAHeaderDividerSizesThatColumnToItsHeading) {
  struct Case {
    enumPrefsPage page;
    int columns;
    const char* headings[2];
  } cases[] = {{prefsHotKeys, 3, {"Keystroke", "Description"}}, {prefsSounds, 2, {"Event", "Filename"}}};
  constexpr int kNarrow = 20, kBand = 3;  // the columns' width before; a point down into the header
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headings[0]);
    std::vector<int> missed, first, second;
    int sizedAsHeading[2] = {};
    Run(c.page, [&](HWND sheet) {
      HWND list = zortest::PageItem(sheet, kList);
      // Reads the widths of all columns at once, so each step can also show that the other columns
      // did not move.
      const auto widths = [&] {
        std::vector<int> w;
        for (int i = 0; i < c.columns; ++i) w.push_back(static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, i, 0)));
        return w;
      };
      // With each column 20 wide, the dividers lie at x = 20, 40 and so on, which makes the click
      // positions below easy to compute.
      for (int i = 0; i < c.columns; ++i) SendMessage(list, LVM_SETCOLUMNWIDTH, i, kNarrow);
      // x = 30, ten pixels from the dividers at 20 and 40, must miss both.
      zorui::DoubleClickAt(list, POINT{kNarrow + kNarrow / 2, kBand});  // the middle of the second heading
      missed = widths();
      // x = 18 is two pixels left of the first divider and still counts as on it.
      zorui::DoubleClickAt(list, POINT{kNarrow - 2, kBand});
      first = widths();
      // The first column has grown, so the second divider is now at first[0] + 20; the click lands
      // one pixel to its right and must still size the second column.
      zorui::DoubleClickAt(list, POINT{first[0] + kNarrow + 1, kBand});
      second = widths();
      for (int i = 0; i < 2; ++i) {
        // Asks the list itself for the width that fits the heading and uses that as the reference.
        // It comes last, because it overwrites the widths the clicks produced.
        SendMessage(list, LVM_SETCOLUMNWIDTH, i, LVSCW_AUTOSIZE_USEHEADER);
        sizedAsHeading[i] = widths()[static_cast<size_t>(i)];
      }
      zortest::Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(missed, std::vector<int>(static_cast<size_t>(c.columns), kNarrow)) << "not on a divider";
    ASSERT_EQ(first.size(), static_cast<size_t>(c.columns));
    EXPECT_EQ(first[0], sizedAsHeading[0]);
    EXPECT_GT(first[0], kNarrow);
    EXPECT_EQ(first[1], kNarrow) << "only the column left of the divider";
    ASSERT_EQ(second.size(), static_cast<size_t>(c.columns));
    EXPECT_EQ(second[1], sizedAsHeading[1]);
    EXPECT_GT(second[1], kNarrow);
    EXPECT_EQ(second[0], first[0]);
    // Only the Hotkeys page has a third column, which neither click may change.
    if (c.columns > 2) {
      EXPECT_EQ(second[2], kNarrow);
    }
  }
}

TEST_F(PrefsSheetTest, SoundsPageShowsFilesTestsThemAndStopsOnLeaving) {
  zortest::SoundRecorder recorder;
  const std::string wave = (std::filesystem::current_path() / "fill.wav").string();
  // The file has to exist on disk, or its row would be shown as [Invalid] and Test would stay
  // disabled.
  zortest::SoundRecorder::WriteWave(wave);
  std::vector<std::string> before, after;
  bool testWithoutFile = true, testWithMissing = true, testWithFile = false;
  std::vector<std::string> heardOnTest;
  Run(prefsSounds, [&](HWND sheet) {
    before = Item(sheet, kList).items;
    // Row 0 is selected when the page opens and has no file yet, so Test must be off.
    testWithoutFile = Item(sheet, kTest).enabled;
    zorui::Type(zortest::PageItem(sheet, kPath), "/nowhere/missing.wav");
    zorui::Select(zortest::PageItem(sheet, kList), 5);  // leaving row 0 reads its path back
    zorui::Type(zortest::PageItem(sheet, kPath), wave);
    // Leaving row 5 stores the real file there, and coming back to row 0 loads the missing one:
    // Test is judged by the selected row's file, not by the last path typed.
    zorui::Select(zortest::PageItem(sheet, kList), 0);
    testWithMissing = Item(sheet, kTest).enabled;
    zorui::Select(zortest::PageItem(sheet, kList), 5);
    testWithFile = Item(sheet, kTest).enabled;
    after = Item(sheet, kList).items;
    EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-sounds", {351, kFileEditBrowseId}));
    // Forgets what was heard so far, so that exactly one sound can be expected from the Test
    // button.
    recorder.Clear();
    zortest::Press(sheet, kTest);  // the event is disabled: Test plays it all the same
    heardOnTest = recorder.Heard();
    // Cleared again, so the "stop" looked for below was heard after Test and came from leaving or
    // closing the page.
    recorder.Clear();
    zortest::Press(sheet, ID_WIZBACK);  // leaving the page stops the sound
    zortest::Press(sheet, IDCANCEL);
  });
  // One row for each order event, there even when no sounds are stored.
  ASSERT_EQ(before.size(), 8u);
  EXPECT_EQ(before[0], "Buy Placed\t[None]");
  EXPECT_EQ(before[7], "Order Replaced\t[None]");
  EXPECT_FALSE(testWithoutFile);
  EXPECT_FALSE(testWithMissing);
  EXPECT_TRUE(testWithFile);
  EXPECT_EQ(after[0], "Buy Placed\tmissing.wav [Invalid]");
  EXPECT_EQ(after[5], "Order Filled\tfill.wav");
  ASSERT_EQ(heardOnTest.size(), 1u);
  EXPECT_NE(heardOnTest[0].find("fill.wav"), std::string::npos) << heardOnTest[0];
  const std::vector<std::string> left = recorder.Heard();
  EXPECT_NE(std::find(left.begin(), left.end(), "stop"), left.end());
}

TEST_F(PrefsSheetTest, SoundsPageBrowsesFromTheSoundsFolderOnADoubleClick) {
  zortest::SoundRecorder recorder;
  char work[512] = {};
  zd_getWorkingDirectory(work, sizeof work);
  const std::filesystem::path sounds = std::filesystem::path(work) / "Sounds";
  std::string title, folder, row;
  bool existed = true;
  Run(
      prefsSounds,
      [&](HWND sheet) {
        // Asked before the double click, because browsing for a row without a file creates the
        // folder.
        existed = std::filesystem::exists(sounds);
        // Selects row 2 and opens the browse dialog, which the second callback answers. The row's
        // text on the next line is therefore the result of the choice.
        zorui::DoubleClickItem(zortest::PageItem(sheet, kList), 2);
        row = Item(sheet, kList).items[2];
        zortest::Press(sheet, IDCANCEL);
      },
      [&](HWND dialog) {
        title = ZorGetWindowText(dialog);
        folder = zorui::State(zorui::Find(dialog, IDC_FILE_FOLDER)).text;
        // Written while the dialog is open, which works only if the page has already made the
        // folder.
        zortest::SoundRecorder::WriteWave((sounds / "short.wav").string());
        // Typed without an extension: the page's default of "wav" turns it into short.wav.
        zorui::Type(zorui::Find(dialog, IDC_FILE_NAME), "short");
        zorui::Click(zorui::Find(dialog, IDOK));
      });
  EXPECT_FALSE(existed);
  EXPECT_EQ(title, "Choose Event Sound");
  EXPECT_EQ(std::filesystem::path(folder), std::filesystem::weakly_canonical(sounds)) << "made when missing";
  EXPECT_EQ(row, "Sell Short Placed\tshort.wav") << "the default extension added";
}

// Counts the session manager's OnHotKeysModified.
class CHotKeysHeard : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IDispatch> {
 public:
  // The event interface is answered with the same IDispatch pointer. Without that entry the
  // manager's connection point could not obtain it and AtlAdvise would fail.
  BEGIN_COM_MAP(CHotKeysHeard)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_IID(DIID_IZorComMgrEvents, IDispatch)
  END_COM_MAP()
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    // Other events are accepted and ignored, so the count reflects this one only.
    if (dispid == DISPID_ComMgr_OnHotKeysModified) ++heard;
    return S_OK;
  }
  // Atomic, so the test can read it whichever thread the event is raised on.
  std::atomic<int> heard{0};
};

// The sheet in a session: a session manager made in this process, whose hot
// keys (one key, from the user's file) and sounds (none stored) the pages
// show and Finish writes back. The files are removed once loaded, so a file
// after Finish is a save.
class SheetInSession : public PrefsSheetTest {
 protected:
  void SetUp() override {
    // Comes first, since the data paths and the registry used below belong to the environment that
    // the base class sets up.
    PrefsSheetTest::SetUp();
    keysFile = GetDataPath("-ZorHotKeys.xml");
    soundsFile = GetDataPath("-ZorSounds.xml");
    ASSERT_TRUE(zortest::Register("libzorcomfakes.so"));
    {
      CZorRegistry reg;
      ASSERT_TRUE(reg.Open());
      reg.SetDWORD("ForceLocalHotKeys", 1);  // no permission server here
    }
    // One key with only its code and route given: kAltB is 0x00040042, written in decimal as
    // 262210. The route DEMO serves later to show that editing keeps the rest of a key.
    zortest::WriteFileText(keysFile, "<CZorHotKeys><CKeyMap><CHotKey><KeyCode>" + std::to_string(kAltB) +
                                         "</KeyCode><Route>DEMO</Route></CHotKey></CKeyMap></CZorHotKeys>");
    HRESULT hr = E_UNEXPECTED;
    mgr = zortest::MakeManagerHere(&hr);
    ASSERT_EQ(hr, S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    // VARIANT_FALSE loads. This must happen before the sheet opens, because the pages copy their
    // tables from the manager when they are made.
    ASSERT_EQ(mgr->GetHotKeysPtr()->Serialize(VARIANT_FALSE, &done), S_OK);
    ASSERT_EQ(done, VARIANT_TRUE);
    // The result is not checked: there is no sounds file to load, and the settings stay as they
    // were created.
    mgr->GetSoundsPtr()->Serialize(VARIANT_FALSE, &done);
    std::filesystem::remove(keysFile);
    ASSERT_EQ(CComObject<CHotKeysHeard>::CreateInstance(&sink), S_OK);
    // CreateInstance returns an object with no reference; heldSink takes the first one and keeps
    // it alive, while sink stays a plain pointer for reading the count.
    heldSink = sink;
    ASSERT_EQ(AtlAdvise(mgr->GetUnknown(), heldSink, DIID_IZorComMgrEvents, &mgrCookie), S_OK);
  }
  void TearDown() override {
    // The sink is disconnected while the manager still exists, then both are released, and the
    // base class cleans up last. The tests for null cover a SetUp that stopped early.
    if (mgr && mgrCookie) AtlUnadvise(mgr->GetUnknown(), DIID_IZorComMgrEvents, mgrCookie);
    heldSink.Release();
    if (mgr) mgr->Release();
    PrefsSheetTest::TearDown();
  }
  static constexpr LONG kAltB = Code('B', HOTKEYF_ALT);
  std::string keysFile, soundsFile;  // in the test's data folder
  CZorComMgr* mgr = nullptr;
  CComObject<CHotKeysHeard>* sink = nullptr;
  CComPtr<IDispatch> heldSink;
  DWORD mgrCookie = 0;
};

TEST_F(SheetInSession, FinishWithoutAChangeSavesNeitherKeysNorSounds) {
  std::vector<std::string> rows;
  Run(prefsHotKeys, [&](HWND sheet) {
    // Read before Finish, as the list is gone once the sheet has closed.
    rows = Item(sheet, kList).items;
    zortest::Press(sheet, ID_WIZFINISH);
  });
  ASSERT_EQ(rows.size(), 1u) << "the session's table";
  EXPECT_EQ(rows[0].substr(0, rows[0].find('\t')), "Alt + B");
  EXPECT_EQ(sink->heard.load(), 0) << "an equal table is no change";
  EXPECT_FALSE(std::filesystem::exists(keysFile));
  EXPECT_FALSE(std::filesystem::exists(soundsFile));
  EXPECT_EQ(Changes(), 1);
}

TEST_F(SheetInSession, FinishWritesBackAChangedTableAndSounds) {
  std::string soundsTitle;
  Run(
      prefsHotKeys,
      [&](HWND sheet) {
        // Adds F2 through the editor script given to Run, then moves on to the Sounds page, so
        // that one Finish has to write back both pages.
        zortest::Press(sheet, kAdd);
        zortest::Press(sheet, ID_WIZNEXT);
        soundsTitle = zortest::HeaderTitle(sheet);
        // The sounds start switched off, as none are stored, so one click turns them on and makes
        // the settings differ.
        zorui::Click(zortest::PageItem(sheet, kSoundsOn));
        zortest::Press(sheet, ID_WIZFINISH);
      },
      TypeKey(0x71));
  EXPECT_EQ(soundsTitle, "Sounds");
  EXPECT_EQ(sink->heard.load(), 1);
  // A copy of the session's table. Finish hands over the page's whole working table, so the key
  // loaded at the start must be there next to the new one.
  const CKeyMap held = mgr->GetHotKeysPtr()->CopyMap();
  CHotKey key;
  EXPECT_TRUE(held.Lookup(kAltB, key));
  EXPECT_TRUE(held.Lookup(Code(0x71, 0), key)) << "the added F2";
  const std::string keys = zortest::ReadFileText(keysFile);
  EXPECT_NE(keys.find("<KeyCode>" + std::to_string(Code(0x71, 0)) + "</KeyCode>"), std::string::npos) << keys;
  VARIANT_BOOL on = VARIANT_FALSE;
  ASSERT_EQ(mgr->GetSoundsPtr()->get_Enabled(&on), S_OK);
  EXPECT_EQ(on, VARIANT_TRUE);
  EXPECT_TRUE(std::filesystem::exists(soundsFile)) << "the sounds saved";
}

// Edit, by the button or a double click on a row, opens the editor on the
// row's key; what it closes with replaces that key, in the row and, on
// Finish, in the session's table.
TEST_F(SheetInSession, EditReplacesTheSelectedKeyByTheButtonOrADoubleClick) {
  std::vector<std::string> titles, rowsAfter;
  // The first script answers the Edit button and the second the double click, so the same row goes
  // from Alt+B to Alt+C to Alt+D.
  std::vector<std::function<void(HWND)>> editors = {TypeKey('C', ZOR_KEY_ALT), TypeKey('D', ZOR_KEY_ALT)};
  size_t next = 0;
  Run(
      prefsHotKeys,
      [&](HWND sheet) {
        zorui::Select(zortest::PageItem(sheet, kList), 0);
        zortest::Press(sheet, kEdit);
        // Press returns after the editor has closed, so the row already shows the new key.
        rowsAfter.push_back(Item(sheet, kList).items.at(0));
        zorui::DoubleClickItem(zortest::PageItem(sheet, kList), 0);
        rowsAfter.push_back(Item(sheet, kList).items.at(0));
        rowsAfter.push_back(std::to_string(Item(sheet, kList).items.size()));
        zortest::Press(sheet, ID_WIZFINISH);
      },
      [&](HWND editor) {
        titles.push_back(ZorGetWindowText(editor));
        if (next < editors.size()) editors[next++](editor);
      });
  EXPECT_EQ(titles, (std::vector<std::string>{"Edit Hotkey", "Edit Hotkey"}));
  ASSERT_EQ(rowsAfter.size(), 3u);
  EXPECT_EQ(rowsAfter[0].substr(0, rowsAfter[0].find('\t')), "Alt + C") << "by the button";
  EXPECT_EQ(rowsAfter[1].substr(0, rowsAfter[1].find('\t')), "Alt + D") << "by a double click";
  EXPECT_EQ(rowsAfter[2], "1") << "replaced, not added";
  EXPECT_EQ(sink->heard.load(), 1);
  const CKeyMap held = mgr->GetHotKeysPtr()->CopyMap();
  CHotKey key;
  // Replacing a key has to remove the old code from the table as well; otherwise Alt+B would
  // remain next to Alt+D.
  EXPECT_FALSE(held.Lookup(kAltB, key));
  EXPECT_TRUE(held.Lookup(Code('D', HOTKEYF_ALT), key));
  EXPECT_EQ(key.m_strRoute, "DEMO") << "the rest of the key kept";
}

TEST(SoundsPageRules, TheFileColumn) {
  // An absolute path to a file that really exists, so the column shows the bare name; the path
  // under /gone is never created and gets the [Invalid] mark.
  const std::string wave = (std::filesystem::current_path() / "cancel.wav").string();
  zortest::SoundRecorder::WriteWave(wave);
  EXPECT_EQ(CPrefsPageSounds::FileColumnText(""), "[None]");
  EXPECT_EQ(CPrefsPageSounds::FileColumnText(wave), "cancel.wav");
  EXPECT_EQ(CPrefsPageSounds::FileColumnText("/gone/away.wav"), "away.wav [Invalid]");
}

}  // namespace
