// The registered ZorHist module asking a test history server on loopback
// (testservers/hist_server.h) whose present the test fixes, its live bars
// from the registered ZorQuote logged on to a test quote feed: what the
// chart's tests against the history module start from. The test registers
// both modules in its own registry first. On the test's thread, which pumps
// while it waits.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "com/atlbase.h"
#include "idl/zorhist.h"
#include "testservers/hist_data.h"
#include "testservers/hist_server.h"
#include <zortest/quotes_on_feed.h>

namespace zortest {

struct HistOnServer {
  // Starts the server (its present `nowSeconds`) and the feed, and makes the
  // history manager ask them; false when one did not come up in `timeout`.
  bool Start(int64_t nowSeconds, std::chrono::milliseconds timeout) {
    testservers::HistServerOptions options;
    options.data.nowSeconds = nowSeconds;
    data = options.data;
    server = std::make_unique<testservers::HistServer>(std::move(options));
    server->start();
    feed = StartDemoFeed();
    if (!ConnectQuotesToFeed(*feed, quotes, timeout) || FAILED(hist.CoCreateInstance(CLSID_ZorHistMgr))) return false;
    CComQIPtr<IZorHistMgrPriv> priv(hist.p);
    if (!priv) return false;
    priv->put_RemoteAddress(CComBSTR(server->endpoint().c_str()));
    priv->put_UserName(CComBSTR(testservers::kHistTestUser));
    priv->put_Password(CComBSTR(testservers::kHistTestPassword));
    priv->SetQuotes(quotes);
    return true;
  }
  // Lets go of the modules' objects and stops the servers.
  void Stop() {
    hist.Release();
    if (quotes) quotes->Disconnect();
    quotes.Release();
    if (feed) feed->stop();
    if (server) server->stop();
  }
  // A trade of `symbol` on the feed at `seconds` since 1970.
  void Trade(const std::string& symbol, double price, int32_t size, int64_t seconds) {
    testservers::PrintRecord p;
    p.symbol = symbol;
    p.market = "NASD";
    p.price = price;
    p.size = size;
    p.time = static_cast<double>(seconds);
    feed->addPrint(p);
  }

  testservers::HistDataOptions data;
  std::unique_ptr<testservers::HistServer> server;
  std::unique_ptr<testservers::QuoteFeed> feed;
  CComPtr<IZorQuotes> quotes;
  CComPtr<IZorHistMgr> hist;
};

}  // namespace zortest
