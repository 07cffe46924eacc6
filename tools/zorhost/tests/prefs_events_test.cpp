// The preferences object's events as zorhost prints them: one line per event
// of the interface, the event's name first, then its names; events fired on
// another thread arrive while the host thread pumps.
#include <gtest/gtest.h>

#include <thread>

#include <zortest/event.h>
#include <zortest/fake_settings.h>
#include <zortest/stdout_capture.h>
#include <zortest/temp_dir.h>

#include "../PrefsEventPrinter.h"
#include "com/objbase.h"

namespace zortest {
namespace {

// The host's side: a single-threaded apartment with the printer advised on
// a fake preferences object.
class PrefsEventLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // S_OK and not S_FALSE: S_FALSE would mean this thread already had COM initialised, so the
    // check also relies on the previous test's CoUninitialize having balanced its own call.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_EQ(CComObject<CFakePrefs>::CreateInstance(&prefs), S_OK);
    // CreateInstance returns the object with a reference count of zero; this reference keeps it
    // alive until TearDown releases it.
    prefs->AddRef();
    ASSERT_EQ(printer.Advise(prefs->GetUnknown()), S_OK);
  }
  void TearDown() override {
    // The reverse of SetUp: the sink is detached while the fixture still holds its reference, and
    // the apartment closes last.
    printer.Unadvise(prefs->GetUnknown());
    prefs->Release();
    CoUninitialize();
  }
  TempDir dir;
  CComObject<CFakePrefs>* prefs = nullptr;
  PrefsEventPrinter printer;
};

TEST_F(PrefsEventLines, EveryEventIsOneLineThatStartsWithItsName) {
  const struct {
    DISPID id;
    // In the order the event passes them; a rename gives the old name, then the new.
    std::vector<std::string> names;
    // Quotes inside a name are printed with a backslash and a newline as a space, so "two\nlines"
    // still gives one line.
    const char* line;
  } cases[]{
      {DISPID_Prefs_OnPrefsChanged, {}, "OnPrefsChanged"},
      {DISPID_Prefs_OnWatchlistRemoved, {"Tech"}, "OnWatchlistRemoved name=\"Tech\""},
      {DISPID_Prefs_OnWatchlistAdded, {"My \"best\""}, "OnWatchlistAdded name=\"My \\\"best\\\"\""},
      {DISPID_Prefs_OnWatchlistRenamed, {"Tech", "Chips"}, "OnWatchlistRenamed old=\"Tech\" new=\"Chips\""},
      {DISPID_Prefs_OnBasketRemoved, {"B1"}, "OnBasketRemoved name=\"B1\""},
      {DISPID_Prefs_OnBasketAdded, {"B2"}, "OnBasketAdded name=\"B2\""},
      {DISPID_Prefs_OnBasketRenamed, {"B2", "B3"}, "OnBasketRenamed old=\"B2\" new=\"B3\""},
      {DISPID_Prefs_OnFXBoardRemoved, {"FX Board1"}, "OnFXBoardRemoved name=\"FX Board1\""},
      {DISPID_Prefs_OnFXBoardAdded, {"Majors"}, "OnFXBoardAdded name=\"Majors\""},
      {DISPID_Prefs_OnFXBoardRenamed, {"Majors", ""}, "OnFXBoardRenamed old=\"Majors\" new=\"\""},
      {DISPID_Prefs_OnChartRemoved, {"two\nlines"}, "OnChartRemoved name=\"two lines\""},
      {DISPID_Prefs_OnChartAdded, {"Daily"}, "OnChartAdded name=\"Daily\""},
      {DISPID_Prefs_OnChartRenamed, {"Daily", "Weekly"}, "OnChartRenamed old=\"Daily\" new=\"Weekly\""},
  };
  std::vector<std::string> expected;
  StdoutCapture capture(dir / "stdout");
  for (const auto& c : cases) {
    prefs->Fire(c.id, c.names);
    expected.push_back(c.line);
  }
  // Comparing whole lists also catches extra, missing or reordered lines.
  EXPECT_EQ(capture.Lines(), expected);
}

TEST_F(PrefsEventLines, EventsFiredOnAnotherThreadArriveWhileTheHostPumps) {
  StdoutCapture capture(dir / "stdout");
  Event fired;
  std::thread other([&] {
    prefs->Fire(DISPID_Prefs_OnWatchlistAdded, {"Tech"});
    prefs->Fire(DISPID_Prefs_OnPrefsChanged, {});
    // Set after both calls, so the wait below cannot succeed before they have returned.
    fired.Set();
  });
  DWORD index = 0;
  // Waiting this way lets the apartment dispatch incoming COM calls, which a bare join would not.
  // EXPECT rather than ASSERT, since returning before the join would destroy a joinable thread and
  // terminate the program.
  EXPECT_EQ(CoWaitForMultipleHandles(0, Event::kBound, 1, &fired.h, &index), S_OK);
  other.join();
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"OnWatchlistAdded name=\"Tech\"", "OnPrefsChanged"}));
}

}  // namespace
}  // namespace zortest
