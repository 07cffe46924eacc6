/*
 * Plays the server end of a FIX order connection for tests, one script for each connection. A
 * received line is parsed, checked, recorded in received_ and then answered; new, cancel and
 * replace orders also pass through the desk while it is active and the connection is logged on.
 * Outgoing messages go through sendOn, which gives them the connection's next sequence number,
 * except for raw bytes. Sessions, scripts and the last subscription of each account are shared by
 * the callers' threads and the I/O thread under mutex_. sendOn takes that lock itself, so its
 * callers let go of it first.
 */
#include "testservers/order_server.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "parse_whole.h"
#include "testservers/sha256_hex.h"

namespace testservers {

namespace {

// Order messages are short; anything near this is a fault of the sender.
constexpr size_t kMaxFixLine = 64 * 1024;

const char* const kBadCredentials = "Invalid user name or password.";

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char above 127 can be.
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string conn(int32_t id) { return "connection=" + std::to_string(id); }

}  // namespace

std::string orderPasswordDigest(std::string_view password) { return sha256Hex(password); }

namespace {
const OrderServerOptions& DefaultOrderServerOptions() {
  // A function-local static is built once, on first use, even when several threads construct
  // servers at the same time.
  static const OrderServerOptions options;
  return options;
}
}  // namespace

// The target constructor takes its options by value, so it moves from a copy and the shared
// defaults stay intact for the next server.
OrderServer::OrderServer() : OrderServer(DefaultOrderServerOptions()) {}

// Only the digest of the password is kept, in the form in which check compares it. The two desk
// callbacks capture this: the desk's messages go out through sendToClient and its events through
// report, so the desk depends on the server staying at its address.
OrderServer::OrderServer(OrderServerOptions options)
    : LineServer("orders", std::move(options.listen), kMaxFixLine, std::move(options.events)),
      user_(std::move(options.user)),
      digest_(orderPasswordDigest(options.password)),
      target_(std::move(options.target)),
      clockTolerance_(options.clockTolerance),
      clientClock_(std::move(options.clientClock)),
      desk_([this](const FixMessage& m) { return sendToClient(m); },
            [this](const std::string& event, const std::string& details) { report(event, details); }) {
  if (options.orders) desk_.setPolicy(*options.orders);
  // Auto-fill watches the prices; without it a tick costs one lock.
  setTickInterval(std::chrono::milliseconds(200));
}

// The flood first: it sends on the connections that stop closes.
OrderServer::~OrderServer() {
  endFlood();
  // Stopping belongs here and not only in the base class, because the handlers use sessions_,
  // scripts_ and desk_, which are gone once this destructor has finished.
  stop();
}

// Validates all scripts first and replaces scripts_ last, so a throw leaves the scripts in force
// as they were. The trial encoding uses sequence number 1 and its result is thrown away.
void OrderServer::setScripts(std::vector<OrderScript> scripts) {
  // A message that cannot be encoded, or stored activity whose journal
  // position is no number, throws here, on the caller's thread.
  auto encodable = [this](const FixMessage& m) { encodeFix(m, FixHeader{target_, user_, 1, {}}); };
  for (const OrderScript& s : scripts) {
    for (const FixMessage& m : s.afterLogon) encodable(m);
    // A script without an account list is treated as one with an empty list. value_or returns a
    // copy, which the range-for keeps alive for the whole loop.
    for (const OrderAccount& a : s.accounts.value_or(std::vector<OrderAccount>{})) {
      encodable(ordermsg::accountRecord(a));
      for (const OrderPosition& p : a.positions) encodable(ordermsg::position(a.wireKey(), p));
      int64_t last = 0;
      for (const FixMessage& m : a.activity) {
        encodable(m);
        std::optional<std::string> id = m.get(fixtag::ExecID);
        std::optional<int64_t> n = id ? parseWhole<int64_t>(*id) : std::nullopt;
        // A message without 17 is allowed and counts as position 0; only a 17 that is present and
        // not wholly a number, such as '12a', is rejected.
        if (id && !n)
          throw std::invalid_argument("stored activity of " + a.key() + " has 17 '" + *id + "', not a number");
        // Keeps the highest position and not the last one read: messages with 3, 9, none and 4
        // give 9, which the desk is then told.
        last = std::max(last, n.value_or(0));
      }
      desk_.noteStoredActivity(a.wireKey(), last);
      desk_.notePositions(a.wireKey(), a.positions);
    }
  }
  std::vector<ScriptPtr> shared;
  // The scripts are shared and const, so a handler that holds a pointer can finish with its script
  // after another call has replaced the list.
  for (OrderScript& s : scripts) shared.push_back(std::make_shared<const OrderScript>(std::move(s)));
  // The list must hold at least one script, because scriptFor subtracts 1 from its size, which
  // would wrap around at zero.
  if (shared.empty()) shared.push_back(std::make_shared<const OrderScript>());
  std::lock_guard lock(mutex_);
  scripts_ = std::move(shared);
}

// Connections past the end of the list repeat the last script: with two scripts, connections 1, 2
// and 5 get indexes 0, 1 and 1. The lookup is made afresh on each call, so a new list also applies
// to connections already open.
OrderServer::ScriptPtr OrderServer::scriptFor(ConnId id) const {
  std::lock_guard lock(mutex_);
  size_t index = std::min(static_cast<size_t>(id - 1), scripts_.size() - 1);
  return scripts_[index];
}

// Encoding, sending and counting happen under one lock, so two threads cannot use the same
// sequence number or put their messages on the line in the wrong order. Returns false for a
// connection without a session, a message that cannot be encoded, or a failed send.
bool OrderServer::sendOn(ConnId id, const FixMessage& message) {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return false;
  std::string bytes;
  try {
    bytes = encodeFix(message, FixHeader{target_, user_, it->second.ownSeq, {}});
  } catch (const std::invalid_argument& e) {
    report("NotSent", "type=" + Quoted(message.type()) + " " + conn(id) + " reason=" + Quoted(e.what()));
    return false;
  }
  if (!LineServer::send(id, bytes)) return false;
  // The number is used up only by a message that went out. If number 5 fails to encode or send,
  // the next message is number 5 again and the client sees no gap.
  ++it->second.ownSeq;
  return true;
}

// Uses find and not the index operator, so asking about a closed connection does not create a
// session for it.
bool OrderServer::loggedOn(ConnId id) const {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(id);
  return it != sessions_.end() && it->second.loggedOn;
}

// Delivers the desk's messages. If several sessions are logged on, the last one met in sessions_
// wins; 0 means there is none and yields false. The lock ends with the inner block because sendOn
// takes it again.
bool OrderServer::sendToClient(const FixMessage& message) {
  ConnId id = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [conn, session] : sessions_)
      if (session.loggedOn) id = conn;
  }
  return id != 0 && sendOn(id, message);
}

