// The route table the login's route document fills, and the per-market
// look-ups before any document gave a market its defaults.
#include <algorithm>
#include <string>
#include <vector>

#include "prefs_fixture.h"

namespace {
using zortest::PrefsTest;

// Route documents are handed to the preferences object, parsed, and looked up again by name or as
// a full list. InitRouteXML only holds the text; the table fills when ParseRouteXML runs, and a
// parse that succeeds uses the text up. A look-up of an unknown route succeeds with an empty text,
// which is how the tests recognise a route that is not there. The last test asks for a market's
// defaults when no document was loaded.
std::string InfoOf(IZorPrefsPriv* prefs, const char* route) {
  CComBSTR info;
  EXPECT_EQ(prefs->GetRouteInfo(CComBSTR(route), &info), S_OK);
  return info.ToUtf8();
}

std::vector<std::string> AllRoutes(IZorPrefsPriv* prefs, bool* null = nullptr) {
  // The pointer starts as a value that is neither null nor an array, so a null afterwards must
  // have been set by the call.
  SAFEARRAY* names = reinterpret_cast<SAFEARRAY*>(1);
  EXPECT_EQ(prefs->GetAllRoutes(&names), S_OK);
  if (null) *null = names == nullptr;
  std::vector<std::string> out;
  if (!names) return out;
  // Starting with the lower bound above the upper one keeps the loop from running if the bounds
  // cannot be read.
  LONG lower = 1, upper = 0;
  SafeArrayGetLBound(names, 1, &lower);
  SafeArrayGetUBound(names, 1, &upper);
  EXPECT_EQ(lower, 0);
  for (LONG i = lower; i <= upper; ++i) {
    BSTR name = nullptr;
    // SafeArrayGetElement gives out a copy of the string, so it is freed here, apart from the
    // array.
    SafeArrayGetElement(names, &i, &name);
    out.push_back(ZorUtf8FromBstr(name));
    SysFreeString(name);
  }
  SafeArrayDestroy(names);
  // Sorting makes the comparisons independent of the order in which the table lists its routes.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(PrefsTest, TheRouteTableHoldsTheLastTextHandedOverBeforeTheParseAndNothingAfterIt) {
  bool null = false;
  EXPECT_TRUE(AllRoutes(prefs, &null).empty());
  EXPECT_TRUE(null) << "no array before the parse";
  EXPECT_EQ(InfoOf(prefs, "ZORR"), "");

  prefs->InitRouteXML("<ZorRoutes><OLD>1</OLD></ZorRoutes>");
  prefs->InitRouteXML("<ZorRoutes><ZORR>3,NAS</ZORR><DEMO>1,NAS,NYSE</DEMO><ZORR>5,NYSE</ZORR></ZorRoutes>");
  prefs->ParseRouteXML();
  EXPECT_EQ(AllRoutes(prefs), (std::vector<std::string>{"DEMO", "ZORR"})) << "the second hand-over replaced the first";
  EXPECT_EQ(InfoOf(prefs, "ZORR"), "5,NYSE") << "a later duplicate wins";
  EXPECT_EQ(InfoOf(prefs, "DEMO"), "1,NAS,NYSE");
  EXPECT_EQ(InfoOf(prefs, "zorr"), "") << "names compare with their case";

  // The parse let the text go: a later hand-over has nothing to fill.
  Routes("<ZorRoutes><LATE>2</LATE></ZorRoutes>");
  EXPECT_EQ(InfoOf(prefs, "LATE"), "");
  EXPECT_EQ(AllRoutes(prefs).size(), 2u);
}

TEST_F(PrefsTest, TheRoutesMayStandBelowTheDocumentsOwnElement) {
  Routes("<RouteInfo><ZorRoutes><DEMO>536871591,NAS,NYSE</DEMO></ZorRoutes></RouteInfo>");
  EXPECT_EQ(InfoOf(prefs, "DEMO"), "536871591,NAS,NYSE");
}

TEST_F(PrefsTest, ARouteTextThatDoesNotParseStaysForTheNextTry) {
  Routes("<ZorRoutes><ZORR>3,NAS</ZORR>");
  EXPECT_EQ(InfoOf(prefs, "ZORR"), "");
  prefs->ParseRouteXML();
  EXPECT_EQ(InfoOf(prefs, "ZORR"), "") << "still the text that does not parse";
  // A new text takes the place of the one that failed, so a bad document does not block the routes
  // for good.
  Routes("<ZorRoutes><ZORR>3,NAS</ZORR></ZorRoutes>");
  EXPECT_EQ(InfoOf(prefs, "ZORR"), "3,NAS");
}

TEST_F(PrefsTest, ADocumentWithoutRoutesOrWithoutARootFillsNothing) {
  Routes("<Other><ZORR>3,NAS</ZORR></Other>");
  EXPECT_TRUE(AllRoutes(prefs).empty());
  CComObject<CZorPrefs>* empty = nullptr;
  ASSERT_EQ(CComObject<CZorPrefs>::CreateInstance(&empty), S_OK);
  // CreateInstance returns an object with a reference count of zero. This pointer takes the first
  // reference and destroys the object at the end of the test.
  CComPtr<IUnknown> hold(empty->GetUnknown());
  empty->ParseRouteXML();  // no text handed over: logged, nothing filled
  EXPECT_TRUE(AllRoutes(empty).empty());
}

TEST_F(PrefsTest, AMarketWithoutDefaultsOfItsOwnGivesNoRoutesADayOrderAndALimitOrder) {
  // Known names, a padded one, a tier, an unknown one and the empty name must all get the same
  // answers.
  for (const char* market : {"NAS", " NYSE\t", "NNM", "XYZ", ""}) {
    SCOPED_TRACE(market);
    LONG tif = 0, type = 0;
    // The strings are declared inside the loop because the address of a CComBSTR should be passed
    // only while it is empty.
    CComBSTR route, closing;
    EXPECT_EQ(prefs->get_TimeInForce(CComBSTR(market), &tif), S_OK);
    EXPECT_EQ(prefs->get_OrderType(CComBSTR(market), &type), S_OK);
    EXPECT_EQ(prefs->get_OrderRoute(CComBSTR(market), &route), S_OK);
    EXPECT_EQ(prefs->get_ClosingRoute(CComBSTR(market), &closing), S_OK);
    EXPECT_EQ(tif, 10011);
    EXPECT_EQ(type, 10030);
    EXPECT_EQ(route.ToUtf8(), "");
    EXPECT_EQ(closing.ToUtf8(), "");
  }
}

}  // namespace
