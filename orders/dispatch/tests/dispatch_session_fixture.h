// A whole session for the dispatcher's tests: the order client with its
// queue thread, pointed at the order test server over loopback, its server
// messages reaching the recording trading state through the queue. The
// timers run on a manual clock that the wall clock follows from a working-day
// morning; the queue thread's pause after each batch is let go by the test.
#pragma once
#include <gtest/gtest.h>

#include "dispatch_recorder.h"
#include "com/atlbstr.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include <zortest/following_wall.h>

namespace dispatchtest {

using namespace testservers;

class DispatchSession : public ::testing::Test {
 protected:
  DispatchSession() : server(Options()) {}
  explicit DispatchSession(OrderServerOptions options) : server(std::move(options)) {}
  // The client stamps its messages with the wall clock the test sets.
  static OrderServerOptions Options() {
    OrderServerOptions options;
    options.clientClock = zortest::WallNow;
    return options;
  }
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    SetTimerClock(clock);
    ZorSetClock(&zortest::KeptWall(clock, zortest::kWorkdayMorningEastern));
    server.start();
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    state.InstallInto(client->Trading());
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
    ASSERT_NO_FATAL_FAILURE(ordersessiontest::PointAtServer(client, server));
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    client->Release();  // the queue thread ends and takes the connection with it
    server.stop();
    ZorSetClock(nullptr);
    SetTimerClock(nullptr);
    CoUninitialize();
  }
  // Waits until the queue thread has ended its batch: the pause after it is
  // armed once the batch has let go of its reference on the client.
  bool WaitForPause() { return ordersessiontest::WaitForQueuePause(*clock); }
  // Lets the queue thread go on from the pause that follows a batch.
  void EndPause() {
    ASSERT_TRUE(WaitForPause());
    clock->Advance(30);
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  OrderServer server;
  Journal journal;
  RecordingState state{journal};
  RecordingEvents events{journal};
  CComObject<CZorOrderClient>* client = nullptr;
};

}  // namespace dispatchtest
