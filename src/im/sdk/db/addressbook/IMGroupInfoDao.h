#pragma once
// The user's groups in the grouplist table: list rows, the stored group detail, the deletion mark
// (category 999), the member-list revision and the group's content-service session with its
// expiry. Every operation is one synchronous call on the address-book queue; without a queue
// reads answer empty results and writes answer false.
//
// Saving a group through the list operations replaces its whole row ("INSERT OR REPLACE"): its
// detail, counts, session and expiry are cleared. The detail save keeps role, cfg and session.
// The session is a bearer credential: it is never logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"

class DataBaseManager;

class IMGroupInfoDB {
 public:
  static constexpr std::int64_t kDeletedCategory = 999;

  virtual ~IMGroupInfoDB() = default;

  // One transaction; true when every insert succeeded.
  [[nodiscard]] virtual bool saveGroups(const std::vector<IMSGroup>& groups) = 0;
  [[nodiscard]] virtual bool saveGroup(const IMSGroup& group) = 0;
  // Empties the table (deletion marks included), then saves the groups, in one transaction that
  // is committed only when every statement succeeded: otherwise the table holds what it held.
  [[nodiscard]] virtual bool removeGroupsAndSaveGroups(const std::vector<IMSGroup>& groups) = 0;
  // The same, also emptying the member table, all in that one transaction: the full sync's
  // replace of the user's groups.
  [[nodiscard]] virtual bool replaceGroupsAndMembers(const std::vector<IMSGroup>& groups) = 0;
  [[nodiscard]] virtual bool deleteGroups(const std::vector<std::uint64_t>& groupIds) = 0;
  [[nodiscard]] virtual bool deleteGroupInfo(std::uint64_t gid) = 0;
  // Marks the group left or dismissed: it drops out of getGroups and getGroupByGroupId while its
  // detail and name stay readable.
  [[nodiscard]] virtual bool updateGroupCategoryToDelete(std::uint64_t gid) = 0;
  [[nodiscard]] virtual bool saveGroupMesssageConfig(std::int64_t config, std::uint64_t gid) = 0;
  [[nodiscard]] virtual bool updateGroupRoleLevel(std::uint64_t gid, std::int64_t role) = 0;
  [[nodiscard]] virtual bool updateGroupMemberNumber(std::uint64_t gid, std::uint32_t count) = 0;
  // Updates the row's detail columns when the row exists (role, cfg and session stay), else
  // inserts a row with the detail's grade as role and its cfg.
  [[nodiscard]] virtual bool saveGroupDetail(const GroupDetail& detail) = 0;
  // Marks every stored detail absent (createtime 0) until it is saved again.
  [[nodiscard]] virtual bool deleteGroupDetail() = 0;
  // Groups without the deletion mark, by short sort key (ASCII case ignored), then by id.
  virtual std::vector<IMSGroup> getGroups() = 0;
  // Nothing for a missing or marked group.
  virtual std::optional<IMSGroup> getGroupByGroupId(std::uint64_t gid) = 0;
  // Nothing for a missing row or one without a stored detail.
  virtual std::optional<GroupDetail> getGroupDetailByGroupId(std::uint64_t gid) = 0;
  virtual std::optional<std::string> getGroupNameByGid(std::uint64_t gid) = 0;
  // The group's member-list revision as last reported; 0 without a row.
  virtual std::uint32_t getGroupMemberUpdateTime(std::uint64_t gid) = 0;
  // Stores the session with its expiry (seconds since 1970) on an existing row.
  [[nodiscard]] virtual bool saveGroupSession(const std::string& session, std::uint64_t expieredTime,
                                              std::uint64_t gid) = 0;
  [[nodiscard]] virtual bool removeSessionByGroupID(std::uint64_t gid) = 0;
  // The session while it is valid; nothing when the row has no valid session; "" without a row.
  virtual std::optional<std::string> getSessionByGroupId(std::uint64_t gid) = 0;
};

namespace sqlite {
class Row;
}

class IMGroupInfoDao : public IMGroupInfoDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  [[nodiscard]] bool saveGroups(const std::vector<IMSGroup>& groups) override;
  [[nodiscard]] bool saveGroup(const IMSGroup& group) override;
  [[nodiscard]] bool removeGroupsAndSaveGroups(const std::vector<IMSGroup>& groups) override;
  [[nodiscard]] bool replaceGroupsAndMembers(const std::vector<IMSGroup>& groups) override;
  [[nodiscard]] bool deleteGroups(const std::vector<std::uint64_t>& groupIds) override;
  [[nodiscard]] bool deleteGroupInfo(std::uint64_t gid) override;
  [[nodiscard]] bool updateGroupCategoryToDelete(std::uint64_t gid) override;
  [[nodiscard]] bool saveGroupMesssageConfig(std::int64_t config, std::uint64_t gid) override;
  [[nodiscard]] bool updateGroupRoleLevel(std::uint64_t gid, std::int64_t role) override;
  [[nodiscard]] bool updateGroupMemberNumber(std::uint64_t gid, std::uint32_t count) override;
  [[nodiscard]] bool saveGroupDetail(const GroupDetail& detail) override;
  [[nodiscard]] bool deleteGroupDetail() override;
  std::vector<IMSGroup> getGroups() override;
  std::optional<IMSGroup> getGroupByGroupId(std::uint64_t gid) override;
  std::optional<GroupDetail> getGroupDetailByGroupId(std::uint64_t gid) override;
  std::optional<std::string> getGroupNameByGid(std::uint64_t gid) override;
  std::uint32_t getGroupMemberUpdateTime(std::uint64_t gid) override;
  [[nodiscard]] bool saveGroupSession(const std::string& session, std::uint64_t expieredTime,
                                      std::uint64_t gid) override;
  [[nodiscard]] bool removeSessionByGroupID(std::uint64_t gid) override;
  std::optional<std::string> getSessionByGroupId(std::uint64_t gid) override;

  // The row's session when it is non-empty and expires after the platform clock's now.
  static std::optional<std::string> getUnExpiredSession(const sqlite::Row& row);
  static IMSGroup pickGroupFromDBRecode(const sqlite::Row& row);
  static GroupDetail pickGroupDetailFromDBRecode(const sqlite::Row& row);

 private:
  // The first row of "SELECT * FROM grouplist WHERE gid=?" read by `pick`, timed at verbose level.
  template <class T, class Pick>
  std::optional<T> lookUp(std::uint64_t gid, Pick pick);

  std::shared_ptr<DataBaseManager> databaseSource_;
};
