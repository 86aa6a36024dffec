#include "datalayer/cacheproxy/VXRKeyValueMap.h"

#include <gtest/gtest.h>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/orm/sqlite/Database.h"
#include "support/TempSandbox.h"

namespace {

using plat::Value;

class VXRKeyValueMapTest : public TempSandboxTest {
 protected:
  VXRKeyValueMapTest() { VXRDbManager::resetSharedInstance(); }
  ~VXRKeyValueMapTest() override { VXRDbManager::resetSharedInstance(); }
};

TEST_F(VXRKeyValueMapTest, SetReplacesReadAndRemoveOnlyTouchEntityZero) {
  VXRKeyValueMap::setObject("one", "k", "p");
  VXRKeyValueMap::setObject("two'; --", "k", "p");
  EXPECT_EQ(VXRKeyValueMap::objectForKey("k", "p"), "two'; --");
  EXPECT_FALSE(VXRKeyValueMap::objectForKey("k", "other"));

  VXRDbManager::sharedInstance()->getDatabaseQueue()->inDatabase([](sqlite::Database& db) {
    ASSERT_TRUE(
        db.executeUpdate("INSERT INTO keymap (entity_id, plugin, key, value) VALUES (7, 'p', 'k', 'x')"));
  });
  VXRKeyValueMap::removeAllObjectsInPlugin("p");
  EXPECT_FALSE(VXRKeyValueMap::objectForKey("k", "p"));
  EXPECT_TRUE(VXRKeyValueMap::hasObjectForKey("k", "p"));  // the other entity's row remains
  VXRDbManager::sharedInstance()->getDatabaseQueue()->inDatabase(
      [](sqlite::Database& db) { db.executeUpdate("DELETE FROM keymap WHERE entity_id = 7"); });
  EXPECT_FALSE(VXRKeyValueMap::hasObjectForKey("k", "p"));

  VXRKeyValueMap::setObject("v", "a", "p");
  VXRKeyValueMap::removeObjectForKey("a", "p");
  EXPECT_FALSE(VXRKeyValueMap::hasObjectForKey("a", "p"));
}

TEST_F(VXRKeyValueMapTest, PageScriptsReachTheSameMap) {
  auto map = std::make_shared<VXRKeyValueMap>();
  const auto* table = map->selectorTable();
  ASSERT_TRUE(table);
  (*table->find("setObject:forKey:inPlugin:"))(*map, Value(), Value::array({"v", "k", "js"}));
  EXPECT_TRUE(
      (*table->find("hasObjectForKey:inPlugin:"))(*map, Value(), Value::array({"k", "js"})).boolValue());
  EXPECT_EQ((*table->find("objectForKey:inPlugin:"))(*map, Value(), Value::array({"k", "js"})).stringValue(),
            "v");
  (*table->find("removeAllObjectsInPlugin:"))(*map, Value(), Value::array({"js"}));
  EXPECT_TRUE((*table->find("objectForKey:inPlugin:"))(*map, Value(), Value::array({"k", "js"})).isNull());
}

}  // namespace