void OrderServer::onTick() { desk_.matchNow(); }

bool OrderServer::send(const FixMessage& message, int32_t connection) {
  // Without this trial a bad message would only make sendOn return false; here the caller gets the
  // exception, even when no connection is open.
  encodeFix(message, FixHeader{target_, user_, 1, {}});  // throws for a message that cannot go out
  int32_t id = resolve(connection);
  bool sent = id != 0 && sendOn(id, message);
  report(sent ? "Sent" : "NotSent", "type=" + message.type() + " " + conn(id));
  return sent;
}

// Sends the bytes as given, without the encoder and without advancing ownSeq, so a numbered
// message in them does not change the number sendOn uses next. The event counts the added newline:
// 'abc' is reported as 4 bytes.
bool OrderServer::sendRaw(std::string_view bytes, int32_t connection) {
  std::string text(bytes);
  if (text.empty() || text.back() != '\n') text += '\n';
  int32_t id = resolve(connection);
  bool sent = id != 0 && LineServer::send(id, text);
  report(sent ? "SentRaw" : "NotSent", "bytes=" + std::to_string(text.size()) + " " + conn(id));
  return sent;
}

void OrderServer::drop(int32_t connection, bool abortive) {
  int32_t id = resolve(connection);
  if (id == 0) return;
  report("Dropping", conn(id) + (abortive ? " abortive=yes" : ""));
  close(id, abortive);
}

