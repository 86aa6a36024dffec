#pragma once
// The built-in schema of basic.db: the list and detail caches, their bookkeeping, change
// notices, add-ons, the key/value map and the pending requests. Installed files are migrated by
// comparing these versions with the ones recorded in table_dict and index_dict, so a table's
// version must rise with every change to its entry.
//
// Row tables of the cache store ("cache_<ns>_<name>") are made at run time and are not listed.

#include <string_view>

#include "platform/base/Value.h"

class VXRDbSchema {
 public:
  // The schema as JSON text (an array of table entries, see VXRDbManager).
  static std::string_view builtInSchemaText();
  // The same, parsed.
  static plat::Value builtInSchema();
};
