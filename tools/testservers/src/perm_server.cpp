/*
 * Plays the permission server for tests: it checks logins, hands out the preferences and hot keys
 * it holds, stores what clients save and answers imports of another user's settings. onLine
 * decodes and records each line, then passes it on by type, with the connection's script deciding
 * how to reply. A login must be accepted first, because saves and imports look up the user it
 * registered. mutex_ guards the scripts, while heldMutex_ guards the held documents and the
 * logged-in users; replies are sent after either lock is released.
 */
#include "testservers/perm_server.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace testservers {

namespace {

// Permission messages carry whole XML documents.
constexpr size_t kMaxLine = 16 * 1024 * 1024;

// The order counts as well as the members, since checkLogin compares the whole list with the
// fields as received.
const std::vector<int32_t> kLoginFields{permfid::User,       permfid::Password,           permfid::HostProgramVersion,
                                        permfid::HostId,     permfid::HostVersion,        permfid::SymbolDataChecksum,
                                        permfid::PrefsChecksum};

std::string fidList(const std::vector<int32_t>& fids) {
  std::string out;
  for (int32_t f : fids) out += (out.empty() ? "" : ",") + std::to_string(f);
  return out;
}

// Makes a document ready to be held, or throws if it is empty or cannot be encoded. The checksum
// belongs to the document as given, before its semicolons are protected.
HeldPrefs sendable(const std::string& user, std::string document) {
  if (document.empty()) throw std::invalid_argument("the preferences of " + user + " are empty");
  // Throws, here on the caller's thread, for a document no line can carry.
  encodeNative(NativeMessage('G').set(permfid::PrefsXml, protectSemicolons(document)));
  // Computed before the return statement because the move there empties the document.
  const uint32_t checksum = prefsDocumentChecksum(document);
  return HeldPrefs{std::move(document), checksum};
}

std::map<std::string, HeldPrefs> heldFrom(const std::map<std::string, std::string>& documents) {
  std::map<std::string, HeldPrefs> held;
  for (const auto& [user, document] : documents) held[user] = sendable(user, document);
  return held;
}

}  // namespace

// One unusable preferences document makes the whole construction throw, through heldFrom. Without
// a key in the options a new pair is generated, so clients must then encrypt with that server's
// own key.
PermServer::PermServer(PermServerOptions options)
    : LineServer("perms", std::move(options.listen), kMaxLine, std::move(options.events)),
      key_(options.key ? *options.key : TestKeyPair::generate()),
      accounts_(std::move(options.accounts)),
      prefs_(heldFrom(options.prefs)),
      hotKeys_(std::move(options.hotKeys)) {}

// Stops while the members still exist, since the handlers read the scripts, the accounts and the
// held documents.
PermServer::~PermServer() { stop(); }

void PermServer::setScripts(std::vector<ConnectionScript> scripts) {
  // Encoding throws here, on the caller's thread, for a message that cannot
  // be sent, rather than later on the I/O thread.
  for (const ConnectionScript& s : scripts) {
    for (const NativeMessage& m : s.beforeAnswer) encodeNative(m);
    encodeNative(s.acknowledgement);
    encodeNative(s.denial);
  }
  std::lock_guard lock(mutex_);
  // An empty list becomes one default script, because scriptFor subtracts 1 from the size. The
  // swap comes after all the encoding, so a throw leaves the old scripts in force.
  scripts_ = scripts.empty() ? std::vector<ConnectionScript>{ConnectionScript{}} : std::move(scripts);
}

// Returns a copy, which answerLogin relies on to alter the acknowledgement for one login. With
// three scripts, connection 4 and later ones repeat the third.
ConnectionScript PermServer::scriptFor(ConnId id) const {
  std::lock_guard lock(mutex_);
  size_t index = std::min(static_cast<size_t>(id - 1), scripts_.size() - 1);
  return scripts_[index];
}

bool PermServer::sendMessage(const NativeMessage& message, int32_t connection) {
  // Encoding comes before the connection is looked up, so a bad message throws even when nobody is
  // connected.
  std::string line = encodeNative(message);
  int32_t id = resolve(connection);
  bool sent = id != 0 && LineServer::send(id, line);
  report(sent ? "Sent" : "NotSent", std::string("type=") + message.type() + " connection=" + std::to_string(id));
  return sent;
}

// Sends the text without encoding or checking it, adding a newline only if the last character is
// not one already.
bool PermServer::sendLine(std::string_view line, int32_t connection) {
  std::string text(line);
  if (text.empty() || text.back() != '\n') text += '\n';
  int32_t id = resolve(connection);
  return id != 0 && LineServer::send(id, text);
}