size_t OrderServer::count(std::string_view type) const {
  return received_.count([type](const ReceivedFix& r) { return r.type == type; });
}

std::optional<ReceivedFix> OrderServer::waitForMessage(std::string_view type, size_t n,
                                                       std::chrono::milliseconds timeout) const {
  std::string wanted(type);
  return received_.waitFor([&wanted](const ReceivedFix& r) { return r.type == wanted; }, n, timeout);
}

// Reads the requests out of the recorded messages on each call, in the order they arrived;
// messages that activityRequest does not accept are passed over.
std::vector<ActivityRequest> OrderServer::activityRequests() const {
  std::vector<ActivityRequest> out;
  for (const ReceivedFix& r : received_.all())
    if (auto request = activityRequest(r)) out.push_back(std::move(*request));
  return out;
}

std::optional<ActivityRequest> OrderServer::waitForActivityRequest(std::string_view key, size_t n,
                                                                   std::chrono::milliseconds timeout) const {
  // The caller's key is converted once to the form the client sends, since the requests are
  // matched by that form.
  const std::string wanted = wireKeyOf(key);
  auto found = received_.waitFor(
      [&wanted](const ReceivedFix& r) {
        auto request = activityRequest(r);
        return request && request->wireKey == wanted;
      },
      n, timeout);
  if (!found) return std::nullopt;
  return activityRequest(*found);
}

// Numbers the messages from 1 across all connections, and messages without problems count too. If
// connection 2 sends its first message after four on connection 1, a problem in it is listed under
// message 5.
std::vector<std::string> OrderServer::problems() const {
  std::vector<std::string> out;
  size_t index = 0;
  for (const ReceivedFix& r : received_.all()) {
    ++index;
    for (const std::string& p : r.problems)
      out.push_back("connection " + std::to_string(r.connection) + " message " + std::to_string(index) + " (" +
                    r.type + "): " + p);
  }
  return out;
}

// Gives a compact trace for failure texts, such as '1:A 1:D 2:?', where the question mark stands
// for a message without a type.
std::string OrderServer::summary() const {
  std::string out;
  for (const ReceivedFix& r : received_.all())
    out += (out.empty() ? "" : " ") + std::to_string(r.connection) + ":" + (r.type.empty() ? "?" : r.type);
  return out.empty() ? "nothing received" : out;
}

void OrderServer::onAccepted(ConnId id, const std::string&) {
  {
    std::lock_guard lock(mutex_);
    // The session must exist before anything is sent, as sendOn refuses a connection it cannot
    // find here.
    sessions_[id] = Session{};
  }
  ScriptPtr script = scriptFor(id);
  // Takes effect before the refusal below, so a script can ask for both: no more connections, and
  // this one closed.
  if (script->stopListening) stopListening();
  if (script->refuseConnection) {
    report("Refused", conn(id));
    close(id, true);
  }
}

void OrderServer::onClosed(ConnId id) {
  std::lock_guard lock(mutex_);
  // Only the session goes. lastSubscription_ is kept, so a stale answer on a later connection can
  // carry a subscription from an earlier one.
  sessions_.erase(id);
}

