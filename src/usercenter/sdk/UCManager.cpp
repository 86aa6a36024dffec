// The session: sign-in, installation, restore, validation, refresh and sign-out.
#include "usercenter/sdk/UCManager.h"

#include <functional>
#include <vector>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "net/ModelJSONAdapter.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLError.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/NSURL+VXRHelper.h"
#include "usercenter/sdk/AvatarOperationHelper.h"
#include "usercenter/sdk/UCClock.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCLoginDao.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCManagerState.h"
#include "usercenter/sdk/UCShareObject.h"
#include "usercenter/sdk/UCThirdAuthorizationHelper.h"
#include "usercenter/sdk/UCThirdPartyLoginAbility.h"
#include "usercenter/sdk/UCTokenWithdrawal.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCValidateTokenDao.h"

namespace uc_session {

State& state() {
  static State s;
  plat::ResetRegistry::addOnce<&UCManager::resetForTesting>();
  return s;
}

std::shared_ptr<UCManagerProtocol> handler() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  return s.handler;
}

AnswerDeclaration loginResponseClass() {
  static const auto c = ModelClass::of<UCLoginResponse>("UCLoginResponse");
  return c;
}

AnswerDeclaration userClass() {
  static const auto c = ModelClass::of<UCUser>("UCUser");
  return c;
}

std::uint64_t ask() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  return ++s.asks;
}

bool isLastAsked(std::uint64_t asked) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  return s.asks == asked;
}

bool apiURL(std::string& url, plat::Error* error) {
  const auto api = UCEnvironment::currentAPIURL();
  if (!api) {
    uc_requireArgumentError(error);
    return false;
  }
  url = *api;
  return true;
}

}  // namespace uc_session

namespace {

using uc_session::state;

plat::Error requireArgument() {
  plat::Error error;
  uc_requireArgumentError(&error);
  return error;
}

plat::Error loginFailure() {
  plat::Error error;
  uc_loginFailureError(&error);
  return error;
}

// The hosts of the current environment's addresses: the only hosts that see the user's MAC.
std::vector<std::string> environmentHosts() {
  std::vector<std::string> hosts;
  for (const auto& address : {UCEnvironment::currentAPIURL(), UCEnvironment::currentCSsessionURL(),
                              UCEnvironment::currentAvatarURL(), UCEnvironment::currentAvatarCDNURL()}) {
    if (!address) continue;
    if (const auto url = plat::URL::parse(*address); url && !url->host().empty())
      hosts.push_back(url->host());
  }
  return hosts;
}

// The server's clock: an object whose "server_time", when there, is a text.
const AnswerDeclaration& serverTimeClass() {
  static const AnswerDeclaration declared =
      ModelClass::shape("server time", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        return !json.contains("server_time") || json["server_time"].isString();
      });
  return declared;
}

std::optional<plat::Date> fetchServerTime(plat::Error* error) {
  std::string api;
  if (!uc_session::apiURL(api, error)) return std::nullopt;
  plat::Value answer;
  plat::Error failure;
  UCShareObject::restDaoManager()->GETSynchronous(api + "/server/time", plat::Value(), nullptr,
                                                  serverTimeClass(), &answer, &failure);
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  const auto* text = answer["server_time"].asString();
  if (!text) return std::nullopt;
  return zxu_ISO8601DateFormatter().dateFromString(*text);
}

void setClockFrom(const UCMacToken& token) {
  if (const auto time = token.currentTime()) UCDelegateObject::singleton()->clock().setCurrentTime(*time);
}

// A change of the session, its store rows and what it holds in memory together, as one step on the
// store's writes' queue: after every write asked before it (a sign-in's still being written
// included), before any asked after.
void onSessionQueue(const std::function<void()>& change) {
  UCKeyChain::writeQueue()->sync(change);
}

// Whether the token's sign-out is under way.
bool isLeaving(const std::shared_ptr<UCMacToken>& token) {
  if (!token) return false;
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  return s.leaving.contains(token->accessToken());
}

