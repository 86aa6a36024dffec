#pragma once
// The request signer: adds the signed-in user's MAC "Authorization" header to requests bound for
// the user centre's own service hosts, and answers the data layer who is signed in. Requests to
// any other host, whatever headers they carry, go out unsigned: the token is never handed to a
// host we do not run.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "datalayer/VXRIMember.h"
#include "net/ZXUHTTPRequestHandlePool.h"

class UCClock;
class UCCurrentUser;
class UCMacToken;

class UCDelegateObject : public ZXUHTTPRequestHandleDelegate, public VXRIMember {
 public:
  static constexpr const char* kSecurityChannelHeader = "vqj_security_channel";
  static constexpr const char* kSecurityChannelEnable = "enable";
  static constexpr const char* kAuthorizationHeader = "Authorization";
  static constexpr std::uint32_t kAlgorithm = 2;  // HMAC-SHA256

  // Posted once a refusal of the session's token ended it; its user information names the user
  // signed out (kSignedOutUserKey, the uid as a number).
  static constexpr const char* kRequireReloginNotification = "UCRequireReloginWithPasswordNotification";
  static constexpr const char* kSignedOutUserKey = "UCCLoginUserKey";
  // The request property of a request signed by a token of its own (the withdrawal of a token
  // signed out): the signer leaves its header alone, and its failures say nothing about the
  // session of whoever is signed in now.
  static constexpr const char* kOwnTokenProperty = "UCSignedByItsOwnToken";

  using CurrentUserSource = std::function<std::shared_ptr<UCCurrentUser>()>;
  // Refreshes the stored token of the last account; false (with the error) when it fails.
  using TokenRefresher = std::function<bool(plat::Error* error)>;
  // Ends the sign-in after the server called the token invalid: the access token the refused
  // request went out signed with. A session that holds another token by the time the sign-out
  // runs (or whose sign-out is under way already) is not ended by it, and the answer is false:
  // only a session so ended is told to sign in again.
  using SignOutHandler = std::function<bool(const std::string& refusedToken)>;
  using AuthInvalidHandler = std::function<void(const plat::URLRequest& request)>;

  static std::shared_ptr<UCDelegateObject> singleton();
  // Adds the signer to the request-handler pool (once: a second call does not add it again)
  // and installs it as the data layer's member.
  static void registerSigner();
  // Takes the signer out of the pool (sign-out, or a sign-in over a stored token).
  static void unregisterSigner();
  // Tests start from a fresh signer.
  static void resetForTesting();

  // Who is signed in; the session installs its source here.
  void setCurrentUserSource(CurrentUserSource source);
  std::shared_ptr<UCCurrentUser> currentUser() const;
  // Hosts (names compared without case) whose requests are signed: the ones set here and the
  // ones the source answers at the moment of the request (the session installs the hosts of
  // the current user-centre environment). Only over https, or plain http to a loopback host
  // while plat::CredentialPolicy allows it.
  using ServiceHostSource = std::function<std::vector<std::string>()>;
  void setServiceHosts(std::vector<std::string> hosts);
  void setServiceHostSource(ServiceHostSource source);
  // A further source under a name of its own (another service's hosts, e.g. "interaction"):
  // added beside the ones above, replacing an earlier source of the same name; an empty source
  // removes it. Entries may be whole addresses, which then match their host and port only.
  void addServiceHostSource(const std::string& name, ServiceHostSource source);
  bool isServiceHost(const std::string& url) const;

  UCClock& clock();

  // The session's hooks for the failure cases.
  void setTokenRefresher(TokenRefresher refresher);
  void setSignOutHandler(SignOutHandler handler);
  // Replaces the built-in invalid-token handling; false without a block or a (non-blank) name.
  bool takeOverAuthInvalidWithHandler(AuthInvalidHandler handler, const std::string& name);

  void HandleBeforeRequest(plat::URLRequest& request) override;
  void handleWillSendRequest(plat::URLRequest& request) override;
  bool canHandleSecurityChannelWithRequest(const plat::URLRequest& request) const;
  // "" without a token or for a host outside the service hosts; style 0 header, 1 JSON.
  std::string generateMACContentWithRequest(const plat::URLRequest& request, std::uint8_t outputStyle);
  std::string getMACContentWithRequest(const plat::URLRequest& request);
  // Signs the request (a service host's only) with `token` rather than the current user's, and
  // marks it so that nothing replaces that header or reads its failure as the session's.
  void signWithOwnToken(plat::URLRequest& request, const UCMacToken& token);
  static bool isSignedByItsOwnToken(const plat::URLRequest& request);
  // The MAC of a request that is signed and never sent (the IM sign-in proves the session to
  // the IM server this way), so no service-host rule applies; "" without a token.
  std::string generateDetachedMACContent(const plat::URLRequest& request, std::uint8_t outputStyle);
  std::uint32_t algorithmForCalculateMAC() const { return kAlgorithm; }

  // 1 handled, 0 not. Handled by the end of the server code, unless the network is unreachable
  // (the failure then says nothing about the token); a failure seen on the main thread is
  // handed to the foundation's serial queue and answers 0 at once. Not handled at all (nothing)
  // when the request went out signed by a token that is not the session's now (a sign-in again
  // or a refresh replaced it): the server's word is on that token, not on the session. A request
  // that went out unsigned is refused as expired or invalid without a word on the session either:
  // it renews and ends nothing.
  std::optional<long long> handleError(const plat::Error& error, const plat::URLRequest& request) override;
  std::optional<long long> handleNoAuthorization(const plat::URLRequest& request) override;
  long long handleNoAuthWithrequest(const plat::URLRequest& request);
  long long handleAuthInvalidWithrequest(const plat::URLRequest& request);
  long long handleTimestampError(const plat::Error& error, const plat::URLRequest& request);
  // The failures now waiting for the refresh under way.
  std::size_t refreshWaiters() const;

  bool isLogin() const override;
  std::string memberSeq() const override;

  UCDelegateObject();

 private:
  void sign(plat::URLRequest& request);
  bool isSignedByAReplacedToken(const plat::URLRequest& request) const;
  std::string macContent(const plat::URLRequest& request, const UCMacToken& token, std::uint8_t outputStyle);
  long long handleServerCode(const std::string& code, const plat::Error& error,
                             const plat::URLRequest& request);

  mutable std::mutex mutex_;
  CurrentUserSource userSource_;
  std::vector<std::string> serviceHosts_;
  ServiceHostSource hostSource_;
  std::map<std::string, ServiceHostSource> namedHostSources_;
  TokenRefresher refresher_;
  SignOutHandler signOut_;
  AuthInvalidHandler authInvalidHandler_;
  // One refresh at a time: failures that arrive while it runs wait for it instead of starting
  // another, and a failure of the refresh's own request never starts one.
  mutable std::mutex refreshMutex_;
  std::condition_variable refreshDone_;
  bool refreshing_ = false;
  std::size_t refreshWaiters_ = 0;
  std::once_flag clockOnce_;
  std::unique_ptr<UCClock> clock_;
};
