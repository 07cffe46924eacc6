// The forex board document against fakes of the session objects: the board
// operations and their selection rules, one placeholder at most, the names
// of new boards, saving and opening, renaming, the refusals' boxes,
// positions of the document's account only, and quotes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CFXDocument.h"
#include "mfc/afxview.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/box_recorder.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_positions.h>
#include <zortest/fake_settings.h>
#include <zortest/log_capture.h>

namespace fxdocumenttest {
namespace {

using zortest::FakePosition;
using zortest::FakeTradingAccount;
using zortest::QuoteRecordFor;

// The hints a view hears, as "hint" or "hint SYMBOL".
class HintView : public CView {
 public:
  void OnUpdate(CView*, LPARAM hint, void* object) override {
    std::string h = std::to_string(hint);
    if (object) h += " " + static_cast<CFXItem*>(object)->m_strSymbol;
    hints.push_back(h);
  }
  std::vector<std::string> Take() { return std::exchange(hints, {}); }
  std::vector<std::string> hints;
};

class Owner : public CFXDocumentOwner {
 public:
  void FireManualSymbolFocusChanged(const std::string& s) override { events.push_back("focus " + s); }
  void FireFXBoardChanged(const std::string& n) override { events.push_back("board " + n); }
  void RefreshBoardCaption() override { ++captions; }
  void BoardShown(const std::string& n) override { events.push_back("shown " + n); }
  std::vector<std::string> OtherBoardTitles() override { return others; }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events, others;
  int captions = 0;
};

class FXDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    ASSERT_EQ(CComObject<zortest::CFakeOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    client->positions = &positions;
    shared.m_spPrefs = prefs;
    shared.m_spPrefsPriv = static_cast<IZorPrefsPriv*>(prefs);
    shared.m_spQuotes = &quotes;
    shared.m_spOrderClient = static_cast<IZorOrderClient*>(client);
    CActiveXDocControl::tsm_ComPtrs = &shared;
  }
  void TearDown() override {
    doc.reset();
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    shared.m_spPrefs.Release();
    shared.m_spPrefsPriv.Release();
    shared.m_spQuotes.Release();
    shared.m_spOrderClient.Release();
    if (client) client->Release();
    if (prefs) prefs->Release();
  }
  CFXDocument& Make() {
    doc = std::make_unique<CFXDocument>(&owner);
    view.SetDocument(doc.get());
    return *doc;
  }
  std::string Board() const {
    std::string s;
    for (int i = 0; i < doc->GetCount(); ++i) s += (i ? " " : "") + doc->GetItemAt(i)->m_strSymbol;
    return s;
  }
  std::string Selected() const { return doc->GetSelected() ? doc->GetSelected()->m_strSymbol : "-"; }
  CFXItem* Tile(const std::string& symbol) const {
    auto it = doc->SymList().find(symbol);
    return it == doc->SymList().end() ? nullptr : it->second;
  }

  zortest::BoxRecorder boxes;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<zortest::CFakeOrderClient>* client = nullptr;
  zortest::RecordingQuotes quotes;
  zortest::FakePositionList positions;
  CSharedCOMPtrs shared;
  Owner owner;
  HintView view;
  std::unique_ptr<CFXDocument> doc;
};

TEST_F(FXDocument, AddsOnlyNewForexPairsAndSubscribesThem) {
  CFXDocument& d = Make();
  EXPECT_TRUE(d.IsOrderClientAdvised());
  EXPECT_EQ(client->Connections(), 1);
  ASSERT_TRUE(d.AddSymbol("EUR/USD"));
  EXPECT_EQ(d.AddSymbol("EUR/USD"), nullptr);
  EXPECT_EQ(d.AddSymbol("IBM"), nullptr);
  EXPECT_EQ(d.AddSymbol("EURUSD"), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Symbol already on board.", "Symbol is not a Forex Symbol.",
                                                      "Symbol is not a Forex Symbol."}));
  EXPECT_EQ(Board(), "EUR/USD");
  EXPECT_EQ(quotes.TakeCalls(), (std::vector<std::string>{"advise EUR/USD 1"}));
  EXPECT_EQ(view.Take(), (std::vector<std::string>{"1"}));
  d.DropSymbol("EUR/USD");
  EXPECT_EQ(quotes.TakeCalls(), (std::vector<std::string>{"unadvise EUR/USD 1"}));
  EXPECT_EQ(d.GetCount(), 0);
}

