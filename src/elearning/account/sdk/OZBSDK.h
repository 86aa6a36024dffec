#pragma once
// The client of the e-learning account service, an OAuth-style token service of its own:
// sign-in by user name and password (the password travels RSA-encrypted with a time stamp), by an
// outside platform's token or by the token kept from an earlier run; token validation and
// refresh; the signed-in user's record; verification-code pictures; password change.
//
// Used through class functions only, on the main thread. The token record lives in the keychain
// (item "tokenObject"), the user record in user defaults ("userObject"); both are read from their
// store at every call, so they are visible from the first call of a process, before any
// registration.
//
// Every network operation ends with exactly one call of its success or its failure callback.
// Refusals that need no request (a blank argument, no registration, no network, no token, a
// token still good) arrive before the call returns; outcomes of requests arrive later on the main
// queue. Errors are of kErrorDomain with their text as the localized description, except the
// transport's own, which pass unchanged; a service answer whose "Code" is not 0 fails with that
// code and the answer's "Message".
//
//   OZBSDK::registerAppID(clientId, clientSecret, /*debug=*/false);
//   OZBSDK::loginWithUserName(name, password, code, solution,
//       [](const plat::Value& info) { auto user = info["user_info"].as<OZBUserObject>(); },
//       [](const plat::Error& error) { show(error.localizedDescription()); });

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "elearning/account/sdk/OZBHttpRequestDelegate.h"
#include "elearning/account/sdk/OZBTokenObject.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/account/sdk/OZBVerifyCodeObject.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class OZBRSAEncryptor;
class WebManager;

class OZBSDK {
 public:
  static constexpr const char* kErrorDomain = "OZBSDKErrorDomain";
  // Codes of the errors the client makes itself.
  static constexpr long long kErrorNoToken = 0;
  static constexpr long long kErrorUnknown = -1;
  static constexpr long long kErrorCannotEncrypt = -2;
  static constexpr long long kErrorNoConnection = -1005;
  static constexpr long long kErrorClientInvalid = 400;
  static constexpr long long kErrorEmptyArgument = 393216;
  // Codes of the service that the sign-in screens look at.
  static constexpr long long kCodeWrongVerifyCode = 400041;
  static constexpr long long kCodeWrongAccount = 400007;
  static constexpr long long kCodeWrongPassword = 400126;

  // Store names.
  static constexpr const char* kTokenItemName = "tokenObject";
  static constexpr const char* kUserObjectKey = "userObject";
  // Keys of the success information and of a refused sign-in's error.
  static constexpr const char* kUserInfoKey = "user_info";
  static constexpr const char* kVerifyCodeKey = "verify_code";
  static constexpr const char* kCodeKey = "code";
  static constexpr const char* kMessageKey = "message";
  static constexpr const char* kVerifyCodeImageKey = "verifyCodeImg";

  // A verification-code picture larger than this (Base64 text, pixels) is not decoded.
  static constexpr std::size_t kMaxCodeImageText = 1024 * 1024;
  static constexpr std::uint64_t kMaxCodeImagePixels = 4'000'000;

  using Success = std::function<void(const plat::Value& info)>;
  using Failure = std::function<void(const plat::Error& error)>;
  using Delegate = std::shared_ptr<OZBHttpRequestDelegate>;

  // The one state object, made safely under concurrent first calls; making it prepares the cipher
  // from OZBSDKSettings. Tests get a fresh one through plat::ResetRegistry.
  static std::shared_ptr<OZBSDK> sharedInstance();

  // --- Configuration and stored state ---

  // Stores the three and takes the test base address of OZBSDKSettings when `debug`, else the
  // production one. Needed before every operation that sends the app id.
  static void registerAppID(const std::string& appID, const std::string& appSecret, bool debug);
  // A text shorter than 5 characters is ignored. Otherwise the base address, and the transport is
  // made with it unless one exists already (which keeps its own address).
  static void setUserApiBaseUrl(const std::string& url);
  // The stored token's access token; nothing when no token is stored.
  static std::optional<std::string> accessToken();
  static std::optional<OZBTokenObject> ozbTokenObj();
  // The stored user record, or nullptr.
  static std::shared_ptr<OZBUserObject> userInfo();
  // Stores the user record (for callers that change a record they read); false when the store
  // refused it.
  [[nodiscard]] static bool saveUserInfo(const OZBUserObject& user);
  // Deletes the stored user record; the token stays. Answers whether the file took it (a
  // refused removal is held and written again by the store).
  static bool removeUserInfo();
  // Deletes the stored token record (sign-out: a token left behind would sign the next person in).
  // Answers whether every copy is gone from the disk.
  static bool removeTokenInfo();
  // Forgets the signed-in person of the account service on the device (a sign-out, of e-learning
  // or of the app): the token record in every store and in this process's memory, and the user
  // record. The service has no call that withdraws a token. Answers whether every copy is gone
  // from the disk.
  static bool forgetSession();
  // Whether the stored token is expired or due: none stored, a lifetime of 0 or less, the
  // lifetime over, or three quarters of it passed, in whole seconds of its age: the device clock
  // less its creation when it arrived, counted on from then on the clock since boot, also in a
  // later run of the same boot (the arrival is kept with the token). A token that arrived in an
  // earlier boot is due, its age unknown.
  static bool accessTokenHasExpire();
  // "" for null, absent, non-text or blank values; else the value's text.
  static std::string retString(const plat::Value& value);
  // "2002" on a tablet, else "2001".
  static std::string terminalCode();

