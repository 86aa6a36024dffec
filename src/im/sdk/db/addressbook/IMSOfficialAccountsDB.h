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

  bool saveOfficialAccount(const IMSOfficialAccount& account);
  // One transaction; true when every row was written (also for an empty list).
  bool saveOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts);
  // Rewrites the row of the account's PSP id; true also when there is none.
  bool updateOfficialAccount(const IMSOfficialAccount& account);
  bool updateOfficialAccountMenu(const std::string& menu, std::uint64_t pspId);
  // Marks the account cancelled (status 7).
  bool cancelOfficiaAccount(std::uint64_t pspId);
  bool deleteOfficialAccount(std::uint64_t pspId);
  // One transaction; false for an empty list.
  bool delteteOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts);
  bool delteteOfficialAccountsAll();
  // Empties the menu of every row.
  bool deleteOfficialAccountsMenu();
  std::vector<IMSOfficialAccount> getOfficialAccounts();

  static IMSOfficialAccount pickOfficialAccoutFromDBRecord(const sqlite::Row& row);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
