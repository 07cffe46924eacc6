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

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string conn(int32_t id) { return "connection=" + std::to_string(id); }

}  // namespace

std::string orderPasswordDigest(std::string_view password) { return sha256Hex(password); }

FixMessage ordermsg::accountListEnd() { return FixMessage("t").add(1, "CLIENTLOADED"); }

OrderServer::OrderServer(OrderServerOptions options)
    : LineServer("orders", std::move(options.listen), kMaxFixLine, std::move(options.events)),
      user_(std::move(options.user)),
      digest_(orderPasswordDigest(options.password)),
      target_(std::move(options.target)),
      clockTolerance_(options.clockTolerance) {}

OrderServer::~OrderServer() { stop(); }

void OrderServer::setScripts(std::vector<OrderScript> scripts) {
  // A message that cannot be encoded throws here, on the caller's thread.
  for (const OrderScript& s : scripts)
    for (const FixMessage& m : s.afterLogon) encodeFix(m, FixHeader{target_, user_, 1, {}});
  std::lock_guard lock(mutex_);
  scripts_ = scripts.empty() ? std::vector<OrderScript>{OrderScript{}} : std::move(scripts);
}

OrderScript OrderServer::scriptFor(ConnId id) const {
  std::lock_guard lock(mutex_);
  size_t index = std::min(static_cast<size_t>(id - 1), scripts_.size() - 1);
  return scripts_[index];
}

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
  ++it->second.ownSeq;
  return true;
}

bool OrderServer::send(const FixMessage& message, int32_t connection) {
  encodeFix(message, FixHeader{target_, user_, 1, {}});  // throws for a message that cannot go out
  int32_t id = resolve(connection);
  bool sent = id != 0 && sendOn(id, message);
  report(sent ? "Sent" : "NotSent", "type=" + message.type() + " " + conn(id));
  return sent;
}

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

std::string OrderServer::summary() const {
  std::string out;
  for (const ReceivedFix& r : received_.all())
    out += (out.empty() ? "" : " ") + std::to_string(r.connection) + ":" + (r.type.empty() ? "?" : r.type);
  return out.empty() ? "nothing received" : out;
}

void OrderServer::onAccepted(ConnId id, const std::string&) {
  {
    std::lock_guard lock(mutex_);
    sessions_[id] = Session{};
  }
  OrderScript script = scriptFor(id);
  if (script.stopListening) stopListening();
  if (script.refuseConnection) {
    report("Refused", conn(id));
    close(id, true);
  }
}

void OrderServer::onClosed(ConnId id) {
  std::lock_guard lock(mutex_);
  sessions_.erase(id);
}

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
      ++s.expectedSeq;
    } else {
      if (*seq != s.expectedSeq)
        problems.push_back("34 is " + *seqText + ", expected " + std::to_string(s.expectedSeq));
      s.expectedSeq = *seq + 1;
    }
    if (r.type == "A" && s.loggedOn) problems.push_back("a second logon on the connection");
    if (r.type != "A" && r.type != "1" && !s.loggedOn)
      problems.push_back("35=" + r.type + " before the logon was accepted");
  }

  auto now = std::chrono::system_clock::now();
  for (int32_t tag : {fixtag::SendingTime, fixtag::TransactTime}) {
    std::optional<std::string> text = m.get(tag);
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
    problems.push_back(upper(*digest) == digest_ ? "554 is not in upper-case hexadecimal"
                                                 : "554 is not the SHA-256 of the password");
  }
  r.logonAccepted = r.type == "A" && problems.empty();
}

void OrderServer::onLine(ConnId id, std::string_view line) {
  ReceivedFix r;
  r.connection = id;
  r.line = std::string(line);
  r.message = parseFix(line);
  r.type = r.message.type();
  r.problems = r.message.problems;
  check(id, r);
  for (const std::string& p : r.problems)
    report("MessageMalformed", conn(id) + " type=" + (r.type.empty() ? "?" : r.type) + " problem=" + Quoted(p));
  received_.add(r);
  answer(id, r);
}

void OrderServer::answer(ConnId id, const ReceivedFix& r) {
  OrderScript script = scriptFor(id);
  const std::string user = r.get(fixtag::SenderCompID).value_or("");
  if (r.type == "A") {
    const std::string who = "user=" + user + " " + conn(id);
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
      report("LogonRefused", who + " reason=" + Quoted(r.problems.empty() ? "?" : r.problems.front()));
      sendOn(id, FixMessage("5").add(fixtag::Text, kBadCredentials));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      sessions_[id].loggedOn = true;
    }
    report("LogonAccepted", who);
    FixMessage ack("A");
    if (!script.serverVersion.empty()) ack.add(fixtag::ServerVersion, script.serverVersion);
    sendOn(id, ack);
    for (const FixMessage& m : script.afterLogon) sendOn(id, m);
    return;
  }
  if (r.type == "1") {
    report("TestRequest", conn(id) + (script.answerTestRequests ? "" : " answered=no"));
    if (!script.answerTestRequests) return;
    FixMessage heartbeat("0");
    if (auto reqId = r.get(fixtag::TestReqID)) heartbeat.add(fixtag::TestReqID, *reqId);
    sendOn(id, heartbeat);
    return;
  }
  report("Received", "type=" + (r.type.empty() ? std::string("?") : r.type) + " user=" + user + " " + conn(id));
  if (!script.respond) return;
  for (const FixMessage& m : script.respond(r))
    if (sendOn(id, m)) report("Sent", "type=" + m.type() + " " + conn(id));
}

}  // namespace testservers
