#pragma once
// A fresh request signer alone in the request-handler pool, with a signed-in user holding a MAC
// token: what a service client's test needs to see which of its requests carry "Authorization".

#include <memory>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"

namespace uctest {

inline std::shared_ptr<UCCurrentUser> signInTheSigner() {
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
  UCDelegateObject::registerSigner();
  auto user = std::make_shared<UCCurrentUser>();
  auto token = std::make_shared<UCMacToken>();
  token->setAccessToken("access");
  token->setMacKey("key");
  user->setMacToken(token);
  UCDelegateObject::singleton()->setCurrentUserSource([user] { return user; });
  return user;
}

}  // namespace uctest
