/*
 * Stores friends, friend groups and the blacklist in the tables friendlist, friendgrouplist and
 * blacklist, through the database source's queue. Saving or deleting a list goes through batch(),
 * which keeps the statements that succeeded even when others fail, while the replace methods go
 * through replace() and keep the old table on a failure. Reads answer an empty list both when
 * nothing is stored and when the read fails. Column lists for friends and groups come from the
 * fields() of their types, so statements and cells stay in step.
 */
#include "im/sdk/db/addressbook/IMFriendDao.h"

#include "im/sdk/db/addressbook/AddressBookStatements.h"

using namespace addressbook;

namespace {

bool insertFriend(sqlite::Database& db, const IMSFriend& f, std::uint32_t updateTime) {
  // Built once, at the first call, since the column list does not depend on the friend.
  static const std::string sql =
      IMSFriend::fields().insertStatement("INSERT OR REPLACE INTO friendlist", {"updatetime"});
  auto cells = IMSFriend::fields().cells(f);
  // Has to come last: "updatetime" is the extra column named after those of fields(), and the
  // cells are bound by position.
  cells.emplace_back(updateTime);
  return db.executeUpdate(sql, cells);
}

// OR REPLACE drops a stored row with the same unique key and writes a new one, so a column not
// named in the statement falls back to its default instead of keeping its old value.
bool insertFriendGroup(sqlite::Database& db, const IMSFriendGroup& g, std::uint32_t updateTime) {
  static const std::string sql =
      IMSFriendGroup::fields().insertStatement("INSERT OR REPLACE INTO friendgrouplist", {"updatetime"});
  auto cells = IMSFriendGroup::fields().cells(g);
  cells.emplace_back(updateTime);
  return db.executeUpdate(sql, cells);
}

bool insertBlackListMember(sqlite::Database& db, const std::string& uri, std::uint32_t updateTime) {
  return db.executeUpdate("INSERT OR REPLACE INTO blacklist(uri,updatetime) values(?,?)", {uri, updateTime});
}

}  // namespace

namespace {
// For statements without parameters. No transaction is opened here: SQLite runs a lone statement
// as all or nothing by itself. False also when there is no queue.
bool runOne(const std::shared_ptr<DataBaseManager>& source, const char* sql) {
  return onQueue(source, false, [sql](sqlite::Database& db) { return db.executeUpdate(sql); });
}
}  // namespace

// Adds or overwrites and removes nobody; replaceFriendList() is the one that drops friends absent
// from the list. If the second of three inserts fails, the first and third are still committed and
// the answer is false.
bool IMFriendDao::saveFriendList(const std::vector<IMSFriend>& friends, std::uint32_t updateTime) {
  return batch(databaseSource_, friends, [updateTime](sqlite::Database& db, const IMSFriend& f) {
    return insertFriend(db, f, updateTime);
  });
}

bool IMFriendDao::saveFriend(const IMSFriend& contact, std::uint32_t updateTime) {
  return single(databaseSource_, [&](sqlite::Database& db) { return insertFriend(db, contact, updateTime); });
}

namespace {
// Shared by both friend reads; `args` fill the placeholders of `sql` in order. A failed query
// leaves the list empty, so callers cannot tell it from no match.
std::vector<IMSFriend> friendsOf(const std::shared_ptr<DataBaseManager>& source, const char* sql,
                                 const std::vector<plat::Value>& args) {
  return onQueue(source, std::vector<IMSFriend>{}, [&](sqlite::Database& db) {
    std::vector<IMSFriend> friends;
    if (const auto rows = db.executeQuery(sql, args)) {
      for (const auto row : *rows)
        friends.push_back(IMFriendDao::pickFriendDBRecode(row));
    }
    return friends;
  });
}
}  // namespace

std::vector<IMSFriend> IMFriendDao::getFriendList() {
  return friendsOf(databaseSource_, "SELECT * FROM friendlist", {});
}

std::vector<IMSFriend> IMFriendDao::getFriendListByGroupId(std::uint32_t friendGroupId) {
  return friendsOf(databaseSource_, "SELECT * FROM friendlist where friendgroupid=?", {friendGroupId});
}

// A uri without a row is no failure: its DELETE matches nothing and still succeeds. True therefore
// does not prove that a friend was removed.
bool IMFriendDao::deleteFriendsByUri(const std::vector<std::string>& uris) {
  return batch(databaseSource_, uris, [](sqlite::Database& db, const std::string& uri) {
    return db.executeUpdate("DELETE from friendlist where uri=?", {uri});
  });
}

bool IMFriendDao::deleteFriendByUri(const std::string& uri) {
  return deleteFriendsByUri({uri});
}

bool IMFriendDao::removeFriends() {
  return runOne(databaseSource_, "DELETE from friendlist");
}

// With five friends stored and a new list of three whose last insert fails, the five remain. An
// empty list is valid and leaves the table empty.
bool IMFriendDao::replaceFriendList(const std::vector<IMSFriend>& friends, std::uint32_t updateTime) {
  return replace(
      databaseSource_, {"DELETE from friendlist"}, friends,
      [updateTime](sqlite::Database& db, const IMSFriend& f) { return insertFriend(db, f, updateTime); });
}

bool IMFriendDao::saveFriendGroupList(const std::vector<IMSFriendGroup>& groups, std::uint32_t updateTime) {
  return batch(databaseSource_, groups, [updateTime](sqlite::Database& db, const IMSFriendGroup& g) {
    return insertFriendGroup(db, g, updateTime);
  });
}

