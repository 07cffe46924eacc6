/*
 * Hands counted object pointers from requesting threads to a worker, using a locked list and two
 * events. The reference taken by Add travels with the pointer: WaitForRequest passes it to its
 * caller, and Drain releases those never taken. Stop leaves the list untouched, so queued objects
 * stay referenced until Drain or the destructor runs.
 */
#include "CHistRequestQueue.h"

#include "CLock.h"
#include "CZorHistBase.h"

CHistRequestQueue::CHistRequestQueue()
    : m_evtRequest(CreateEvent(nullptr, FALSE, FALSE, nullptr)), m_evtStop(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

CHistRequestQueue::~CHistRequestQueue() {
  Drain();
  if (m_evtRequest) CloseHandle(m_evtRequest);
  if (m_evtStop) CloseHandle(m_evtStop);
}

bool CHistRequestQueue::Add(CZorHistBase* object) {
  if (!object) return false;
  {
    CLock lock(m_csQueue, TRUE);
    if (m_bStopped) return false;
    object->AddRef();
    m_queue.push_back(object);
  }
  SetEvent(m_evtRequest);
  return true;
}

CZorHistBase* CHistRequestQueue::WaitForRequest() {
  const HANDLE handles[2] = {m_evtStop, m_evtRequest};
  for (;;) {
    {
      // The list is checked before each wait because the auto-reset event holds one signal at
      // most: two quick Adds may give a single wake-up.
      CLock lock(m_csQueue, TRUE);
      if (m_bStopped) return nullptr;
      if (!m_queue.empty()) {
        CZorHistBase* object = m_queue.front();
        m_queue.pop_front();
        return object;
      }
    }
    // An abandoned or failed wait starts the wait again.
    WaitForMultipleObjects(2, handles, FALSE, INFINITE);
  }
}

void CHistRequestQueue::Stop() {
  {
    CLock lock(m_csQueue, TRUE);
    m_bStopped = true;
  }
  SetEvent(m_evtStop);
}

void CHistRequestQueue::Drain() {
  std::deque<CZorHistBase*> dropped;
  {
    CLock lock(m_csQueue, TRUE);
    dropped.swap(m_queue);
  }
  // Outside the lock: a last release runs the object's final release.
  for (CZorHistBase* object : dropped) object->Release();
}

bool CHistRequestQueue::IsStopped() {
  CLock lock(m_csQueue, TRUE);
  return m_bStopped;
}
