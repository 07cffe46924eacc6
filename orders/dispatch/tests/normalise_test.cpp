// The shape a message is brought into before it is dispatched: accounts,
// tracked order numbers, replace-related types, order-type codes and event
// texts; and the option-flag reader. Each a table of messages in and the
// fields that come out.
#include <gtest/gtest.h>

#include <algorithm>

#include "dispatch_fixture.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include <zortest/fake_settings.h>

namespace dispatchtest {
namespace {

// "fid=value" of every field of the message, in fid order, each value as the
// message library writes it.
std::string Shape(const ZORMessage& msg) {
  // Values are read back as text through the message library, so a row also pins how a number is
  // written: 1036=0.05 comes back as .05.
  std::vector<int32_t> fids;
  msg.GetAllFids(fids);
  // Sorted so that an expected string doesn't depend on the order in which the message hands out
  // its fields.
  std::sort(fids.begin(), fids.end());
  std::string out(1, msg.GetMessageType());
  for (int32_t fid : fids) {
    std::string value;
    msg.GetMessageField(fid, value);
    out += " " + std::to_string(fid) + "=" + value;
  }
  return out;
}

// The message is taken by value, so a row changes only its own copy. The client is shared by all
// rows of a test, so what one row records is still there for the next.
class Normalise : public DispatchFixture {
 protected:
  // UpdateOriginalMap, UpdateOrderWithInfo, TranslateMessage and
  // SetEventString, as the dispatcher runs them.
  std::string Normalised(ZORMessage msg) {
    // The order matters: the event text is chosen by the message type, so it comes after the steps
    // that change the type. An 'O' with 1028=T0 is a 'T' by then and gets "Replace", not "Enter".
    client->UpdateOriginalMap(msg);
    client->UpdateOrderWithInfo(msg);
    client->TranslateMessage(msg);
    client->SetEventString(msg);
    return Shape(msg);
  }
};

// The colons of 1012 become semicolons and the first four parts are copied to 5000 to 5003. A
// fifth part stays in 1012 alone, a part beyond the end gets no field, and an empty part between
// colons gets an empty field. Text without a colon is a single part.
TEST_F(Normalise, AccountsAreSplitIntoTheirPartsInPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"F|1012=1:2:3:4", "F 1012=1;2;3;4 5000=1 5001=2 5002=3 5003=4"},
      // An empty part keeps its place.
      {"F|1012=1::3", "F 1012=1;;3 5000=1 5001= 5002=3"},
      {"F|1012=::3:4", "F 1012=;;3;4 5000= 5001= 5002=3 5003=4"},
      {"F|1012=1:2", "F 1012=1;2 5000=1 5001=2"},
      {"F|1012=1:2:3:4:5", "F 1012=1;2;3;4;5 5000=1 5001=2 5002=3 5003=4"},
      {"F|1012=CLIENTLOADED", "F 1012=CLIENTLOADED 5000=CLIENTLOADED"},
      {"F|1003=IBM", "F 1003=IBM"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Normalised(Msg(in)), out) << in;
}

// An 'O' becomes a 'T' only when 1028 holds a value. A 'J' with 1058=2, or an 'R' with 1028,
// becomes a 'V' with its two numbers exchanged: 1010=N1 and 1028=T0 turn into 1010=T0 and 1028=N1.
// An 'X' loses its 1028 before the event text is set, so it reads "Order Cancelled" here, although
// SetEventString on its own would answer "Successfully Replaced".
TEST_F(Normalise, TypesAndOrderNumbersOfReplaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"O|1010=N1;1028=T0", "T 1010=N1 1028=T0 9996=Replace"},
      {"O|1010=N1;1028=", "O 1010=N1 1028= 9996=Enter"},
      {"J|1010=N1;1058=2;1028=T0", "V 1010=T0 1028=N1 1058=2 9996=Replace Reject"},
      {"J|1010=N1;1058=1", "J 1010=N1 1058=1 9996=Cancel Reject"},
      {"J|1010=N2;1038=N1;1028=T0;1058=1", "J 1010=N1 1028=N1 1038=N1 1058=1 9996=Cancel Reject"},
      {"R|1010=N1;1028=T0", "V 1010=T0 1028=N1 9996=Replace Reject"},
      {"R|1010=N1", "R 1010=N1 9996=Order Reject"},
      {"X|1010=N1;1028=T0", "X 1010=N1 9996=Order Cancelled"},
      // Every type but 'T' is told by the number it refers to.
      {"E|1010=N2;1038=N1", "E 1010=N1 1038=N1 9996=Executed"},
      {"T|1010=N2;1038=N1", "T 1010=N2 1038=N1 9996=Replace"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Normalised(Msg(in)), out) << in;
}

