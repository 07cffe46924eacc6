// CMessageQueue: one of the queue thread's queues, owning heap copies of the
// messages queued. Any thread appends (signalling the thread's message
// event); only the queue thread takes. The section guards the list.
#pragma once
#include <deque>

#include "CLock.h"
#include "CSection.h"
#include "ZORMessage.h"
#include "win/sync.h"

class CMessageQueue {
 public:
  explicit CMessageQueue(HANDLE signal) : m_signal(signal) {}
  ~CMessageQueue() { DeleteAll(); }
  CMessageQueue(const CMessageQueue&) = delete;
  CMessageQueue& operator=(const CMessageQueue&) = delete;

  void Add(const ZORMessage& msg) {
    auto* copy = new ZORMessage(msg);
    CLock lock(m_section, TRUE);
    m_list.push_back(copy);
    SetEvent(m_signal);
  }
  // The head, which the caller then owns; null when empty.
  ZORMessage* Take() {
    CLock lock(m_section, TRUE);
    if (m_list.empty()) return nullptr;
    ZORMessage* msg = m_list.front();
    m_list.pop_front();
    return msg;
  }
  // The caller holds Section().
  void DeleteAll() {
    for (ZORMessage* msg : m_list) delete msg;
    m_list.clear();
  }
  CSection& Section() { return m_section; }

 private:
  HANDLE m_signal;
  CSection m_section;
  std::deque<ZORMessage*> m_list;
};
