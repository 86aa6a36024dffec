#pragma once
// Small helpers the contacts tests share: waiting for an operation's answer, reading an error's
// code or a made notice, and counting the requests the loopback server saw.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

namespace contacts_test {

// Runs an asynchronous operation and waits (bounded) for either of its blocks.
template <class Start>
std::pair<plat::Value, plat::Error> await(Start start) {
  plat::Value answer;
  plat::Error error;
  bool done = false;
  start([&](const plat::Value& a) { answer = a, done = true; },
        [&](const plat::Error& e) { error = e, done = true; });
  EXPECT_TRUE(support::runMainUntil([&] { return done; }));
  return {answer, error};
}

// Runs an operation taking (success, failure) with a success that carries nothing and waits
// (bounded) for either; the failure's error, empty on success.
template <class Start>
plat::Error awaitError(Start start) {
  plat::Error error;
  bool done = false;
  start([&] { done = true; }, [&](const plat::Error& e) { error = e, done = true; });
  EXPECT_TRUE(support::runMainUntil([&] { return done; }));
  return error;
}

// The code of a failure's server body, empty where it has none.
inline std::string codeOf(const plat::Error& error) {
  const auto body = VXRExtraErrorInfo::fromError(error);
  return body ? body->code : "";
}

// The JSON content of a message a notice handler made.
inline plat::Value contentOf(const std::shared_ptr<IMSMessage>& message) {
  return plat::Value::fromJSON(message->content);
}

// The notice type of a system message a notice handler made.
inline std::int64_t typeOf(const std::shared_ptr<IMSMessage>& message) {
  return std::static_pointer_cast<IMSSystemMessage>(message)->notifyType();
}

// How many requests for `path` the server has seen.
inline std::size_t requestsTo(const LoopbackHttpServer& server, const std::string& path) {
  std::size_t n = 0;
  for (const auto& request : server.requests())
    n += request.path == path ? 1 : 0;
  return n;
}

}  // namespace contacts_test
