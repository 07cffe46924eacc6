// The property exchange over a property bag: defaults for what was never
// saved, each type through a save and a load, and the version's checks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "axhost/CAxPropertyBag.h"
#include "mfc/propexchange.h"

namespace {

struct Values {
  BOOL flag = FALSE;
  std::string text;
};

// The same calls load or save, depending on how px was made. A failed ASSERT_TRUE returns from
// this helper only, and the calling test runs on.
void Exchange(CPropExchange& px, Values& v) {
  ASSERT_TRUE(PX_Bool(&px, "Flag", v.flag, TRUE));
  ASSERT_TRUE(PX_String(&px, "Text", v.text, "fallback"));
}

TEST(PropExchange, LoadingGivesTheDefaultOfWhatIsMissingOrDoesNotConvert) {
  struct Row {
    CAxPropertyBag::Values saved;
    BOOL flag;
    std::string text;
  };
  // A flag that does not convert, such as "maybe", takes the default TRUE without setting an
  // error. An empty saved text counts as saved, so it is not replaced by "fallback".
  const Row rows[] = {
      {{}, TRUE, "fallback"},
      {{{"Flag", "False"}}, FALSE, "fallback"},
      {{{"Flag", "0"}, {"Text", ""}}, FALSE, ""},
      {{{"Flag", "maybe"}, {"Text", "IBM"}}, TRUE, "IBM"},
  };
  for (const Row& r : rows) {
    CAxPropertyBag bag(r.saved);
    CPropExchange px(&bag, TRUE);
    // These start values differ from both defaults, so a default that is never assigned fails the
    // test.
    Values v{FALSE, "before"};
    Exchange(px, v);
    EXPECT_EQ(v.flag, r.flag);
    EXPECT_EQ(v.text, r.text);
    EXPECT_EQ(px.GetError(), S_OK);
  }
  // Loading with no bag at all resets every value to its default.
  CPropExchange reset(nullptr, TRUE);
  Values v{FALSE, "before"};
  Exchange(reset, v);
  EXPECT_EQ(v.flag, TRUE);
  EXPECT_EQ(v.text, "fallback");
}

TEST(PropExchange, EachTypeComesBackAsSaved) {
  for (const Values& saved : {Values{TRUE, "Chart - %%Symbol%%"}, Values{FALSE, "a \"quoted\" <text> é"}}) {
    CAxPropertyBag bag;
    CPropExchange out(&bag, FALSE);
    Values copy = saved;
    Exchange(out, copy);
    // A flag is stored as a word, although the load above also accepts "0".
    EXPECT_EQ(*bag.Find("Flag"), saved.flag ? "True" : "False");
    CPropExchange in(&bag, TRUE);
    // Start from the opposite flag and another text, so a load that does nothing cannot pass.
    Values loaded{!saved.flag, "other"};
    Exchange(in, loaded);
    EXPECT_EQ(loaded.flag, saved.flag);
    EXPECT_EQ(loaded.text, saved.text);
  }
}

TEST(PropExchange, TheVersionLoadsConvertsOrRefusesANewerOne) {
  // The bag holds versions as decimal text: 0x00020000 is "131072", 0x00010000 is "65536" and
  // 0x00020001 is "131073".
  constexpr DWORD kControl = 0x00020000;
  struct Row {
    std::optional<std::string> saved;
    BOOL convert;
    BOOL ok;
    DWORD loaded;
    HRESULT error;
    std::string savedAgain;  // what a save after the load writes
  };
  // Only a newer version together with convert is refused. Without convert the loaded version is
  // accepted, even a newer one, and is written back unchanged.
  const Row rows[] = {
      {std::nullopt, TRUE, TRUE, kControl, S_OK, "131072"},
      {"131072", TRUE, TRUE, kControl, S_OK, "131072"},
      {"65536", TRUE, TRUE, 0x00010000, S_OK, "131072"},  // older: saved in the control's form
      {"65536", FALSE, TRUE, 0x00010000, S_OK, "65536"},
      {"131073", TRUE, FALSE, 0x00020001, STG_E_OLDDLL, ""},
      {"131073", FALSE, TRUE, 0x00020001, S_OK, "131073"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.saved.value_or("none"));
    CAxPropertyBag bag;
    if (r.saved) bag.Set("_Version", *r.saved);
    CPropExchange in(&bag, TRUE);
    DWORD ver = 0;
    EXPECT_EQ(in.ExchangeVersion(ver, kControl, r.convert), r.ok);
    // The version read is handed back even when it is refused, so a caller can tell which one it
    // met.
    EXPECT_EQ(ver, r.loaded);
    EXPECT_EQ(in.GetVersion(), r.loaded);
    EXPECT_EQ(in.GetError(), r.error);
    if (!r.ok) {
      std::string text = "kept";
      EXPECT_FALSE(PX_String(&in, "Text", text, "x")) << "the exchange stops";
      EXPECT_EQ(text, "kept");
      continue;
    }
    CAxPropertyBag again;
    CPropExchange out(&again, FALSE);
    // This saves with the version just loaded: with convert the control's own version is written,
    // otherwise ver.
    EXPECT_TRUE(out.ExchangeVersion(ver, kControl, r.convert));
    EXPECT_EQ(*again.Find("_Version"), r.savedAgain);
  }
}

}  // namespace
