#include "testservers/admin_server.h"

#include <algorithm>

#include "testservers/sha256_hex.h"

namespace testservers {

namespace {

// Far beyond what the client may send, so that an over-long line shows.
constexpr size_t kMaxLine = 64 * 1024;

std::vector<std::string> splitFields(std::string_view text) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    fields.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

template <class T>
bool contains(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

namespace {
const AdminServerOptions& DefaultAdminServerOptions() {
  static const AdminServerOptions options;
  return options;
}
}  // namespace

AdminServer::AdminServer() : AdminServer(DefaultAdminServerOptions()) {}

AdminServer::AdminServer(AdminServerOptions options)
    : LineServer("admin", std::move(options.listen), kMaxLine, std::move(options.events)),
      user_(std::move(options.user)),
      digest_(sha256Hex(options.password)) {}

AdminServer::~AdminServer() { stop(); }

void AdminServer::setScripts(std::vector<AdminScript> scripts) {
  std::lock_guard lock(mutex_);
  scripts_ = scripts.empty() ? std::vector<AdminScript>{AdminScript{}} : std::move(scripts);
}

AdminScript AdminServer::scriptFor(ConnId id) const {
  std::lock_guard lock(mutex_);
  return scripts_[std::min(static_cast<size_t>(id - 1), scripts_.size() - 1)];
}

bool AdminServer::sendBytes(std::string_view bytes, int32_t connection) {
  const int32_t id = resolve(connection);
  const bool sent = id != 0 && LineServer::send(id, bytes);
  report(sent ? "Sent" : "NotSent", "connection=" + std::to_string(id) + " bytes=" + std::to_string(bytes.size()));
  return sent;
}

void AdminServer::drop(int32_t connection) {
  if (const int32_t id = resolve(connection); id != 0) close(id, false);
}

size_t AdminServer::count(std::string_view command) const {
  return received_.count([command](const AdminLine& l) { return l.command() == command; });
}

std::optional<AdminLine> AdminServer::waitForLine(std::string_view command, size_t n,
                                                  std::chrono::milliseconds timeout) const {
  return received_.waitFor([command](const AdminLine& l) { return l.command() == command; }, n, timeout);
}

std::optional<AdminLine> AdminServer::waitForText(std::string_view text, std::chrono::milliseconds timeout) const {
  return received_.waitFor([text](const AdminLine& l) { return l.text == text; }, 1, timeout);
}

void AdminServer::onAccepted(ConnId id, const std::string& peer) {
  report("Accepted", "connection=" + std::to_string(id) + " peer=" + peer);
}

void AdminServer::onLine(ConnId id, std::string_view line) {
  AdminLine record;
  record.connection = id;
  record.crlf = !line.empty() && line.back() == '\r';
  record.text = std::string(record.crlf ? line.substr(0, line.size() - 1) : line);
  record.fields = splitFields(record.text);
  bool first, accepted = false;
  {
    std::lock_guard lock(mutex_);
    first = !contains(greeted_, id);
    if (first) greeted_.push_back(id);
    record.loggedIn = contains(loggedIn_, id);
    if (first && record.command() == "LOGIN") {
      accepted = record.crlf && record.fields.size() == 3 && record.fields[1] == user_ && record.fields[2] == digest_;
      if (accepted) loggedIn_.push_back(id);
    }
  }
  const std::string connection = "connection=" + std::to_string(id);
  report("Line", connection + " command=" + Quoted(record.command()));
  // Answered before it is recorded: a test that has seen the line can tell
  // at once whether an answer went out.
  if (!first && record.text == "HB") {
    const AdminScript script = scriptFor(id);
    if (script.answerHeartbeats) LineServer::send(id, script.heartbeatAnswer + "\r\n");
  }
  received_.add(record);
  if (!first) return;
  if (accepted) {
    report("LoginAccepted", connection + " user=" + Quoted(user_));
  } else {
    report("LoginRefused", connection + (record.command() == "LOGIN" ? "" : " reason=\"no LOGIN first\""));
    close(id, false);
  }
}

}  // namespace testservers
