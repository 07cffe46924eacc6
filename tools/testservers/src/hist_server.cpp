/*
 * Answers history requests written as FIX-like fields, and can be scripted to refuse, garble,
 * delay or cut its replies. On the I/O thread each request is framed, checked against the expected
 * layout, matched to its connection's script and turned into reply bytes. A writer thread per
 * reply then sends them, so a held or slow reply does not block the I/O thread. mutex_ guards the
 * scripts, the writer list and the hold and reply counters, and changed_ announces changes to
 * them. On destruction the writers are joined before the server is stopped.
 */
#include "testservers/hist_server.h"

#include <charconv>
#include <utility>

#include "testservers/sha256_hex.h"

namespace testservers {

namespace {

constexpr size_t kMaxRequest = 2000;
constexpr std::string_view kBegin = "8=FIX.4.2;9=";
const char* const kBodyTags[] = {"55", "561", "562", "563", "565", "566", "567", "568", "581"};

struct Field {
  std::string tag, value;
  size_t end;  // just past its ';'
};

// "8=A;9=5;" gives two fields ending at 4 and 8; the final ";" adds no empty field. A piece
// without "=" becomes a tag with an empty value.
std::vector<Field> split(std::string_view text) {
  std::vector<Field> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t semi = text.find(';', at);
    const std::string_view field = text.substr(at, (semi == std::string_view::npos ? text.size() : semi) - at);
    const size_t eq = field.find('=');
    out.push_back({std::string(field.substr(0, eq)),
                   eq == std::string_view::npos ? std::string() : std::string(field.substr(eq + 1)),
                   semi == std::string_view::npos ? text.size() : semi + 1});
    if (semi == std::string_view::npos) break;
    at = semi + 1;
  }
  return out;
}

template <class T>
bool number(const std::string& text, T& out) {
  // from_chars stops at the first character that does not fit, so the end check refuses "12x". In
  // that case out has already been set to 12.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

uint32_t byteSum(std::string_view bytes) {
  uint32_t sum = 0;
  // The cast matters where char is signed: a byte above 0x7f would otherwise add a negative
  // number.
  for (char c : bytes) sum += static_cast<uint8_t>(c);
  return sum % 256;
}

std::string threeDigits(uint32_t value) {
  // The remainder keeps the text within three digits, so the subtraction below cannot wrap. 7
  // becomes "007".
  std::string s = std::to_string(value % 1000);
  return std::string(3 - s.size(), '0') + s;
}

}  // namespace

namespace {
const HistServerOptions& DefaultHistServerOptions() {
  static const HistServerOptions options;
  return options;
}
}  // namespace

HistServer::HistServer() : HistServer(DefaultHistServerOptions()) {}

HistServer::HistServer(HistServerOptions options)
    : LineServer("history", std::move(options.listen), kMaxRequest, std::move(options.events)),
      accounts_(std::move(options.accounts)),
      data_(std::move(options.data)) {}

HistServer::~HistServer() {
  std::vector<Writer> writers;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // The writers are taken out so that they can be joined without the lock, which write() needs
    // to finish. As stopping_ is set under the same lock, onLine adds none afterwards.
    writers.swap(writers_);
  }
  changed_.notify_all();
  for (auto& w : writers) w.thread.join();
  // Ends the I/O thread while the members its callbacks use still exist; the base destructor would
  // be too late.
  stop();
}

void HistServer::setScripts(std::vector<HistScript> scripts) {
  std::lock_guard lock(mutex_);
  scripts_.clear();
  // Shared ownership lets a running writer keep its script when the list is replaced.
  for (auto& s : scripts) scripts_.push_back(std::make_shared<const HistScript>(std::move(s)));
  // The lookups use scripts_.size() - 1, so the list must never be empty.
  if (scripts_.empty()) scripts_.push_back(std::make_shared<const HistScript>());
}

void HistServer::release() {
  {
    std::lock_guard lock(mutex_);
    // A count, not a flag: each release frees one hold in order, and one made early is kept for a
    // later hold.
    ++released_;
  }
  changed_.notify_all();
}

std::optional<ReceivedHistRequest> HistServer::waitForRequest(size_t n, std::chrono::milliseconds timeout) const {
  return received_.waitFor([](const ReceivedHistRequest&) { return true; }, n, timeout);
}

bool HistServer::waitForHeld(size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // held_ counts every hold reached so far, including those already released.
  return changed_.wait_for(lock, timeout, [&] { return held_ >= n; });
}

bool HistServer::waitForReplies(size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Silent requests and writers ended by a stop are not counted; a reply whose send failed is.
  return changed_.wait_for(lock, timeout, [&] { return replied_ >= n; });
}

