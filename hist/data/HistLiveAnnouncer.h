// Brings a data object's live records to its requesting thread one event at
// a time, so that a client that reads the newest record at each event reads
// every record. A record a live tick appends is stored at once but shown
// (counted by Count and reached by the cursor) only when its hetNew is
// handed on; a hetUpdate says the newest shown record changed. At most one
// live message per object waits in the thread's queue: its handler hands
// on the next event and posts again while more wait, so a flood costs the
// thread one queued message, and the records wait in the object's store.
// The owner's lock guards it.
#pragma once
#include <algorithm>

#include "HistLiveUpdate.h"
#include "idl/zorhist.h"

class HistLiveAnnouncer {
 public:
  // Of `stored` records, those the client sees.
  LONG Shown(LONG stored) const { return std::min(stored, m_shown); }
  // The stored records are shown at once (a reply, or none after a clear).
  void ShowAll(LONG stored) {
    m_shown = stored;
    m_updateWaiting = false;
  }

  // A live tick gave evt (hetNew or hetUpdate) and left `stored` records:
  // true when the caller must post a live message, and then Unposted() if
  // the post fails.
  bool Arrived(int32_t evt, LONG stored) {
    // An update of a record not yet shown comes with that record's hetNew.
    if (evt == hetUpdate && stored <= m_shown) m_updateWaiting = true;
    if (m_posted || !Waiting(stored)) return false;
    m_posted = true;
    return true;
  }

  // The live message is handled: the event to hand on (kHistNoEvent for
  // none), the update of the shown newest record before the next record.
  // Then Waiting() tells whether to post again, or Unposted() if not.
  int32_t Next(LONG stored) {
    if (m_updateWaiting) {
      m_updateWaiting = false;
      return hetUpdate;
    }
    if (m_shown < stored) {
      ++m_shown;
      return hetNew;
    }
    return kHistNoEvent;
  }
  bool Waiting(LONG stored) const { return m_updateWaiting || m_shown < stored; }
  // No live message waits any more (handled without a repost, or dropped).
  void Unposted() { m_posted = false; }

 private:
  LONG m_shown = 0;
  bool m_updateWaiting = false;
  bool m_posted = false;
};
