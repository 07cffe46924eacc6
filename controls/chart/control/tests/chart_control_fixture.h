// A chart control of the test's own process, in place in a window of the
// test, on the registered charting control and stand-in preferences, so
// that its C++ side (frame, toolbar, view, document) can be reached.
#pragma once
#include <gtest/gtest.h>

#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CZorChartCtrl.h"
#include "com/atlcom.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/control_host.h>
#include <zortest/in_place_control.h>
#include <zortest/registration.h>
#include <zortest/session_stand_ins.h>

class ChartControl : public ::testing::Test,
                     public zortest::SessionStandIns<>,
                     public zortest::InPlaceControl<CZorChartCtrl> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zortest::Register("libStockChartX.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_TRUE(Create());
    Share();
    ASSERT_EQ(InPlaceControl::Make(window.hwnd, RECT{0, 0, 640, 420}), S_OK);
  }
  void TearDown() override {
    InPlaceControl::End();
    SessionStandIns::End();
    CoUninitialize();
  }

  CChartAxDocFrame* Frame() const { return dynamic_cast<CChartAxDocFrame*>(ctrl->GetFrame()); }
  CChartToolBarMgr* Mgr() const { return Frame()->GetToolBarMgr(); }
  CChartDoc* Doc() const { return dynamic_cast<CChartDoc*>(ctrl->GetDocument()); }
  // The control's window (and so its frame) made `cx` pixels wide.
  void Resize(int cx) { ::MoveWindow(ctrl->m_hWnd, 0, 0, cx, 420, TRUE); }
  // A click of the left button in the middle of the button `id` of its row.
  static void Click(CChartToolBar* row, int id) {
    RECT r{};
    ASSERT_TRUE(row->GetItemRect(row->CommandToIndex(id), &r)) << id;
    const LPARAM at = static_cast<LPARAM>((((r.top + r.bottom) / 2) << 16) | ((r.left + r.right) / 2));
    ::SendMessage(row->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(row->m_hWnd, WM_LBUTTONUP, 0, at);
  }

  zortest::ControlHost window;
};
