// The preferences object before any load: its initial values, the index
// rules of its indexed properties, its setters and owner window, and every
// member reached late-bound by name.
#include <string>
#include <vector>

#include "prefs_fixture.h"
#include "win/window.h"

namespace {
using zortest::PrefsTest;

// Reads and writes properties of a freshly made object, first through its typed methods and
// finally through IDispatch. Getter checks mostly fill the variable beforehand with a value the
// getter should not return, so an output left unwritten can be told from one that was set. The
// index tests show that properties differ in how they answer a bad index, and callers depend on
// those differences. The late-bound test walks the dispatch table, so a row added there is called
// without a change to the test.
TEST_F(PrefsTest, PerSecurityTypeValuesStartAtTheirDefaultsAndRefuseAnIndexOutsideTheFourTypes) {
  struct Case {
    HRESULT (IZorPrefs::*get)(enumSecurityType, LONG*);
    int type;
    HRESULT hr;
    LONG value;  // 77: left as it was
  };
  // Valid types are paired with their defaults, then 4 and -1 try both ends of the range. A
  // refusal must also leave the caller's variable at 77.
  const Case cases[] = {
      {&IZorPrefs::get_DefaultQty, stForex, S_OK, 10000},
      {&IZorPrefs::get_DefaultQty, stEquity, S_OK, 1000},
      {&IZorPrefs::get_QuantityWarning, stForex, S_OK, 100000},
      {&IZorPrefs::get_QuantityWarning, stOption, S_OK, 20},
      {&IZorPrefs::get_SpinQty, stFuture, S_OK, 1},
      {&IZorPrefs::get_DefaultQty, 4, E_INVALIDARG, 77},
      {&IZorPrefs::get_DefaultQty, -1, E_INVALIDARG, 77},
      {&IZorPrefs::get_TTOFormat, 4, E_INVALIDARG, 77},
  };
  for (const Case& c : cases) {
    LONG value = 77;
    EXPECT_EQ((prefs->*c.get)(static_cast<enumSecurityType>(c.type), &value), c.hr) << c.type;
    EXPECT_EQ(value, c.value) << c.type;
  }
  double step = 77;
  EXPECT_EQ(prefs->get_TTOStopPercent(stForex, &step), S_OK);
  EXPECT_DOUBLE_EQ(step, 0.5);
  step = 77;
  EXPECT_EQ(prefs->get_SpinPrice(static_cast<enumSecurityType>(4), &step), E_INVALIDARG);
  EXPECT_DOUBLE_EQ(step, 77);
}

TEST_F(PrefsTest, IndexedPropertiesAnswerOutsideTheirTablesAsEachOneSays) {
  COLORREF color = 77;
  EXPECT_EQ(prefs->get_Color(colorTickerTradeAboveAsk, &color), S_OK);
  EXPECT_EQ(color, 0x00FF00u);
  // A colour index outside the table is no error: the call succeeds and writes 0, so a caller
  // cannot tell it from black by the result.
  for (int index : {103, -1}) {
    color = 77;
    EXPECT_EQ(prefs->get_Color(static_cast<enumColors>(index), &color), S_OK) << index;
    EXPECT_EQ(color, 0u) << index;
  }

  const double limits[] = {0.5, 2.0, 5.0};
  for (LONG i = 0; i < 3; ++i) {
    double limit = 0;
    EXPECT_EQ(prefs->get_FXSpreadLimit(i, &limit), S_OK);
    EXPECT_DOUBLE_EQ(limit, limits[i]);
  }
  // Here a bad index gives S_FALSE, which the SUCCEEDED macro accepts, and the output is not
  // written. A caller that tests only for failure would go on with its old value.
  for (LONG i : {3L, -1L}) {
    double limit = 77;
    EXPECT_EQ(prefs->get_FXSpreadLimit(i, &limit), S_FALSE) << i;
    EXPECT_DOUBLE_EQ(limit, 77) << "left unwritten";
  }

  CComPtr<IFontDisp> font;
  EXPECT_EQ(prefs->get_Font(fontMat, &font), S_OK);
  EXPECT_TRUE(font);
  for (int index : {15, -1}) {
    // A fresh pointer for each round, so that a font from an earlier call cannot hide in the check
    // for null.
    CComPtr<IFontDisp> none;
    EXPECT_EQ(prefs->get_Font(static_cast<enumFonts>(index), &none), E_INVALIDARG) << index;
    EXPECT_FALSE(none);
  }

  CComBSTR text;
  EXPECT_EQ(prefs->put_StringData(sdString11, CComBSTR("kept")), S_OK);
  EXPECT_EQ(prefs->get_StringData(sdString11, &text), S_OK);
  EXPECT_EQ(text.ToUtf8(), "kept");
  // Both directions refuse the index, so a bad write cannot land in a neighbouring string.
  for (int index : {12, -1}) {
    CComBSTR none;
    EXPECT_EQ(prefs->put_StringData(static_cast<enumStringData>(index), CComBSTR("x")), E_INVALIDARG) << index;
    EXPECT_EQ(prefs->get_StringData(static_cast<enumStringData>(index), &none), E_INVALIDARG) << index;
  }
}

TEST_F(PrefsTest, ValuesWithoutAnInitialValueOfTheirOwnStartOff) {
  // Set to true first, because a getter that wrote nothing would otherwise look like one that
  // answered false.
  VARIANT_BOOL flag = VARIANT_TRUE;
  EXPECT_EQ(prefs->get_FXPosVisible(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  flag = VARIANT_TRUE;
  prefs->get_ShowConnectMat(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  LONG putCall = 7;
  prefs->get_OptChainPutCall(&putCall);
  EXPECT_EQ(putCall, 0);
  LONG flags = 0;
  prefs->get_BookShowFlags(&flags);
  EXPECT_EQ(flags, bsfALL);
  double percent = 0;
  prefs->get_PriceWarningPercent(&percent);
  EXPECT_DOUBLE_EQ(percent, 20.0);
}

TEST_F(PrefsTest, ConfirmationSettersStoreOneForAnyTrueAndThePriceWarningTakesAnyPercentage) {
  VARIANT_BOOL flag = VARIANT_FALSE;
  EXPECT_EQ(prefs->put_ConfirmOrderCancel(VARIANT_FALSE), S_OK);
  prefs->get_ConfirmOrderCancel(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  // Any nonzero value counts as true, but it is not kept as given: 5 reads back as VARIANT_TRUE,
  // which is -1.
  EXPECT_EQ(prefs->put_ConfirmOrderChange(static_cast<VARIANT_BOOL>(5)), S_OK);
  prefs->get_ConfirmOrderChange(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(prefs->put_ConfirmOrderPlace(VARIANT_FALSE), S_OK);
  prefs->get_ConfirmOrderPlace(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  EXPECT_EQ(prefs->put_L2Scrollbar(VARIANT_TRUE), S_OK);
  prefs->get_L2Scrollbar(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);

  // The sign must survive, so the setter may neither clamp the value nor refuse it.
  EXPECT_EQ(prefs->put_PriceWarningPercent(-20.0), S_OK);
  double percent = 0;
  prefs->get_PriceWarningPercent(&percent);
  EXPECT_DOUBLE_EQ(percent, -20.0) << "a negative percentage switches the warning off";
}

HWND MessageWindow() {
  // The static runs the registration once per process, since registering the same class name again
  // would fail. Later calls reuse the result.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ZorPrefsOwnerTest";
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  // A child of HWND_MESSAGE is a message-only window: it has a real handle but never appears on
  // screen.
  return CreateWindowEx(0, "ZorPrefsOwnerTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

TEST_F(PrefsTest, TheOwnerWindowMustBeALiveWindow) {
  HWND first = MessageWindow();
  HWND second = MessageWindow();
  ASSERT_TRUE(first && second);
  // The property carries the handle as a LONG, so the pointer goes through intptr_t before it is
  // narrowed.
  const LONG firstId = static_cast<LONG>(reinterpret_cast<intptr_t>(first));
  const LONG secondId = static_cast<LONG>(reinterpret_cast<intptr_t>(second));
  EXPECT_EQ(prefs->put_OwnerHwnd(firstId), S_OK);
  // The handle belonged to a real window until now, so the refusal has to come from a check that
  // the window still exists, not just from a test for zero.
  DestroyWindow(second);
  EXPECT_EQ(prefs->put_OwnerHwnd(secondId), E_INVALIDARG);
  EXPECT_EQ(prefs->put_OwnerHwnd(0), E_INVALIDARG);
  LONG owner = 0;
  EXPECT_EQ(prefs->get_OwnerHwnd(&owner), S_OK);
  EXPECT_EQ(owner, firstId) << "the old handle stays";
  DestroyWindow(first);
}

// A value of the automation type a row's argument takes.
CComVariant ArgumentOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return CComVariant("NAS");
    case VT_BOOL: return CComVariant(false);
    // The other types get a LONG of 1, which the call can coerce. As a security type, 1 lies
    // inside the accepted range of 0 to 3.
    default: return CComVariant(LONG{1});
  }
}

TEST_F(PrefsTest, EveryMemberIsCalledByNameWithItsArgumentsAndAnswersAsEarlyBound) {
  CComPtr<IDispatch> late;
  ASSERT_EQ(prefs->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&late)), S_OK);
  for (const ZorDispMember& row : kDispIZorPrefsRows) {
    const std::string name = ZorUtf8FromWide(row.name);
    SCOPED_TRACE(name);
    if (name == "Serialize") continue;  // a load or save, checked on its own
    LPOLESTR names[] = {const_cast<LPOLESTR>(row.name)};
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(late->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, row.dispid);
    std::vector<CComVariant> args;
    // DISPPARAMS holds its arguments last to first, so the row's parameters are walked backwards:
    // for two parameters, the second lands in args[0].
    for (int i = row.paramCount; i-- > 0;) args.push_back(ArgumentOf(row.params[i]));
    DISPID named = DISPID_PROPERTYPUT;
    // An empty vector has no first element to point at, hence the null.
    DISPPARAMS params{args.empty() ? nullptr : &args[0], nullptr, static_cast<UINT>(args.size()), 0};
    // Automation expects the new value of a property put to be a named argument with the id
    // DISPID_PROPERTYPUT.
    if (row.kind == DISPATCH_PROPERTYPUT) {
      params.rgdispidNamedArgs = &named;
      params.cNamedArgs = 1;
    }
    CComVariant result;
    EXCEPINFO info{};
    HRESULT hr = late->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, row.kind, &params, &result, &info, nullptr);
    // Served members answer; those not served yet, and refused arguments,
    // come back as the method's failure.
    EXPECT_TRUE(hr == S_OK || hr == DISP_E_EXCEPTION) << std::hex << hr;
    if (hr == DISP_E_EXCEPTION) {
      // Invoke reports a failing method as DISP_E_EXCEPTION and puts the method's own code in
      // scode. The three strings then belong to the caller, who frees them.
      EXPECT_TRUE(info.scode == E_NOTIMPL || info.scode == E_INVALIDARG) << std::hex << info.scode;
      SysFreeString(info.bstrSource);
      SysFreeString(info.bstrDescription);
      SysFreeString(info.bstrHelpFile);
    } else if (row.result != VT_EMPTY) {
      // The result type must match the table, so a row that disagrees with its method shows up
      // here.
      EXPECT_EQ(result.vt, row.result);
    }
  }

  // By name, in any case, with coerced arguments.
  LPOLESTR name[] = {const_cast<LPOLESTR>(L"defaultqty")};
  DISPID id = 0;
  ASSERT_EQ(late->GetIDsOfNames(IID_NULL, name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  // The text "3" has to be converted to a security type before the getter can run. The answer must
  // still be a VT_I4, not text like the argument.
  CComVariant type("3");
  DISPPARAMS params{&type, nullptr, 1, 0};
  CComVariant quantity;
  ASSERT_EQ(late->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &params, &quantity, nullptr,
                         nullptr),
            S_OK);
  EXPECT_EQ(quantity.vt, VT_I4);
  EXPECT_EQ(quantity.lVal, 10000);
}

}  // namespace
