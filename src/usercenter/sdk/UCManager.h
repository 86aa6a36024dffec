#pragma once
// The one authority on who is signed in: password, SMS-code and outside-platform sign-in,
// installation of the signed-in user, restore of a stored sign-in at start, token validation and
// refresh, sign-out, and the account operations of the user centre. Everything is a class
// method; the state is process-wide and guarded, as completions and worker threads write it.
//
// A sign-in that fails leaves the current user and the stored session as they were: the old
// session is replaced only when the new one is installed. Installation puts the request signer
// into the request-handler pool exactly once, stores the sign-in answer under the account name
// and sets the signer's clock from the answer's server time.
//
// Synchronous operations block the calling thread for their request (keep them off the main
// thread); asynchronous sign-ins answer on the main queue, once the sign-in is stored. Every
// change of the session (sign-in, refresh, sign-out) takes effect in the store and in memory
// together, in the order asked, on the store's writes' queue. Passwords are sent only as their
// salted digest and, like tokens and codes, never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/URLRequest.h"
#include "usercenter/sdk/UCThirdLoginParam.h"
#include "usercenter/sdk/UserExinfoSearchModel.h"

class UCCurrentUser;
class UCLoginResponse;
class UCMacToken;
class UCManagerProtocol;
class UCThirdPartyLoginAbility;
class UCUser;

class UCManager {
 public:
  using LoginSuccess = std::function<void(const std::shared_ptr<UCCurrentUser>& user)>;
  using Failure = std::function<void(const plat::Error& error)>;
  using AuthorizeCompletion = std::function<void(std::uint64_t platformType, const plat::Error& error)>;
  using AuthInvalidHandler = std::function<void(const plat::URLRequest& request)>;

  // Last account types of the token store.
  static constexpr std::int64_t kAccountTypePassword = 1;
  static constexpr std::int64_t kAccountTypeSMS = 5;

  static constexpr const char* kNoThirdLoginAbilityLog = "第三方登录能力尚未被注入";
  static constexpr const char* kThirdAuthorizationErrorDomain = "UCThirdAuthorizationErrorDomain";

  // Start-up: hooks the session into the request signer (who is signed in, token refresh,
  // sign-out after an invalid token, the server time, the service hosts of the current
  // environment) and puts the signer into the request-handler pool and the data layer.
  static void start();
  // Back to the state of a fresh process (tests): signed out, nothing injected.
  static void resetForTesting();

  // ---- who is signed in
  static std::shared_ptr<UCCurrentUser> getCurrentUser();
  // Restores a stored sign-in of the current environment first; then whether the current user
  // has an access token and a MAC key (the expiry is not looked at).
  static bool isAuthenticated();
  // Whether a stored sign-in may be and was restored; then validates it in the background.
  static bool canAutoLogin();
  static void setEnableAutoLogin(bool enable);
  // The last account name; "" when none or after any sign-in that was not by password.
  static std::string recentLoginAccount();
  static bool isThirdpartyLogin();

  // ---- sign-in
  static void login(const std::optional<std::string>& loginName, const std::optional<std::string>& password,
                    LoginSuccess success, Failure failure);
  // Without organisation name no "org_name" is sent.
  static void login(const std::optional<std::string>& loginName, const std::optional<std::string>& password,
                    const std::optional<std::string>& orgName, LoginSuccess success, Failure failure);
  static void loginSmsCode(const std::optional<std::string>& mobile,
                           const std::optional<std::string>& smsCode,
                           const std::optional<std::string>& orgName, LoginSuccess success, Failure failure);

  // ---- tokens
  static bool validateToken(const std::optional<std::string>& accessToken, plat::Error* error = nullptr);
  // True when a new token was installed; a session signed out or replaced while the server was
  // asked is not renewed (false, the invalid-token error, the renewed token withdrawn).
  static bool refreshToken(const std::optional<std::string>& refreshToken, plat::Error* error = nullptr);
  static bool deleteTokenSynchronous(const std::string& refreshToken, plat::Error* error = nullptr);
  // The stored token leaves the device's store before the server is asked, whatever it answers;
  // the session in memory ends once it answered (and on a failure the caller ends it). The token's
  // withdrawal is kept until the server answers it (UCTokenWithdrawal), also when the server's
  // address is not known yet (then the error is the require-argument one). `tokenCleared`, when
  // given, tells whether the stored token left the store (false only when the store refused).
  // A sign-in asked before the sign-out and answered after it installs nothing; the sign-out counts
  // as asked on entry, or where askSignOut() counted it (`asked`: the person's tap, on the main
  // thread, before the work is handed to a background queue).
  static bool logoutWithError(plat::Error* error = nullptr, bool* tokenCleared = nullptr, bool asked = false);
  static void askSignOut();
  // Ends the sign-in on this device whatever the server knows: the stored token, the signer in
  // the request-handler pool and the current user go (a sign-out whose server call failed must
  // not leave a live session behind a signed-out screen). Answers whether the store took the
  // token's removal; the session in memory ends either way.
  static bool endLocalSession();
  // The same for the session of `user` holding `token` only: a session installed since (the same
  // person's again included: the same user, another token) stays as it is.
  static bool endLocalSessionOf(const std::shared_ptr<UCCurrentUser>& user,
                                const std::shared_ptr<UCMacToken>& token);

