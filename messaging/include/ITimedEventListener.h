// ITimedEventListener: what a CTimerQueue timer calls when it fires, on a
// timer-pool thread. AddRef/Release let a timer event hold its listener; the
// defaults count nothing.
#pragma once
#include <cstdint>

class CTimerQueueEvent;

class ITimedEventListener {
 public:
  virtual void OnTimedEvent(CTimerQueueEvent* event) = 0;
  virtual int32_t AddRef() { return 0; }
  virtual int32_t Release() { return 0; }

 protected:
  ~ITimedEventListener() = default;
};
