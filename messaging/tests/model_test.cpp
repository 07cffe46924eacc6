// The message model: value conversions, groups, clients, execution
// instructions and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ZORMessageCache.h"
#include "variant.h"

namespace {

struct Forms {
  bool ok;
  int32_t integer;
  double real;
  std::string text;
};

// Reads a field in every form; ok is false when no form is available.
Forms Read(const ZORField& f) {
  // Zeroes the numbers, so a field without a value does not leave them indeterminate.
  Forms r{};
  // The text form decides ok, and the integer and double forms must agree with it.
  r.ok = f.GetValue(r.text);
  EXPECT_EQ(r.ok, f.GetValue(r.integer));
  EXPECT_EQ(r.ok, f.GetValue(r.real));
  return r;
}

// Doubles become integers by truncation toward zero, so -12.75 gives -12. Strings are read as far
// as they parse in the requested form: "-3e2" is -3 as an integer, which stops at the 'e', but
// -300 as a double.
TEST(ZSUITE(Conversion), MatrixOfStoredAndRequestedForms) {
  struct Case {
    ZORField field;
    int32_t integer;
    double real;
    const char* text;
  };
  auto str = [](const char* s) { ZORField f; f.SetValue(s); return f; };
  auto num = [](int32_t v) { ZORField f; f.SetValue(v); return f; };
  auto dbl = [](double v) { ZORField f; f.SetValue(v); return f; };
  const Case cases[] = {
      {num(-42), -42, -42.0, "-42"},
      {dbl(12.75), 12, 12.75, "12.75"},
      {dbl(-12.75), -12, -12.75, "-12.75"},
      {str("12abc"), 12, 12.0, "12abc"},
      {str("abc"), 0, 0.0, "abc"},
      {str("  7.5x"), 7, 7.5, "  7.5x"},
      {str("-3e2"), -3, -300.0, "-3e2"},
      {str(""), 0, 0.0, ""},
  };
  for (const Case& c : cases) {
    Forms r = Read(c.field);
    ASSERT_TRUE(r.ok) << c.text;
    EXPECT_EQ(r.integer, c.integer) << c.text;
    EXPECT_DOUBLE_EQ(r.real, c.real) << c.text;
    EXPECT_EQ(r.text, c.text);
  }
  // Both of these fields hold no value, so all three forms must refuse.
  EXPECT_FALSE(Read(ZORField()).ok);
  EXPECT_FALSE(Read(ZORField(true)).ok);
}

TEST(ZSUITE(Conversion), DoubleTextTable) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{100, "100"}, {1.25, "1.25"}, {0.5, ".5"},         {0, "0"},          {-0.5, "-0.5"},
               {0.25, ".25"}, {3.0, "3"},    {25.5, "25.5"},     {1e-9, "0"},       {0.123456789, ".12345679"},
               {-7, "-7"},    {1e15, "1000000000000000"},       {-0.0, "-0"}};
  for (const auto& c : cases) {
    ZORField f;
    f.SetValue(c.value);
    std::string text;
    f.Write(text);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// Integer text is the plain decimal text at every digit count and both ends
// of the range.
TEST(ZSUITE(Conversion), IntegerTextAtEveryLength) {
  std::vector<int32_t> values = {0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // The loop counts in 64 bits because 5 * 1000000000 and the final step to 10000000000 do not fit
  // in an int32_t. Values above the int32_t maximum are skipped, and those kept can be negated
  // without overflow.
  for (int64_t power = 1; power <= 1000000000; power *= 10)
    for (int64_t v : {power - 1, power, power + 1, 5 * power})
      if (v <= std::numeric_limits<int32_t>::max()) {
        values.push_back(static_cast<int32_t>(v));
        values.push_back(static_cast<int32_t>(-v));
      }
  for (int32_t v : values) {
    ZORField f;
    f.SetValue(v);
    std::string text;
    f.Write(text);
    EXPECT_EQ(text, std::to_string(v));
  }
}

// The double text is the "%.8f" text with trailing zeros, then a trailing
// point, then a leading '0' removed, for every magnitude and both signs.
TEST(ZSUITE(Conversion), DoubleTextFollowsTheEightDecimalRule) {
  auto expected = [](double v) {
    // The largest double has 309 digits before the point, so with the sign, point, eight decimals
    // and terminator it takes 320 characters and fits.
    char text[512];
    std::snprintf(text, sizeof text, "%.8f", v);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // The size test keeps a lone "0": zero goes from "0.00000000" to "0." to "0" and stops there.
    // 0.5 goes from "0.50000000" to "0.5" to ".5".
    if (s.size() > 1 && s[0] == '0') s.erase(0, 1);
    return s.empty() ? std::string("0") : s;
  };
  // Decimal values such as 0.000000005 have no exact binary form, so they sit slightly to one side
  // of the half and must round by their true value. 1.0 / 512 is exactly 0.001953125, a real tie
  // at the eighth decimal. Infinity has no zeros or point to strip.
  std::vector<double> values = {67108864.0, std::nextafter(67108864.0, 0.0), 0.000000005, 0.000000015,
                                0.123456785, 1.000000005, 33554431.99999999, 1e-8, 5e-9, 123.456789125,
                                // exact halves at the eighth decimal (odd multiples of 2^-9), subnormals,
                                // around 2^63, very large and not finite
                                1.0 / 512, 3.0 / 512, 1001.0 / 512, std::ldexp(1.0, -27), std::ldexp(3.0, -28),
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                                std::ldexp(1.0, 63), std::nextafter(std::ldexp(1.0, 63), 0.0), 1e300,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()};
  // The seed must not be zero, since xorshift would then yield zero forever.
  uint64_t state = 88172645463325252ull;  // xorshift: the same values every run
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The shift leaves 53 bits, and dividing by 2^53 gives an exact double from 0 up to but not
    // including 1.
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    // The exponents run from -9 to 12.
    const double magnitude = std::pow(10.0, static_cast<int>(state % 22) - 9);
    double v = unit * magnitude;
    if (i % 3 == 0) v = std::round(v * 1e4) / 1e4;  // prices and other short decimals
    // This replaces the value made above, so when i is a multiple of 15 the binary scaling wins
    // over the rounding. The exponents run from -90 to 69.
    if (i % 5 == 0) v = std::ldexp(unit, static_cast<int>(state % 160) - 90);  // every binary scale nearby
    values.push_back(i % 2 ? -v : v);
  }
  for (double v : values) {
    ZORField f;
    f.SetValue(v);
    std::string text;
    f.Write(text);
    // ASSERT ends the test at the first mismatch instead of reporting thousands, and hexfloat
    // prints the exact value that failed.
    ASSERT_EQ(text, expected(v)) << std::hexfloat << v;
  }
}

// Strings and integers are cut to fit the buffer, one character being kept for the terminator. A
// double that does not fit is refused instead, as a shortened number could pass for a different
// one.
TEST(ZSUITE(Conversion), CharBufferForm) {
  ZORField text;
  text.SetValue("abcdef");
  char buffer[4];
  ASSERT_TRUE(text.GetValue(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "abc");
  ZORField number;
  number.SetValue(123456);
  ASSERT_TRUE(number.GetValue(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "123");
  ZORField real;
  real.SetValue(12.5);
  // With its terminator that makes 5 bytes, one more than the buffer has.
  EXPECT_FALSE(real.GetValue(buffer, sizeof buffer));  // "12.5" needs 4 characters
  char wide[8];
  ASSERT_TRUE(real.GetValue(wide, sizeof wide));
  EXPECT_STREQ(wide, "12.5");
  // A size of zero leaves no room even for the terminator.
  EXPECT_FALSE(text.GetValue(buffer, 0));
}

TEST(ZSUITE(Message), SettersAndTheGroupIdTest) {
  ZORMessage m;
  m.SetMessageField(1089, "x");
  m.SetMessageField(1089, 5);
  // Field 1089 is a group id, so both plain setters were refused and nothing was stored.
  EXPECT_EQ(m.GetCount(), 0);
  m.SetZORRepGroup(1089);
  ZORMessage leg;
  leg.SetMessageField(1500, "IBM");
  m.AddGroup(1089, leg);
  std::string text;
  // A group has instances but no text form, so the read fails although the field is present.
  EXPECT_FALSE(m.GetMessageField(1089, text));
  EXPECT_EQ(m.GetNumGroups(1089), 1);
  // The reverse case: 1001 is not a group id and cannot be made a group.
  EXPECT_EQ(m.SetZORRepGroup(1001), 0);

  m.SetMessageField(1002, 100);
  m.SetMessageField(1002, 12.9);  // a double replaces the integer
  int32_t value;
  ASSERT_TRUE(m.GetMessageField(1002, value));
  // Had the integer been kept this would be 100; the double 12.9 is truncated to 12.
  EXPECT_EQ(value, 12);
  m.SetMessageField(141, 0x90000000u);  // unsigned checksums keep their bit pattern
  ASSERT_TRUE(m.GetMessageField(141, value));
  // The value is above the int32_t maximum and reads back as a negative number, so it is cast to
  // unsigned before comparing.
  EXPECT_EQ(static_cast<uint32_t>(value), 0x90000000u);
  m.UnSetField(1002);
  EXPECT_FALSE(m.GetMessageField(1002, value));
}

// The result tells whether more instances follow, not whether one was delivered. With two
// instances the calls return true with A, then false with B, then false with the pointer left
// alone. A loop that stops on false before using the pointer would lose the last instance.
TEST(ZSUITE(Message), GetNextGroupIsTrueWhileAnotherFollows) {
  ZORMessage m;
  m.SetZORRepGroup(1089);
  ZORMessage a, b;
  a.SetMessageField(1500, "A");
  b.SetMessageField(1500, "B");
  m.AddGroup(1089, a);
  m.AddGroup(1089, b);
  // Starts the walk at the first instance before GetNextGroup is called.
  m.StartGroup(1089);
  ZORMessage* p = nullptr;
  std::string s;
  EXPECT_TRUE(m.GetNextGroup(1089, p));
  p->GetMessageField(1500, s);
  EXPECT_EQ(s, "A");
  EXPECT_FALSE(m.GetNextGroup(1089, p));
  p->GetMessageField(1500, s);
  EXPECT_EQ(s, "B");
  ZORMessage* untouched = p;
  EXPECT_FALSE(m.GetNextGroup(1089, p));
  EXPECT_EQ(p, untouched);
  // Access by index returns true for each instance that exists, the last included, unlike
  // GetNextGroup.
  EXPECT_TRUE(m.GetGroup(1089, 1, p));
  EXPECT_FALSE(m.GetGroup(1089, 2, p));
  EXPECT_FALSE(m.GetGroup(1089, -1, p));
}

TEST(ZSUITE(Message), CopiesAreIndependentAndCarryClients) {
  ZORMessage src;
  src.SetMessageType('O');
  src.SetMessageField(1003, "IBM");
  src.SetZORRepGroup(1089);
  ZORMessage leg;
  leg.SetMessageField(1500, "A");
  src.AddGroup(1089, leg);
  std::vector<DWORD> clients{7, 8, 9};
  src.SetClients(&clients);

  ZORMessage copy(src);
  ZORMessage* instance;
  ASSERT_TRUE(copy.GetGroup(1089, 0, instance));
  // The pointer leads into the copy's own group, so a shallow copy would show this change in the
  // source as well.
  instance->SetMessageField(1500, "CHANGED");
  ASSERT_TRUE(src.GetGroup(1089, 0, instance));
  std::string s;
  instance->GetMessageField(1500, s);
  EXPECT_EQ(s, "A");
  EXPECT_EQ(copy.GetMessageType(), 'O');
  EXPECT_EQ(copy.GetClient(), ZORMessage::kClientList);
  ASSERT_NE(copy.GetClients(), nullptr);
  EXPECT_EQ(*copy.GetClients(), clients);

  copy = copy;  // self-assignment changes nothing
  // Two fields: 1003 and the group 1089, which counts as one however many instances it has.
  EXPECT_EQ(copy.GetCount(), 2);

  ZORMessage over;
  over.SetMessageType('X');
  over.SetMessageField(1003, "MSFT");
  over.SetMessageField(1004, 1.5);
  // Merging overwrites 1003 and adds 1004, giving 2 + 1 = 3 fields, while the target keeps its own
  // message type.
  copy += over;
  copy.GetMessageField(1003, s);
  EXPECT_EQ(s, "MSFT");
  EXPECT_EQ(copy.GetMessageType(), 'O');
  EXPECT_EQ(copy.GetCount(), 3);
}

TEST(ZSUITE(Message), ClientListCases) {
  ZORMessage m;
  std::vector<DWORD> three{1, 2, 3}, one{42}, none;
  m.SetClients(&three);
  // With several clients the id is a marker and the real ids are in the list.
  EXPECT_EQ(m.GetClient(), static_cast<DWORD>(-100));
  m.SetClients(&one);
  // A list of one is reduced to a plain id, and no list is kept.
  EXPECT_EQ(m.GetClient(), 42u);
  EXPECT_EQ(m.GetClients(), nullptr);
  m.SetClients(&three);
  m.SetClients(nullptr);  // a list existed: the id goes back to 0
  EXPECT_EQ(m.GetClient(), 0u);
  m.SetClient(5);
  m.SetClients(nullptr);  // no list: the id stays
  EXPECT_EQ(m.GetClient(), 5u);
  // An empty list resets the id to 0, whereas the null pointer just above left it at 5.
  m.SetClients(&none);
  EXPECT_EQ(m.GetClient(), 0u);
  m.SetClients(&three);
  m.Empty();
  EXPECT_EQ(m.GetClient(), 0u);
  EXPECT_EQ(m.GetClients(), nullptr);
}

// Removing an instruction also removes the space before it but not the one after: "R G" becomes
// "R", "G R" becomes " R", and "A G  B" keeps its two spaces. Removing the last instruction
// removes the field itself. Setting appends after a space, and setting one already present changes
// nothing.
TEST(ZSUITE(Message), ExecInstCases) {
  const struct {
    const char* before;  // null: field 1037 absent
    bool set;
    char c;
    const char* after;  // null: field 1037 removed
  } cases[] = {
      {"R G", false, 'G', "R"}, {"G", false, 'G', nullptr}, {"G R", false, 'G', " R"},
      {"R", true, 'R', "R"},    {nullptr, true, 'R', "R"},  {"R", true, 'G', "R G"},
      {"A G  B", false, 'G', "A  B"}, {"R", false, 'G', "R"}, {nullptr, false, 'G', nullptr},
  };
  for (const auto& c : cases) {
    ZORMessage m;
    if (c.before) m.SetMessageField(1037, c.before);
    if (c.set)
      m.SetExecInst(c.c);
    else
      m.RemoveExecInst(c.c);
    std::string value;
    bool present = m.GetMessageField(1037, value);
    if (c.after) {
      EXPECT_TRUE(present);
      EXPECT_EQ(value, c.after) << (c.before ? c.before : "(none)");
    } else {
      EXPECT_FALSE(present) << (c.before ? c.before : "(none)");
    }
    // The null test comes first because a std::string cannot be built from a null pointer. A
    // removed field must report false.
    EXPECT_EQ(m.ContainsExecInstValue(c.c), c.after && std::string(c.after).find(c.c) != std::string::npos);
  }
}

TEST(ZSUITE(Message), IterationFollowsInsertionAndSurvivesReuse) {
  ZORMessage m;
  // The rounds share one message, so the later ones fill storage that Empty has already cleared.
  for (int round = 0; round < 3; ++round) {
    for (int32_t fid = 1; fid <= 60; ++fid) m.SetMessageField(fid * 47, fid);  // one bucket for all
    m.SetMessageField(47 * 3, "replaced");                                     // keeps its place
    std::vector<int32_t> fids;
    m.GetAllFids(fids);
    ASSERT_EQ(fids.size(), 60u);
    // Position 2 still holds 141, although its value was replaced after all 60 were set.
    for (int32_t i = 0; i < 60; ++i) EXPECT_EQ(fids[static_cast<size_t>(i)], (i + 1) * 47);
    // Removes the even multiples, 30 of 60, so 94 = 2 * 47 must be gone while its neighbour 47 is
    // still found.
    for (int32_t fid = 2; fid <= 60; fid += 2) m.UnSetField(fid * 47);
    EXPECT_EQ(m.GetCount(), 30);
    int32_t value;
    EXPECT_FALSE(m.GetMessageField(94, value));
    EXPECT_TRUE(m.GetMessageField(47, value));
    m.Empty();
    EXPECT_EQ(m.GetCount(), 0);
  }
}

// The storage against a plain ordered list: random sets, replacements,
// removals and emptying, over counts on both sides of the point where the
// search gives way to an index, with string values around the length held in
// the field itself. Every field's address holds until that field goes.
TEST(ZSUITE(Message), StorageMatchesAPlainOrderedList) {
  struct Kept {
    int32_t fid;
    std::string value;
    const ZORField* address;
  };
  std::vector<Kept> model;
  ZORMessage m;
  uint32_t seed = 12345;
  auto next = [&](uint32_t bound) {
    // Unsigned arithmetic wraps, so the sequence is well defined and the same on every run. The
    // low bits of such a generator repeat quickly, which is why the result is taken from bit 8
    // upward.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  // The length depends on fid and round together, so setting the same fid again in a later round
  // usually changes its length and makes the value grow or shrink in place. A negative fid wraps
  // in the cast, which keeps the index valid.
  auto value = [&](int32_t fid, uint32_t round) {
    const size_t lengths[] = {0, 1, 3, 4, 7, 8, 15, 16, 23, 24, 25, 40, 100};
    std::string text(lengths[(static_cast<uint32_t>(fid) + round) % std::size(lengths)], 'a');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i + round) % 26);
    return text;
  };
  auto find = [&](int32_t fid) {
    for (size_t i = 0; i < model.size(); ++i)
      if (model[i].fid == fid) return static_cast<int64_t>(i);
    return int64_t{-1};
  };
  for (uint32_t round = 0; round < 4000; ++round) {
    // Few fids early on, then more than the search serves.
    const uint32_t range = round % 1000 < 500 ? 40 : 90;
    // Draws 0 to 12 give negative fids: 12 * 7919 - 100000 is -4972, and 13 gives 2947.
    const int32_t fid = static_cast<int32_t>(next(range)) * 7919 - 100000;  // negative ones too
    // Out of 100 draws, 70 set a field, 27 remove one, 1 sets a field from itself and 2 empty the
    // message.
    const uint32_t op = next(100);
    if (op < 70) {
      const std::string text = value(fid, round);
      m.SetMessageField(fid, text);
      const int64_t at = find(fid);
      ZORField* field;
      ASSERT_TRUE(m.Lookup(fid, field));
      if (at < 0) {
        model.push_back({fid, text, field});
      } else {
        EXPECT_EQ(model[static_cast<size_t>(at)].address, field) << "a replaced value keeps its field";
        model[static_cast<size_t>(at)].value = text;
      }
    } else if (op < 97) {
      const int64_t at = find(fid);
      // The fid may be absent, in which case the call must change nothing; the count check below
      // would show it.
      m.UnSetField(fid);
      if (at >= 0) model.erase(model.begin() + at);
    } else if (op < 98) {
      // A value set from the message's own field.
      ZORField* field;
      // Source and target are the same field, so its text must survive being written over itself.
      // The model is left as it is, and the checks below therefore expect the same value at the
      // same address.
      if (!model.empty() && m.Lookup(model[0].fid, field)) m.SetMessageField(model[0].fid, *field);
    } else {
      m.Empty();
      model.clear();
    }
    // Compared after each operation, so a failure names the round that caused it.
    ASSERT_EQ(m.GetCount(), static_cast<int32_t>(model.size())) << round;
    ZORFieldMap::POSITION pos = m.GetStartPosition();
    for (const Kept& k : model) {
      // Stops the test if the message runs out of fields before the model does, since GetNextAssoc
      // needs a position to read from.
      ASSERT_NE(pos, nullptr);
      int32_t at;
      ZORField* field;
      m.GetNextAssoc(pos, at, field);
      ASSERT_EQ(at, k.fid) << round;
      EXPECT_EQ(field, k.address) << round;
      EXPECT_EQ(field->StringValue(), k.value) << round;
      EXPECT_STREQ(field->StringValue().c_str(), k.value.c_str()) << round;  // terminated, as a std::string is
      ZORField* found;
      ASSERT_TRUE(m.Lookup(k.fid, found));
      // Lookup and iteration must reach the same field object, not merely equal values.
      EXPECT_EQ(found, field);
    }
    // The walk must end exactly where the model does.
    EXPECT_EQ(pos, nullptr);
  }
  // A copy holds the same fields in the same order, apart from the original.
  m.Empty();
  // Descending fids make insertion order differ from sorted order, so a copy that sorted its
  // fields would be noticed.
  for (int32_t fid = 49; fid >= 0; --fid) m.SetMessageField(fid, value(fid, 1));
  ZORMessage copy(m);
  // The original is emptied before the copy is read, so anything the two shared would show up as
  // missing or damaged values.
  m.Empty();
  ASSERT_EQ(copy.GetCount(), 50);
  ZORFieldMap::POSITION pos = copy.GetStartPosition();
  for (int32_t fid = 49; fid >= 0; --fid) {
    int32_t at;
    ZORField* field;
    copy.GetNextAssoc(pos, at, field);
    EXPECT_EQ(at, fid);
    EXPECT_EQ(field->StringValue(), value(fid, 1));
  }
}

TEST(ZSUITE(Cache), InitRunsOnce) {
  ZORMessageCache cache;
  // A cache reports -1 until Init has run.
  EXPECT_EQ(cache.GetCapacity(), -1);
  cache.Init(8, 20);
  EXPECT_EQ(cache.GetCapacity(), 8);
  // The limit of 20 asked for exceeds the 8 slots and comes back as 8.
  EXPECT_EQ(cache.GetLimit(), 8);
  EXPECT_EQ(cache.GetLastSlot(), 7);
  // The second call is ignored, so the capacity stays at 8 rather than shrinking to 4.
  cache.Init(4, 2);
  EXPECT_EQ(cache.GetCapacity(), 8);
}

}  // namespace
