// A quick-quote control made by our container from the registered module,
// on a session whose quote server is the registered one logged on to the
// test quote feed and whose preferences are a fake with set colours. The
// test's thread is the control's single-threaded apartment and pumps while
// it waits.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QQDialog.h"
#include "axhost/CAxHost.h"
#include "com/atlcom.h"
#include "idl/zorqq.h"
#include "testservers/quote_feed.h"
#include "zorcommon/CSharedCOMPtrs.h"
#include <zortest/control_host.h>
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_settings.h>

namespace qqtest {

constexpr COLORREF kRising = RGB(0, 0, 255);
constexpr COLORREF kFalling = RGB(255, 0, 255);

// Preferences whose rising (19) and falling (9) colours a test sets.
class QQPrefs : public zortest::CFakePrefs {
 public:
  HRESULT get_Color(enumColors index, COLORREF* colour) override {
    if (index == 19) *colour = rising;
    else if (index == 9) *colour = falling;
    else *colour = RGB(0, 0, 0);
    return S_OK;
  }
  COLORREF rising = kRising, falling = kFalling;
};

class QuickQuote : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A control in the host window; S_OK or why not.
  HRESULT Make(CAxHost& into);
  HWND Item(int id) const;
  std::string TextOf(int id) const { return ZorGetWindowText(Item(id)); }
  HWND View() const { return GetParent(Item(IDC_QQ_SYMBOL)); }
  void PutSymbol(const char* symbol);
  std::string Symbol();
  // Pumps until `done` or the bound; false then.
  bool PumpUntil(const std::function<bool()>& done);
  // Sends a quote and waits until the last price shows it.
  bool Quote(const testservers::QuoteRecord& q, const std::string& lastShown);
  // Whether the control `id` shows pixels of `colour` in the picture of the window.
  bool Inked(int id, COLORREF colour);
  static testservers::QuoteRecord Record(const std::string& symbol, double last, double close, double bid, double ask);

  std::unique_ptr<testservers::QuoteFeed> feed;
  CComPtr<IZorQuotes> quotes;
  CComObject<zortest::CFakeComMgr>* mgr = nullptr;
  CComObject<QQPrefs>* prefs = nullptr;
  zortest::ControlHost window;
  CAxHost host;
  std::vector<std::pair<DISPID, std::string>> events;
  VARIANT_BOOL allowTab = VARIANT_FALSE;
  bool apartment = false;
};

}  // namespace qqtest
