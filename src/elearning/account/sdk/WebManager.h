#pragma once
// The account service's transport: one HTTP client for the whole process, bound to the address
// it was first made with. It sends form-encoded POSTs and query-string GETs (pairs in ascending
// order of their names ignoring case, names and values percent-encoded in UTF-8), gives each
// request 10 seconds on plat::Clock, decodes JSON answers (also when served as "text/plain" or
// "text/html") and calls every completion on the main queue with exactly one of the answer and
// the error. An answer outside status 200-299, of another content type or not JSON reaches the
// completion as the client's error; its body is not read. Every call declares the shape of its
// answer (OZBAnswerShapes.h) and the answer is held to it by the request layer's one check
// (ModelJSONAdapter::answerOfClass) before the completion sees it: one of another shape (no body,
// a list, a token without its tokens) reaches the completion as that check's error.
//
// It is built on the platform's HTTP client alone: no request handler of the system adds the
// user centre's credentials here; the only headers are "Accept-Language" and "User-Agent". The
// address must be https (plain http only to a loopback host while plat::CredentialPolicy allows
// it); other requests fail with NSURLErrorDomain -1022 before anything is sent. Only the address
// of a POST is ever logged, never a query or a parameter.

#include <functional>
#include <memory>
#include <string>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class WebManager {
 public:
  // The answer (a decoded JSON value, possibly null for an empty body) and an empty error, or a
  // null answer and the transport's error.
  using Completion = std::function<void(const plat::Value& answer, const plat::Error& error)>;

  static constexpr double kTimeoutSeconds = 10;
  // The platform's refusal of a plain-http address for a request that carries credentials.
  static constexpr long long kErrorInsecureAddress = -1022;

  // The first call makes the instance with the address (absolute, or nothing is made and nothing
  // is answered); later calls answer it unchanged, whatever address they pass. The flag has no
  // effect.
  static std::shared_ptr<WebManager> sharedManager(bool debug, const std::string& baseUrl);
  // The instance if one was made.
  static std::shared_ptr<WebManager> existingManager();

  // Nothing when the address is not absolute.
  static std::shared_ptr<WebManager> initWithBaseURL(const std::string& baseUrl);

 private:
  struct Impl;
  struct PassKey {};

 public:
  WebManager(PassKey, std::shared_ptr<Impl> impl);
  ~WebManager();
  WebManager(const WebManager&) = delete;
  WebManager& operator=(const WebManager&) = delete;

  const std::string& baseURL() const;

  // Whether a network is reachable (Wi-Fi or otherwise).
  bool isConn() const;

  // The path is resolved against the base address (a leading "/" addresses the host's root).
  void request4PostAction(const std::string& path, const plat::Value& params, AnswerDeclaration declared,
                          Completion block);
  void request4GetAction(const std::string& path, const plat::Value& params, AnswerDeclaration declared,
                         Completion block);
  // Cancelled requests end with the URL loading system's cancellation error.
  void cancelAllHttpOperations();
  void cancelHttpOperationWithPath(const std::string& path);

  // The service calls. Optional parameters are added as each says.
  // "solution" when the solution is not blank; "session_id" and "verifycode" when the code is not
  // blank.
  void loginWithUsername(const std::string& username, const std::string& password,
                         const std::string& verifyCode, const std::string& solution,
                         const std::string& sessionID, const std::string& grantType,
                         const std::string& responseType, const std::string& terminalCode,
                         const std::string& appID, const std::string& appSecret, Completion block);
  void loginWithThirdToken(const std::string& thirdToken, const std::string& solution,
                           const std::string& grantType, const std::string& responseType,
                           const std::string& terminalCode, const std::string& appID,
                           const std::string& appSecret, Completion block);
  void refreshToken(const std::string& refreshToken, const std::string& grantType,
                    const std::string& responseType, const std::string& terminalCode,
                    const std::string& appID, const std::string& appSecret, Completion block);
  void userInfoWithToken(const std::string& accessToken, Completion block);
  void validToken(const std::string& accessToken, Completion block);
  void verifyCodeWithAppID(const std::string& appID, Completion block);
  // "/v1/user/solution/custom/password/edit" for a non-empty solution, else
  // "/v1/user/ozbpassword/edit".
  void changePwdWithToken(const std::string& accessToken, const std::string& oldPwd,
                          const std::string& newPwd, const std::string& solution, Completion block);
  void getServerTime(Completion block);

  // The form encoding of the parameters (a dictionary of texts).
  static std::string formEncoded(const plat::Value& params);

 private:
  void send(const std::string& method, const std::string& path, const plat::Value& params,
            AnswerDeclaration declared, Completion block);

  std::shared_ptr<Impl> impl_;
};
