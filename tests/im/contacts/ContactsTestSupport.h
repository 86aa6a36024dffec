#pragma once
// Small helpers the contacts tests share: waiting for an operation's answer and counting the
// requests the loopback server saw.

#include <cstddef>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/MainQueueWait.h"
#include "support/LoopbackHttpServer.h"

namespace contacts_test {

// Runs an asynchronous operation and waits (bounded) for either of its blocks.
template <class Start>
std::pair<plat::Value, plat::Error> await(Start start) {
  plat::Value answer;
  plat::Error error;
  bool done = false;
  start([&](const plat::Value& a) { answer = a, done = true; },
        [&](const plat::Error& e) { error = e, done = true; });
  EXPECT_TRUE(runMainUntil([&] { return done; }));
  return {answer, error};
}

// How many requests for `path` the server has seen.
inline std::size_t requestsTo(const LoopbackHttpServer& server, const std::string& path) {
  std::size_t n = 0;
  for (const auto& request : server.requests())
    n += request.path == path ? 1 : 0;
  return n;
}

}  // namespace contacts_test
