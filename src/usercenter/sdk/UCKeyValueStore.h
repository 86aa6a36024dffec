#pragma once
// A key-value store on one SQLite file: tables of text ids to text values. Statements run one at
// a time on the store's own serial queue, so the store may be used from any thread. A test's
// double derives from it, sharing the file of the store it is made from.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Error.h"

namespace sqlite {
class DatabaseQueue;
}

class UCKeyValueStore {
 public:
  // Opens (creating when missing) the file at `path`, whose folder must exist. nullptr on failure.
  static std::shared_ptr<UCKeyValueStore> open(const std::string& path, plat::Error* error = nullptr);
  virtual ~UCKeyValueStore();

  const std::string& path() const { return path_; }

  // Table names are program constants; a name outside [A-Za-z0-9_] is refused.
  [[nodiscard]] virtual bool createTableWithName(const std::string& table);
  [[nodiscard]] virtual bool putString(const std::string& value, const std::string& id,
                                       const std::string& table);
  // Writes every (id, value) row in one transaction: all of them or none.
  [[nodiscard]] virtual bool putStrings(const std::vector<std::pair<std::string, std::string>>& rows,
                                        const std::string& table);
  // The row's value; nothing when there is no row (or the table cannot be read).
  virtual std::optional<std::string> getString(const std::string& id, const std::string& table);
  [[nodiscard]] virtual bool deleteObject(const std::string& id, const std::string& table);

 protected:
  UCKeyValueStore(const UCKeyValueStore& other) = default;
  UCKeyValueStore& operator=(const UCKeyValueStore&) = delete;

 private:
  UCKeyValueStore(std::shared_ptr<sqlite::DatabaseQueue> queue, std::string path);

  std::shared_ptr<sqlite::DatabaseQueue> queue_;
  std::string path_;
};
