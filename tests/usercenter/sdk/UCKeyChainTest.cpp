/*
 * Tests how sign-in tokens are kept per account in a SQLite table, encrypted and base64 encoded,
 * beside rows for the last account, its type and an encrypted flag. Reads also accept older forms:
 * records of an earlier cipher, which are rewritten on the write queue, and plain values in the
 * platform keychain, which are copied into the table. UCKeyChain holds state in memory, so the
 * tests read rows from the file itself, or call reset() first, when the stored form matters.
 */
#include "usercenter/sdk/UCKeyChain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "UCTestSupport.h"
#include "foundation/categories/ZXUDataCodec.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/orm/sqlite/Database.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Keychain.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/DataEncryptionUtils.h"
#include "usercenter/sdk/UCKeyValueStore.h"
#include "usercenter/sdk/UCMacToken.h"

namespace {

class UCKeyChainTest : public UserCenterTest {
 protected:
  // Returns a new object on each call, so comparisons with it are by value. The dates have
  // millisecond fractions to show that these survive storage.
  static std::shared_ptr<UCLoginResponse> response() {
    auto r = std::make_shared<UCLoginResponse>();
    r->setAccessToken("access-1");
    r->setRefreshToken("refresh-1");
    r->setExpiresAt(plat::Date{1700000000.123});
    r->setMacKey("mac-key-1");
    r->setMacAlgorithm("hmac-sha-256");
    r->setCurrentTime(plat::Date{1699990000.987});
    // Above INT64_MAX and not exactly representable as a double, so passing through either type on
    // the way to JSON and back would change it.
    r->setUserID(18446744073709551000ull);
    r->setEnvironment(10);
    return r;
  }
  // The value of a row, read from the file itself.
  std::optional<std::string> row(const std::string& id) {
    // Opens its own connection, so the result is what was written and not what UCKeyChain
    // remembers. An absent row gives nullopt while a cleared one gives "", a difference the tests
    // depend on.
    auto db = sqlite::Database::open(UCKeyChain::createDBPathDirectoryWithName("keychain"));
    if (!db) return std::nullopt;
    const auto value = db->executeScalar("SELECT value FROM uc_data_table WHERE id = ?", {id});
    if (!value || value->isNull()) return std::nullopt;
    return value->stringValue();
  }
};

// The last account has to be set first, because the token is then stored without naming one.
TEST_F(UCKeyChainTest, ATokenRoundTripKeepsEveryField) {
  UCKeyChain::setLastLoginAccount("alice");
  UCKeyChain::setMacToken(response());  // the last account

  const auto stored = row("alice");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->find("access-1"), std::string::npos);  // encrypted
  EXPECT_EQ(row("UCAccountKeyIsEncrypted"), "YES");
  const auto json = DataEncryptionUtils::decryptedBase64String(stored);
  ASSERT_TRUE(json);
  // Decrypting the row by hand pins the stored field names; the current time, for example, is kept
  // as "server_time". Renaming one would make existing rows unreadable in part.
  EXPECT_EQ(plat::Value::fromJSON(*json).keys(),
            (std::vector<std::string>{"access_token", "environment", "expires_at", "mac_algorithm", "mac_key",
                                      "refresh_token", "server_time", "user_id"}));

  UCKeyChain::reset();  // as after a new launch
  const auto back = UCKeyChain::lastLoginMacToken();
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->isEqualResponse(*response()));
  EXPECT_EQ(back->userID(), 18446744073709551000ull);
  EXPECT_EQ(back->environment(), 10);
  // Compared as whole milliseconds, since a fractional double need not come back bit for bit:
  // 1700000000.123 becomes 1700000000123.
  EXPECT_EQ(std::llround(back->expiresAt()->secondsSince1970 * 1000), 1700000000123);
  EXPECT_EQ(std::llround(back->currentTime()->secondsSince1970 * 1000), 1699990000987);
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("alice"))->accessToken(), "access-1");
  // The table also has rows for the flag and the last account's name; these must not be listed as
  // accounts.
  EXPECT_EQ(UCKeyChain::allAccounts(), std::vector<std::string>{"alice"});
}

