/*
 * Keeps open replies in a mutex-guarded map: Open adds a default entry, Put overwrites it, and
 * Close copies it out and erases it.
 */
#include "SendReplies.h"

#include <map>
#include <mutex>

namespace {
struct Slots {
  std::mutex lock;
  LPARAM next = 1;
  std::map<LPARAM, SendReply> open;
};
Slots& All() {
  // Never deleted, so threads outliving static destruction still find the lock and map.
  static auto* slots = new Slots;  // asked by windows' threads until the process ends
  return *slots;
}
}  // namespace

LPARAM SendReplies::Open() {
  std::lock_guard<std::mutex> guard(All().lock);
  LPARAM token = All().next++;
  if (All().next <= 0) All().next = 1;
  All().open[token] = SendReply{};
  return token;
}

void SendReplies::Put(LPARAM token, const SendReply& reply) {
  std::lock_guard<std::mutex> guard(All().lock);
  auto it = All().open.find(token);
  if (it != All().open.end()) it->second = reply;
}

SendReply SendReplies::Close(LPARAM token) {
  std::lock_guard<std::mutex> guard(All().lock);
  // An unfilled slot or an unknown token yields S_OK with options 0.
  SendReply reply;
  auto it = All().open.find(token);
  if (it != All().open.end()) {
    reply = it->second;
    All().open.erase(it);
  }
  return reply;
}
