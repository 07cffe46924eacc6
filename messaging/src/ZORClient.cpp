#include "ZORClient.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "CTimerQueue.h"
#include "number_text.h"
#include "runtime_log.h"
#include "win/interlocked.h"
#include "win/thread.h"
#include "win/unload.h"
#include "zddll.h"

// Tracks the callbacks running in one client, so that its destruction can wait
// for them. Outlives the client: a callback that deletes its own client still
// leaves through it.
struct ZORClient::CallbackGate {
  std::mutex lock;
  std::condition_variable left;
  ZORClient* client;
  std::vector<DWORD> threads;  // one entry per running callback

  explicit CallbackGate(ZORClient* c) : client(c) {}
  ZORClient* Enter() {
    std::lock_guard<std::mutex> guard(lock);
    if (client) threads.push_back(GetCurrentThreadId());
    return client;
  }
  void Leave() {
    std::lock_guard<std::mutex> guard(lock);
    auto it = std::find(threads.begin(), threads.end(), GetCurrentThreadId());
    if (it != threads.end()) threads.erase(it);
    left.notify_all();
  }
  // Lets no callback in any more and waits for those of other threads.
  void Shut() {
    const DWORD self = GetCurrentThreadId();
    std::unique_lock<std::mutex> guard(lock);
    client = nullptr;
    left.wait(guard, [&] { return std::all_of(threads.begin(), threads.end(), [&](DWORD t) { return t == self; }); });
  }
};

namespace {

// The module's clients by connection handle.
struct ClientTable {
  std::mutex lock;
  std::condition_variable opened;
  std::unordered_map<uint32_t, ZORClient*> clients;
  int opening = 0;  // opens whose handle is not in the table yet
};

// Not a static object: transport threads may call in while a process exits
// and its statics are destroyed. Freed when the module unloads, which it does
// only once the transport holds none of its connections.
ClientTable& Table() {
  static ClientTable* table = [] {
    auto* t = new ClientTable;
    ZorAtUnload([](void* p) { delete static_cast<ClientTable*>(p); }, t);
    return t;
  }();
  return *table;
}

IPCCallbacks callbackIPC{ZORClient::ReceiveConnection, ZORClient::ReceiveData, ZORClient::ReceiveDisconnect};

struct AbortiveCloseAtLoad {
  AbortiveCloseAtLoad() { SetAbortiveCloseMode(true); }
} g_abortiveCloseAtLoad;

// The heartbeat timer's listener: forwards to its client while the client
// lives, and is freed with the last timer event that holds it.
class HeartbeatRelay : public ITimedEventListener {
 public:
  explicit HeartbeatRelay(std::shared_ptr<ZORClient::CallbackGate> gate) : m_gate(std::move(gate)) {}
  void OnTimedEvent(CTimerQueueEvent* event) override {
    if (ZORClient* client = m_gate->Enter()) {
      client->OnTimedEvent(event);
      m_gate->Leave();
    }
  }
  int32_t AddRef() override { return InterlockedIncrement(&m_refs); }
  int32_t Release() override {
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0) delete this;
    return left;
  }

 private:
  virtual ~HeartbeatRelay() = default;
  std::shared_ptr<ZORClient::CallbackGate> m_gate;
  volatile LONG m_refs = 0;
};

