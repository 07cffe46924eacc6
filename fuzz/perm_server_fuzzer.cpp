// Feeds arbitrary lines to the session manager as its permission-server
// connection hands them over, one message a line: the permission client's
// dispatch and what the manager does with a login answer, news, limits,
// hot keys, route permissions, configuration replies, futures contracts and
// symbol data. Then asks the symbol data every question the order module
// asks of it, which parses the server's XML. Each input meets a manager and a
// client of its own (never connected) and a data folder emptied after it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "CComQrxSingletonFactory.h"
#include "CZorComMgr.h"
#include "MyPermClient.h"
#include "fuzz_process.h"
#include "idl/zorquotes.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CZorDateTime.h"

namespace {

CComPtr<IClassFactory> g_factory;

// The questions of buying power and price formatting, for the document's
// own symbols and a few of every kind.
void AskSymbolData() {
  const CSymbolData& data = CSymbolData::GetStaticInstance();
  std::vector<std::string> symbols = {"", "IBM", "ESH4", "ES", "EUR/USD", "USD/JPY", "CL"};
  std::vector<std::string> forex;
  if (data.GetAllForexSymbols(forex)) symbols.insert(symbols.end(), forex.begin(), forex.end());
  for (const std::string& s : symbols) {
    data.GetIntradayMarginForFutureRoot(s.c_str());
    data.GetIncrementForFutureRoot(s.c_str());
    data.GetMinNumDecimalPlaces(s.c_str());
    data.GetForexPipPlaces(s.c_str());
    data.GetSpotMultiplier(s.c_str(), "CAD");
    const size_t slash = s.find('/');
    std::string pair;
    if (slash != std::string::npos) data.GetProperForexSymbol(s.substr(slash + 1).c_str(), s.substr(0, slash).c_str(), pair);
    QUOTERECORD quote{};
    quote.bstrSymbol = ZorBstrFromUtf8(std::string_view(s));
    quote.dBid = 1.25;
    data.GetForexPipPlaces(&quote);
    SysFreeString(quote.bstrSymbol);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zorfuzz::StartProcess();
  if (FAILED(CComCreator<CComObjectCached<CComQrxSingletonFactory<CZorComMgr>>>::CreateInstance(
          nullptr, IID_IClassFactory, reinterpret_cast<void**>(&g_factory))))
    std::exit(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  // What one input's messages set for the process goes with the input.
  zorfuzz::ResetSettings();
  if (!CZorRegistry::VerifyCreateSettingsGlobal()) std::abort();
  CSymbolData::GetStaticInstance().Reset();
  CZorDateTime::SetServerTimeOffset(0);
  IZorComMgr* made = nullptr;
  if (g_factory->CreateInstance(nullptr, IID_IZorComMgr, reinterpret_cast<void**>(&made)) != S_OK) std::abort();
  CZorComMgr* manager = static_cast<CZorComMgr*>(made);
  // Port 0: the client never connects.
  auto* client = new MyPermClient(manager, "127.0.0.1:0", "fuzz", "secret", "2.0.0", "host", 25);
  zorfuzz::ForEachLine(data, size, [&](std::string_view text) {
    // The transport hands over the line with its "\n" and a NUL after it.
    std::string line = std::string(text) + "\n";
    client->ReceiveDataCallback(line.data(), static_cast<int>(line.size()));
  });
  AskSymbolData();
  client->Release();
  made->Release();
  zorfuzz::EmptyDataFolder();
  return 0;
}
