#pragma once
// A key-value store on one SQLite file: tables of text ids to text values. Statements run one at
// a time on the store's own serial queue, so the store may be used from any thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"

namespace sqlite {
class DatabaseQueue;
}

class UCKeyValueStore {
 public:
  // Opens (creating when missing) the file at `path`, whose folder must exist. nullptr on failure.
  static std::shared_ptr<UCKeyValueStore> open(const std::string& path, plat::Error* error = nullptr);
  ~UCKeyValueStore();

  const std::string& path() const { return path_; }

  // Table names are program constants; a name outside [A-Za-z0-9_] is refused.
  [[nodiscard]] bool createTableWithName(const std::string& table);
  [[nodiscard]] bool putString(const std::string& value, const std::string& id, const std::string& table);
  // The row's value; nothing when there is no row (or the table cannot be read).
  std::optional<std::string> getString(const std::string& id, const std::string& table);
  [[nodiscard]] bool deleteObject(const std::string& id, const std::string& table);

 private:
  UCKeyValueStore(std::shared_ptr<sqlite::DatabaseQueue> queue, std::string path);

  std::shared_ptr<sqlite::DatabaseQueue> queue_;
  std::string path_;
};
