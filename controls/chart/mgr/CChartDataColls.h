// The data manager's cache, three levels: symbol -> interval type -> the
// chunks of that symbol and interval type in the order they were requested
// (the initial chunk first, then each chunk of older data). The interval
// period is no part of the key: every minute chart of a symbol shares its
// one-minute chunks. Owned by CChartDataMgr through counted pointers; a
// chunk survives its list only while the document holds it, and then no
// longer names the list as its parent. UI thread only.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "CChartData.h"
#include "CMatPtr.h"

class CChartDataColl {
 public:
  explicit CChartDataColl(const char* symbol) : m_strSymbol(symbol ? symbol : "") {}
  ~CChartDataColl();
  CChartDataColl(const CChartDataColl&) = delete;
  CChartDataColl& operator=(const CChartDataColl&) = delete;

  // Appends the chunk and makes this list its parent.
  void Add(CMatPtr<CChartData> data);
  int GetSize() const { return static_cast<int>(m_chunks.size()); }
  // The chunk requested last (out may be null); FALSE when empty.
  BOOL GetLast(CMatPtr<CChartData>* out) const;
  // The chunk of that request id; FALSE when none is kept.
  BOOL Find(int requestId, CMatPtr<CChartData>* out) const;
  // Removes every chunk and clears the error flag.
  void Clear();
  void SetError(int error) { m_bError = error; }
  int GetError() const { return m_bError; }
  // With the error flag set: forgets the first chunk that failed, clears the
  // flag and answers TRUE; otherwise FALSE (the flag as it was).
  BOOL RemoveError();
  const std::string& GetSymbol() const { return m_strSymbol; }

 private:
  void Orphan(const CMatPtr<CChartData>& chunk) const;

  std::vector<CMatPtr<CChartData>> m_chunks;
  std::string m_strSymbol;
  int m_bError = 0;
};

class CChartDataCollsInterval {
 public:
  explicit CChartDataCollsInterval(const char* symbol) : m_strSymbol(symbol ? symbol : "") {}
  virtual ~CChartDataCollsInterval() = default;

  // Keeps an entry the interval type has; the list is appended to the
  // insertion order all the same.
  void Add(int intervalType, CMatPtr<CChartDataColl> coll);
  // FALSE when the interval type has no list (out may be null).
  BOOL Get(int intervalType, CMatPtr<CChartDataColl>* out) const;
  BOOL Find(int requestId, CMatPtr<CChartData>* out) const;
  void Clear();
  const std::string& GetSymbol() const { return m_strSymbol; }

 private:
  std::string m_strSymbol;
  std::map<int, CMatPtr<CChartDataColl>> m_byType;
  std::vector<CMatPtr<CChartDataColl>> m_inOrder;
};

class CChartDataColls {
 public:
  virtual ~CChartDataColls() = default;
  // Keeps an entry the symbol has.
  void Add(const char* symbol, CMatPtr<CChartDataCollsInterval> coll);
  // FALSE when the symbol has no entry (out may be null).
  BOOL Get(const char* symbol, CMatPtr<CChartDataCollsInterval>* out) const;
  BOOL Find(int requestId, CMatPtr<CChartData>* out) const;
  void Clear() { m_bySymbol.clear(); }

 private:
  std::map<std::string, CMatPtr<CChartDataCollsInterval>> m_bySymbol;
};