// Ends the sign-in after the server called the token invalid, unless a sign-in or a refresh
// written meanwhile replaced that token, or its sign-out is under way (which ends it, and tells
// its own end): true only when this ended it.
bool endSession(const std::string& refusedToken) {
  bool ended = false;
  onSessionQueue([&] {
    const auto user = UCManager::getCurrentUser();
    const auto token = user ? user->macToken() : nullptr;
    if (!token || token->accessToken() != refusedToken || isLeaving(token)) return;
    UCKeyChain::deleteMacTokenForAccount(std::nullopt);
    user->setMacToken(nullptr);
    UCManager::setCurrentUser(nullptr);
    ended = true;
  });
  return ended;
}

// Forgets the session of `user` holding `token` on this device; a sign-in that finished meanwhile
// keeps its user and its rows (the same person's again too: the same user with another token).
bool endLocalSessionIfStill(const std::shared_ptr<UCCurrentUser>& user,
                            const std::shared_ptr<UCMacToken>& token) {
  bool cleared = true;
  onSessionQueue([&] {
    if (UCManager::getCurrentUser() != user || (user && user->macToken() != token)) return;
    cleared = UCKeyChain::deleteMacTokenForAccount(std::nullopt);
    UCDelegateObject::unregisterSigner();
    if (!user) return;
    user->setMacToken(nullptr);
    UCManager::setCurrentUser(nullptr);
  });
  return cleared;
}

// Marks a token's sign-out under way for as long as the object lives.
class Leaving {
 public:
  Leaving() = default;
  Leaving(const Leaving&) = delete;
  Leaving& operator=(const Leaving&) = delete;
  ~Leaving() {
    if (!token_) return;
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    if (const auto it = s.leaving.find(*token_); it != s.leaving.end()) s.leaving.erase(it);
  }
  // On the session queue.
  void mark(const std::string& token) {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    s.leaving.insert(token);
    token_ = token;
  }

 private:
  std::optional<std::string> token_;
};

// A token the sign-in's rows overwrite while it is still valid at the server: withdrawn as a
// sign-out's is once the new rows are written, kept as due before the store lets it go.
void holdIfOverwritten(const std::shared_ptr<UCLoginResponse>& stored, const UCLoginResponse& response,
                       std::vector<std::shared_ptr<UCLoginResponse>>& held) {
  if (!stored || stored->accessToken().empty() || stored->accessToken() == response.accessToken()) return;
  for (const auto& token : held)
    if (token->accessToken() == stored->accessToken()) return;
  UCTokenWithdrawal::holdDue(*stored, stored->environment());
  held.push_back(stored);
}

// The store's part of an installation, on the store's writes' queue: after every write asked
// before it, so it sees the session those left. The tokens its rows overwrite are held in `held`
// until the caller releases them.
bool saveSignIn(const std::shared_ptr<UCLoginResponse>& response, const std::string& loginName,
                std::optional<std::int64_t> accountType,
                std::vector<std::shared_ptr<UCLoginResponse>>& held) {
  const auto lastAccount = UCKeyChain::lastLoginAccount();
  const auto replaced = UCKeyChain::lastLoginMacToken();
  holdIfOverwritten(replaced, *response, held);
  // The new account's own row, when it is not the last account's, may still hold a session too.
  if (lastAccount != loginName) holdIfOverwritten(UCKeyChain::macTokenForAccount(loginName), *response, held);
  const bool cleared = lastAccount && *lastAccount != loginName && replaced;
  return UCKeyChain::saveSignIn(response, loginName, accountType, cleared ? lastAccount : std::nullopt);
}

// The tokens a sign-in's rows overwrote: withdrawn once it is installed (a refusal of one then
// meets the session that replaced it, and passes it by), or kept as they were when it failed.
void releaseOverwritten(const std::vector<std::shared_ptr<UCLoginResponse>>& held, bool withdraw) {
  for (const auto& token : held)
    UCTokenWithdrawal::releaseHeld(*token, withdraw);
}

// Makes the stored sign-in answer the current session, on the store's writes' queue.
std::shared_ptr<UCCurrentUser> install(const UCLoginResponse& response) {
  // Registered exactly once, and without a moment in which requests would go out unsigned.
  UCDelegateObject::registerSigner();
  std::shared_ptr<UCCurrentUser> user;
  {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    const auto it = s.users.find(response.userID());
    if (it != s.users.end()) {
      user = it->second;
    } else {
      user = UCManager::newCurrentUser();
      s.users.clear();
      s.users.emplace(response.userID(), user);
    }
    s.currentUser = user;
  }
  if (const auto account = user->user()) account->setUid(response.userID());
  user->setMacToken(response.macToken());
  user->setLoginTime(plat::Date::now());
  setClockFrom(response);
  return user;
}

}  // namespace

