/*
 * Sets up the account client so that tests can check both what it sends and what it keeps. The
 * fixture starts the client against the loopback server; a test sets the answers, starts an
 * operation with the callbacks of an Outcome, waits for it, and then reads the recorded requests,
 * the stored token and the Outcome. Passwords in those requests are read back with the private
 * half of the key whose public half went into the settings. The client, the settings and the keys
 * are shared by the process, so the fixture resets the singletons before and after each test.
 */
#pragma once
// The account client against a loopback account service: a fresh sandbox, the manual clock, the
// network reachable, the settings pointing at the server with an RSA key of the test's own, and
// the client registered.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "platform/base/Base64.h"
#include "platform/dispatch/Clock.h"
#include "platform/files/Keychain.h"
#include "platform/notify/Reachability.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

using namespace std::chrono_literals;

// An RSA key pair made for the test run: the public half as the settings take it, the private
// half to read back what the client encrypted.
class TestRSAKey {
 public:
  // Makes one key for each size on first use and keeps it until the process ends. Tests rely on
  // getting the same key each time: the fixture hands out its public half, and a later call with
  // the same size decrypts with the private half.
  static const TestRSAKey& ofBits(unsigned bits) {
    static std::map<unsigned, std::unique_ptr<TestRSAKey>> keys;
    auto& key = keys[bits];
    if (!key) key = std::make_unique<TestRSAKey>(bits);
    return *key;
  }
  explicit TestRSAKey(unsigned bits) : pkey_(EVP_RSA_gen(bits)) {
    // Starting from a null pointer, i2d_PUBKEY allocates the buffer itself and returns its length,
    // so the buffer must be given back with OPENSSL_free once it has been copied.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(pkey_, &der);
    publicBase64_ = plat::base64Encode(plat::Data(der, der + length));
    OPENSSL_free(der);
  }
  // The destructor frees the key, so a copy would free the same key a second time.
  TestRSAKey(const TestRSAKey&) = delete;
  TestRSAKey& operator=(const TestRSAKey&) = delete;
  ~TestRSAKey() { EVP_PKEY_free(pkey_); }

  const std::string& publicKeyBase64() const { return publicBase64_; }
  // The plain bytes of a Base64 cipher, or nothing.
  std::optional<std::string> decrypt(const std::string& base64) const {
    const auto cipher = plat::base64Decode(base64);
    if (!cipher) return std::nullopt;
    // Owned by a unique_ptr, so the context is freed on the early returns too.
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new(pkey_, nullptr), &EVP_PKEY_CTX_free);
    if (EVP_PKEY_decrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
      return std::nullopt;
    // The plain text is never longer than the cipher, so a buffer of that size is enough. `length`
    // goes in as the room available and comes out as the bytes written: for "pw-1:1420070400000"
    // and its zero byte, 19 of 64. The zero byte stays in the result, and tests compare it.
    std::string plain(cipher->size(), '\0');
    std::size_t length = plain.size();
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                         cipher->data(), cipher->size()) <= 0)
      return std::nullopt;
    plain.resize(length);
    return plain;
  }

 private:
  EVP_PKEY* pkey_;
  std::string publicBase64_;
};

// What one operation reported: every call of its two callbacks.
struct Outcome {
  // Counts both callbacks together, so a second report, of whichever kind, shows up as 2.
  int calls = 0;
  std::optional<plat::Value> info;
  std::optional<plat::Error> error;

  // Both callbacks hold the address of this object, so it must stay where it is until the
  // operation has reported.
  OZBSDK::Success success() {
    return [this](const plat::Value& value) {
      ++calls;
      info = value;
    };
  }
  OZBSDK::Failure failure() {
    return [this](const plat::Error& e) {
      ++calls;
      error = e;
    };
  }
  bool wait() {
    // Ends with the first report, whether success or failure; the caller then looks at `info` and
    // `error` to see which it was.
    return support::runMainUntil([this] { return calls > 0; });
  }
  std::shared_ptr<OZBUserObject> user() const {
    // Null after a failure, since only the success callback fills `info`.
    return info ? (*info)[OZBSDK::kUserInfoKey].as<OZBUserObject>() : nullptr;
  }
};

// Holds a server answer back until released (real time, bounded).

