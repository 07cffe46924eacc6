/*
 * Queues copies of messages in order of arrival, signals the reader, and holds connections back
 * when it falls behind. A connection that adds a message at a depth of kHoldAt or more is paused
 * and remembered; once Take has brought the depth down to kResumeAt, the remembered connections
 * are resumed together. Messages from Add count towards the depth but pause nothing.
 */
#include "CMessageQueue.h"

#include <algorithm>

#include "CLock.h"
#include "zddll.h"
#include "zoripc/zoripc.h"

CMessageQueue::CMessageQueue(HANDLE signal, ReadSwitch pause, ReadSwitch resume)
    : m_signal(signal), m_pause(pause ? pause : PauseReading), m_resume(resume ? resume : ResumeReading) {}

// The module's end: its connections are gone, none is left to resume.
CMessageQueue::~CMessageQueue() {
  for (ZORMessage* msg : m_list) delete msg;
}

void CMessageQueue::Append(const ZORMessage& msg) {
  m_list.push_back(new ZORMessage(msg));
  m_peak = std::max(m_peak, m_list.size());
  SetEvent(m_signal);
}

void CMessageQueue::Add(const ZORMessage& msg) {
  CLock lock(m_section, TRUE);
  Append(msg);
}

void CMessageQueue::AddFromConnection(const ZORMessage& msg, uint32_t connection) {
  CLock lock(m_section, TRUE);
  Append(msg);
  // A connection already in m_paused is not paused again, so it is listed, and later resumed, only
  // once.
  if (m_list.size() < kHoldAt || std::find(m_paused.begin(), m_paused.end(), connection) != m_paused.end()) return;
  // Within its own data callback: the transport cuts no further message.
  if (!m_pause(connection)) return;
  m_paused.push_back(connection);
  ++m_pauses;
  zd_sev_msg(ZD_TRACE, "Orders: %u messages queued, reading of connection %u paused",
             static_cast<uint32_t>(m_list.size()), connection);
}

// Null when the queue is empty; otherwise the message leaves the list and the caller must delete
// it.
ZORMessage* CMessageQueue::Take() {
  CLock lock(m_section, TRUE);
  if (m_list.empty()) return nullptr;
  ZORMessage* msg = m_list.front();
  m_list.pop_front();
  if (!m_paused.empty() && m_list.size() <= kResumeAt) ResumeAll();
  return msg;
}

void CMessageQueue::DeleteAll() {
  for (ZORMessage* msg : m_list) delete msg;
  m_list.clear();
  ResumeAll();
}

void CMessageQueue::ResumeAll() {
  // A connection closed meanwhile answers false: nothing to resume.
  for (uint32_t connection : m_paused) m_resume(connection);
  if (!m_paused.empty())
    zd_sev_msg(ZD_TRACE, "Orders: %u messages queued, reading resumed", static_cast<uint32_t>(m_list.size()));
  m_paused.clear();
}

size_t CMessageQueue::PeakDepth() {
  CLock lock(m_section, TRUE);
  return m_peak;
}

uint32_t CMessageQueue::Pauses() {
  CLock lock(m_section, TRUE);
  return m_pauses;
}
