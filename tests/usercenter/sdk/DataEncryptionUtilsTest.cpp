/*
 * Checks the two storage formats for encrypted text, the salted password digest and the conversion
 * of values to numbers. Encryption writes a versioned, authenticated record under a random key
 * kept in the keychain, while decryption also reads the older AES-CBC text, whose key comes from a
 * settable string, and reports through a flag which format it met. Failures come back as an empty
 * optional, so most checks compare with nullopt.
 */
#include "usercenter/sdk/DataEncryptionUtils.h"

#include <gtest/gtest.h>

#include "UCTestSupport.h"
#include "foundation/categories/ZXUDataCodec.h"
#include "platform/files/Keychain.h"
#include "usercenter/sdk/UCHelper.h"

namespace {

class DataEncryptionUtilsTest : public UserCenterTest {};

// Wraps at 64 characters as the stored form does, so results can be compared with the vectors
// character by character.
std::optional<std::string> legacyBase64(const std::string& text) {
  const auto sealed = DataEncryptionUtils::legacyEncryptData(plat::Data(text.begin(), text.end()));
  if (!sealed) return std::nullopt;
  return zxu_base64EncodedStringWithWrapWidth(*sealed, 64);
}

// Vectors made with `openssl enc -aes-256-cbc -K <key, zero padded> -iv 0` and `base64 -w 64`.
TEST_F(DataEncryptionUtilsTest, ReadsWhatEarlierClientsWrote) {
  // The key text has 29 characters, so three zero bytes fill it up to the 32 that AES-256 takes.
  EXPECT_EQ(DataEncryptionUtils::generatedKey(), "jw.uc.DataEncryptionUtils.vqj");
  EXPECT_EQ(legacyBase64(R"({"access_token":"abc"})"), "8Mmgd575OctCDIElz9lBc21oxihppkOlfVosuWvTKAD=");
  bool legacy = false;
  EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(
                std::string("8Mmgd575OctCDIElz9lBc21oxihppkOlfVosuWvTKAD="), &legacy),
            R"({"access_token":"abc"})");
  EXPECT_TRUE(legacy);

  // A key text beyond 32 characters counts with its first 32 only; lines of 64 with CR LF.
  DataEncryptionUtils::setGeneratedKey("0123456789abcdef0123456789ABCDEFxxxxxxxx");
  const std::string text =
      "The quick brown fox jumps over the lazy dog, twice: the quick brown fox jumps over the lazy dog.";
  const std::string stored =
      "4yc8YMgQbXpPRDvIC6hp0KuCBarOuuqw5uxZzk7uyGEA6cSEaulKXc26bMhLPYis\r\n"
      "nGJZBQK3PPiKETHE1LfuL+iQ0rB5OjSE8e76MXFdUH1L+fyGUdCi0a83r1Xd2W1Y\r\n"
      "zK8L3qUfUuaLx7p78xkU2Q==";
  // The text has 96 bytes, an exact multiple of 16, so padding adds a whole block: 112 bytes, or
  // 152 Base64 characters in lines of 64, 64 and 24.
  EXPECT_EQ(legacyBase64(text), stored);
  EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(stored), text);

  std::string unbroken = stored;
  std::erase(unbroken, '\r');
  std::erase(unbroken, '\n');
  // Decoding doesn't depend on the line breaks, and characters outside the Base64 alphabet are
  // skipped.
  EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(" " + unbroken + "\n*"), text);
}

