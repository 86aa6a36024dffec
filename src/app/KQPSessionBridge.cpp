#include "app/KQPSessionBridge.h"

#include <memory>
#include <optional>

#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/protocol/IMAuthRequestFiller.h"
#include "im/sdk/protocol/IMPlatformAuthEnvironment.h"
#include "im/sdk/services/IMContactsServiceLayer.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLRequest.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRSecurityChannel.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// The request the IM server checks the sign-in's mac against; it is never sent. It names the
// access token the sign-in was made with, when known, as a signed request would.
plat::URLRequest imSigningRequest(const std::string& uid, const std::string& signedWith = {}) {
  plat::URLRequest request(
      IMSigningRequest{"POST", IMAuthRequestFiller::kDefaultSigningHost, "/id=" + uid}.url(), "POST");
  if (!signedWith.empty())
    request.setValue("MAC id=\"" + signedWith + "\"", UCDelegateObject::kAuthorizationHeader);
  return request;
}

}  // namespace

std::optional<IMMacCredentials> KQPSessionBridge::signIMRequest(const IMSigningRequest& request) {
  const std::string content = UCDelegateObject::singleton()->generateDetachedMACContent(
      plat::URLRequest(request.url(), request.method), VXRSecurityChannel::kOutputStyleJSON);
  if (content.empty()) return std::nullopt;
  const plat::Value fields = plat::Value::fromJSON(content);
  IMMacCredentials credentials{fields["id"].stringValue(), fields["nonce"].stringValue(),
                               fields["mac"].stringValue()};
  if (credentials.accessToken.empty() || credentials.mac.empty()) return std::nullopt;
  return credentials;
}

namespace {

// The IM server's verdict as the user centre reads a refused request: an error 401 carrying the
// server's error body (its JSON text, or the bare code when the server sent only that).
plat::Error unauthorisedError(const std::string& serverError) {
  auto info = VXRExtraErrorInfo::fromJSONValue(plat::Value::fromJSON(serverError));
  if (!info || info->code.empty()) {
    info = std::make_shared<VXRExtraErrorInfo>();
    info->code = serverError;
  }
  plat::Error error(kVXRErrorDomain, 401);
  error.userInfo[kVXRErrorResponseKey] = plat::Value(std::static_pointer_cast<plat::Object>(info));
  return error;
}

}  // namespace

void KQPSessionBridge::install() {
  UCManager::start();
  IMSocketClient::install();
  IMSocketClient::setTokenRefresher(std::make_shared<KQPIMTokenRefresher>());
  IMOutPacketProtobufCreatManager::sharedManager()->setAuthEnvironment(
      std::make_shared<IMPlatformAuthEnvironment>(signIMRequest));
  // Each signed-in IM user gets its conversations with its groups and friends. No container event
  // may be raised by a message until the app names the ones it allows.
  IMContactsServiceLayer::Settings settings;
  settings.triggerEvent = [](const std::string& eventName, const plat::Value& param) {
    KQPWendel::instance()->triggerEvent(plat::Value(), eventName, param);
  };
  IMContactsServiceLayer::install(std::move(settings));
}

void KQPIMTokenRefresher::refreshToken(const std::string& uid, const std::string& signedWith,
                                       std::function<void()> done) {
  plat::DispatchQueue::global()->async([uid, signedWith, done = std::move(done)] {
    ZXUHTTPRequestHandlePool::sharedPool().handleNoAuthorization(imSigningRequest(uid, signedWith));
    if (done) done();
  });
}

void KQPIMTokenRefresher::handleAuthError(const std::string& uid, const std::string& serverError,
                                          const std::string& signedWith, std::function<void()> done) {
  plat::DispatchQueue::global()->async([uid, serverError, signedWith, done = std::move(done)] {
    ZXUHTTPRequestHandlePool::sharedPool().handleError(unauthorisedError(serverError),
                                                       imSigningRequest(uid, signedWith));
    if (done) done();
  });
}

namespace {

std::shared_ptr<KQPSystemEventCom> systemEvents() {
  return std::dynamic_pointer_cast<KQPSystemEventCom>(
      KQPWendel::instance()->getComponent(KQPWendel::kSystemEventComponentId));
}

std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

plat::Value signInParameter(std::uint64_t uid) {
  return plat::Value::dictionary({{"UCCLoginUserKey", plat::Value(static_cast<unsigned long long>(uid))}});
}

}  // namespace

void KQPSessionBridge::login(const std::string& loginName, const std::string& password,
                             UCManager::LoginSuccess success, UCManager::Failure failure) {
  UCManager::login(
      loginName, password,
      [success = std::move(success)](const std::shared_ptr<UCCurrentUser>& user) {
        announceSignIn();
        if (success) success(user);
      },
      std::move(failure));
}

void KQPSessionBridge::announceSignIn() {
  // At launch the session is still only in the keychain: read it in, or a restored sign-in would
  // be announced as no one's and IM never start for it.
  UCManager::isAuthenticated();
  const std::uint64_t uid = signedInUid();
  const auto events = systemEvents();
  if (uid != 0 && events) events->sentLoginEvent({}, signInParameter(uid));
}

void KQPSessionBridge::announceSignOut() {
  if (const auto events = systemEvents()) events->sentLogoutEvent({}, signInParameter(signedInUid()));
}