void UCManager::start() {
  const auto signer = UCDelegateObject::singleton();
  signer->setCurrentUserSource([] { return getCurrentUser(); });
  signer->setTokenRefresher([](plat::Error* error) {
    const auto stored = UCKeyChain::lastLoginMacToken();
    return !stored || refreshToken(stored->refreshToken(), error);
  });
  signer->setSignOutHandler(endSession);
  signer->setServiceHostSource(environmentHosts);
  signer->clock().setServerTimeSource(fetchServerTime);
  UCDelegateObject::registerSigner();
  UCTokenWithdrawal::start();
}

void UCManager::resetForTesting() {
  auto& s = state();
  {
    const std::lock_guard lock(s.mutex);
    s.currentUser.reset();
    s.users.clear();
    s.handler.reset();
    s.enableAutoLogin = true;
    s.organizationIncrement = true;
    s.thirdLoginAbility.reset();
    s.currentUserAbility.reset();
    s.leaving.clear();
  }
  UCTokenWithdrawal::resetForTesting();
  UCDelegateObject::resetForTesting();
}

std::shared_ptr<UCCurrentUser> UCManager::getCurrentUser() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  return s.currentUser;
}

void UCManager::setCurrentUser(std::shared_ptr<UCCurrentUser> user) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.currentUser = std::move(user);
}

std::shared_ptr<UCCurrentUser> UCManager::cachedUser(std::uint64_t uid) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  const auto it = s.users.find(uid);
  return it == s.users.end() ? nullptr : it->second;
}

std::shared_ptr<UCCurrentUser> UCManager::newCurrentUser() {
  auto user = std::make_shared<UCCurrentUser>();
  user->setMacToken(std::make_shared<UCMacToken>());
  return user;
}

void UCManager::setEnableAutoLogin(bool enable) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.enableAutoLogin = enable;
}

void UCManager::injectManager(std::shared_ptr<UCManagerProtocol> manager) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.handler = std::move(manager);
}

void UCManager::enableOrganizationIncrement(bool enable) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.organizationIncrement = enable;
}

bool UCManager::canUseOrganizationIncrement() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  return s.organizationIncrement;
}

// ---- sign-in

void UCManager::login(const std::optional<std::string>& loginName, const std::optional<std::string>& password,
                      LoginSuccess success, Failure failure) {
  login(loginName, password, std::nullopt, std::move(success), std::move(failure));
}

void UCManager::login(const std::optional<std::string>& loginName, const std::optional<std::string>& password,
                      const std::optional<std::string>& orgName, LoginSuccess success, Failure failure) {
  if (!loginName || !password) {
    if (failure) failure(requireArgument());
    return;
  }
  const std::string name = *loginName;
  const auto asked = uc_session::ask();
  auto failed = [failure](const plat::Error& error) {
    handleLoginFailure(error);
    if (failure) failure(error);
  };
  if (const auto manager = uc_session::handler()) {
    manager->login(
        name, *password, orgName,
        [name, asked, success, failed](const plat::Value& json) {
          plat::Error error;
          const auto response = UCLoginResponse::fromJSONDictionary(json, &error);
          if (!response) return failed(error);
          if (!response->isSignIn()) return failed(loginFailure());
          handleLoginSuccess(response, name, kAccountTypePassword, asked, success, failed);
        },
        failed);
    return;
  }
  plat::Value body = plat::Value::dictionary(
      {{"login_name", name}, {"password", stringByEncryptSaltMD5WithPasswordContent(password).value_or("")}});
  if (uc_hasText(orgName)) body["org_name"] = *orgName;
  const auto dao = std::make_shared<UCLoginDao>();
  // The digest replays as well as the password itself: it goes where a credential may go, or
  // nowhere.
  dao->setCarriesCredential(uc_credentialHosts());
  const plat::Value bindings =
      plat::Value::dictionary({{"BaseUrl", UCEnvironment::currentAPIURL().value_or("")}});
  dao->postAsynchronous(
      body, bindings, uc_session::loginResponseClass(),
      [dao, name, asked, success, failed](const plat::Value& answer) {
        const auto response = answer.as<UCLoginResponse>();
        if (!response) return failed(requireArgument());
        if (!response->isSignIn()) return failed(loginFailure());
        handleLoginSuccess(response, name, kAccountTypePassword, asked, success, failed);
      },
      [dao, failed](const plat::Error& error) { failed(error); });
}

