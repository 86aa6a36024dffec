// The password cipher and the reading of the service's date texts.

#include <gtest/gtest.h>

#include "OZBTestSupport.h"

namespace {

// Runs on the service fixture as it is. Its 512-bit key makes a cipher of 64 bytes, from which the
// sizes and limits in the tests below follow.
class OZBCipherTest : public OZBServiceTest {};

TEST_F(OZBCipherTest, PasswordTravelsWithTheTimeStampAndAZeroByteInOneBlock) {
  const auto first = OZBSDK::rsaPasswordConvert("pässword");
  ASSERT_TRUE(first);
  // 64 cipher bytes make 22 Base64 groups of four characters, 88 in all.
  EXPECT_EQ(first->size(), 88u);
  const long long stamp = nowSeconds() * 1000;
  EXPECT_EQ(OZBSDK::sharedInstance()->serverTimeStamp(), stamp);
  EXPECT_EQ(TestRSAKey::ofBits(512).decrypt(*first),
            "pässword:" + std::to_string(stamp) + std::string(1, '\0'));

  // The stamp once set stays; the padding is random.
  time.advance(5s);
  // A fresh stamp would now be 5,000 ms higher, so equal plain texts prove that the first one was
  // kept.
  const auto second = OZBSDK::rsaPasswordConvert("pässword");
  ASSERT_TRUE(second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(TestRSAKey::ofBits(512).decrypt(*second), TestRSAKey::ofBits(512).decrypt(*first));
}

TEST_F(OZBCipherTest, ThePlainTextMustFitOneBlock) {
  // 38 + ":" + 13 digits + zero byte = 53 = 64 - 11.
  EXPECT_TRUE(OZBSDK::rsaPasswordConvert(std::string(38, 'p')));
  // One character more makes 54 bytes. PKCS #1 padding needs 11 of the 64, so the password is
  // refused and not split over two blocks.
  EXPECT_FALSE(OZBSDK::rsaPasswordConvert(std::string(39, 'p')));
}

TEST_F(OZBCipherTest, ALargerKeyTakesLongerPasswords) {
  auto settings = OZBSDKSettings::current();
  settings.publicKey = TestRSAKey::ofBits(1024).publicKeyBase64();
  // The client is not registered again after this reset: encrypting needs the key from the
  // settings and no registration.
  TempSandbox::resetSingletons();
  OZBSDKSettings::set(settings);
  // 102 + ":" + 13 digits + zero byte = 117 = 128 - 11.
  const auto cipher = OZBSDK::rsaPasswordConvert(std::string(102, 'p'));
  ASSERT_TRUE(cipher);
  // 128 bytes make 43 Base64 groups, the last one padded, so 172 characters.
  EXPECT_EQ(cipher->size(), 172u);
  EXPECT_FALSE(OZBSDK::rsaPasswordConvert(std::string(103, 'p')));
}

// Settings left at their defaults and a text that is no key both give no result, so a caller never
// gets the password back unencrypted.
TEST_F(OZBCipherTest, WithoutAKeyNothingIsEncrypted) {
  TempSandbox::resetSingletons();
  OZBSDKSettings::set(OZBSDKSettings());
  EXPECT_FALSE(OZBSDK::rsaPasswordConvert("secret"));
  OZBSDKSettings settings;
  settings.publicKey = "not a key";
  OZBSDKSettings::set(settings);
  TempSandbox::resetSingletons();
  OZBSDKSettings::set(settings);
  EXPECT_FALSE(OZBSDK::rsaPasswordConvert("secret"));
}

// Milliseconds are cut to whole seconds towards zero, so -1999 gives -1 and not -2. The zone
// offset is ignored: +0800 does not shift the result. A text without digits after a parenthesis
// gives 0, as does an absent one.
TEST(OZBSDKGetLongTimeStr, MillisecondsBetweenTheParentheses) {
  const struct {
    std::optional<std::string> text;
    double seconds;
  } cases[] = {
      {"/Date(1999)/", 1},
      {"/Date(-1999)/", -1},
      {"/Date(1420070400000+0800)/", 1420070400},
      {"/Date( 978307199000)/", 978307199},  // before 2001
      {"/Date(12", 0},                       // no ")": the rest
      {"(abc)", 0},
      {"1420070400000", 0},
      {std::nullopt, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OZBSDK::getLongTimeStr(c.text).secondsSince1970, c.seconds) << c.text.value_or("<absent>");
}

}  // namespace
