/*
 * Runs the login exchange and the heartbeat of a permission connection and sorts incoming messages
 * to the virtual handlers. Login sends its request from the caller's thread and waits in
 * WaitForResponse, while Dispatch on the transport's thread clears m_bWaiting and sets m_hResponse
 * when the answer comes. The flag tells whether an answer came; the event merely wakes the waiter,
 * as a lost connection sets it too. m_bAnswered links Dispatch to SendHeartbeat in the same way:
 * incoming messages set it and each heartbeat clears it.
 */
#include "PermClient.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "FieldText.h"
#include "PermFields.h"
#include "WaitWithMessageLoop.h"
#include "win/message.h"
#include "win/timer_clock.h"
#include "zddll.h"

namespace {
std::string HostPart(const char* host) {
  std::string text = host ? host : "";
  size_t colon = text.find(':');
  return colon == std::string::npos ? text : text.substr(0, colon);
}

// The port of "host:port"; 5030 without one, 0 (no connection) for a port
// that is not a number from 1 to 65535.
int PortPart(const char* host) {
  std::string text = host ? host : "";
  size_t colon = text.find(':');
  if (colon == std::string::npos) return PermClient::kDefaultPort;
  int port = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, port);
  // The test against the end refuses trailing text: "host:5030x" gives 0, as do "host:" and
  // "host:70000".
  return ec == std::errc() && end == last && port >= 1 && port <= 65535 ? port : 0;
}

void PumpMessages() {
  WPARAM quitCode = 0;
  if (!PumpPendingMessages(&quitCode)) PostQuitMessage(static_cast<int>(quitCode));  // for the caller's own loop
}
}  // namespace

