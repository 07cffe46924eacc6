// The counted pointer and the collection iterator: empty pointers, shared
// counts, the one destruction whatever the order the copies go, destruction
// through a virtual destructor, and independent walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMatPtr.h"
#include "CZorIterator.h"

namespace {

struct Counted {
  explicit Counted(int* alive) : m_alive(alive) { ++*m_alive; }
  virtual ~Counted() { --*m_alive; }
  int* m_alive;
};

struct Derived : Counted {
  Derived(int* alive, std::string* log) : Counted(alive), m_log(log) {}
  ~Derived() override { *m_log += "derived gone;"; }
  std::string* m_log;
};

TEST(ChartMatPtr, AnEmptyPointerHoldsNothing) {
  CMatPtr<Counted> empty(nullptr);
  EXPECT_EQ(empty.GetPtr(), nullptr);
  CMatPtr<Counted> copy(empty);
  EXPECT_EQ(copy.GetPtr(), nullptr);
  int alive = 0;
  CMatPtr<Counted> full(new Counted(&alive));
  full = empty;  // the old object was the last reference
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(full.GetPtr(), nullptr);
}

TEST(ChartMatPtr, SelfAssignmentKeepsTheObject) {
  int alive = 0;
  CMatPtr<Counted> p(new Counted(&alive));
  Counted* raw = p.GetPtr();
  CMatPtr<Counted>& same = p;
  p = same;
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(p.GetPtr(), raw);
  EXPECT_EQ(p->m_alive, &alive);
}

TEST(ChartMatPtr, TheObjectGoesOnceWithItsLastCopyInAnyOrder) {
  // Which of three copies goes first, second and last, as a permutation.
  const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& order : orders) {
    int alive = 0;
    std::vector<CMatPtr<Counted>> copies;
    {
      CMatPtr<Counted> first(new Counted(&alive));
      copies.assign(3, first);
    }
    ASSERT_EQ(alive, 1);
    CMatPtr<Counted> empty(nullptr);
    for (int step = 0; step < 3; ++step) {
      EXPECT_EQ(alive, 1) << "before step " << step;
      copies[order[step]] = empty;  // re-pointing releases like a destruction
    }
    EXPECT_EQ(alive, 0);
  }
  int alive = 0;
  {
    CMatPtr<Counted> a(new Counted(&alive));
    CMatPtr<Counted> b(a);
    CMatPtr<Counted> c(nullptr);
    c = b;
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(ChartMatPtr, ADerivedObjectHeldAsItsBaseIsDestroyedWhole) {
  int alive = 0;
  std::string log;
  { CMatPtr<Counted> p(new Derived(&alive, &log)); }
  EXPECT_EQ(log, "derived gone;");
  EXPECT_EQ(alive, 0);
}

TEST(ChartZorIterator, WalksResetsAndCopiesWalkOnTheirOwn) {
  std::vector<int> none;
  CZorIterator<std::vector<int>> empty(&none);
  EXPECT_FALSE(empty.HasNext());

  std::vector<int> values{7, 8, 9};
  CZorIterator<std::vector<int>> it(&values);
  std::vector<int> seen;
  while (it.HasNext()) seen.push_back(*it.Next());
  EXPECT_EQ(seen, values);
  EXPECT_FALSE(it.HasNext());
  it.Reset();
  ASSERT_TRUE(it.HasNext());
  EXPECT_EQ(*it.Next(), 7);

  CZorIterator<std::vector<int>> copy(it);
  EXPECT_EQ(*copy.Next(), 8);
  EXPECT_EQ(*copy.Next(), 9);
  EXPECT_FALSE(copy.HasNext());
  EXPECT_EQ(*it.Next(), 8);  // the original is where the copy started
  EXPECT_TRUE(it.HasNext());
}

TEST(ChartZorIterator, WalksACollectionDerivedFromAVectorOfPointers) {
  struct Panels : std::vector<CMatPtr<std::string>> {};
  Panels panels;
  panels.push_back(CMatPtr<std::string>(new std::string("main")));
  panels.push_back(CMatPtr<std::string>(new std::string("volume")));
  CZorIterator<Panels> it(&panels);
  std::string names;
  while (it.HasNext()) names += *it.Next()->GetPtr() + ";";
  EXPECT_EQ(names, "main;volume;");
}

}  // namespace
