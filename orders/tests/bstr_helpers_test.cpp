// The order module's result helpers: texts joined with "|" into a reply,
// strings set into results, and Eastern FIX stamps shown for display.
#include <gtest/gtest.h>

#include "BstrHelpers.h"

namespace {

std::string Text(BSTR b) { return b ? ZorUtf8FromBstr(b) : std::string("<null>"); }

TEST(BstrHelpers, PipeAppendJoinsNonEmptyTextsWithABar) {
  const struct {
    const char* start;  // null: no string yet
    const char* text;
    const char* result;
  } cases[] = {
      {nullptr, "a", "a"}, {"", "a", "a"}, {"s", "t", "s|t"}, {"s|t", "u", "s|t|u"}, {"s", "", "s"}, {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    BSTR out = c.start ? ZorBstrFromUtf8(c.start) : nullptr;
    EXPECT_TRUE(PipeAppendBSTR(c.text, &out));
    EXPECT_EQ(Text(out), c.result);
    SysFreeString(out);
  }
  EXPECT_FALSE(PipeAppendBSTR("a", nullptr));
}

TEST(BstrHelpers, SetBstrReplacesWhatTheResultHeld) {
  BSTR out = ZorBstrFromUtf8("old");
  EXPECT_TRUE(SetBSTR(std::string("new"), &out));
  EXPECT_EQ(Text(out), "new");
  SysFreeString(out);
  EXPECT_FALSE(SetBSTR(std::string("x"), nullptr));
}

TEST(BstrHelpers, EasternFixStampsShowTheirEasternTimeAndDate) {
  // Both sides of the spring change: the stamps are Eastern wall times.
  EXPECT_EQ(GetDisplayTimeFromFixETDateTime("20260307-23:50:05"), "23:50:05");
  EXPECT_EQ(GetDisplayDateFromFixETDateTime("20260307-23:50:05"), "03/07/2026");
  EXPECT_EQ(GetDisplayTimeFromFixETDateTime("20260308-09:30:00.250"), "09:30:00");
  EXPECT_EQ(GetDisplayDateFromFixETDateTime("20260308-09:30:00"), "03/08/2026");
  EXPECT_EQ(GetDisplayTimeFromFixETDateTime("not a stamp"), "");
}

}  // namespace
