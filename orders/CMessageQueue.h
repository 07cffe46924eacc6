// CMessageQueue: one of the queue thread's queues, owning heap copies of the
// messages queued. Any thread appends (signalling the thread's message
// event); only the queue thread takes. A server connection's messages are
// held to a bound: the append that brings the queue to kHoldAt messages
// pauses that connection's reading (the transport then reads nothing more,
// and TCP holds the server back), and the take that brings it down to
// kResumeAt lets every paused connection read again, as emptying it does.
// Nothing is dropped. The section guards the list, the paused connections
// and the counters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "CSection.h"
#include "ZORMessage.h"
#include "win/sync.h"

class CMessageQueue {
 public:
  static constexpr size_t kHoldAt = 2000;
  static constexpr size_t kResumeAt = 1000;
  // Pauses or resumes a transport connection's reading; false when it is
  // not open.
  using ReadSwitch = bool (*)(uint32_t connection);

  // By default the transport's PauseReading and ResumeReading.
  explicit CMessageQueue(HANDLE signal, ReadSwitch pause = nullptr, ReadSwitch resume = nullptr);
  ~CMessageQueue();
  CMessageQueue(const CMessageQueue&) = delete;
  CMessageQueue& operator=(const CMessageQueue&) = delete;

  // A message of the module's own: never held back.
  void Add(const ZORMessage& msg);
  // A message received on the transport connection `connection`, on that
  // connection's data callback.
  void AddFromConnection(const ZORMessage& msg, uint32_t connection);
  // The head, which the caller then owns; null when empty.
  ZORMessage* Take();
  // The caller holds Section().
  void DeleteAll();
  CSection& Section() { return m_section; }

  // The most messages it has held at once, and how often a connection was
  // paused, since it was made.
  size_t PeakDepth();
  uint32_t Pauses();

 private:
  // Under the section.
  void Append(const ZORMessage& msg);
  void ResumeAll();

  HANDLE m_signal;
  const ReadSwitch m_pause;
  const ReadSwitch m_resume;
  CSection m_section;
  std::deque<ZORMessage*> m_list;
  std::vector<uint32_t> m_paused;  // connections whose reading it paused
  size_t m_peak = 0;
  uint32_t m_pauses = 0;
};
