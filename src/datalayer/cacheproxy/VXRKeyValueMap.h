#pragma once
// A persistent text map per plug-in name, kept in table keymap of basic.db (rows of entity id 0),
// also callable from page scripts. Every call runs one statement on the shared database queue;
// nothing is kept in memory.

#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/SelectorTable.h"

class VXRKeyValueMap : public plat::Object {
 public:
  // Whether a row with the plug-in and key exists, of any entity id.
  static bool hasObjectForKey(const std::string& key, const std::string& plugin);
  static std::optional<std::string> objectForKey(const std::string& key, const std::string& plugin);
  // Inserts or replaces the row.
  static void setObject(const std::string& value, const std::string& key, const std::string& plugin);
  static void removeObjectForKey(const std::string& key, const std::string& plugin);
  static void removeAllObjectsInPlugin(const std::string& plugin);

  std::string className() const override { return "VXRKeyValueMap"; }

  // The page-script calls ("hasObjectForKey:inPlugin:" ...): param is a list of the arguments in
  // selector order, the caller the calling page (plat::ScriptCaller). A plug-in's page reaches
  // its own plug-in's map only; any other page reaches maps kept apart for its origin; a call
  // without a page caller reaches nothing.
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

 private:
  plat::Value jsHas(const plat::Value& caller, const plat::Value& param);
  plat::Value jsObject(const plat::Value& caller, const plat::Value& param);
  plat::Value jsSet(const plat::Value& caller, const plat::Value& param);
  plat::Value jsRemove(const plat::Value& caller, const plat::Value& param);
  plat::Value jsRemoveAll(const plat::Value& caller, const plat::Value& param);
};
