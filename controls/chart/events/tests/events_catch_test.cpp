// The chart window's events as one dispatch: whatever a handler throws
// stops there, shows the chart's error balloon and is logged as critical.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <zortest/document_prefs.h>
#include <zortest/fake_settings.h>
#include <zortest/log_capture.h>

#include "CChartDoc.h"
#include "CChartEventInfo.h"
#include "com/com_error.h"
#include "ui/driver.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBalloonHelp.h"
#include "zorcommon/CBrandedResources.h"
#include "zortest/control_host.h"

namespace {

constexpr char kShown[] = "[ERROR]CChartDoc::Exception in processing event";
constexpr char kLogged[] = "CChartDoc::Exception in processing event";

void CloseBalloon() {
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

// A document whose toolbar state, read by the drag-scroll and line-drawn
// handlers, throws what the test chooses.
class ThrowingDoc : public CChartDoc {
 public:
  enum Kind { kNone, kStd, kCom, kInt };
  Kind kind = kNone;

 protected:
  BOOL IsToolBarLineDrawing() override {
    switch (kind) {
      case kStd: throw std::runtime_error("bad state");
      case kCom: throw _com_error(E_FAIL);
      case kInt: throw 7;
      default: return FALSE;
    }
  }
};

class ChartEventsCatch : public testing::Test, public zortest::DocumentPrefs {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InstallPrefs());
    doc = std::make_unique<ThrowingDoc>();
    ShowWindow(host.hwnd, SW_SHOW);
    SetFocus(host.hwnd);
    TakeLoggedLines();
  }
  void TearDown() override {
    CloseBalloon();
    doc.reset();
    EndPrefs();
  }
  static std::vector<std::string> Critical() {
    std::vector<std::string> lines;
    for (const LoggedLine& line : TakeLoggedLines())
      if (line.severity == ZD_CRITICAL) lines.push_back(line.text);
    return lines;
  }

  zortest::ControlHost host;
  std::unique_ptr<ThrowingDoc> doc;
};

TEST_F(ChartEventsCatch, AnExceptionOfAHandlerShowsTheBalloonAndLogsItAsCritical) {
  using E = ChartEventKinds;
  const struct {
    E::CHARTEVENT event;
    ThrowingDoc::Kind kind;
  } cases[] = {
      {E::evtDragScrollStart, ThrowingDoc::kStd},
      {E::evtDragScrollStart, ThrowingDoc::kCom},  // not a guarded control call
      {E::evtDragScrollStart, ThrowingDoc::kInt},
      {E::evtLineTrendDrawn, ThrowingDoc::kStd},
      {E::evtLineGannDrawn, ThrowingDoc::kInt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << static_cast<int>(c.event) << ", kind " << c.kind);
    doc->kind = c.kind;
    EXPECT_NO_THROW(doc->SetEventInfo(CChartEventInfo(c.event, nullptr)));
    EXPECT_EQ(CBalloonHelp::ShowingText(), kShown);
    EXPECT_EQ(CBalloonHelp::ShowingTitle(), CBrandedResources::GetAppName());
    EXPECT_EQ(Critical(), std::vector<std::string>{kLogged});
    CloseBalloon();
  }

  // The same events with handlers that do not throw: no balloon, nothing logged.
  doc->kind = ThrowingDoc::kNone;
  doc->SetEventInfo(CChartEventInfo(E::evtDragScrollStart, nullptr));
  doc->SetEventInfo(CChartEventInfo(E::evtLineTrendDrawn, nullptr));
  EXPECT_EQ(CBalloonHelp::ShowingText(), "");
  EXPECT_TRUE(Critical().empty());
}

}  // namespace
