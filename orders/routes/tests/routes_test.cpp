// The route collection as the order client fills it from the preferences'
// route information, and as hosts read it, early and late bound: the
// permission word and exchanges, order types and times in force, the
// registry's GTC/GTX switches, the sort order and the collection's members.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CZorRoutes.h"
#include "late_bound.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CRegistry.h"
#include <zortest/fake_settings.h>
#include <zortest/log_capture.h>

namespace {
using zortest::CFakePrefs;

using latebound::Get;
using latebound::IdOf;
using latebound::Reply;

// Writes one of the values that the routes' GTC and GTX answers read. The ASSERT macros return
// from this helper only, so a calling test goes on after a failure here.
void SetRegistry(const char* value, DWORD data) {
  ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  ASSERT_TRUE(reg.SetDWORD(value, data));
}

// get_Name allocates the string, and CComBSTR frees it when the helper returns.
std::string NameOf(IZorRoute* route) {
  CComBSTR name;
  EXPECT_EQ(route->get_Name(&name), S_OK);
  return ZorUtf8FromBstr(name);
}

// Gives each test its own fake preferences and its own collection, already connected. Both are raw
// pointers with one reference held by the fixture. A test that ends the collection early must
// release it and set routes to null.
class Routes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CComObject<CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    ASSERT_EQ(CComObject<CZorRoutes>::CreateInstance(&routes), S_OK);
    routes->AddRef();
    // Must come before the first Add, because a route's information is asked for once, while it is
    // being added.
    routes->SetPrefs(prefs->GetUnknown());
  }
  void TearDown() override {
    // Null when the test has already let the collection go; a second release would touch a dead
    // object.
    if (routes) routes->Release();
    prefs->Release();
  }

  // Adds a route of that name, described by info when it is not null.
  CComPtr<IZorRoute> Add(const std::string& name, const char* info) {
    // The information has to be in the fake before routes->Add asks for it. With null nothing is
    // written, so the preferences do not know a name that was not described earlier.
    if (info) {
      std::lock_guard<std::mutex> guard(prefs->lock);
      prefs->routeInfo[name] = info;
    }
    routes->Add(name.c_str());
    CComPtr<IZorRoute> route;
    CComBSTR bstrName(name);
    // Find answers the first route of a name, so adding a second route with the same name returns
    // the earlier one.
    EXPECT_EQ(routes->Find(bstrName, &route), S_OK);
    return route;
  }
  // The word travels as signed decimal text, as in "-2147483648" for 0x80000000, and parsing turns
  // it back into the same 32 bits. A fresh name for each call makes sure that Find returns the new
  // route.
  CComPtr<IZorRoute> WithWord(DWORD word) {
    std::string info = std::to_string(static_cast<int32_t>(word));
    return Add("R" + std::to_string(next++), info.c_str());
  }
  static bool Supported(IZorRoute* route, const wchar_t* exchange) {
    CComBSTR code(exchange);
    VARIANT_BOOL v = VARIANT_FALSE;
    // A null exchange is passed on as a null BSTR and not as an empty string, so the two inputs
    // are tested separately.
    EXPECT_EQ(route->IsExchangeSupported(exchange ? static_cast<BSTR>(code) : nullptr, &v), S_OK);
    return v == VARIANT_TRUE;
  }
  // Reads by index up to the count, so it shows the collection's sorted order and also checks that
  // the count and the items agree.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    LONG count = 0;
    routes->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorRoute> route;
      EXPECT_EQ(routes->get_Item(i, &route), S_OK);
      names.push_back(NameOf(route));
    }
    return names;
  }

  CComObject<CFakePrefs>* prefs = nullptr;
  CComObject<CZorRoutes>* routes = nullptr;
  int next = 0;
};

