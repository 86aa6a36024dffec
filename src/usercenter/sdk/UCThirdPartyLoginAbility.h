#pragma once
// The module that talks to the outside platforms, injected into the session once. The user
// centre relies on nothing but these calls.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Value.h"
#include "usercenter/sdk/UCThirdLoginParam.h"

class UCThirdPartyLoginAbility {
 public:
  using AuthorizationCompletion = std::function<void(const UCThirdAuthrizationResult& result)>;

  virtual ~UCThirdPartyLoginAbility() = default;
  // Whether the URL another app opened belonged to the ability.
  virtual bool handleOpenURL(const std::string& url) = 0;
  virtual void authorize(const UCThirdLoginParam& param, AuthorizationCompletion completion) = 0;
  virtual void thirdLoginWithParam(const UCThirdLoginParam& param, AuthorizationCompletion completion) = 0;
  virtual void getUserInfo(const UCThirdLoginParam& param,
                           std::function<void(const plat::Value&)> completion) = 0;
  virtual bool isValidateWithPlatform(std::uint64_t /*platformType*/) { return false; }
  virtual void registerWithParam(const UCThirdLoginParam& /*param*/) {}
};
