#pragma once
// The microblog service suites: every environment's host on a loopback server, waits for the
// asynchronous answers, synchronous calls made off the main thread, and the bodies as JSON.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

namespace mb_test {

// What an asynchronous call answered: its result or its error.
template <class T>
struct Outcome {
  std::optional<T> result;
  std::optional<plat::Error> error;
};

}  // namespace mb_test

class MicroblogServiceTest : public ::testing::Test {
 protected:
  MicroblogServiceTest() { pointHostsAtServer(); }

  // Every environment's host is the loopback server (again after a fixture replaced the
  // settings, as a sandbox does).
  void pointHostsAtServer() {
    MicroblogServiceHosts hosts;
    const std::string host = server.baseUrl() + "/";
    hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
        hosts.production = host;
    MicroblogServiceManager::setServiceHosts(hosts);
  }
  ~MicroblogServiceTest() override { plat::RunLoop::runUntilIdle(); }

  // Runs an asynchronous call, `call(success, failure)`, until one of its callbacks has run.
  template <class T, class Call>
  mb_test::Outcome<T> await(Call call) {
    mb_test::Outcome<T> outcome;
    int answers = 0;
    call(
        [&](const T& result) {
          outcome.result = result;
          ++answers;
        },
        [&](const plat::Error& error) {
          outcome.error = error;
          ++answers;
        });
    EXPECT_TRUE(support::runMainUntil([&] { return answers > 0; }));
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(answers, 1);
    return outcome;
  }

  // Runs a synchronous call on a thread of its own, as the screens do.
  template <class Call>
  auto offMain(Call call) {
    decltype(call()) result{};
    std::thread worker([&] { result = call(); });
    worker.join();
    return result;
  }

  // The only request the server received.
  LoopbackHttpRequest onlyRequest() {
    const auto requests = server.requests();
    EXPECT_EQ(requests.size(), 1u);
    return requests.empty() ? LoopbackHttpRequest{} : requests.front();
  }

  static plat::Value body(const LoopbackHttpRequest& request) { return plat::Value::fromJSON(request.body); }
  static plat::Value json(const std::string& text) { return plat::Value::fromJSON(text); }

  LoopbackHttpServer server;
};
