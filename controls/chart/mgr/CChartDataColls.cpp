/*
 * Keeps a chart's chunks in nested containers and finds them either by key, one level at a time,
 * or by request id through all the levels. A chunk points back to the list that holds it, so each
 * path that takes chunks out of a list resets that pointer first. A failed lookup answers FALSE
 * and leaves the out parameter as it was.
 */
#include "CChartDataColls.h"

CChartDataColl::~CChartDataColl() { Clear(); }

void CChartDataColl::Orphan(const CMatPtr<CChartData>& chunk) const {
  // A chunk the document still holds must not point at a list that goes.
  if (chunk.GetPtr() && chunk->GetParentColl() == this) chunk->SetParentColl(nullptr);
}

void CChartDataColl::Add(CMatPtr<CChartData> data) {
  // A null chunk is appended too, which is why the loops over m_chunks test the pointer first.
  if (data.GetPtr()) data->SetParentColl(this);
  m_chunks.push_back(data);
}

BOOL CChartDataColl::GetLast(CMatPtr<CChartData>* out) const {
  if (m_chunks.empty()) return FALSE;
  if (out) *out = m_chunks.back();
  return TRUE;
}

void CChartDataColl::Clear() {
  for (const CMatPtr<CChartData>& chunk : m_chunks) Orphan(chunk);
  m_chunks.clear();
  m_bError = 0;
}

BOOL CChartDataColl::RemoveError() {
  if (!m_bError) return FALSE;
  for (auto it = m_chunks.begin(); it != m_chunks.end(); ++it) {
    if (it->GetPtr() && (*it)->HasError()) {
      // The parent is reset before the erase because erasing may release the last reference to the
      // chunk. The erase also invalidates the iterator, so the loop is left at once.
      Orphan(*it);
      m_chunks.erase(it);
      m_bError = 0;
      return TRUE;
    }
  }
  return FALSE;
}

void CChartDataCollsInterval::Add(int intervalType, CMatPtr<CChartDataColl> coll) {
  // try_emplace leaves an existing entry alone, so a second list of the same type is reached by
  // Find but not by Get.
  m_byType.try_emplace(intervalType, coll);
  m_inOrder.push_back(coll);
}

BOOL CChartDataCollsInterval::Get(int intervalType, CMatPtr<CChartDataColl>* out) const {
  auto it = m_byType.find(intervalType);
  if (it == m_byType.end()) return FALSE;
  if (out) *out = it->second;
  return TRUE;
}

void CChartDataCollsInterval::Clear() {
  m_byType.clear();
  m_inOrder.clear();
}

void CChartDataColls::Add(const char* symbol, CMatPtr<CChartDataCollsInterval> coll) {
  m_bySymbol.try_emplace(symbol ? symbol : "", coll);
}

BOOL CChartDataColls::Get(const char* symbol, CMatPtr<CChartDataCollsInterval>* out) const {
  auto it = m_bySymbol.find(symbol ? symbol : "");
  if (it == m_bySymbol.end()) return FALSE;
  if (out) *out = it->second;
  return TRUE;
}

// Unlike in GetLast, out must not be null here: a hit writes through it unchecked.
BOOL CChartDataColl::Find(int requestId, CMatPtr<CChartData>* out) const {
  for (const CMatPtr<CChartData>& chunk : m_chunks)
    if (chunk.GetPtr() && chunk->GetRequestID() == requestId) {
      *out = chunk;
      return TRUE;
    }
  return FALSE;
}

BOOL CChartDataCollsInterval::Find(int requestId, CMatPtr<CChartData>* out) const {
  for (const CMatPtr<CChartDataColl>& coll : m_inOrder)
    if (coll.GetPtr() && coll->Find(requestId, out)) return TRUE;
  return FALSE;
}

BOOL CChartDataColls::Find(int requestId, CMatPtr<CChartData>* out) const {
  for (const auto& [symbol, colls] : m_bySymbol)
    if (colls.GetPtr() && colls->Find(requestId, out)) return TRUE;
  return FALSE;
}
