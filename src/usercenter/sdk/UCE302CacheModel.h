#pragma once
// One remembered redirect of the avatar server, a row of "uce_cache_302response", and the write
// statement built from a model's field-to-column map.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// How a model is stored: its table, each field's column (nothing: the field is not stored; a
// field without an entry keeps its own name) and the primary-key column.
struct UCESQLiteModelMapping {
  std::string tableName;
  std::vector<std::string> fieldNames;
  std::map<std::string, std::optional<std::string>> columnForField;
  std::string primaryKey;
};

// "replace into <table> (<columns>) values (?, ...)" over the fields sorted by name, and the
// fields in the order their values are bound.
struct UCEReplaceStatement {
  std::string sql;
  std::vector<std::string> boundFields;
};
UCEReplaceStatement uce_replaceStatementForModel(const UCESQLiteModelMapping& mapping);

struct UCE302CacheModel {
  static constexpr const char* kTableName = "uce_cache_302response";

  std::string requestURL;
  std::string redirectURL;
  // Seconds the redirect may be reused; 0 when the answer gave none.
  std::int64_t maxAge = 0;
  // When the row was made, in seconds since 2001-01-01.
  double timeStamp = 0;

  static const UCESQLiteModelMapping& mapping();
  // The value of a field by its name.
  plat::Value valueForField(const std::string& field) const;
  // A row read back ("request_key", "redirect_key", "max_age", "time_stamp"); nothing when a
  // column has the wrong type.
  static std::optional<UCE302CacheModel> fromRow(const plat::Value& row);
};