TEST_F(UCKeyChainTest, DeletedDamagedAndMissingTokensReadAsNothing) {
  LogRecorder log;
  UCKeyChain::setMacToken(response(), std::string("13800138000"));
  UCKeyChain::setLastLoginAccount("13800138000");
  ASSERT_TRUE(UCKeyChain::lastLoginMacToken());

  // Without a name, the deletion applies to the last account. It leaves the row in place with an
  // empty value, and an empty value reads as no token.
  UCKeyChain::deleteMacTokenForAccount(std::nullopt);
  EXPECT_EQ(row("13800138000"), "");
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginAccount(), "13800138000");  // outlives the token
  const std::string lines = log.text();
  // The log shows just the first and last character of the account, so 13800138000 appears as
  // 1***0 and the full number nowhere.
  EXPECT_NE(lines.find("account：1***0 removed."), std::string::npos) << lines;
  EXPECT_EQ(lines.find("13800138000"), std::string::npos) << lines;

  UCKeyChain::setMacToken(response(), std::string("bob"));
  // Without the installation's key (another installation's file) the token cannot be read.
  ASSERT_TRUE(
      plat::Keychain::shared()->remove(DataEncryptionUtils::kKeyService, DataEncryptionUtils::kKeyAccount));
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("bob")), nullptr);
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("nobody")), nullptr);
}

TEST_F(UCKeyChainTest, ATokenOfTheEarlierCipherIsReadThenWrittenAgainInTheCurrentForm) {
  // Builds a row as the earlier cipher left it: JSON, encrypted, then base64 in lines of 64
  // characters. The flag row is set as well, to mark the value as encrypted.
  const std::string json = zxu_jsonRepresentation(response()->JSONDictionary());
  const auto legacy = DataEncryptionUtils::legacyEncryptData(plat::Data(json.begin(), json.end()));
  ASSERT_TRUE(legacy);
  const std::string legacyRow = zxu_base64EncodedStringWithWrapWidth(*legacy, 64);
  UCKeyChain::setString(legacyRow, "dave");
  UCKeyChain::setString("YES", "UCAccountKeyIsEncrypted");

  const auto token = UCKeyChain::macTokenForAccount(std::string("dave"));
  ASSERT_TRUE(token);
  EXPECT_TRUE(token->isEqualResponse(*response()));
  // Rewritten on the writes' queue, without the read waiting for it.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return row("dave") != legacyRow; }));
  const auto rewritten = row("dave");
  ASSERT_TRUE(rewritten);
  const auto record = zxu_dataWithBase64EncodedString(*rewritten);
  ASSERT_TRUE(record);
  // The first byte of a current record is its format version.
  EXPECT_EQ(record->front(), DataEncryptionUtils::kRecordVersion);
  EXPECT_NE(*record, *legacy);
  // Forgets what is in memory, so the next read has to decode the rewritten row from the file.
  UCKeyChain::reset();
  ASSERT_TRUE(UCKeyChain::macTokenForAccount(std::string("dave")));
  EXPECT_EQ(row("dave"), rewritten) << "a current record is left as it is";

  // A changed byte in the stored record makes the token absent instead of another token.
  auto changed = *record;
  // Flips a single bit in a copy of the record. The read must reject the whole record and not
  // return a token with altered fields.
  changed[20] ^= 0x40;
  UCKeyChain::setString(zxu_base64EncodedStringWithWrapWidth(changed, 64), "dave");
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("dave")), nullptr);
}

// With no account to file under, storing and deleting do nothing, and even the encrypted flag is
// not written. A null token for a named account creates no row either.
TEST_F(UCKeyChainTest, WithoutALastAccountNothingIsStored) {
  UCKeyChain::setMacToken(response());
  UCKeyChain::deleteMacTokenForAccount(std::nullopt);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  EXPECT_EQ(UCKeyChain::allAccounts(), std::vector<std::string>{});
  EXPECT_EQ(row("UCAccountKeyIsEncrypted"), std::nullopt);
  EXPECT_EQ(UCKeyChain::lastLoginAccountType(), 0);
  UCKeyChain::setMacToken(nullptr, std::string("alice"));
  EXPECT_EQ(row("alice"), std::nullopt);
}

