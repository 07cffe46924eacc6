// Bounds the live events a data object has in flight to its requesting
// thread: at most one hetNew and one hetUpdate wait there at a time. An
// event already waiting covers the later ones of its kind (its handler reads
// the records as they are when it runs), and a waiting hetNew covers
// updates too, since its handler reads the newest record anyway. So a busy
// symbol costs a thread two queued messages, not one per tick. The owner's
// lock guards it; the delivering thread clears a kind as it starts to hand
// the event on.
#pragma once
#include "idl/zorhist.h"

class HistLiveEventGate {
 public:
  // True when evt must be posted; the caller then posts it, or calls
  // Delivered(evt) when the post fails.
  bool ShouldPost(enumHistEventType evt) {
    if (evt == hetNew) {
      if (m_newWaiting) return false;
      m_newWaiting = true;
      return true;
    }
    if (evt != hetUpdate) return true;
    if (m_newWaiting || m_updateWaiting) return false;
    m_updateWaiting = true;
    return true;
  }
  void Delivered(enumHistEventType evt) {
    if (evt == hetNew) m_newWaiting = false;
    if (evt == hetUpdate) m_updateWaiting = false;
  }

 private:
  bool m_newWaiting = false;
  bool m_updateWaiting = false;
};