TEST_F(Normalise, OnlyAcknowledgementsAndEntriesRecordTheirReference) {
  for (const char* in : {"A|1010=S1;1038=N1", "O|1010=S2;1038=N2", "W|1010=S3;1038=N3", "Z|1010=S4;1038=N4",
                         "E|1010=S5;1038=N5", "T|1010=S6;1038=N6"})
    Normalised(Msg(in));
  // Six messages leave four entries: 'A', 'O', 'W' and 'Z' record their reference, 'E' and 'T'
  // don't.
  EXPECT_EQ(CZorOrderClientTestPeer::Aliases(*client), 4u);
  // S9 is a new 1010 but N1 is a known 1038, so the count stays at four: entries are told apart by
  // 1038.
  Normalised(Msg("A|1010=S9;1038=N1"));
  EXPECT_EQ(CZorOrderClientTestPeer::Aliases(*client), 4u) << "a reference seen again is overwritten";
}

// With 1036 present, 1026 is worked out as 1004 plus 1036: 10 + 0.05 gives 10.05. A 1009 above
// zero also changes the code, so 10030 becomes 10040 with 1009=100 but stays 10030 with 1009=0.
TEST_F(Normalise, ServerOrderTypesBecomeTheClientsCodes) {
  // A 1016 or 1011 that helps to choose the code is removed from the message. One that fits no
  // rule stays, and 1007 stays with it, as with ARCA, ANYTHING, or TTOLMT on 10034. The 'E' row
  // shows a type whose code is left as the server sent it.
  const std::pair<const char*, const char*> cases[] = {
      {"A|1007=10030;1009=100;1036=0.05;1004=10", "A 1004=10 1007=10044 1009=100 1026=10.05 1036=.05 9996=Live"},
      {"A|1007=10030;1009=100", "A 1007=10040 1009=100 9996=Live"},
      {"A|1007=10030;1009=0", "A 1007=10030 1009=0 9996=Live"},
      {"A|1007=10030;1036=0.1;1004=20", "A 1004=20 1007=10043 1026=20.1 1036=.1 9996=Live"},
      {"A|1007=10030;1016=OPN", "A 1007=10056 9996=Live"},
      {"A|1007=10031;1016=OPN", "A 1007=10038 9996=Live"},
      {"A|1007=10031;1016=ARCA", "A 1007=10031 1016=ARCA 9996=Live"},
      {"S|1007=10033;1016=OCO", "S 1007=10037 9996=Suspended"},
      {"A|1007=10030;1011=TTOLMT", "A 1007=10050 9996=Live"},
      {"A|1007=10031;1011=TRLSLT", "A 1007=10068 9996=Live"},
      {"A|1007=10030;1011=COND", "A 1007=10035 9996=Live"},
      {"A|1007=10033;1011=COND", "A 1007=10036 9996=Live"},
      {"A|1007=10040;1011=STPLMT", "A 1007=10064 9996=Live"},
      {"A|1007=10030;1011=ANYTHING", "A 1007=10030 1011=ANYTHING 9996=Live"},
      {"A|1007=10034;1011=TTOLMT", "A 1007=10034 1011=TTOLMT 9996=Live"},
      {"A|1007=10030;1009=50;1011=TTORSV", "A 1007=10052 1009=50 9996=Live"},
      {"E|1007=10030;1009=100", "E 1007=10030 1009=100 9996=Executed"},
      {"O|1007=10031;1016=OPN", "O 1007=10038 9996=Enter"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Normalised(Msg(in)), out) << in;
}

// SetEventString runs alone here, so the type is the one written in the row. For a 'W' the text
// depends on other fields: 1099=30069 gives "Suspended" even with 1007=10032, which would
// otherwise give "Enter". A text already in 9996 is kept for 'K'.
TEST_F(Normalise, EventTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"6", "Business Reject"}, {"A", "Live"},          {"C", "Cancel"},         {"E", "Executed"},
      {"H", "Trade Break"},     {"I", "Price Update"},  {"J", "Cancel Reject"},  {"O", "Enter"},
      {"R", "Order Reject"},    {"S", "Suspended"},     {"T", "Replace"},        {"U", "Session Open"},
      {"V", "Replace Reject"},  {"Z", "Accepted"},      {"W|1099=30069;1007=10032", "Suspended"},
      {"W|1007=10032", "Enter"}, {"W|1007=10033", "Enter"}, {"W|1007=10034", "Enter"}, {"W|1007=10037", "Enter"},
      {"W|1007=10030", "Live"}, {"W", "Live"},          {"X|1028=T1", "Successfully Replaced"},
      {"X|1028=", "Order Cancelled"}, {"X", "Order Cancelled"}, {"K|9996=Admin", "Admin"}, {"F", ""},
  };
  for (const auto& [in, text] : cases) {
    ZORMessage msg = Msg(in);
    client->SetEventString(msg);
    // Starts empty in each row, so a message left without 9996, such as the 'F', compares equal to
    // "".
    std::string out;
    msg.GetMessageField(9996, out);
    EXPECT_EQ(out, text) << in;
  }
}

