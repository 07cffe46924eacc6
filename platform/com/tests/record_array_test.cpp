// Arrays of records: each record's strings, variants and interface
// references belong to the array, are copied with it and freed with it.
#include <gtest/gtest.h>

#include <zortest/com_fake.h>

#include "com/oleauto.h"

namespace {

struct Trade {
  LONG quantity;
  BSTR symbol;
  IUnknown* owner;
  double price;
  VARIANT note;
};
ZOR_DEFINE_GUID(LIBID_Test, "0B1C3E0A-6A3F-4A57-9C55-2D7A7B0C1F01");
ZOR_DEFINE_GUID(GUID_Trade, "0B1C3E0A-6A3F-4A57-9C55-2D7A7B0C1F02");
// Names the members that own something, so that copying, clearing and freeing a record can handle
// them. quantity and price have no row and travel as plain bytes.
constexpr ZorRecordField kTradeFields[] = {
    {offsetof(Trade, symbol), VT_BSTR}, {offsetof(Trade, owner), VT_UNKNOWN}, {offsetof(Trade, note), VT_VARIANT}};
constexpr ZorRecordDescription kTrade{LIBID_Test, 1, 2, GUID_Trade, "Trade", sizeof(Trade), kTradeFields, 3};

using Owner = zortest::UnknownFake<IUnknown>;

class RecordArray : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test, so registering the same description again must succeed as well.
    ASSERT_EQ(ZorRegisterRecordDescription(kTrade), S_OK);
    ASSERT_EQ(GetRecordInfoFromGuids(LIBID_Test, 1, 2, LOCALE_USER_DEFAULT, GUID_Trade, &info), S_OK);
  }
  void TearDown() override { info->Release(); }

  // Makes an array of count records, each owning two strings and one reference on owner. The
  // caller destroys it. Quantities are 100, 200, 300 and so on, which identifies a record after
  // copying.
  SAFEARRAY* MakeFilled(ULONG count) {
    // The lower bound is 1, so indexes run from 1 to count while the raw data starts at 0.
    SAFEARRAYBOUND bound{count, 1};
    SAFEARRAY* sa = SafeArrayCreateEx(VT_RECORD, 1, &bound, info);
    EXPECT_NE(sa, nullptr);
    void* data = nullptr;
    EXPECT_EQ(SafeArrayAccessData(sa, &data), S_OK);
    auto* t = static_cast<Trade*>(data);
    for (ULONG i = 0; i < count; ++i) {
      // New records must start zeroed: storing over or clearing a record frees what its members
      // hold.
      EXPECT_EQ(t[i].symbol, nullptr);
      EXPECT_EQ(t[i].note.vt, VT_EMPTY);
      t[i].quantity = static_cast<LONG>(100 * (i + 1));
      t[i].symbol = ZorBstrFromUtf8("MSFT");
      t[i].owner = &owner;
      owner.AddRef();
      t[i].note.vt = VT_BSTR;
      t[i].note.bstrVal = ZorBstrFromUtf8("note");
    }
    // Ends the access begun above; a SAFEARRAY that is still locked cannot be resized or
    // destroyed.
    EXPECT_EQ(SafeArrayUnaccessData(sa), S_OK);
    return sa;
  }

  IRecordInfo* info = nullptr;
  // Its count starts at 0, so refs is exactly the number of records that hold it. The test owns
  // the fake, which therefore outlives a count of 0 and can still be read.
  Owner owner{zortest::FakeLife::kOwnedByTest, {}};
};

TEST_F(RecordArray, CopiesAreIndependentAndDestroyingFreesEveryRecord) {
  SAFEARRAY* sa = MakeFilled(3);
  VARTYPE vt = VT_EMPTY;
  ASSERT_EQ(SafeArrayGetVartype(sa, &vt), S_OK);
  EXPECT_EQ(vt, VT_RECORD);
  EXPECT_EQ(SafeArrayGetElemsize(sa), sizeof(Trade));
  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(sa, &copy), S_OK);
  // Three records in the original and three in the copy.
  EXPECT_EQ(owner.refs, 6u);
  IRecordInfo* copied = nullptr;
  ASSERT_EQ(SafeArrayGetRecordInfo(copy, &copied), S_OK);
  EXPECT_EQ(copied, info);
  // The query added a reference to the record information, even though it is the pointer the
  // fixture already holds.
  copied->Release();
  ASSERT_EQ(SafeArrayDestroy(sa), S_OK);
  EXPECT_EQ(owner.refs, 3u);
  // Read after the original is destroyed, so shared strings would show up here.
  auto* t = static_cast<Trade*>(copy->pvData);
  EXPECT_EQ(t[2].quantity, 300);
  EXPECT_EQ(ZorUtf8FromBstr(t[2].symbol), "MSFT");
  EXPECT_EQ(ZorUtf8FromBstr(t[2].note.bstrVal), "note");
  // Shrinking frees the records it drops.
  SAFEARRAYBOUND one{1, 1};
  // Goes from three records to one; the two dropped ones release owner, taking it from 3 to 1.
  ASSERT_EQ(SafeArrayRedim(copy, &one), S_OK);
  EXPECT_EQ(owner.refs, 1u);
  ASSERT_EQ(SafeArrayDestroy(copy), S_OK);
  EXPECT_EQ(owner.refs, 0u);
}

