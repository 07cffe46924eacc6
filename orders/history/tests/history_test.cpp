// Order histories through the order client's dispatcher: one record per
// order event with its text, the account's key and the order's values; no
// record without an account or anything that names the order; an event
// that comes again (the journal replayed after the accounts were rebuilt, an
// activity dump that overlaps what was applied) is recorded once;
// OnHistoryAdded only for loaded accounts and with no lock held; the
// collection and its records through late binding.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "history_fixture.h"
#include "late_bound.h"
#include <zortest/other_thread.h>
#include "zorcommon/CZorDateTime.h"
#include <zortest/log_capture.h>

namespace historytest {
namespace {

using zortest::FinishesOnAnotherThread;
using Lines = std::vector<std::string>;

std::string KeyOf(IZorOrderHistory* h) {
  CComPtr<IZorAccount> account;
  EXPECT_EQ(h->get_Account(&account), S_OK);
  CComBSTR key;
  if (account) account->get_SemiDelimited(&key);
  return account ? key.ToUtf8() : "(none)";
}

// "event | message | order number | token | quantity | price | account"
std::string Describe(IZorOrderHistory* h) {
  char price[32];
  std::snprintf(price, sizeof price, "%g", Dbl(h, &IZorOrderHistory::get_Price));
  return Str(h, &IZorOrderHistory::get_Event) + " | " + Str(h, &IZorOrderHistory::get_Message) + " | " +
         Str(h, &IZorOrderHistory::get_OrderNumber) + " | " + Str(h, &IZorOrderHistory::get_Token) + " | " +
         std::to_string(Long(h, &IZorOrderHistory::get_Quantity)) + " | " + price + " | " + KeyOf(h);
}

class Histories : public HistoryFixture {
 protected:
  // The records added since `before`, described.
  Lines Since(LONG before) {
    Lines out;
    for (LONG i = before; i < Count(); ++i) out.push_back(Describe(Item(i)));
    return out;
  }
  // The event lines recorded since the last call.
  Lines Events() {
    Lines out;
    for (std::string& line : journal.Take())
      if (line.rfind("On", 0) == 0) out.push_back(std::move(line));
    return out;
  }
};

TEST_F(Histories, EachMessageTypeGivesItsRecord) {
  AddAccount("A:B:C:1");
  const std::string acct = "1012=A:B:C:1;";
  const struct {
    std::string native;
    Lines records;
  } rows[] = {
      {"O|" + acct + "1000=T1;1001=10000;1002=100;1003=IBM;1004=10.5;1007=10030;1013=ARCA",
       {"Enter | Buy 100 IBM @ 10.50 Limit on ARCA | 0 | T1 | 100 | 10.5 | A;B;C;1"}},
      {"A|" + acct + "1000=T1;1010=ORD1;1001=10000;1002=100;1003=IBM;1004=10.5;1007=10030;1013=ARCA",
       {"Live | Buy 100 IBM @ 10.50 Limit on ARCA | ORD1 | T1 | 100 | 10.5 | A;B;C;1"}},
      {"E|" + acct + "1010=ORD1;1050=1;1001=10000;1002=40;1003=IBM;1004=10.5",
       {"Executed |    Bought 40 IBM at 10.50 | ORD1 | ORD1 | 40 | 10.5 | A;B;C;1"}},
      {"C|" + acct + "1010=ORD1;1003=IBM", {"Cancel |    Cancel submitted | ORD1 | ORD1 | 0 | 0 | A;B;C;1"}},
      {"J|" + acct + "1010=ORD1;1011=Too late",
       {"Cancel Reject |    Cancel rejected: Too late | ORD1 | ORD1 | 0 | 0 | A;B;C;1"}},
      // A replace is recorded under the order it changes (1038); that order
      // is not open here, so the text has no from-clause.
      {"T|" + acct + "1010=ORD1R;1038=ORD1;1002=200;1003=IBM;1004=10.6;1007=10030",
       {"Replace |    Trying to change to 200 @ 10.60  | ORD1 | ORD1 | 200 | 10.6 | A;B;C;1"}},
      {"V|" + acct + "1010=ORD1;1011=No", {"Replace Reject |    Replace rejected for reason: No | ORD1 | ORD1 | 0 | 0 | A;B;C;1"}},
      // A replace acknowledgement: the replaced order goes, the new one is live.
      {"W|" + acct + "1010=ORD2;1038=ORD1;1001=10000;1002=200;1003=IBM;1004=10.6;1007=10030;1013=ARCA",
       {"Successfully Replaced |    Order successfully changed | ORD1 | ORD1 | 0 | 0 | A;B;C;1",
        "Live | Buy 200 IBM @ 10.60 Limit on ARCA | ORD1 | ORD1 | 200 | 10.6 | A;B;C;1"}},
      {"I|" + acct + "1010=ORD2;1003=IBM;1004=10.55",
       {"Price Update |    Stop Price now:  10.55 | ORD2 | ORD2 | 0 | 10.55 | A;B;C;1"}},
      {"S|" + acct + "1010=ORD2;1001=10000;1007=10030;1014=5;1003=IBM;1011=Halt",
       {"Suspended |    Suspended for reason: Halt | ORD2 | ORD2 | 0 | 0 | A;B;C;1"}},
      {"U|" + acct + "1010=ORD2;1003=IBM;1005=10011",
       {"Session Open |    DAY session open | ORD2 | ORD2 | 0 | 0 | A;B;C;1"}},
      {"Z|" + acct + "1010=ORD3;1001=10001;1002=10;1003=IBM",
       {"Accepted |    Pending order accepted. | ORD3 | ORD3 | 10 | 0 | A;B;C;1"}},
      {"R|" + acct + "1010=ORD3;1011=Too big",
       {"Order Reject |    Order rejected for reason: Too big | ORD3 | ORD3 | 0 | 0 | A;B;C;1"}},
      {"X|" + acct + "1010=ORD2;1011=Expired",
       {"Order Cancelled |    Order cancelled: Expired | ORD2 | ORD2 | 0 | 0 | A;B;C;1"}},
      // A trade break quotes the record of the execution it breaks.
      {"H|" + acct + "1010=ORD1;1054=1;1011=Wrong price",
       {"Trade Break |    [Broken] Bought 40 IBM at 10.50: Wrong price | ORD1 | ORD1 | 0 | 0 | A;B;C;1"}},
      {"K|" + acct + "1003=BALADJ;1010=ADJ1;1011=Credit 100%s", {"Admin | Credit 100%s | ADJ1 | ADJ1 | 0 | 0 | A;B;C;1"}},
      // A business reject without an order number is recorded under its reference.
      {"6|" + acct + "1097=REF9;1011=bad",
       {"Business Reject | Unable to process last request. | REF9 | REF9 | 0 | 0 | A;B;C;1"}},
  };
  for (const auto& row : rows) {
    const LONG before = Count();
    Process(row.native);
    EXPECT_EQ(Since(before), row.records) << row.native;
  }
}

TEST_F(Histories, RecordsCarryTheOrdersValuesAtTheEvent) {
  AddAccount("A:B:C:1");
  Process("A|1012=A:B:C:1;1000=T1;1010=ORD1;1001=10001;1002=100;1003=IBM;1004=10.5;1017=10.25;1026=10.4;"
          "1007=10033;1013=ARCA;1016=MMX;1024=TR7;1035=Order PeNdInG;1005=10011;1006=2;1009=10;1008=10046;1014=20;"
          "1050=3;1047=20261231-14:30:05");
  ASSERT_EQ(Count(), 1);
  CComPtr<IZorOrderHistory> h = Item(0);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_BuySell), 10001);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_OrderType), 10033);
  EXPECT_EQ(Dbl(h, &IZorOrderHistory::get_StopLimit), 10.25);  // a stop limit takes its stop price
  EXPECT_EQ(Dbl(h, &IZorOrderHistory::get_DiscPrice), 0.0);    // but no discretionary price
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_Route), "ARCA");
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_PrefMMID), "MMX");
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_TraderID), "TR7");
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_OrigTraderID), "TR7");
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_RemoteID), "");  // "pending" in any case
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_TimeInForce), 10011);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_Capacity), 2);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_DisplayQuantity), 10);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_VolumeType), 10046);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_SharesFilled), 20);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_ExecId), 3);
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_Symbol), "IBM");
  // 14:30:05 UTC is 09:30 in New York in winter.
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_Time), "09:30");
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_Date), "12/31/2026");
  DATE utc = 0;
  ASSERT_EQ(h->get_UTCDateTime(&utc), S_OK);
  EXPECT_EQ(CZorDateTime::FormatFIXUtcTimestamp(utc), "20261231-14:30:05");

  // A suspended order's record keeps only what names the order and the event.
  Process("S|1012=A:B:C:1;1010=ORD1;1001=10001;1007=10033;1014=20;1017=10.25;1003=IBM;1013=ARCA;1004=10.5");
  h = Last();
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_BuySell), 0);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_OrderType), 0);
  EXPECT_EQ(Long(h, &IZorOrderHistory::get_SharesFilled), 0);
  EXPECT_EQ(Dbl(h, &IZorOrderHistory::get_StopLimit), 0.0);
  EXPECT_EQ(Str(h, &IZorOrderHistory::get_Route), "ARCA");
  EXPECT_EQ(Dbl(h, &IZorOrderHistory::get_Price), 10.5);
}