// Adds to the problems the parser has already put into r, and goes on after each one, so a single
// message can show several faults. It also updates the session's sequence state, so it must run
// exactly once for each message.
void OrderServer::check(ConnId id, ReceivedFix& r) {
  std::vector<std::string>& problems = r.problems;
  const ParsedFix& m = r.message;
  auto one = [&](int32_t tag, const std::string& expected) {
    std::optional<std::string> got = m.get(tag);
    if (!got)
      problems.push_back("no " + std::to_string(tag));
    else if (*got != expected)
      problems.push_back(std::to_string(tag) + " is '" + *got + "', expected '" + expected + "'");
    if (m.countOf(tag) > 1) problems.push_back(std::to_string(tag) + " appears more than once");
  };
  one(fixtag::SenderCompID, user_);
  one(fixtag::TargetCompID, target_);

  {
    std::lock_guard lock(mutex_);
    Session& s = sessions_[id];
    ++s.messages;
    std::optional<std::string> seqText = m.get(fixtag::MsgSeqNum);
    std::optional<int32_t> seq = seqText ? parseWhole<int32_t>(*seqText) : std::nullopt;
    if (!seq) {
      problems.push_back(seqText ? "34 is '" + *seqText + "', not a number" : "no 34");
      // A message without a readable number still takes up one place, so the next correct message
      // is not reported as well.
      ++s.expectedSeq;
    } else {
      if (*seq != s.expectedSeq)
        problems.push_back("34 is " + *seqText + ", expected " + std::to_string(s.expectedSeq));
      // Follows the number received and not the one expected. If 4 was expected and 7 arrives,
      // that is one problem and the next message should be 8.
      s.expectedSeq = *seq + 1;
    }
    if (r.type == "A" && s.loggedOn) problems.push_back("a second logon on the connection");
    // Logons and test requests are the two types allowed before the logon is accepted; answer
    // replies to a test request in either state.
    if (r.type != "A" && r.type != "1" && !s.loggedOn)
      problems.push_back("35=" + r.type + " before the logon was accepted");
  }

  const auto now = clientClock_ ? clientClock_() : std::chrono::system_clock::now();
  for (int32_t tag : {fixtag::SendingTime, fixtag::TransactTime}) {
    std::optional<std::string> text = m.get(tag);
    // A message without one of these times is accepted; only a time that is present is checked.
    if (!text) continue;
    auto t = parseFixUtcTime(*text);
    if (!t)
      problems.push_back(std::to_string(tag) + " is '" + *text + "', not a UTC timestamp");
    else if (clockTolerance_.count() > 0 && (*t > now + clockTolerance_ || *t < now - clockTolerance_))
      problems.push_back(std::to_string(tag) + " is '" + *text + "', not the UTC time " + fixUtcTime(now));
  }

  // The digest itself never goes into a problem text or event line.
  std::optional<std::string> digest = m.get(fixtag::Password);
  if (r.type != "A") {
    if (digest) problems.push_back("554 outside the logon");
  } else if (!digest) {
    problems.push_back("no 554");
  } else if (*digest != digest_) {
    // Comparing again in upper case tells a right digest in the wrong letter case from a wrong
    // one; both refuse the logon.
    problems.push_back(upper(*digest) == digest_ ? "554 is not in upper-case hexadecimal"
                                                 : "554 is not the SHA-256 of the password");
  }
  // Must follow all the checks above: one problem of any kind, including a parser fault or a wrong
  // sequence number, refuses the logon.
  r.logonAccepted = r.type == "A" && problems.empty();
  if (r.type == "t") checkActivityRequest(*scriptFor(id), r);
}

// Without an account list in the script there is nothing to compare with, so the request passes
// unchecked.
void OrderServer::checkActivityRequest(const OrderScript& script, ReceivedFix& r) const {
  if (!script.accounts) return;
  std::vector<std::string>& problems = r.problems;
  std::optional<std::string> account = r.get(fixtag::Account);
  std::optional<std::string> from = r.get(fixtag::ExecID);
  std::optional<std::string> subscription = r.get(fixtag::SubscriptionID);
  if (!account) {
    problems.push_back("an activity request without 1");
  } else {
    const auto& list = *script.accounts;
    if (std::none_of(list.begin(), list.end(), [&](const OrderAccount& a) { return a.wireKey() == *account; }))
      problems.push_back("an activity request for '" + *account + "', an account the script does not hold");
  }
  if (!from)
    problems.push_back("an activity request without 17");
  else if (std::optional<int64_t> n = parseWhole<int64_t>(*from); !n || *n < 1)
    problems.push_back("17 is '" + *from + "', not a journal position");
  if (!subscription) problems.push_back("an activity request without 10056");
}

