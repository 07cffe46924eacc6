// The data objects as a client reads them: newest first through the cursor,
// each kind's getters, defined values off the records, and the request
// errors SendRequest reports itself.
#include <cstdlib>
#include <ctime>

#include "com/errorinfo.h"
#include "com/oledate.h"
#include "data_fixture.h"
#include <zortest/other_thread.h>
#include "testservers/hist_server.h"

namespace histtest {
namespace {

// A flat bar: all four prices are the close, which lets a test recognise the bar by that one
// number.
Kq_DAYBAR Day(int year, int month, int day, double close) {
  Kq_DAYBAR d;
  d.year = static_cast<uint16_t>(year);
  d.month = static_cast<uint8_t>(month);
  d.day = static_cast<uint8_t>(day);
  d.open = d.high = d.low = d.close = close;
  d.totalVolume = 1000;
  d.openInterest = 7;
  return d;
}

// Works out the expected date on its own, so the tests do not check HistDateFromDay against
// itself.
DATE Midnight(int year, int month, int day) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  DATE d = 0;
  SystemTimeToVariantTime(&st, &d);
  return d;
}

// GetErrorInfo hands over the thread's error object and clears it, so a second call does not see
// the same error again. With no error set the result is an empty string.
std::string LastErrorText() {
  CComPtr<IErrorInfo> info;
  CComBSTR text;
  if (GetErrorInfo(0, &info) != S_OK || !info || FAILED(info->GetDescription(&text))) return {};
  return ZorUtf8FromBstr(text);
}

using HistObjects = HistDataTest;

TEST_F(HistObjects, DayBarsReadNewestFirst) {
  auto days = Make<CZorHistDayBar>();
  LONG count = -1, index = 0;
  EXPECT_EQ(days->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(days->get_Index(&index), S_OK);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(days->First(), E_FAIL);

  // As a reply whose first line is 2 January and the second 1 January.
  days->Put(std::vector<Kq_DAYBAR>{Day(2008, 1, 1, 10.0), Day(2008, 1, 2, 11.0)});
  // The vector was put in oldest first. The count does not depend on the cursor, which still has
  // to be placed by a move such as First().
  EXPECT_EQ(days->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  DATE date = 0;
  double close = 0;
  LONG interest = 0;
  ASSERT_EQ(days->First(), S_OK);
  days->get_CloseDate(&date);
  days->get_Close(&close);
  days->get_OpenInterest(&interest);
  EXPECT_EQ(date, Midnight(2008, 1, 2));
  EXPECT_EQ(close, 11.0);
  EXPECT_EQ(interest, 7);
  days->get_Index(&index);
  EXPECT_EQ(index, 1);
  ASSERT_EQ(days->Last(), S_OK);
  days->get_CloseDate(&date);
  EXPECT_EQ(date, Midnight(2008, 1, 1));
  days->get_Index(&index);
  EXPECT_EQ(index, 2);
  // put_Index counts from zero and get_Index from one, so putting 0 returns to the bar that
  // get_Index called 1 above.
  ASSERT_EQ(days->put_Index(0), S_OK);
  days->get_CloseDate(&date);
  EXPECT_EQ(date, Midnight(2008, 1, 2));

  // Beyond the newest record: defined zeros.
  ASSERT_EQ(days->Previous(), S_OK);
  VARIANT_BOOL bof = VARIANT_FALSE;
  days->get_Bof(&bof);
  EXPECT_EQ(bof, VARIANT_TRUE);
  // The -1 values make sure that the zeros read below were written by the getters and not left
  // over from the variables.
  close = -1;
  date = -1;
  EXPECT_EQ(days->get_Close(&close), S_OK);
  EXPECT_EQ(days->get_CloseDate(&date), S_OK);
  EXPECT_EQ(close, 0.0);
  EXPECT_EQ(date, 0.0);

  // Clear drops the records and the position together: the object reads as it did before Put, with
  // an index of -1 and moves that fail.
  EXPECT_EQ(days->Clear(), S_OK);
  days->get_Count(&count);
  days->get_Index(&index);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(days->First(), E_FAIL);
  close = -1;
  EXPECT_EQ(days->get_Close(&close), S_OK);
  EXPECT_EQ(close, 0.0);
}

TEST_F(HistObjects, TickGettersDecodeFlagsConditionsAndTimes) {
  // The local time follows the zone's rules at each instant.
  setenv("TZ", "America/New_York", 1);
  // POSIX does not require localtime_r to look at TZ again, so the new zone is loaded explicitly.
  // It stays in force for later tests of the same process.
  tzset();
  const int32_t winter = 1199268000;  // 2 January 2008 10:00 UTC: EST
  const int32_t summer = 1215000000;  // 2 July 2008 12:00 UTC: EDT
  // The rows pair stored fields with what the getters show. A quote tick shows its condition plus
  // 100, so 12 reads as 112, but a stored 250 reads as 0. With both quote flags set, bid decides
  // the type; with status flags 1 and 2 both set, status 2 wins. The winter and summer rows differ
  // by an hour in local time, which a fixed offset could not satisfy.
  struct Row {
    uint8_t flags, condition, exchange;
    int32_t time;
    LONG type, status, shownCondition;
    const char* exchangeName;
    double localHours;  // behind UTC
  } rows[] = {
      {0, 12, 18, winter, 0, 0, 12, "NAS", 5},
      {kTickBid, 12, 22, summer, 1, 0, 112, "NYS", 4},
      {kTickAsk, 12, 248, summer, 2, 0, 112, "FX", 4},
      {kTickBid | kTickAsk, 250, 0, winter, 1, 0, 0, "NA", 5},
      {kTickStatus1, 1, 0, winter, 0, 1, 1, "NA", 5},
      {kTickStatus2 | kTickStatus1, 1, 0, winter, 0, 2, 1, "NA", 5},
      {kTickStatus3, 1, 0, winter, 0, 3, 1, "NA", 5},
  };
  std::vector<Kq_TICK> ticks;
  for (const Row& r : rows) {
    Kq_TICK t;
    t.time = r.time;
    t.flags = r.flags;
    t.condition = r.condition;
    t.exchange = r.exchange;
    t.price = 1.5;
    t.volume = 300;
    ticks.push_back(t);
  }
  auto object = Make<CZorHistTick>();
  object->Put(ticks);
  // Last() stands on record 0, the first row put in, and Previous() at the end of each pass moves
  // to the next row. The cursor and the table therefore advance together, and the final Previous()
  // steps beyond the newest.
  ASSERT_EQ(object->Last(), S_OK);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "flags " << int{r.flags} << " condition " << int{r.condition});
    LONG type = -1, status = -1, condition = -1, epoch = 0, volume = 0;
    CComBSTR exchange;
    DATE utc = 0, local = 0;
    object->get_TickType(&type);
    object->get_TickStatus(&status);
    object->get_TickCondition(&condition);
    object->get_Exchange(&exchange);
    object->get_EpochTime(&epoch);
    object->get_UTCDateTime(&utc);
    object->get_LocalDateTime(&local);
    object->get_Volume(&volume);
    EXPECT_EQ(type, r.type);
    EXPECT_EQ(status, r.status);
    EXPECT_EQ(condition, r.shownCondition);
    EXPECT_EQ(ZorUtf8FromBstr(exchange), r.exchangeName);
    EXPECT_EQ(epoch, r.time);
    EXPECT_EQ(volume, 300);
    // The tolerance is in days: 1e-9 of a day is about 0.09 milliseconds, enough for rounding but
    // far less than a second.
    EXPECT_NEAR(utc, kUnixEpochAsDate + r.time / 86400.0, 1e-9);
    EXPECT_NEAR(local, utc - r.localHours / 24.0, 1e-9);
    object->Previous();
  }
}

// Three symbols are refused with the same text: an empty one, one of 32 characters, and one that
// contains a request field, 562 being the tag of the request's kind. The error text is fetched
// after each refusal, so an error left by an earlier symbol cannot pass for the next one's.
TEST_F(HistObjects, SendRequestRefusesAnEmptySymbolAndLiveUpdatesWithoutQuotes) {
  auto bars = Make<CZorHistMinBar>();
  for (const std::string& symbol : {std::string(), std::string(32, 'S'), std::string("IBM;562=2")}) {
    EXPECT_EQ(bars->SendRequest(CComBSTR(symbol.c_str()), 1, 0, 0, 0, 10, VARIANT_FALSE), E_FAIL) << symbol;
    EXPECT_EQ(LastErrorText(), "Invalid symbol") << symbol;
  }

  // This manager is never given a quotes object, unlike the fixture's. The last argument of
  // SendRequest asks for live updates, and that is what makes the missing quotes an error here.
  CComPtr<IZorHistMgr> bare;
  ASSERT_EQ(CZorHistMgr::_CreatorClass::CreateInstance(nullptr, IID_IZorHistMgr, reinterpret_cast<void**>(&bare)),
            S_OK);
  CComObject<Probe<CZorHistMinBar>>* raw = nullptr;
  ASSERT_EQ(CComObject<Probe<CZorHistMinBar>>::CreateInstance(&raw), S_OK);
  // CreateInstance returns an object with no reference held, so this pointer takes the first one
  // and owns the object. raw is kept only to reach SetParent, which the interface does not offer.
  CComPtr<IZorHistMinBar> orphan(raw);
  raw->SetParent(static_cast<CZorHistMgr*>(bare.p));
  EXPECT_EQ(orphan->SendRequest(CComBSTR("IBM"), 1, 0, 0, 0, 10, VARIANT_TRUE), E_FAIL);
  EXPECT_EQ(LastErrorText(), "NULL ZorQuote object");
}

// The lock is counted: two locks need two unlocks, and a third is refused. The owning thread could
// enter again even if one lock were left over, so only a second thread can show that the count
// really came back to zero.
TEST_F(HistObjects, UnlockWithoutLockIsRefused) {
  auto bars = Make<CZorHistMinBar>();
  EXPECT_EQ(bars->UnlockObject(), E_FAIL);
  EXPECT_EQ(bars->LockObject(), S_OK);
  EXPECT_EQ(bars->LockObject(), S_OK);
  EXPECT_EQ(bars->UnlockObject(), S_OK);
  EXPECT_EQ(bars->UnlockObject(), S_OK);
  EXPECT_EQ(bars->UnlockObject(), E_FAIL);
  // The lock is free again: another thread takes it.
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([&] {
    bars->LockObject();
    bars->UnlockObject();
  }));
}

}  // namespace
}  // namespace histtest