void UCManager::loginSmsCode(const std::optional<std::string>& mobile,
                             const std::optional<std::string>& smsCode,
                             const std::optional<std::string>& orgName, LoginSuccess success,
                             Failure failure) {
  std::string api;
  plat::Error error;
  if (!mobile || !smsCode || !uc_session::apiURL(api, &error)) {
    if (failure) failure(requireArgument());
    return;
  }
  plat::Value body = plat::Value::dictionary({{"mobile", *mobile}, {"smsCode", *smsCode}});
  if (uc_hasText(orgName)) body["org_name"] = *orgName;
  const std::string name = *mobile;
  const auto asked = uc_session::ask();
  UCShareObject::restDaoManager()->POST(
      api + "/sms_tokens", body, uc_carriesCredential(), uc_session::loginResponseClass(),
      [name, asked, success, failure](const ZXUHTTPRequestOperationPtr&, const plat::Value& answer) {
        const auto response = answer.as<UCLoginResponse>();
        if (!response || !response->isSignIn()) {
          if (failure) failure(response ? loginFailure() : requireArgument());
          return;
        }
        handleLoginSuccess(response, name, kAccountTypeSMS, asked, success, failure);
      },
      [failure](const ZXUHTTPRequestOperationPtr&, const plat::Error& error) {
        if (failure) failure(error);
      });
}

bool UCManager::isSupersededSignIn(const plat::Error& error) {
  return error.domain == plat::kNSURLErrorDomain && error.code == plat::kURLErrorCancelled;
}

void UCManager::handleLoginSuccess(const std::shared_ptr<UCLoginResponse>& response,
                                   const std::string& loginName, std::optional<std::int64_t> accountType,
                                   std::uint64_t asked, LoginSuccess success, Failure failure) {
  // Written off the caller's thread, after every write asked before (a sign-out asked meanwhile
  // comes after it); only a sign-in the store holds is installed, and the caller hears of it once
  // both are done. The session this one replaces is cleared with it, in one transaction.
  UCKeyChain::writeQueue()->async(
      [response, loginName, accountType, asked, success = std::move(success), failure = std::move(failure)] {
        if (!uc_session::isLastAsked(asked)) {
          // A sign-out or another sign-in was asked after this one: that one decides who is
          // signed in, and this answer's token, valid at the server, is withdrawn unless it is the
          // session's own (a server may hand a token back again).
          const auto current = getCurrentUser();
          const auto inUse = current ? current->macToken() : nullptr;
          if (!inUse || inUse->accessToken() != response->accessToken())
            UCTokenWithdrawal::withdrawLater(*response, response->environment());
          plat::DispatchQueue::main()->async([failure] {
            if (failure) failure(plat::makeURLError(plat::kURLErrorCancelled, ""));
          });
          return;
        }
        std::vector<std::shared_ptr<UCLoginResponse>> overwritten;
        if (!saveSignIn(response, loginName, accountType, overwritten)) {
          releaseOverwritten(overwritten, false);
          // The session would be gone at the next launch while the person was told it stands: the
          // sign-in fails whole, and its token, valid at the server and held nowhere, is withdrawn.
          UCTokenWithdrawal::withdrawLater(*response, response->environment());
          plat::DispatchQueue::main()->async([failure] {
            if (failure) failure(loginFailure());
          });
          return;
        }
        const auto user = install(*response);
        releaseOverwritten(overwritten, true);
        plat::DispatchQueue::global()->async([user] {
          if (const auto account = user->user()) account->getUserExInfo(std::nullopt);
        });
        plat::DispatchQueue::main()->async([user, success] {
          if (success) success(user);
        });
      });
}

// ---- restore and checks