bool IMFriendDao::saveFriendGroup(const IMSFriendGroup& group, std::uint32_t updateTime) {
  return single(databaseSource_,
                [&](sqlite::Database& db) { return insertFriendGroup(db, group, updateTime); });
}

// Changes a stored group and adds none: for an unknown id the UPDATE matches no row and still
// succeeds. Unlike insertFriendGroup(), it is given no update time.
bool IMFriendDao::updateFriendGroup(const IMSFriendGroup& g) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    static const std::string sql =
        IMSFriendGroup::fields().updateStatement("friendgrouplist", {"friendgroupid"});
    // Must name the same key column as the statement above, or the cells would no longer match its
    // placeholders.
    return db.executeUpdate(sql, IMSFriendGroup::fields().updateCells(g, {"friendgroupid"}));
  });
}

// Maps group id to friend count and leaves the groups' other columns alone.
bool IMFriendDao::updateFriendGroupAmount(const std::map<std::uint32_t, std::uint32_t>& amounts) {
  return batch(databaseSource_, amounts, [](sqlite::Database& db, const auto& entry) {
    // The count is bound first because SET comes before WHERE: the entry {7, 12} sets friendamount
    // to 12 for group 7.
    return db.executeUpdate("UPDATE friendgrouplist SET friendamount=? where friendgroupid=?",
                            {entry.second, entry.first});
  });
}

std::vector<IMSFriendGroup> IMFriendDao::getFriendGroupList() {
  return onQueue(databaseSource_, std::vector<IMSFriendGroup>{}, [](sqlite::Database& db) {
    std::vector<IMSFriendGroup> groups;
    if (const auto rows = db.executeQuery("SELECT * FROM friendgrouplist order by friendgroupid")) {
      for (const auto row : *rows)
        groups.push_back(pickFriendGroupDBRecord(row));
    }
    return groups;
  });
}

// Deletes from friendgrouplist alone; friends whose friendgroupid names a deleted group are not
// touched by this statement.
bool IMFriendDao::deleteFriendGroupsByIds(const std::vector<std::uint32_t>& ids) {
  return batch(databaseSource_, ids, [](sqlite::Database& db, std::uint32_t id) {
    return db.executeUpdate("DELETE from friendgrouplist where friendgroupid=?", {id});
  });
}

bool IMFriendDao::deleteFriendGroupById(std::uint32_t id) {
  // The braces make a list holding the one id; parentheses would make `id` elements of value 0.
  return deleteFriendGroupsByIds(std::vector<std::uint32_t>{id});
}

bool IMFriendDao::removeFriendGroups() {
  return runOne(databaseSource_, "DELETE from friendgrouplist");
}

// The emptying and the inserts share one transaction, so a failed insert brings the old groups
// back.
bool IMFriendDao::replaceFriendGroupList(const std::vector<IMSFriendGroup>& groups,
                                         std::uint32_t updateTime) {
  return replace(databaseSource_, {"DELETE from friendgrouplist"}, groups,
                 [updateTime](sqlite::Database& db, const IMSFriendGroup& g) {
                   return insertFriendGroup(db, g, updateTime);
                 });
}

// Adds to the stored blacklist; uris already there but absent from the list stay.
bool IMFriendDao::saveBlackList(const std::vector<std::string>& uris, std::uint32_t updateTime) {
  return batch(databaseSource_, uris, [updateTime](sqlite::Database& db, const std::string& uri) {
    return insertBlackListMember(db, uri, updateTime);
  });
}

bool IMFriendDao::saveBlackListMember(const std::string& uri, std::uint32_t updateTime) {
  return single(databaseSource_,
                [&](sqlite::Database& db) { return insertBlackListMember(db, uri, updateTime); });
}

std::vector<std::string> IMFriendDao::getBlackList() {
  // No order is asked for, so callers should not rely on the order of the uris.
  return onQueue(databaseSource_, std::vector<std::string>{}, [](sqlite::Database& db) {
    std::vector<std::string> uris;
    if (const auto rows = db.executeQuery("SELECT uri from blacklist")) {
      for (const auto row : *rows)
        uris.push_back(row["uri"].stringValue());
    }
    return uris;
  });
}

bool IMFriendDao::removeBLackListsByUris(const std::vector<std::string>& uris) {
  return batch(databaseSource_, uris, [](sqlite::Database& db, const std::string& uri) {
    return db.executeUpdate("DELETE from blacklist where uri=?", {uri});
  });
}

bool IMFriendDao::removeBlackListByUri(const std::string& uri) {
  return removeBLackListsByUris({uri});
}

bool IMFriendDao::removeBlackList() {
  return runOne(databaseSource_, "DELETE from blacklist");
}

// An empty list clears the blacklist. On a failure the earlier entries stay in force, since the
// DELETE is rolled back too.
bool IMFriendDao::replaceBlackList(const std::vector<std::string>& uris, std::uint32_t updateTime) {
  return replace(databaseSource_, {"DELETE from blacklist"}, uris,
                 [updateTime](sqlite::Database& db, const std::string& uri) {
                   return insertBlackListMember(db, uri, updateTime);
                 });
}

// Called without an object by friendsOf(). It reads through the same fields() that insertFriend()
// writes with, so a field added there enters both directions and needs its column in friendlist.
IMSFriend IMFriendDao::pickFriendDBRecode(const sqlite::Row& row) {
  return IMSFriend::fields().fromRow(row);
}

IMSFriendGroup IMFriendDao::pickFriendGroupDBRecord(const sqlite::Row& row) {
  return IMSFriendGroup::fields().fromRow(row);
}
