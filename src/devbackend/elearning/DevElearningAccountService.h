#pragma once
// The e-learning account service on 127.0.0.1: the OAuth-style token service the account client
// signs in with. Every answer is {"Code", "Message", "Data"} (Code 0 for success), as the client
// reads it whatever the HTTP status. Addresses:
//
//   GET  "/v1/oauth/servertime": the service's clock, {"Now": "/Date(<ms>+0000)/"};
//   POST "/v1/oauth/token": "grant_type" "password" ("username", "password" RSA-encrypted as
//     "<password>:<ms>" with a zero byte, PKCS #1 v1.5, Base64; the stamp within five minutes of
//     the service's clock) or "refresh_token" ("refresh_token"), with the seeded "client_id" and
//     "client_secret": the token (access and refresh token, lifetime, creation second, user);
//     outside-platform tokens are refused;
//   GET  "/v1/oauth/valid" ("accessToken"): the token again while good, Data null once expired;
//   GET  "/v1/user/me" ("access_token"): the user's record;
//   GET  "/v1/oauth/token/verifycode" ("appId"): a verification-code picture and its session.
//
// The seeded users are the user centre's, with their development passwords. After
// kFailuresBeforeCode wrong passwords for a name, a sign-in of it needs the code of a picture
// ("session_id", "verifycode"), each code good once; a refused sign-in then answers a new
// picture. The RSA key pair is made when the service starts: the private key never leaves the
// process, the public key (Base64 of its DER SubjectPublicKeyInfo) is what the client's setting
// takes. Tokens live in memory, like the user centre's. Listening when the constructor returns.

#include <cstdint>
#include <memory>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevElearningAccountService {
 public:
  static constexpr std::size_t kMaxBody = 16 * 1024;
  static constexpr int kFailuresBeforeCode = 3;
  static constexpr long long kWrongVerifyCode = 400041, kWrongAccount = 400007, kWrongPassword = 400126;
  static constexpr long long kClientInvalid = 400, kInvalidToken = 401;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen or make its key.
  DevElearningAccountService(const DevSeed& seed, DevClock clock, std::uint16_t port = 0);
  ~DevElearningAccountService();
  DevElearningAccountService(const DevElearningAccountService&) = delete;
  DevElearningAccountService& operator=(const DevElearningAccountService&) = delete;

  std::uint16_t port() const;
  std::string baseUrl() const;
  // The Base64 DER text of the public key, as OZBSDKSettings::publicKey takes it.
  std::string publicKey() const;

  // Tests: the code of a verification session ("" for none).
  std::string verifyCodeOf(const std::string& sessionId) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