  // ---- injection and switches
  // Replaces any earlier manager; nullptr removes it.
  static void injectManager(std::shared_ptr<UCManagerProtocol> manager);
  static void enableOrganizationIncrement(bool enable);
  static bool canUseOrganizationIncrement();
  static void clearCache() {}
  static std::optional<std::string> getCheckCodeImageURL() { return std::nullopt; }
  // A user's avatar address: the static form on the avatar CDN, or the redirecting one.
  static std::optional<std::string> getAvatarWithUid(std::uint64_t uid,
                                                     const std::optional<std::string>& realm,
                                                     std::uint64_t size);
  static std::optional<std::string> getAvatarRealURLWithUid(std::uint64_t uid,
                                                            const std::optional<std::string>& realm,
                                                            std::uint64_t size);

  // ---- script-facing (only pages the container trusts are given these)
  // The current user's fields by property name; null when not authenticated.
  static plat::Value getCurrentLoginInfo();
  // The MAC "Authorization" value for a request to a service host; nothing for an empty
  // argument, an address that does not parse or any other host.
  static std::optional<std::string> getAuthorizationHeaderWithURL(const std::string& url,
                                                                  const std::string& httpMethod);

  // ---- request signing
  static std::string generateMACContentWithRequest(const plat::URLRequest& request, std::uint8_t outputStyle);
  static bool takeOverAuthInvalidWithHandler(AuthInvalidHandler handler, const std::string& name);

  // ---- outside platforms
  // Once for the process: false for nullptr or a second ability.
  static bool injectThirdLoginAbility(std::shared_ptr<UCThirdPartyLoginAbility> ability);
  // Logs kNoThirdLoginAbilityLog and answers nullptr when none is injected.
  static std::shared_ptr<UCThirdPartyLoginAbility> thirdLoginer();
  static std::shared_ptr<UCThirdPartyLoginAbility> currentThirdLoginAblilityInjecter() {
    return thirdLoginer();
  }
  static bool handleOpenURL(const std::string& url);
  static void getThirdLoginUserInfo(const UCThirdLoginParam& param,
                                    std::function<void(const plat::Value&)> completion);
  // Authorises through the ability, then signs in. Argument errors (no app key, an unknown
  // platform) and a missing ability reach the authorise block (the failure block when there is
  // none); a refused authorisation reaches only the authorise block.
  static void thirdLogin(const UCThirdLoginParam& param, AuthorizeCompletion authorizeCompletion,
                         LoginSuccess success, Failure failure);
  // The exchange of an authorised result for the user centre's token.
  static void thirdLogin(const UCThirdLoginParam& param, const UCThirdAuthrizationResult& result,
                         LoginSuccess success, Failure failure);
  // `sourcePlatform` is the platform's server text; an unknown one fails with invalid-argument.
  static void thirdLoginWithOpenID(const std::optional<std::string>& openID,
                                   const std::optional<std::string>& appID,
                                   const std::optional<std::string>& sourcePlatform,
                                   const std::optional<std::string>& thirdAccessToken, LoginSuccess success,
                                   Failure failure);