// Reads script.accounts without testing it, so callers must make sure that it is set, as answer
// does.
void OrderServer::answerActivity(ConnId id, const OrderScript& script, const ReceivedFix& r) {
  std::optional<ActivityRequest> request = activityRequest(r);
  if (!request) return;
  const std::vector<OrderAccount>& list = *script.accounts;
  auto account = std::find_if(list.begin(), list.end(), [&](const OrderAccount& a) { return a.wireKey() == request->wireKey; });
  if (account == list.end()) return;
  const std::string key = account->key();
  size_t index = 0;
  std::string older;
  {
    std::lock_guard lock(mutex_);
    // Counts the requests for each account on this connection from 0. The post-increment gives
    // this request the old count, which picks its answer below.
    index = sessions_[id].activityRequests[key]++;
    auto it = lastSubscription_.find(key);
    // Picks the subscription a stale answer will carry: the one last used for the account, or
    // '0-0' if there was none or the client repeats the same one.
    older = it == lastSubscription_.end() || it->second == request->subscription ? "0-0" : it->second;
    lastSubscription_[key] = request->subscription;
  }
  const ActivityAnswer answer =
      account->answers.empty() ? ActivityAnswer{} : account->answers[std::min(index, account->answers.size() - 1)];
  const std::string who = conn(id) + " account=" + request->wireKey;
  report("ActivityRequest", who + " from=" + std::to_string(request->from) + " subscription=" + request->subscription);

  // The desk's reports follow the script's stored activity; no report goes
  // out while the answer is sent.
  desk_.withActivity(key, [&](const std::vector<FixMessage>& live) {
    // The live messages are added to a copy, because the script is shared and its stored activity
    // must stay the same for later requests.
    OrderAccount day = *account;
    day.activity.insert(day.activity.end(), live.begin(), live.end());
    sendActivity(id, day, *request, answer, older, who);
  });
}

void OrderServer::sendActivity(ConnId id, const OrderAccount& account, const ActivityRequest& request,
                               const ActivityAnswer& answer, const std::string& older, const std::string& who) {
  // A stale answer leaves out the positions and is a dump whatever reply the script names; the
  // real answer below uses the full account.
  OrderAccount withoutPositions = account;
  withoutPositions.positions.clear();
  auto sendAll = [&](const std::vector<FixMessage>& messages, const char* reply) {
    size_t sent = 0;
    // Counts the messages that went out, so the event shows fewer than were built when the
    // connection closes midway.
    for (const FixMessage& m : messages) sent += sendOn(id, m) ? 1 : 0;
    report("ActivityAnswer", who + " reply=" + reply + " messages=" + std::to_string(sent));
  };
  auto stale = [&] { sendAll(activityAnswer(withoutPositions, request.from, older, ActivityReply::Dump), "stale"); };
  // Indexed by the value of ActivityReply, so the names must keep that enumeration's order and a
  // new value needs a name here.
  static const char* const kReplyNames[] = {"dump", "unavailable", "ignore"};
  if (answer.stale == StaleReply::Before) stale();
  sendAll(activityAnswer(account, request.from, request.subscription, answer.reply),
          kReplyNames[static_cast<int>(answer.reply)]);
  if (answer.stale == StaleReply::After) stale();
}

