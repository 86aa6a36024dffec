// Password and outside-token sign-in, the verification code and the password change against a
// loopback account service.

#include <gtest/gtest.h>

#include "OZBTestSupport.h"
#include "platform/app/Device.h"
#include "platform/image/Image.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLError.h"

namespace {

// Two pixels of four bytes each make the 8 bytes of data. The size of 2 by 1 lets a test recognise
// the picture after it has been encoded, sent and decoded.
std::string codePicture() {
  const plat::Image image = plat::Image::fromPixels(2, 1, plat::Data(8, 0x7f));
  return plat::base64Encode(image.encodePNG());
}

// Serves the three calls of a password sign-in: the service clock, the token, then the user's
// record. The token answer is left to the test, since that is where most refusals and broken
// answers come in.
class OZBSignInTest : public OZBServiceTest {
 protected:
  void serveSignIn(const std::string& tokenAnswer) {
    // The 123 ms at the end are there to be dropped: the stamp sent with the password is
    // 1420070400000.
    answer("GET", "/v1/oauth/servertime", okAnswer(R"({"Now": "/Date(1420070400123+0800)/"})"));
    answer("POST", "/v1/oauth/token", tokenAnswer);
    answer("GET", "/v1/user/me", okAnswer(userData(42, "alice")));
  }
  // The callbacks write into the local `outcome`, so the helper waits for the operation to report
  // before it returns. Tests that need another password or other callbacks call the client
  // themselves.
  Outcome signIn(const std::string& code = "", const std::string& solution = "") {
    Outcome outcome;
    OZBSDK::loginWithUserName("alice", "pw-1", code, solution, outcome.success(), outcome.failure());
    EXPECT_TRUE(outcome.wait());
    return outcome;
  }
};

TEST_F(OZBSignInTest, PasswordSignInAsksTheClockSignsInAndStoresTokenAndUser) {
  serveSignIn(okAnswer(tokenData("acc-1", "ref-1", nowSeconds())));
  // A session left from an earlier refusal, set so that the last check can show that a successful
  // sign-in empties it.
  OZBSDK::sharedInstance()->setSessionID("old-session");
  const Outcome outcome = signIn("", "sol-9");
  ASSERT_TRUE(outcome.info) << *outcome.error;
  // Success and failure share one counter, so 1 means that exactly one of them was called, and
  // called once.
  EXPECT_EQ(outcome.calls, 1);
  // The order matters: the clock must answer before the token call, because its time goes into the
  // encrypted password, and the user call needs the new access token.
  EXPECT_EQ(paths(), (std::vector<std::string>{"GET /v1/oauth/servertime", "POST /v1/oauth/token",
                                               "GET /v1/user/me"}));
  const auto token = requestsTo("/v1/oauth/token").at(0);
  EXPECT_EQ(token.param("grant_type"), "password");
  EXPECT_EQ(token.param("response_type"), "token");
  EXPECT_EQ(token.param("client_id"), kAppID);
  EXPECT_EQ(token.param("client_secret"), kAppSecret);
  EXPECT_EQ(token.param("terminal_code"), "2001");
  EXPECT_EQ(token.param("solution"), "sol-9");
  // The password travels encrypted with the service's clock, to the whole second.
  EXPECT_EQ(TestRSAKey::ofBits(512).decrypt(token.param("password")),
            std::string("pw-1:1420070400000") + '\0');
  EXPECT_EQ(requestsTo("/v1/user/me").at(0).param("access_token"), "acc-1");

  EXPECT_EQ(OZBSDK::accessToken(), "acc-1");
  EXPECT_EQ(OZBSDK::ozbTokenObj()->refreshToken, "ref-1");
  ASSERT_NE(outcome.user(), nullptr);
  EXPECT_EQ(outcome.user()->userName, "alice");
  EXPECT_TRUE(outcome.user()->isCanModifyPwd);  // the answer's record, not the stored one
  EXPECT_EQ(OZBSDK::userInfo()->userID, 42);
  EXPECT_EQ(OZBSDK::sharedInstance()->sessionID(), "");
}

TEST_F(OZBSignInTest, ARefusalThatAsksForACodeBringsItsPictureAndSession) {
  serveSignIn(R"({"Code": 400041, "Message": "wrong code", "Data": {"HasCode": true, "Image": ")" +
              codePicture() + R"(", "SessionId": "sess-7"}})");
  const Outcome refused = signIn();
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->domain, OZBSDK::kErrorDomain);
  EXPECT_EQ(refused.error->code, OZBSDK::kCodeWrongVerifyCode);
  EXPECT_EQ(refused.error->localizedDescription(), "wrong code");
  // The picture travels inside the error, so a caller can show it straight from the failure
  // callback without asking for a code first.
  const auto picture = plat::ImageObject::imageFrom(refused.error->userInfo[OZBSDK::kVerifyCodeImageKey]);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 2);
  EXPECT_EQ(OZBSDK::sharedInstance()->sessionID(), "sess-7");
  EXPECT_FALSE(OZBSDK::accessToken());
  // The sign-in ends with the refused token call; the user's record is not asked for and no token
  // is stored.
  EXPECT_EQ(requestsTo("/v1/user/me").size(), 0u);

  // The next attempt carries the typed code with that session; success empties the session.
  serveSignIn(okAnswer(tokenData("acc-2", "ref-2", nowSeconds())));
  ASSERT_TRUE(signIn("ab12").info);
  const auto retry = requestsTo("/v1/oauth/token").back();
  EXPECT_EQ(retry.param("session_id"), "sess-7");
  EXPECT_EQ(retry.param("verifycode"), "ab12");
  // The sign-in before this one succeeded, so a typed code now goes out with an empty session
  // instead of the used "sess-7".
  ASSERT_TRUE(signIn("cd34").info);
  EXPECT_EQ(requestsTo("/v1/oauth/token").back().param("session_id"), "");
}

