#pragma once
// What the delegate forms of the account client tell their delegate. Both methods are optional:
// a delegate that does not override one hears nothing of that outcome.

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class OZBHttpRequestDelegate {
 public:
  // The response types the client passes.
  static constexpr long long kResponseTypeUser = 0;  // stored-token and password sign-in, refresh, user
  static constexpr long long kResponseTypeVerifyCode = 2;
  static constexpr long long kResponseTypeChangePassword = 3;

  virtual ~OZBHttpRequestDelegate() = default;
  virtual void didReceiveSuccessWithResponseType(long long /*responseType*/, const plat::Value& /*info*/) {}
  virtual void didReceiveFailWithResponseType(long long /*responseType*/, const plat::Error& /*error*/) {}
};
