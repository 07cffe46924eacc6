// The test permission server: native messages over loopback TCP, a login
// check that deciphers the password with the server's own test key pair, a
// per-connection script for the answer, each user's preferences and hot keys
// kept from save to login, and a record of everything received and stored.
// Tests call it from their own thread; the server works on its I/O thread.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testservers/line_server.h"
#include "testservers/native_message.h"
#include "testservers/perm_messages.h"
#include "testservers/perm_prefs.h"
#include "testservers/recorder.h"
#include "testservers/test_key_pair.h"

namespace testservers {

enum class LoginReply {
  Acknowledge,  // the acknowledgement when the login checks out, else a denial
  Deny,         // the script's denial whatever the login holds
  Silent,       // no answer
  Drop,         // close the connection after the request
};

// What the server does on one connection. Connection k (1-based) follows the
// k-th script; the last script serves every later connection.
struct ConnectionScript {
  bool refuse = false;  // reset the connection as soon as it is accepted
  LoginReply login = LoginReply::Acknowledge;
  std::vector<NativeMessage> beforeAnswer;  // e.g. hot keys 'K', sent right after the request
  NativeMessage acknowledgement = permmsg::acknowledgement();
  bool stampServerTime = true;  // set 118 to the current time as the acknowledgement goes out
  NativeMessage denial = permmsg::denial("Login denied.");
  bool answerHeartbeats = true;
  // An import request ('Q' of kind 30075): answered with the named user's
  // held preferences document when the requester logged in as an
  // administrator (customer type 30023 or 30024 in its acknowledgement),
  // else refused with an error text; false: left unanswered for the test.
  bool answerImports = true;
};

struct PermServerOptions {
  ListenOptions listen;
  std::optional<TestKeyPair> key;               // a fresh pair when not given
  std::map<std::string, std::string> accounts;  // user name to password
  // User name to the preferences document held from the start, on one line.
  std::map<std::string, std::string> prefs;
  // User name to the hot-key document held from the start.
  std::map<std::string, std::string> hotKeys;
  EventSink events;
};

// What the server found in a login request.
struct LoginCheck {
  std::string user;
  bool knownUser = false;
  bool passwordMatches = false;
  std::vector<std::string> problems;  // faults of form; empty when well formed
  uint32_t prefsChecksum = 0;         // fid 141: the checksum of the client's cached preferences
  bool accepted() const { return knownUser && passwordMatches && problems.empty(); }
};

struct ReceivedMessage {
  int32_t connection = 0;
  std::string line;  // as received, without the line end
  bool native = false;
  NativeMessage message;
  std::optional<LoginCheck> login;  // for 'L'
};

class PermServer : public LineServer {
 public:
  static constexpr uint16_t kDefaultPort = 5030;

  // Throws std::invalid_argument for a held document that cannot be sent.
  explicit PermServer(PermServerOptions options);
  ~PermServer() override;

  const TestKeyPair& key() const { return key_; }
  void setScripts(std::vector<ConnectionScript> scripts);

  // Connection 0 means the newest open one. False when it is not open.
  bool sendMessage(const NativeMessage& message, int32_t connection = 0);
  bool sendLine(std::string_view line, int32_t connection = 0);  // "\n" added when missing
  void drop(int32_t connection = 0, bool abortive = false);

  std::vector<ReceivedMessage> received() const { return received_.all(); }
  size_t count(char type) const;
  // The n-th message of the type received since start, waiting at most timeout.
  std::optional<ReceivedMessage> waitForMessage(char type, size_t n = 1,
                                                std::chrono::milliseconds timeout = kDefaultWait) const;

  // Holds the document (on one line) for the user from now on, as if saved;
  // throws std::invalid_argument for one that cannot be sent.
  void holdPrefs(const std::string& user, std::string document);
  // What the server holds for the user now: the preferences of the options
  // or of the latest save, the hot keys of the latest save.
  // Holds the hot-key document for the user from now on, as if saved.
  void holdHotKeys(const std::string& user, std::string document);
  std::optional<HeldPrefs> heldPrefs(const std::string& user) const;
  std::optional<std::string> heldHotKeys(const std::string& user) const;
  // Every save stored since start; the n-th, waiting at most timeout.
  std::vector<StoredSave> saves() const { return saves_.all(); }
  std::optional<StoredSave> waitForSave(size_t n = 1, std::chrono::milliseconds timeout = kDefaultWait) const;

 protected:
  void onAccepted(ConnId id, const std::string& peer) override;
  void onLine(ConnId id, std::string_view line) override;
  void onClosed(ConnId id) override;

 private:
  ConnectionScript scriptFor(ConnId id) const;
  LoginCheck checkLogin(const NativeMessage& m) const;
  void answerLogin(ConnId id, const LoginCheck& check);
  // Adds the held preferences to the acknowledgement unless the login's
  // checksum says the client has them; the held hot keys go before it.
  void addHeldSettings(ConnId id, const LoginCheck& check, NativeMessage& acknowledgement);
  // A 'Q' that brings a document: stored when it comes from the user logged
  // in on the connection and is whole; true when it was one.
  bool storeSave(ConnId id, const NativeMessage& m);
  // A 'Q' that asks for another user's groups: answered as the script says; true when it was one.
  bool answerImport(ConnId id, const NativeMessage& m);

  const TestKeyPair key_;
  const std::map<std::string, std::string> accounts_;
  mutable std::mutex mutex_;  // scripts
  std::vector<ConnectionScript> scripts_{ConnectionScript{}};
  Recorder<ReceivedMessage> received_;
  mutable std::mutex heldMutex_;  // the maps below
  std::map<std::string, HeldPrefs> prefs_;
  std::map<std::string, std::string> hotKeys_;
  std::map<ConnId, std::string> loggedIn_;  // open connections whose login was accepted
  std::map<ConnId, int32_t> customerType_;  // the customer type each such login was acknowledged with
  Recorder<StoredSave> saves_;
};

}  // namespace testservers
