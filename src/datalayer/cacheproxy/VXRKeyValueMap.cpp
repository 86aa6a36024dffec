/*
 * Reads and writes text values in table keymap through single SQL statements and exposes the same
 * operations to page scripts. The static methods pass their SQL to scalar or update, and both get
 * the database from queue, which brings the schema up to date before handing it out. The script
 * entry points first let scriptPlugin turn the caller and the requested name into the map name to
 * use, then call the matching static method. A refused caller gets the same answer as a missing
 * key, or nothing happens.
 */
#include "datalayer/cacheproxy/VXRKeyValueMap.h"

#include <mutex>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Database.h"
#include "platform/base/ScriptCaller.h"

namespace {

using plat::Value;

// The schema update runs once per manager object. The weak pointer does not keep a manager alive,
// and it compares unequal as soon as sharedInstance returns another one, so a replaced manager is
// prepared again.
std::shared_ptr<VXRDatabaseQueue> queue() {
  static std::mutex prepareMutex;
  static std::weak_ptr<VXRDbManager> prepared;
  auto manager = VXRDbManager::sharedInstance();
  {
    // Held during the schema update too, so a second thread waits here until the tables are ready.
    const std::lock_guard lock(prepareMutex);
    if (prepared.lock() != manager) {
      manager->updateBuiltInSchema();
      prepared = manager;
    }
  }
  return manager->getDatabaseQueue();
}

// Empty when there is no queue; otherwise whatever executeScalar gave, which can still hold a null
// value.
std::optional<Value> scalar(const char* sql, const std::vector<Value>& args) {
  auto q = queue();
  if (!q) return std::nullopt;
  std::optional<Value> out;
  q->inDatabase([&](sqlite::Database& db) { out = db.executeScalar(sql, args); });
  return out;
}

void update(const char* sql, const std::vector<Value>& args) {
  if (auto q = queue())
    q->inDatabase([&](sqlite::Database& db) { ZXU_LOG_IF_CACHE_UNWRITTEN(db.executeUpdate(sql, args)); });
}

std::string arg(const Value& param, std::size_t i) {
  return param[i].stringValue();
}

}  // namespace

bool VXRKeyValueMap::hasObjectForKey(const std::string& key, const std::string& plugin) {
  const auto n =
      scalar("SELECT count(*) FROM keymap WHERE plugin = ? AND key = ?", {Value(plugin), Value(key)});
  return n && n->intValue() > 0;
}

std::optional<std::string> VXRKeyValueMap::objectForKey(const std::string& key, const std::string& plugin) {
  const auto v = scalar("SELECT value FROM keymap WHERE entity_id = 0 AND plugin = ? AND key = ?",
                        {Value(plugin), Value(key)});
  // A stored null reads the same as a missing row.
  if (!v || v->isNull()) return std::nullopt;
  return v->stringValue();
}

void VXRKeyValueMap::setObject(const std::string& value, const std::string& key, const std::string& plugin) {
  update("INSERT OR REPLACE INTO keymap (entity_id, plugin, key, value) VALUES (0, ?, ?, ?)",
         {Value(plugin), Value(key), Value(value)});
}

void VXRKeyValueMap::removeObjectForKey(const std::string& key, const std::string& plugin) {
  update("DELETE FROM keymap WHERE entity_id = 0 AND plugin = ? AND key = ?", {Value(plugin), Value(key)});
}

void VXRKeyValueMap::removeAllObjectsInPlugin(const std::string& plugin) {
  update("DELETE FROM keymap WHERE entity_id = 0 AND plugin = ?", {Value(plugin)});
}

const plat::SelectorTable& VXRKeyValueMap::classSelectors() {
  static const auto table = plat::SelectorTable::of<VXRKeyValueMap>(
      nullptr, {
                   {"hasObjectForKey:inPlugin:", &VXRKeyValueMap::jsHas},
                   {"objectForKey:inPlugin:", &VXRKeyValueMap::jsObject},
                   {"setObject:forKey:inPlugin:", &VXRKeyValueMap::jsSet},
                   {"removeObjectForKey:inPlugin:", &VXRKeyValueMap::jsRemove},
                   {"removeAllObjectsInPlugin:", &VXRKeyValueMap::jsRemoveAll},
               });
  return table;
}

namespace {

// The map a page's call reaches: a plug-in's page reaches its own plug-in's map only (naming
// another is refused); any other page reaches maps of its own origin, never another origin's.
// A call without a page caller reaches nothing.
std::optional<std::string> scriptPlugin(const Value& caller, const std::string& requested) {
  const auto page = plat::ScriptCaller::from(caller);
  if (!page) return std::nullopt;
  if (!page->pluginId.empty()) {
    if (!requested.empty() && requested != page->pluginId) {
      ZXU_LOG_ERROR("key-value map: a page of plug-in {} named another plug-in's map", page->pluginId);
      return std::nullopt;
    }
    // An empty request on a plug-in's page also ends here and means its own map.
    return page->pluginId;
  }
  // The scope becomes part of the stored name: scope "s" and request "cart" give "s|cart", and an
  // empty request gives "s|".
  return page->scope() + "|" + requested;
}

}  // namespace

Value VXRKeyValueMap::jsHas(const Value& caller, const Value& param) {
  const auto plugin = scriptPlugin(caller, arg(param, 1));
  return plugin ? Value(hasObjectForKey(arg(param, 0), *plugin)) : Value(false);
}

Value VXRKeyValueMap::jsObject(const Value& caller, const Value& param) {
  const auto plugin = scriptPlugin(caller, arg(param, 1));
  auto v = plugin ? objectForKey(arg(param, 0), *plugin) : std::nullopt;
  return v ? Value(*v) : Value();
}

// The value comes first in param, then the key, then the map name, as in the selector.
Value VXRKeyValueMap::jsSet(const Value& caller, const Value& param) {
  if (const auto plugin = scriptPlugin(caller, arg(param, 2)))
    setObject(arg(param, 0), arg(param, 1), *plugin);
  return Value();
}

Value VXRKeyValueMap::jsRemove(const Value& caller, const Value& param) {
  if (const auto plugin = scriptPlugin(caller, arg(param, 1))) removeObjectForKey(arg(param, 0), *plugin);
  return Value();
}

Value VXRKeyValueMap::jsRemoveAll(const Value& caller, const Value& param) {
  // The delete compares the whole name, so a page clearing "s|cart" leaves "s|other" in place.
  if (const auto plugin = scriptPlugin(caller, arg(param, 0))) removeAllObjectsInPlugin(*plugin);
  return Value();
}