// Each Allow property: its name, dispatch id and bit, early and late bound.
TEST_F(Routes, EachPermissionPropertyReadsItsOwnBitByNameAndDispatchId) {
  using Getter = HRESULT (IZorRoute::*)(VARIANT_BOOL*);
  // The dispatch ids are listed as literals because late-bound callers depend on their values. A
  // bit of 0 marks a property that the word does not control.
  struct Case {
    const wchar_t* name;
    DISPID dispid;
    DWORD bit;
    Getter get;
  } cases[] = {
      {L"AllowMarket", 2, 0x1, &IZorRoute::get_AllowMarket},
      {L"AllowStop", 3, 0x2, &IZorRoute::get_AllowStop},
      {L"AllowStopLimit", 4, 0x4, &IZorRoute::get_AllowStopLimit},
      {L"AllowTrailingStop", 5, 0x8, &IZorRoute::get_AllowTrailingStop},
      {L"AllowPref", 6, 0x10, &IZorRoute::get_AllowPref},
      {L"AllowDayPlus", 7, 0x40, &IZorRoute::get_AllowDayPlus},
      {L"AllowIOC", 8, 0x80, &IZorRoute::get_AllowIOC},
      {L"AllowGTC", 9, 0x20000000, &IZorRoute::get_AllowGTC},
      {L"AllowReplace", 10, 0x200, &IZorRoute::get_AllowReplace},
      {L"AllowReserve", 11, 0x400, &IZorRoute::get_AllowReserve},
      {L"AllowDay", 12, 0x20, &IZorRoute::get_AllowDay},
      {L"AllowDiscretionary", 13, 0x800, &IZorRoute::get_AllowDiscretionary},
      {L"AllowDiscReserve", 14, 0x1000, &IZorRoute::get_AllowDiscReserve},
      {L"AllowCoveredCalls", 16, 0x80000000, &IZorRoute::get_AllowCoveredCalls},
      {L"AllowTTO", 17, 0x8000, &IZorRoute::get_AllowTTO},
      {L"AllowTimeTriggered", 19, 0x20000, &IZorRoute::get_AllowTimeTriggered},
      {L"AllowOptionsFutures", 22, 0x100000, &IZorRoute::get_AllowOptionsFutures},
      {L"AllowMOC", 27, 0x400000, &IZorRoute::get_AllowMOC},
      {L"AllowMOO", 28, 0x200000, &IZorRoute::get_AllowMOO},
      {L"AllowLOC", 29, 0x1000000, &IZorRoute::get_AllowLOC},
      {L"AllowLOO", 30, 0x800000, &IZorRoute::get_AllowLOO},
      {L"AllowPegged", 31, 0x2000000, &IZorRoute::get_AllowPegged},
      {L"AllowVWAP", 34, 0x10000000, &IZorRoute::get_AllowVWAP},
      {L"AllowForexPNP", 36, 0x8000000, &IZorRoute::get_AllowForexPNP},
      // Never from the word: always false, and only the registry's switch.
      {L"AllowConditional", 18, 0, &IZorRoute::get_AllowConditional},
      {L"AllowGTX", 35, 0, &IZorRoute::get_AllowGTX},
  };
  // These are the bits that CZorRoute's enum gives no name. They are left out of the second word
  // below and tested by themselves at the end.
  constexpr DWORD kUnused = 0x100 | 0x2000 | 0x4000 | 0x10000 | 0x40000 | 0x80000 | 0x4000000 | 0x40000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(ZorUtf8FromWide(c.name));
    // Each property sees its own bit alone, then all the other named bits without it. For
    // AllowStop that is 0x2 and then every named bit except 0x2, so a getter reading a wrong bit
    // fails at least once. The GTC row also needs the registry to hold no non-zero AllowGTC.
    for (DWORD word : {c.bit, ~c.bit & ~kUnused}) {
      CComPtr<IZorRoute> route = WithWord(word);
      ASSERT_TRUE(route);
      // Without the test for zero, the rows with bit 0 would expect true for the word 0, since the
      // two are equal.
      const bool expected = c.bit != 0 && word == c.bit;
      // Starts as true, so a getter that returns S_OK without writing its result fails where false
      // is expected.
      VARIANT_BOOL early = VARIANT_TRUE;
      // CComPtr has no ->* operator, so the route is dereferenced before the member pointer is
      // applied.
      EXPECT_EQ(((*route).*c.get)(&early), S_OK);
      EXPECT_EQ(early, expected ? VARIANT_TRUE : VARIANT_FALSE) << "word " << std::hex << word;
      ASSERT_EQ(IdOf(route, c.name), c.dispid);
      Reply late;
      Get(route, c.dispid, late);
      ASSERT_EQ(late.hr, S_OK);
      // The type is checked as well as the value, since a late-bound caller sees only the variant.
      EXPECT_EQ(late.value.vt, VT_BOOL);
      EXPECT_EQ(late.value.boolVal, expected ? VARIANT_TRUE : VARIANT_FALSE);
    }
  }
  // The word's unused bits turn on nothing.
  CComPtr<IZorRoute> unused = WithWord(kUnused);
  // The rows whose bit is 0 take part too, so this covers every property in the table.
  for (const Case& c : cases) {
    VARIANT_BOOL v = VARIANT_TRUE;
    ((*unused).*c.get)(&v);
    EXPECT_EQ(v, VARIANT_FALSE) << ZorUtf8FromWide(c.name);
  }
}