TEST_F(Histories, NoRecordWithoutAnAccountOrAnythingThatNamesTheOrder) {
  AddAccount("A:B:C:1");
  TakeLoggedLines();
  // The account from its four parts.
  Process("E|5000=A;5001=B;5002=C;5003=1;1010=ORD1;1001=10000;1002=5;1003=IBM;1004=2");
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(KeyOf(Item(0)), "A;B;C;1");
  // A cancel without token or order number is left out without a word.
  Process("C|1012=A:B:C:1;1003=IBM");
  Process("E|1012=X:Y:Z:9;1010=ORD1;1001=10000;1002=5;1003=IBM");
  Process("E|1010=ORD1;1001=10000;1002=5;1003=IBM");
  EXPECT_EQ(Count(), 1);
  Lines warnings;
  for (const LoggedLine& l : TakeLoggedLines())
    if (l.text.rfind("CZorOrderHistories", 0) == 0) warnings.push_back(std::to_string(l.severity) + " " + l.text);
  EXPECT_EQ(warnings, (Lines{"4 CZorOrderHistories::AddEvent(), failed to resolve acct X;Y;Z;9",
                             "4 CZorOrderHistories::AddEvent(), no account in message!"}));
}

// Records outlive the connection; what was recorded is not recorded again
// when the rebuilt accounts replay their journal or the server's activity
// overlaps what was applied.
TEST_F(Histories, AnEventThatComesAgainIsRecordedOnce) {
  AddAccount("A:B:C:1");
  const Lines day = {
      "A|1012=A:B:C:1;1000=T1;1010=ORD1;1001=10000;1002=100;1003=IBM;1004=10.5;1007=10030;1013=ARCA;1050=1;"
      "1047=20261231-14:30:00",
      "E|1012=A:B:C:1;1010=ORD1;1050=2;1001=10000;1002=40;1003=IBM;1004=10.5;1047=20261231-14:31:00",
      "E|1012=A:B:C:1;1010=ORD1;1050=3;1001=10000;1002=40;1003=IBM;1004=10.5;1047=20261231-14:31:00",
      // Gives two records: the replaced order's (without an execution id) and the new one's.
      "W|1012=A:B:C:1;1010=ORD2;1038=ORD1;1001=10000;1002=20;1003=IBM;1004=10.6;1007=10030;1013=ARCA;1050=4;"
      "1047=20261231-14:32:00",
  };
  for (const std::string& m : day) Process(m);
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(Events().size(), 5u);

  // The connection goes and the accounts are rebuilt: the records stay, and
  // loading the account again replays its journal of the day, whose events
  // are all recorded already.
  client->DestroyClient(FALSE);
  EXPECT_EQ(Count(), 5);
  TakeLoggedLines();
  AddAccount("A:B:C:1");
  size_t repeats = 0;
  for (const LoggedLine& l : TakeLoggedLines()) repeats += l.text.find("already recorded") != std::string::npos;
  EXPECT_EQ(repeats, 5u);
  // And the server's activity that overlaps it adds nothing either.
  for (const std::string& m : day) Process(m);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(Events(), Lines{});

  // The same event of another account is its own; a new execution is new.
  AddAccount("A:B:C:2");
  Process("E|1012=A:B:C:2;1010=ORD1;1050=2;1001=10000;1002=40;1003=IBM;1004=10.5;1047=20261231-14:31:00");
  Process("E|1012=A:B:C:1;1010=ORD2;1050=5;1001=10000;1002=20;1003=IBM;1004=10.6;1047=20261231-14:33:00");
  EXPECT_EQ(Events(), (Lines{"OnHistoryAdded ORD1 Executed", "OnHistoryAdded ORD2 Executed"}));
  // An event without an execution id or a server time cannot be told from a
  // new one, so it is always recorded.
  Process("C|1012=A:B:C:1;1010=ORD2");
  Process("C|1012=A:B:C:1;1010=ORD2");
  EXPECT_EQ(Count(), 9);
}

