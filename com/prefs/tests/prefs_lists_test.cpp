// The named lists of the preferences object: the naming rules of each
// kind, new basket names, reordering, removal with its question (asked
// without the object's lock) and the chart templates' names and events.
#include <zortest/other_thread.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prefs_lists_fixture.h"
#include "win/timer_clock.h"

namespace {
using zortest::PrefsListsTest;
using Strings = std::vector<std::string>;

// Exercises the named lists through the object's own methods and checks three results each time:
// the names left, the events in the journal and the questions in the box recorder. Rules shared by
// several kinds run from tables of member pointers, so one loop covers each kind and the trace
// names the one that failed. Tests often empty the journal after their preparations, so that the
// final comparison sees only the step under test. Removal tests add a list called "A", answer the
// question through a message-box driver and look at what remains.
TEST_F(PrefsListsTest, ANewNameIsRefusedWhenEmptyReservedTakenOrHoldingASeparator) {
  prefs->SaveWatchlist(CComBSTR("Tech"), CComBSTR("IBM"));
  prefs->SaveFXBoard(CComBSTR("Majors"), CComBSTR("EUR/USD"));
  prefs->SaveChartTemplate(CComBSTR("Day"), CComBSTR("<ZORChart/>"));
  ASSERT_EQ(NewBasket(), "Basket1");
  using Validate = HRESULT (CZorPrefs::*)(BSTR, VARIANT_BOOL*);
  // One row per kind: the method to call through a member pointer, the name that kind reserves and
  // a name already in use from the lines above.
  struct Kind {
    const char* label;
    Validate validate;
    const char* reserved;
    const char* taken;
  };
  const Kind kinds[] = {{"watch list", &CZorPrefs::ValidateNewWatchName, "New Watchlist", "Tech"},
                        {"FX board", &CZorPrefs::ValidateNewFXBoard, "New FX Board", "Majors"},
                        {"chart", &CZorPrefs::ValidateNewChart, "Default", "Day"},
                        {"basket", &CZorPrefs::ValidateNewBasketName, "New Basket", "Basket1"}};
  for (const Kind& kind : kinds) {
    auto valid = [&](const std::string& name) {
      // Starts as true, so a refusal counts only if the method really writes it.
      VARIANT_BOOL answer = VARIANT_TRUE;
      EXPECT_EQ((prefs->*kind.validate)(CComBSTR(name), &answer), S_OK);
      return answer == VARIANT_TRUE;
    };
    SCOPED_TRACE(kind.label);
    EXPECT_FALSE(valid(""));
    EXPECT_FALSE(valid(kind.reserved));
    EXPECT_FALSE(valid(kind.taken));
    EXPECT_TRUE(valid("Other"));
    // Builds one name per separator, "A;B", then "A,B" and so on, so that each character is shown
    // to be refused by itself.
    for (char separator : std::string(";,|:^")) EXPECT_FALSE(valid(std::string("A") + separator + "B")) << separator;
    std::string lower = kind.reserved;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(valid(lower)) << "the reserved name is compared with its case";
  }
  auto validBasket = [&](const char* name) {
    VARIANT_BOOL answer = VARIANT_TRUE;
    prefs->ValidateNewBasketName(CComBSTR(name), &answer);
    return answer == VARIANT_TRUE;
  };
  EXPECT_FALSE(validBasket("BASKET1")) << "basket names are taken whatever their case";
  // Baskets also refuse names that read as paths. Two dots inside a name are accepted, as "a..b"
  // shows; alone they are not.
  for (const char* path : {"a/b", "..\\b", "..", "."}) EXPECT_FALSE(validBasket(path)) << path;
  EXPECT_TRUE(validBasket("a..b"));
  // Starts as false here, since this time the acceptance has to be written by the method.
  VARIANT_BOOL answer = VARIANT_FALSE;
  prefs->ValidateNewWatchName(CComBSTR("tech"), &answer);
  EXPECT_EQ(answer, VARIANT_TRUE) << "watch list names are taken with their case";
  EXPECT_EQ(Watchlists(), "Tech") << "validation changes nothing";
  EXPECT_EQ(Baskets(), "Basket1");
}

TEST_F(PrefsListsTest, ANewBasketTakesTheFreeProposalOrTheFirstFreeNumberAndIsAnnouncedByItsName) {
  EXPECT_EQ(NewBasket(), "Basket1");
  EXPECT_EQ(NewBasket(), "Basket2");
  EXPECT_EQ(NewBasket(), "Basket3");
  EXPECT_EQ(NewBasket("Orders"), "Orders");
  EXPECT_EQ(NewBasket("orders"), "orders1") << "taken whatever its case";
  // "Orders" is taken, and "Orders1" is too because "orders1" differs from it only in case, so 2
  // is the first free number.
  EXPECT_EQ(NewBasket("Orders"), "Orders2");
  EXPECT_EQ(NewBasket(""), "") << "no proposal, no basket";
  EXPECT_EQ(journal.Take(), (Strings{"BasketAdded(Basket1)", "BasketAdded(Basket2)", "BasketAdded(Basket3)",
                                     "BasketAdded(Orders)", "BasketAdded(orders1)", "BasketAdded(Orders2)"}));
  // Unlike the empty proposal, a path-like one is an error, and the name stays null. The list and
  // the journal are checked afterwards to show that no basket was made on the way.
  for (const char* path : {"a/b", "..\\b", "c:b", "..", "."}) {
    BSTR name = nullptr;
    EXPECT_EQ(prefs->GetNewBasketTitle2(CComBSTR(path), &name), E_INVALIDARG) << path;
    EXPECT_EQ(name, nullptr);
  }
  EXPECT_EQ(Baskets(), "Basket1,Basket2,Basket3,Orders,orders1,Orders2");
  EXPECT_TRUE(journal.Take().empty());
}

// A tick count past 32 bits, whose low word needs padding to eight digits.
class FixedClock : public ITimerClock {
 public:
  // Only the low 32 bits reach the name: 0x100000abc loses its leading 1 and leaves abc, padded to
  // 00000abc. The clock stands still, so both fallback names below end alike.
  uint64_t NowMs() override { return 0x100000abcULL; }
  std::chrono::steady_clock::time_point RealTimeAt(uint64_t) override {
    return std::chrono::steady_clock::time_point::max();
  }
};

TEST_F(PrefsListsTest, WithEveryNumberTakenANewBasketEndsInTheTickCountAsEightHexDigits) {
  SetTimerClock(std::make_shared<FixedClock>());
  // Uses up Basket1 to Basket255; the next call finds no free number and falls back to the tick
  // count.
  for (int i = 1; i <= 255; ++i) NewBasket();
  EXPECT_EQ(NewBasket(), "Basket00000abc");
  // One round more than above, because the first takes the bare "Desk" before numbering starts at
  // 1.
  for (int i = 0; i <= 255; ++i) NewBasket("Desk");  // Desk, Desk1 .. Desk255
  // The match with "Desk" ignores case, but the new name keeps the spelling of its own proposal.
  EXPECT_EQ(NewBasket("desk"), "desk00000abc");
  // The clock is not part of the fixture, so the teardown does not take it out; the test has to.
  SetTimerClock(nullptr);
}

TEST_F(PrefsListsTest, AReorderKeepsTheNamedListsInTheGivenOrderAndDropsTheOthers) {
  // Each list gets symbols of its own, "A1" for A, so that the later read shows the contents
  // staying with their name.
  for (const char* name : {"A", "B", "C"}) prefs->SaveWatchlist(CComBSTR(name), CComBSTR(std::string(name) + "1"));
  prefs->SaveFXBoard(CComBSTR("F"), CComBSTR("EUR/USD"));
  NewBasket();
  NewBasket();
  journal.Take();
  // B comes first, X is unknown and skipped, A follows, the second B adds nothing, and C is
  // dropped because it is not mentioned. That leaves "B,A".
  prefs->put_WatchlistOrder(CComBSTR("B,X,A,B"));
  EXPECT_EQ(Watchlists(), "B,A");
  BSTR symbols = nullptr;
  prefs->GetWatchlist(CComBSTR("A"), &symbols);
  EXPECT_EQ(Text(symbols), "A1");
  // An empty order names no list, so every board goes.
  prefs->put_FXBoardOrder(CComBSTR(""));
  EXPECT_EQ(FXBoards(), "");
  prefs->put_BasketOrder(CComBSTR("BASKET2,Basket1"));
  EXPECT_EQ(Baskets(), "Basket1") << "the order's names are compared with their case";
  // Lists were dropped above, yet a reorder fires no removal events.
  EXPECT_TRUE(journal.Take().empty());
}

// One kind of list that a removal asks about.
struct Removable {
  const char* label;
  std::function<void(CZorPrefs*)> add;  // adds "A"
  // Called as (prefs->*kind.remove)(name), which lets one loop run the removal of each kind.
  HRESULT (CZorPrefs::*remove)(BSTR);
  const char* question;
  const char* event;
};

class PrefsRemovalTest : public PrefsListsTest {
 protected:
  // Picks the getter by label, so a label changed in the table must be changed here too; an
  // unmatched one falls through to the baskets.
  std::string Names(const Removable& kind) {
    if (std::string(kind.label) == "watch list") return Watchlists();
    if (std::string(kind.label) == "FX board") return FXBoards();
    return Baskets();
  }
  const std::vector<Removable> kinds{
      {"watch list", [](CZorPrefs* p) { p->SaveWatchlist(CComBSTR("A"), CComBSTR("IBM")); },
       &CZorPrefs::RemoveWatchlist, "Remove Watchlist [A]?", "WatchRemoved(A)"},
      {"FX board", [](CZorPrefs* p) { p->SaveFXBoard(CComBSTR("A"), CComBSTR("EUR/USD")); },
       &CZorPrefs::RemoveFXBoard, "Remove FX Board [A]?", "FXRemoved(A)"},
      {"basket", [](CZorPrefs* p) {
         BSTR name = nullptr;
         // The basket gets the name "A" only while that is free; otherwise it would become "A1"
         // and the tests would look for the wrong one.
         p->GetNewBasketTitle2(CComBSTR("A"), &name);
         SysFreeString(name);
       }, &CZorPrefs::RemoveBasket, "Remove basket A?",
       "BasketRemoved(A)"}};
};

TEST_F(PrefsRemovalTest, OnlyAYesRemovesAndAnnouncesTheList) {
  for (const Removable& kind : kinds) {
    SCOPED_TRACE(kind.label);
    kind.add(prefs);
    journal.Take();
    boxes.Clear();
    // One answer for each of the first three removals. The fourth finds no list and must not ask,
    // which is why three questions are expected below.
    boxes.AnswerInTurn({IDNO, IDCANCEL, IDYES});
    EXPECT_EQ((prefs->*kind.remove)(CComBSTR("A")), S_OK);
    EXPECT_EQ((prefs->*kind.remove)(CComBSTR("A")), S_OK);
    EXPECT_EQ(Names(kind), "A") << "declined twice";
    EXPECT_EQ((prefs->*kind.remove)(CComBSTR("A")), S_OK);
    EXPECT_EQ(Names(kind), "");
    EXPECT_EQ((prefs->*kind.remove)(CComBSTR("A")), S_OK) << "unknown: nothing asked";
    // The parentheses matter: they select the constructor that makes three copies of the question.
    EXPECT_EQ(boxes.Texts(), (Strings(3, kind.question)));
    // The mask keeps only the button set, so an icon or default button in the style does not
    // affect the comparison.
    for (UINT style : boxes.Styles()) EXPECT_EQ(style & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(journal.Take(), (Strings{kind.event}));
  }
}

TEST_F(PrefsRemovalTest, WithoutItsConfirmationAListIsRemovedUnasked) {
  ASSERT_TRUE(Load(Document("<ConfirmBasket>0</ConfirmBasket><ConfirmFXBoard>0</ConfirmFXBoard>"
                            "<ConfirmWatch>0</ConfirmWatch>")));
  for (const Removable& kind : kinds) {
    SCOPED_TRACE(kind.label);
    kind.add(prefs);
    EXPECT_EQ((prefs->*kind.remove)(CComBSTR("A")), S_OK);
    // Only "A" has to be gone; the list need not be empty.
    EXPECT_EQ(Names(kind).find('A'), std::string::npos);
  }
  EXPECT_TRUE(boxes.Texts().empty());
}

// The question is open while another thread saves a list and reads the
// names: no lock of the object is held meanwhile.
TEST_F(PrefsRemovalTest, WhileTheQuestionIsOpenOtherThreadsUseTheObject) {
  struct Driver : IZorMessageBoxDriver {
    int Answer(const ZorMessageBoxRequest&) override {
      // The removal is waiting for this answer while the other thread works. If the object's lock
      // were held, that thread could not finish and the result would be false.
      served = zortest::FinishesOnAnotherThread([this] {
        prefs->SaveWatchlist(CComBSTR("Other"), CComBSTR("MSFT"));
        BSTR names = nullptr;
        prefs->GetBasketNames(&names);
        SysFreeString(names);
      });
      return answer;
    }
    CZorPrefs* prefs = nullptr;
    int answer = IDNO;
    bool served = false;
  } driver;
  driver.prefs = prefs;
  ZorSetMessageBoxDriver(&driver);
  for (const Removable& kind : kinds) {
    SCOPED_TRACE(kind.label);
    kind.add(prefs);
    // Cleared for each kind, so that an earlier success cannot stand in for a question that was
    // never asked.
    driver.served = false;
    EXPECT_EQ((prefs->*kind.remove)(CComBSTR("A")), S_OK);
    EXPECT_TRUE(driver.served);
    // "A" must come first rather than alone, since the watch lists now also hold "Other".
    EXPECT_EQ(Names(kind).find('A'), 0u) << "declined";
  }
  // Puts the fixture's recorder back before the local driver goes out of scope.
  ZorSetMessageBoxDriver(&boxes);
  // "Other" was saved once per kind, three times in all, but is listed once.
  EXPECT_EQ(Watchlists(), "A,Other");
}

// A window closing on the removal saves its list as it goes: the save of
// the list being removed is ignored, a later one is not.
TEST_F(PrefsRemovalTest, AListSavedWhileItsRemovalIsAnnouncedStaysRemoved) {
  struct Saver : PrefsEvents {
    void Prefs_OnWatchlistRemoved(BSTR name) override { prefs->SaveWatchlist(name, CComBSTR("IBM")); }
    void Prefs_OnFXBoardRemoved(BSTR name) override { prefs->SaveFXBoard(name, CComBSTR("EUR/USD")); }
    CZorPrefs* prefs = nullptr;
  } saver;
  saver.prefs = prefs;
  CPrefsSink2<Saver> closing(&saver, TRUE);
  ASSERT_EQ(closing.DispEventAdvise(prefs->GetUnknown()), S_OK);
  boxes.AnswerWith(IDYES);
  // Only the first two kinds, since the saver answers only watch list and FX board removals.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(kinds[i].label);
    kinds[i].add(prefs);
    journal.Take();
    (prefs->*kinds[i].remove)(CComBSTR("A"));
    EXPECT_EQ(Names(kinds[i]), "");
    // Had the save during the announcement counted, an added event would follow the removal here.
    EXPECT_EQ(journal.Take(), (Strings{kinds[i].event}));
    // The same save after the removal has ended must work again, so the name is not blocked for
    // good.
    kinds[i].add(prefs);
    EXPECT_EQ(Names(kinds[i]), "A");
  }
  closing.DispEventUnadvise(prefs->GetUnknown());
}

TEST_F(PrefsListsTest, ChartTemplatesAreListedByNameAndEachChangeIsAnnouncedWithoutAQuestion) {
  BSTR names = nullptr;
  prefs->GetChartTemplateNames(&names);
  EXPECT_EQ(Text(names), "");
  prefs->SaveChartTemplate(CComBSTR("A"), CComBSTR("<ZORChart>1</ZORChart>"));
  prefs->SaveChartTemplate(CComBSTR("B"), CComBSTR("<ZORChart>2</ZORChart>"));
  prefs->SaveChartTemplate(CComBSTR("A"), CComBSTR("<ZORChart>3</ZORChart>"));  // replaced: no event
  prefs->GetChartTemplateNames(&names);
  const std::string both = Text(names);
  // Either order is accepted. Each name is followed by a bar, the last one included, unlike the
  // comma-separated names of the other lists.
  EXPECT_TRUE(both == "A|B|" || both == "B|A|") << both;
  prefs->RenameChart(CComBSTR("A"), CComBSTR("C"));
  prefs->RenameChart(CComBSTR("Z"), CComBSTR("Y"));  // unknown: nothing
  prefs->RemoveChart(CComBSTR("B"));
  prefs->RemoveChartTemplate(CComBSTR("Nothing"));  // announced all the same
  BSTR text = nullptr;
  prefs->GetChartTemplate(CComBSTR("C"), &text);
  // The text is the one from the second save of "A", carried over to the new name by the rename.
  EXPECT_EQ(Text(text), "<ZORChart>3</ZORChart>");
  prefs->GetChartTemplateNames(&names);
  EXPECT_EQ(Text(names), "C|");
  EXPECT_EQ(journal.Take(), (Strings{"ChartAdded(A)", "ChartAdded(B)", "ChartRenamed(A,C)", "ChartRemoved(B)",
                                     "ChartRemoved(Nothing)"}));
  EXPECT_TRUE(boxes.Texts().empty());
  BSTR folder = nullptr;
  ASSERT_EQ(prefs->get_ChartDir(&folder), S_OK);
  const std::string chartDir = Text(folder);
  EXPECT_EQ(chartDir, dir / "Chart");
  EXPECT_TRUE(std::filesystem::is_directory(chartDir)) << "made when missing";
}

}  // namespace
