// The records, their stores and the local rules of the account client.

#include <gtest/gtest.h>

#include "OZBTestSupport.h"
#include "elearning/account/sdk/NSString+Validate.h"
#include "elearning/account/sdk/WebManager.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URL.h"

namespace {

TEST(NSStringValidate, EmptyAndBlankTexts) {
  struct Case {
    std::optional<std::string> text;
    bool notEmpty;
    bool notBlank;
  };
  // Any character makes a text not empty, but it takes one that is not white space to make it not
  // blank. The full-width space U+3000 counts as white space too.
  const Case cases[] = {
      {std::nullopt, false, false}, {"", false, false},  {" ", true, false}, {"\t\r\n ", true, false},
      {"\u3000", true, false},      {" a ", true, true}, {"x", true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(isNotEmpty(c.text), c.notEmpty) << c.text.value_or("<absent>");
    EXPECT_EQ(isNotBlank(c.text), c.notBlank) << c.text.value_or("<absent>");
  }
}

// A blank text becomes empty, but a text with content is not trimmed: " Bob " keeps both its
// spaces.
TEST(OZBSDKRetString, NullAbsentAndBlankGiveEmptyText) {
  EXPECT_EQ(OZBSDK::retString(plat::Value()), "");
  EXPECT_EQ(OZBSDK::retString(plat::Value::dictionary()["missing"]), "");
  EXPECT_EQ(OZBSDK::retString(" \n"), "");
  EXPECT_EQ(OZBSDK::retString(" Bob "), " Bob ");
}

// Has a sandbox only, with no server and no registration, so whatever these tests read back must
// come from storage alone.
class OZBStoreTest : public TempSandboxTest {};

// A missing token counts as expired, so the expiry check can be asked without first looking
// whether there is a token.
TEST_F(OZBStoreTest, NothingStoredMeansNoTokenNoUserAndExpired) {
  EXPECT_FALSE(OZBSDK::accessToken());
  EXPECT_FALSE(OZBSDK::ozbTokenObj());
  EXPECT_EQ(OZBSDK::userInfo(), nullptr);
  EXPECT_TRUE(OZBSDK::accessTokenHasExpire());
}

TEST_F(OZBStoreTest, RecordsWrittenInOneRunAreReadAtTheFirstCallOfTheNext) {
  auto user = OZBUserObject::fromUserAnswer(plat::Value::fromJSON(userData(42, "alice")));
  ASSERT_TRUE(OZBSDK::saveUserInfo(*user));
  OZBTokenObject token;
  token.accessToken = "acc-1";
  token.refreshToken = "ref-1";
  token.expireIn = 3600;
  token.createTimestamp = 1'700'000'000;
  token.userID = 42;
  token.clientID = 7;
  // The token is put into the keychain in its archived property-list form, under the service name
  // from the settings, which is where the client looks for it.
  const std::string xml = token.archive().toPropertyList();
  EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService, OZBSDK::kTokenItemName,
                                            plat::Data(xml.begin(), xml.end())));

  TempSandbox::resetSingletons();  // a new process on the same sandbox, nothing registered

  // This first call has to load the token by itself, since nothing was registered or read after
  // the reset.
  EXPECT_EQ(OZBSDK::accessToken(), "acc-1");
  EXPECT_EQ(OZBSDK::ozbTokenObj(), token);
  const auto read = OZBSDK::userInfo();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->userID, 42);
  EXPECT_EQ(read->avatarObjectID, 9);
  EXPECT_EQ(read->avatarURL, "http://img/a.png");
  EXPECT_TRUE(read->hasPassword);
  EXPECT_EQ(read->userName, "alice");
  EXPECT_EQ(read->email, "");   // null in the answer
  EXPECT_EQ(read->mobile, "");  // blank in the answer
  EXPECT_EQ(read->idCard, "110");
  EXPECT_EQ(read->securityEmail, "s@x.org");
  EXPECT_EQ(read->securityMobile, "139");
  EXPECT_TRUE(read->isVerifyLoginEmail);
  EXPECT_FALSE(read->securityEmailIsVerify);
  EXPECT_EQ(read->accountList, plat::Value::fromJSON(R"([{"Account": "alice"}])"));
  // The one field that is not archived.
  EXPECT_TRUE(user->isCanModifyPwd);
  EXPECT_FALSE(read->isCanModifyPwd);
  // The 13 entries are the fields compared above except isCanModifyPwd. A field added to the
  // archive changes this count and needs a comparison of its own.
  EXPECT_EQ(user->archive().size(), 13u);
}

TEST_F(OZBStoreTest, TokenLeftInUserDefaultsMovesIntoTheKeychain) {
  OZBTokenObject token;
  token.accessToken = "legacy";
  const std::string xml = token.archive().toPropertyList();
  const auto defaults = plat::UserDefaults::standard();
  // Puts the token only into the user defaults, so the first read has to find it there, copy it to
  // the keychain and delete the old entry.
  EXPECT_TRUE(defaults->setObject(plat::Data(xml.begin(), xml.end()), OZBSDK::kTokenItemName));

  EXPECT_EQ(OZBSDK::accessToken(), "legacy");
  EXPECT_TRUE(defaults->objectForKey(OZBSDK::kTokenItemName).isNull());
  EXPECT_TRUE(
      plat::Keychain::shared()->get(OZBSDKSettings::current().keychainService, OZBSDK::kTokenItemName));

  // The defaults entry is gone by now, so after the reset the token can come only from the
  // keychain.
  TempSandbox::resetSingletons();
  EXPECT_EQ(OZBSDK::accessToken(), "legacy");
}