bool UCManager::isCurrentUserExistMactoken() {
  const auto stored = UCKeyChain::lastLoginMacToken();
  if (!stored || stored->environment() != UCEnvironment::currentServiceEnvironment()) return false;
  initializeCurrentUser();
  return true;
}

void UCManager::initializeCurrentUser() {
  const auto stored = UCKeyChain::lastLoginMacToken();
  if (!stored) return;
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  if (s.currentUser) return;
  auto user = std::make_shared<UCCurrentUser>();
  user->setMacToken(stored->macToken());
  user->user()->setUid(stored->userID());
  s.currentUser = std::move(user);
}

bool UCManager::isAuthenticated() {
  isCurrentUserExistMactoken();
  const auto user = getCurrentUser();
  const auto token = user ? user->macToken() : nullptr;
  return token && !token->accessToken().empty() && !token->macKey().empty();
}

bool UCManager::canAutoLogin() {
  {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.enableAutoLogin) return false;
  }
  if (!isCurrentUserExistMactoken()) return false;
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)->async([] { autoLogin(); });
  return true;
}

void UCManager::autoLogin() {
  const auto stored = UCKeyChain::lastLoginMacToken();
  if (!stored) return;
  plat::Error error;
  if (!validateToken(stored->accessToken(), &error) && vxr_isVQJError(error)) {
    if (!vxr_errorCodeHasSuffix(error, UCauthTokenExpired.code())) return;
    // The signer may have refreshed already on the failed validation: the old refresh token is
    // then spent, and the new session stands.
    const auto now = UCKeyChain::lastLoginMacToken();
    const bool refreshed = now && now->refreshToken() != stored->refreshToken();
    if (!refreshed && !refreshToken(stored->refreshToken())) return;
  }
  const auto user = getCurrentUser();
  const auto account = user ? user->user() : nullptr;
  if (!account || account->uid() == 0) return;
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.users.try_emplace(account->uid(), user);
}

bool UCManager::isRecentAccountThirdType() {
  const auto name = UCKeyChain::lastLoginAccount();
  if (!name || name->empty()) return false;
  const auto type = UCKeyChain::lastLoginAccountType();
  if (type != 0) return type != kAccountTypePassword;
  return UCThirdAuthorizationHelper::isThirdLoginAccount(*name);
}

bool UCManager::isThirdpartyLogin() {
  return isRecentAccountThirdType();
}

std::string UCManager::recentLoginAccount() {
  if (isThirdpartyLogin()) return "";
  return UCKeyChain::lastLoginAccount().value_or("");
}

// ---- tokens

bool UCManager::validateToken(const std::optional<std::string>& accessToken, plat::Error* error) {
  if (!accessToken) {
    uc_requireArgumentError(error);
    return false;
  }
  // The session confirmed is the one asked for it.
  const auto user = getCurrentUser();
  std::shared_ptr<UCLoginResponse> answer;
  plat::Error failure;
  if (const auto manager = uc_session::handler()) {
    const plat::Value json = manager->validateToken(*accessToken, &failure);
    if (!failure) answer = UCLoginResponse::fromJSONDictionary(json, &failure);
  } else {
    std::string api;
    if (!uc_session::apiURL(api, error)) return false;
    const std::string url =
        api + "/tokens/" + plat::percentEscapePathSegment(*accessToken) + "/actions/valid";
    plat::URLRequest request(url);
    request.httpMethod = "POST";
    const plat::Value mac =
        plat::Value::fromJSON(UCDelegateObject::singleton()->generateMACContentWithRequest(request, 1));
    const auto text = [&](const char* key) {
      const auto* value = mac[key].asString();
      return value ? *value : std::string();
    };
    const plat::Value body = plat::Value::dictionary({{"mac", text("mac")},
                                                      {"nonce", text("nonce")},
                                                      {"http_method", "POST"},
                                                      {"request_uri", vxr_resourceURI(url)},
                                                      {"host", vxr_resourceHost(url)}});
    // The access object escapes the bound token as one path segment itself.
    UCValidateTokenDao dao;
    dao.setCarriesCredential(uc_credentialHosts());
    const plat::Value result = dao.post(body, plat::Value::dictionary({{"access_token", *accessToken}}),
                                        uc_session::loginResponseClass(), &failure);
    if (!failure) {
      answer = result.as<UCLoginResponse>();
      if (!answer) uc_invalidTokenError(&failure);
    }
  }
  // An answer without a user, a token and a MAC key validates nothing: taking it would install
  // uid 0 with an empty token.
  if (failure || !answer || !answer->isSignIn()) {
    if (!failure) uc_invalidTokenError(&failure);
    plat::setError(error, failure);
    return false;
  }
  // A session signed out or replaced meanwhile is neither changed nor written back: nothing of it
  // after its end. A sign-in again as the same person keeps the user with another token.
  bool stands = false;
  onSessionQueue([&] {
    const auto inUse = user ? user->macToken() : nullptr;
    if (getCurrentUser() != user || (inUse && inUse->accessToken() != *accessToken) || isLeaving(inUse))
      return;
    stands = true;
    if (user) {
      if (const auto account = user->user()) account->setUid(answer->userID());
      if (const auto token = user->macToken()) {
        token->setAccessToken(answer->accessToken());
        token->setExpiresAt(answer->expiresAt());
        token->setCurrentTime(answer->currentTime());
        answer->setTokenFields(*token);
      }
    }
    setClockFrom(*answer);
    UCKeyChain::setMacToken(answer);
  });
  if (stands && user) {
    if (const auto account = user->user()) account->getUserExInfo(std::nullopt);
  }
  return true;
}