TEST_F(Routes, RouteInformationGivesTheWordAndTheExchanges) {
  // The words show how the text is read: 5 is 0x4 + 0x1, so market without stop. "-2147483647" and
  // "2147483649" both come out as 0x80000001, market and covered calls. " +2xyz" skips the space,
  // takes the sign and stops at 'x', leaving 2.
  struct Case {
    const char* info;  // null: the preferences do not know the route
    bool market, stop, coveredCalls;
    std::vector<const wchar_t*> listed, unlisted;
  } cases[] = {
      {"3,NAS,NYSE", true, true, false, {L"NAS", L"NYSE"}, {L"ARCA", L"nas"}},
      {"0", false, false, false, {}, {L"NAS", L"", L"0"}},
      {"5,NNM", true, false, false, {L"NAS"}, {L"NYSE"}},
      {"-2147483647,ARCA", true, false, true, {L"ARCA"}, {}},
      {"2147483649,ARCA", true, false, true, {L"ARCA"}, {}},  // atoi's 32-bit cut of a wider number
      {" +2xyz,BATS", false, true, false, {L"BATS"}, {}},
      // Empty pieces name no exchange; an empty first piece is a zero word.
      {",,NYSE,", false, false, false, {L"NYSE"}, {L""}},
      {nullptr, false, false, false, {}, {L"NAS", L""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info ? c.info : "(unknown)");
    CComPtr<IZorRoute> route = Add("R" + std::to_string(next++), c.info);
    ASSERT_TRUE(route);
    VARIANT_BOOL market, stop, covered;
    route->get_AllowMarket(&market);
    route->get_AllowStop(&stop);
    route->get_AllowCoveredCalls(&covered);
    EXPECT_EQ(market == VARIANT_TRUE, c.market);
    EXPECT_EQ(stop == VARIANT_TRUE, c.stop);
    EXPECT_EQ(covered == VARIANT_TRUE, c.coveredCalls);
    for (const wchar_t* code : c.listed) EXPECT_TRUE(Supported(route, code)) << ZorUtf8FromWide(code);
    for (const wchar_t* code : c.unlisted) EXPECT_FALSE(Supported(route, code)) << ZorUtf8FromWide(code);
    // Order type 10030 needs no bit, so it must be allowed for every row, including the route the
    // preferences do not know.
    VARIANT_BOOL always = VARIANT_FALSE;
    route->IsAllowableOrderType(10030, &always);
    EXPECT_EQ(always, VARIANT_TRUE);
  }
}

TEST_F(Routes, ExchangeCodesAreMappedBeforeTheLookUp) {
  // NGM is listed under its own code, to show that only NNM and SCM are turned into NAS.
  CComPtr<IZorRoute> route = Add("X", "1,NAS,NYSE,NGM");
  // The suffix goes before the mapping: "SCMmm" becomes "SCM", then "NAS". An upper-case 'M' is no
  // suffix, so "NNMM" stays and is not found. "m" shrinks to an empty code, which must fail like
  // the empty and null ones.
  struct Case {
    const wchar_t* code;
    bool supported;
  } cases[] = {
      {L"NAS", true},   {L"NNM", true},   {L"NNMm", true},  {L"SCM", true},    {L"SCMmm", true},
      {L"NASm", true},  {L"NYSE", true},  {L"NYSEm", true}, {L"NGM", true},    {L"NGMm", true},
      {L"NGSM", false}, {L"NCM", false},  {L"ARCA", false}, {L"NNMM", false},  {L"nas", false},
      {L"m", false},    {L"", false},     {nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Supported(route, c.code), c.supported) << (c.code ? ZorUtf8FromWide(c.code) : "(null)");
  // The same mapping has to hold through IDispatch: "NNMm" reaches the listed "NAS".
  Reply late;
  CComVariant code(L"NNMm");
  Get(route, IdOf(route, L"IsExchangeSupported"), late, &code);
  EXPECT_EQ(IdOf(route, L"IsExchangeSupported"), 23);
  ASSERT_EQ(late.hr, S_OK);
  EXPECT_EQ(late.value.boolVal, VARIANT_TRUE);
}

TEST_F(Routes, OrderTypesNeedAllTheirBits) {
  using R = CZorRoute;
  // Codes with the same needs share a row. The last row holds gaps between the known codes,
  // neighbours outside them and the conditional orders, which must be refused even when every bit
  // is set.
  struct Case {
    std::vector<LONG> codes;
    DWORD needs;  // 0: never allowed
  } cases[] = {
      {{10031}, R::kMarket},
      {{10032, 10064}, R::kStop},
      {{10033}, R::kStopLimit},
      {{10034, 10054, 10055, 10065, 10068}, R::kTrailingStop},
      {{10037, 10050, 10051, 10053, 10067}, R::kTTO},
      {{10052}, R::kTTO | R::kReserve},
      {{10038}, R::kMOO},
      {{10039}, R::kMOC},
      {{10040}, R::kReserve},
      {{10043}, R::kDiscretionary},
      {{10044}, R::kDiscReserve},
      {{10056}, R::kLOO},
      {{10057}, R::kLOC},
      {{10058, 10059}, R::kOptionsFutures},
      {{10062}, R::kPegged},
      {{10063}, R::kVWAP},
      {{10066}, R::kPegged | R::kReserve},
      {{10035, 10036, 10041, 10042, 10045, 10046, 10047, 10048, 10049, 10060, 10061, 10029, 10069, 0, -1}, 0},
  };
  // The two extremes: no bits, and all 32 bits, which WithWord sends as "-1".
  CComPtr<IZorRoute> none = WithWord(0), all = WithWord(0xFFFFFFFF);
  const DISPID id = IdOf(all, L"IsAllowableOrderType");
  EXPECT_EQ(id, 24);
  auto allowed = [](IZorRoute* route, LONG code) {
    // Starts as true, so a refusal counts only if the method really wrote false.
    VARIANT_BOOL v = VARIANT_TRUE;
    EXPECT_EQ(route->IsAllowableOrderType(code, &v), S_OK);
    return v == VARIANT_TRUE;
  };
  EXPECT_TRUE(allowed(none, 10030));
  for (const Case& c : cases) {
    for (LONG code : c.codes) {
      SCOPED_TRACE(code);
      EXPECT_FALSE(allowed(none, code));
      EXPECT_EQ(allowed(all, code), c.needs != 0);
      // No word allows these codes, so there is nothing to try with the bits they need.
      if (!c.needs) continue;
      EXPECT_TRUE(allowed(WithWord(c.needs), code));
      // Missing any one of the bits it needs refuses it.
      for (DWORD bit = 1; bit; bit <<= 1) {
        // Each needed bit is removed from an otherwise full word. For 10052 that means a word
        // without 0x8000 and another without 0x400, and both must be refused. The loop ends when
        // the shift moves the last bit out and leaves 0.
        if (c.needs & bit) {
          EXPECT_FALSE(allowed(WithWord(0xFFFFFFFF & ~bit), code)) << std::hex << bit;
        }
      }
      Reply late;
      CComVariant arg(code);
      // The late-bound call asks the route with the full word, so every code that reaches this
      // point must be allowed.
      Get(all, id, late, &arg);
      EXPECT_EQ(late.value.boolVal, VARIANT_TRUE);
    }
  }
}

TEST_F(Routes, TimesInForceAndVolumeTypes) {
  using R = CZorRoute;
  // 10014 has no bit because its answer comes only from the registry; the other rows with 0 are
  // codes that IsAllowableTif does not know.
  struct Case {
    LONG tif;
    DWORD needs;  // 0: never from the word
  } cases[] = {{10008, R::kGTC}, {10009, R::kDayPlus}, {10010, R::kIOC}, {10011, R::kDay},
               {10014, 0},       {10012, 0},           {10013, 0},        {0, 0}};
  auto tif = [](IZorRoute* route, LONG code) {
    VARIANT_BOOL v = VARIANT_TRUE;
    EXPECT_EQ(route->IsAllowableTif(code, &v), S_OK);
    return v == VARIANT_TRUE;
  };
  CComPtr<IZorRoute> all = WithWord(0xFFFFFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tif);
    // With every bit set, a row passes only if some bit can grant it. 10014 must still be refused,
    // which needs the registry to hold no non-zero AllowGTX.
    EXPECT_EQ(tif(all, c.tif), c.needs != 0);
    // For rows that need nothing, this word is again the full one, and the answer must still be
    // no.
    EXPECT_FALSE(tif(WithWord(0xFFFFFFFF & ~c.needs), c.tif));
    if (c.needs) {
      EXPECT_TRUE(tif(WithWord(c.needs), c.tif));
    }
  }
  EXPECT_EQ(IdOf(all, L"IsAllowableTif"), 26);
  EXPECT_EQ(IdOf(all, L"IsAllowableVolType"), 25);
  for (LONG vol : {10045, 10046, 10047, 0}) {
    VARIANT_BOOL v = VARIANT_FALSE;
    // The route has a zero word, so 10046 being allowed shows that the volume type does not depend
    // on permissions.
    EXPECT_EQ(WithWord(0)->IsAllowableVolType(vol, &v), S_OK);
    EXPECT_EQ(v == VARIANT_TRUE, vol == 10046) << vol;
  }
}

// The registry's switches are read on every call.
TEST_F(Routes, RegistryAllowsGTCAndGTXWhateverTheWord) {
  // Both routes are made once, before any value is written. The later answers can change only
  // because the getters read the registry again on each call.
  CComPtr<IZorRoute> plain = WithWord(0), gtc = WithWord(CZorRoute::kGTC);
  auto read = [](IZorRoute* route, HRESULT (IZorRoute::*get)(VARIANT_BOOL*)) {
    VARIANT_BOOL v = VARIANT_FALSE;
    EXPECT_EQ(((*route).*get)(&v), S_OK);
    return v == VARIANT_TRUE;
  };
  auto tif = [](IZorRoute* route, LONG code) {
    VARIANT_BOOL v = VARIANT_FALSE;
    route->IsAllowableTif(code, &v);
    return v == VARIANT_TRUE;
  };
  // The steps build on each other, since a written value stays until a later step replaces it. The
  // first one expects that neither value is set. The data 7 and 2 show that any non-zero number
  // switches the permission on, not just 1.
  struct Step {
    const char* value;  // null: no value written (none exists yet)
    DWORD data;
    bool plainGTC, gtx;
  } steps[] = {
      {nullptr, 0, false, false},
      {"AllowGTC", 1, true, false},
      {"AllowGTC", 0, false, false},
      {"AllowGTX", 7, false, true},
      {"AllowGTX", 0, false, false},
      {"AllowGTC", 2, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.value ? s.value : "none") + "=" + std::to_string(s.data));
    if (s.value) SetRegistry(s.value, s.data);
    EXPECT_EQ(read(plain, &IZorRoute::get_AllowGTC), s.plainGTC);
    EXPECT_EQ(tif(plain, 10008), s.plainGTC);
    // A registry value of 0 must not take away what the route's own word grants.
    EXPECT_TRUE(read(gtc, &IZorRoute::get_AllowGTC));
    EXPECT_EQ(read(plain, &IZorRoute::get_AllowGTX), s.gtx);
    EXPECT_EQ(read(gtc, &IZorRoute::get_AllowGTX), s.gtx);
    // Time in force 10014 has to follow the GTX switch just as the property does.
    EXPECT_EQ(tif(gtc, 10014), s.gtx);
  }
}

