// The process's live board controls as the boards' rules read them: which
// board is open is told by its exact name, the Open FX Board entry of a
// board a control shows is greyed, and controls on two threads (as a host
// may run its control sets) change and read the list and their boards at
// once, each thread's rules seeing the other's boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CFXView.h"
#include "CZorFXCtrl.h"
#include "FXBoardMenu.h"
#include "com/atlbstr.h"
#include "com/atlcom.h"
#include "com/bstr.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include <zortest/box_recorder.h>
#include <zortest/control_host.h>
#include <zortest/fake_positions.h>
#include <zortest/in_place_control.h>
#include <zortest/menu_script.h>
#include <zortest/session_stand_ins.h>

namespace fxlisttest {
namespace {

using std::chrono::seconds;
constexpr seconds kWait{30};

std::string Board(CZorFXCtrl* ctrl) {
  CComBSTR name;
  ctrl->get_FXBoard(&name);
  return ZorUtf8FromBstr(name);
}

bool Listed(CZorFXCtrl* ctrl) {
  const std::vector<CZorFXCtrl*> live = CZorFXCtrl::LiveControls();
  return std::find(live.begin(), live.end(), ctrl) != live.end();
}

// One thread's board controls: the session's stand-ins with these stored
// boards, a window, and a control in it. Made, used and ended on one thread.
class BoardThread : public zortest::SessionStandIns<> {
 public:
  explicit BoardThread(std::vector<std::string> boards) {
    EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    EXPECT_TRUE(Create(true));
    for (const std::string& name : boards) {
      prefs->fxBoardOrder.push_back(name);
      prefs->fxBoards[name] = "EUR/USD,";
    }
    mgr->quotes = &quotes;
    Share();
    ShowWindow(window.hwnd, SW_SHOW);
    MoveWindow(window.hwnd, 0, 0, 420, 300, TRUE);
  }
  ~BoardThread() {
    for (auto& c : controls) c.End();
    End();
    CoUninitialize();
  }
  CZorFXCtrl* Make(size_t at) {
    EXPECT_EQ(controls[at].Make(window.hwnd, RECT{0, 0, 400, 280}), S_OK);
    return controls[at].ctrl;
  }

  zortest::RecordingQuotes quotes;
  zortest::ControlHost window;
  zortest::InPlaceControl<CZorFXCtrl> controls[2];
};

class FXControlList : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(CZorFXCtrl::LiveControls().empty());
    EXPECT_TRUE(boxes.Texts().empty());
  }
  zortest::BoxRecorder boxes;
};

TEST_F(FXControlList, ABoardIsOpenByItsExactName) {
  BoardThread here({"Majors", "Crosses", "Spare"});
  CZorFXCtrl* one = here.Make(0);
  CZorFXCtrl* two = here.Make(1);
  ASSERT_EQ(Board(one), "Majors");
  ASSERT_EQ(Board(two), "Crosses");
  EXPECT_EQ(CZorFXCtrl::LiveControls(), (std::vector<CZorFXCtrl*>{one, two}));
  struct Case {
    const char* name;
    BOOL open;
  };
  for (const Case& c : std::vector<Case>{{"Majors", TRUE},
                                         {"majors", FALSE},  // the same name in another case is another board
                                         {"MAJORS", FALSE},
                                         {"Majors ", FALSE},
                                         {"Crosses", TRUE},
                                         {"Spare", FALSE},  // stored, shown by none
                                         {"", FALSE}})
    EXPECT_EQ(CZorFXCtrl::IsFXBoardOpen(c.name), c.open) << '"' << c.name << '"';
  ASSERT_EQ(two->RenameFXBoard(CComBSTR("Mine")), S_OK);
  EXPECT_FALSE(CZorFXCtrl::IsFXBoardOpen("Crosses"));
  EXPECT_TRUE(CZorFXCtrl::IsFXBoardOpen("Mine"));
  here.controls[0].End();
  EXPECT_FALSE(CZorFXCtrl::IsFXBoardOpen("Majors"));  // its control is gone
  EXPECT_EQ(CZorFXCtrl::LiveControls(), std::vector<CZorFXCtrl*>{two});
}

