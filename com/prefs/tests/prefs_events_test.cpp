// The preferences object's events: delivered to every sink in connection
// order with their arguments as the sink expects them, past a sink that
// fails, never after the final release, and without the object's lock, so
// a sink in another apartment may call back into the object.
#include <zortest/event.h>
#include <zortest/other_thread.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CPrefsSink2.h"
#include "prefs_fixture.h"

namespace {
using zortest::PrefsTest;

// Records "<sink>:<dispid>(first,second)" in a journal the sinks share;
// a failing sink answers every event with an error after recording it.
class CRecordingSink : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IDispatch> {
 public:
  BEGIN_COM_MAP(CRecordingSink)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_IID(DIID_IZorPrefsEvents, IDispatch)
  END_COM_MAP()
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::string args;
    for (UINT i = params ? params->cArgs : 0; i-- > 0;)
      args += (args.empty() ? "" : ",") + ZorUtf8FromBstr(params->rgvarg[i].bstrVal);
    std::lock_guard<std::mutex> guard(*lock);
    journal->push_back(tag + ":" + std::to_string(dispid) + "(" + args + ")");
    return failing ? E_FAIL : S_OK;
  }
  std::string tag;
  bool failing = false;
  std::mutex* lock = nullptr;
  std::vector<std::string>* journal = nullptr;
};

class PrefsEventsTest : public PrefsTest {
 protected:
  void Advise(const char* tag, bool failing = false) {
    CComObject<CRecordingSink>* sink = nullptr;
    ASSERT_EQ(CComObject<CRecordingSink>::CreateInstance(&sink), S_OK);
    sink->tag = tag;
    sink->failing = failing;
    sink->lock = &lock;
    sink->journal = &journal;
    CComPtr<IUnknown> held(sink->GetUnknown());
    DWORD cookie = 0;
    ASSERT_EQ(AtlAdvise(prefs->GetUnknown(), held, DIID_IZorPrefsEvents, &cookie), S_OK);
    sinks.push_back(held);
  }
  std::vector<std::string> Journal() {
    std::lock_guard<std::mutex> guard(lock);
    return journal;
  }
  std::mutex lock;
  std::vector<std::string> journal;
  std::vector<CComPtr<IUnknown>> sinks;
};

TEST_F(PrefsEventsTest, EverySinkHearsEachEventInConnectionOrderWithOldAndNewNamesInThatOrder) {
  Advise("a");
  Advise("b");
  EXPECT_EQ(prefs->SaveWatchlist(CComBSTR("Tech"), CComBSTR("IBM,MSFT")), S_OK);
  EXPECT_EQ(prefs->SaveWatchlist(CComBSTR("Tech"), CComBSTR("IBM")), S_OK);  // replaced: no event
  EXPECT_EQ(prefs->RenameWatchlist(CComBSTR("Tech"), CComBSTR("Chips")), S_OK);
  EXPECT_EQ(prefs->RenameWatchlist(CComBSTR("Nothing"), CComBSTR("Else")), S_OK);  // unknown: no event
  EXPECT_EQ(prefs->SaveChartTemplate(CComBSTR("Day"), CComBSTR("<ZORChart/>")), S_OK);
  EXPECT_EQ(prefs->RenameChart(CComBSTR("Day"), CComBSTR("Week")), S_OK);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:3(Tech)", "b:3(Tech)", "a:4(Tech,Chips)", "b:4(Tech,Chips)",
                                                 "a:12(Day)", "b:12(Day)", "a:13(Day,Week)", "b:13(Day,Week)"}));
  CComBSTR symbols;
  prefs->GetWatchlist(CComBSTR("Chips"), &symbols);
  EXPECT_EQ(symbols.ToUtf8(), "IBM");
}

TEST_F(PrefsEventsTest, ASinkThatFailsDoesNotKeepTheEventFromTheNext) {
  Advise("failing", true);
  Advise("next");
  prefs->RenameFXBoard(CComBSTR("x"), CComBSTR("y"));  // unknown: nothing
  prefs->SaveFXBoard(CComBSTR("FX"), CComBSTR("EUR/USD"));
  prefs->RenameFXBoard(CComBSTR("FX"), CComBSTR("Majors"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"failing:9(FX)", "next:9(FX)", "failing:10(FX,Majors)",
                                                 "next:10(FX,Majors)"}));
}

TEST_F(PrefsEventsTest, NothingIsDeliveredOnceTheFinalReleaseHasBegun) {
  Advise("a");
  prefs->SaveWatchlist(CComBSTR("Tech"), CComBSTR("IBM"));
  prefs->FinalRelease();  // as the last Release runs it
  prefs->RenameWatchlist(CComBSTR("Tech"), CComBSTR("Chips"));
  prefs->SaveWatchlist(CComBSTR("New"), CComBSTR("MSFT"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:3(Tech)"}));
}

// A sink in a single-threaded apartment of its own that, hearing of a
// rename, reads the renamed list back from the object on its own thread.
struct ApartmentListener : PrefsEvents {
  explicit ApartmentListener(IZorPrefsPriv* prefs) : prefs(prefs) {}
  void Prefs_OnWatchlistRenamed(BSTR, BSTR newName) override {
    CComBSTR text;
    prefs->GetWatchlist(newName, &text);  // takes the object's lock
    symbols = text.ToUtf8();
    thread = GetCurrentThreadId();
    heard.Set();
  }
  IZorPrefsPriv* prefs;
  std::string symbols;
  DWORD thread = 0;
  zortest::Event heard;
};

TEST_F(PrefsEventsTest, ASinkOnAnotherThreadMayCallBackIntoTheObjectWhileTheEventIsDelivered) {
  prefs->SaveWatchlist(CComBSTR("Tech"), CComBSTR("IBM,MSFT"));
  // Shared with the apartment's thread, which a delivery stuck on the lock
  // would keep for good.
  struct Apartment {
    explicit Apartment(IZorPrefsPriv* prefs) : listener(prefs) {}
    ApartmentListener listener;
    zortest::Event advised, done;
    DWORD thread = 0;
  };
  auto shared = std::make_shared<Apartment>(prefs);
  IUnknown* source = prefs->GetUnknown();
  source->AddRef();  // the apartment's own reference, let go as it ends
  std::thread apartment([shared, source] {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    shared->thread = GetCurrentThreadId();
    {
      CPrefsSink2<ApartmentListener> sink(&shared->listener, FALSE);
      EXPECT_EQ(sink.DispEventAdvise(source), S_OK);
      shared->advised.Set();
      DWORD index = 0;
      CoWaitForMultipleHandles(0, zortest::Event::kBound, 1, &shared->done.h, &index);  // pumps the delivery in
      sink.DispEventUnadvise(source);
    }
    source->Release();
    CoUninitialize();
  });
  ASSERT_TRUE(shared->advised.Wait());
  const bool finished = zortest::FinishesOnAnotherThread(
      [&] { prefs->RenameWatchlist(CComBSTR("Tech"), CComBSTR("Chips")); });
  if (!finished) {
    apartment.detach();
    FAIL() << "the delivery waited on the object's lock";
  }
  shared->done.Set();
  apartment.join();
  EXPECT_TRUE(shared->listener.heard.Wait(0));
  EXPECT_EQ(shared->listener.symbols, "IBM,MSFT");
  EXPECT_EQ(shared->listener.thread, shared->thread) << "delivered in the sink's apartment";
}

}  // namespace