// Checks come before recording, so a stored message carries its full list of problems. Recording
// comes before the answer, so a test woken by waitForMessage may run before the reply has been
// sent.
void OrderServer::onLine(ConnId id, std::string_view line) {
  ReceivedFix r;
  r.connection = id;
  r.line = std::string(line);
  r.message = parseFix(line);
  r.type = r.message.type();
  r.problems = r.message.problems;
  check(id, r);
  // Evaluated once, before the message is recorded, so the fault check and the request below agree
  // on whether the desk takes part.
  const bool forDesk = (r.type == "D" || r.type == "F" || r.type == "G") && desk_.active() && loggedOn(id);
  if (forDesk)
    for (std::string& fault : desk_.allFaults(r)) r.problems.push_back(std::move(fault));
  for (const std::string& p : r.problems)
    report("MessageMalformed", conn(id) + " type=" + (r.type.empty() ? "?" : r.type) + " problem=" + Quoted(p));
  received_.add(r);
  // The desk acts first; messages from the script's respond function follow in answer.
  if (forDesk) desk_.onRequest(r);
  answer(id, r);
}

void OrderServer::answer(ConnId id, const ReceivedFix& r) {
  // Holding the pointer keeps the script alive to the end of the function, even if setScripts
  // replaces the list meanwhile.
  ScriptPtr scriptPtr = scriptFor(id);
  const OrderScript& script = *scriptPtr;
  const std::string user = r.get(fixtag::SenderCompID).value_or("");
  if (r.type == "A") {
    const std::string who = "user=" + user + " " + conn(id);
    // The script decides before the credentials do: Ignore, Drop and Refuse apply to a correct
    // logon too, and only Accept goes on to the result of check.
    switch (script.logon) {
      case LogonReply::Ignore:
        report("LogonIgnored", who);
        return;
      case LogonReply::Drop:
        report("LogonDropped", who);
        close(id, false);
        return;
      case LogonReply::Refuse:
        report("LogonRefused", who + " reason=script");
        sendOn(id, FixMessage("5").add(fixtag::Text, script.refuseText));
        if (script.closeAfterRefusal) close(id, false);
        return;
      case LogonReply::Accept:
        break;
    }
    if (!r.logonAccepted) {
      // The first problem goes into the event only; the client gets the same text whatever was
      // wrong. The connection stays open, so the client can try again on it.
      report("LogonRefused", who + " reason=" + Quoted(r.problems.empty() ? "?" : r.problems.front()));
      sendOn(id, FixMessage("5").add(fixtag::Text, kBadCredentials));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      // From here on sendToClient can choose this connection and onLine passes its orders to the
      // desk.
      sessions_[id].loggedOn = true;
    }
    report("LogonAccepted", who);
    FixMessage ack("A");
    if (!script.serverVersion.empty()) ack.add(fixtag::ServerVersion, script.serverVersion);
    sendOn(id, ack);
    for (const FixMessage& m : script.afterLogon) sendOn(id, m);
    // An empty list still sends the end marker, so the client learns that it has no accounts; an
    // absent list sends neither records nor marker.
    if (script.accounts) {
      for (const OrderAccount& a : *script.accounts) sendOn(id, ordermsg::accountRecord(a));
      sendOn(id, ordermsg::accountListEnd());
      report("AccountListSent", conn(id) + " accounts=" + std::to_string(script.accounts->size()));
    }
    if (script.flood) flood(*script.flood, id);
    return;
  }
  if (r.type == "1") {
    report("TestRequest", conn(id) + (script.answerTestRequests ? "" : " answered=no"));
    if (!script.answerTestRequests) return;
    FixMessage heartbeat("0");
    // The identifier is echoed when there is one, which lets the client match the heartbeat to its
    // request.
    if (auto reqId = r.get(fixtag::TestReqID)) heartbeat.add(fixtag::TestReqID, *reqId);
    sendOn(id, heartbeat);
    return;
  }
  report("Received", "type=" + (r.type.empty() ? std::string("?") : r.type) + " user=" + user + " " + conn(id));
  if (r.type == "t" && script.accounts) answerActivity(id, script, r);
  if (!script.respond) return;
  for (const FixMessage& m : script.respond(r))
    if (sendOn(id, m)) report("Sent", "type=" + m.type() + " " + conn(id));
}

}  // namespace testservers
