/*
 * Signs requests to the service's hosts with the session's MAC token and reacts to the server's
 * authorisation errors. The request pool's hooks lead to sign, which takes the token from the
 * current-user source and the time from the clock. Errors come in through handleError, which drops
 * those of requests signed with another token and passes the rest by server code to a token
 * refresh, a sign-out or a clock correction. Settings and handlers share mutex_ and are copied out
 * before they are called; the refresh has its own mutex.
 */
#include "usercenter/sdk/UCDelegateObject.h"

#include <algorithm>
#include <cmath>

#include "datalayer/VXRMemberWrapper.h"
#include "foundation/ZXUDispatch.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXULogMasking.h"
#include "foundation/categories/ZXUStringCreated.h"
#include "platform/base/ResetRegistry.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/URL.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRSecurityChannel.h"
#include "usercenter/sdk/UCClock.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::mutex gSingletonMutex;
std::shared_ptr<UCDelegateObject> gSingleton;

std::string lowercase(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Token addresses carry the token in their path, and some queries a secret: neither reaches a
// log line.
std::string maskedURL(const std::string& url) {
  return url.empty() ? "无" : zxu_maskedURL(url);
}

// True while this thread runs the refresher, so that an expiry met by the refresh's own request
// returns at once instead of waiting for the refresh it belongs to.
thread_local bool tInsideRefresh = false;

}  // namespace

UCDelegateObject::UCDelegateObject() = default;

std::shared_ptr<UCDelegateObject> UCDelegateObject::singleton() {
  const std::lock_guard lock(gSingletonMutex);
  if (!gSingleton) gSingleton = std::make_shared<UCDelegateObject>();
  plat::ResetRegistry::addOnce<&UCDelegateObject::resetForTesting>();
  return gSingleton;
}

void UCDelegateObject::registerSigner() {
  const auto signer = singleton();
  auto& pool = ZXUHTTPRequestHandlePool::sharedPool();
  const auto handlers = pool.handlers();
  if (std::ranges::find(handlers, std::static_pointer_cast<ZXUHTTPRequestHandleDelegate>(signer)) ==
      handlers.end())
    pool.addHandler(signer);
  VXRMemberWrapper::sharedInstance().setMemberInstance(signer);
}

void UCDelegateObject::unregisterSigner() {
  ZXUHTTPRequestHandlePool::sharedPool().removeHandler(singleton());
}

void UCDelegateObject::resetForTesting() {
  std::shared_ptr<UCDelegateObject> old;
  {
    const std::lock_guard lock(gSingletonMutex);
    // The move empties gSingleton, so the next singleton() makes a new object; the pool is called
    // only after the lock is released.
    old = std::move(gSingleton);
  }
  if (old) ZXUHTTPRequestHandlePool::sharedPool().removeHandler(old);
}

void UCDelegateObject::setCurrentUserSource(CurrentUserSource source) {
  const std::lock_guard lock(mutex_);
  userSource_ = std::move(source);
}

std::shared_ptr<UCCurrentUser> UCDelegateObject::currentUser() const {
  CurrentUserSource source;
  {
    const std::lock_guard lock(mutex_);
    // Called on a copy outside the lock, so the source may itself use this object without
    // deadlock.
    source = userSource_;
  }
  return source ? source() : nullptr;
}

void UCDelegateObject::setServiceHosts(std::vector<std::string> hosts) {
  for (auto& host : hosts)
    host = lowercase(std::move(host));
  const std::lock_guard lock(mutex_);
  serviceHosts_ = std::move(hosts);
}

void UCDelegateObject::setServiceHostSource(ServiceHostSource source) {
  const std::lock_guard lock(mutex_);
  hostSource_ = std::move(source);
}

void UCDelegateObject::addServiceHostSource(const std::string& name, ServiceHostSource source) {
  const std::lock_guard lock(mutex_);
  // An empty source removes the name, so the map never holds one that would throw when
  // isServiceHost calls it.
  if (source) {
    namedHostSources_.insert_or_assign(name, std::move(source));
  } else {
    namedHostSources_.erase(name);
  }
}