// Token and user are kept in separate stores, and removing one must leave the other readable.
// Empty user objects are enough, because only their presence is checked.
TEST_F(OZBStoreTest, RemovingTheUserKeepsTheTokenAndRemovingTheTokenKeepsTheUser) {
  OZBTokenObject token;
  token.accessToken = "acc";
  const std::string xml = token.archive().toPropertyList();
  EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService, OZBSDK::kTokenItemName,
                                            plat::Data(xml.begin(), xml.end())));
  ASSERT_TRUE(OZBSDK::saveUserInfo(OZBUserObject()));

  OZBSDK::removeUserInfo();
  EXPECT_EQ(OZBSDK::accessToken(), "acc");
  EXPECT_EQ(OZBSDK::userInfo(), nullptr);

  // The first half removed the user, so it is saved again before the token is taken away.
  ASSERT_TRUE(OZBSDK::saveUserInfo(OZBUserObject()));
  OZBSDK::removeTokenInfo();
  EXPECT_FALSE(OZBSDK::accessToken());
  EXPECT_NE(OZBSDK::userInfo(), nullptr);
}

class OZBExpiryTest : public OZBServiceTest {};

TEST_F(OZBExpiryTest, TokenIsDueAtThreeQuartersOfItsLifetime) {
  struct Case {
    long long createdAgo;
    long long expireIn;
    bool expired;
  };
  // With a lifetime of 1000 s the token is due from an age of 750 s on, and not yet at 749. A
  // creation time 50 s in the future counts as new, while a lifetime of zero or less is due at
  // once.
  const Case cases[] = {{1000, 1000, true}, {1001, 1000, true}, {750, 1000, true}, {749, 1000, false},
                        {0, 1000, false},   {-50, 1000, false}, {0, 0, true},      {10, -5, true}};
  for (const auto& c : cases) {
    // Nothing is reset between the passes, so the answer has to follow the token now in the
    // keychain and not one remembered from the pass before.
    storeToken(token(c.createdAgo, c.expireIn));
    EXPECT_EQ(OZBSDK::accessTokenHasExpire(), c.expired) << c.createdAgo << " of " << c.expireIn;
  }
}

TEST_F(OZBExpiryTest, ATokensAgeGoesOnFromWhenItArrivedWhateverTheDeviceClockIsSetTo) {
  storeToken(token(100, 7200));
  EXPECT_FALSE(OZBSDK::accessTokenHasExpire());
  const auto now = time.clock().now();
  // By the device clock alone the token would seem 100 + 7,200 - 3,600 = 3,700 s old, below the
  // 5,400 s at which it is due, and would wrongly pass as good.
  time.clock().setWallTime(now - std::chrono::hours(1));
  time.advance(std::chrono::seconds(7200));
  // 7,300 s old in a 7,200 s life, whatever the hour taken off the device clock.
  EXPECT_TRUE(OZBSDK::accessTokenHasExpire());

  storeToken(token(100, 7200, "acc-new"));
  EXPECT_FALSE(OZBSDK::accessTokenHasExpire());
  // A device clock set a day ahead must not age the token either, as no time has really gone by
  // since it was stored.
  time.clock().setWallTime(time.clock().now() + std::chrono::hours(24));
  EXPECT_FALSE(OZBSDK::accessTokenHasExpire());
}

TEST_F(OZBExpiryTest, ABaseAddressShorterThanFiveCharactersIsIgnored) {
  const auto state = OZBSDK::sharedInstance();
  const std::string registered = state->baseUrlUserApi();
  EXPECT_EQ(registered, server.baseUrl() + "/api");
  OZBSDK::setUserApiBaseUrl("http");
  EXPECT_EQ(state->baseUrlUserApi(), registered);
  // Registration has not created a manager either, so the one found at the end of the test comes
  // from the last address set.
  EXPECT_EQ(WebManager::existingManager(), nullptr);
  OZBSDK::setUserApiBaseUrl("a:b/c");  // five characters, and no address a transport can use
  EXPECT_EQ(state->baseUrlUserApi(), "a:b/c");
  EXPECT_EQ(WebManager::existingManager(), nullptr);
  OZBSDK::setUserApiBaseUrl(server.baseUrl());
  ASSERT_NE(WebManager::existingManager(), nullptr);
  EXPECT_EQ(plat::URL::parse(WebManager::existingManager()->baseURL())->port(), server.port());
}

TEST_F(OZBExpiryTest, DebugRegistrationTakesTheTestAddress) {
  // Registers again over the fixture's own registration. The last argument chooses between the two
  // addresses in the settings: true takes the test one, the fixture's false the production one.
  OZBSDK::registerAppID("a", "b", true);
  EXPECT_TRUE(OZBSDK::sharedInstance()->isDebug());
  EXPECT_EQ(OZBSDK::sharedInstance()->baseUrlUserApi(), server.baseUrl() + "/test");
}

}  // namespace