TEST_F(Routes, TheBrandedRouteComesFirstThenZORRThenByNameInOrderOfArrival) {
  // The expected order below rests on this name; with another one "ZORX" would sort as an ordinary
  // route.
  ASSERT_EQ(CBrandedResources::GetZORXName(), "ZORX");
  Add("B", "1");
  Add("ZORR", nullptr);
  Add("A", "1");
  // Find answers nothing for an empty name, so the fixture's Add returns null here; the route is
  // still listed.
  Add("", nullptr);
  Add("a", nullptr);
  Add("ZORX", nullptr);
  Add("B", "2");  // a second "B" goes after the first
  // Added in mixed order on purpose. Behind the two special names the order is by character value:
  // the empty name, then upper-case "A" and "B", then lower-case "a".
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ZORX", "ZORR", "", "A", "B", "B", "a"}));
  CComPtr<IZorRoute> first, second;
  // The two "B" routes are told apart by their words: the first has 1, without the stop bit, and
  // the second has 2, with it.
  routes->get_Item(4, &first);
  routes->get_Item(5, &second);
  // Each starts as the opposite of what is expected, so an unwritten result fails.
  VARIANT_BOOL firstStop = VARIANT_TRUE, secondStop = VARIANT_FALSE;
  first->get_AllowStop(&firstStop);
  second->get_AllowStop(&secondStop);
  EXPECT_EQ(firstStop, VARIANT_FALSE);
  EXPECT_EQ(secondStop, VARIANT_TRUE);
  // Find answers the first of equal names, and nothing for an empty name.
  CComPtr<IZorRoute> found, empty;
  CComBSTR b("B"), none("");
  routes->Find(b, &found);
  // The pointers are compared because the names are equal and would not tell the two routes apart.
  EXPECT_EQ(found.p, first.p);
  EXPECT_EQ(routes->Find(none, &empty), S_OK);
  EXPECT_FALSE(empty);
  EXPECT_FALSE(CZorRoutes::CompareRoutes(nullptr, nullptr));
}

