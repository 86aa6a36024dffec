/*
 * Keeps several kinds of data about a group in one grouplist row: the list entry, the detail, the
 * session and the deletion mark. Writes pass a statement, or a list with a per-item function, to
 * batch, replace or onQueue together with databaseSource_, which has to be set beforehand. Reads
 * fetch a row on the queue and turn it into a model object before leaving it. Since the row is
 * shared, each write has to respect the columns the others own: some replace the whole row, others
 * name just the columns they change.
 */
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"

#include <chrono>

#include "foundation/ZXULog.h"
#include "im/sdk/db/addressbook/AddressBookStatements.h"

using namespace addressbook;

namespace {

// Statement and cells both come from IMSGroup::fields(), which keeps placeholders and values in
// the same order. The text is built once, on the first call.
bool insertGroup(sqlite::Database& db, const IMSGroup& group) {
  static const std::string sql = IMSGroup::fields().insertStatement("INSERT OR REPLACE INTO grouplist");
  return db.executeUpdate(sql, IMSGroup::fields().cells(group));
}

}  // namespace

bool IMGroupInfoDao::saveGroups(const std::vector<IMSGroup>& groups) {
  return batch(databaseSource_, groups, insertGroup);
}

bool IMGroupInfoDao::saveGroup(const IMSGroup& group) {
  return saveGroups({group});
}

// Touches grouplist only: member rows of groups that the new list lacks stay in groupmember.
// replaceGroupsAndMembers clears those as well.
bool IMGroupInfoDao::removeGroupsAndSaveGroups(const std::vector<IMSGroup>& groups) {
  return replace(databaseSource_, {"DELETE from grouplist"}, groups, insertGroup);
}

// Members are only emptied here, not refilled, so after a success each group's members have to be
// saved again.
bool IMGroupInfoDao::replaceGroupsAndMembers(const std::vector<IMSGroup>& groups) {
  return replace(databaseSource_, {"delete from groupmember", "DELETE from grouplist"}, groups, insertGroup);
}

bool IMGroupInfoDao::deleteGroups(const std::vector<std::uint64_t>& groupIds) {
  // The group's rows in groupmember are left alone; removing them is a separate call on the member
  // access object. An id listed twice does no harm, as the second delete matches no row.
  return batch(databaseSource_, groupIds, [](sqlite::Database& db, std::uint64_t gid) {
    return db.executeUpdate("DELETE from grouplist where gid=?", {gid});
  });
}

bool IMGroupInfoDao::deleteGroupInfo(std::uint64_t gid) {
  return deleteGroups({gid});
}

namespace {
// Shared path of the single-statement writes. The lambda borrows sql and args by reference, which
// holds because the queue call is synchronous. An UPDATE that matches no row is no error in
// SQLite, so success does not prove that the group exists.
bool updateOne(const std::shared_ptr<DataBaseManager>& source, const char* sql,
               const std::vector<plat::Value>& args) {
  return onQueue(source, false, [&](sqlite::Database& db) { return db.executeUpdate(sql, args); });
}
}  // namespace

// The row itself stays, and the mark lasts until a list save rewrites the whole row.
bool IMGroupInfoDao::updateGroupCategoryToDelete(std::uint64_t gid) {
  return updateOne(databaseSource_, "UPDATE grouplist SET categoryid=? WHERE gid=?", {kDeletedCategory, gid});
}

bool IMGroupInfoDao::saveGroupMesssageConfig(std::int64_t config, std::uint64_t gid) {
  return updateOne(databaseSource_, "UPDATE grouplist SET cfg=? WHERE gid=?", {config, gid});
}

bool IMGroupInfoDao::updateGroupRoleLevel(std::uint64_t gid, std::int64_t role) {
  return updateOne(databaseSource_, "UPDATE grouplist SET role=? WHERE gid=?", {role, gid});
}

bool IMGroupInfoDao::updateGroupMemberNumber(std::uint64_t gid, std::uint32_t count) {
  return updateOne(databaseSource_, "update grouplist set membernum=? where gid=?", {count, gid});
}

bool IMGroupInfoDao::saveGroupDetail(const GroupDetail& d) {
  // An existing row keeps its message configuration and role, which the group list owns.
  const auto& fields = GroupDetail::fields();
  // The key and skip lists given here must match those passed to updateCells below; otherwise the
  // values would no longer line up with the placeholders.
  static const std::string update = fields.updateStatement("grouplist", {"gid"}, {"cfg", "role"});
  static const std::string insert = fields.insertStatement("INSERT INTO grouplist");
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    const auto count = db.executeScalar("SELECT count(*) from grouplist where gid=?", {d.gid});
    // Update or insert is decided by the count within one queue call. For gid 7 with a row the
    // count is 1 and the UPDATE leaves cfg and role alone; without a row it is 0 and the INSERT
    // writes all cells. If the count cannot be read the INSERT is tried, and being a plain INSERT
    // it fails on an existing gid instead of replacing the row.
    if (count && count->integerValue() != 0)
      return db.executeUpdate(update, fields.updateCells(d, {"gid"}, {"cfg", "role"}));
    return db.executeUpdate(insert, fields.cells(d));
  });
}