TEST_F(OZBSignInTest, RefusalsWithoutACodePictureSayWhetherTheyHadData) {
  // Refusals with data carry the picture's key even when there is no usable picture, and its value
  // is then null. With null data the key itself is missing, so a caller can tell the two apart.
  const struct {
    std::string data;
    bool hasKey;
  } cases[] = {
      {"null", false},
      {R"({"HasCode": false})", true},
      {R"({"HasCode": true, "Image": "not base64!", "SessionId": "s"})", true},
      {R"({"HasCode": true, "Image": "AAAA"})", true},  // decodes, but is no picture
  };
  for (const auto& c : cases) {
    serveSignIn(R"({"Code": 400007, "Data": )" + c.data + "}");
    const Outcome refused = signIn();
    ASSERT_TRUE(refused.error) << c.data;
    EXPECT_EQ(refused.error->code, OZBSDK::kCodeWrongAccount);
    EXPECT_EQ(refused.error->localizedDescription(), "") << c.data;
    EXPECT_EQ(refused.error->userInfo.contains(OZBSDK::kVerifyCodeImageKey), c.hasKey) << c.data;
    // Reading a missing key gives null as well, so this one check holds for all four cases; only
    // the line above tells them apart.
    EXPECT_TRUE(refused.error->userInfo[OZBSDK::kVerifyCodeImageKey].isNull()) << c.data;
  }
}

TEST_F(OZBSignInTest, AServerTimeRefusalEndsTheSignIn) {
  // Any code other than 0 from the clock is passed on with its message as the result of the
  // sign-in, and the password is never sent.
  answer("GET", "/v1/oauth/servertime", R"({"Code": 500, "Message": "clock down"})");
  const Outcome outcome = signIn();
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, 500);
  EXPECT_EQ(outcome.error->localizedDescription(), "clock down");
  EXPECT_EQ(requestsTo("/v1/oauth/token").size(), 0u);
}