TEST_F(FXDocument, DroppingMovesTheSelection) {
  CFXDocument& d = Make();
  for (const char* s : {"EUR/USD", "USD/JPY", "GBP/USD"}) d.AddSymbol(s);
  d.SetNextCell(Tile("GBP/USD"));
  owner.Take();
  view.Take();
  d.DropItem(Tile("GBP/USD"));  // the last: the new last is selected
  EXPECT_EQ(Selected(), "USD/JPY");
  EXPECT_TRUE(Tile("USD/JPY")->m_bSelected);
  EXPECT_EQ(owner.Take(), (std::vector<std::string>{"focus USD/JPY"}));
  // Laid out again, the tile taken off and put back on focus (the symbol's
  // hint between), so a view repaints it either way.
  EXPECT_EQ(view.Take(), (std::vector<std::string>{"1", "2 USD/JPY", "1", "2 USD/JPY"}));
  d.SetNextCell(Tile("EUR/USD"));
  d.DropItem(Tile("EUR/USD"));  // the first: the one now at its place
  EXPECT_EQ(Selected(), "USD/JPY");
  d.SetNextCell(nullptr);
  d.DropItem(Tile("USD/JPY"));  // the only one
  EXPECT_EQ(Selected(), "-");
  EXPECT_EQ(d.GetSymbol(), "USD/JPY");  // the document keeps the last focused symbol
  CFXItem stranger("AUD/USD");
  d.DropItem(&stranger);  // not on the board: nothing
}

TEST_F(FXDocument, MovesSwapsAndReplaces) {
  CFXDocument& d = Make();
  for (const char* s : {"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD"}) d.AddSymbol(s);
  struct Move {
    const char *item, *after;  // after null: to the head
    const char* board;
  };
  for (const Move& m : std::vector<Move>{{"AUD/USD", nullptr, "AUD/USD EUR/USD USD/JPY GBP/USD"},
                                         {"AUD/USD", "GBP/USD", "EUR/USD USD/JPY GBP/USD AUD/USD"},
                                         {"EUR/USD", "USD/JPY", "USD/JPY EUR/USD GBP/USD AUD/USD"},
                                         {"GBP/USD", "GBP/USD", "USD/JPY EUR/USD GBP/USD AUD/USD"},
                                         {"USD/JPY", "AUD/USD", "EUR/USD GBP/USD AUD/USD USD/JPY"}}) {
    d.MoveItem(Tile(m.item), m.after ? Tile(m.after) : nullptr);
    EXPECT_EQ(Board(), m.board) << m.item;
  }
  d.SetNextCell(Tile("USD/JPY"));
  d.SwapItem(Tile("EUR/USD"));  // moves the selected tile to that place
  EXPECT_EQ(Board(), "USD/JPY EUR/USD GBP/USD AUD/USD");
  quotes.TakeCalls();
  CFXItem* fresh = d.ReplaceItem(Tile("GBP/USD"), "EUR/GBP");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(Board(), "USD/JPY EUR/USD EUR/GBP AUD/USD");
  EXPECT_EQ(Selected(), "EUR/GBP");
  EXPECT_EQ(quotes.TakeCalls(), (std::vector<std::string>{"advise EUR/GBP 1", "unadvise GBP/USD 1"}));
  EXPECT_EQ(d.ReplaceItem(Tile("AUD/USD"), "USD/JPY"), nullptr);  // already there: nothing changes
  EXPECT_EQ(Board(), "USD/JPY EUR/USD EUR/GBP AUD/USD");
  EXPECT_EQ(d.GetLoadedSymbols(), "USD/JPY,EUR/USD,EUR/GBP,AUD/USD");
}

