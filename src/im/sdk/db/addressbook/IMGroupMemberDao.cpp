/*
 * Reads and writes group members, each row identified by group id and member uri together. List
 * saves, detail saves and grade changes all meet in the same rows, so what a write leaves out
 * matters as much as what it sets. IMSGroupMember's field table does not carry the group id: the
 * methods take it as a separate argument and add it to the statements themselves. Multi-row work
 * goes through batch or replaceWith, single statements and reads through onQueue, all on
 * databaseSource_, which has to be set beforehand.
 */
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"

#include "im/sdk/db/addressbook/AddressBookStatements.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"

using namespace addressbook;

namespace {
// Names the columns instead of using "*", so a query fetches just what the member's field table
// lists. The trailing space is needed because callers append their WHERE clause directly.
const std::string& memberColumns() {
  static const std::string sql = "SELECT " + IMSGroupMember::fields().columnList() + " FROM groupmember ";
  return sql;
}
}  // namespace

namespace {
bool insertMember(sqlite::Database& db, const IMSGroupMember& m, std::uint64_t gid) {
  static const std::string sql =
      IMSGroupMember::fields().insertStatement("INSERT OR REPLACE INTO groupmember", {"gid"});
  auto cells = IMSGroupMember::fields().cells(m);
  // gid is the extra column named in the insert statement and comes after the member's own fields,
  // so its value has to be appended last.
  cells.emplace_back(gid);
  return db.executeUpdate(sql, cells);
}
}  // namespace

bool IMGroupMemberDao::saveGroupMembers(const std::vector<IMSGroupMember>& members, std::uint64_t gid) {
  // The primary key is (gid, uri): a uri listed twice ends as one row holding the entry inserted
  // last, and the same uri in another group is not touched.
  return batch(databaseSource_, members,
               [gid](sqlite::Database& db, const IMSGroupMember& m) { return insertMember(db, m, gid); });
}

bool IMGroupMemberDao::replaceGroupMembers(const std::vector<IMSGroupMember>& members, std::uint64_t gid) {
  // Uses replaceWith because the emptying step needs a bound gid: only this group's rows go, where
  // a fixed "delete from groupmember" would clear every group.
  return replaceWith(
      databaseSource_,
      [gid](sqlite::Database& db) { return db.executeUpdate("delete from groupmember where gid=?", {gid}); },
      members, [gid](sqlite::Database& db, const IMSGroupMember& m) { return insertMember(db, m, gid); });
}

// Saves no member data, only the stamp. With rows at 0, 5 and 8 and revision 12, all three become
// 12, and getGroupMemberMaxUpdateTime then answers 12.
bool IMGroupMemberDao::saveGroupMember(std::uint64_t gid, std::uint64_t revision) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("UPDATE groupmember set listupdatetime=? where gid=?", {revision, gid});
  });
}

bool IMGroupMemberDao::saveGroupMemberDetail(const GroupMemberDetail& d) {
  // A new row starts with list update time 0: the member list has not brought it yet.
  const auto& fields = GroupMemberDetail::fields();
  static const std::string update = fields.updateStatement("groupmember", {"gid", "uri"});
  // listupdatetime is not among the detail's fields, so it is named as an extra column for the
  // insert; the update does not mention it and so keeps the stored stamp.
  static const std::string insert = fields.insertStatement("INSERT INTO groupmember", {"listupdatetime"});
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    const auto count =
        db.executeScalar("SELECT count(*) from groupmember where gid=? and uri=?", {d.gid, d.uri});
    // An unreadable count leads to the insert, a plain INSERT that the primary key refuses when
    // the pair (gid, uri) already exists, so a stored row is not overwritten that way.
    if (count && count->integerValue() != 0)
      return db.executeUpdate(update, fields.updateCells(d, {"gid", "uri"}));
    auto cells = fields.cells(d);
    // Value for the extra listupdatetime column, last here as it is in the statement.
    cells.emplace_back(0);
    return db.executeUpdate(insert, cells);
  });
}

bool IMGroupMemberDao::setGroupMemberGrade(std::uint64_t gid, const std::vector<std::string>& uids,
                                           std::int64_t grade) {
  // Changes existing rows only: a uri that is not stored for this group matches nothing and gets
  // no row.
  return batch(databaseSource_, uids, [&](sqlite::Database& db, const std::string& uri) {
    return db.executeUpdate("UPDATE groupmember SET role=? WHERE gid=? AND uri=?", {grade, gid, uri});
  });
}

bool IMGroupMemberDao::removeGroupMembers(const std::vector<std::string>& uris, std::uint64_t gid) {
  // Both key parts are compared, so the member stays in the other groups that hold the same uri.
  return batch(databaseSource_, uris, [gid](sqlite::Database& db, const std::string& uri) {
    return db.executeUpdate("delete from groupmember WHERE gid=? AND uri =?", {gid, uri});
  });
}

bool IMGroupMemberDao::removeGroupsMembers(const std::vector<std::uint64_t>& groupIds) {
  return batch(databaseSource_, groupIds, [](sqlite::Database& db, std::uint64_t gid) {
    return db.executeUpdate("delete from groupmember where gid=?", {gid});
  });
}

bool IMGroupMemberDao::removeGroupMembers(std::uint64_t gid) {
  return removeGroupsMembers(std::vector<std::uint64_t>{gid});
}

bool IMGroupMemberDao::removeGroupMembersAll() {
  return onQueue(databaseSource_, false,
                 [](sqlite::Database& db) { return db.executeUpdate("delete from groupmember"); });
}

// A failed query and a group without stored members both give an empty list; the caller cannot
// tell them apart.
std::vector<IMSGroupMember> IMGroupMemberDao::getGroupMembers(std::uint64_t gid) {
  return onQueue(databaseSource_, std::vector<IMSGroupMember>{}, [&](sqlite::Database& db) {
    std::vector<IMSGroupMember> members;
    if (const auto rows = db.executeQuery(memberColumns() + "WHERE gid=?", {gid})) {
      for (const auto row : *rows)
        members.push_back(pickGroupMemberFromDBRecord(row));
    }
    return members;
  });
}

std::optional<IMSGroupMember> IMGroupMemberDao::getGroupMemberByGroupId(std::uint64_t gid,
                                                                        const std::string& uri) {
  return onQueue(databaseSource_, std::optional<IMSGroupMember>{},
                 [&](sqlite::Database& db) -> std::optional<IMSGroupMember> {
                   const auto rows = db.executeQuery(memberColumns() + "WHERE gid=? AND uri=?", {gid, uri});
                   // Nothing is returned for a failed query as well as for an unknown member.
                   if (!rows || rows->empty()) return std::nullopt;
                   return pickGroupMemberFromDBRecord(rows->front());
                 });
}

std::uint32_t IMGroupMemberDao::getGroupMemberMaxUpdateTime(std::uint64_t gid) {
  return onQueue(databaseSource_, std::uint32_t{0}, [&](sqlite::Database& db) {
    // Rows inserted by a detail save count with their stamp 0 and so do not raise the result:
    // stamps 0, 5 and 8 give 8. For a group without rows SQL answers MAX with a single NULL, not
    // with an empty result.
    const auto value = db.executeScalar("SELECT MAX(listupdatetime) FROM groupmember WHERE gid=?", {gid});
    return value ? uint32Column(*value) : 0u;
  });
}

IMSGroupMember IMGroupMemberDao::pickGroupMemberFromDBRecord(const sqlite::Row& row) {
  return IMSGroupMember::fields().fromRow(row);
}