TEST_F(Routes, TheCollectionLateBound) {
  Add("NSDQ", "1,NAS");
  Add("ZORR", "3,NAS,NYSE");
  IDispatch* d = routes;
  // Count, Find and the lock methods are checked by number because late-bound callers may keep the
  // ids; Item must be the default member and _NewEnum must have the standard enumerator id.
  struct Member {
    const wchar_t* name;
    DISPID dispid;
  } members[] = {{L"Count", 1}, {L"Item", DISPID_VALUE}, {L"Find", 3}, {L"_NewEnum", DISPID_NEWENUM},
                 {L"LockItems", 208}, {L"UnlockItems", 209}};
  for (const Member& m : members) EXPECT_EQ(IdOf(d, m.name), m.dispid) << ZorUtf8FromWide(m.name);

  Reply count;
  Get(d, 1, count);
  ASSERT_EQ(count.hr, S_OK);
  EXPECT_EQ(count.value.vt, VT_I4);
  EXPECT_EQ(count.value.lVal, 2);

  Reply item;
  // Index 0 is "ZORR" although it was added second, because it sorts before ordinary names.
  CComVariant zero(LONG{0});
  Get(d, DISPID_VALUE, item, &zero);
  ASSERT_EQ(item.hr, S_OK);
  ASSERT_EQ(item.value.vt, VT_DISPATCH);
  Reply name;
  Get(item.value.pdispVal, 1, name);
  EXPECT_EQ(ZorUtf8FromBstr(name.value.bstrVal), "ZORR");

  // The nearest indexes outside the valid range of 0 to 1, one on each side.
  for (LONG bad : {-1, 2}) {
    Reply outside;
    CComVariant index(bad);
    Get(d, DISPID_VALUE, outside, &index);
    // Through Invoke a failing method is reported as DISP_E_EXCEPTION, with its own code in the
    // exception details. The direct call below returns E_INVALIDARG itself.
    EXPECT_EQ(outside.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(outside.info.scode, E_INVALIDARG);
    CComPtr<IZorRoute> direct;
    EXPECT_EQ(routes->get_Item(bad, &direct), E_INVALIDARG);
    EXPECT_FALSE(direct);
  }

  // Names must match exactly: another case or a trailing space finds nothing.
  struct FindCase {
    const wchar_t* name;
    const char* found;  // null: none
  } finds[] = {{L"NSDQ", "NSDQ"}, {L"ZORR", "ZORR"}, {L"zorr", nullptr}, {L"ZORR ", nullptr}, {L"", nullptr}};
  for (const FindCase& f : finds) {
    Reply r;
    CComVariant arg(f.name);
    Get(d, 3, r, &arg);
    ASSERT_EQ(r.hr, S_OK) << ZorUtf8FromWide(f.name);
    // A miss is still a successful call, and the variant is an object variant holding a null
    // pointer.
    ASSERT_EQ(r.value.vt, VT_DISPATCH);
    if (!f.found) {
      EXPECT_EQ(r.value.pdispVal, nullptr) << ZorUtf8FromWide(f.name);
      continue;
    }
    ASSERT_NE(r.value.pdispVal, nullptr);
    Reply n;
    Get(r.value.pdispVal, 1, n);
    EXPECT_EQ(ZorUtf8FromBstr(n.value.bstrVal), f.found);
  }

  Reply lock, unlock;
  // The two calls are paired on one thread; the lock must not be left held when the test ends.
  Get(d, 208, lock);
  Get(d, 209, unlock);
  EXPECT_EQ(lock.hr, S_OK);
  EXPECT_EQ(unlock.hr, S_OK);
}

// The enumerator is a snapshot: it holds its routes, in order, whatever
// happens to the collection afterwards.
TEST_F(Routes, TheEnumeratorIsASnapshotHoldingItsRoutes) {
  Add("B", "1");
  Add("A", "1");
  Reply r;
  Get(routes, DISPID_NEWENUM, r);
  ASSERT_EQ(r.hr, S_OK);
  ASSERT_EQ(r.value.vt, VT_UNKNOWN);
  CComPtr<IEnumVARIANT> items;
  ASSERT_EQ(r.value.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)), S_OK);
  // Arrives after the snapshot was taken, so it must not turn up in the enumeration.
  Add("C", "1");
  routes->Release();
  // Keeps TearDown from releasing the collection a second time.
  routes = nullptr;

  std::vector<std::string> seen;
  VARIANT v;
  VariantInit(&v);
  ULONG fetched = 0;
  // Next returns S_FALSE when no item is left, which ends the loop.
  while (items->Next(1, &v, &fetched) == S_OK) {
    ASSERT_EQ(v.vt, VT_DISPATCH);
    CComPtr<IZorRoute> route;
    ASSERT_EQ(v.pdispVal->QueryInterface(IID_IZorRoute, reinterpret_cast<void**>(&route)), S_OK);
    seen.push_back(NameOf(route));
    // Gives back the reference that Next put into the variant, before the variant is used again.
    VariantClear(&v);
  }
  // The order is the sorted one, not the order of adding, and both routes are still usable without
  // the collection.
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
}

