#pragma once
// The ordered schema steps of the records database; the file's SQLite user_version says which
// steps already ran.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Error.h"

namespace sqlite {
class Database;
}

class ICommonFileDbVersion {
 public:
  virtual ~ICommonFileDbVersion() = default;
  virtual std::uint64_t version() const = 0;
  [[nodiscard]] virtual bool performUpgradeInDb(sqlite::Database& db, plat::Error* outError = nullptr) = 0;
};

class CommonFileDbVersion1 : public ICommonFileDbVersion {
 public:
  static constexpr std::uint64_t kVersion = 20150914;
  std::uint64_t version() const override { return kVersion; }
  [[nodiscard]] bool performUpgradeInDb(sqlite::Database& db, plat::Error* outError = nullptr) override;
  [[nodiscard]] bool createCommonFileTableInDb(sqlite::Database& db, plat::Error* outError = nullptr);
};

class CommonFileDbVersionHelper {
 public:
  explicit CommonFileDbVersionHelper(std::vector<std::shared_ptr<ICommonFileDbVersion>> dataModels)
      : dataModels_(std::move(dataModels)) {}
  const std::vector<std::shared_ptr<ICommonFileDbVersion>>& dataModels() const { return dataModels_; }
  // The version of the last step; 0 without steps.
  std::uint64_t latestVersion() const;
  // Runs, in order, every step newer than `currentVersion`; false at the first that fails.
  [[nodiscard]] bool performUpgradeFromVersion(std::uint64_t currentVersion, sqlite::Database& db);

 private:
  std::vector<std::shared_ptr<ICommonFileDbVersion>> dataModels_;
};