inline std::string tokenData(const std::string& access, const std::string& refresh, long long created,
                             long long expireIn = 7200, long long userId = 42) {
  // The texts are pasted in without escaping, so they must not contain quotes or backslashes.
  return R"({"client_id": 7, "access_token": ")" + access + R"(", "refresh_token": ")" + refresh +
         R"(", "expire_in": )" + std::to_string(expireIn) + R"(, "create_timestamp": )" +
         std::to_string(created) + R"(, "user_id": )" + std::to_string(userId) + "}";
}

// `data` has to be JSON already: an object, or the word null, and not a bare text.
inline std::string okAnswer(const std::string& data) {
  return R"({"Code": 0, "Message": "ok", "Data": )" + data + "}";
}

inline std::string userData(long long userId = 42, const std::string& name = "alice") {
  // The null e-mail and the blank mobile number are deliberate, as the records test expects both
  // to be read as empty texts. Its other checks rely on the values here as well, so a change must
  // be made in both places.
  return R"({"UserId": )" + std::to_string(userId) +
         R"(, "avatarObjectID": 9, "AvatarUrl": "http://img/a.png",
    "HasPassword": true, "UserName": ")" +
         name + R"(", "Email": null, "Mobile": "   ", "IDCard": "110", "SecurityEmail": "s@x.org",
    "SecurityMobile": "139", "IsVerifyLoginEmail": true, "SecurityEmailIsVerify": false,
    "AccountList": [{"Account": "alice"}], "IsCanModifyPwd": true})";
}

inline long long nowSeconds() {
  // Drops the fraction of a second, as the client does for its stamps, so this value times 1000
  // can be compared with them directly.
  return static_cast<long long>(plat::Clock::current().secondsSince1970());
}

// Sandbox, clock and server are members, so they exist before the constructor body starts the
// client and are still there while the destructor body shuts it down.
class OZBServiceTest : public ::testing::Test {
 protected:
  static constexpr const char* kAppID = "app-17";
  static constexpr const char* kAppSecret = "app-secret-17";

  OZBServiceTest() { restart(true); }
  ~OZBServiceTest() override {
    // Lets work still pending finish while the singletons it may use are there; only then are they
    // dropped.
    time.settle();
    TempSandbox::resetSingletons();
  }

  // A new process on the same sandbox and settings, registered or not.
  void restart(bool registered) {
    TempSandbox::resetSingletons();
    plat::Reachability::shared()->startMonitoring();
    OZBSDKSettings settings;
    settings.testBaseUrl = server.baseUrl() + "/test";
    settings.productionBaseUrl = server.baseUrl() + "/api";
    settings.publicKey = TestRSAKey::ofBits(512).publicKeyBase64();
    // The settings must be in place before the registration, which picks the client's address from
    // them.
    OZBSDKSettings::set(settings);
    if (registered) OZBSDK::registerAppID(kAppID, kAppSecret, false);
  }

  void answer(const std::string& method, const std::string& path, const std::string& body, int status = 200,
              const std::string& type = "application/json") {
    server.respond(method, path, status, body, type);
  }
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    // Keeps the order in which the server lists its requests, so tests take at(0) for the first
    // call to a path and back() for the latest.
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> found;
    for (const auto& request : server.requests())
      found.push_back(request.method + " " + request.path);
    return found;
  }
  // Stores a token as a successful token answer would.
  static void storeToken(const OZBTokenObject& token) {
    // Writes to the keychain only, past the client, so a test can change the stored token while
    // the client is running.
    const std::string xml = token.archive().toPropertyList();
    EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService,
                                              OZBSDK::kTokenItemName, plat::Data(xml.begin(), xml.end())));
  }
  static OZBTokenObject token(long long createdAgo, long long expireIn, const std::string& access = "acc-old",
                              const std::string& refresh = "ref-old") {
    OZBTokenObject t;
    t.clientID = 7;
    t.accessToken = access;
    t.refreshToken = refresh;
    t.expireIn = expireIn;
    // The age is turned into a creation time by the manual clock: 100 means created 100 s ago, and
    // a negative age puts the creation in the future.
    t.createTimestamp = nowSeconds() - createdAgo;
    t.userID = 42;
    return t;
  }

  TempSandbox sandbox;
  ManualClockScope time;
  LoopbackHttpServer server;
};