class HistoriesWithOpenOrders : public Histories {
 protected:
  HistoriesWithOpenOrders() { realOpenOrders = true; }
};

TEST_F(HistoriesWithOpenOrders, AReplaceDescribesTheOrderItChanges) {
  AddAccount("A:B:C:1");
  Process("O|1012=A:B:C:1;1000=T1;1001=10000;1002=100;1003=IBM;1004=10.5;1007=10030;1013=ARCA");
  Process("A|1012=A:B:C:1;1000=T1;1010=ORD1;1001=10000;1002=100;1003=IBM;1004=10.5;1007=10030;1013=ARCA");
  Process("T|1012=A:B:C:1;1010=ORD1R;1038=ORD1;1002=200;1003=IBM;1004=10.6;1007=10030");
  EXPECT_EQ(Str(Last(), &IZorOrderHistory::get_Message), "   Trying to change to 200 @ 10.60 [from 100 @ 10.50]");
}

TEST_F(Histories, OnHistoryAddedOnlyForLoadedAccounts) {
  AddAccount("A:B:C:1", false);
  AddAccount("A:B:C:2");
  Process("E|1012=A:B:C:1;1010=ORD1;1001=10000;1002=5;1003=IBM");
  Process("E|1012=A:B:C:2;1010=ORD2;1001=10000;1002=5;1003=IBM");
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Events(), (Lines{"OnHistoryAdded ORD2 Executed"}));
}


