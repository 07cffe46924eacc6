/*
 * Sends one client a long run of reports from a background thread, one flood at a time. flood()
 * checks the connection and starts the thread, and runFlood sends until the count is reached, a
 * send fails, a stop is asked for or the planned drop comes. floodMutex_ guards flooding_, and its
 * change to false wakes waitForFloodEnd.
 */
#include "testservers/order_flood.h"

#include "testservers/order_server.h"

namespace testservers {

namespace {
// A flood's sends wait this long for a client that has stopped reading
// before the server gives up on it: long past any pause of a working client.
constexpr std::chrono::seconds kFloodSendTimeout{60};
}  // namespace

namespace ordermsg {
// The number appears in each report's ids, so a client can spot a gap: n = 7 gives ExecID 7 and
// FLOOD7 in both 37 and 11.
FixMessage floodReport(int64_t n, std::string_view account) {
  const std::string id = "FLOOD" + std::to_string(n);
  return FixMessage("8")
      .add(150, "0")
      .add(39, "0")
      .add(fixtag::ExecID, n)
      .add(37, id)
      .add(11, id)
      .add(fixtag::Account, account)
      .add(55, "IBM")
      .add(54, "1")
      .add(38, int64_t{100})
      .add(40, "2")
      .add(44, 10.0)
      .add(14, int64_t{0})
      .add(151, int64_t{100});
}
}  // namespace ordermsg

bool OrderServer::flood(OrderFlood plan, int32_t connection) {
  const ConnId id = resolve(connection);
  const std::string who = "connection=" + std::to_string(id);
  if (id == 0 || !loggedOn(id)) {
    report("FloodRefused", who + " reason=" + Quoted("not logged on"));
    return false;
  }
  std::lock_guard lock(floodMutex_);
  if (flooding_) {
    report("FloodRefused", who + " reason=" + Quoted("a flood runs"));
    return false;
  }
  // A finished thread stays joinable, and assigning over a joinable std::thread terminates the
  // program. runFlood no longer needs the mutex once flooding_ is false, so joining under the lock
  // cannot deadlock.
  if (floodThread_.joinable()) floodThread_.join();  // it has ended
  flooding_ = true;
  floodSent_ = 0;
  floodStop_ = false;
  setSending(id, kFloodSendTimeout, plan.sendBuffer);
  floodThread_ = std::thread([this, id, plan = std::move(plan)] { runFlood(id, plan); });
  return true;
}

void OrderServer::runFlood(ConnId id, const OrderFlood& plan) {
  const std::string who = "connection=" + std::to_string(id);
  report("FloodStarted", who + " count=" + std::to_string(plan.count) +
                             (plan.dropAfter > 0 ? " dropAfter=" + std::to_string(plan.dropAfter) : ""));
  int64_t sent = 0;
  for (int64_t n = 1; n <= plan.count && !floodStop_; ++n) {
    if (!sendOn(id, plan.message ? plan.message(n) : ordermsg::floodReport(n, plan.account))) break;
    floodSent_ = ++sent;
    // sent is at least 1 here, so a dropAfter of 0 never matches.
    if (sent == plan.dropAfter) {
      drop(id, plan.abortive);
      break;
    }
  }
  report("FloodEnded", who + " sent=" + std::to_string(sent));
  {
    std::lock_guard lock(floodMutex_);
    flooding_ = false;
  }
  floodEnded_.notify_all();
}

std::optional<int64_t> OrderServer::waitForFloodEnd(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(floodMutex_);
  // Returns at once when no flood is running; nullopt means the timeout passed first.
  if (!floodEnded_.wait_for(lock, timeout, [this] { return !flooding_; })) return std::nullopt;
  return floodSent_.load();
}

void OrderServer::endFlood() {
  floodStop_ = true;
  std::thread ending;
  {
    std::lock_guard lock(floodMutex_);
    // Taken out under the lock but joined outside it: runFlood needs the same mutex to clear
    // flooding_, so a join while holding it would never return.
    ending = std::move(floodThread_);
  }
  if (ending.joinable()) ending.join();
}

}  // namespace testservers