bool UCManager::refreshToken(const std::optional<std::string>& refreshToken, plat::Error* error) {
  if (!refreshToken) {
    uc_requireArgumentError(error);
    return false;
  }
  std::string api;
  if (!uc_session::apiURL(api, error)) return false;
  const std::string url =
      api + "/tokens/" + plat::percentEscapePathSegment(*refreshToken) + "/actions/refresh?persist=1";
  ZXU_LOG_ERROR("发起刷新请求：{}", "UCManager::refreshToken");
  // The session renewed is the one asked for it.
  const auto user = getCurrentUser();
  plat::Value answer;
  plat::Error failure;
  UCShareObject::restDaoManager()->POSTSynchronous(url, plat::Value(), uc_carriesCredential(),
                                                   uc_session::loginResponseClass(), &answer, &failure);
  const auto response = answer.as<UCLoginResponse>();
  // As a sign-in: a renewed session has a user, a token and a MAC key, or it is none.
  if (!failure && (!response || !response->isSignIn())) uc_invalidTokenError(&failure);
  if (failure) {
    plat::setError(error, failure);
    return false;
  }
  std::shared_ptr<UCMacToken> old;
  bool installed = false;
  onSessionQueue([&] {
    // A session signed out or replaced meanwhile is not renewed: nothing of it after its end. A
    // sign-in again as the same person keeps the user but replaces the token that was renewed.
    const auto inUse = user ? user->macToken() : nullptr;
    if (getCurrentUser() != user || (inUse && inUse->refreshToken() != *refreshToken) || isLeaving(inUse))
      return;
    installed = true;
    old = user ? user->macToken() : nullptr;
    if (user) {
      if (const auto account = user->user()) account->setUid(response->userID());
      user->setMacToken(response->macToken());
    }
    setClockFrom(*response);
    UCKeyChain::setMacToken(response);
  });
  if (!installed) {
    // The renewed token is valid at the server and held nowhere.
    UCTokenWithdrawal::withdrawLater(*response, response->environment());
    uc_invalidTokenError(error);
    return false;
  }
  // The spent refresh token is withdrawn at the server; one retry, and the new session stands
  // whatever the outcome. A server that handed the same refresh token back keeps it. It is not kept
  // for a later try as a signed-out token is: nothing of its own can sign it (the access token it
  // came with is spent with it), and a later try would go signed by whoever is signed in then.
  if (old && !old->refreshToken().empty() && old->refreshToken() != response->refreshToken()) {
    const auto& spent = old->refreshToken();
    if (!deleteTokenSynchronous(spent)) deleteTokenSynchronous(spent);
  }
  return true;
}

