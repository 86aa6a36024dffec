#pragma once
// The stored copy of the official accounts the user follows, in the officialAccounts table, so
// the official-account list is at hand right after sign-in. One row per PSP id: saving an account
// again replaces its row. The menu column holds the menu's JSON text. Every operation is one
// synchronous job on the address-book queue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"

class DataBaseManager;
namespace sqlite {
class Row;
}

class IMSOfficialAccountsDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  [[nodiscard]] bool saveOfficialAccount(const IMSOfficialAccount& account);
  // One transaction; true when every row was written (also for an empty list).
  [[nodiscard]] bool saveOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts);
  // Rewrites the row of the account's PSP id; true also when there is none.
  [[nodiscard]] bool updateOfficialAccount(const IMSOfficialAccount& account);
  [[nodiscard]] bool updateOfficialAccountMenu(const std::string& menu, std::uint64_t pspId);
  // Marks the account cancelled (status 7).
  [[nodiscard]] bool cancelOfficiaAccount(std::uint64_t pspId);
  [[nodiscard]] bool deleteOfficialAccount(std::uint64_t pspId);
  // One transaction; false for an empty list.
  [[nodiscard]] bool delteteOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts);
  [[nodiscard]] bool delteteOfficialAccountsAll();
  // The table then holds exactly `accounts`: one transaction kept only whole.
  [[nodiscard]] bool replaceOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts);
  // Empties the menu of every row.
  [[nodiscard]] bool deleteOfficialAccountsMenu();
  std::vector<IMSOfficialAccount> getOfficialAccounts();

  static IMSOfficialAccount pickOfficialAccoutFromDBRecord(const sqlite::Row& row);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
