/*
 * Runs the official accounts table through save, update, cancel and delete, reading it back with
 * getOfficialAccounts after the changes. The fixture gives each test its own sandbox folder,
 * manager and db, so rows never carry over between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMSOfficialAccountsDB.h"
#include "support/TempSandbox.h"

namespace {

// Builds an account whose fields follow from pspId and name alone, so two calls with the same
// arguments compare equal. The quotes and SQL in content must come back unchanged, as plain text.
IMSOfficialAccount account(std::uint64_t pspId, std::string name) {
  IMSOfficialAccount a;
  a.pspId = pspId;
  a.name = std::move(name);
  a.converId = "conv" + std::to_string(pspId);
  a.uri = std::to_string(pspId);
  a.type = 2;
  a.isAuth = true;
  a.isVisible = false;
  a.authTips = "tip";
  a.content = "it's \"quoted\"; DROP TABLE officialAccounts;--";
  a.registerType = "r";
  a.appId = "app";
  a.spell = "sp";
  a.spellIndex = "s";
  a.menu = R"({"button":[]})";
  a.status = 1;
  return a;
}

class IMSOfficialAccountsDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_shared<IMGroupDataBaseManager>();
    ASSERT_TRUE(manager->setupDatabase(sandbox.path("Documents/im/1001")));
    db.setDatabaseSource(manager);
  }
  // Declared first, so destroyed last, after the db and manager that use its folder.
  TempSandbox sandbox;
  std::shared_ptr<IMGroupDataBaseManager> manager;
  IMSOfficialAccountsDB db;
};

}  // namespace

TEST_F(IMSOfficialAccountsDBTest, RowsRoundTripAndOneRowPerAccount) {
  // Above the signed 64-bit maximum: read back as signed it would be -16.
  const auto big = account(0xFFFFFFFFFFFFFFF0ULL, "big");
  ASSERT_TRUE(db.saveOfficialAccounts({account(1, "one"), big}));
  ASSERT_TRUE(db.saveOfficialAccount(account(1, "renamed")));
  auto rows = db.getOfficialAccounts();
  ASSERT_EQ(rows.size(), 2u);
  // The test relies on no row order, so it sorts; unsigned comparison puts the big id last.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pspId < b.pspId; });
  EXPECT_EQ(rows[0], account(1, "renamed"));
  EXPECT_EQ(rows[1], big);
  EXPECT_TRUE(db.saveOfficialAccounts({}));
}

TEST_F(IMSOfficialAccountsDBTest, UpdatesChangeOnlyTheirRow) {
  ASSERT_TRUE(db.saveOfficialAccounts({account(1, "one"), account(2, "two")}));
  auto changed = account(1, "new");
  changed.status = 3;
  EXPECT_TRUE(db.updateOfficialAccount(changed));
  // Updating an absent account succeeds but inserts nothing: the count below stays 2.
  EXPECT_TRUE(db.updateOfficialAccount(account(9, "absent")));
  EXPECT_TRUE(db.updateOfficialAccountMenu("[]", 2));
  EXPECT_TRUE(db.cancelOfficiaAccount(2));
  auto rows = db.getOfficialAccounts();
  ASSERT_EQ(rows.size(), 2u);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pspId < b.pspId; });
  EXPECT_EQ(rows[0], changed);
  EXPECT_EQ(rows[1].menu, "[]");
  EXPECT_EQ(rows[1].status, IMSOfficialAccount::kStatusCancelled);
  EXPECT_TRUE(db.deleteOfficialAccountsMenu());
  for (const auto& row : db.getOfficialAccounts())
    EXPECT_EQ(row.menu, "");
}

TEST_F(IMSOfficialAccountsDBTest, Deletions) {
  ASSERT_TRUE(db.saveOfficialAccounts({account(1, "a"), account(2, "b"), account(3, "c"), account(4, "d")}));
  EXPECT_TRUE(db.deleteOfficialAccount(1));
  // An empty list returns false here, whereas saving an empty list returns true.
  EXPECT_FALSE(db.delteteOfficialAccounts({}));
  // The empty names differ from the stored "b" and "c", yet both rows go.
  EXPECT_TRUE(db.delteteOfficialAccounts({account(2, ""), account(3, "")}));
  ASSERT_EQ(db.getOfficialAccounts().size(), 1u);
  EXPECT_EQ(db.getOfficialAccounts()[0].pspId, 4u);
  EXPECT_TRUE(db.delteteOfficialAccountsAll());
  EXPECT_TRUE(db.getOfficialAccounts().empty());
}
