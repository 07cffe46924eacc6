#include "HistProtocol.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <thread>

#include "CZorHistBase.h"
#include "HistExchange.h"
#include "HistRequest.h"
#include "win/process.h"
#include "win/sync.h"
#include "zddll.h"

namespace {

constexpr int32_t kWsaEInval = 10022;
constexpr int32_t kErrorNotEnoughMemory = 8;

// The running program's file name, without its folder.
std::string ProgramFileName() {
  char path[1024];
  const DWORD n = ZorGetProgramPath(path, sizeof path);
  const std::string_view text(path, n);
  const size_t slash = text.rfind('/');
  return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

// Passes the manager's stop event on to the exchange's cancel for as long
// as the exchange runs.
class StopBridge {
 public:
  StopBridge(HANDLE stop, HistCancel& cancel) : m_done(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
    if (stop == nullptr || m_done == nullptr) return;
    m_thread = std::thread([this, stop, &cancel] {
      const HANDLE handles[2] = {m_done, stop};
      if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) cancel.Cancel();
    });
  }
  ~StopBridge() {
    if (m_done) SetEvent(m_done);
    if (m_thread.joinable()) m_thread.join();
    if (m_done) CloseHandle(m_done);
  }
  StopBridge(const StopBridge&) = delete;
  StopBridge& operator=(const StopBridge&) = delete;

 private:
  HANDLE m_done;
  std::thread m_thread;
};

}  // namespace

enumHistErrorType MakeHistRequest(CZorHistBase& object, const HistServer& server) {
  KqREMOTE remote = object.GetRemote();
  HistRequestParams params;
  params.symbol = object.GetSymbol();
  params.requestId = object.GetRequestId();
  params.kind = remote.kind;
  params.periodOrFilter = remote.periodOrFilter;
  params.start = remote.start;
  params.stop = remote.stop;
  params.maxRecords = remote.maxRecords;
  const std::string user = HistUserField(server.userName);
  char digest[65] = {};
  zor_hashString(HistPasswordField(server.password).c_str(), digest);
  const auto request = MakeFixSendString(params, user, digest, ProgramFileName());
  if (!request) {
    object.SetLastErrorCode(kWsaEInval);
    return errClientSideSend;
  }

  HistCancel cancel;
  HistExchangeResult r;
  {
    StopBridge bridge(server.stopEvent, cancel);
    r = RunHistExchange(server.address, server.port, *request, &cancel);
  }
  if (r.headerRead) {
    remote.marker = kRemoteValidMarker;
    remote.serverError = r.header.serverError;
    remote.payloadLength = static_cast<int32_t>(r.header.payloadLength);
    remote.kind = r.header.kind;
    std::memset(remote.symbol, 0, sizeof remote.symbol);
    std::memcpy(remote.symbol, r.header.symbol.data(), std::min(r.header.symbol.size(), sizeof remote.symbol - 1));
    std::memset(remote.userName, 0, sizeof remote.userName);
    std::memcpy(remote.userName, user.data(), std::min(user.size(), sizeof remote.userName - 1));
    object.SetRemote(remote);
    object.SetRequestId(r.header.requestId);
  }
  object.SetLastErrorCode(r.error != errNoError ? r.lastError : 0);
  return HistOutcome(r, [&](std::span<const uint8_t> payload) {
    if (remote.marker != kRemoteValidMarker) return errServerSideNoRequestData;
    const LONG parsed = object.ParseBuffer(&remote, payload.data(), payload.size(), true);
    if (parsed == errClientSideMemoryAlloc) object.SetLastErrorCode(kErrorNotEnoughMemory);
    return static_cast<enumHistErrorType>(parsed);
  });
}