TEST_F(FXControlList, TheOpenEntryOfABoardAControlShowsIsGreyed) {
  BoardThread here({"Majors", "Crosses", "majors"});
  CZorFXCtrl* one = here.Make(0);
  CZorFXCtrl* two = here.Make(1);
  ASSERT_EQ(Board(two), "Crosses");
  auto* board = dynamic_cast<CFXView*>(one->GetActiveView());
  ASSERT_TRUE(board);
  std::vector<std::string> open;
  {
    zortest::MenuScript driver([&](HWND menu) {
      for (const zorui::ZorMenuItemState& item : zorui::MenuItems(GetSubMenu(zorui::MenuOfWindow(menu), 5)))
        open.push_back((item.grayed ? "~" : "") + item.text);
      EXPECT_FALSE(zorui::PickMenuItem(menu, ID_FXBOARD_OPEN_FIRST + 1));  // greyed: shown by the other control
      EXPECT_TRUE(zorui::PickMenuItem(menu, ID_FXBOARD_OPEN_FIRST + 2));
    });
    ASSERT_TRUE(zorui::RightClickAt(board->m_hWnd, CPoint(390, 200)));
  }
  // Its own board and the other control's are greyed; the name in another case is not.
  EXPECT_EQ(open, (std::vector<std::string>{"~Majors", "~Crosses", "majors"}));
  EXPECT_EQ(Board(one), "majors");
  EXPECT_EQ(Board(two), "Crosses");
}

// A bounded hand-over between the test's thread and another.
class Baton {
 public:
  void Pass(int step) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_step = step;
    m_changed.notify_all();
  }
  bool Reached(int step) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_step >= step;
  }
  bool Await(int step) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, kWait, [&] { return m_step >= step; });
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_step = 0;
};

TEST_F(FXControlList, ControlsOnTwoThreadsSeeEachOthersBoards) {
  enum Step { kShown = 1, kRace, kRaced, kEnded };
  Baton there, here;  // what the other thread did, and what this one did
  std::atomic<bool> ok{true};
  std::thread other([&] {
    BoardThread thread({"Euro", "Yen"});
    CZorFXCtrl* ctrl = thread.Make(0);
    if (Board(ctrl) != "Euro") ok = false;
    there.Pass(kShown);
    if (!here.Await(kRace)) ok = false;
    // Its board switched and renamed, its controls made and ended, while the test's thread reads.
    for (int round = 0; round < 40; ++round) {
      ctrl->put_FXBoard(CComBSTR(round % 2 ? "Euro" : "Yen"));
      if (round % 8 == 7) {
        thread.controls[1].End();
        thread.Make(1);
      }
    }
    ctrl->put_FXBoard(CComBSTR("Euro"));
    ctrl->RenameFXBoard(CComBSTR("Euros"));
    thread.controls[1].End();
    there.Pass(kRaced);
    if (!here.Await(kEnded)) ok = false;
    thread.controls[0].End();
    there.Pass(kEnded);
  });

  {
    // No assertion leaves this block: the other thread waits on its steps.
    BoardThread thread({"Euro", "Majors"});
    EXPECT_TRUE(there.Await(kShown));
    CZorFXCtrl* mine = thread.Make(0);
    // The other thread's control came first: this one's default passes its board by.
    EXPECT_EQ(Board(mine), "Majors");
    EXPECT_TRUE(CZorFXCtrl::IsFXBoardOpen("Euro"));
    EXPECT_FALSE(CZorFXCtrl::IsFXBoardOpen("euro"));
    EXPECT_EQ(CZorFXCtrl::LiveControls().size(), 2u);
    here.Pass(kRace);
    do {
      EXPECT_EQ(mine->SetDefaultFXBoard(), S_OK);
      const std::string shown = Board(mine);
      EXPECT_TRUE(shown == "Euro" || shown == "Majors") << shown;
      EXPECT_TRUE(CZorFXCtrl::IsFXBoardOpen(shown));
      EXPECT_TRUE(Listed(mine));
      const size_t live = CZorFXCtrl::LiveControls().size();
      EXPECT_TRUE(live >= 2 && live <= 3) << live;
    } while (!there.Reached(kRaced));
    EXPECT_EQ(mine->SetDefaultFXBoard(), S_OK);
    EXPECT_EQ(Board(mine), "Euro");  // the other thread's board is "Euros" now
    EXPECT_TRUE(CZorFXCtrl::IsFXBoardOpen("Euros"));
    EXPECT_EQ(CZorFXCtrl::LiveControls().size(), 2u);
    here.Pass(kEnded);
    EXPECT_TRUE(there.Await(kEnded));
    EXPECT_FALSE(CZorFXCtrl::IsFXBoardOpen("Euros"));
    EXPECT_EQ(CZorFXCtrl::LiveControls(), std::vector<CZorFXCtrl*>{mine});
  }
  other.join();
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace fxlisttest