  // ---- account operations (synchronous)
  // True exactly when the server answers 201.
  static bool sendSMSCodeToUser(const std::optional<std::string>& mobile, std::int64_t operationType,
                                const std::optional<std::string>& orgName, plat::Error* error = nullptr);
  static bool sendSMSCodeToUser(const std::optional<std::string>& mobile, std::int64_t operationType,
                                plat::Error* error = nullptr);
  static bool commitSMSCodeForMobile(const std::optional<std::string>& mobile,
                                     const std::optional<std::string>& smsCode, std::int64_t operationType,
                                     plat::Error* error = nullptr);
  // "node_id" is sent only when greater than 0.
  static std::shared_ptr<UCUser> registerUser(
      const std::optional<std::string>& mobile, const std::optional<std::string>& password,
      const std::optional<std::string>& smsCode, const std::optional<std::string>& orgName,
      const std::optional<std::string>& realm, const std::optional<std::string>& userName,
      const std::optional<std::string>& nickName, std::int64_t nodeId, plat::Error* error = nullptr);
  static std::shared_ptr<UCUser> registerUser(const std::optional<std::string>& mobile,
                                              const std::optional<std::string>& password,
                                              const std::optional<std::string>& smsCode,
                                              const std::optional<std::string>& orgName,
                                              const std::optional<std::string>& realm,
                                              plat::Error* error = nullptr);
  static std::shared_ptr<UCUser> registerUser(const std::optional<std::string>& mobile,
                                              const std::optional<std::string>& password,
                                              const std::optional<std::string>& smsCode,
                                              plat::Error* error = nullptr);
  static bool resetPassword(const std::optional<std::string>& newPassword,
                            const std::optional<std::string>& mobile,
                            const std::optional<std::string>& smsCode,
                            const std::optional<std::string>& orgName, plat::Error* error = nullptr);
  static bool resetPassword(const std::optional<std::string>& newPassword,
                            const std::optional<std::string>& mobile,
                            const std::optional<std::string>& smsCode, plat::Error* error = nullptr);
  // The mapped answer: one user, or a list of users.
  static plat::Value searchUser(const std::optional<std::string>& key, std::int64_t size,
                                std::int64_t pageNumber, plat::Error* error = nullptr);
  static plat::Value searchUser(const std::vector<UCUserExinfoProperty>& properties,
                                const std::optional<UserExinfoSearchModel>& searchModel,
                                plat::Error* error = nullptr);
  static std::shared_ptr<UCUser> getUserByID(std::uint64_t uid, const std::optional<std::string>& realm,
                                             bool usingCache, plat::Error* error = nullptr);
  static std::shared_ptr<UCUser> getUserByID(std::uint64_t uid, const std::optional<std::string>& realm,
                                             plat::Error* error = nullptr);
  static std::shared_ptr<UCUser> getUserFromNetworkByID(std::uint64_t uid,
                                                        const std::optional<std::string>& realm,
                                                        plat::Error* error = nullptr);
  // An empty list (with the require-argument error) without uids; null (with that error) for an
  // answer that is no list of users.
  static plat::Value getUserInfo(const std::optional<std::vector<std::uint64_t>>& uids,
                                 const std::optional<std::string>& realm, plat::Error* error = nullptr);

  // ---- the session's own steps
  // A user of no one with an empty token.
  static std::shared_ptr<UCCurrentUser> newCurrentUser();
  static void setCurrentUser(std::shared_ptr<UCCurrentUser> user);
  static void initializeCurrentUser();
  // The background check of a restored sign-in: validate, refresh an expired token; a network
  // failure keeps the restored user.
  static void autoLogin();
  // Restores the stored sign-in when it was issued in the current environment.
  static bool isCurrentUserExistMactoken();
  // Installs a sign-in answer filed under the account name (no type leaves the stored one).
  // `asked` is the number the sign-in took when it was asked (uc_session::ask): an answer to a
  // sign-in after which a sign-out or another sign-in was asked installs nothing (checked on the
  // writes' queue before it writes), its token is withdrawn and the caller is told a superseded
  // sign-in (isSupersededSignIn). The store is written on its writes' queue
  // (UCKeyChain::writeQueue), after every write asked before, and the answer becomes the current
  // user only once written; a sign-out or sign-in asked while it is written comes after both. The
  // caller hears on the main queue: `success` with the user installed, or, when the store refused
  // the write, `failure` with the sign-in-failure error, nothing installed and the answer's token
  // withdrawn.
  static void handleLoginSuccess(const std::shared_ptr<UCLoginResponse>& response,
                                 const std::string& loginName, std::optional<std::int64_t> accountType,
                                 std::uint64_t asked, LoginSuccess success, Failure failure);
  // The failure of a sign-in a later sign-out or sign-in took over: nothing to tell the person.
  static bool isSupersededSignIn(const plat::Error& error);
  static void handleLoginFailure(const plat::Error& /*error*/) {}
  static bool isRecentAccountThirdType();
  // The cached user of a uid (one at most), for the tests of the sign-in cache.
  static std::shared_ptr<UCCurrentUser> cachedUser(std::uint64_t uid);
};