// The last argument is the answer when the name isn't found or there is no string at all. The 9
// occurs in none of the strings, so it can't be mistaken for a number that was read. A name
// followed by no number gives 0, not the default.
TEST(HasFlag, ReadsTheNumberAfterTheName) {
  const std::string flags = "MSGONLY=1;MULTI=3;MAT=12";
  const std::string ends = "MSGONLY=1;MULTI=";
  // A blank and a minus sign before the digits are accepted, and reading stops at the semicolon.
  const std::string spaced = "MULTI= -7;x";
  const std::string words = "MULTI=yes";
  EXPECT_EQ(CZorOrderClient::HasFlag(&flags, "MULTI=", 9), 3);
  EXPECT_EQ(CZorOrderClient::HasFlag(&flags, "MAT=", 9), 12);
  EXPECT_EQ(CZorOrderClient::HasFlag(&ends, "MULTI=", 9), 0);
  EXPECT_EQ(CZorOrderClient::HasFlag(&flags, "BSKT=", 9), 9);
  EXPECT_EQ(CZorOrderClient::HasFlag(&flags, "multi=", 9), 9) << "case counts";
  EXPECT_EQ(CZorOrderClient::HasFlag(&spaced, "MULTI=", 9), -7);
  EXPECT_EQ(CZorOrderClient::HasFlag(&words, "MULTI=", 9), 0);
  EXPECT_EQ(CZorOrderClient::HasFlag(nullptr, "MULTI=", 9), 9);
}

TEST_F(Normalise, TheLocalApisAccountComesFromItsPartsItsKeyOrTheDefault) {
  RecordingAccount& account = state.AddAccount("1;2;3;4");
  // The same account named by its four parts, by 1012, and not at all, which falls back on the
  // default account.
  const char* found[] = {"O|5000=1;5001=2;5002=3;5003=4", "O|1012=1:2:3:4", "O|1003=IBM"};
  state.defaultAccount = "1;2;3;4";
  for (const char* in : found) {
    ZORMessage msg = Msg(in);
    client->UpdateOrderWithInfo(msg);
    CComPtr<IZorAccount> result;
    EXPECT_EQ(client->GetAccountFromMessage(msg, &result), S_OK);
    EXPECT_EQ(result.p, &account.face) << in;
  }
  // Without a default, three parts out of four, an unknown account and no account all give S_OK
  // with a null pointer. Callers have to test the pointer, as the result code doesn't tell them.
  state.defaultAccount.clear();
  for (const char* in : {"O|5000=1;5001=2;5002=3", "O|1012=9:9:9:9", "O|1003=IBM"}) {
    ZORMessage msg = Msg(in);
    CComPtr<IZorAccount> result;
    EXPECT_EQ(client->GetAccountFromMessage(msg, &result), S_OK);
    EXPECT_EQ(result.p, nullptr) << in;
  }
  // Each result went out of scope with its row, so a count other than zero means a reference was
  // taken and not given back.
  EXPECT_EQ(account.face.refs.load(), 0u);
}

// A 1064 of 9 sets the route's status to 0 and a 1064 of 1 sets it to 1, whoever is logged on. The
// alert is added only for a client initialised with kLoginAdmin.
TEST_F(Normalise, RoutingNoticesAlertOnlyAnAdministrator) {
  Process("Y|1064=9;1065=ARCA;1066=30055;1067=ARCA down");
  EXPECT_EQ(journal.Take(), Lines{"accounts.UpdateRoutingStatus ARCA 0"});
  CComBSTR target("ORDS1");
  ASSERT_EQ(client->Init(target, CZorOrderClient::kLoginAdmin, 0, 0), S_OK);
  Process("Y|1064=9;1065=ARCA;1066=30055;1067=ARCA down");
  Process("Y|1064=1;1065=ARCA;1066=30055;1067=ARCA up");
  EXPECT_EQ(journal.Take(), (Lines{"accounts.UpdateRoutingStatus ARCA 0", "alert ARCA down 30012 30000",
                                   "accounts.UpdateRoutingStatus ARCA 1"}))
      << "a route coming back before the initial logon alerts nobody";
  // The same notice that raised no alert a moment ago raises one now that the logon is complete.
  CompleteLogon();
  Process("Y|1064=1;1065=ARCA;1066=30055;1067=ARCA up");
  EXPECT_EQ(journal.Take(), (Lines{"accounts.UpdateRoutingStatus ARCA 1", "alert ARCA up 30012 30000"}));
  // Neither notice leaves a trace: the first has a 1064 of 2, the second lacks the text in 1067.
  Process("Y|1064=2;1065=ARCA;1066=30055;1067=ARCA up");
  Process("Y|1064=1;1065=ARCA;1066=30055");
  EXPECT_EQ(journal.Take(), Lines{});
}