TEST_F(DataEncryptionUtilsTest, WritesAuthenticatedRecordsWithAFreshNonceUnderTheInstallationsKey) {
  const std::string text(100, 't');
  const auto first = DataEncryptionUtils::encryptBase64String(text);
  const auto second = DataEncryptionUtils::encryptBase64String(text);
  ASSERT_TRUE(first && second);
  // Equal texts must give different records, because each call draws a new nonce.
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->find("\r\n"), 64u);
  const auto key =
      plat::Keychain::shared()->get(DataEncryptionUtils::kKeyService, DataEncryptionUtils::kKeyAccount);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->size(), 32u);
  // Starts as true so that the check below proves the call cleared it.
  bool legacy = true;
  EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(first, &legacy), text);
  EXPECT_FALSE(legacy);

  const auto record = *zxu_dataWithBase64EncodedString(*first);
  // Version 1, nonce 12, body 100 and tag 16 make 129 bytes; the body is as long as the text. The
  // offsets changed below fall in these parts: 0 is the version, 5 the nonce (1 to 12), 40 the
  // body (13 to 112) and 128 the tag.
  ASSERT_EQ(record.size(), 1u + 12 + text.size() + 16);
  EXPECT_EQ(record[0], DataEncryptionUtils::kRecordVersion);
  // A change of any byte (version, nonce, body, tag) makes the record unreadable.
  for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{40}, record.size() - 1}) {
    auto changed = record;
    changed[at] ^= 0x01;
    // A changed version byte must fail too, rather than being read as the older format.
    EXPECT_EQ(DataEncryptionUtils::decryptData(changed), std::nullopt) << at;
    EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(zxu_base64EncodedStringWithWrapWidth(changed, 64)),
              std::nullopt)
        << at;
  }
  // Another installation's key reads nothing.
  ASSERT_TRUE(
      plat::Keychain::shared()->remove(DataEncryptionUtils::kKeyService, DataEncryptionUtils::kKeyAccount));
  EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(first), std::nullopt);
  // Encrypting with no key in the keychain creates a new one, which still can't open the earlier
  // record.
  EXPECT_TRUE(DataEncryptionUtils::encryptBase64String(text));
  EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(first), std::nullopt);
}

TEST_F(DataEncryptionUtilsTest, WhatCannotBeDecryptedIsNothing) {
  const auto stored = DataEncryptionUtils::encryptBase64String(std::string("secret token"));
  ASSERT_TRUE(stored);
  ASSERT_TRUE(
      plat::Keychain::shared()->remove(DataEncryptionUtils::kKeyService, DataEncryptionUtils::kKeyAccount));
  // The first input is well formed but its key is gone; "AAAA" is valid Base64 for three bytes,
  // too few for a record.
  const std::optional<std::string> cases[] = {stored, std::string("not base64 at all!"), std::string(""),
                                              std::string("AAAA"), std::nullopt};
  for (const auto& input : cases)
    EXPECT_EQ(DataEncryptionUtils::decryptedBase64String(input), std::nullopt);
  EXPECT_EQ(DataEncryptionUtils::encryptBase64String(std::nullopt), std::nullopt);
}

TEST_F(DataEncryptionUtilsTest, PasswordDigestIsSaltedMD5OfTheCountedBytes) {
  const struct {
    const char* password;
    const char* digest;  // md5sum of the counted bytes and "vqj!@uc.jw#2015"
  } cases[] = {
      {"", "00de08e1db3d0b746deb7fceee3f56e9"},
      {"secret", "014deca239a848c0632ab5e1e9bc236b"},
      // Four UTF-16 units: the digest covers the first four of its five UTF-8 bytes ("päs").
      {"p\xC3\xA4ss", "18379580095a783d437f377f99866d4f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stringByEncryptSaltMD5WithPasswordContent(std::string(c.password)), c.digest) << c.password;
  }
  EXPECT_EQ(stringByEncryptSaltMD5WithPasswordContent(std::nullopt), std::nullopt);

  // Three characters in the first part are refused and four accepted, with the same second part. A
  // refusal leaves the current salt in place.
  EXPECT_FALSE(uc_setPasswordSalt("abc", "12345678901"));
  EXPECT_EQ(uc_passwordSalt(), "vqj!@uc.jw#2015");
  EXPECT_TRUE(uc_setPasswordSalt("abcd", "12345678901"));
  // An accepted salt applies from the next digest on.
  EXPECT_NE(stringByEncryptSaltMD5WithPasswordContent(std::string("")), "00de08e1db3d0b746deb7fceee3f56e9");
}

TEST_F(DataEncryptionUtilsTest, NumbersFromNumbersAndDecimalText) {
  const struct {
    plat::Value in;
    plat::Value out;
  } cases[] = {
      {7, 7},
      {2.5, 2.5},
      {"42", 42},
      {" -3 ", -3},
      {"1.25", 1.25},
      {"+8", 8},
      {"12abc", plat::Value()},
      {"", plat::Value()},
      {"abc", plat::Value()},
      {plat::Value::array(), plat::Value()},
  };
  // Text must be a number as a whole: "12abc" gives null, not 12, while surrounding spaces and a
  // leading plus are accepted.
  for (const auto& c : cases) {
    const plat::Value out = uc_numberFromatWithObject(c.in);
    EXPECT_EQ(out, c.out) << c.in.description();
    // Null is compared separately so that a zero can't pass for "no number".
    EXPECT_EQ(out.isNull(), c.out.isNull()) << c.in.description();
  }
}

}  // namespace