void HistServer::onAccepted(ConnId id, const std::string&) {
  std::lock_guard lock(mutex_);
  // Connection 1 takes the first script, and connections beyond the list share the last: with two
  // scripts, connection 5 gets index 1.
  connectionIndex_[id] = std::min(static_cast<size_t>(id - 1), scripts_.size() - 1);
}

std::pair<size_t, size_t> HistServer::frameIn(std::string_view input) const {
  // A request ends with its checksum field, "10=nnn;".
  const size_t checksum = input.find(";10=");
  const size_t end = checksum == std::string_view::npos ? checksum : input.find(';', checksum + 4);
  if (end == std::string_view::npos) return {end, end};
  // Both numbers include the final ";", since check() counts it when it locates the checksum.
  return {end + 1, end + 1};
}

ReceivedHistRequest HistServer::check(ConnId id, std::string_view request) const {
  ReceivedHistRequest r;
  r.connection = id;
  r.raw = std::string(request);
  auto problem = [&](std::string text) { r.problems.push_back(std::move(text)); };
  const std::vector<Field> fields = split(request);
  for (const Field& f : fields) r.fields.emplace(f.tag, f.value);

  const char* const head[] = {"8", "9", "35", "49", "50"};
  if (!request.starts_with(kBegin)) problem("does not begin with " + std::string(kBegin));
  // The code below indexes the fields by position, so a request with fewer than 5 + 9 + 1 = 15
  // cannot be checked further. Other problems are collected without returning.
  if (fields.size() < 5 + std::size(kBodyTags) + 1) {
    problem("has " + std::to_string(fields.size()) + " fields");
    return r;
  }
  for (size_t i = 0; i < 5; ++i)
    if (fields[i].tag != head[i]) problem("field " + std::to_string(i + 1) + " is " + fields[i].tag + ", not " + head[i]);
  for (size_t i = 0; i < std::size(kBodyTags); ++i)
    if (fields[5 + i].tag != kBodyTags[i])
      problem("body field " + std::to_string(i + 1) + " is " + fields[5 + i].tag + ", not " + kBodyTags[i]);
  const Field& last = fields.back();
  if (last.tag != "10" || fields.size() != 5 + std::size(kBodyTags) + 1) problem("10 is not the field after 581");
  if (fields[2].value != "h") problem("35 is " + fields[2].value);

  const size_t bodyStart = fields[4].end;
  // The 2 stands for "=" and ";": "10=123;" takes 2 + 3 + 2 = 7 bytes off the end.
  const size_t checksumStart = request.size() - (last.tag.size() + last.value.size() + 2);
  uint32_t length = 0;
  // Field 9 must equal the bytes after the ";" of field 50 up to the start of field 10.
  if (!number(fields[1].value, length) || length != checksumStart - bodyStart)
    problem("9 is " + fields[1].value + ", the body has " + std::to_string(checksumStart - bodyStart) + " bytes");
  const std::string expected = threeDigits(byteSum(request.substr(0, checksumStart)));
  if (last.value != expected) problem("10 is " + last.value + ", not " + expected);

  auto account = accounts_.find(fields[3].value);
  // Field 50 carries the hash of the password. A refused login is kept apart from the problems
  // because it has its own error code.
  r.loginAccepted = account != accounts_.end() && fields[4].value == sha256Hex(account->second);

  r.query.symbol = r.get("55").value_or("");
  if (r.query.symbol.empty()) problem("55 is empty");
  auto numeric = [&](const char* tag, auto& out) {
    if (!number(r.get(tag).value_or(""), out)) problem(std::string(tag) + " is not a number");
  };
  uint32_t maxRecords = 0, constant = 0;
  numeric("561", r.requestId);
  numeric("562", r.query.kind);
  numeric("563", r.query.period);
  numeric("565", r.query.start);
  numeric("566", r.query.stop);
  numeric("567", maxRecords);
  numeric("568", constant);
  // Read as unsigned but stored as signed: 4294967295 becomes -1, which historyText takes as no
  // limit.
  r.query.maxRecords = static_cast<int32_t>(maxRecords);
  if (constant != 5) problem("568 is not 5");
  if (r.query.kind < 0 || r.query.kind > 5) problem("562 is " + std::to_string(r.query.kind));
  r.program = r.get("581").value_or("");
  return r;
}

