// PrefsEventPrinter: the host's receiver of the preferences object's events
// (IZorPrefsEvents), every one of them, each printed as one line: the
// event's name, then the list's name as name=, or a rename's old= and new=.
// Its sink has no free-threaded marshaler, so events fired on any thread
// reach the host thread that advised it, while that thread pumps. The owner
// advises, unadvises and destroys it on that thread.
#pragma once
#include <string>

#include "CPrefsSink2.h"

class PrefsEventPrinter : public PrefsEvents {
 public:
  PrefsEventPrinter() : m_sink(this, FALSE) {}

  HRESULT Advise(IUnknown* prefs) { return m_sink.DispEventAdvise(prefs); }
  void Unadvise(IUnknown* prefs) { m_sink.DispEventUnadvise(prefs); }

  void Prefs_OnPrefsChanged() override;
  // How many OnPrefsChanged it has printed.
  int Changes() const { return m_changes; }
  void Prefs_OnWatchlistRemoved(BSTR name) override { Named("OnWatchlistRemoved", name); }
  void Prefs_OnWatchlistAdded(BSTR name) override { Named("OnWatchlistAdded", name); }
  void Prefs_OnWatchlistRenamed(BSTR from, BSTR to) override { Renamed("OnWatchlistRenamed", from, to); }
  void Prefs_OnBasketRemoved(BSTR name) override { Named("OnBasketRemoved", name); }
  void Prefs_OnBasketAdded(BSTR name) override { Named("OnBasketAdded", name); }
  void Prefs_OnBasketRenamed(BSTR from, BSTR to) override { Renamed("OnBasketRenamed", from, to); }
  void Prefs_OnFXBoardRemoved(BSTR name) override { Named("OnFXBoardRemoved", name); }
  void Prefs_OnFXBoardAdded(BSTR name) override { Named("OnFXBoardAdded", name); }
  void Prefs_OnFXBoardRenamed(BSTR from, BSTR to) override { Renamed("OnFXBoardRenamed", from, to); }
  void Prefs_OnChartRemoved(BSTR name) override { Named("OnChartRemoved", name); }
  void Prefs_OnChartAdded(BSTR name) override { Named("OnChartAdded", name); }
  void Prefs_OnChartRenamed(BSTR from, BSTR to) override { Renamed("OnChartRenamed", from, to); }

 private:
  static void Named(const char* event, BSTR name);
  static void Renamed(const char* event, BSTR from, BSTR to);

  CPrefsSink2<PrefsEventPrinter> m_sink;
  int m_changes = 0;
};
