// What the named-list tests share: a preferences object of their own, a
// scripted message-box driver, a journal of the list events the object
// fires ("Added(A)", "Renamed(A,B)"), and a load of a document.
#pragma once
#include <zortest/box_recorder.h>

#include <mutex>
#include <string>
#include <vector>

#include "CPrefsSink2.h"
#include "prefs_document_fixture.h"
#include "prefs_fixture.h"

namespace zortest {

// Records list events as text lines and drives a fresh preferences object through short helpers.
// An event the object fires reaches the sink, which calls the matching handler of the journal, and
// that handler adds one line under the journal's lock. Tests call the helpers, which return plain
// strings, then take the lines and so start the next check with an empty journal. The sink is
// connected after the base setup has made the object and disconnected before the base releases it.
class ListJournal : public PrefsEvents {
 public:
  void Prefs_OnWatchlistRemoved(BSTR n) override { Add("WatchRemoved", n); }
  void Prefs_OnWatchlistAdded(BSTR n) override { Add("WatchAdded", n); }
  void Prefs_OnWatchlistRenamed(BSTR o, BSTR n) override { Add("WatchRenamed", o, n); }
  void Prefs_OnBasketRemoved(BSTR n) override { Add("BasketRemoved", n); }
  void Prefs_OnBasketAdded(BSTR n) override { Add("BasketAdded", n); }
  void Prefs_OnBasketRenamed(BSTR o, BSTR n) override { Add("BasketRenamed", o, n); }
  void Prefs_OnFXBoardRemoved(BSTR n) override { Add("FXRemoved", n); }
  void Prefs_OnFXBoardAdded(BSTR n) override { Add("FXAdded", n); }
  void Prefs_OnFXBoardRenamed(BSTR o, BSTR n) override { Add("FXRenamed", o, n); }
  void Prefs_OnChartRemoved(BSTR n) override { Add("ChartRemoved", n); }
  void Prefs_OnChartAdded(BSTR n) override { Add("ChartAdded", n); }
  void Prefs_OnChartRenamed(BSTR o, BSTR n) override { Add("ChartRenamed", o, n); }
  // The events heard since the last call.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> guard(m_lock);
    return std::move(m_heard);
  }

 private:
  // A missing second name makes a one-name line such as "FXAdded(A)"; with both, the old name
  // comes first, as in "FXRenamed(A,B)". The text is built before the lock is taken.
  void Add(const char* event, BSTR first, BSTR second = nullptr) {
    std::string line = std::string(event) + "(" + ZorUtf8FromBstr(first);
    if (second) line += "," + ZorUtf8FromBstr(second);
    std::lock_guard<std::mutex> guard(m_lock);
    m_heard.push_back(line + ")");
  }
  std::mutex m_lock;
  std::vector<std::string> m_heard;
};

class PrefsListsTest : public PrefsTest {
 protected:
  // The base runs first because the sink connects to the object it creates.
  void SetUp() override {
    PrefsTest::SetUp();
    sink = std::make_unique<CPrefsSink2<ListJournal>>(&journal, TRUE);
    ASSERT_EQ(sink->DispEventAdvise(prefs->GetUnknown()), S_OK);
  }
  void TearDown() override {
    // The connection has to be undone while the object still exists and COM is still initialized,
    // so the base teardown comes last.
    sink->DispEventUnadvise(prefs->GetUnknown());
    sink.reset();
    PrefsTest::TearDown();
  }
  // Loads the document as the login's server text.
  bool Load(const std::string& document) {
    prefs->InitPrefsXML(document.c_str());
    VARIANT_BOOL done = VARIANT_FALSE;
    // Both the result code and the flag must report success.
    return prefs->Serialize(VARIANT_FALSE, VARIANT_FALSE, &done) == S_OK && done == VARIANT_TRUE;
  }
  bool Save() {
    VARIANT_BOOL done = VARIANT_FALSE;
    return prefs->Serialize(VARIANT_TRUE, VARIANT_FALSE, &done) == S_OK && done == VARIANT_TRUE;
  }
  // Takes over the string and frees it, so a caller must not use its BSTR afterwards.
  static std::string Text(BSTR text) {
    std::string out = ZorUtf8FromBstr(text);
    SysFreeString(text);
    return out;
  }
  std::string Watchlists() {
    BSTR names = nullptr;
    prefs->GetWatchlistNames(&names);
    return Text(names);
  }
  std::string FXBoards() {
    BSTR names = nullptr;
    prefs->GetFXBoardNames(&names);
    return Text(names);
  }
  std::string Baskets() {
    BSTR names = nullptr;
    prefs->GetBasketNames(&names);
    return Text(names);
  }
  // A basket made from the proposal; the name it got.
  std::string NewBasket(const char* proposal = nullptr) {
    BSTR name = nullptr;
    // Only a null proposal asks for a numbered "Basket" name; an empty one is still passed on as a
    // proposal.
    if (proposal)
      prefs->GetNewBasketTitle2(CComBSTR(proposal), &name);
    else
      prefs->get_NewBasketTitle(&name);
    return Text(name);
  }

  BoxRecorder boxes;
  // Declared before the sink, which keeps its address, so that it outlives the sink.
  ListJournal journal;
  std::unique_ptr<CPrefsSink2<ListJournal>> sink;
};

}  // namespace zortest