bool IMGroupInfoDao::deleteGroupDetail() {
  // Without a WHERE clause this reaches every row. Only createtime changes; the 0 is what
  // getGroupDetailByGroupId tests for.
  return updateOne(databaseSource_, "update grouplist set createtime=?", {0});
}

std::vector<IMSGroup> IMGroupInfoDao::getGroups() {
  return onQueue(databaseSource_, std::vector<IMSGroup>{}, [](sqlite::Database& db) {
    std::vector<IMSGroup> groups;
    // In SQL a NULL categoryid is not "<>" 999, so such a row is left out too. Ordering by gid
    // last gives groups with equal sort keys a stable order.
    const auto rows = db.executeQuery(
        "SELECT * FROM grouplist WHERE categoryid<>? order by simplesequencer COLLATE NOCASE,gid",
        {kDeletedCategory});
    if (rows) {
      for (const auto row : *rows)
        groups.push_back(pickGroupFromDBRecode(row));
    }
    return groups;
  });
}

template <class T, class Pick>
std::optional<T> IMGroupInfoDao::lookUp(std::uint64_t gid, Pick pick) {
  // The clock starts before the queue call, so the logged seconds include the wait for the queue
  // as well as the query.
  const auto start = std::chrono::steady_clock::now();
  auto found = onQueue(databaseSource_, std::optional<T>{}, [&](sqlite::Database& db) -> std::optional<T> {
    const auto rows = db.executeQuery("SELECT * FROM grouplist WHERE gid=?", {gid});
    if (!rows || rows->empty()) return std::nullopt;
    // pick runs while the result rows are still alive and may itself answer nothing, which lets
    // each caller reject a row it has found.
    return pick(rows->front());
  });
  ZXU_LOG_VERBOSE(" {:f}", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return found;
}

std::optional<IMSGroup> IMGroupInfoDao::getGroupByGroupId(std::uint64_t gid) {
  return lookUp<IMSGroup>(gid, [](const sqlite::Row& row) -> std::optional<IMSGroup> {
    IMSGroup group = pickGroupFromDBRecode(row);
    // The mark is tested here and not in the shared query, so the detail and name lookups still
    // find a marked group.
    if (group.tag == kDeletedCategory) return std::nullopt;
    return group;
  });
}

std::optional<GroupDetail> IMGroupInfoDao::getGroupDetailByGroupId(std::uint64_t gid) {
  return lookUp<GroupDetail>(gid, [](const sqlite::Row& row) -> std::optional<GroupDetail> {
    GroupDetail detail = pickGroupDetailFromDBRecode(row);
    if (detail.createTime() == 0) return std::nullopt;
    return detail;
  });
}

std::optional<std::string> IMGroupInfoDao::getGroupNameByGid(std::uint64_t gid) {
  return lookUp<std::string>(gid, [](const sqlite::Row& row) -> std::optional<std::string> {
    if (const std::string* name = row["gname"].asString()) return *name;
    return std::nullopt;
  });
}

std::uint32_t IMGroupInfoDao::getGroupMemberUpdateTime(std::uint64_t gid) {
  return onQueue(databaseSource_, std::uint32_t{0}, [&](sqlite::Database& db) {
    const auto value = db.executeScalar("SELECT memberupdatetime FROM grouplist WHERE gid=?", {gid});
    return value ? uint32Column(*value) : 0u;
  });
}

bool IMGroupInfoDao::saveGroupSession(const std::string& session, std::uint64_t expieredTime,
                                      std::uint64_t gid) {
  return updateOne(databaseSource_, "update grouplist set session=?,sessionexpiredtime=? where gid=?",
                   {session, expieredTime, gid});
}

bool IMGroupInfoDao::removeSessionByGroupID(std::uint64_t gid) {
  // Empty text and expiry 0 each suffice for getUnExpiredSession to reject the row.
  return updateOne(databaseSource_, "update grouplist set session=?,sessionexpiredtime=? where gid=?",
                   {"", 0, gid});
}

std::optional<std::string> IMGroupInfoDao::getSessionByGroupId(std::uint64_t gid) {
  // A failed query and a missing row alike answer "": no row, no session to expire.
  return onQueue(databaseSource_, std::optional<std::string>{""},
                 [&](sqlite::Database& db) -> std::optional<std::string> {
                   const auto rows =
                       db.executeQuery("select session,sessionexpiredtime from grouplist where gid=?", {gid});
                   if (!rows || rows->empty()) return std::string();
                   return getUnExpiredSession(rows->front());
                 });
}

std::optional<std::string> IMGroupInfoDao::getUnExpiredSession(const sqlite::Row& row) {
  const std::string* session = row["session"].asString();
  if (!session || session->empty()) return std::nullopt;
  const double expiry = row["sessionexpiredtime"].doubleValue();
  // The expiry moment itself counts as expired: with expiry 1000 the session is returned at 999.5
  // but not at 1000. The negated comparison also rejects an expiry that is not a number.
  if (!(expiry > plat::Date::now().secondsSince1970)) return std::nullopt;
  return *session;
}

IMSGroup IMGroupInfoDao::pickGroupFromDBRecode(const sqlite::Row& row) {
  return IMSGroup::fields().fromRow(row);
}

GroupDetail IMGroupInfoDao::pickGroupDetailFromDBRecode(const sqlite::Row& row) {
  return GroupDetail::fields().fromRow(row);
}
