// The cursor of a record set: newest first, Eof on the oldest record, Index
// counted from the newest.
#include <gtest/gtest.h>

#include "HistCursor.h"

namespace {

TEST(HistCursor, WithoutRecordsEveryMoveFails) {
  HistCursor c;
  EXPECT_EQ(c.Next(0), E_FAIL);
  EXPECT_EQ(c.Previous(0), E_FAIL);
  EXPECT_EQ(c.First(0), E_FAIL);
  EXPECT_EQ(c.Last(0), E_FAIL);
  EXPECT_EQ(c.PutIndex(0, 0), E_FAIL);
  EXPECT_EQ(c.Index(0), -1);
  EXPECT_EQ(c.Bof(0), VARIANT_TRUE);
  EXPECT_EQ(c.Eof(0), VARIANT_TRUE);
  EXPECT_EQ(c.Record(0), -1);
}

// Records lie oldest first, so the newest of three is record 2. Index is n minus the record:
// record 2 reads as 1 and record 0 as 3, while a fresh cursor on record -1 reads as 4.
TEST(HistCursor, NextWalksFromNewestAndStopsOnTheOldest) {
  HistCursor c;
  const LONG n = 3;
  EXPECT_EQ(c.Index(n), 4);  // a cursor on nothing yet
  EXPECT_EQ(c.Record(n), -1);
  EXPECT_EQ(c.Next(n), S_OK);
  EXPECT_EQ(c.Record(n), 2);
  EXPECT_EQ(c.Index(n), 1);
  EXPECT_EQ(c.Next(n), S_OK);
  EXPECT_EQ(c.Next(n), S_OK);
  EXPECT_EQ(c.Record(n), 0);
  EXPECT_EQ(c.Eof(n), VARIANT_TRUE);  // already on the oldest record
  EXPECT_EQ(c.Index(n), 3);
  // A refused move leaves the cursor where it was, still on record 0.
  EXPECT_EQ(c.Next(n), E_FAIL);
  EXPECT_EQ(c.Record(n), 0);
}

TEST(HistCursor, PreviousWalksTowardsNewestAndBeyond) {
  HistCursor c;
  const LONG n = 2;
  // From a fresh cursor Previous enters at the oldest record, the opposite end from Next.
  EXPECT_EQ(c.Previous(n), S_OK);
  EXPECT_EQ(c.Record(n), 0);
  EXPECT_EQ(c.Previous(n), S_OK);
  EXPECT_EQ(c.Record(n), 1);
  EXPECT_EQ(c.Bof(n), VARIANT_FALSE);
  EXPECT_EQ(c.Previous(n), S_OK);
  EXPECT_EQ(c.Bof(n), VARIANT_TRUE);
  EXPECT_EQ(c.Record(n), -1);  // beyond the newest: on no record
  EXPECT_EQ(c.Previous(n), E_FAIL);
  EXPECT_EQ(c.Next(n), S_OK);
  EXPECT_EQ(c.Record(n), 1);
}

TEST(HistCursor, FirstLastAndIndex) {
  HistCursor c;
  const LONG n = 5;
  EXPECT_EQ(c.First(n), S_OK);
  EXPECT_EQ(c.Record(n), 4);
  EXPECT_EQ(c.Index(n), 1);
  EXPECT_EQ(c.Last(n), S_OK);
  EXPECT_EQ(c.Record(n), 0);
  EXPECT_EQ(c.Index(n), 5);
  // PutIndex counts from zero though Index reads from one: putting 1 lands on record 3, whose
  // Index is 2. Values off either end clamp, -7 to the newest and 99 to the oldest.
  const struct {
    LONG put, record;
  } cases[] = {{-7, 4}, {-1, 4}, {0, 4}, {1, 3}, {4, 0}, {5, 0}, {99, 0}};
  for (auto k : cases) {
    EXPECT_EQ(c.PutIndex(n, k.put), S_OK);
    EXPECT_EQ(c.Record(n), k.record) << k.put;
  }
  c.Reset();
  EXPECT_EQ(c.Record(n), -1);
}

}  // namespace
