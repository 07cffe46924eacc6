// The hot-key records, their descriptions, the table and its file, on a
// hot-key object made in this process without a session manager (its file
// is "-ZorHotKeys.xml" in the test's data folder).
#include <gtest/gtest.h>

#include <zortest/file_text.h>
#include <zortest/temp_dir.h>

#include <filesystem>
#include <vector>

#include "CZorHotKeys.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/DataPath.h"

namespace {

CHotKey Key(LONG code, LONG action = kHotKeyBuy, double offset = 0.0) {
  CHotKey key;
  key.m_lKeyCode = code;
  key.m_lAction = action;
  key.m_dAdjAmount = offset;
  key.m_strRoute = "R";
  return key;
}

TEST(HotKeyDescription, IsMadeFromTheRecordUnlessTyped) {
  struct Case {
    const char* what;
    CHotKey key;
    const char* expected;
  };
  CHotKey typed = Key(1);
  typed.m_bAutoDesc = FALSE;
  typed.m_strDesc = "my key";
  CHotKey market = Key(1, kHotKeySell, -0.1);
  market.m_lOrdType = kHotKeyMarket;
  market.m_lTIF = kHotKeyGTC;
  market.m_lVolume = 7;
  const Case cases[] = {
      {"buy with an offset", Key(1, kHotKeyBuy, 0.05), "Buy 100 DAY Limit (best +0.05) on R"},
      {"no offset", Key(1, kHotKeyBuy, 0.0), "Buy 100 DAY Limit on R"},
      {"a negative offset", market, "Sell 7 GTC Market (best -0.10) on R"},
      {"bid", Key(1, kHotKeyBid, 1.5), "Bid 100 DAY Limit (best +1.50) on R"},
      {"offer", Key(1, kHotKeyOffer, 0.0), "Offer 100 DAY Limit on R"},
      {"cancel by symbol", Key(1, kHotKeyCancelSymbol, 0.05), "Cancel Orders (Symbol/Account)"},
      {"cancel all", Key(1, kHotKeyCancelAll), "Cancel All Orders (Account)"},
      {"close", Key(1, kHotKeyClosePosition), "Close Position"},
      {"close all", Key(1, kHotKeyCloseAll), "Close All Positions (Account)"},
      {"an unknown action keeps no offset", Key(1, 99, 0.05), " 100 DAY Limit on R"},
      {"typed", typed, "my key"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key.GetDescription(), c.expected) << c.what;
}

TEST(KeyMap, EqualityCopiesAndOneRecordPerCode) {
  CKeyMap a, b;
  EXPECT_EQ(a, b) << "two empty tables";
  a.SetAt(1, Key(1));
  EXPECT_NE(a, b);
  b.SetAt(2, Key(2));
  EXPECT_NE(a, b) << "same count, other codes";
  b = a;
  EXPECT_EQ(a, b);
  CHotKey changed = Key(1);
  changed.m_dAdjAmount = 0.01;
  b.SetAt(1, changed);
  EXPECT_NE(a, b) << "one field differs";
  EXPECT_EQ(b.GetCount(), 1);
  CKeyMap c(b);
  EXPECT_EQ(c, b);
}

class HotKeysObject : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    ASSERT_EQ(CComObject<CZorHotKeys>::CreateInstance(&keys), S_OK);
    keys->AddRef();
  }
  void TearDown() override {
    keys->Release();
    CoUninitialize();
  }
  bool Serialize(bool save) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(keys->Serialize(save ? VARIANT_TRUE : VARIANT_FALSE, &done), S_OK);
    return done == VARIANT_TRUE;
  }
  std::vector<LONG> Codes() {
    SAFEARRAY* array = nullptr;
    EXPECT_EQ(keys->GetKeyCodeArray(&array), S_OK);
    std::vector<LONG> out;
    if (!array) return {LONG(-1)};
    LONG upper = -1;
    SafeArrayGetUBound(array, 1, &upper);
    for (LONG i = 0; i <= upper; ++i) {
      LONG value = 0;
      SafeArrayGetElement(array, &i, &value);
      out.push_back(value);
    }
    SafeArrayDestroy(array);
    return out;
  }
  static std::string UserFile() { return GetDataPath("-ZorHotKeys.xml"); }

  zortest::TempDir dir;
  CComObject<CZorHotKeys>* keys = nullptr;
};