TEST_F(OZBSignInTest, WithoutAServiceClockTheDeviceClockStampsThePassword) {
  serveSignIn(okAnswer(tokenData("acc-1", "ref-1", nowSeconds())));
  // Replaces only the clock's answer from serveSignIn, so it has to come after that call. The
  // answer counts as a success but brings no time, which makes the client fall back on the device
  // clock.
  answer("GET", "/v1/oauth/servertime", R"({"Data": {}})");  // no "Code" counts as 0
  ASSERT_TRUE(signIn().info);
  // The manual clock has not moved since the sign-in, so reading it now gives the very stamp that
  // was sent.
  EXPECT_EQ(TestRSAKey::ofBits(512).decrypt(requestsTo("/v1/oauth/token").at(0).param("password")),
            "pw-1:" + std::to_string(nowSeconds() * 1000) + '\0');
}

TEST_F(OZBSignInTest, ABrokenAnswerFailsAndStoresNothing) {
  // Each body is served as the token answer, after a clock call that succeeds. The flag tells
  // answers that can be read but hold nothing usable from one that is not JSON at all.
  const struct {
    std::string body;
    bool unknown;  // -1 "Unknown Error.", else the JSON reader's error passed on
  } cases[] = {
      {R"({"Code": 0})", true},  // a token answer without Data
      {"", true},                // no answer object
      {"[1, 2]", true},
      {"{broken", false},
  };
  for (const auto& c : cases) {
    serveSignIn(c.body);
    const Outcome outcome = signIn();
    ASSERT_TRUE(outcome.error) << c.body;
    const bool unknown = outcome.error->domain == OZBSDK::kErrorDomain && outcome.error->code == -1 &&
                         outcome.error->localizedDescription() == "Unknown Error.";
    EXPECT_EQ(unknown, c.unknown) << c.body << " " << *outcome.error;
    // Neither a token nor a user may be left behind by a failed sign-in, or the next start would
    // take the learner as signed in.
    EXPECT_FALSE(OZBSDK::accessToken());
    EXPECT_EQ(OZBSDK::userInfo(), nullptr);
  }
}

TEST_F(OZBSignInTest, AFailedEncryptionStopsBeforeTheTokenCall) {
  answer("GET", "/v1/oauth/servertime", okAnswer(R"({"Now": "/Date(1420070400123)/"})"));
  Outcome outcome;
  // 39 characters, the colon, 13 digits and the zero byte make 54 bytes, one more than the 512-bit
  // key can take. The clock has answered by then, but no token call follows.
  OZBSDK::loginWithUserName("alice", std::string(39, 'p'), "", outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, OZBSDK::kErrorCannotEncrypt);
  EXPECT_EQ(outcome.error->localizedDescription(), "Password can not be encrypted.");
  EXPECT_EQ(requestsTo("/v1/oauth/token").size(), 0u);
}

TEST_F(OZBSignInTest, OutsideTokenSignInSendsTokenAndSolution) {
  auto facts = plat::Device::current();
  // The kind of device decides the terminal code: as a pad the client sends 2002, where the
  // password sign-in above sends 2001.
  facts.idiom = plat::DeviceFacts::Idiom::Pad;
  plat::Device::set(facts);
  answer("POST", "/v1/oauth/token", okAnswer(tokenData("acc-3", "ref-3", nowSeconds())));
  answer("GET", "/v1/user/me", okAnswer(userData(43, "bob")));
  Outcome outcome;
  OZBSDK::loginWithThirdToken("ticket-1", "ytdxriiu", outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());
  // The device facts belong to the whole process and are put back as soon as the sign-in has
  // ended.
  plat::Device::reset();
  ASSERT_TRUE(outcome.info) << *outcome.error;
  // The service clock is not asked here, because there is no password to stamp and encrypt.
  EXPECT_EQ(paths(), (std::vector<std::string>{"POST /v1/oauth/token", "GET /v1/user/me"}));
  const auto request = requestsTo("/v1/oauth/token").at(0);
  EXPECT_EQ(request.param("grant_type"), "thirdtoken");
  EXPECT_EQ(request.param("third_token"), "ticket-1");
  EXPECT_EQ(request.param("solution"), "ytdxriiu");
  EXPECT_EQ(request.param("terminal_code"), "2002");
  EXPECT_EQ(outcome.user()->userName, "bob");
  EXPECT_EQ(OZBSDK::accessToken(), "acc-3");
}

