#include "im/sdk/db/addressbook/IMSOfficialAccountsDB.h"

#include "im/sdk/db/addressbook/AddressBookStatements.h"

using namespace addressbook;

namespace {

// The column values after the PSP id, in column order, ext last (always empty).
plat::Value::Array columnsAfterId(const IMSOfficialAccount& a) {
  return {a.name,     a.converId,       a.uri,
          a.type,     a.isAuth ? 1 : 0, a.isVisible ? 1 : 0,
          a.authTips, a.content,        a.registerType,
          a.appId,    a.spell,          a.spellIndex,
          a.menu,     a.status,         ""};
}

bool insert(sqlite::Database& db, const IMSOfficialAccount& account) {
  plat::Value::Array values{account.pspId};
  const auto rest = columnsAfterId(account);
  values.insert(values.end(), rest.begin(), rest.end());
  return db.executeUpdate(
      "INSERT OR REPLACE INTO "
      "officialAccounts(pspid,pspname,convid,uri,type,isauth,isvisible,authtip,description,regtype,appid,"
      "spell,"
      "spellidx,menu,status,ext) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      values);
}

}  // namespace

bool IMSOfficialAccountsDB::saveOfficialAccount(const IMSOfficialAccount& account) {
  return saveOfficialAccounts({account});
}

bool IMSOfficialAccountsDB::saveOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts) {
  return batch(databaseSource_, accounts, insert);
}

bool IMSOfficialAccountsDB::updateOfficialAccount(const IMSOfficialAccount& account) {
  auto values = columnsAfterId(account);
  values.emplace_back(account.pspId);
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate(
        "UPDATE officialAccounts SET "
        "pspname=?,convid=?,uri=?,type=?,isauth=?,isvisible=?,authtip=?,description=?,regtype=?,appid=?,"
        "spell=?,"
        "spellidx=?,menu=?,status=?,ext=? where pspid=?",
        values);
  });
}

bool IMSOfficialAccountsDB::updateOfficialAccountMenu(const std::string& menu, std::uint64_t pspId) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("UPDATE officialAccounts SET menu=? where pspid=?", {menu, pspId});
  });
}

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
  if (accounts.empty()) return false;
  return batch(databaseSource_, accounts, [](sqlite::Database& db, const IMSOfficialAccount& account) {
    return db.executeUpdate("DELETE from officialAccounts where pspid=?", {account.pspId});
  });
}

bool IMSOfficialAccountsDB::delteteOfficialAccountsAll() {
  return onQueue(databaseSource_, false,
                 [](sqlite::Database& db) { return db.executeUpdate("DELETE from officialAccounts", {}); });
}

bool IMSOfficialAccountsDB::deleteOfficialAccountsMenu() {
  return onQueue(databaseSource_, false, [](sqlite::Database& db) {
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
  IMSOfficialAccount a;
  a.pspId = uint64Column(row["pspid"]);
  a.name = row["pspname"].stringValue();
  a.converId = row["convid"].stringValue();
  a.uri = row["uri"].stringValue();
  a.type = row["type"].integerValue();
  a.isAuth = row["isauth"].integerValue() != 0;
  a.isVisible = row["isvisible"].integerValue() != 0;
  a.authTips = row["authtip"].stringValue();
  a.content = row["description"].stringValue();
  a.registerType = row["regtype"].stringValue();
  a.appId = row["appid"].stringValue();
  a.spell = row["spell"].stringValue();
  a.spellIndex = row["spellidx"].stringValue();
  a.menu = row["menu"].stringValue();
  a.status = row["status"].integerValue();
  return a;
}
