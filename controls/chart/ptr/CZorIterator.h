// CZorIterator<C>: a forward walk over a vector-based collection C (a
// std::vector or a class derived from one), handed out by value. It owns
// nothing; it stays valid while the collection neither grows nor shrinks
// (the start is taken at construction and Reset, the end at each HasNext).
// Used on the chart's UI thread with its collection.
#pragma once
#include "win/wintypes.h"

template <class C>
class CZorIterator {
 public:
  using Element = typename C::value_type;

  explicit CZorIterator(C* collection) : m_pCollection(collection), m_pPosition(First()) {}
  CZorIterator(const CZorIterator& other) = default;
  CZorIterator& operator=(const CZorIterator& other) = default;

  BOOL HasNext() const { return m_pPosition != m_pCollection->data() + m_pCollection->size(); }
  // Only after HasNext answered TRUE: the element, and a step on.
  const Element* Next() { return m_pPosition++; }
  void Reset() { m_pPosition = First(); }

 private:
  const Element* First() const { return m_pCollection->data(); }

  C* m_pCollection;
  const Element* m_pPosition;
};