// A route is free-threaded through a marshaler of its own and stays whole
// after its collection is gone; the collection offers no marshaler.
TEST_F(Routes, RoutesAreFreeThreadedAndOutliveTheCollection) {
  CComPtr<IZorRoute> route = Add("ZORR", "3,NAS");
  // Has to be checked while the collection still exists; it is released just below.
  EXPECT_FALSE(ZorIsFreeThreaded(routes->GetUnknown()));
  routes->Release();
  routes = nullptr;
  EXPECT_TRUE(ZorIsFreeThreaded(route));
  CComPtr<IUnknown> marshal, viaMarshal, identity;
  ASSERT_EQ(route->QueryInterface(IID_IMarshal, reinterpret_cast<void**>(&marshal)), S_OK);
  ASSERT_EQ(marshal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaMarshal)), S_OK);
  ASSERT_EQ(route->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  // COM requires one IUnknown pointer per object. Going through the marshaler must lead back to
  // the route, which shows that it was aggregated with the route as its outer object.
  EXPECT_EQ(viaMarshal.p, identity.p);
  EXPECT_EQ(NameOf(route), "ZORR");
  // The exchange list belongs to the route itself, so the look-up works without the collection.
  EXPECT_TRUE(Supported(route, L"NAS"));
}

TEST_F(Routes, CreatingAndAddingAreLogged) {
  // Throws away what was logged so far, including the line from creating the fixture's collection.
  TakeLoggedLines();
  CComObject<CZorRoutes>* other = nullptr;
  ASSERT_EQ(CComObject<CZorRoutes>::CreateInstance(&other), S_OK);
  other->AddRef();
  other->Add("ZORR");  // without preferences: no information
  other->Release();
  routes->Add("NSDQ");
  std::vector<LoggedLine> lines = TakeLoggedLines();
  // One line for the new collection and one for each added route. Creating a route writes no line
  // unless it fails.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "CZorRoutes::CZorRoutes");
  EXPECT_EQ(lines[1].text, "CZorRoutes::Add ZORR");
  EXPECT_EQ(lines[2].text, "CZorRoutes::Add NSDQ");
  for (const LoggedLine& l : lines) EXPECT_EQ(l.severity, 2);
}