bool UCManager::deleteTokenSynchronous(const std::string& refreshToken, plat::Error* error) {
  std::string api;
  if (!uc_session::apiURL(api, error)) return false;
  const std::string url = api + "/refresh_tokens/" + plat::percentEscapePathSegment(refreshToken);
  plat::Value answer;
  plat::Error failure;
  UCShareObject::restDaoManager()->DELETESynchronous(url, plat::Value(), uc_carriesCredential(),
                                                     ModelClass::notRead(), &answer, &failure);
  plat::setError(error, failure);
  return !failure;
}

void UCManager::askSignOut() {
  uc_session::ask();
}

bool UCManager::logoutWithError(plat::Error* error, bool* tokenCleared, bool asked) {
  if (tokenCleared) *tokenCleared = true;
  // A sign-in asked before this and not yet answered signs nobody in.
  if (!asked) uc_session::ask();
  std::shared_ptr<UCCurrentUser> user;
  std::shared_ptr<UCMacToken> token;
  bool storeCleared = true;
  Leaving leaving;
  // The session signed out is the one the sign-ins asked before leave once written.
  onSessionQueue([&] {
    user = getCurrentUser();
    token = user ? user->macToken() : nullptr;
    if (!token || token->accessToken().empty()) return;
    leaving.mark(token->accessToken());
    // Forgotten on the device before the server is asked: a sign-out the app does not live to see
    // answered is one all the same at the next launch.
    storeCleared = UCKeyChain::deleteMacTokenForAccount(std::nullopt);
  });
  if (!token || token->accessToken().empty()) {
    uc_invalidTokenError(error);
    return false;
  }
  if (tokenCleared) *tokenCleared = storeCleared;
  // The token itself signs its withdrawal, which is kept and tried again until the server answers
  // it; without the server's address yet, once the address is set.
  plat::Error failure;
  UCTokenWithdrawal::withdraw(*token, UCEnvironment::currentServiceEnvironment(), &failure);
  if (failure) {
    plat::setError(error, failure);
    return false;
  }
  const bool cleared = endLocalSessionIfStill(user, token) && storeCleared;
  if (tokenCleared) *tokenCleared = cleared;
  return true;
}

bool UCManager::endLocalSession() {
  bool cleared = true;
  // The session ended is the one the writes asked before leave.
  onSessionQueue([&] {
    const auto user = getCurrentUser();
    cleared = endLocalSessionIfStill(user, user ? user->macToken() : nullptr);
  });
  return cleared;
}

bool UCManager::endLocalSessionOf(const std::shared_ptr<UCCurrentUser>& user,
                                  const std::shared_ptr<UCMacToken>& token) {
  return endLocalSessionIfStill(user, token);
}

// ---- script-facing and signing

plat::Value UCManager::getCurrentLoginInfo() {
  if (!isAuthenticated()) return {};
  const auto user = getCurrentUser();
  const auto account = user ? user->user() : nullptr;
  return account ? account->dictionaryValue() : plat::Value();
}

std::optional<std::string> UCManager::getAuthorizationHeaderWithURL(const std::string& url,
                                                                    const std::string& httpMethod) {
  if (url.empty() || httpMethod.empty() || !plat::URL::parse(url)) return std::nullopt;
  const auto signer = UCDelegateObject::singleton();
  if (!signer->isServiceHost(url)) return std::nullopt;
  plat::URLRequest request(url);
  request.httpMethod = httpMethod;
  return signer->generateMACContentWithRequest(request, 0);
}

std::string UCManager::generateMACContentWithRequest(const plat::URLRequest& request,
                                                     std::uint8_t outputStyle) {
  return UCDelegateObject::singleton()->generateMACContentWithRequest(request, outputStyle);
}

bool UCManager::takeOverAuthInvalidWithHandler(AuthInvalidHandler handler, const std::string& name) {
  return UCDelegateObject::singleton()->takeOverAuthInvalidWithHandler(std::move(handler), name);
}

std::optional<std::string> UCManager::getAvatarWithUid(std::uint64_t uid,
                                                       const std::optional<std::string>& realm,
                                                       std::uint64_t size) {
  return AvatarOperationHelper::getAvatarURLWithUid(uid, size, realm);
}

std::optional<std::string> UCManager::getAvatarRealURLWithUid(std::uint64_t uid,
                                                              const std::optional<std::string>& realm,
                                                              std::uint64_t size) {
  return AvatarOperationHelper::getAvatarRealURLWithUid(uid, size, realm);
}
