// The order record array: created, borrowed and given away, its records'
// strings and account references freed by whoever owns the array.
#include <gtest/gtest.h>

#include <zortest/interface_stubs.h>

#include "COrderParamsSafeArray.h"

namespace {

// The test owns this stub, so releasing the last reference does not delete it, and `refs` can
// still be read once the array is gone. The count starts at 0, so it equals the references that
// records hold.
class Account final : public zortest::InterfaceStub<IZorAccount> {
 public:
  Account() : InterfaceStub(zortest::FakeLife::kOwnedByTest, {IID_IZorAccount}) {}
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};
ZOR_DEFINE_GUID(GUID_OtherRecord, "6F1D2A9C-3B4E-4C5D-8E7F-0A1B2C3D4E5F");

// Expects an empty record: the string and account pointers are overwritten without being freed.
// pAcct is a raw pointer, so the reference the record will own has to be added by hand.
void Fill(OrderParams& p, Account& account, const char* symbol) {
  p.lBuySell = 10000;
  p.lVolume = 100;
  p.bstrSymbol = ZorBstrFromUtf8(symbol);
  p.bstrMarket = ZorBstrFromUtf8("ARCA");
  p.bstrPrefMMID = ZorBstrFromUtf8("0909");
  p.pAcct = &account;
  account.AddRef();
}

TEST(OrderParamsArray, OwnedArrayStartsZeroedAndFreesItsRecords) {
  Account account;
  {
    COrderParamsSafeArray records;
    ASSERT_EQ(records.Create(3, FALSE, TRUE), S_OK);
    EXPECT_EQ(records.GetSize(), 3);
    ASSERT_EQ(records.AccessData(), S_OK);
    // A second AccessData must succeed too. Nothing here undoes either call, so the wrapper has to
    // let go of the data itself before it frees the array.
    ASSERT_EQ(records.AccessData(), S_OK);
    for (LONG i = 0; i < 3; ++i) {
      EXPECT_EQ(records[i].bstrSymbol, nullptr);
      EXPECT_EQ(records[i].pAcct, nullptr);
      EXPECT_EQ(records[i].lVolume, 0);
      Fill(records[i], account, "MSFT");
    }
    EXPECT_EQ(account.refs, 3u);
  }
  // Back from 3 to 0: destroying the array released pAcct in all three records.
  EXPECT_EQ(account.refs, 0u);
}

// An empty array has no data but is locked all the same: the wrapper must
// unlock it, or it can never be destroyed.
TEST(OrderParamsArray, EmptyLockedArrayIsUnlockedAndDestroyed) {
  COrderParamsSafeArray records;
  ASSERT_EQ(records.Create(0, TRUE, FALSE), S_OK);
  EXPECT_EQ(records.GetSize(), 0);
  // Detach passes ownership to the test, which is why the test destroys the array itself.
  SAFEARRAY* array = records.Detach();
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->cLocks, 0u);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(OrderParamsArray, ArrayGivenAwayOutlivesTheWrapperUnlocked) {
  Account account;
  SAFEARRAY* array = nullptr;
  {
    COrderParamsSafeArray records;
    ASSERT_EQ(records.Create(1, TRUE, FALSE), S_OK);
    // Created with TRUE as second argument, the array can be indexed without a call to AccessData.
    Fill(records[0], account, "IBM");
    array = records.Detach();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(records.GetArray(), nullptr);
  }
  // The record still holds its reference, so the wrapper's destructor freed nothing after Detach.
  EXPECT_EQ(account.refs, 1u);
  // A borrowed array keeps its lower bound and is only let go.
  SAFEARRAY* copy = nullptr;
  // Copying an array of records copies the records through their record info, which adds a
  // reference to the account: 1 becomes 2.
  ASSERT_EQ(SafeArrayCopy(array, &copy), S_OK);
  EXPECT_EQ(account.refs, 2u);
  {
    COrderParamsSafeArray borrowed;
    ASSERT_EQ(borrowed.Attach(array, TRUE, TRUE), S_OK);
    EXPECT_EQ(borrowed.GetSize(), 1);
    EXPECT_EQ(ZorUtf8FromBstr(borrowed[0].bstrSymbol), "IBM");
  }
  // Succeeds only on an unlocked array, so the borrowing wrapper must have dropped its lock
  // without destroying the array.
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  EXPECT_EQ(account.refs, 1u);
  // The bound is one element starting at index 5. The element count is unchanged, so the record
  // survives the Redim.
  SAFEARRAYBOUND from5{1, 5};
  ASSERT_EQ(SafeArrayRedim(copy, &from5), S_OK);
  COrderParamsSafeArray shifted;
  ASSERT_EQ(shifted.Attach(copy, TRUE, TRUE), S_OK);
  // The index is the array's own, lower bound included, not an offset from zero.
  EXPECT_EQ(shifted[5].pAcct, &account);
  EXPECT_EQ(ZorUtf8FromBstr(shifted[5].bstrPrefMMID), "0909");
  // The wrapper lives to the end of the test, so it must let go before the array under it is
  // destroyed.
  shifted.Detach();
  EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
  EXPECT_EQ(account.refs, 0u);
}

TEST(OrderParamsArray, OnlyArraysOfOrderRecordsAreTaken) {
  struct Other {
    BSTR text;
    double value;
  };
  // Only the string needs describing, as the double owns nothing that must be freed.
  static constexpr ZorRecordField kOtherFields[] = {{offsetof(Other, text), VT_BSTR}};
  static constexpr ZorRecordDescription kOther{LIBID_ZORORDERSLib, 2, 1, GUID_OtherRecord, "Other", sizeof(Other),
                                               kOtherFields, 1};
  // The library id, version 2.1 and record GUID registered here are the key the lookup below uses.
  ASSERT_EQ(ZorRegisterRecordDescription(kOther), S_OK);
  IRecordInfo* info = nullptr;
  ASSERT_EQ(GetRecordInfoFromGuids(LIBID_ZORORDERSLib, 2, 1, LOCALE_USER_DEFAULT, GUID_OtherRecord, &info), S_OK);
  SAFEARRAYBOUND bound{2, 0};
  SAFEARRAY* others = SafeArrayCreateEx(VT_RECORD, 1, &bound, info);
  // The array keeps its own reference to the record info.
  info->Release();
  SAFEARRAY* longs = SafeArrayCreateVector(VT_I4, 0, 2);
  COrderParamsSafeArray records;
  // This is a genuine VT_RECORD array, so testing the element type is not enough to refuse it: the
  // record's identity has to be compared as well.
  EXPECT_EQ(records.Attach(others, TRUE, TRUE), E_FAIL);
  EXPECT_EQ(records.Attach(longs, TRUE, TRUE), E_FAIL);
  EXPECT_EQ(records.Attach(nullptr, TRUE, TRUE), E_FAIL);
  EXPECT_EQ(records.GetArray(), nullptr);
  // A refused Attach takes no ownership, so both arrays are still the test's to destroy.
  EXPECT_EQ(SafeArrayDestroy(others), S_OK);
  EXPECT_EQ(SafeArrayDestroy(longs), S_OK);
}

}  // namespace