TEST_F(Histories, TheEventFiresWithNoLockHeld) {
  AddAccount("A:B:C:1");
  CComPtr<IZorOrderHistories> list = histories;
  int checked = 0;
  events.onHistory = [&](IZorOrderHistory* h) {
    CComPtr<IZorOrderHistory> record = h;
    EXPECT_TRUE(FinishesOnAnotherThread([list, record] {
      list->LockItems();
      LONG count = 0;
      list->get_Count(&count);
      CComPtr<IZorOrderHistory> last;
      list->get_Item(count - 1, &last);
      list->UnlockItems();
      CComBSTR text;
      record->get_Message(&text);
      CComPtr<IZorAccount> account;
      record->get_Account(&account);
      double equity = 0;
      if (account) account->get_CurrentEquity(&equity);
    }));
    ++checked;
  };
  Process("E|1012=A:B:C:1;1010=ORD1;1050=1;1001=10000;1002=5;1003=IBM;1004=2");
  Process("H|1012=A:B:C:1;1010=ORD1;1054=1;1011=Error");
  EXPECT_EQ(checked, 2);
}

using latebound::Get;
using latebound::IdOf;
using latebound::Reply;

TEST_F(Histories, TheCollectionAndItsRecordsLateBound) {
  AddAccount("A:B:C:1");
  Process("E|1012=A:B:C:1;1010=ORD1;1050=7;1001=10000;1002=40;1003=IBM;1004=10.5;1047=20261231-14:31:00");
  Process("X|1012=A:B:C:1;1010=ORD1");

  // The client hands the collection out by its dispatch id.
  Reply got;
  Get(static_cast<IZorOrderClient*>(client), IdOf(static_cast<IZorOrderClient*>(client), L"OrderHistories"), got);
  ASSERT_EQ(got.hr, S_OK);
  ASSERT_EQ(got.value.vt, VT_DISPATCH);
  IDispatch* d = got.value.pdispVal;
  const struct {
    const wchar_t* name;
    DISPID dispid;
  } members[] = {{L"Count", 1}, {L"Item", DISPID_VALUE}, {L"_NewEnum", DISPID_NEWENUM},
                 {L"LockItems", 0xd0}, {L"UnlockItems", 0xd1}};
  for (const auto& m : members) EXPECT_EQ(IdOf(d, m.name), m.dispid) << ZorUtf8FromWide(m.name);

  Reply count;
  Get(d, 1, count);
  ASSERT_EQ(count.hr, S_OK);
  EXPECT_EQ(count.value.lVal, 2);
  for (LONG bad : {-1, 2}) {
    Reply outside;
    CComVariant index(bad);
    Get(d, DISPID_VALUE, outside, &index);
    EXPECT_EQ(outside.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(outside.info.scode, E_INVALIDARG);
  }

  Reply item;
  CComVariant zero(LONG{0});
  Get(d, DISPID_VALUE, item, &zero);
  ASSERT_EQ(item.hr, S_OK);
  ASSERT_EQ(item.value.vt, VT_DISPATCH);
  IDispatch* record = item.value.pdispVal;
  const wchar_t* names[] = {L"Token",       L"Symbol",        L"Account",      L"Time",         L"Date",
                            L"OrderNumber", L"BuySell",       L"Quantity",     L"Price",        L"OrderType",
                            L"Route",       L"SharesFilled",  L"TimeInForce",  L"Capacity",     L"PrefMMID",
                            L"DiscPrice",   L"StopLimit",     L"DisplayQuantity", L"VolumeType", L"Event",
                            L"Message",     L"TraderID",      L"RemoteID",     L"OrigTraderID", L"UTCDateTime",
                            L"ContractsAhead", L"ExecId"};
  for (DISPID id = 1; id <= 0x1b; ++id) EXPECT_EQ(IdOf(record, names[id - 1]), id) << ZorUtf8FromWide(names[id - 1]);
  Reply message, execId, when, account;
  Get(record, 0x15, message);
  Get(record, 0x1b, execId);
  Get(record, 0x19, when);
  Get(record, 3, account);
  ASSERT_EQ(message.value.vt, VT_BSTR);
  EXPECT_EQ(ZorUtf8FromBstr(message.value.bstrVal), "   Bought 40 IBM at 10.50");
  EXPECT_EQ(execId.value.vt, VT_I4);
  EXPECT_EQ(execId.value.lVal, 7);
  ASSERT_EQ(when.value.vt, VT_DATE);
  EXPECT_EQ(CZorDateTime::FormatFIXUtcTimestamp(when.value.date), "20261231-14:31:00");
  ASSERT_EQ(account.value.vt, VT_DISPATCH);
  EXPECT_NE(account.value.pdispVal, nullptr);

  // The enumerator holds the records of its moment.
  Reply e;
  Get(d, DISPID_NEWENUM, e);
  ASSERT_EQ(e.hr, S_OK);
  ASSERT_EQ(e.value.vt, VT_UNKNOWN);
  CComPtr<IEnumVARIANT> items;
  ASSERT_EQ(e.value.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)), S_OK);
  Process("C|1012=A:B:C:1;1010=ORD3");
  Lines seen;
  VARIANT v;
  VariantInit(&v);
  ULONG fetched = 0;
  while (items->Next(1, &v, &fetched) == S_OK) {
    EXPECT_EQ(v.vt, VT_DISPATCH);
    CComPtr<IZorOrderHistory> h;
    EXPECT_EQ(v.pdispVal->QueryInterface(IID_IZorOrderHistory, reinterpret_cast<void**>(&h)), S_OK);
    if (h) seen.push_back(Str(h, &IZorOrderHistory::get_Event));
    VariantClear(&v);
  }
  EXPECT_EQ(seen, (Lines{"Executed", "Order Cancelled"}));
  EXPECT_EQ(Count(), 3);

  Reply lock, unlock;
  Get(d, 0xd0, lock);
  Get(d, 0xd1, unlock);
  EXPECT_EQ(lock.hr, S_OK);
  EXPECT_EQ(unlock.hr, S_OK);
}

}  // namespace
}  // namespace historytest