void PermServer::drop(int32_t connection, bool abortive) {
  int32_t id = resolve(connection);
  if (id != 0) close(id, abortive);
}

size_t PermServer::count(char type) const {
  // Lines that did not decode are recorded too, so native is tested before the type is compared.
  return received_.count([type](const ReceivedMessage& r) { return r.native && r.message.type() == type; });
}

std::optional<ReceivedMessage> PermServer::waitForMessage(char type, size_t n,
                                                          std::chrono::milliseconds timeout) const {
  return received_.waitFor([type](const ReceivedMessage& r) { return r.native && r.message.type() == type; }, n,
                           timeout);
}

void PermServer::holdPrefs(const std::string& user, std::string document) {
  // Checked before the lock is taken: a document that throws leaves the user's previous one in
  // place.
  HeldPrefs held = sendable(user, std::move(document));
  std::lock_guard lock(heldMutex_);
  prefs_[user] = std::move(held);
}

void PermServer::holdHotKeys(const std::string& user, std::string document) {
  std::lock_guard lock(heldMutex_);
  // Stored without a check. A connected client is not told; the document goes out at the user's
  // next accepted login.
  hotKeys_[user] = std::move(document);
}

// Hands out a copy, so the caller can use it after the lock is gone while another thread replaces
// the held one.
std::optional<HeldPrefs> PermServer::heldPrefs(const std::string& user) const {
  std::lock_guard lock(heldMutex_);
  auto found = prefs_.find(user);
  if (found == prefs_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> PermServer::heldHotKeys(const std::string& user) const {
  std::lock_guard lock(heldMutex_);
  auto found = hotKeys_.find(user);
  if (found == hotKeys_.end()) return std::nullopt;
  return found->second;
}

// Counts stored saves only: a refused save is not added to saves_, so waiting for one runs into
// the timeout.
std::optional<StoredSave> PermServer::waitForSave(size_t n, std::chrono::milliseconds timeout) const {
  return saves_.waitFor([](const StoredSave&) { return true; }, n, timeout);
}

void PermServer::onAccepted(ConnId id, const std::string&) {
  if (scriptFor(id).refuse) {
    report("Refused", "connection=" + std::to_string(id));
    close(id, true);
  }
}

void PermServer::onLine(ConnId id, std::string_view line) {
  ReceivedMessage r;
  r.connection = id;
  r.line = std::string(line);
  DecodedNative decoded = decodeNative(line);
  r.native = decoded.native;
  r.message = std::move(decoded.message);
  if (!r.native) {
    report("NotNative", "connection=" + std::to_string(id));
    received_.add(std::move(r));
    // Such a line is kept for the test to inspect, but gets no reply and leaves the connection
    // open.
    return;
  }
  char type = r.message.type();
  if (type == 'L') {
    LoginCheck check = checkLogin(r.message);
    // The result is stored with the message before the answer goes out, so a test can read the
    // verdict from the recorded login.
    r.login = check;
    received_.add(std::move(r));
    answerLogin(id, check);
    return;
  }
  std::string user = r.message.text(permfid::User).value_or("");
  // Stored before it is recorded, so a test that saw the message sees what it stored.
  const bool save = type == 'Q' && storeSave(id, r.message);
  // The message is needed after r has been moved into received_, so a copy is taken first.
  const NativeMessage request = r.message;
  received_.add(std::move(r));
  if (save) return;
  // A 'Q' message that is neither a save nor an import falls through and is only reported as
  // received.
  if (type == 'Q' && answerImport(id, request)) return;
  if (type == '9') {
    bool answer = scriptFor(id).answerHeartbeats;
    report("Heartbeat", "user=" + user + (answer ? "" : " answered=no"));
    if (answer) LineServer::send(id, encodeNative(permmsg::heartbeatAnswer()));
  } else {
    report("Received", std::string("type=") + type + " user=" + user);
  }
}

// Forgets who was logged in but keeps the saved documents, so the user's next connection gets
// them.
void PermServer::onClosed(ConnId id) {
  std::lock_guard lock(heldMutex_);
  loggedIn_.erase(id);
  customerType_.erase(id);
}

// Returns true when the message was an import request, even if it was refused or left unanswered,
// so that onLine does not report it again as an ordinary message.
bool PermServer::answerImport(ConnId id, const NativeMessage& m) {
  // An absent or unreadable field gives an empty optional, which does not equal the wanted kind.
  if (m.integer(permfid::ConfigKind) != std::optional<int32_t>(kImportUserGroups)) return false;
  const std::string other = m.text(permfid::OtherUser).value_or("");
  const int32_t window = m.integer(permfid::Window).value_or(0);
  if (!scriptFor(id).answerImports) {
    report("ImportUnanswered", "other=" + other);
    return true;
  }
  // These start as for a connection without a login: no name and no right, which ends in a
  // refusal. The block copies out what it needs, so the replies below are sent without the lock.
  std::string requester;
  bool admin = false;
  std::optional<std::string> document;
  {
    std::lock_guard lock(heldMutex_);
    auto in = loggedIn_.find(id);
    if (in != loggedIn_.end()) {
      requester = in->second;
      const int32_t type = customerType_[id];
      admin = type == kCustomerAdmin || type == kCustomerDVPAdmin;
    }
    // User names are the same in any letter case (the import dialog sends them in upper case).
    for (const auto& [user, held] : prefs_)
      if (strcasecmp(user.c_str(), other.c_str()) == 0) document = held.document;
  }
  // The right is the server's to check: a client that only hides its menu proves nothing.
  if (!admin) {
    report("ImportRefused", "user=" + requester + " other=" + other);
    LineServer::send(id, encodeNative(permmsg::importReply(other, std::nullopt, "Permission denied", window)));
  } else if (!document) {
    report("ImportUnknownUser", "user=" + requester + " other=" + other);
    LineServer::send(id, encodeNative(permmsg::importReply(other, std::nullopt, "No preferences for user " + other,
                                                           window)));
  } else {
    report("ImportAnswered", "user=" + requester + " other=" + other);
    LineServer::send(id, encodeNative(permmsg::importReply(other, *document, "", window)));
  }
  return true;
}

// Returns true when the message was a save, including one that is refused; false leaves it to the
// other handlers. A message with both documents is treated as preferences.
bool PermServer::storeSave(ConnId id, const NativeMessage& m) {
  const bool prefs = m.has(permfid::PrefsXml);
  if (m.has(permfid::ConfigKind) || (!prefs && !m.has(permfid::HotKeysXml))) return false;
  StoredSave save;
  save.kind = prefs ? StoredSave::Kind::Prefs : StoredSave::Kind::HotKeys;
  save.connection = id;
  save.user = m.text(permfid::User).value_or("");
  save.document = restoreSemicolons(m.text(prefs ? permfid::PrefsXml : permfid::HotKeysXml).value_or(""));
  const std::optional<int32_t> checksum = m.integer(permfid::PrefsChecksum);
  // The field is read as a signed number and kept as its unsigned bit pattern: -1 becomes
  // ffffffff.
  save.checksum = static_cast<uint32_t>(checksum.value_or(0));
  std::string problem;
  {
    std::lock_guard lock(heldMutex_);
    auto in = loggedIn_.find(id);
    // The first test that fails names the problem, and the two last branches store the document,
    // so it is stored only when all tests pass. A hot-key save needs no checksum.
    if (in == loggedIn_.end())
      problem = "no login on the connection";
    else if (in->second != save.user)
      problem = "100 is not the user logged in";
    else if (save.document.empty())
      problem = "the document is empty";
    else if (prefs && !checksum)
      problem = "141 is not a 32-bit integer";
    else if (prefs)
      prefs_[save.user] = HeldPrefs{save.document, save.checksum};
    else
      hotKeys_[save.user] = save.document;
  }
  const std::string who = "user=" + save.user + " connection=" + std::to_string(id);
  if (!problem.empty()) {
    report("SaveRefused", who + " kind=" + (prefs ? "prefs" : "hotkeys") + " problem=" + Quoted(problem));
    return true;
  }
  report(prefs ? "PrefsSaved" : "HotKeysSaved", who + " bytes=" + std::to_string(save.document.size()) +
                                                    (prefs ? " checksum=" + checksumHex(save.checksum) : ""));
  // Comes last because it moves the save, whose document size and checksum the event above still
  // needs.
  saves_.add(std::move(save));
  return true;
}

// Collects all the problems instead of stopping at the first, and tests the credentials even when
// the layout is wrong, so the event can tell the two kinds of failure apart.
LoginCheck PermServer::checkLogin(const NativeMessage& m) const {
  LoginCheck check;
  std::vector<int32_t> expected = kLoginFields;
  std::vector<int32_t> got = m.fids();
  // This field is optional, but when sent it must be the last one.
  if (m.has(permfid::RoutePermsChecksum)) expected.push_back(permfid::RoutePermsChecksum);
  if (got != expected)
    check.problems.push_back("fields " + fidList(got) + ", expected " + fidList(expected) + " in that order");
  check.user = m.text(permfid::User).value_or("");
  // An absent or unreadable checksum becomes 0, which addHeldSettings takes to mean that the
  // client has no cached document.
  check.prefsChecksum = static_cast<uint32_t>(m.integer(permfid::PrefsChecksum).value_or(0));
  if (check.user.empty()) check.problems.push_back("no user name");
  for (int32_t fid : {permfid::HostId, permfid::SymbolDataChecksum, permfid::PrefsChecksum})
    if (m.has(fid) && !m.integer(fid)) check.problems.push_back(std::to_string(fid) + " is not a 32-bit integer");
  // Zero is a fault here: a client without this checksum must leave the field out.
  if (m.has(permfid::RoutePermsChecksum) && m.integer(permfid::RoutePermsChecksum).value_or(0) == 0)
    check.problems.push_back("143 is sent although it is not a non-zero integer");
  std::optional<std::string> password = key_.decrypt(m.text(permfid::Password).value_or(""));
  if (!password) check.problems.push_back("133 is not a cipher text of the server's key");
  auto account = accounts_.find(check.user);
  check.knownUser = account != accounts_.end();
  // False for an unknown user or a password that could not be decrypted, so the account is only
  // read when it was found.
  check.passwordMatches = check.knownUser && password && *password == account->second;
  return check;
}

void PermServer::answerLogin(ConnId id, const LoginCheck& check) {
  ConnectionScript script = scriptFor(id);
  const std::string who = "user=" + check.user + " connection=" + std::to_string(id);
  // Only the first problem goes into the event; the recorded message holds them all. A malformed
  // login is still answered by the script below.
  if (!check.problems.empty()) report("LoginMalformed", who + " problem=" + Quoted(check.problems.front()));
  // Silent and Drop end here, before the messages of beforeAnswer, so the client receives nothing
  // at all.
  switch (script.login) {
    case LoginReply::Silent:
      report("LoginUnanswered", who);
      return;
    case LoginReply::Drop:
      report("LoginDropped", who);
      close(id, false);
      return;
    case LoginReply::Deny:
    case LoginReply::Acknowledge:
      break;
  }
  for (const NativeMessage& m : script.beforeAnswer) LineServer::send(id, encodeNative(m));
  if (script.login == LoginReply::Deny) {
    report("LoginDenied", who + " reason=script");
    LineServer::send(id, encodeNative(script.denial));
  } else if (check.accepted()) {
    report("LoginAccepted", who);
    if (script.stampServerTime) {
      auto now = std::chrono::system_clock::now().time_since_epoch();
      script.acknowledgement.set(permfid::ServerTime,
                                 static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    }
    {
      std::lock_guard lock(heldMutex_);
      // Registered before the acknowledgement goes out, so a save the client sends right after
      // reading it finds its login.
      loggedIn_[id] = check.user;
      // The type comes from the acknowledgement, so the script decides whether answerImport later
      // treats this user as an administrator.
      customerType_[id] = script.acknowledgement.integer(permfid::CustomerType).value_or(0);
    }
    // Must come before the send below, because it changes the acknowledgement and sends the hot
    // keys ahead of it.
    addHeldSettings(id, check, script.acknowledgement);
    LineServer::send(id, encodeNative(script.acknowledgement));
  } else {
    report("LoginDenied",
           who + " reason=" + Quoted(check.passwordMatches ? "malformed request" : "wrong user name or password"));
    LineServer::send(id, encodeNative(permmsg::denial("Invalid user name or password.")));
  }
}

// Hot keys travel in a message of their own, while preferences become a field of the
// acknowledgement, which is changed in place.
void PermServer::addHeldSettings(ConnId id, const LoginCheck& check, NativeMessage& acknowledgement) {
  if (std::optional<std::string> keys = heldHotKeys(check.user))
    LineServer::send(id, encodeNative(permmsg::hotKeys(*keys)));
  std::optional<HeldPrefs> prefs = heldPrefs(check.user);
  // With nothing held, a document that the script put into the acknowledgement itself is left
  // there.
  if (!prefs) return;
  const std::string who = "user=" + check.user + " connection=" + std::to_string(id);
  // The client has this document already when its cache's checksum is the
  // held one; 0 says it has no cache.
  if (check.prefsChecksum != 0 && check.prefsChecksum == prefs->checksum) {
    // Takes out a document the script may have set, so that the client keeps using its cache.
    acknowledgement.remove(permfid::PrefsXml);
    report("PrefsUnchanged", who + " checksum=" + checksumHex(prefs->checksum));
    return;
  }
  acknowledgement.set(permfid::PrefsXml, protectSemicolons(prefs->document));
  // The size is that of the document as held, not of the protected text on the line.
  report("PrefsSent", who + " bytes=" + std::to_string(prefs->document.size()) +
                          " checksum=" + checksumHex(prefs->checksum));
}

}  // namespace testservers
