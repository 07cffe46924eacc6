// IDispatch served from an interface description: argument order and
// coercion, properties, the errors OLE gives, and a failing method's error
// information in EXCEPINFO.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/atlbase.h"
#include "com/atldispatch.h"

// A record a method fills, and another one of the same size.
struct Reading {
  LONG value;
  BSTR unit;
};
// Ties the struct to a GUID. The record tests use it as GUID_Reading, and a by-reference argument
// is matched against the method's record type by its description, not by its size.
ZOR_DEFINE_RECORD(Reading, "5E0B7C21-3A44-4F1D-8E52-6C1B9A7D3E01");
// Laid out exactly like Reading, so a size check could not tell the two apart. Passing one where
// the other is expected has to be refused on the record information alone.
struct Other {
  LONG a;
  BSTR b;
};
ZOR_DEFINE_RECORD(Other, "5E0B7C21-3A44-4F1D-8E52-6C1B9A7D3E02");
ZOR_DEFINE_GUID(LIBID_Calc, "5E0B7C21-3A44-4F1D-8E52-6C1B9A7D3E00");
// Lists the member that owns memory. The plain LONG needs no row, since copying or clearing it
// takes no more than its bytes.
constexpr ZorRecordField kReadingFields[] = {{offsetof(Reading, unit), VT_BSTR}};
constexpr ZorRecordField kOtherFields[] = {{offsetof(Other, b), VT_BSTR}};

struct ICalc : IDispatch {
  virtual HRESULT Subtract(LONG a, double b, double* difference) = 0;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT Fail(BSTR description) = 0;
  virtual HRESULT Hold(IClassFactory* factory) = 0;
  // [in, out] text and count: the suffix appended, the count raised by 1.
  virtual HRESULT Append(BSTR suffix, BSTR* text, LONG* count) = 0;
  // [out] the object itself, with a reference added.
  virtual HRESULT Echo(ICalc** self, VARIANT_BOOL* ok) = 0;
  // Fills the caller's record.
  virtual HRESULT Measure(LONG value, Reading* reading) = 0;
};
ZOR_DEFINE_IID(ICalc, "6A1C3B55-0F5E-4C7B-9D40-2B6E5A0C9D11");

