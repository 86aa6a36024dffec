#pragma once
// The device's store of the user's tabs: Documents/com.vqj.kqpmaincomponment/0/
// kqp_tab_configure_db, an SQLite file with the table "kqp_tab_configure_table" (id text primary
// key, json text, createdTime text) and two rows, "KQPSelectedItem" (the user's tabs in order)
// and "KQPOptionalItem" (the entries last offered for adding). One store for the device, not
// per user. Statements run one at a time on the store's own queue; any thread may call.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/main/KQPTabItemInfo.h"

namespace sqlite {
class Database;
class DatabaseQueue;
}  // namespace sqlite

class KQPTabConfigDb {
 public:
  static constexpr const char* kFileName = "kqp_tab_configure_db";
  static constexpr const char* kTableName = "kqp_tab_configure_table";
  static constexpr const char* kSelectedItemId = "KQPSelectedItem";
  static constexpr const char* kOptionalItemId = "KQPOptionalItem";

  // Opens the file, creating it and its table when missing; a store that cannot open reads no
  // rows and writes nothing.
  KQPTabConfigDb();
  ~KQPTabConfigDb();

  // The full path of `name` in the store's folder (the folder is created).
  static std::string createDBPathDirectoryWithName(const std::string& name);

  // Nothing when the row is absent, is not a JSON array, or an entry does not map.
  std::optional<std::vector<KQPTabItemInfo>> getSelectedItem();
  [[nodiscard]] bool saveSelectedItemWithItemArray(const std::vector<KQPTabItemInfo>& items);
  std::optional<std::vector<KQPTabItemInfo>> getOptionalItem();
  [[nodiscard]] bool saveOptionalItemWithItemArray(const std::vector<KQPTabItemInfo>& items);
  // Both rows in one transaction: a refused write leaves both as they were.
  [[nodiscard]] bool saveItems(const std::vector<KQPTabItemInfo>& selected,
                               const std::vector<KQPTabItemInfo>& optional);

  const std::shared_ptr<sqlite::DatabaseQueue>& store() const { return store_; }

 private:
  std::optional<std::vector<KQPTabItemInfo>> read(const std::string& id);
  [[nodiscard]] bool write(const std::string& id, const std::vector<KQPTabItemInfo>& items);
  [[nodiscard]] static bool write(sqlite::Database& db, const std::string& id,
                                  const std::vector<KQPTabItemInfo>& items);

  std::shared_ptr<sqlite::DatabaseQueue> store_;
};