std::string HistServer::reply(const HistScript& script, const ReceivedHistRequest& r) const {
  // Raw bytes go out as they are, without a HistoryReply event.
  if (!script.raw.empty()) return script.raw;
  // A scripted error wins, then a refused login, then a malformed request.
  const int32_t error = script.serverError ? *script.serverError
                        : !r.loginAccepted ? kHistInvalidUser
                        : !r.problems.empty() ? kHistInvalidRequest
                                              : 0;
  std::vector<uint8_t> payload;
  uint32_t records = 0;
  // A scripted payload comes before scripted lines, and both are sent even beside an error.
  // Generated history needs error 0.
  if (script.payload) {
    payload = *script.payload;
  } else if (script.lines) {
    records = script.count.value_or(static_cast<uint32_t>(std::count(script.lines->begin(), script.lines->end(), '\n')));
    payload = historyPayload(*script.lines, records);
  } else if (error == 0) {
    const HistText text = historyText(r.query, data_);
    records = script.count.value_or(text.count);
    // Without records the payload stays empty, so field 95 says 0.
    if (text.count > 0) payload = historyPayload(text.lines, records);
  }
  std::string body = "55=" + (r.query.symbol.empty() ? std::string("?") : r.query.symbol) + ";";
  if (script.echoRequestId) body += "561=" + std::to_string(r.requestId) + ";";
  body += "562=" + std::to_string(r.query.kind) + ";571=" + std::to_string(error) + ";95=" +
          std::to_string(script.payloadLength.value_or(static_cast<int32_t>(payload.size()))) + ";";
  // Field 9 counts the body from 55 on, not 35, 49 and 50. The client's own 49 goes back to it in
  // 50.
  std::string out = "8=FIX.4.2;9=" + std::to_string(body.size()) + ";35=H;49=HIST;50=" + r.get("49").value_or("") +
                    ";" + body;
  // The sum covers everything before the checksum field; the payload appended later is in neither
  // the sum nor the length.
  out += "10=" + threeDigits(byteSum(out)) + ";";
  report("HistoryReply", "connection=" + std::to_string(r.connection) + " error=" + std::to_string(error) +
                             " records=" + std::to_string(records) + " bytes=" + std::to_string(payload.size()));
  out.append(payload.begin(), payload.end());
  return out;
}

void HistServer::onLine(ConnId id, std::string_view request) {
  ReceivedHistRequest r = check(id, request);
  report("HistoryRequest", "connection=" + std::to_string(id) + " symbol=" + Quoted(r.query.symbol) +
                               " kind=" + std::to_string(r.query.kind) + " id=" + std::to_string(r.requestId) +
                               " login=" + (r.loginAccepted ? "accepted" : "refused") +
                               " problems=" + std::to_string(r.problems.size()));
  std::shared_ptr<const HistScript> script;
  {
    std::lock_guard lock(mutex_);
    auto it = connectionIndex_.find(id);
    script = scripts_[std::min(it == connectionIndex_.end() ? 0 : it->second, scripts_.size() - 1)];
  }
  std::string bytes = script->silent ? std::string() : reply(*script, r);
  // Recorded before the silent return, so waitForRequest also sees requests that get no answer.
  received_.add(r);
  if (script->silent) return;
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  // Collects finished writers. Joining under the lock is possible because done is set after
  // write() has let go of mutex_.
  std::erase_if(writers_, [](Writer& w) {
    if (!*w.done) return false;
    w.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  writers_.push_back({std::thread([this, id, script, done, bytes = std::move(bytes)]() mutable {
                        write(id, *script, std::move(bytes));
                        *done = true;
                      }),
                      done});
}

void HistServer::write(ConnId id, const HistScript& script, std::string bytes) {
  const size_t end = std::min(bytes.size(), script.closeAfter);
  auto put = [&](size_t from, size_t to) {
    // An empty range succeeds without sending; a trickled reply goes out one byte per send.
    if (!script.trickle) return from >= to || send(id, std::string_view(bytes).substr(from, to - from));
    for (size_t i = from; i < to; ++i)
      if (!send(id, std::string_view(bytes).substr(i, 1))) return false;
    return true;
  };
  size_t done = 0;
  bool open = true;
  // The offsets must ascend. With holds at 10 and 20 and an end of 30, it sends 0 to 10, waits,
  // sends 10 to 20, waits, and sends the rest.
  for (size_t at : script.holdAt) {
    if (at >= end || !open) break;
    open = put(done, at);
    done = at;
    std::unique_lock lock(mutex_);
    // The first hold gets number 0 and goes on once released_ is 1.
    const size_t mine = held_++;
    changed_.notify_all();
    changed_.wait(lock, [&] { return stopping_ || released_ > mine; });
    if (stopping_) return;
  }
  if (open) open = put(done, end);
  if (open && script.closeAfter != std::string::npos) close(id, false);
  {
    std::lock_guard lock(mutex_);
    ++replied_;
  }
  changed_.notify_all();
}

}  // namespace testservers