class ValidRoutes : public Normalise {
 protected:
  std::vector<std::string> Routes() {
    CComPtr<IZorRoutes> routes;
    EXPECT_EQ(client->get_Routes(&routes), S_OK);
    std::vector<std::string> names;
    LONG count = 0;
    routes->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      // Declared inside the loop, so each route and name is released before the next is fetched.
      CComPtr<IZorRoute> route;
      routes->get_Item(i, &route);
      CComBSTR name;
      route->get_Name(&name);
      names.push_back(name.ToUtf8());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Returns void because ASSERT_EQ needs it to; a failure ends this helper, not the test that
  // called it. The permissions have to be in place before "*" is added or the logon
  // acknowledgement is processed, as those turn them into routes.
  void InitWithPermissions(ULONG perms) {
    CComBSTR target("ORDS1");
    ASSERT_EQ(client->Init(target, 0, 0, perms), S_OK);
  }
};

// "*" stands for the routes the permissions grant, here INET and ISLD for 0x200000. A route added
// by name needs no permission bit: ARCA joins the list.
TEST_F(ValidRoutes, TheUsersRoutesComeFromItsTradePermissions) {
  InitWithPermissions(0x200000);
  client->AddValidRoute("*");
  EXPECT_EQ(Routes(), (Lines{"INET", "ISLD"}));
  client->AddValidRoute("ISLD");
  EXPECT_EQ(Routes(), (Lines{"INET", "ISLD"})) << "a route already there changes nothing";
  client->AddValidRoute("ARCA");
  EXPECT_EQ(Routes(), (Lines{"ARCA", "INET", "ISLD"}));
}

TEST_F(ValidRoutes, EveryPermissionBitNamesItsRoutes) {
  InitWithPermissions(0x200 | 0x4000 | 0x8000 | 0x10000 | 0x80000 | 0x40000 | 0x400000 | 0x1000000 | 0x4000000 |
                      0x800 | 0x20000000 | 0x1);
  Process("G|1049=ZORX-3.2");  // the server's logon acknowledgement adds them
  Lines expected = {"ARCA", "BRUT", "CNQ1", "DEMO", "OES", "OTCX", "REDI", "SOES", "TSX", "ZORR",
                    CBrandedResources::GetZORXName()};
  // The branded name is known only at run time and may equal a listed one, so the expected list is
  // sorted and made unique. Routes() removes no duplicates, so a route the client added twice
  // would show.
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  EXPECT_EQ(Routes(), expected);
}

// The permission bit alone would give INET and ISLD; with RouteInfo on, "*" brings in the names
// from the preferences instead.
TEST_F(ValidRoutes, WithRouteInformationTheRoutesComeFromThePreferences) {
  ASSERT_TRUE(zd_setBooleanValue("CORVINTAL", "RouteInfo", true));
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
  // CreateInstance hands out an object with no reference counted. This pointer takes the first one
  // and keeps the object alive while the raw pointer is used.
  CComPtr<IUnknown> hold(prefs->GetUnknown());
  prefs->routeInfo = {{"ARCA", "1,NYSE"}, {"*", "1"}, {"NITE", "1,NSDQ"}};
  ASSERT_EQ(client->SetPrefs(hold), S_OK);
  InitWithPermissions(0x200000);
  std::vector<std::string> fromPrefs;
  client->GetAllRoutesFromPrefs(fromPrefs);
  EXPECT_EQ(fromPrefs, (Lines{"*", "ARCA", "NITE"}));
  client->AddValidRoute("*");
  // The "*" entry is listed among the preferences but doesn't become a route of its own.
  EXPECT_EQ(Routes(), (Lines{"ARCA", "NITE"}));
}

}  // namespace
}  // namespace dispatchtest