TEST_F(HotKeysObject, ATableRoundTripsThroughTheFile) {
  EXPECT_FALSE(Serialize(false)) << "a new user: nothing to read";
  EXPECT_EQ(Codes(), std::vector<LONG>{}) << "an empty array, not a null one";
  CKeyMap table;
  CHotKey disabled = Key(0x70, kHotKeySell, -0.25);
  disabled.m_bEnabled = FALSE;
  disabled.m_lVolume = 300;
  disabled.m_lTIF = kHotKeyIOC;
  CHotKey typed = Key(0x20071, kHotKeyCancelAll);
  typed.m_bAutoDesc = FALSE;
  typed.m_strDesc = "cancel <all> & \"more\"";
  typed.m_strRoute = "a;b";
  table.SetAt(disabled.m_lKeyCode, disabled);
  table.SetAt(typed.m_lKeyCode, typed);
  EXPECT_TRUE(keys->UpdateMap(table));
  EXPECT_FALSE(keys->UpdateMap(table)) << "an equal table changes nothing";
  EXPECT_TRUE(Serialize(true)) << "a new user's table is saved";

  CComObject<CZorHotKeys>* again = nullptr;
  ASSERT_EQ(CComObject<CZorHotKeys>::CreateInstance(&again), S_OK);
  CComPtr<IZorHotKeys> holder(again);
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(again->Serialize(VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(again->CopyMap(), table);
  EXPECT_EQ(Codes(), (std::vector<LONG>{0x70, 0x20071})) << "disabled keys are listed too";
}

TEST_F(HotKeysObject, ReadingKeepsDefaultsForMissingElementsAndTheLastOfTwoCodes) {
  zortest::WriteFileText(UserFile(),
                         "<CZorHotKeys><CKeyMap>"
                         "<CHotKey><KeyCode>65</KeyCode><Volume>5</Volume></CHotKey>"
                         "<CHotKey><KeyCode>66</KeyCode><AutoDesc>0</AutoDesc></CHotKey>"
                         "<CHotKey><KeyCode>65</KeyCode><Volume>9</Volume><Desc>ignored</Desc></CHotKey>"
                         "<CHotKey/>"
                         "</CKeyMap></CZorHotKeys>");
  EXPECT_TRUE(Serialize(false));
  CKeyMap table = keys->CopyMap();
  EXPECT_EQ(table.GetCount(), 3);
  CHotKey a, b, none;
  ASSERT_TRUE(table.Lookup(65, a));
  CHotKey expected = CHotKey();
  expected.m_lKeyCode = 65;
  expected.m_lVolume = 9;
  EXPECT_EQ(a, expected) << "the later record stays; Desc is not read while AutoDesc holds";
  ASSERT_TRUE(table.Lookup(66, b));
  EXPECT_FALSE(b.m_bAutoDesc);
  EXPECT_EQ(b.GetDescription(), "") << "no Desc element: an empty description";
  EXPECT_TRUE(table.Lookup(0, none)) << "a record without a code is kept under 0";
}

TEST_F(HotKeysObject, TheOlderFileServesWhenThereIsNoUserFileAndTheSaveWritesTheUserFile) {
  zortest::WriteFileText(GetDataPath(CZorHotKeys::kLegacyFile),
                         "<CZorHotKeys><CKeyMap><CHotKey><KeyCode>112</KeyCode></CHotKey></CKeyMap></CZorHotKeys>");
  EXPECT_TRUE(Serialize(false));
  EXPECT_EQ(Codes(), std::vector<LONG>{112});
  EXPECT_TRUE(Serialize(true));
  EXPECT_NE(zortest::ReadFileText(UserFile()).find("<KeyCode>112</KeyCode>"), std::string::npos);
}

TEST_F(HotKeysObject, ADocumentWithoutTheTableLeavesItAndAnEmptyTableEmptiesIt) {
  zortest::WriteFileText(UserFile(), "<CZorHotKeys><CKeyMap><CHotKey><KeyCode>1</KeyCode></CHotKey></CKeyMap></CZorHotKeys>");
  EXPECT_TRUE(Serialize(false));
  zortest::WriteFileText(UserFile(), "<Other/>");
  EXPECT_TRUE(Serialize(false));
  EXPECT_EQ(Codes(), std::vector<LONG>{1}) << "no CZorHotKeys element";
  zortest::WriteFileText(UserFile(), "<CZorHotKeys/>");
  EXPECT_TRUE(Serialize(false));
  EXPECT_EQ(Codes(), std::vector<LONG>{}) << "no CKeyMap: an empty table";
}

TEST_F(HotKeysObject, AStoredTableThatDoesNotReadIsNeverOverwritten) {
  const std::string broken = "<CZorHotKeys><CKeyMap>";
  zortest::WriteFileText(UserFile(), broken);
  EXPECT_FALSE(Serialize(true)) << "before the first load nothing is written";
  EXPECT_FALSE(Serialize(false));
  CKeyMap table;
  table.SetAt(1, Key(1));
  keys->UpdateMap(table);
  EXPECT_FALSE(Serialize(true)) << "the table was never read";
  EXPECT_EQ(zortest::ReadFileText(UserFile()), broken);
}

}  // namespace