TEST_F(FXDocument, OnePlaceholderAtMostAndNeverSaved) {
  CFXDocument& d = Make();
  d.SetTitle("");
  for (const char* s : {"EUR/USD", "USD/JPY"}) d.AddSymbol(s);
  quotes.TakeCalls();
  CFXItem* first = d.InsertNew(Tile("USD/JPY"));
  ASSERT_TRUE(first && first->IsNew());
  EXPECT_EQ(Board(), "EUR/USD * USD/JPY");
  EXPECT_EQ(Selected(), "*");
  CFXItem* second = d.InsertNew(Tile("EUR/USD"));
  ASSERT_TRUE(second && second->IsNew());
  EXPECT_EQ(Board(), "* EUR/USD USD/JPY");  // the old one went first
  EXPECT_EQ(d.AddSymbol("*"), second);       // asking again hands back the one there is
  EXPECT_EQ(d.GetCount(), 3);
  EXPECT_TRUE(quotes.TakeCalls().empty());  // a placeholder is never subscribed
  d.SaveFXBoard();
  EXPECT_EQ(prefs->fxBoards["Forex1"], "EUR/USD,USD/JPY,");
  d.DropNew();
  EXPECT_EQ(Board(), "EUR/USD USD/JPY");
}

TEST_F(FXDocument, NewBoardsTakeTheFirstFreeNumber) {
  prefs->fxBoardOrder = {"Forex1", "Forex3"};
  prefs->fxBoards = {{"Forex1", "EUR/USD,"}, {"Forex3", ""}};
  CFXDocument& d = Make();
  d.SetTitle("  New FX Board ");
  EXPECT_EQ(d.GetTitle(), "Forex2");
  EXPECT_EQ(prefs->fxBoards.count("Forex2"), 1u);
  EXPECT_EQ(prefs->fxBoards["Forex2"], "");
  EXPECT_EQ(owner.Take(), (std::vector<std::string>{"shown Forex2", "board Forex2"}));
  EXPECT_EQ(owner.captions, 1);
  d.SetTitle("Forex2");  // the same board: nothing
  EXPECT_TRUE(owner.Take().empty());
}

TEST_F(FXDocument, AnUnknownNameOpensTheFirstBoardNoOtherControlShows) {
  prefs->fxBoardOrder = {"Majors", "Crosses"};
  prefs->fxBoards = {{"Majors", "EUR/USD,USD/JPY,"}, {"Crosses", "EUR/GBP,EUR/JPY,"}};
  owner.others = {"Majors"};
  CFXDocument& d = Make();
  d.SetTitle("Document1");
  EXPECT_EQ(d.GetTitle(), "Crosses");
  EXPECT_EQ(Board(), "EUR/GBP EUR/JPY");
  EXPECT_TRUE(boxes.Texts().empty());  // the saved list's trailing comma is no symbol
  owner.others = {"Majors", "Crosses"};
  d.SetDefaultFXBoard();  // every board shown elsewhere: a new one
  EXPECT_EQ(d.GetTitle(), "Forex1");
  EXPECT_EQ(Board(), "");
}

TEST_F(FXDocument, SwitchingSavesTheBoardLeftAndOpensTheNext) {
  prefs->fxBoardOrder = {"A", "B"};
  prefs->fxBoards = {{"A", "EUR/USD,"}, {"B", "USD/CHF,IBM,AUD/NZD,"}};
  CFXDocument& d = Make();
  d.SetTitle("A");
  d.AddSymbol("GBP/USD");
  d.SetTitle("B");
  EXPECT_EQ(prefs->fxBoards["A"], "EUR/USD,GBP/USD,");
  EXPECT_EQ(Board(), "USD/CHF AUD/NZD");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Symbol is not a Forex Symbol."}));
  EXPECT_EQ(view.hints.back(), "5");
  quotes.TakeCalls();
  d.OnCloseDocument();
  EXPECT_EQ(prefs->fxBoards["B"], "USD/CHF,AUD/NZD,");
  EXPECT_EQ(quotes.TakeCalls(), (std::vector<std::string>{"unadvise all"}));
  EXPECT_EQ(d.GetCount(), 0);
}

