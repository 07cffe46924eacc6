// A quote server of the registered ZorQuote module logged on to a test quote
// feed (testservers/quote_feed.h) as demo/secret, which the feed must know:
// what tests of the users of time and sales start from. On the test's
// thread, which pumps while it waits.
#pragma once
#include <chrono>
#include <memory>

#include "com/atlbase.h"
#include "idl/zorquotes.h"
#include "testservers/quote_feed.h"
#include <zortest/pump_until.h>

namespace zortest {

// A started feed that knows demo/secret.
inline std::unique_ptr<testservers::QuoteFeed> StartDemoFeed() {
  testservers::QuoteFeedOptions options;
  options.accounts = {{"demo", "secret"}};
  auto feed = std::make_unique<testservers::QuoteFeed>(std::move(options));
  feed->start();
  return feed;
}

// Creates the quote server and waits (at most `timeout`) until it has
// logged on to the feed; false when it did not.
inline bool ConnectQuotesToFeed(const testservers::QuoteFeed& feed, CComPtr<IZorQuotes>& quotes,
                                std::chrono::milliseconds timeout) {
  if (FAILED(quotes.CoCreateInstance(CLSID_ZorQuotes))) return false;
  CComQIPtr<IZorQuotesPriv> priv(quotes.p);
  if (!priv) return false;
  priv->put_RemoteAddress(CComBSTR(feed.endpoint().c_str()));
  priv->put_UserName(CComBSTR("demo"));
  priv->put_Password(CComBSTR("secret"));
  VARIANT_BOOL started = VARIANT_FALSE;
  if (FAILED(quotes->Connect(&started))) return false;
  return PumpUntil([&] {
    enumConnectionState state = csNotConnected;
    return SUCCEEDED(quotes->GetConnectionState(&state)) && state == csLoggedOn;
  }, timeout, std::chrono::milliseconds(5));
}

}  // namespace zortest
