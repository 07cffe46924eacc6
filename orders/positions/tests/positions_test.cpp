// Positions through the order client's dispatcher: position messages ('F')
// create and update positions of real accounts and move the accounts'
// totals by their differences; omnibus side positions follow executions;
// the collection's look-ups, counts and ordering; events fire for loaded
// accounts only, balance first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CZorPositions.h"
#include "positions_fixture.h"

namespace positionstest {
namespace {

using Lines = std::vector<std::string>;

// Each test feeds wire messages through the fixture and then checks both sides of the result: the
// event lines in the journal and the values behind the COM getters. The getter helpers start from
// -12345, so a getter that returns S_OK without writing its output fails on the value instead of
// passing by chance.
class Positions : public PositionsFixture {
 protected:
  // The event lines recorded since the last call.
  Lines Events() {
    Lines out;
    // The doubles write to the same journal, so only lines starting with "On" are kept. Taking the
    // lines out means each call covers just the messages processed since the one before, and an
    // empty result proves that nothing fired in between.
    for (std::string& line : journal.Take())
      if (line.rfind("On", 0) == 0) out.push_back(std::move(line));
    return out;
  }
  static LONG Long(IZorPosition* p, HRESULT (IZorPosition::*get)(LONG*)) {
    LONG v = -12345;
    EXPECT_EQ((p->*get)(&v), S_OK);
    return v;
  }
  static double Dbl(IZorPosition* p, HRESULT (IZorPosition::*get)(double*)) {
    double v = -12345;
    EXPECT_EQ((p->*get)(&v), S_OK);
    return v;
  }
  static double Dbl(IZorAccount* a, HRESULT (IZorAccount::*get)(double*)) {
    double v = -12345;
    EXPECT_EQ((a->*get)(&v), S_OK);
    return v;
  }
  // Type, legs, strategy, allocated quantity and the second average price are read through this
  // other interface of the same object. The smart pointer owns the reference that QueryInterface
  // hands out.
  static CComPtr<IZorPositionPriv> Priv(IZorPosition* p) {
    CComPtr<IZorPositionPriv> priv;
    EXPECT_EQ(p->QueryInterface(IID_IZorPositionPriv, reinterpret_cast<void**>(&priv)), S_OK);
    return priv;
  }
};

// A position is identified by account and symbol, so the second message for IBM changes the
// existing object and the count stays 1. Messages name the account with colons while the event
// lines show it with semicolons.
TEST_F(Positions, TheFirstMessageAddsThePositionAndTheNextUpdatesIt) {
  AddAccount("A:B:C:1");
  Process("F|1012=A:B:C:1;1003=IBM;5008=100;5009=10");
  EXPECT_EQ(Events(), (Lines{"OnBalanceUpdate A;B;C;1", "OnPositionAdded A;B;C;1 IBM 100"}));
  Process("F|1012=A:B:C:1;1003=IBM;5008=150");
  EXPECT_EQ(Events(), (Lines{"OnBalanceUpdate A;B;C;1", "OnPositionUpdated A;B;C;1 IBM 150"}));
  LONG count = 0;
  EXPECT_EQ(positions->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);

  // Unknown accounts and messages without a symbol are dropped.
  Process("F|1012=X:Y:Z:9;1003=IBM;5008=100");
  // The unknown account and the absent symbol are tried together: no event and an unchanged count
  // rule out both an update of IBM and a silently added position.
  Process("F|1012=A:B:C:1;5008=100");
  EXPECT_EQ(Events(), Lines{});
  EXPECT_EQ(positions->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);
}

// Passing false leaves the account not loaded. Only the events are held back: the position is
// still created with its 100 shares and can be looked up.
TEST_F(Positions, AnAccountThatIsNotLoadedKeepsItsPositionsQuiet) {
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1", "5004=10000;127=1", false);
  Process("F|1012=A:B:C:1;1003=IBM;5008=100");
  EXPECT_EQ(Events(), Lines{});
  CComPtr<IZorPosition> position = Find(account, "IBM");
  ASSERT_TRUE(position);
  EXPECT_EQ(Long(position, &IZorPosition::get_IntradayPosition), 100);
}

// The account's margin, realized P&L and equity move by the differences
// between a position's messages; absent fields change nothing.
TEST_F(Positions, AccountTotalsFollowThePositionDeltas) {
  // MorningEquity 20000, Credit 500.
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1", "5004=10000;127=1;5024=20000;5018=500");
  struct Step {
    const char* message;
    double mmrUsed, realized, equity, excess;
  };
  // Message fields carry running totals, not increments, so the account must move by new minus
  // old. Realized goes 0, 300, 250, and MSFT's -20 then makes it 230. Equity is morning equity
  // plus credit plus realized minus commission: 20000 + 500 + 300 - 3 = 20797 after the second
  // step. Excess is simply replaced when 5027 comes, so it stays 7500 through the flip.
  const Step steps[] = {
      // Long 100, then sold through to short 50 (a flip), then covered.
      {"F|1012=A:B:C:1;1003=IBM;5008=100;5010=2500;5016=0;5031=1;5027=7500", 2500, 0, 20499, 7500},
      {"F|1012=A:B:C:1;1003=IBM;5008=-50;5010=1250;5016=300;5031=3", 1250, 300, 20797, 7500},
      {"F|1012=A:B:C:1;1003=IBM;5008=0;5010=0;5016=250;5031=4;5027=9000;5032=8000", 0, 250, 20746, 9000},
      // A second symbol adds its own differences.
      {"F|1012=A:B:C:1;1003=MSFT;5008=10;5010=100;5016=-20", 100, 230, 20726, 9000},
      {"F|1012=A:B:C:1;1003=IBM;5008=0", 100, 230, 20726, 9000},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    Process(step.message);
    EXPECT_DOUBLE_EQ(Dbl(account, &IZorAccount::get_MMRUsed), step.mmrUsed);
    EXPECT_DOUBLE_EQ(Dbl(account, &IZorAccount::get_DailyRealizedPL), step.realized);
    EXPECT_DOUBLE_EQ(Dbl(account, &IZorAccount::get_CurrentEquity), step.equity);
    EXPECT_DOUBLE_EQ(Dbl(account, &IZorAccount::get_CurrentExcess), step.excess);
  }
  // This came once, with 5032 in the third step; the two later messages lack the field and must
  // leave it alone.
  EXPECT_DOUBLE_EQ(Dbl(account, &IZorAccount::get_OvernightExcess), 8000);
  CComPtr<IZorPosition> ibm = Find(account, "IBM");
  ASSERT_TRUE(ibm);
  EXPECT_DOUBLE_EQ(Dbl(ibm, &IZorPosition::get_RealizedPNL), 250);
  EXPECT_DOUBLE_EQ(Dbl(ibm, &IZorPosition::get_Commission), 4);
}

// What can be closed is the aggregate less the pending orders on the closing side, and never
// crosses zero: 100 - 30 - 20 = 50 for the long, -200 + 50 = -150 for the short, and 0 once the
// pending quantity exceeds the position.
TEST_F(Positions, QuantitiesPricesAndWhatCanBeClosed) {
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1");
  struct Case {
    const char* fields;
    LONG overnight, intraday, closeable;
    enumPositionType type;
  };
  // The rows build on each other, since all of them update the one IBM position and an absent
  // field keeps its value. The 250 pending to buy from the fourth row still stands in the fifth,
  // where the position is long 99 and all 99 remain closeable: pending buys do not reduce a long.
  // Reordering rows changes the expected numbers.
  const Case cases[] = {
      {"5006=100;5008=-30;5012=0;5013=20", 100, -30, 50, ptLong},
      {"5013=80", 100, -30, 0, ptLong},
      {"5006=0;5008=-200;5012=50;5013=0", 0, -200, -150, ptShort},
      {"5012=250", 0, -200, 0, ptShort},
      {"5006=99.9;5008=0", 99, 0, 99, ptLong},  // a fraction truncates toward zero
      {"5006=-99.9;5012=0", -99, 0, -99, ptShort},
      {"5006=0", 0, 0, 0, ptFlat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Process(std::string("F|1012=A:B:C:1;1003=IBM;") + c.fields);
    CComPtr<IZorPosition> p = Find(account, "IBM");
    ASSERT_TRUE(p);
    EXPECT_EQ(Long(p, &IZorPosition::get_OvernightPosition), c.overnight);
    EXPECT_EQ(Long(p, &IZorPosition::get_IntradayPosition), c.intraday);
    EXPECT_EQ(Long(p, &IZorPosition::get_AggregatePosition), c.overnight + c.intraday);
    EXPECT_EQ(Long(p, &IZorPosition::get_CloseableShares), c.closeable);
    enumPositionType type = static_cast<enumPositionType>(-1);
    EXPECT_EQ(Priv(p)->get_Type(&type), S_OK);
    EXPECT_EQ(type, c.type);
  }
  // The position is flat by now, yet it still takes and reports prices and margin. The margin
  // percentage stays 0 although a margin of 12 is set.
  Process("F|1012=A:B:C:1;1003=IBM;5007=9.5;5009=10.25;1057=9.75;5010=12");
  CComPtr<IZorPosition> p = Find(account, "IBM");
  EXPECT_DOUBLE_EQ(Dbl(p, &IZorPosition::get_OvernightPrice), 9.5);
  EXPECT_DOUBLE_EQ(Dbl(p, &IZorPosition::get_IntradayPrice), 10.25);
  EXPECT_DOUBLE_EQ(Dbl(p, &IZorPosition::get_MMRUsed), 12);
  EXPECT_DOUBLE_EQ(Dbl(p, &IZorPosition::get_MMRPct), 0);
  double average = 0;
  EXPECT_EQ(Priv(p)->get_AveragePrice2(&average), S_OK);
  EXPECT_DOUBLE_EQ(average, 9.75);
}

TEST_F(Positions, LegsNameTheStrategy) {
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1");
  // With legs at 0 the group is left out of the message entirely rather than sent empty, which is
  // the case the last row needs. Each leg is a message of its own added under group 1089.
  auto withLegs = [](int32_t legs, int32_t code) {
    ZORMessage msg = Msg("F|1012=A:B:C:1;1003=+XYZ BOX;5008=1;2034=XYZ");
    msg.SetMessageField(5033, code);
    if (legs > 0) msg.SetZORRepGroup(1089);
    for (int32_t i = 0; i < legs; ++i) {
      ZORMessage leg;
      leg.SetMessageField(1500, "+XYZ AB");
      msg.AddGroup(1089, leg);
    }
    return msg;
  };
  struct Case {
    ZORMessage msg;
    LONG legs;
    enumOptionStrategyCode code;
    const char* description;
  };
  // The description is the underlier from 2034 followed by the strategy's name. Codes 40 and 0
  // both give oscNone and differ only in the text. The last row depends on the one before it:
  // without legs the code 5 is ignored and the strategy set by 16 remains, while the leg count
  // does fall to 0.
  const Case cases[] = {
      {withLegs(4, 21), 4, oscShortBoxSpread, "XYZ Short Box Spread"},
      {withLegs(2, 40), 2, oscNone, "XYZ ???UNKNOWN???"},
      {withLegs(2, 0), 2, oscNone, "XYZ ???NONE???"},
      {withLegs(2, 16), 2, oscLongIronButterfly, "XYZ Long Iron Buterfly"},
      {withLegs(0, 5), 0, oscLongIronButterfly, "XYZ Long Iron Buterfly"},  // no legs: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Process(c.msg);
    CComPtr<IZorPositionPriv> priv = Priv(Find(account, "+XYZ BOX"));
    LONG legs = -1;
    enumOptionStrategyCode code = static_cast<enumOptionStrategyCode>(-1);
    CComBSTR description, underlier;
    EXPECT_EQ(priv->get_NumLegs(&legs), S_OK);
    EXPECT_EQ(priv->get_OptionStrategyCode(&code), S_OK);
    EXPECT_EQ(priv->get_Description(&description), S_OK);
    EXPECT_EQ(priv->get_Underlier(&underlier), S_OK);
    EXPECT_EQ(legs, c.legs);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(description.ToUtf8(), c.description);
    EXPECT_EQ(underlier.ToUtf8(), "XYZ");
  }
}

// Omnibus accounts keep one position per side: executions set its quantity
// and average price (allocations out only count), position messages only
// its side's pending quantity and the commission.
TEST_F(Positions, OmnibusSidePositionsFollowTheirExecutions) {
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1", "5004=10000;127=1;5025=8;5024=20000");
  struct Step {
    const char* message;
    const char* symbol;
    LONG intraday, alloc;
    double price;
  };
  // Fills move the average by weight: 100 at 10 and 100 at 12 give 11. Shares allocated out no
  // longer weigh in, so 50 more at 14 give (150 * 11 + 50 * 14) / 200 = 11.75, though the intraday
  // quantity reads 250. On the sell side the quantity runs negative, and 100 at 10 with 300 at 14
  // give 13. The allocated quantity counts upward on both sides.
  const Step steps[] = {
      {"E|1012=A:B:C:1;1003=XYZ (B);1001=10000;1002=100;1004=10", "XYZ (B)", 100, 0, 10},
      {"E|1012=A:B:C:1;1003=XYZ (B);1001=10000;1002=100;1004=12", "XYZ (B)", 200, 0, 11},
      {"E|1012=A:B:C:1;1003=XYZ (B);1001=10001;1002=50;1004=13;1025=ALLOC-OUT", "XYZ (B)", 200, 50, 11},
      {"E|1012=A:B:C:1;1003=XYZ (B);1001=10000;1002=50;1004=14", "XYZ (B)", 250, 50, 11.75},
      {"E|1012=A:B:C:1;1003=XYZ (S);1001=10001;1002=100;1004=10", "XYZ (S)", -100, 0, 10},
      {"E|1012=A:B:C:1;1003=XYZ (S);1001=10002;1002=300;1004=14", "XYZ (S)", -400, 0, 13},
      {"E|1012=A:B:C:1;1003=XYZ (S);1001=10000;1002=100;1004=15;1025=ALLOC-OUT", "XYZ (S)", -400, 100, 13},
      // Back to 0 keeps the price; the next fill opens from it.
      {"E|1012=A:B:C:1;1003=XYZ (S);1001=10000;1002=400;1004=12", "XYZ (S)", 0, 100, 13},
      // A position message of a side sets only that side's pending quantity.
      {"F|1012=A:B:C:1;1003=XYZ (S);5006=7;5008=7;5009=1;5012=11;5013=22;5031=2.5;5010=99;5016=99", "XYZ (S)",
       0, 100, 13},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    ZORMessage msg = Msg(step.message);
    // An execution skips the dispatcher and goes straight to the positions, so the test itself
    // puts the account key into its semicolon form. Position messages keep the colon form and take
    // the usual way through Process.
    if (msg.GetMessageType() == 'E') {
      msg.SetMessageField(1012, "A;B;C;1");
      client->Trading().positions->Update(msg);  // as the open orders pass it on
    } else {
      Process(step.message);
    }
    CComPtr<IZorPosition> p = Find(account, step.symbol);
    ASSERT_TRUE(p);
    EXPECT_EQ(Long(p, &IZorPosition::get_IntradayPosition), step.intraday);
    LONG alloc = -1;
    EXPECT_EQ(Priv(p)->get_AllocPosition(&alloc), S_OK);
    EXPECT_EQ(alloc, step.alloc);
    EXPECT_DOUBLE_EQ(Dbl(p, &IZorPosition::get_IntradayPrice), step.price);
  }
  CComPtr<IZorPosition> sell = Find(account, "XYZ (S)");
  EXPECT_EQ(Long(sell, &IZorPosition::get_OvernightPosition), 0);
  EXPECT_EQ(Long(sell, &IZorPosition::get_PendingBuyShares), 0);
  EXPECT_EQ(Long(sell, &IZorPosition::get_PendingSellShares), 22);
  EXPECT_DOUBLE_EQ(Dbl(sell, &IZorPosition::get_Commission), 2.5);
  // The mirror case for the buy side: the same two fields arrive, 5012 is taken and 5013 is
  // ignored.
  Process("F|1012=A:B:C:1;1003=XYZ (B);5012=11;5013=22");
  CComPtr<IZorPosition> buy = Find(account, "XYZ (B)");
  EXPECT_EQ(Long(buy, &IZorPosition::get_PendingBuyShares), 11);
  EXPECT_EQ(Long(buy, &IZorPosition::get_PendingSellShares), 0);
  // Nothing reached the account's totals.
  EXPECT_DOUBLE_EQ(Dbl(account, &IZorAccount::get_MMRUsed), 0);
  // The margin of 99, the realized 99 and even the commission of 2.5 that the side position did
  // accept leave the account's equity at its morning value.
  EXPECT_DOUBLE_EQ(Dbl(account, &IZorAccount::get_CurrentEquity), 20000);
}

// Quantities at the ends of their 32 bits stop there instead of wrapping.
TEST_F(Positions, ExtremeQuantitiesStayDefined) {
  CComPtr<IZorAccount> omnibus = AddAccount("A:B:C:1", "5004=10000;127=1;5025=8");
  // The first fill reaches the limit exactly and the second goes 10 beyond it; the two allocations
  // do the same to the allocated quantity. Only the state after all four is checked, so a wrap in
  // either counter would show as a negative number.
  for (const char* fields : {"1001=10000;1002=2147483647;1004=1", "1001=10000;1002=10;1004=1",
                             "1001=10000;1002=2147483647;1004=1;1025=ALLOC-OUT",
                             "1001=10000;1002=5;1004=1;1025=ALLOC-OUT"}) {
    ZORMessage msg = Msg(std::string("E|1003=XYZ (B);") + fields);
    msg.SetMessageField(1012, "A;B;C;1");
    client->Trading().positions->Update(msg);
  }
  CComPtr<IZorPosition> side = Find(omnibus, "XYZ (B)");
  ASSERT_TRUE(side);
  EXPECT_EQ(Long(side, &IZorPosition::get_IntradayPosition), INT32_MAX);
  LONG alloc = 0;
  EXPECT_EQ(Priv(side)->get_AllocPosition(&alloc), S_OK);
  EXPECT_EQ(alloc, INT32_MAX);

  CComPtr<IZorAccount> account = AddAccount("A:B:C:2");
  // Overnight and intraday are each in range, but their sum of 4294967294 would wrap to -2 in 32
  // bits. Both the aggregate and the closeable shares have to stop at the largest value.
  Process("F|1012=A:B:C:2;1003=IBM;5006=2147483647;5008=2147483647;5013=0");
  CComPtr<IZorPosition> p = Find(account, "IBM");
  EXPECT_EQ(Long(p, &IZorPosition::get_AggregatePosition), INT32_MAX);
  EXPECT_EQ(Long(p, &IZorPosition::get_CloseableShares), INT32_MAX);
}

TEST_F(Positions, FindTellsAccountsAndLetterCaseApart) {
  CComPtr<IZorAccount> one = AddAccount("A:B:C:1");
  CComPtr<IZorAccount> two = AddAccount("A:B:C:2");
  Process("F|1012=A:B:C:1;1003=XYZ;5008=100");
  Process("F|1012=A:B:C:2;1003=XYZ;5008=-5");
  Process("F|1012=A:B:C:2;1003=ABC;5008=0");
  CComPtr<IZorPosition> first = Find(one, "XYZ"), second = Find(two, "XYZ");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.p, second.p);
  EXPECT_EQ(Long(second, &IZorPosition::get_IntradayPosition), -5);
  // A miss is not an error: the fixture's Find expects S_OK and the result is simply null. The
  // symbol match is exact, and ABC exists only in the second account, so the first must not see
  // it.
  EXPECT_FALSE(Find(one, "xyz"));
  EXPECT_FALSE(Find(one, ""));
  EXPECT_FALSE(Find(one, "ABC"));
  EXPECT_FALSE(Find(nullptr, "XYZ"));

  LONG count = 0, open = 0;
  EXPECT_EQ(positions->get_Count(&count), S_OK);
  EXPECT_EQ(positions->get_OpenCount(&open), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(open, 2);  // ABC is flat but listed
  CComPtr<IZorPosition> item;
  EXPECT_EQ(positions->get_Item(2, &item), S_OK);
  EXPECT_EQ(Describe(item), "A;B;C;2 ABC 0");
  // Emptied first because the address of a CComPtr should be passed only while it holds nothing;
  // otherwise the old reference could be overwritten. Valid indexes run from 0 to the count minus
  // 1, in order of arrival.
  item.Release();
  EXPECT_EQ(positions->get_Item(3, &item), E_INVALIDARG);
  EXPECT_EQ(positions->get_Item(-1, &item), E_INVALIDARG);

  CComPtr<IUnknown> unknown;
  ASSERT_EQ(positions->get__NewEnum(&unknown), S_OK);
  CComPtr<IEnumVARIANT> snapshot;
  ASSERT_EQ(unknown.QueryInterface(&snapshot), S_OK);
  // The connection's tear-down empties the list; a snapshot keeps its own.
  client->DestroyClient(FALSE);
  EXPECT_EQ(positions->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(Find(one, "XYZ"));
  Lines described;
  VARIANT v;
  VariantInit(&v);
  ULONG fetched = 0;
  // Each fetched VARIANT owns a reference. The query pointer takes its own, and VariantClear drops
  // the fetched one before v is reused. The loop ends when Next has no further item to give.
  while (snapshot->Next(1, &v, &fetched) == S_OK && fetched == 1) {
    CComQIPtr<IZorPosition> p(v.pdispVal);
    described.push_back(Describe(p));
    VariantClear(&v);
  }
  EXPECT_EQ(described, (Lines{"A;B;C;1 XYZ 100", "A;B;C;2 XYZ -5", "A;B;C;2 ABC 0"}));
  EXPECT_EQ(Long(first, &IZorPosition::get_IntradayPosition), 100);  // a held position stays whole
}

TEST_F(Positions, ClosingOrderSortsBySymbolThenAccountNumberText) {
  AddAccount("A:B:C:2");
  AddAccount("A:B:C:9");
  AddAccount("A:B:C:10");
  Process("F|1012=A:B:C:2;1003=XYZ;5008=1");
  Process("F|1012=A:B:C:9;1003=ABC;5008=1");
  Process("F|1012=A:B:C:9;1003=XYZ;5008=1");
  Process("F|1012=A:B:C:10;1003=XYZ;5008=1");
  // These raw pointers hold no reference, as the smart pointer in the loop releases its own each
  // round. They stay valid because the collection keeps the positions for the rest of the test.
  std::vector<CZorPosition*> list;
  for (LONG i = 0; i < 4; ++i) {
    CComPtr<IZorPosition> p;
    ASSERT_EQ(positions->get_Item(i, &p), S_OK);
    list.push_back(static_cast<CZorPosition*>(p.p));
  }
  std::stable_sort(list.begin(), list.end(), CZorPositions::ComparePositionsBySymbolAccount);
  Lines order;
  for (CZorPosition* p : list) order.push_back(Describe(p));
  // Symbol decides first, so ABC leads despite its account 9. Account numbers compare as text,
  // which puts 10 before 2 and 2 before 9.
  EXPECT_EQ(order, (Lines{"A;B;C;9 ABC 1", "A;B;C;10 XYZ 1", "A;B;C;2 XYZ 1", "A;B;C;9 XYZ 1"}));
}

// A late-bound host reads the collection and its positions by name.
TEST_F(Positions, LateBoundReads) {
  AddAccount("A:B:C:1");
  Process("F|1012=A:B:C:1;1003=IBM;5006=100;5008=-30");
  // Resolves the name to an id and then invokes it, as a script host would. Method and
  // property-get are both allowed in the flags, so one helper serves plain properties and Item
  // with its index; at most one argument can be passed.
  auto get = [](IDispatch* d, const wchar_t* name, VARIANT* arg, CComVariant& out) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    DISPPARAMS params{arg, nullptr, arg ? 1U : 0U, 0};
    return d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &out, nullptr, nullptr);
  };
  CComQIPtr<IDispatch> list(positions.p);
  CComVariant count, item, symbol, aggregate, closeable;
  ASSERT_EQ(get(list, L"Count", nullptr, count), S_OK);
  EXPECT_EQ(count.vt, VT_I4);
  EXPECT_EQ(count.lVal, 1);
  CComVariant index(0);
  ASSERT_EQ(get(list, L"Item", &index, item), S_OK);
  ASSERT_EQ(item.vt, VT_DISPATCH);
  ASSERT_EQ(get(item.pdispVal, L"Symbol", nullptr, symbol), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(symbol.bstrVal), "IBM");
  ASSERT_EQ(get(item.pdispVal, L"AggregatePosition", nullptr, aggregate), S_OK);
  EXPECT_EQ(aggregate.lVal, 70);
  ASSERT_EQ(get(item.pdispVal, L"CloseableShares", nullptr, closeable), S_OK);
  EXPECT_EQ(closeable.lVal, 70);
}

TEST_F(Positions, DeliveryVersusPaymentCustomers) {
  const std::pair<LONG, bool> cases[] = {{30020, true}, {30024, true}, {30021, false}, {30022, false}, {30023, false}};
  // The same client is initialised again for each type, so the answer has to follow the latest
  // Init. 30021 comes right after 30024 and would expose a result that stuck at true.
  for (const auto& [type, dvp] : cases) {
    CComBSTR target(L"ORDS1");
    ASSERT_EQ(client->Init(target, type, 0, 0), S_OK);
    EXPECT_EQ(client->IsDVPCustomer(), dvp) << type;
  }
}

TEST_F(Positions, SymbolSuffixes) {
  struct Case {
    const char* in;
    char letter;
    const char* out;
  };
  // Only the last suffix goes, together with the space before it, so "A (B) (S)" becomes "A (B)"
  // with letter S. Without a complete suffix the letter is 0 and the text stays as it was, as with
  // "XYZ (".
  const Case cases[] = {
      {"XYZ (B)", 'B', "XYZ"}, {"XYZ (S)", 'S', "XYZ"}, {"XYZ", 0, "XYZ"}, {"A (B) (S)", 'S', "A (B)"},
      {"XYZ (", 0, "XYZ"},
  };
  for (const Case& c : cases) {
    // A copy is needed because the function shortens the string it is given.
    std::string symbol = c.in;
    EXPECT_EQ(SymbolRemoveDVPSuffix(symbol), c.letter) << c.in;
    EXPECT_EQ(symbol, c.out) << c.in;
  }
}

}  // namespace
}  // namespace positionstest
