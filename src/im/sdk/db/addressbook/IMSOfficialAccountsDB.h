#pragma once
// The stored copy of the official accounts the user follows, in the officialAccounts table, so
// the official-account list is at hand right after sign-in. One row per PSP id: saving an account
// again replaces its row. Every operation is one synchronous job on the address-book queue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataBaseManager;
namespace sqlite {
class Row;
}

// The columns of one row.
struct IMSOfficialAccountRecord {
  static constexpr std::int32_t kStatusCancelled = 7;

  std::uint64_t pspId = 0;
  std::string name;
  std::string converId;
  std::string uri;
  std::int32_t type = 0;
  bool isAuth = false;
  bool isVisible = false;
  std::string authTips;
  std::string content;
  std::string registerType;
  std::string appId;
  std::string spell;
  std::string spellIndex;
  std::string menu;  // the menu's JSON text
  std::int32_t status = 0;

  friend bool operator==(const IMSOfficialAccountRecord&, const IMSOfficialAccountRecord&) = default;
};

class IMSOfficialAccountsDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  bool saveOfficialAccount(const IMSOfficialAccountRecord& account);
  // One transaction; true when every row was written (also for an empty list).
  bool saveOfficialAccounts(const std::vector<IMSOfficialAccountRecord>& accounts);
  // Rewrites the row of the account's PSP id; true also when there is none.
  bool updateOfficialAccount(const IMSOfficialAccountRecord& account);
  bool updateOfficialAccountMenu(const std::string& menu, std::uint64_t pspId);
  // Marks the account cancelled (status 7).
  bool cancelOfficiaAccount(std::uint64_t pspId);
  bool deleteOfficialAccount(std::uint64_t pspId);
  // One transaction; false for an empty list.
  bool delteteOfficialAccounts(const std::vector<IMSOfficialAccountRecord>& accounts);
  bool delteteOfficialAccountsAll();
  // Empties the menu of every row.
  bool deleteOfficialAccountsMenu();
  std::vector<IMSOfficialAccountRecord> getOfficialAccounts();

  static IMSOfficialAccountRecord pickOfficialAccoutFromDBRecord(const sqlite::Row& row);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
