/*
 * Checks the key-value maps kept in the keymap table from two sides: the static calls made by
 * native code, and the selectors called the way a page script calls them. Native calls use the
 * plug-in name as given. A selector call also carries its caller, and the caller decides which map
 * the name leads to, so one name can stand for different maps. Both sides end in the same table,
 * which the first test also changes directly through the database queue.
 */
#include "datalayer/cacheproxy/VXRKeyValueMap.h"

#include <gtest/gtest.h>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/orm/sqlite/Database.h"
#include "platform/base/ScriptCaller.h"
#include "support/TempSandbox.h"

namespace {

using plat::Value;

class VXRKeyValueMapTest : public TempSandboxTest {
 protected:
};

TEST_F(VXRKeyValueMapTest, SetReplacesReadAndRemoveOnlyTouchEntityZero) {
  VXRKeyValueMap::setObject("one", "k", "p");
  VXRKeyValueMap::setObject("two'; --", "k", "p");
  EXPECT_EQ(VXRKeyValueMap::objectForKey("k", "p"), "two'; --");
  EXPECT_FALSE(VXRKeyValueMap::objectForKey("k", "other"));

  // The static calls work on entity 0, so a row of another entity has to be planted by SQL.
  VXRDbManager::sharedInstance()->getDatabaseQueue()->inDatabase([](sqlite::Database& db) {
    ASSERT_TRUE(
        db.executeUpdate("INSERT INTO keymap (entity_id, plugin, key, value) VALUES (7, 'p', 'k', 'x')"));
  });
  VXRKeyValueMap::removeAllObjectsInPlugin("p");
  EXPECT_FALSE(VXRKeyValueMap::objectForKey("k", "p"));
  // hasObjectForKey looks at rows of any entity, while objectForKey above reads entity 0 alone, so
  // the two disagree here.
  EXPECT_TRUE(VXRKeyValueMap::hasObjectForKey("k", "p"));  // the other entity's row remains
  // Removal by plug-in leaves entity 7 alone, so its row must go by SQL before the key can count
  // as absent.
  VXRDbManager::sharedInstance()->getDatabaseQueue()->inDatabase(
      [](sqlite::Database& db) { EXPECT_TRUE(db.executeUpdate("DELETE FROM keymap WHERE entity_id = 7")); });
  EXPECT_FALSE(VXRKeyValueMap::hasObjectForKey("k", "p"));

  VXRKeyValueMap::setObject("v", "a", "p");
  VXRKeyValueMap::removeObjectForKey("a", "p");
  EXPECT_FALSE(VXRKeyValueMap::hasObjectForKey("a", "p"));
}

// A page reaches its own maps only: a plug-in's page its plug-in's map (which native code shares
// by naming the plug-in), any other page maps kept apart for its origin; naming another
// plug-in's map, or calling without a page, reaches nothing.
TEST_F(VXRKeyValueMapTest, PageScriptsReachOnlyTheirOwnMaps) {
  auto map = std::make_shared<VXRKeyValueMap>();
  const auto* table = map->selectorTable();
  ASSERT_TRUE(table);
  // The result of find() is dereferenced at once, so a selector used below has to be in the table,
  // spelled with all its colons.
  auto call = [&](const char* selector, const Value& caller, Value args) {
    return (*table->find(selector))(*map, caller, args);
  };
  // The first field is the page's origin and the second its plug-in; an empty plug-in marks an
  // ordinary page.
  const Value plugin = plat::ScriptCaller{"file://", "p1"}.toValue();
  const Value originA = plat::ScriptCaller{"https://a.example.com", ""}.toValue();
  const Value originB = plat::ScriptCaller{"https://b.example.com", ""}.toValue();

  VXRKeyValueMap::setObject("native", "k", "p2");
  call("setObject:forKey:inPlugin:", plugin, Value::array({"mine", "k", "p1"}));
  // The page of p1 names p2 here. The write must change nothing, so the native value is still
  // found under p2.
  call("setObject:forKey:inPlugin:", plugin, Value::array({"stolen", "k", "p2"}));
  EXPECT_EQ(VXRKeyValueMap::objectForKey("k", "p1"), "mine");
  EXPECT_EQ(VXRKeyValueMap::objectForKey("k", "p2"), "native");
  EXPECT_TRUE(call("objectForKey:inPlugin:", plugin, Value::array({"k", "p2"})).isNull());
  EXPECT_EQ(call("objectForKey:inPlugin:", plugin, Value::array({"k", "p1"})).stringValue(), "mine");

  call("setObject:forKey:inPlugin:", originA, Value::array({"a-value", "k", "js"}));
  EXPECT_EQ(call("objectForKey:inPlugin:", originA, Value::array({"k", "js"})).stringValue(), "a-value");
  EXPECT_TRUE(call("hasObjectForKey:inPlugin:", originA, Value::array({"k", "js"})).boolValue());
  EXPECT_FALSE(call("hasObjectForKey:inPlugin:", originB, Value::array({"k", "js"})).boolValue());
  EXPECT_TRUE(call("objectForKey:inPlugin:", originB, Value::array({"k", "js"})).isNull());
  // Native code that names "js" does not reach the entry which origin A stored under that same
  // name.
  EXPECT_FALSE(VXRKeyValueMap::objectForKey("k", "js").has_value());
  call("removeAllObjectsInPlugin:", originB, Value::array({"js"}));
  EXPECT_EQ(call("objectForKey:inPlugin:", originA, Value::array({"k", "js"})).stringValue(), "a-value");

  // A null caller stands for a call without a page: the write is dropped and the read gives null.
  call("setObject:forKey:inPlugin:", Value(), Value::array({"v", "k", "js"}));
  EXPECT_TRUE(call("objectForKey:inPlugin:", Value(), Value::array({"k", "js"})).isNull());
  call("removeAllObjectsInPlugin:", originA, Value::array({"js"}));
  EXPECT_TRUE(call("objectForKey:inPlugin:", originA, Value::array({"k", "js"})).isNull());
}

}  // namespace