  // --- Password cipher and server time ---

  // "<password>:<time stamp in ms>" and a zero byte, RSA-encrypted as one block, in Base64.
  // The stamp is the process's server time stamp, set from the device clock when still 0.
  // Nothing when the key is missing or the text does not fit one block.
  static std::optional<std::string> rsaPasswordConvert(const std::string& password);
  // The date a service date text gives ("/Date(1420070400000+0800)/": the milliseconds between
  // the parentheses, truncated to whole seconds); 1970 for an absent text or one without "(".
  static plat::Date getLongTimeStr(const std::optional<std::string>& text);

  // --- Network operations (block and delegate forms) ---

  // Signs in with the stored token: the service validates it once a run, later runs of this
  // call check it locally. Success info: {"user_info": stored user record}.
  static void loginWithSuccess(Success success, Failure failure);
  static void loginWithDelegate(Delegate delegate);
  // Local check of the stored token: a token that is due is refreshed, else success at once.
  static void validTokenWithSuccess(Success success, Failure failure);
  // Refreshes, then queries and stores the user.
  static void refreshToken(const std::string& refreshToken, Success success, Failure failure);
  static void refreshToken(const std::string& refreshToken, Delegate delegate);
  // Asks the service's clock, encrypts, signs in, then queries and stores the user. A blank code
  // or solution is not sent.
  static void loginWithUserName(const std::string& userName, const std::string& password,
                                const std::string& verifyCode, const std::string& solution, Success success,
                                Failure failure);
  static void loginWithUserName(const std::string& userName, const std::string& password,
                                const std::string& verifyCode, const std::string& solution,
                                Delegate delegate);
  static void loginWithUserName(const std::string& userName, const std::string& password,
                                const std::string& verifyCode, Success success, Failure failure);
  static void loginWithUserName(const std::string& userName, const std::string& password,
                                const std::string& verifyCode, Delegate delegate);
  static void loginWithThirdToken(const std::string& thirdToken, const std::string& solution, Success success,
                                  Failure failure);
  static void loginWithThirdToken(const std::string& thirdToken, const std::string& solution,
                                  Delegate delegate);
  static void queryUserInfoWithToken(const std::string& accessToken, Success success, Failure failure);
  static void queryUserInfoWithToken(const std::string& accessToken, Delegate delegate);
  // Success info: {"verify_code": OZBVerifyCodeObject}.
  static void verifycodeWithSuccess(Success success, Failure failure);
  static void verifycode(Delegate delegate);
  // Every answer of the service reaches success as {"code": its "Code", "message": its
  // "Message"}; the caller decides from "code".
  static void changePassword(const std::string& oldPassword, const std::string& newPassword,
                             const std::string& solution, Success success, Failure failure);
  static void changePassword(const std::string& oldPassword, const std::string& newPassword,
                             const std::string& solution, Delegate delegate);

  // --- The state object ---

  OZBSDK();
  ~OZBSDK();
  OZBSDK(const OZBSDK&) = delete;
  OZBSDK& operator=(const OZBSDK&) = delete;

  // The stored token has been sent for validation in this run.
  bool isValid4Server() const { return isValid4Server_; }
  void setIsValid4Server(bool valid) { isValid4Server_ = valid; }
  bool isDebug() const { return isDebug_; }
  void setIsDebug(bool debug) { isDebug_ = debug; }
  const std::string& appID() const { return appID_; }
  void setAppID(std::string appID) { appID_ = std::move(appID); }
  const std::string& appSecret() const { return appSecret_; }
  void setAppSecret(std::string appSecret) { appSecret_ = std::move(appSecret); }
  // The verification-code session of the current sign-in attempt.
  const std::string& sessionID() const { return sessionID_; }
  void setSessionID(std::string sessionID) { sessionID_ = std::move(sessionID); }
  const std::string& baseUrlUserApi() const { return baseUrlUserApi_; }
  void setBaseUrlUserApi(std::string url) { baseUrlUserApi_ = std::move(url); }
  // Milliseconds since 1970 of the service's clock, 0 until known.
  std::int64_t serverTimeStamp() const { return serverTimeStamp_; }
  void setServerTimeStamp(std::int64_t stamp) { serverTimeStamp_ = stamp; }

 private:
  friend struct OZBSDKFlows;
  // What is stored for a token that arrives in a token answer: its archive with its arrival.
  static std::optional<plat::Data> arrivedTokenData(const OZBTokenObject& token);
  // A token that arrived in a token answer and was stored: its age counts from now on.
  static void tokenArrived(const OZBTokenObject& token);
  // The Base64 cipher of "<password>:<stamp>" and a zero byte.
  std::optional<std::string> encrypt(const std::string& password, std::int64_t stamp) const;

  bool isValid4Server_ = false;
  bool isDebug_ = false;
  std::string appID_;
  std::string appSecret_;
  std::string sessionID_;
  std::string baseUrlUserApi_;
  std::int64_t serverTimeStamp_ = 0;
  std::unique_ptr<OZBRSAEncryptor> encryptor_;
};
