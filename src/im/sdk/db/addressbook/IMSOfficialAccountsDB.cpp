/*
 * Stores official accounts as rows addressed by pspid. Whole accounts are written by the local
 * insert function, which batch applies to added lists and replace applies after emptying the
 * table. The narrower updates change the menu or the status alone and leave the other columns as
 * they are. Reading goes through the same field list that produced the cells.
 */
#include "im/sdk/db/addressbook/IMSOfficialAccountsDB.h"

#include "im/sdk/db/addressbook/AddressBookStatements.h"

using namespace addressbook;

namespace {

// The "ext" column is always empty.
bool insert(sqlite::Database& db, const IMSOfficialAccount& account) {
  static const std::string sql =
      IMSOfficialAccount::fields().insertStatement("INSERT OR REPLACE INTO officialAccounts", {"ext"});
  auto cells = IMSOfficialAccount::fields().cells(account);
  // The statement names "ext" in addition to the account's own fields, so one more cell must
  // follow theirs; without it there would be fewer values than columns.
  cells.emplace_back("");
  return db.executeUpdate(sql, cells);
}

}  // namespace

bool IMSOfficialAccountsDB::saveOfficialAccount(const IMSOfficialAccount& account) {
  // A one-element list, so a single account takes the same path as many.
  return saveOfficialAccounts({account});
}

bool IMSOfficialAccountsDB::saveOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts) {
  return batch(databaseSource_, accounts, insert);
}

bool IMSOfficialAccountsDB::updateOfficialAccount(const IMSOfficialAccount& account) {
  // The statement and updateCells get the same key list and must stay in step: the text is built
  // once, the cells anew for each account.
  static const std::string sql = IMSOfficialAccount::fields().updateStatement("officialAccounts", {"pspid"});
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate(sql, IMSOfficialAccount::fields().updateCells(account, {"pspid"}));
  });
}

bool IMSOfficialAccountsDB::updateOfficialAccountMenu(const std::string& menu, std::uint64_t pspId) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("UPDATE officialAccounts SET menu=? where pspid=?", {menu, pspId});
  });
}

// The row and its menu remain, and getOfficialAccounts still returns the account, because its
// query does not filter by status.
bool IMSOfficialAccountsDB::cancelOfficiaAccount(std::uint64_t pspId) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("UPDATE officialAccounts SET status=? where pspid=?",
                            {IMSOfficialAccount::kStatusCancelled, pspId});
  });
}

bool IMSOfficialAccountsDB::deleteOfficialAccount(std::uint64_t pspId) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("DELETE from officialAccounts where pspid=?", {pspId});
  });
}

bool IMSOfficialAccountsDB::delteteOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts) {
  // batch reports true for an empty list, as saveOfficialAccounts shows, so this case has to be
  // settled before calling it.
  if (accounts.empty()) return false;
  return batch(databaseSource_, accounts, [](sqlite::Database& db, const IMSOfficialAccount& account) {
    // Only pspId is read from each account; the other fields play no part in the deletion.
    return db.executeUpdate("DELETE from officialAccounts where pspid=?", {account.pspId});
  });
}

bool IMSOfficialAccountsDB::delteteOfficialAccountsAll() {
  return onQueue(databaseSource_, false,
                 [](sqlite::Database& db) { return db.executeUpdate("DELETE from officialAccounts", {}); });
}

bool IMSOfficialAccountsDB::replaceOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts) {
  // With rows 1, 2 and 3 stored and a list of 2 and 4, the table ends up with 2 and 4. If an
  // insert fails, the old three remain.
  return replace(databaseSource_, {"DELETE from officialAccounts"}, accounts, insert);
}

bool IMSOfficialAccountsDB::deleteOfficialAccountsMenu() {
  return onQueue(databaseSource_, false, [](sqlite::Database& db) {
    // Without a WHERE clause this reaches every row; the accounts themselves stay listed.
    return db.executeUpdate("UPDATE officialAccounts SET menu=?", {""});
  });
}

std::vector<IMSOfficialAccount> IMSOfficialAccountsDB::getOfficialAccounts() {
  return onQueue(databaseSource_, std::vector<IMSOfficialAccount>{}, [](sqlite::Database& db) {
    std::vector<IMSOfficialAccount> accounts;
    if (const auto rows = db.executeQuery("SELECT * FROM officialAccounts")) {
      for (const auto row : *rows)
        accounts.push_back(pickOfficialAccoutFromDBRecord(row));
    }
    return accounts;
  });
}

IMSOfficialAccount IMSOfficialAccountsDB::pickOfficialAccoutFromDBRecord(const sqlite::Row& row) {
  return IMSOfficialAccount::fields().fromRow(row);
}