// Each row gives the dispatch id, the member, the result type (VT_EMPTY for none) and then the
// parameter types in order. Subtract reads as: returns VT_R8, takes VT_I4 and VT_R8. The result is
// the method's last pointer parameter and is not listed among the parameters. The get and the put
// of Name share id 2, because one property has one id.
inline constexpr ZorDispMember kCalcRows[] = {
    ZOR_DISP_METHOD(ICalc, 1, Subtract, VT_R8, VT_I4, VT_R8),
    ZOR_DISP_GET(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_PUT(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_METHOD(ICalc, 3, Fail, VT_EMPTY, VT_BSTR),
    ZOR_DISP_METHOD(ICalc, 4, Hold, VT_EMPTY, VT_UNKNOWN),
    ZOR_DISP_METHOD(ICalc, 5, Append, VT_EMPTY, VT_BSTR, VT_BSTR | VT_BYREF, VT_I4 | VT_BYREF),
    ZOR_DISP_METHOD(ICalc, 6, Echo, VT_BOOL, VT_DISPATCH | VT_BYREF),
    ZOR_DISP_METHOD(ICalc, 7, Measure, VT_EMPTY, VT_I4, VT_RECORD | VT_BYREF),
};
ZOR_DISP_INTERFACE(ICalc, kCalcRows);

// Tables that repeat a dispatch id of one kind, or give one name two ids.
inline constexpr ZorDispMember kSameIdTwice[] = {
    ZOR_DISP_GET(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_METHOD(ICalc, 2, Fail, VT_EMPTY, VT_BSTR),
};
// A name lookup can return one id, so a property whose get and put carry different ids could not
// be reached through its name.
inline constexpr ZorDispMember kOneNameTwoIds[] = {
    ZOR_DISP_GET(ICalc, 2, Name, VT_BSTR),
    ZOR_DISP_PUT(ICalc, 5, Name, VT_BSTR),
};
// Checked at compile time, so a bad table stops the build instead of failing in a call. The two
// negated checks below prove that the validator does reject something.
static_assert(zor::disp::Valid(kCalcRows, std::size(kCalcRows)));
static_assert(!zor::disp::Valid(kSameIdTwice, std::size(kSameIdTwice)));
static_assert(!zor::disp::Valid(kOneNameTwoIds, std::size(kOneNameTwoIds)));

namespace {
// A test object that lives on the stack. IDispatchImpl supplies GetIDsOfNames and Invoke from the
// rows above, and this class supplies the reference count and the methods themselves. The count is
// public so that tests can follow references.
class Calc final : public IDispatchImpl<ICalc> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_ICalc) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<ICalc*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
  // Does not delete at zero, since the object belongs to the test's stack frame.
  ULONG Release() override { return static_cast<ULONG>(--m_refs); }

  // Subtraction shows the order of its arguments: 10 and 2.5 give 7.5, but -7.5 if they arrive
  // swapped.
  HRESULT Subtract(LONG a, double b, double* difference) override {
    *difference = a - b;
    return S_OK;
  }
  // Hands out a copy that the caller must free, so the stored name stays with the object.
  HRESULT get_Name(BSTR* name) override {
    *name = m_name.Copy();
    return S_OK;
  }
  HRESULT put_Name(BSTR name) override {
    m_name = name;
    return S_OK;
  }
  HRESULT Fail(BSTR description) override {
    // This path returns a bare failure and sets no error information, which the last test needs in
    // order to tell fresh information from stale.
    if (!description || !*description) return E_INVALIDARG;
    // Leaves source and description on the thread and fails with E_FAIL. Invoke then moves them
    // into EXCEPINFO.
    return ZorSetErrorInfo("Calc", ZorUtf8FromBstr(description).c_str(), IID_ICalc, E_FAIL);
  }
  // Ignores its argument. It is there for its parameter type, an interface that Calc does not
  // answer.
  HRESULT Hold(IClassFactory*) override { return S_OK; }
  HRESULT Append(BSTR suffix, BSTR* text, LONG* count) override {
    // Must come before any change to text or count: a count passed by its own address is changed
    // in place, so a later failure could not be undone by the dispatcher.
    if (!suffix) return E_INVALIDARG;
    // Built before the old string is freed, because it reads from it. A null text counts as empty.
    std::wstring joined = (*text ? *text : L"") + std::wstring(suffix);
    SysFreeString(*text);
    *text = SysAllocString(joined.c_str());
    ++*count;
    return S_OK;
  }
  HRESULT Echo(ICalc** self, VARIANT_BOOL* ok) override {
    *self = this;
    // The pointer handed out carries its own reference, which the receiver has to release.
    AddRef();
    *ok = VARIANT_TRUE;
    return S_OK;
  }

  HRESULT Measure(LONG value, Reading* reading) override {
    reading->value = value;
    // The record is in the caller's hands and may already hold a unit, so that one is freed first.
    // The member must therefore be null or a valid BSTR on entry, never uninitialised.
    SysFreeString(reading->unit);
    reading->unit = SysAllocString(L"mm");
    return S_OK;
  }

  CComBSTR m_name;
  // The starting 1 stands for the test's own hold on the object, so a count of 2 means one
  // reference is out.
  int m_refs = 1;
};

// A late-bound call: arguments in their order, handed over last first.
struct Call {
  HRESULT hr;
  CComVariant result;
  // Starts at a value no argument index has, so a test can tell "not written" from index 0, the
  // last argument.
  UINT argErr = ~0U;
  EXCEPINFO info{};
  // The strings in EXCEPINFO belong to whoever called Invoke, while result clears itself. Copying
  // a Call would free the same strings twice, so it is passed by reference.
  ~Call() {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
};
void Invoke(IDispatch* d, Call& call, DISPID id, WORD flags, std::vector<CComVariant> args, bool namedPut = false) {
  // Copying a CComVariant into a plain VARIANT duplicates the bits and no ownership. The vector
  // args keeps the strings and references alive and frees them after the call.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());  // views of args
  DISPID put = DISPID_PROPERTYPUT;
  // Named arguments sit at the front of the reversed array, so the one name, DISPID_PROPERTYPUT,
  // applies to the caller's last argument, the new value.
  DISPPARAMS params{reversed.data(), namedPut ? &put : nullptr, static_cast<UINT>(reversed.size()), namedPut ? 1U : 0U};
  call.hr = d->Invoke(id, IID_NULL, 0, flags, &params, &call.result, &call.info, &call.argErr);
}

TEST(DispInvoke, ArgumentsArriveInTheirOrderCoercedAndTheRetvalComesBack) {
  Calc calc;
  Call call;
  VARIANT byref;
  double b = 2.5;
  byref.vt = VT_BYREF | VT_R8;
  byref.pdblVal = &b;
  // The text "10" becomes the LONG a, and b is read through its pointer: 10 - 2.5 = 7.5. Both
  // flags are set, as by a caller that cannot tell a method call from a property read.
  Invoke(&calc, call, 1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {CComVariant(L"10"), byref});
  ASSERT_EQ(call.hr, S_OK);
  EXPECT_EQ(call.result.vt, VT_R8);
  EXPECT_DOUBLE_EQ(call.result.dblVal, 7.5);
}

TEST(DispInvoke, APropertyIsPutByItsNamedArgumentAndReadBack) {
  Calc calc;
  Call put, get;
  // The number is coerced to the property's declared BSTR, which is why the text "42" is read back
  // below.
  Invoke(&calc, put, 2, DISPATCH_PROPERTYPUT, {CComVariant(LONG{42})}, true);
  ASSERT_EQ(put.hr, S_OK);
  EXPECT_EQ(put.result.vt, VT_EMPTY);
  Invoke(&calc, get, 2, DISPATCH_PROPERTYGET, {});
  ASSERT_EQ(get.hr, S_OK);
  ASSERT_EQ(get.result.vt, VT_BSTR);
  EXPECT_STREQ(get.result.bstrVal, L"42");
}

TEST(DispInvoke, NamesAreFoundWithoutRegardToCase) {
  Calc calc;
  struct Case {
    const wchar_t* name;
    DISPID id;
    HRESULT hr;
  } cases[] = {
      {L"Subtract", 1, S_OK}, {L"sUBTRACT", 1, S_OK}, {L"NAME", 2, S_OK}, {L"Nam", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME}};
  for (const Case& c : cases) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    // Starts at a value that is no expected answer, so a failed lookup has to write DISPID_UNKNOWN
    // itself. "Nam" checks that a mere prefix of a name does not match.
    DISPID id = 99;
    EXPECT_EQ(calc.GetIDsOfNames(IID_NULL, names, 1, 0, &id), c.hr) << ZorUtf8FromWide(c.name);
    EXPECT_EQ(id, c.id) << ZorUtf8FromWide(c.name);
  }
  // Parameter names are not known: the member's id is still given.
  LPOLESTR named[] = {const_cast<LPOLESTR>(L"subtract"), const_cast<LPOLESTR>(L"a")};
  DISPID ids[2] = {};
  // The first name is the member and the rest are its parameters. One unknown name fails the whole
  // call, yet both slots are filled.
  EXPECT_EQ(calc.GetIDsOfNames(IID_NULL, named, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(DispInvoke, RefusedCallsAnswerAsOleDoes) {
  Calc calc;
  Calc other;  // answers neither IClassFactory nor anything but itself
  struct Case {
    const char* what;
    DISPID id;
    WORD flags;
    std::vector<CComVariant> args;
    bool namedPut;
    HRESULT hr;
    // Index into the reversed array: of two arguments the first is 1 and the last is 0. Refusals
    // that concern no single argument leave it at ~0U.
    UINT argErr;
  };
  std::vector<Case> cases;
  cases.push_back({"unused id", 9, DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND, ~0U});
  // The id exists and the argument count is right, so the refusal comes from the kind of access
  // alone.
  cases.push_back({"method called as a put",
                   1,
                   DISPATCH_PROPERTYPUT,
                   {CComVariant(LONG{1}), CComVariant(LONG{2})},
                   true,
                   DISP_E_MEMBERNOTFOUND,
                   ~0U});
  cases.push_back({"too few", 1, DISPATCH_METHOD, {CComVariant(LONG{1})}, false, DISP_E_BADPARAMCOUNT, ~0U});
  cases.push_back({"too many", 2, DISPATCH_PROPERTYGET, {CComVariant(LONG{1})}, false, DISP_E_BADPARAMCOUNT, ~0U});
  cases.push_back({"first not a number",
                   1,
                   DISPATCH_METHOD,
                   {CComVariant(L"ten"), CComVariant(LONG{2})},
                   false,
                   DISP_E_TYPEMISMATCH,
                   1});
  cases.push_back({"last not a number",
                   1,
                   DISPATCH_METHOD,
                   {CComVariant(LONG{1}), CComVariant(L"two")},
                   false,
                   DISP_E_TYPEMISMATCH,
                   0});
  // The argument is an IUnknown, as the row asks. It is refused because the object does not answer
  // the IClassFactory that Hold's parameter needs.
  cases.push_back({"interface not answered",
                   4,
                   DISPATCH_METHOD,
                   {CComVariant(static_cast<IUnknown*>(&other))},
                   false,
                   DISP_E_TYPEMISMATCH,
                   0});
  // The number of arguments is right, but without DISPID_PROPERTYPUT nothing marks the value as
  // the one to put.
  cases.push_back({"put without its named argument",
                   2,
                   DISPATCH_PROPERTYPUT,
                   {CComVariant(LONG{1})},
                   false,
                   DISP_E_PARAMNOTFOUND,
                   ~0U});
  cases.push_back(
      {"named argument of a method", 3, DISPATCH_METHOD, {CComVariant(L"x")}, true, DISP_E_NONAMEDARGS, ~0U});
  for (Case& c : cases) {
    Call call;
    Invoke(&calc, call, c.id, c.flags, c.args, c.namedPut);
    EXPECT_EQ(call.hr, c.hr) << c.what;
    EXPECT_EQ(call.argErr, c.argErr) << c.what;
    // A refused call leaves the result empty, so the caller has nothing to free.
    EXPECT_EQ(call.result.vt, VT_EMPTY) << c.what;
  }
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // The same property read would succeed with IID_NULL, so the reserved interface id is the one
  // thing wrong here.
  EXPECT_EQ(calc.Invoke(2, IID_IDispatch, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
}

// Points at the caller's storage without owning it. The place must be of type vt and must outlive
// the call; clearing such a variant frees nothing behind the pointer.
VARIANT ByRef(VARTYPE vt, void* place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BYREF | vt;
  v.byref = place;
  return v;
}

TEST(DispInvoke, ByReferenceArgumentsComeBackWhereTheCallerKeepsThem) {
  Calc calc;
  // Its own place of exactly the declared type: the method works on it.
  {
    CComBSTR text(L"ab");
    LONG count = 1;
    Call call;
    // Append frees "ab" and stores "abc" straight into text.m_str, so the CComBSTR owns the new
    // string afterwards. The count goes from 1 to 2 in place.
    Invoke(&calc, call, 5, DISPATCH_METHOD, {CComVariant(L"c"), ByRef(VT_BSTR, &text.m_str), ByRef(VT_I4, &count)});
    ASSERT_EQ(call.hr, S_OK);
    EXPECT_STREQ(text, L"abc");
    EXPECT_EQ(count, 2);
  }
  // Variants, as a script passes its variables: converted in, and the
  // declared type comes back; an empty one starts as nothing.
  struct Case {
    const char* what;
    CComVariant text, count;
    const wchar_t* text_after;
    LONG count_after;
  } cases[] = {
      {"a text and a short", CComVariant(L"ab"), CComVariant(SHORT{4}), L"abc", 5},
      {"a number as the text, a text as the count", CComVariant(LONG{12}), CComVariant(L"7"), L"12c", 8},
      {"empty ones", CComVariant(), CComVariant(), L"c", 1},
  };
  for (Case& c : cases) {
    Call call;
    // The call rewrites the case's own variants. SHORT 4 comes back as VT_I4 5, the number 12
    // becomes "12" and then "12c", and empty ones start as no text and 0, giving "c" and 1.
    Invoke(&calc, call, 5, DISPATCH_METHOD,
           {CComVariant(L"c"), ByRef(VT_VARIANT, &c.text), ByRef(VT_VARIANT, &c.count)});
    ASSERT_EQ(call.hr, S_OK) << c.what;
    ASSERT_EQ(c.text.vt, VT_BSTR) << c.what;
    EXPECT_STREQ(c.text.bstrVal, c.text_after) << c.what;
    ASSERT_EQ(c.count.vt, VT_I4) << c.what;
    EXPECT_EQ(c.count.lVal, c.count_after) << c.what;
  }
  // Values: the call is made, and what it made of them goes no further.
  Call byValue;
  Invoke(&calc, byValue, 5, DISPATCH_METHOD, {CComVariant(L"c"), CComVariant(L"ab"), CComVariant(LONG{1})});
  EXPECT_EQ(byValue.hr, S_OK);
}

TEST(DispInvoke, AByReferenceArgumentThatCannotTakeTheValueIsRefused) {
  Calc calc;
  double wrongPlace = 1;
  CComVariant text(L"ab"), notANumber(L"many");
  struct Case {
    const char* what;
    VARIANT count;
    HRESULT hr;
  } cases[] = {
      {"a place of another type", ByRef(VT_R8, &wrongPlace), DISP_E_TYPEMISMATCH},
      {"a variant that does not convert", ByRef(VT_VARIANT, &notANumber), DISP_E_TYPEMISMATCH},
      {"no place at all", ByRef(VT_I4, nullptr), E_INVALIDARG},
  };
  for (Case& c : cases) {
    Call call;
    // The text argument is good in all three cases, so finding it unchanged shows that a refused
    // neighbour stops the write-back of the others too.
    Invoke(&calc, call, 5, DISPATCH_METHOD, {CComVariant(L"c"), ByRef(VT_VARIANT, &text), c.count});
    EXPECT_EQ(call.hr, c.hr) << c.what;
    EXPECT_EQ(call.argErr, 0u) << c.what << ": the last argument";
    EXPECT_STREQ(text.bstrVal, L"ab") << c.what << ": nothing came back";
  }
  EXPECT_DOUBLE_EQ(wrongPlace, 1);
  // A failing method leaves the caller's variables as they were.
  LONG count = 1;
  Call failed;
  // A null suffix makes Append fail with E_INVALIDARG, which reaches the caller as
  // DISP_E_EXCEPTION. The text variant is not written back, and the count, used in place, keeps
  // its value because Append returns before touching it.
  Invoke(&calc, failed, 5, DISPATCH_METHOD, {CComVariant(static_cast<BSTR>(nullptr)), ByRef(VT_VARIANT, &text), ByRef(VT_I4, &count)});
  EXPECT_EQ(failed.hr, DISP_E_EXCEPTION);
  EXPECT_STREQ(text.bstrVal, L"ab");
  EXPECT_EQ(count, 1);
}

TEST(DispInvoke, AnOutInterfaceComesBackWithItsOneReference) {
  Calc calc;
  IDispatch* place = nullptr;
  Call direct;
  Invoke(&calc, direct, 6, DISPATCH_METHOD, {ByRef(VT_DISPATCH, &place)});
  ASSERT_EQ(direct.hr, S_OK);
  EXPECT_EQ(direct.result.boolVal, VARIANT_TRUE);
  EXPECT_EQ(place, static_cast<IDispatch*>(&calc));
  EXPECT_EQ(calc.m_refs, 2);
  // Gives back the reference Echo added, so the count is 1 again for the next part.
  place->Release();

  // A variable that held another reference lets it go for the new one.
  calc.AddRef();
  CComVariant held;
  // Filled in by hand, so the variant takes over the reference added just above instead of adding
  // another.
  held.vt = VT_DISPATCH;
  held.pdispVal = &calc;
  Call intoVariant;
  Invoke(&calc, intoVariant, 6, DISPATCH_METHOD, {ByRef(VT_VARIANT, &held)});
  ASSERT_EQ(intoVariant.hr, S_OK);
  ASSERT_EQ(held.vt, VT_DISPATCH);
  EXPECT_EQ(held.pdispVal, static_cast<IDispatch*>(&calc));
  EXPECT_EQ(calc.m_refs, 2) << "the old reference went, the new one stays";
  held.Clear();
  // Handed by value, the reference is let go with the call.
  Call byValue;
  // There is no place to return the interface to, so the dispatcher has to release Echo's
  // reference itself. Otherwise the count would end at 2.
  Invoke(&calc, byValue, 6, DISPATCH_METHOD, {CComVariant()});
  EXPECT_EQ(byValue.hr, S_OK);
  EXPECT_EQ(calc.m_refs, 1);
}

// Registers the description and looks it up again through the ids it was given. The checks are
// EXPECT because gtest's ASSERT needs a void function; a failure shows up as null, which the
// caller asserts on.
IRecordInfo* Describe(const ZorRecordDescription& d) {
  IRecordInfo* info = nullptr;
  EXPECT_EQ(ZorRegisterRecordDescription(d), S_OK);
  EXPECT_EQ(GetRecordInfoFromGuids(d.libid, d.major, d.minor, 0, d.guid, &info), S_OK);
  return info;
}

// Borrows both pointers and adds no reference. A null info makes a record that nothing describes.
VARIANT RecordRef(void* record, IRecordInfo* info) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_RECORD | VT_BYREF;
  v.record.pvRecord = record;
  v.record.pRecInfo = info;
  return v;
}

TEST(DispInvoke, ARecordIsFilledWhereTheCallerKeepsItWhenItIsOfTheMethodsType) {
  IRecordInfo* reading = Describe({LIBID_Calc, 1, 0, GUID_Reading, "Reading", sizeof(Reading), kReadingFields, 1});
  IRecordInfo* other = Describe({LIBID_Calc, 1, 0, GUID_Other, "Other", sizeof(Other), kOtherFields, 1});
  ASSERT_TRUE(reading && other);
  Calc calc;
  // Zeroed because Measure frees the unit it finds.
  Reading mine{};
  Call filled;
  Invoke(&calc, filled, 7, DISPATCH_METHOD, {CComVariant(LONG{42}), RecordRef(&mine, reading)});
  ASSERT_EQ(filled.hr, S_OK);
  EXPECT_EQ(mine.value, 42);
  EXPECT_STREQ(mine.unit, L"mm");
  // Frees the unit and sets the record back to zeros, which the final check of mine.value depends
  // on.
  reading->RecordClear(&mine);

  Other theirs{};
  struct Case {
    const char* what;
    VARIANT arg;
    HRESULT hr;
  } cases[] = {
      {"a record of another type", RecordRef(&theirs, other), DISP_E_TYPEMISMATCH},
      {"a record nothing describes", RecordRef(&mine, nullptr), DISP_E_TYPEMISMATCH},
      {"a value", CComVariant(LONG{1}), DISP_E_TYPEMISMATCH},
      {"no record", RecordRef(nullptr, reading), E_INVALIDARG},
  };
  for (Case& c : cases) {
    Call refused;
    Invoke(&calc, refused, 7, DISPATCH_METHOD, {CComVariant(LONG{42}), c.arg});
    EXPECT_EQ(refused.hr, c.hr) << c.what;
    EXPECT_EQ(refused.argErr, 0u) << c.what;
    VariantClear(&c.arg);
  }
  // Had the same-sized record been accepted by mistake, this would read 42.
  EXPECT_EQ(theirs.a, 0);
  EXPECT_EQ(mine.value, 0);
}

TEST(DispInvoke, AFailingMethodIsAnExceptionCarryingItsResultAndErrorInformation) {
  Calc calc;
  Call described;
  Invoke(&calc, described, 3, DISPATCH_METHOD, {CComVariant(L"no stock")});
  // Invoke's own result says just that the method failed. The method's HRESULT travels in scode.
  EXPECT_EQ(described.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(described.info.scode, E_FAIL);
  EXPECT_STREQ(described.info.bstrSource, L"Calc");
  EXPECT_STREQ(described.info.bstrDescription, L"no stock");

  // Error information an earlier call left on the thread is not this call's.
  ZorSetErrorInfo("Earlier", "stale", IID_ICalc, E_FAIL);
  Call bare;
  // The empty text takes Fail's path without error information. Null strings below prove that the
  // "Earlier" entry was not picked up as this call's.
  Invoke(&calc, bare, 3, DISPATCH_METHOD, {CComVariant(L"")});
  EXPECT_EQ(bare.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(bare.info.scode, E_INVALIDARG);
  EXPECT_EQ(bare.info.bstrSource, nullptr);
  EXPECT_EQ(bare.info.bstrDescription, nullptr);
}
}  // namespace
