// IOrderQueueClient: what the queue thread asks of the order client: each
// queued message, the timers' actions and the silent mode. The order client
// installs itself at construction and removes itself at destruction; the
// queue thread alone calls these (IsSilentMode any thread).
#pragma once
#include <atomic>

#include "ZORMessage.h"
#include "com/unknwn.h"

class IOrderQueueClient {
 public:
  // The object a batch holds a reference on while it runs.
  virtual IUnknown* QueueUnknown() = 0;
  virtual void ProcessMessage(ZORMessage& msg) = 0;
  virtual void ProcessAPIMessage(ZORMessage& msg) = 0;
  virtual void SendHeartbeat() = 0;
  virtual void OnReconnectTimer() = 0;
  // The queue thread is ending: the connection goes, without OnClose.
  virtual void OnQueueQuit() = 0;
  virtual void EndAllJournaling() = 0;
  virtual void DoRollover() = 0;
  virtual bool IsSilentMode() const = 0;

 protected:
  ~IOrderQueueClient() = default;
};

// The installed client, null while none exists.
inline std::atomic<IOrderQueueClient*> g_pQueueClient{nullptr};
