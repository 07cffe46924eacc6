// SendReplies: the answers of the messages whose handlers reply through
// their sender. Each send opens a slot and passes its token instead of a
// pointer into the sender's stack; the handler fills the slot only while it
// is open, and the sender closes it as its send returns - so a handler that
// runs after its send timed out writes nowhere. Any thread; one lock.
#pragma once
#include "win/wintypes.h"

struct SendReply {
  HRESULT hr = S_OK;
  LONG options = 0;
};

class SendReplies {
 public:
  static LPARAM Open();
  // Nothing when the slot was closed already.
  static void Put(LPARAM token, const SendReply& reply);
  static SendReply Close(LPARAM token);
};