std::string Trim(const char* text) {
  std::string s(text ? text : "");
  auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  size_t b = 0, e = s.size();
  while (b < e && space(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && space(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Called before a transport open, paired with Register after it: until then a
// callback for the new handle waits for the handle to be recorded.
void NoteOpening() {
  ClientTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  ++t.opening;
}

}  // namespace

// Runs `call` on the client of `connection`, which stays alive meanwhile.
// With `claim`, the connection leaves the table first: only one caller ever
// gets to handle its end.
struct ClientDispatch {
  template <class Call>
  static void Run(uint32_t connection, bool claim, Call call) {
    std::shared_ptr<ZORClient::CallbackGate> gate;
    {
      ClientTable& t = Table();
      std::unique_lock<std::mutex> guard(t.lock);
      auto it = t.clients.find(connection);
      // A connection whose open has not yet recorded its handle waits for it.
      while (it == t.clients.end() && t.opening > 0) {
        t.opened.wait(guard);
        it = t.clients.find(connection);
      }
      if (it == t.clients.end()) return;
      gate = it->second->m_gate;
      if (claim) t.clients.erase(it);
    }
    if (ZORClient* client = gate->Enter()) {
      call(client);
      gate->Leave();
    }
  }
};

void ZORClient::Init() {
  m_gate = std::make_shared<CallbackGate>(this);
  InitIPC();
  m_bConnected = false;
  m_bHeartbeatAnswered = true;
  m_connection = 0;
  m_heartbeatInterval = 0;
  m_lRefCount = 0;
  m_pHeartbeatQueue = nullptr;
}

bool ZORClient::SplitHostAndPort(const char* hostAndPort) {
  const std::string text = Trim(hostAndPort);
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    zd_sev_msg(ZD_CRITICAL, "ZORClient: invalid ip+port %s!", text.c_str());
    return false;
  }
  m_host = text.substr(0, colon);
  // The port's leading number, as atoi reads it (0 when none).
  m_port = zormsg::LeadingInt(std::string_view(text).substr(colon + 1));
  return true;
}

ZORClient::ZORClient(const char* hostAndPort, bool multicast, bool fix) : m_bMulticast(multicast), m_bFIX(fix) {
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x %s tid=0x%x", LogHex(this), hostAndPort ? hostAndPort : "",
             GetCurrentThreadId());
  Init();
  if (SplitHostAndPort(hostAndPort)) m_bConnected = Open(m_host.c_str(), m_port, m_bFIX);
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x return", LogHex(this));
}

ZORClient::ZORClient(const char* host, int port, bool multicast, bool fix, bool openNow)
    : m_bMulticast(multicast), m_bFIX(fix), m_host(host ? host : ""), m_port(port) {
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x %s:%d tid=0x%x", LogHex(this), m_host.c_str(), port, GetCurrentThreadId());
  Init();
  if (openNow) m_bConnected = Open(m_host.c_str(), m_port, m_bFIX);
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x return", LogHex(this));
}

ZORClient::ZORClient(const char* first, const char* host, int port, bool openNow)
    : m_bMulticast(true), m_bFIX(false), m_host(host ? host : ""), m_port(port) {
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x mcast %s->%s:%d tid=0x%x", LogHex(this), first ? first : "",
             m_host.c_str(), port, GetCurrentThreadId());
  Init();
  if (openNow) m_bConnected = Open(first, m_host.c_str(), m_port);
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x return", LogHex(this));
}

ZORClient::ZORClient(const char* first, const char* hostAndPort, bool) : m_bMulticast(true), m_bFIX(false) {
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x mcast %s->%s tid=0x%x", LogHex(this), first ? first : "",
             hostAndPort ? hostAndPort : "", GetCurrentThreadId());
  Init();
  // A text that does not split names no address: nothing is opened.
  if (SplitHostAndPort(hostAndPort)) m_bConnected = Open(first, m_host.c_str(), m_port);
  zd_sev_msg(ZD_TRACE, "ZORClient() 0x%x return", LogHex(this));
}

ZORClient::~ZORClient() {
  zd_sev_msg(ZD_TRACE, "~ZORClient() 0x%x tid=0x%x", LogHex(this), GetCurrentThreadId());
  Close();
  EndCallbacks();
  ConnectionClosed();
  EndHeartbeat();
  CloseIPC();
}

void ZORClient::EndCallbacks() {
  Claim();
  m_gate->Shut();
}

int32_t ZORClient::AddRef() { return InterlockedIncrement(&m_lRefCount); }

// The owner deletes the client; the count only counts.
int32_t ZORClient::Release() { return InterlockedDecrement(&m_lRefCount); }

void ZORClient::ReceiveDataCallback(void*, int) {}
void ZORClient::ReceiveConnectionCallback(const char*, int) {}
void ZORClient::ReceiveDisconnectCallback() {}

bool ZORClient::Register(uint32_t connection) {
  {
    ClientTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    --t.opening;
    if (connection) {
      m_connection = connection;
      t.clients[connection] = this;
    }
    t.opened.notify_all();
  }
  zd_sev_msg(ZD_TRACE, connection ? "ZORClient::Open returning true" : "ZORClient::Open returning false");
  return connection != 0;
}

bool ZORClient::Claim() {
  ClientTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.clients.find(m_connection);
  if (it == t.clients.end() || it->second != this) return false;
  t.clients.erase(it);
  return true;
}

bool ZORClient::Open() {
  m_bConnected = Open(m_host.c_str(), m_port, m_bFIX);
  return m_bConnected;
}

bool ZORClient::Open(const char* host, int port, bool fix) {
  NoteOpening();
  uint32_t connection;
  if (m_bMulticast)
    connection = OpenMulticastConnection(host, port, &callbackIPC);
  else if (fix)
    connection = OpenFIXConnection(host, port, &callbackIPC);
  else
    connection = OpenConnection(host, port, &callbackIPC);
  return Register(connection);
}

bool ZORClient::Open(const char* first, const char* host, int port) {
  NoteOpening();
  return Register(OpenMulticastConnectionEx(first, host, port, &callbackIPC));
}

bool ZORClient::Close() {
  EndHeartbeat();
  const uint32_t connection = m_connection;
  if (!connection) return false;
  // Out of the table first: the transport's disconnect notice for a
  // connection closed here is then ignored.
  Claim();
  if (m_bMulticast)
    CloseMulticastConnection(connection);
  else
    CloseConnection(connection);
  ConnectionClosed();
  return true;
}