TEST_F(OZBSignInTest, VerificationCodeKeepsItsSession) {
  answer("GET", "/v1/oauth/token/verifycode",
         R"({"Code": 0, "Message": "fine", "Data": {"HasCode": true, "SessionId": "sess-9", "Image": ")" +
             codePicture() + R"("}})");
  Outcome outcome;
  OZBSDK::verifycodeWithSuccess(outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());
  ASSERT_TRUE(outcome.info) << *outcome.error;
  EXPECT_EQ(requestsTo("/v1/oauth/token/verifycode").at(0).param("appId"), kAppID);
  const auto code = (*outcome.info)[OZBSDK::kVerifyCodeKey].as<OZBVerifyCodeObject>();
  ASSERT_NE(code, nullptr);
  EXPECT_TRUE(code->hasCode);
  EXPECT_EQ(code->message, "fine");
  EXPECT_EQ(code->sessionID, "sess-9");
  EXPECT_FALSE(code->verifyCodeImage.isEmpty());
  // The session is held by the client as well as by the returned object, so that the next sign-in
  // can send it along with the typed code.
  EXPECT_EQ(OZBSDK::sharedInstance()->sessionID(), "sess-9");

  // An answer without a session leaves the one held.
  answer("GET", "/v1/oauth/token/verifycode",
         R"({"Code": 0, "Data": {"HasCode": false, "SessionId": null}})");
  Outcome second;
  OZBSDK::verifycodeWithSuccess(second.success(), second.failure());
  ASSERT_TRUE(second.wait());
  const auto none = (*second.info)[OZBSDK::kVerifyCodeKey].as<OZBVerifyCodeObject>();
  // A null session is absent in the object and not an empty text, which is how the client can know
  // to keep the one it holds.
  EXPECT_FALSE(none->sessionID);
  EXPECT_TRUE(none->verifyCodeImage.isEmpty());
  EXPECT_EQ(OZBSDK::sharedInstance()->sessionID(), "sess-9");
}

// A refusal by the service arrives through the success callback, with its code and message as
// plain values. The caller must look at "code" to learn whether the password was changed.
TEST_F(OZBSignInTest, EveryPasswordChangeAnswerReachesSuccess) {
  // Age 0 keeps the token clear of its expiry limit, so the request goes out with this very token.
  storeToken(token(0, 7200, "acc-live"));
  answer("POST", "/v1/user/ozbpassword/edit", R"({"Code": 500, "Message": "too weak"})");
  Outcome outcome;
  OZBSDK::changePassword("old-pw", "new-pw", "", outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());
  ASSERT_TRUE(outcome.info) << *outcome.error;
  EXPECT_EQ(*outcome.info, plat::Value::dictionary({{"code", 500}, {"message", "too weak"}}));
  const auto request = requestsTo("/v1/user/ozbpassword/edit").at(0);
  EXPECT_EQ(request.param("access_token"), "acc-live");
  EXPECT_EQ(request.param("solution"), "");
  // Both passwords carry one device-clock stamp; the service's stamp is left alone.
  const std::string stamp = std::to_string(nowSeconds() * 1000);
  EXPECT_EQ(TestRSAKey::ofBits(512).decrypt(request.param("password")), "old-pw:" + stamp + '\0');
  EXPECT_EQ(TestRSAKey::ofBits(512).decrypt(request.param("newPassword")), "new-pw:" + stamp + '\0');
  // Unlike rsaPasswordConvert called by itself, which stores the stamp it makes, the password
  // change leaves the shared stamp at 0.
  EXPECT_EQ(OZBSDK::sharedInstance()->serverTimeStamp(), 0);

  answer("POST", "/v1/user/ozbpassword/edit", R"({"Message": null})");
  Outcome bare;
  OZBSDK::changePassword("old-pw", "new-pw", "", bare.success(), bare.failure());
  ASSERT_TRUE(bare.wait());
  // A missing code and a null message are left out of the result altogether. The sign-in differs
  // here, as it reads a missing code as 0.
  EXPECT_EQ(*bare.info, plat::Value::dictionary());
}

}  // namespace
