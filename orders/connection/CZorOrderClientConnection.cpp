// The order client's connection side: the connection thread, the connection
// object's life, the heartbeat, and sending through the connection.
//
// The connection thread holds no lock while the transport connects and the
// logon goes out: the connection object is taken in under the connection
// lock first (senders then find it "Not Ready"), then started. A tear-down on
// another thread meanwhile calls the attempt off and leaves the object to the
// thread that starts it, which deletes it once its connect has returned.
#include <utility>

#include "CClientImpl.h"
#include "CDataClient.h"
#include "CLock.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "TradingState.h"
#include "win/handle.h"
#include "win/sync.h"
#include "win/thread.h"
#include "zddll.h"

namespace {
constexpr DWORD kRetryAfterRefusalMs = 20000;
constexpr int32_t kUnableToConnectShownMs = 4000;
constexpr int32_t kAdminFailureShownMs = 10000;

// The loading window, the administrative channel and the trading state the
// connection's life touches.
void ShowLoading(CZorOrderClient& c, const char* text, int32_t timeoutMs) { c.Trading().loading->Show(text, timeoutMs); }
void HideLoading(CZorOrderClient& c) { c.Trading().loading->Hide(); }
bool CreateAdminChannel(CZorOrderClient& c) { return c.Trading().admin->CreateAdminChannel() != 0; }
void CloseAdminChannel(CZorOrderClient& c) { c.Trading().admin->CloseAdminChannel(); }
void SendAdminHeartbeat(CZorOrderClient& c) { c.Trading().admin->SendHeartbeat(); }
// Open orders, order histories, accounts and positions, in this order.
void EmptyTradingState(CZorOrderClient& c) {
  TradingState& state = c.Trading();
  state.openOrders->EmptyMap();
  state.histories->EmptyMap();
  state.accounts->EmptyMap();
  state.positions->EmptyMap();
}
}  // namespace

DWORD CZorOrderClient::CreateClientRun(void* orderClient) {
  static_cast<CZorOrderClient*>(orderClient)->CreateClient();
  return 0;
}

void CZorOrderClient::CreateClient() {
  while (true) {
    if (!IsFinalReleased()) ConnectToServer();
    CLock create(m_csCreate, TRUE);
    if (TakeConnectAgain()) continue;
    EndConnectionThread();
    return;
  }
}

bool CZorOrderClient::TakeConnectAgain() {
  // Only the connection thread whose handle is still held serves it; a
  // waiter that took the handle is ending the object.
  if (!m_hCreateThread || m_dwCreateThreadId != GetCurrentThreadId()) return false;
  if (!std::exchange(m_bConnectAgain, false)) return false;
  m_dwCalledOffThreadId = 0;
  return true;
}

void CZorOrderClient::EndConnectionThread() {
  // Unless a waiter has taken the handle to wait for this thread's end.
  if (m_hCreateThread && m_dwCreateThreadId == GetCurrentThreadId()) {
    CloseHandle(m_hCreateThread);
    m_hCreateThread = nullptr;
    m_dwCreateThreadId = 0;
  }
}

bool CZorOrderClient::IsAttemptCalledOff() {
  CLock create(m_csCreate, TRUE);
  return m_dwCalledOffThreadId == GetCurrentThreadId();
}

void CZorOrderClient::KillPendingCreatClient() {
  HANDLE thread;
  {
    CLock create(m_csCreate, TRUE);
    if (!m_hCreateThread || m_dwCreateThreadId == GetCurrentThreadId()) return;
    thread = std::exchange(m_hCreateThread, nullptr);
    m_dwCreateThreadId = 0;
  }
  zd_sev_msg(ZD_TRACE, "CZorOrderClient: waiting for the connection thread to end");
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

void CZorOrderClient::ConnectToServer() {
  DestroyClient(FALSE);
  ShowLoading(*this, "Connecting to order server...", -1);

  std::string address, user, password, target;
  LONG port = 0;
  GetRemoteEndpoint(address, port);
  {
    CLock lock(m_csConnection, TRUE);
    user = m_strUserName;
    password = m_strPassword;
  }
  target = GetTarget();
  zd_sev_msg(ZD_TRACE, "Creating OrderClient: IP=%s, port=%d", address.c_str(), static_cast<int>(port));
  auto* client = new CClientImpl(address, port, user, password, target, this);
  CClientImpl* replaced;
  {
    CLock lock(m_csConnection, TRUE);
    if (IsAttemptCalledOff()) {
      lock.Unlock();
      delete client;
      return;
    }
    // One made meanwhile by a CreateClient on another thread goes.
    replaced = DetachClient();
    m_pClient = client;
    client->SetStarting(true);
  }
  delete replaced;
  client->Start();
  {
    CLock lock(m_csConnection, TRUE);
    client->SetStarting(false);
    // Torn down or replaced while it started: it is this thread's to delete.
    if (m_pClient != client) {
      lock.Unlock();
      delete client;
      return;
    }
    // Under the lock: a tear-down that follows also undoes these.
    if (client->IsReady()) {
      theApp.BeginHeartbeat();
    } else {
      ShowLoading(*this, "Unable to connect to order server.", kUnableToConnectShownMs);
      theApp.StartDelayedReconnect(kRetryAfterRefusalMs);
      zd_sev_msg(ZD_WARNING, "Unable to connect to order server.");
    }
  }
  if (IsPermedForAdminChannel()) {
    ShowLoading(*this, "Connecting admin channel...", -1);
    if (CreateAdminChannel(*this))
      HideLoading(*this);
    else
      ShowLoading(*this, "Unable to connect admin channel!", kAdminFailureShownMs);
  }
}

CClientImpl* CZorOrderClient::DetachClient() {
  CClientImpl* client = std::exchange(m_pClient, nullptr);
  return client && client->IsStarting() ? nullptr : client;
}

void CZorOrderClient::DestroyClient(BOOL fireClose) {
  CClientImpl* gone;
  {
    CLock lock(m_csConnection, TRUE);
    gone = DetachClient();
    {
      // A connection attempt under way on another thread is called off.
      CLock create(m_csCreate, TRUE);
      if (m_hCreateThread && m_dwCreateThreadId != GetCurrentThreadId()) m_dwCalledOffThreadId = m_dwCreateThreadId;
    }
    m_bConnected = false;
    m_bRoutingNotice = false;
  }
  // Outside the lock: the deletion waits for the connection's callbacks.
  delete gone;
  // The collections take their own locks, and an account or position takes
  // the connection lock under its own (sending), so they are emptied
  // outside the connection lock.
  EmptyTradingState(*this);
  {
    CLock lock(m_csConnection, TRUE);
    CloseAdminChannel(*this);
    theApp.StopDelayedReconnect();
    HideLoading(*this);
    if (fireClose) {
      // A host that connects again from its OnClose starts the next session
      // now: nothing of this one may stop that session's heartbeat later.
      theApp.EndHeartbeat();
    }
  }
  if (fireClose) Fire_OnClose(0);
}

void CZorOrderClient::SendHeartbeat() {
  {
    CLock lock(m_csConnection, TRUE);
    if (m_pClient && m_pClient->GetDataClient()) m_pClient->GetDataClient()->SendHeartbeat();
  }
  if (IsPermedForAdminChannel()) {
    CLock lock(m_csAdmin, TRUE);
    SendAdminHeartbeat(*this);
  }
  FlushLog();
}

bool CZorOrderClient::SendMessage(ZORMessage& msg) {
  CLock lock(m_csConnection, TRUE);
  return m_pClient && m_pClient->SendMessage(msg);
}