void ZORClient::ConnectionClosed() {
  EndHeartbeat();
  Claim();
  m_bConnected = false;
  m_connection = 0;
}

void ZORClient::Reconnect() {
  if (!m_bConnected) m_bConnected = Open(m_host.c_str(), m_port, m_bFIX);
}

bool ZORClient::IsConnected() {
  const uint32_t connection = m_connection;
  return connection && m_bConnected && IsValidConnection(connection);
}

bool ZORClient::SendMessage(ZORMessage& message) {
  if (!IsConnected()) return false;
  const std::string& text = message.GetMessageDirect();
  // A message that cannot be encoded has no text; nothing is sent for it.
  if (text.empty()) return false;
  return ::SendData(m_connection, const_cast<char*>(text.data()), static_cast<int>(text.size()));
}

#if ZORMSG_ORDER_MODULE
bool ZORClient::SendData(const char* bytes, int length) {
  return ::SendData(m_connection, const_cast<char*>(bytes), length);
}
#endif

void ZORClient::BeginHeartbeat(int interval) {
  EndHeartbeat();
  if (interval > 0 && interval < 1000) interval *= 1000;  // seconds given
  m_heartbeatInterval = interval;
  // A negative interval starts nothing. Zero makes a one-shot timer due at
  // once: one heartbeat goes now and none follows, and with no interval its
  // answer reaches the data callback.
  if (interval < 0) return;
  // Set before the timer exists, so a firing at once finds it set.
  m_bHeartbeatAnswered = true;
  auto* queue = new CTimerQueue;
  auto* relay = new HeartbeatRelay(m_gate);
  relay->AddRef();  // while it is handed over
  queue->CreateTimer(relay, 1, 0, static_cast<DWORD>(interval), static_cast<DWORD>(interval), 0);
  relay->Release();
  std::lock_guard<std::mutex> guard(m_heartbeatLock);
  m_pHeartbeatQueue = queue;
}

void ZORClient::EndHeartbeat() {
  CTimerQueue* queue;
  {
    std::lock_guard<std::mutex> guard(m_heartbeatLock);
    queue = std::exchange(m_pHeartbeatQueue, nullptr);
  }
  delete queue;  // deletes its timer; a running firing finishes on its own
}

void ZORClient::OnTimedEvent(CTimerQueueEvent* event) {
  if (event && event->GetUserInfo1() == 1) SendHeartbeat();
}

void ZORClient::SendHeartbeat() {
  if (m_bHeartbeatAnswered.exchange(false)) {
    ZORMessage heartbeat;
    heartbeat.SetMessageType('9');
    SendMessage(heartbeat);
    zd_sev_msg(ZD_TRACE, "ZORClient: sent HB to %s:%d", m_host.c_str(), m_port);
    return;
  }
  zd_sev_msg(ZD_WARNING, "ZORClient: failed to receive HB, disconnecting %s:%d", m_host.c_str(), m_port);
  // Whoever takes the connection out of the table reports its end: when the
  // transport's disconnect notice came first, it has done so already.
  if (!Claim()) return;
  Close();
  ReceiveDisconnectCallback();
}

void ZORClient::ReceiveHeartbeatCallback(void* data, int length) {
  if (m_heartbeatInterval >= 1) {
    m_bHeartbeatAnswered = true;
    zd_sev_msg(ZD_DEBUG, "Received HB ack from %s:%d", m_host.c_str(), m_port);
  } else {
    ReceiveDataCallback(data, length);
  }
}

ZORClient* ZORClient::GetInstance(uint32_t connection) {
  ClientTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.clients.find(connection);
  return it == t.clients.end() ? nullptr : it->second;
}

void ZORClient::ReceiveData(uint32_t connection, void* data, int length) {
  ClientDispatch::Run(connection, false, [&](ZORClient* client) {
    const char* text = static_cast<const char*>(data);
    if (length >= 2 && text[0] == '9' && text[1] == '|')
      client->ReceiveHeartbeatCallback(data, length);
    else
      client->ReceiveDataCallback(data, length);
  });
}

void ZORClient::ReceiveConnection(uint32_t connection, const char* address, int port) {
  ClientDispatch::Run(connection, false,
                      [&](ZORClient* client) { client->ReceiveConnectionCallback(address, port); });
}

bool ZORClient::TransportInUse() { return IsIPCCallbacksInUse(&callbackIPC); }

void ZORClient::ReceiveDisconnect(uint32_t connection) {
  ClientDispatch::Run(connection, true, [](ZORClient* client) {
    client->ConnectionClosed();
    client->ReceiveDisconnectCallback();
  });
}