TEST_F(FXDocument, RenameIgnoresLetterCase) {
  prefs->fxBoardOrder = {"Majors"};
  prefs->fxBoards = {{"Majors", ""}};
  CFXDocument& d = Make();
  d.SetTitle("Majors");
  owner.Take();
  d.Rename("MAJORS");
  EXPECT_EQ(d.GetTitle(), "Majors");
  EXPECT_TRUE(owner.Take().empty());
  d.Rename("Mine");
  EXPECT_EQ(d.GetTitle(), "Mine");
  EXPECT_EQ(prefs->fxBoardOrder, (std::vector<std::string>{"Mine"}));
  EXPECT_EQ(owner.Take(), (std::vector<std::string>{"shown Mine", "board Mine"}));
}

TEST_F(FXDocument, PositionsOfTheDocumentsAccountOnly) {
  FakeTradingAccount mine("B;R;C;1"), other("B;R;C;2");
  FakePosition euro(&mine, "EUR/USD"), theirs(&other, "USD/JPY"), yen(&mine, "USD/JPY");
  euro.overnight = 200000, euro.overnightPrice = 1.25;
  theirs.intraday = 100000, theirs.intradayPrice = 110;
  positions.items = {&euro, &theirs};
  CFXDocument& d = Make();
  d.AddSymbol("EUR/USD");
  d.AddSymbol("USD/JPY");
  EXPECT_STREQ(Tile("EUR/USD")->m_szPosition, "Pos: [none]");  // no account yet
  d.SetAccount(&mine, nullptr);
  EXPECT_EQ(positions.locks, 0);
  EXPECT_STRNE(Tile("EUR/USD")->m_szPosition, "Pos: [none]");
  EXPECT_STREQ(Tile("USD/JPY")->m_szPosition, "Pos: [none]");
  view.Take();
  client->FireObject(DISPID_OrderClient_OnPositionUpdated, &theirs);
  EXPECT_STREQ(Tile("USD/JPY")->m_szPosition, "Pos: [none]");
  EXPECT_TRUE(view.Take().empty());
  yen.intraday = -50000, yen.intradayPrice = 110.5;
  client->FireObject(DISPID_OrderClient_OnPositionAdded, &yen);
  EXPECT_EQ(std::string(Tile("USD/JPY")->m_szPosition).rfind("Pos: -50000/", 0), 0u);
  EXPECT_EQ(view.Take(), (std::vector<std::string>{"3 USD/JPY"}));
  VARIANT none;
  VariantInit(&none);
  client->Fire(DISPID_OrderClient_OnLogonSucceed, none);
  EXPECT_STREQ(Tile("USD/JPY")->m_szPosition, "Pos: [none]");
  doc.reset();  // it holds the account, which goes with this test
}

TEST_F(FXDocument, QuotesReachTheirTileOnly) {
  CFXDocument& d = Make();
  d.AddSymbol("EUR/USD");
  view.Take();
  QuoteRecordFor q("EUR/USD"), other("GBP/USD");
  q->dBid = 1.23456, q->dAsk = 1.23481;
  other->dBid = 1.5, other->dAsk = 1.6;
  EXPECT_EQ(d.GetNotify()->OnQuoteData(other.get()), S_OK);
  EXPECT_TRUE(view.Take().empty());
  EXPECT_EQ(d.GetNotify()->OnQuoteData(q.get()), S_OK);
  EXPECT_EQ(view.Take(), (std::vector<std::string>{"3 EUR/USD"}));
  EXPECT_STREQ(Tile("EUR/USD")->m_szBidBigPips, "45");
  EXPECT_EQ(d.GetNotify()->OnTSData(nullptr), E_NOTIMPL);
}

TEST(FXDocumentAlone, WithoutAnOrderClientWarnsAndLogs) {
  zortest::BoxRecorder boxes;
  TakeLoggedLines();
  CFXDocument d;
  EXPECT_FALSE(d.IsOrderClientAdvised());
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"CFXDocument: warning: failed to Advise OrderClient events"}));
  bool logged = false;
  for (const auto& line : TakeLoggedLines())
    logged = logged || line.text.find("CFXDocument warning: failed to Advise OrderClient events") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(d.AddSymbol("EUR/USD"));  // no session objects: still a board
}

}  // namespace
}  // namespace fxdocumenttest
