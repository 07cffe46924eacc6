// A preferences object of the test's own (prefs_fixture.h) with its sheet
// run by a script on the test's thread: the script sees each modal dialog
// (the sheet, and the font and colour dialogs the pages open) and acts on
// it as a user; OnPrefsChanged is counted.
#pragma once
#include <zortest/snapshot.h>

#include <atomic>
#include <functional>
#include <string>

#include "CZorPrefs.h"
#include "prefs_fixture.h"
#include "ui/driver.h"
#include "ui/propsheet.h"

namespace zortest {

class CChangeCounter : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IDispatch> {
 public:
  BEGIN_COM_MAP(CChangeCounter)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_IID(DIID_IZorPrefsEvents, IDispatch)
  END_COM_MAP()
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (dispid == DISPID_Prefs_OnPrefsChanged) ++changes;
    return S_OK;
  }
  std::atomic<int> changes{0};
};

// Whether a modal dialog is a property sheet (it names its active page).
inline HWND ActivePage(HWND sheet) { return reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
inline bool IsSheet(HWND dialog) { return ActivePage(dialog) != nullptr; }
// A control of the sheet's active page.
inline HWND PageItem(HWND sheet, int id) { return zorui::Find(ActivePage(sheet), id); }
inline bool Press(HWND sheet, int id) { return zorui::Click(zorui::Find(sheet, id)); }
// The title the header shows for the active page.
inline std::string HeaderTitle(HWND sheet) { return zorui::State(zorui::Find(sheet, 353)).text; }

// The driver of the sheet's tests: modal dialogs and tracked menus.
class Script : public IZorWindowDriver {
 public:
  Script() { ZorSetWindowDriver(this); }
  ~Script() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override { run(dialog); }
  void TrackMenu(HWND menu) override {
    if (this->menu) this->menu(menu);
  }
  std::function<void(HWND)> run, menu;
};

class PrefsSheetTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    ASSERT_EQ(CComObject<CChangeCounter>::CreateInstance(&counter), S_OK);
    held = counter->GetUnknown();
    ASSERT_EQ(AtlAdvise(prefs->GetUnknown(), held, DIID_IZorPrefsEvents, &cookie), S_OK);
  }
  void TearDown() override {
    AtlUnadvise(prefs->GetUnknown(), DIID_IZorPrefsEvents, cookie);
    held.Release();
    PrefsTest::TearDown();
  }
  // Runs the sheet; `onSheet` acts on the sheet, `onOther` on any other
  // modal dialog (the font and colour dialogs).
  void Run(enumPrefsPage page, const std::function<void(HWND)>& onSheet,
           const std::function<void(HWND)>& onOther = nullptr, LONG hostId = 0, LONG basketCount = 1) {
    Script script;
    script.run = [&](HWND dialog) {
      if (IsSheet(dialog)) {
        ++sheets;
        onSheet(dialog);
      } else if (onOther) {
        onOther(dialog);
      }
    };
    script.menu = [this](HWND menu) {
      if (onMenu) onMenu(menu);
    };
    ASSERT_EQ(prefs->ShowPropertySheetFor(page, hostId, basketCount), S_OK);
  }

 public:
  // Acts on a tracked pop-up menu (the header's page list).
  std::function<void(HWND)> onMenu;

 protected:
  PrefsData& Data() { return prefs->SheetData(); }
  int Changes() const { return counter->changes.load(); }

  CComObject<CChangeCounter>* counter = nullptr;
  CComPtr<IUnknown> held;
  DWORD cookie = 0;
  int sheets = 0;
};

}  // namespace zortest