PermClient::PermClient(const char* host, const char* user, const char* password, const char* hostProgramVersion,
                       const char* hostVersion, LONG hostId)
    : ZORClient(HostPart(host).c_str(), PortPart(host), false, false, true),
      m_strHost(host ? host : ""),
      m_strUserName(user ? user : ""),
      m_strPassword(password ? password : ""),
      m_strHostProgramVersion(hostProgramVersion ? hostProgramVersion : ""),
      m_strHostVersion(hostVersion ? hostVersion : ""),
      m_lHostId(hostId),
      m_hResponse(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
  AddRef();  // the creator's
  zd_sev_msg(ZD_TRACE, "PermClient::PermClient 0x%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
}

PermClient::~PermClient() {
  zd_sev_msg(ZD_TRACE, "PermClient::~PermClient 0x%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
  // No callback may run into the members below once they start to go.
  EndCallbacks();
  // Closed after EndCallbacks, because the callbacks set this event.
  if (m_hResponse) CloseHandle(m_hResponse);
}

int32_t PermClient::Release() {
  int32_t left = ZORClient::Release();
  // The count is kept in a local, so nothing of the object is read after the delete.
  if (left == 0 && !m_bDeleting.exchange(true)) delete this;
  return left;
}

void PermClient::ReceiveDataCallback(void* data, int length) {
  AddRef();
  ZORMessage msg(static_cast<const char*>(data), length < 0 ? -1 : length);
  Dispatch(msg);
  Release();
}

void PermClient::Dispatch(ZORMessage& msg) {
  // A message of any type, even an unknown one, counts as a sign of life for the next heartbeat.
  m_bAnswered = true;
  switch (msg.GetMessageType()) {
    case '0':
      GotFuturesConfigInfo(msg);
      break;
    case '9':
      zd_sev_msg(ZD_TRACE, "PermClient: ping recd.");
      break;
    case 'D':
      GotLoginDeny(msg);
      // The handler has finished before the flag falls, so its work is done when Login returns.
      // The flag falls before the event is set because the woken waiter tests the flag.
      m_bWaiting = false;
      SetEvent(m_hResponse);
      break;
    case 'G':
      // The acknowledgement can carry contracts as well; they are written out before the login
      // handler runs.
      GotFuturesConfigInfo(msg);
      GotLoginAck(msg);
      m_bWaiting = false;
      SetEvent(m_hResponse);
      break;
    case 'I':
      GotNewsMessage(msg);
      break;
    case 'K':
      GotHotKeyInfo(msg);
      break;
    case 'M':
      GotMaxCtrlCount(msg);
      break;
    case 'Q':
      GotSetConfig(msg);
      break;
    case 'R':
      GotRoutePerms(msg);
      break;
    case 'S':
      GotSymbolData(msg);
      break;
    default:
      break;
  }
}

// m_bWaiting stays set here, so the woken Login does not take the loss for an answer.
void PermClient::ReceiveDisconnectCallback() {
  // A login waiting for its answer finds the connection gone.
  SetEvent(m_hResponse);
}

void PermClient::GotFuturesConfigInfo(ZORMessage& msg) {
  std::string contracts;
  // Without the field an existing contracts.ini stays untouched; with it the whole file is
  // rewritten.
  if (!msg.GetMessageField(permfid::kContracts, contracts)) return;
  char dir[512] = {};
  zd_getWorkingDirectory(dir, sizeof dir - 1);
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += "contracts.ini";
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return;
  size_t start = 0;
  // Writes one line for each piece between '^' marks and skips empty pieces: "A^^B" gives the
  // lines A and B. After the last piece, start is size + 1, which ends the loop.
  while (start <= contracts.size()) {
    size_t end = contracts.find('^', start);
    if (end == std::string::npos) end = contracts.size();
    if (end > start) std::fprintf(file, "%s\n", contracts.substr(start, end - start).c_str());
    start = end + 1;
  }
  std::fclose(file);
}

void PermClient::GotSymbolData(ZORMessage&) {}
void PermClient::GotLoginAck(ZORMessage&) {}
void PermClient::GotLoginDeny(ZORMessage&) {}
void PermClient::GotNewsMessage(ZORMessage&) {}
void PermClient::GotHotKeyInfo(ZORMessage&) {}
void PermClient::GotMaxCtrlCount(ZORMessage&) {}
void PermClient::GotRoutePerms(ZORMessage&) {}
void PermClient::GotSetConfig(ZORMessage&) {}

bool PermClient::SendHeartbeat() {
  // Reads and clears the flag in one step, so a message arriving meanwhile is not lost. The flag
  // starts true, which lets the first heartbeat go out; a second one with no message in between
  // fails.
  if (m_bAnswered.exchange(false)) {
    ZORMessage heartbeat;
    heartbeat.SetMessageType('9');
    heartbeat.SetMessageField(permfid::kUser, m_strUserName);
    SendMessage(heartbeat);
    zd_sev_msg(ZD_TRACE, "PermClient: ping sent.");
    return true;
  }
  m_bConnected = false;
  zd_sev_msg(ZD_INFO, "Perms: failed to recv heartbeat");
  return false;
}

bool PermClient::Login(unsigned prefsChecksum, unsigned symbolDataChecksum, unsigned routePermsChecksum) {
  // The password is not tested here because it travels as cipher text.
  for (const std::string* text : {&m_strUserName, &m_strHostProgramVersion, &m_strHostVersion})
    if (!IsSafeFieldText(*text)) {
      zd_sev_msg(ZD_WARNING,
                 "PermClient::Login: not sent: the user name and versions may not hold ';', a line end or NUL");
      return false;
    }
  char cipher[256];
  std::memset(cipher, 0, sizeof cipher);
  zor_encryptString(m_strPassword.c_str(), cipher, sizeof cipher);
  cipher[sizeof cipher - 1] = '\0';

  ZORMessage login;
  login.SetMessageType('L');
  login.SetMessageField(permfid::kUser, m_strUserName);
  login.SetMessageField(permfid::kPassword, cipher);
  login.SetMessageField(permfid::kHostProgramVersion, m_strHostProgramVersion);
  login.SetMessageField(permfid::kHostId, static_cast<int32_t>(m_lHostId));
  login.SetMessageField(permfid::kHostVersion, m_strHostVersion);
  // Unsigned checksums travel as 32-bit integers: 2^31 and above read negative.
  login.SetMessageField(permfid::kSymbolDataChecksum, static_cast<int32_t>(symbolDataChecksum));
  // For example, the checksum 4294967295 travels as -1.
  login.SetMessageField(permfid::kPrefsChecksum, static_cast<int32_t>(prefsChecksum));
  // A zero route checksum is left out, while the other two are sent even when zero.
  if (routePermsChecksum != 0)
    login.SetMessageField(permfid::kRoutePermsChecksum, static_cast<int32_t>(routePermsChecksum));
  std::memset(cipher, 0, sizeof cipher);

  // The wait and its time-out are armed before the request goes, so an
  // answer that comes at once is not missed.
  const uint64_t start = GetTickCount64();
  HANDLE deadline = CreateWaitableTimer(nullptr, TRUE, nullptr);
  LARGE_INTEGER due;
  // A negative due time is relative, in units of 100 ns: 30000 ms becomes -300000000, which is 30
  // seconds from now.
  due.QuadPart = -static_cast<LONGLONG>(kLoginWaitMs) * 10000;
  if (deadline) SetWaitableTimer(deadline, &due, 0, nullptr, nullptr, FALSE);
  m_bWaiting = true;
  // Clears a signal left by an earlier answer or disconnect. A loss signalled just before this is
  // still noticed, since the wait loop tests the connection before it blocks.
  ResetEvent(m_hResponse);
  SendMessage(login);
  bool answered = WaitForResponse(deadline, start);
  if (deadline) CloseHandle(deadline);
  return answered;
}

bool PermClient::WaitForResponse(HANDLE deadline, uint64_t start) {
  const HANDLE handles[2] = {m_hResponse, deadline};
  bool lost = false;
  // The flag is tested before the connection, so an answer followed at once by a disconnect still
  // counts.
  while (m_bWaiting) {
    if (!IsConnected()) {
      lost = true;
      break;
    }
    // With a timer, index 0 is the response, 1 the deadline and 2 a window message; without one, a
    // window message is index 1.
    DWORD r = MsgWaitForMultipleObjects(deadline ? 2 : 1, handles, FALSE, INFINITE, QS_ALLINPUT);
    // The event alone decides nothing: going round again tells an answer from a lost connection.
    if (r == WAIT_OBJECT_0) continue;
    if (deadline && r == WAIT_OBJECT_0 + 1) break;  // time is up
    if (r == WAIT_OBJECT_0 + (deadline ? 2 : 1)) {
      PumpMessages();
      continue;
    }
    // A failed wait ends the loop instead of spinning.
    break;
  }
  if (lost) {
    zd_sev_msg(ZD_TRACE, "PermClient::WaitForResponse, lost connection");
    return false;
  }
  zd_sev_msg(ZD_TRACE, "Waited %dms for the response", static_cast<int>(GetTickCount64() - start));
  // Reads the flag afresh, so an answer that arrives just as time runs out is still reported.
  return !m_bWaiting;
}