namespace histtest {
namespace {

// The longest symbol a request carries.
const std::string kLongest = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.1234";

// Against the test history server: what SendRequest puts in the request.
class HistObjectRequests : public HistDataTest {
 protected:
  // The base class points the manager at an address where no history server answers, so the real
  // endpoint has to be set after it. The server's clock stands at 2 January 2008 19:00 UTC, the
  // same instant the tests use as their stop, and it is told of the longest symbol so that a
  // request for it finds data.
  void SetUp() override {
    HistDataTest::SetUp();
    testservers::HistServerOptions o;
    o.data.nowSeconds = 1199300400;
    o.data.symbols.emplace_back(kLongest, 50.0);
    history = std::make_unique<testservers::HistServer>(o);
    history->start();
    CComQIPtr<IZorHistMgrPriv> priv(mgr.p);
    priv->put_RemoteAddress(CComBSTR(history->endpoint().c_str()));
    priv->put_UserName(CComBSTR("demo"));
    priv->put_Password(CComBSTR("demo"));
  }
  // The manager is released while the server still runs; the server stops last.
  void TearDown() override {
    HistDataTest::TearDown();
    if (history) history->stop();
  }
  std::unique_ptr<testservers::HistServer> history;
};

// The quotient is seldom exact in binary. The tests expect whole epoch seconds on the wire, so the
// conversion back has to land on the same second.
DATE Utc(int32_t epoch) { return kUnixEpochAsDate + epoch / 86400.0; }

TEST_F(HistObjectRequests, KindsRangesAndTheRepliesRecords) {
  const int32_t start = 1199264400, stop = 1199300400;  // 2 January 2008 09:00 and 19:00 UTC
  auto days = Make<CZorHistDayBar>();
  auto options = Make<CZorHistDayBar>();
  auto bars = Make<CZorHistMinBar>();
  auto ticks = Make<CZorHistTick>();
  ASSERT_EQ(days->SendRequest(CComBSTR("IBM"), 11, 0, Utc(start), Utc(stop), 5, VARIANT_FALSE), S_OK);
  ASSERT_EQ(options->SendRequest(CComBSTR("+IBM"), 12, 0, Utc(start), Utc(stop), 5, VARIANT_FALSE), S_OK);
  ASSERT_EQ(bars->SendRequest(CComBSTR("IBM"), 13, 0, Utc(start), Utc(stop), 30, VARIANT_FALSE), S_OK);
  ASSERT_EQ(ticks->SendRequest(CComBSTR("IBM"), 14, trfTradesTicks, 0, 0, 20, VARIANT_FALSE), S_OK);
  // A day request carries its range as packed dates, in the layout of DateKey: 2 January 2008 is
  // 2008 * 65536 + 1 * 256 + 2 = 131596546, and both ends fall on that day. A leading '+' raises
  // the kind from 0 to 3 and the range then goes out as epoch seconds, as it does for minute bars.
  const struct {
    const char* symbol;
    int32_t kind, period, start, stop, max;
  } sent[] = {
      {"IBM", 0, 0, (2008 << 16) | (1 << 8) | 2, (2008 << 16) | (1 << 8) | 2, 5},
      {"+IBM", 3, 0, start, stop, 5},
      {"IBM", 1, 0, start, stop, 30},
      {"IBM", 2, trfTradesTicks, 0, 0, 20},
  };
  // waitForRequest counts from one, and the table follows the order of the SendRequest calls.
  for (size_t i = 0; i < std::size(sent); ++i) {
    auto got = history->waitForRequest(i + 1);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->problems.empty()) << got->raw;
    EXPECT_EQ(got->query.symbol, sent[i].symbol);
    EXPECT_EQ(got->query.kind, sent[i].kind) << got->raw;
    EXPECT_EQ(got->query.period, sent[i].period);
    EXPECT_EQ(got->query.start, sent[i].start) << got->raw;
    EXPECT_EQ(got->query.stop, sent[i].stop) << got->raw;
    EXPECT_EQ(got->query.maxRecords, sent[i].max);
  }
  // The four objects share one sink, so four deliveries mean that all the requests were answered.
  ASSERT_TRUE(PumpUntil([&] { return sink.deliveries.all().size() == 4; })) << sink.deliveries.all().size();
  LONG count = 0;
  bars->get_Count(&count);
  // Ten hours hold far more than 30 minutes, so the request's maximum sets the count.
  EXPECT_EQ(count, 30);
  // The newest bar starts at the stop.
  LONG epoch = 0;
  ASSERT_EQ(bars->First(), S_OK);
  bars->get_EpochTime(&epoch);
  EXPECT_EQ(epoch, stop);
  ticks->get_Count(&count);
  EXPECT_GT(count, 0);
  LONG type = -1;
  // Only trades were asked for, so the newest tick must read as type 0.
  ticks->First();
  ticks->get_TickType(&type);
  EXPECT_EQ(type, 0);
}

TEST_F(HistObjectRequests, ASymbolOf31CharactersGoesWholeAndOneOf32IsRefused) {
  const int32_t start = 1199264400, stop = 1199300400;
  auto longest = Make<CZorHistMinBar>();
  auto tooLong = Make<CZorHistMinBar>();
  auto after = Make<CZorHistMinBar>();
  ASSERT_EQ(kLongest.size(), 31u);
  ASSERT_EQ(longest->SendRequest(CComBSTR(kLongest.c_str()), 21, 0, Utc(start), Utc(stop), 30, VARIANT_FALSE), S_OK);
  // One more character makes 32, one past the longest symbol accepted. The call fails at once and
  // the symbol is not cut short.
  EXPECT_EQ(tooLong->SendRequest(CComBSTR((kLongest + "5").c_str()), 22, 0, Utc(start), Utc(stop), 30, VARIANT_FALSE),
            E_FAIL);
  EXPECT_EQ(LastErrorText(), "Invalid symbol");
  ASSERT_EQ(after->SendRequest(CComBSTR("IBM"), 23, 0, Utc(start), Utc(stop), 30, VARIANT_FALSE), S_OK);

  auto first = history->waitForRequest(1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->problems.empty()) << first->raw;
  EXPECT_EQ(first->query.symbol, kLongest) << first->raw;
  // The refused request never went out: the next one on the wire is the third.
  auto second = history->waitForRequest(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->query.symbol, "IBM");
  // Two deliveries for three calls: the refused one reported through its return value and sends no
  // event.
  ASSERT_TRUE(PumpUntil([&] { return sink.deliveries.all().size() == 2; })) << sink.deliveries.all().size();
  LONG count = 0;
  longest->get_Count(&count);
  EXPECT_EQ(count, 30);
  CComBSTR symbol;
  ASSERT_EQ(longest->get_Symbol(&symbol), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(symbol), kLongest);
}

// What decides between an event and an error is whether the reply can be read, not how many
// records it holds. A stream without lines counts as an initial answer even when three records
// were announced. A line with too few fields or data that does not decompress reaches OnError,
// with a separate code for each.
TEST_F(HistObjectRequests, AReplyWithoutRecordsIsAnEmptyAnswerAndAMalformedOneAnError) {
  struct Case {
    const char* what;
    testservers::HistScript script;
    bool error;
    LONG code;
  };
  std::vector<Case> cases(4);
  cases[0] = {"no records announced", {}, false, hetInitial};
  cases[0].script.lines = "";
  cases[1] = {"three announced, a whole stream without a line", {}, false, hetInitial};
  cases[1].script.lines = "";
  cases[1].script.count = 3;
  cases[2] = {"a malformed line", {}, true, errClientSideParsing};
  cases[2].script.lines = "1199300400|1|1|1\n";
  cases[3] = {"a stream that is not one", {}, true, errClientSideDecompress};
  cases[3].script.payload = std::vector<uint8_t>(40, 0x55);
  std::vector<uint8_t>& junk = *cases[3].script.payload;
  // The four bytes form the count, lowest byte first. Left at 0x55 they would announce 1431655765
  // records; now it is 3, and the rest of the payload stays junk.
  junk[8] = 3;  // records announced
  junk[9] = junk[10] = junk[11] = 0;
  std::vector<testservers::HistScript> scripts;
  for (const Case& c : cases) scripts.push_back(c.script);
  history->setScripts(scripts);

  // Holding the objects here keeps them alive until their replies arrive and lets the test
  // question them afterwards.
  std::vector<CComPtr<CComObject<Probe<CZorHistMinBar>>>> objects;
  for (size_t i = 0; i < cases.size(); ++i) {
    objects.push_back(Make<CZorHistMinBar>());
    // The ids 31 to 34 tie a delivery to its case. The checks below compare by position, so
    // deliveries must also come in the order of the requests.
    ASSERT_EQ(objects.back()->SendRequest(CComBSTR("IBM"), static_cast<LONG>(31 + i), 0, 0, 0, 30, VARIANT_FALSE), S_OK);
  }
  ASSERT_TRUE(PumpUntil([&] { return sink.deliveries.all().size() == cases.size(); }))
      << sink.deliveries.all().size();
  const std::vector<Delivery> got = sink.deliveries.all();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(got[i].requestId, static_cast<LONG>(31 + i)) << c.what;
    EXPECT_EQ(got[i].error, c.error) << c.what;
    EXPECT_EQ(got[i].code, c.code) << c.what;
    EXPECT_EQ(got[i].count, 0) << c.what;
    // OnError records a count of 0 without asking the object, so the object itself is asked here,
    // after errors as well.
    LONG count = -1;
    objects[i]->get_Count(&count);
    EXPECT_EQ(count, 0) << c.what;
    // An empty answer is an answer: the cursor has nowhere to stand.
    EXPECT_EQ(objects[i]->First(), E_FAIL) << c.what;
  }
}

}  // namespace
}  // namespace histtest
