#pragma once
// Sets whether credentials may go to a loopback host over plain http for one scope, and puts the
// previous setting back at its end (the test entry allows it for the loopback servers).
//
//   PlainLoopbackCredentials refused{false};   // this scope sees the deployed rule: https only

#include "platform/net/CredentialPolicy.h"

class PlainLoopbackCredentials {
 public:
  explicit PlainLoopbackCredentials(bool allowed) : previous_(plat::CredentialPolicy::allowsPlainLoopback()) {
    plat::CredentialPolicy::setAllowsPlainLoopback(allowed);
  }
  ~PlainLoopbackCredentials() { plat::CredentialPolicy::setAllowsPlainLoopback(previous_); }
  PlainLoopbackCredentials(const PlainLoopbackCredentials&) = delete;
  PlainLoopbackCredentials& operator=(const PlainLoopbackCredentials&) = delete;

 private:
  bool previous_;
};
