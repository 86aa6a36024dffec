// The e-learning account client against the development backend's account service: sign-in
// with the RSA-encrypted password and the key the backend published, the user record, token
// validation and refresh, and the verification code after repeated wrong passwords.
#include <gtest/gtest.h>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/account/sdk/OZBVerifyCodeObject.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/Reachability.h"

namespace {

// Runs the client's static account calls against a live backend and checks both what the callbacks
// deliver and what the client and the service keep afterwards. The constructor points the client
// at the backend's address and public key before a test makes its first call, and the destructor
// takes those settings back. Each call goes through one helper that turns the success and failure
// callbacks into a single outcome, so the tests read as straight sequences. Order matters within a
// test, since tokens and failed attempts carry over from one call to the next.
class DevElearningAccountClientTest : public DevElearningClientTest {
 protected:
  DevElearningAccountClientTest() {
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    // The client's settings as the endpoints file names them.
    const auto endpoints = plat::Value::fromJSON(backend->endpoints())["elearning_services"];
    OZBSDKSettings settings;
    // Both addresses get the same value, so the calls reach this backend whichever of the two the
    // client picks.
    settings.testBaseUrl = settings.productionBaseUrl = endpoints["account"].stringValue();
    settings.publicKey = endpoints["account_public_key"].stringValue();
    OZBSDKSettings::set(settings);
    OZBSDK::registerAppID("dev-client", "dev-client-secret", false);
  }
  // The settings are static and outlive the fixture, so they are reset before another test can
  // pick them up.
  ~DevElearningAccountClientTest() override { OZBSDKSettings::reset(); }

  struct Outcome {
    bool done = false;
    plat::Value info;
    plat::Error error;
  };
  // Both callbacks write to the local outcome by reference, which is why the loop is pumped here
  // until one of them has run. Each sets done last, so the result is in place when the wait ends.
  Outcome wait(const std::function<void(OZBSDK::Success, OZBSDK::Failure)>& start) {
    Outcome outcome;
    start([&](const plat::Value& info) { outcome.info = info, outcome.done = true; },
          [&](const plat::Error& error) { outcome.error = error, outcome.done = true; });
    // The account transport times its requests on the manual clock: it stands still meanwhile.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return outcome.done; }))
        << "the account call never ended";
    return outcome;
  }
  Outcome signIn(const std::string& name, const std::string& password, const std::string& code = "") {
    return wait([&](auto success, auto failure) {
      OZBSDK::loginWithUserName(name, password, code, success, failure);
    });
  }
};

TEST_F(DevElearningAccountClientTest, AliceSignsInAndHerTokenIsValidatedAndRefreshed) {
  const auto signedIn = signIn("alice", "alice-pass");
  ASSERT_TRUE(signedIn.error.empty()) << signedIn.error.localizedDescription();
  const auto user = signedIn.info[OZBSDK::kUserInfoKey].as<OZBUserObject>();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userID, 1001);
  EXPECT_EQ(user->userName, "alice");
  // Taken before the refresh: it supplies the refresh token to spend and the old access token that
  // the new one must differ from.
  const auto token = OZBSDK::ozbTokenObj();
  ASSERT_TRUE(token);
  ASSERT_TRUE(token->accessToken);
  EXPECT_FALSE(OZBSDK::accessTokenHasExpire());

  // Validated by the service once a run.
  const auto validated = wait([](auto success, auto failure) { OZBSDK::loginWithSuccess(success, failure); });
  EXPECT_TRUE(validated.error.empty()) << validated.error.localizedDescription();

  const auto refreshed = wait([&](auto success, auto failure) {
    OZBSDK::refreshToken(token->refreshToken.value_or(""), success, failure);
  });
  ASSERT_TRUE(refreshed.error.empty()) << refreshed.error.localizedDescription();
  ASSERT_TRUE(OZBSDK::accessToken());
  EXPECT_NE(*OZBSDK::accessToken(), *token->accessToken);
  // The spent refresh token does not work again.
  const auto again = wait([&](auto success, auto failure) {
    OZBSDK::refreshToken(token->refreshToken.value_or(""), success, failure);
  });
  EXPECT_EQ(again.error.code, DevElearningAccountService::kInvalidToken);
}

TEST_F(DevElearningAccountClientTest, WrongPasswordsThenTheVerificationCode) {
  struct Case {
    const char* name;
    const char* password;
    long long code;
  };
  // Bob is refused twice here and the unknown name once. None of the three refusals brings a
  // picture, though bob's next one does, so the attempt on "nobody" does not count towards his
  // three. Alice's password fails for bob, and the trailing space in "bob-pass " is not trimmed
  // away.
  const Case cases[] = {
      {"nobody", "x", OZBSDK::kCodeWrongAccount},
      {"bob", "alice-pass", OZBSDK::kCodeWrongPassword},
      {"bob", "bob-pass ", OZBSDK::kCodeWrongPassword},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.password);
    const auto refused = signIn(c.name, c.password);
    EXPECT_EQ(refused.error.code, c.code);
    EXPECT_TRUE(refused.error.userInfo[OZBSDK::kVerifyCodeImageKey].isNull());
  }
  EXPECT_FALSE(OZBSDK::accessToken());

  // The third wrong password asks for a code, with its picture.
  const auto third = signIn("bob", "guess");
  EXPECT_EQ(third.error.code, OZBSDK::kCodeWrongPassword);
  EXPECT_FALSE(third.error.userInfo[OZBSDK::kVerifyCodeImageKey].isNull());
  // Now even the right password needs it.
  const auto withoutCode = signIn("bob", "bob-pass");
  // The code differs from the one for a wrong password, so a caller can tell that the code is what
  // was refused.
  EXPECT_EQ(withoutCode.error.code, OZBSDK::kCodeWrongVerifyCode);

  const auto picture =
      wait([](auto success, auto failure) { OZBSDK::verifycodeWithSuccess(success, failure); });
  ASSERT_TRUE(picture.error.empty()) << picture.error.localizedDescription();
  const auto code = picture.info[OZBSDK::kVerifyCodeKey].as<OZBVerifyCodeObject>();
  ASSERT_TRUE(code);
  ASSERT_TRUE(code->hasCode);
  ASSERT_TRUE(code->sessionID);
  EXPECT_FALSE(code->verifyCodeImage.isEmpty());
  // The digits are read from the backend by session ID, since the client receives them only as a
  // picture.
  const std::string digits = backend->elearningAccount().verifyCodeOf(*code->sessionID);
  ASSERT_EQ(digits.size(), 4u);
  const auto signedIn = signIn("bob", "bob-pass", digits);
  ASSERT_TRUE(signedIn.error.empty()) << signedIn.error.localizedDescription();
  EXPECT_EQ(signedIn.info[OZBSDK::kUserInfoKey].as<OZBUserObject>()->userID, 1002);
  // A code is good once.
  EXPECT_TRUE(backend->elearningAccount().verifyCodeOf(*code->sessionID).empty());
}

}  // namespace