bool UCDelegateObject::isServiceHost(const std::string& url) const {
  std::vector<std::string> hosts;
  std::vector<ServiceHostSource> sources;
  {
    const std::lock_guard lock(mutex_);
    hosts = serviceHosts_;
    if (hostSource_) sources.push_back(hostSource_);
    for (const auto& [name, source] : namedHostSources_)
      sources.push_back(source);
  }
  // The sources are asked outside the lock: they read their own clients' settings.
  for (const auto& source : sources) {
    auto more = source();
    hosts.insert(hosts.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return plat::CredentialPolicy::mayCarryCredentials(url, hosts);
}

UCClock& UCDelegateObject::clock() {
  std::call_once(clockOnce_, [this] { clock_ = std::make_unique<UCClock>(); });
  return *clock_;
}

namespace {

// A sign-in asks for a new session: it carries no credentials of the one it may replace (that
// session stays in place until the new one is installed, and its failure codes must not end the
// sign-in).
bool isSignInRequest(const plat::URLRequest& request) {
  if (request.httpMethod != "POST") return false;
  const auto url = request.parsedURL();
  if (!url) return false;
  const auto& path = url->path();
  // The slash is part of each suffix: "/sms_tokens" does not end with "/tokens" and needs its own
  // test, and a path going on after "/tokens", as in "/tokens/x/y", counts as no sign-in.
  return path.ends_with("/tokens") || path.ends_with("/sms_tokens") || path.ends_with("/third_tokens");
}

}  // namespace

void UCDelegateObject::sign(plat::URLRequest& request) {
  // A request with its own token keeps the header signWithOwnToken gave it; signing here would
  // replace that with the session's.
  if (isSignedByItsOwnToken(request)) return;
  const auto user = currentUser();
  if (!user || !user->macToken() || isSignInRequest(request)) return;
  // Outside hosts get no Authorization header at all, not even an empty one.
  if (!isServiceHost(request.url)) return;
  // An unmakeable MAC still gives the header, empty, so the server answers with its own code.
  request.headers.insert_or_assign(kAuthorizationHeader, getMACContentWithRequest(request));
}

void UCDelegateObject::HandleBeforeRequest(plat::URLRequest& request) {
  // The mark is set even on requests that stay unsigned; handleWillSendRequest signs only those
  // that bear it.
  request.setValue(kSecurityChannelEnable, kSecurityChannelHeader);
  sign(request);
}

void UCDelegateObject::handleWillSendRequest(plat::URLRequest& request) {
  // The second signing replaces the first header with a MAC over the request as it now stands,
  // under a new nonce.
  if (canHandleSecurityChannelWithRequest(request)) sign(request);
}

bool UCDelegateObject::canHandleSecurityChannelWithRequest(const plat::URLRequest& request) const {
  return request.hasHTTPHeaderField(kSecurityChannelHeader);
}

std::string UCDelegateObject::generateMACContentWithRequest(const plat::URLRequest& request,
                                                            std::uint8_t outputStyle) {
  if (!isServiceHost(request.url)) return "";
  return generateDetachedMACContent(request, outputStyle);
}

std::string UCDelegateObject::generateDetachedMACContent(const plat::URLRequest& request,
                                                         std::uint8_t outputStyle) {
  // No host is checked here, unlike in generateMACContentWithRequest, so the caller decides where
  // the result may go.
  const auto user = currentUser();
  const auto token = user ? user->macToken() : nullptr;
  if (!token) return "";
  return macContent(request, *token, outputStyle);
}

std::string UCDelegateObject::macContent(const plat::URLRequest& request, const UCMacToken& token,
                                         std::uint8_t outputStyle) {
  const auto time = clock().currentTime().value_or(plat::Date::now());
  // A time of 1700000000.25 s gives 1700000000250 ms and a nonce of "1700000000250:" followed by
  // the random code. A negative time is logged but still used.
  const auto ms = static_cast<long long>(std::floor(time.secondsSince1970 * 1000));
  if (ms < 0)
    ZXU_LOG_ERROR("UCSDK：发现时间异常【{}】，当前系统时钟【{}】", time.secondsSince1970,
                  plat::Date::now().secondsSince1970);
  const auto nonce = std::to_string(ms) + ":" + zxu_randomCode(8);
  return VXRSecurityChannel::generateHMACContentWithRequest(
             request, token.macKey(), nonce, token.accessToken(), algorithmForCalculateMAC(), outputStyle)
      .value_or("");
}

void UCDelegateObject::signWithOwnToken(plat::URLRequest& request, const UCMacToken& token) {
  // Marked before the host test, so sign and handleError pass the request over even when it goes
  // to an outside host and gets no header.
  request.setProperty(kOwnTokenProperty, true);
  if (!isServiceHost(request.url)) return;
  request.headers.insert_or_assign(kAuthorizationHeader,
                                   macContent(request, token, VXRSecurityChannel::kOutputStyleHeader));
}

bool UCDelegateObject::isSignedByItsOwnToken(const plat::URLRequest& request) {
  return request.property(kOwnTokenProperty).boolValue();
}

std::string UCDelegateObject::getMACContentWithRequest(const plat::URLRequest& request) {
  return generateMACContentWithRequest(request, VXRSecurityChannel::kOutputStyleHeader);
}

bool UCDelegateObject::isLogin() const {
  return currentUser() != nullptr;
}

std::string UCDelegateObject::memberSeq() const {
  const auto user = currentUser();
  const auto account = user ? user->user() : nullptr;
  return account ? std::to_string(account->uid()) : "";
}

// The refresher must finish its work before it returns, with its requests' errors handled on the
// calling thread: tInsideRefresh marks that thread alone, and an expiry handled on another would
// wait for the very refresh that waits for it.
void UCDelegateObject::setTokenRefresher(TokenRefresher refresher) {
  const std::lock_guard lock(mutex_);
  refresher_ = std::move(refresher);
}

void UCDelegateObject::setSignOutHandler(SignOutHandler handler) {
  const std::lock_guard lock(mutex_);
  signOut_ = std::move(handler);
}

bool UCDelegateObject::takeOverAuthInvalidWithHandler(AuthInvalidHandler handler, const std::string& name) {
  if (!handler) {
    ZXU_LOG_ERROR("无法接管鉴权失效处理器：未提供处理器");
    return false;
  }
  if (name.find_first_not_of(" \t\r\n") == std::string::npos) {
    ZXU_LOG_ERROR("无法接管鉴权失效处理器：未提供接管者名");
    return false;
  }
  {
    const std::lock_guard lock(mutex_);
    authInvalidHandler_ = std::move(handler);
  }
  ZXU_LOG_DEBUG("已被【{}】接管鉴权失效处理器，调用者【{}】", name, "无");
  return true;
}

// Answers nothing for a request whose token is not the session's, 0 when no handling was done or
// it was put on the queue, else the handler's own number.
std::optional<long long> UCDelegateObject::handleError(const plat::Error& error,
                                                       const plat::URLRequest& request) {
  // A withdrawn token's answer: whoever is signed in now keeps his session as it is.
  if (isSignedByItsOwnToken(request)) return std::nullopt;
  if (isSignedByAReplacedToken(request)) return std::nullopt;
  ZXU_LOG_ERROR("UCSDK：导致错误处理的URL（{}）", maskedURL(request.url));
  const auto info = VXRExtraErrorInfo::fromError(error);
  if (!info || info->code.empty()) return 0;
  if (!plat::Reachability::shared()->isReachable()) {
    ZXU_LOG_ERROR("UCSDK：处理错误时发现网络不可用，跳过处理");
    return 0;
  }
  const auto code = info->code;
  // Handling may block on a refresh or a time request, so the main thread hands it to the serial
  // queue and does not see its result. The lambda copies its arguments because the references may
  // end with this call.
  if (plat::isMainThread()) {
    auto self = singleton();
    zxu_dispatch_async(zxu_serial_queue(),
                       [self, code, error, request] { self->handleServerCode(code, error, request); });
    return 0;
  }
  return handleServerCode(code, error, request);
}

long long UCDelegateObject::handleServerCode(const std::string& code, const plat::Error& error,
                                             const plat::URLRequest& request) {
  ZXU_LOG_ERROR("UCSDK：处理错误【{}】，请求【{}】", code, maskedURL(request.url));
  // Only the end of the code is compared, so "X/UC/AUTH_TOKEN_EXPIRED" is handled like
  // "UC/AUTH_TOKEN_EXPIRED"; codes with none of the three endings answer 0.
  if (code.ends_with("UC/AUTH_TOKEN_EXPIRED")) return handleNoAuthWithrequest(request);
  if (code.ends_with("UC/AUTH_INVALID_TOKEN")) return handleAuthInvalidWithrequest(request);
  if (code.ends_with("UC/AUTH_INVALID_TIMESTAMP")) return handleTimestampError(error, request);
  return 0;
}

bool UCDelegateObject::isSignedByAReplacedToken(const plat::URLRequest& request) const {
  const auto sentWith = VXRSecurityChannel::signingAccessToken(request);
  // An unsigned request does not count as replaced. One sent with token A does when the session
  // now has token B, and also when no one is signed in any more.
  if (!sentWith) return false;
  const auto user = currentUser();
  const auto token = user ? user->macToken() : nullptr;
  if (token && token->accessToken() == *sentWith) return false;
  ZXU_LOG_INFO("UCSDK：请求所用的token已被替换，不处理其错误");
  return true;
}

std::optional<long long> UCDelegateObject::handleNoAuthorization(const plat::URLRequest& request) {
  if (isSignedByAReplacedToken(request)) return std::nullopt;
  if (!VXRSecurityChannel::signingAccessToken(request)) return std::nullopt;
  return handleNoAuthWithrequest(request);
}

// Runs one refresh for all requests that find the token expired together. The answer 1 does not
// promise a new token: it comes also after a failed refresh and without a refresher.
long long UCDelegateObject::handleNoAuthWithrequest(const plat::URLRequest& request) {
  ZXU_LOG_ERROR("UCSDK：处理Token过期");
  if (tInsideRefresh) return 1;  // the refresh's own request failed: no second refresh
  // No token of the session went with it: nothing of the session expired.
  if (!VXRSecurityChannel::signingAccessToken(request)) {
    ZXU_LOG_INFO("UCSDK：请求未签名，不刷新token");
    return 0;
  }
  TokenRefresher refresher;
  {
    const std::lock_guard lock(mutex_);
    refresher = refresher_;
  }
  if (!refresher) return 1;
  {
    // If A, B and C expire together, A sets refreshing_ and leaves the lock, while B and C wait
    // and refreshWaiters_ is 2; when A is done both return 1 without calling the refresher.
    std::unique_lock lock(refreshMutex_);
    if (refreshing_) {
      // Share the refresh already running; its request has its own timeout.
      ++refreshWaiters_;
      refreshDone_.wait(lock, [this] { return !refreshing_; });
      --refreshWaiters_;
      return 1;
    }
    refreshing_ = true;
  }
  plat::Error failure;
  tInsideRefresh = true;
  const bool ok = refresher(&failure);
  tInsideRefresh = false;
  {
    const std::lock_guard lock(refreshMutex_);
    // Changed under the mutex, so a waiter that has just tested the flag cannot miss the
    // notification.
    refreshing_ = false;
  }
  refreshDone_.notify_all();
  if (!ok) ZXU_LOG_ERROR("UCSDK：刷新token失败({})", failure.localizedDescription());
  return 1;
}

std::size_t UCDelegateObject::refreshWaiters() const {
  const std::lock_guard lock(refreshMutex_);
  return refreshWaiters_;
}

long long UCDelegateObject::handleAuthInvalidWithrequest(const plat::URLRequest& request) {
  ZXU_LOG_ERROR("UCSDK：处理token失效");
  // The server's word is on the token the request went out with; one that carried none says
  // nothing of whoever is signed in.
  const auto sentWith = VXRSecurityChannel::signingAccessToken(request);
  if (!sentWith) {
    ZXU_LOG_INFO("UCSDK：请求未签名，不结束登录");
    return 0;
  }
  AuthInvalidHandler takeOver;
  SignOutHandler signOut;
  {
    const std::lock_guard lock(mutex_);
    takeOver = authInvalidHandler_;
    signOut = signOut_;
  }
  // A handler that took over replaces the whole default: no sign-out and no notice follow.
  if (takeOver) {
    takeOver(request);
    return 1;
  }
  // Only the session this refusal ended asks to sign in again: one that replaced it, or one whose
  // sign-out is under way, hears nothing of it.
  // The notice names the person it signed out: whoever is signed in by the time it is read came
  // after.
  const auto user = currentUser();
  // Read before signOut runs, which may change who is signed in; a uid of 0 is sent when there is
  // no account.
  const auto account = user ? user->user() : nullptr;
  const unsigned long long uid = account ? account->uid() : 0;
  // signOut is given the refused token, and a false from it stops the notice; without a sign-out
  // handler the notice still goes out.
  if (signOut && !signOut(*sentWith)) return 1;
  plat::NotificationCenter::defaultCenter()->post(
      kRequireReloginNotification, plat::Value(),
      plat::Value::dictionary({{kSignedOutUserKey, plat::Value(uid)}}));
  return 1;
}

long long UCDelegateObject::handleTimestampError(const plat::Error& error, const plat::URLRequest&) {
  ZXU_LOG_ERROR("UCSDK：处理对时");
  const auto info = VXRExtraErrorInfo::fromError(error);
  // Without a server time in the error the base is cleared, so if asking the server fails too,
  // macContent signs with the device's date rather than the refused time. The outcome of that
  // request is not passed on: the answer is 0 either way.
  if (!info || !info->errorTime()) clock().setCurrentTime(std::nullopt);
  clock().synchronousServerTime();
  return 0;
}