// Readers on other threads while the order client adds routes.
TEST_F(Routes, ReadersRunBesideAdding) {
  constexpr int kRoutes = 200;
  // Filled before any thread starts, so the fake's lock is not needed here.
  for (int i = 0; i < kRoutes; ++i) prefs->routeInfo["R" + std::to_string(i)] = "3,NAS";
  std::atomic<bool> done{false};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    // Each reader takes another path into the collection, by index, by name or by enumerator, and
    // then reads the route it got. The readers check no values: their purpose is to meet the
    // additions while these change the list.
    readers.emplace_back([&, t] {
      while (!done.load()) {
        LONG count = 0;
        routes->get_Count(&count);
        // Nothing is listed until the first addition, so the reader tries again.
        if (count == 0) continue;
        CComPtr<IZorRoute> route;
        if (t == 0) {
          // Routes are only added during this test, so an index taken from an earlier count stays
          // in range, though it may by then name another route.
          routes->get_Item(count - 1, &route);
        } else if (t == 1) {
          CComBSTR name("R0");
          routes->Find(name, &route);
        } else {
          // The enumerator is dropped at the end of this block, so snapshots are made and released
          // over and over while the list grows.
          CComPtr<IUnknown> snapshot;
          routes->get__NewEnum(&snapshot);
          routes->get_Item(0, &route);
        }
        if (!route) continue;
        VARIANT_BOOL v;
        // The three reads cover both ways into a route: the permission word without the lock, then
        // the exchange list and the name under it.
        route->get_AllowMarket(&v);
        CComBSTR exchange("NAS"), name;
        route->IsExchangeSupported(exchange, &v);
        route->get_Name(&name);
      }
    });
  }
  for (int i = 0; i < kRoutes; ++i) routes->Add(("R" + std::to_string(i)).c_str());
  // Set after the last addition, so the readers keep running for the whole time that routes are
  // added.
  done = true;
  // Joined before the locals they use by reference go out of scope; destroying a thread that is
  // still joinable would end the program.
  for (std::thread& t : readers) t.join();
  LONG count = 0;
  routes->get_Count(&count);
  EXPECT_EQ(count, kRoutes);
}
}  // namespace