TEST_F(UCKeyChainTest, ValuesOnlyInTheLegacyKeychainAreReadAndCopied) {
  auto keychain = plat::Keychain::shared();
  // The old items are addressed by a service and an account name, and the token's item uses the
  // login name as its account. The account type is text there, so "5" has to be read as the number
  // 5.
  ASSERT_TRUE(keychain->setString("UCAccountKeychainLastLoginnameService",
                                  "UCAccountKeychainLastLoginnameAccount", "carol"));
  ASSERT_TRUE(keychain->setString("UCAccountKeychainLastLoginAccountTypeService",
                                  "UCAccountKeychainLastLoginAccountTypeKey", "5"));
  // An earlier version kept the token as plain JSON, without the encrypted flag.
  ASSERT_TRUE(keychain->setString("UCAccountKeychainService", "carol",
                                  R"({"access_token": "legacy", "mac_key": "k", "user_id": 9,
                                      "server_time": "2015-06-01T10:00:00.250+08:00"})"));

  EXPECT_EQ(UCKeyChain::lastLoginAccountType(), 5);
  const auto token = UCKeyChain::lastLoginMacToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->accessToken(), "legacy");
  EXPECT_EQ(token->userID(), 9u);
  // 10:00:00.250 at +08:00 is 02:00:00.250 UTC, which is 1433124000.25 seconds since 1970.
  EXPECT_DOUBLE_EQ(token->currentTime()->secondsSince1970, 1433124000.25);

  // Reading alone has filled the table. The keychain items are then removed to show that later
  // reads no longer need them.
  EXPECT_EQ(row("UCAccountKeychainLastLoginnameAccount"), "carol");
  EXPECT_TRUE(row("carol"));
  // From now on the table answers, whatever the keychain holds.
  ASSERT_TRUE(keychain->removeAll("UCAccountKeychainService"));
  ASSERT_TRUE(keychain->removeAll("UCAccountKeychainLastLoginnameService"));
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "legacy");
}

TEST_F(UCKeyChainTest, TheStoreLivesInTheUserCentresDocumentsFolder) {
  const std::string path = UCKeyChain::createDBPathDirectoryWithName("keychain");
  EXPECT_EQ(path, sandbox.path("Documents/com.vqj.uc/0/keychain"));
  EXPECT_TRUE(std::filesystem::is_directory(sandbox.path("Documents/com.vqj.uc/0")));
  ASSERT_TRUE(UCKeyChain::keyValueStore());
  // Repeated calls share one store object.
  EXPECT_EQ(UCKeyChain::keyValueStore(), UCKeyChain::keyValueStore());
  UCKeyChain::setLastLoginAccountType(4);
  EXPECT_EQ(row("UCAccountKeychainLastLoginAccountTypeKey"), "4");
  EXPECT_EQ(UCKeyChain::lastLoginAccountType(), 4);
  // A table name cannot be bound as an SQL parameter, so a name that is more than a plain
  // identifier is refused with false.
  EXPECT_FALSE(UCKeyChain::keyValueStore()->putString("v", "k", "uc_data_table; DROP TABLE x"));
}

// The rewrite comes after the writes asked before it: one of them that replaced the row (a
// sign-in, a sign-out) is not undone by it.
TEST_F(UCKeyChainTest, TheRewriteOfAnEarlierCipherLeavesARowWrittenSinceAsItIs) {
  const std::string json = zxu_jsonRepresentation(response()->JSONDictionary());
  const auto legacy = DataEncryptionUtils::legacyEncryptData(plat::Data(json.begin(), json.end()));
  ASSERT_TRUE(legacy);
  UCKeyChain::setString(zxu_base64EncodedStringWithWrapWidth(*legacy, 64), "dave");
  UCKeyChain::setString("YES", "UCAccountKeyIsEncrypted");

  // A sign-out's removal is asked while the queue is busy, before the read's rewrite.
  std::mutex mutex;
  std::condition_variable changed;
  bool go = false;
  // Occupies the write queue until go is set, so that what follows piles up in a known order: the
  // removal, the read's rewrite, then the drained marker. The wait is bounded, so a failed
  // assertion cannot block the queue forever.
  UCKeyChain::writeQueue()->async([&] {
    std::unique_lock lock(mutex);
    support::waitBounded(changed, lock, std::chrono::seconds(10), [&] { return go; });
  });
  UCKeyChain::writeQueue()->async([] { UCKeyChain::deleteMacTokenForAccount(std::string("dave")); });
  // Still finds the token, because the removal is queued but has not run. This read is what asks
  // for the rewrite.
  ASSERT_TRUE(UCKeyChain::macTokenForAccount(std::string("dave")));
  std::atomic<bool> drained = false;
  // Queued last, so once it has run the removal and the rewrite have run too, and the row can be
  // checked.
  UCKeyChain::writeQueue()->async([&] { drained = true; });
  {
    // go changes under the mutex the waiting task checks it with, so the wake-up cannot fall
    // between its check and its wait.
    const std::lock_guard lock(mutex);
    go = true;
  }
  changed.notify_all();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return drained.load(); }));
  // The empty value left by the removal must survive: a rewrite that ignored the row's present
  // content would sign dave in again.
  EXPECT_EQ(row("dave"), "");
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("dave")), nullptr);
}

}  // namespace