TEST_F(RecordArray, ElementsAreReadAndStoredAsCopies) {
  SAFEARRAY* sa = MakeFilled(2);
  Trade out{};
  // Index 2 is the second record, at t[1], with quantity 200.
  LONG index = 2;
  ASSERT_EQ(SafeArrayGetElement(sa, &index, &out), S_OK);
  EXPECT_EQ(out.quantity, 200);
  // Two records in the array plus the copy in out, which the test now owns.
  EXPECT_EQ(owner.refs, 3u);
  out.quantity = 7;
  // The old string belongs to out and has to be freed before the pointer is replaced.
  SysFreeString(out.symbol);
  out.symbol = ZorBstrFromUtf8("IBM");
  index = 1;
  // Storing replaces the first record, freeing its strings and reference.
  ASSERT_EQ(SafeArrayPutElement(sa, &index, &out), S_OK);
  // Storing adds a reference for the copy and releases the one of the record it replaces: 3 + 1 -
  // 1.
  EXPECT_EQ(owner.refs, 3u);
  ASSERT_EQ(info->RecordClear(&out), S_OK);
  EXPECT_EQ(out.symbol, nullptr);
  EXPECT_EQ(owner.refs, 2u);
  auto* t = static_cast<Trade*>(sa->pvData);
  EXPECT_EQ(t[0].quantity, 7);
  EXPECT_EQ(ZorUtf8FromBstr(t[0].symbol), "IBM");
  // One past the upper bound of 2.
  index = 3;
  EXPECT_EQ(SafeArrayGetElement(sa, &index, &out), DISP_E_BADINDEX);
  // A record array inside a variant goes with the variant.
  VARIANT v, w;
  VariantInit(&v);
  VariantInit(&w);
  v.vt = VT_ARRAY | VT_RECORD;
  // The variant takes over the array without copying it, so clearing v destroys sa, which must not
  // be destroyed separately.
  v.parray = sa;
  ASSERT_EQ(VariantCopy(&w, &v), S_OK);
  // Two records in v and two in its copy.
  EXPECT_EQ(owner.refs, 4u);
  VariantClear(&v);
  VariantClear(&w);
  EXPECT_EQ(owner.refs, 0u);
}

TEST_F(RecordArray, RecordInformationIsFoundOnlyForADescribedRecordAndVersion) {
  // Version 1.2 is registered. The major number must match exactly and the minor may be lower, so
  // 1.0 is found and 1.3 is not. The last case asks for a GUID that names no record.
  struct Case {
    ULONG major, minor;
    GUID guid;
    HRESULT expected;
  } cases[] = {
      {1, 2, GUID_Trade, S_OK},
      {1, 0, GUID_Trade, S_OK},
      {1, 3, GUID_Trade, TYPE_E_ELEMENTNOTFOUND},
      {2, 2, GUID_Trade, TYPE_E_ELEMENTNOTFOUND},
      {1, 2, LIBID_Test, TYPE_E_ELEMENTNOTFOUND},
  };
  for (const Case& c : cases) {
    // Starts non-null, so a failed lookup has to clear it; otherwise the release below would use a
    // bad pointer.
    IRecordInfo* found = reinterpret_cast<IRecordInfo*>(1);
    EXPECT_EQ(GetRecordInfoFromGuids(LIBID_Test, c.major, c.minor, LOCALE_USER_DEFAULT, c.guid, &found), c.expected)
        << c.major << "." << c.minor;
    if (found) found->Release();
    EXPECT_EQ(found == nullptr, FAILED(c.expected));
  }
  GUID guid{};
  ULONG size = 0;
  BSTR name = nullptr;
  ASSERT_EQ(info->GetGuid(&guid), S_OK);
  ASSERT_EQ(info->GetSize(&size), S_OK);
  ASSERT_EQ(info->GetName(&name), S_OK);
  EXPECT_EQ(guid, GUID_Trade);
  EXPECT_EQ(size, sizeof(Trade));
  EXPECT_EQ(ZorUtf8FromBstr(name), "Trade");
  SysFreeString(name);
}

TEST_F(RecordArray, MalformedDescriptionsAndArraysWithoutRecordInformationAreRefused) {
  // A BSTR member is a pointer. With 8-byte pointers, one that starts 4 bytes before the end
  // reaches 4 bytes past the record.
  const ZorRecordField outside[] = {{sizeof(Trade) - 4, VT_BSTR}};
  // Lies inside the record but owns nothing, so it has no place in the list of fields.
  const ZorRecordField plain[] = {{0, VT_I4}};
  ZorRecordDescription bad = kTrade;
  // Uses a GUID of its own, so the good description of Trade is not involved, and the lookup below
  // shows that neither refused attempt left anything registered.
  bad.guid = LIBID_Test;
  bad.fields = outside;
  bad.fieldCount = 1;
  EXPECT_EQ(ZorRegisterRecordDescription(bad), E_INVALIDARG);
  bad.fields = plain;
  EXPECT_EQ(ZorRegisterRecordDescription(bad), E_INVALIDARG);
  IRecordInfo* none = nullptr;
  EXPECT_EQ(GetRecordInfoFromGuids(LIBID_Test, 1, 2, LOCALE_USER_DEFAULT, LIBID_Test, &none), TYPE_E_ELEMENTNOTFOUND);
  SAFEARRAYBOUND bound{2, 0};
  // Without record information the array could not know the size of an element or what to free in
  // it.
  EXPECT_EQ(SafeArrayCreateEx(VT_RECORD, 1, &bound, nullptr), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_RECORD, 1, &bound), nullptr);
  // For a plain element type the extra argument does not turn the array into one of records, so
  // asking it for record information fails.
  SAFEARRAY* longs = SafeArrayCreateEx(VT_I4, 1, &bound, info);
  ASSERT_NE(longs, nullptr);
  EXPECT_EQ(SafeArrayGetRecordInfo(longs, &none), E_INVALIDARG);
  SafeArrayDestroy(longs);
}

}  // namespace
