#pragma once
// The members of the user's groups in the groupmember table, keyed by (group, member). A list
// save replaces the whole row and stores the member's add type in allowadmin; a detail save
// completes the row with the contact fields and the allow-admin flag. listupdatetime holds the
// member-list revision at which the row was last written. Every operation is one synchronous call
// on the address-book queue; without a queue reads answer empty results and writes false.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"

class DataBaseManager;
namespace sqlite {
class Row;
}

// What the group objects hold of the member table; callers use the class itself.
class IMGroupMemberDB {
 public:
  virtual ~IMGroupMemberDB() = default;
};

class IMGroupMemberDao : public IMGroupMemberDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  // One transaction; true when every insert succeeded.
  [[nodiscard]] bool saveGroupMembers(const std::vector<IMSGroupMember>& members, std::uint64_t gid);
  // Stamps every member row of the group with the revision.
  [[nodiscard]] bool saveGroupMember(std::uint64_t gid, std::uint64_t revision);
  // Updates an existing row (listupdatetime stays) or inserts one with listupdatetime 0.
  [[nodiscard]] bool saveGroupMemberDetail(const GroupMemberDetail& detail);
  [[nodiscard]] bool setGroupMemberGrade(std::uint64_t gid, const std::vector<std::string>& uids,
                                         std::int64_t grade);
  [[nodiscard]] bool removeGroupMembers(const std::vector<std::string>& uris, std::uint64_t gid);
  [[nodiscard]] bool removeGroupsMembers(const std::vector<std::uint64_t>& groupIds);
  [[nodiscard]] bool removeGroupMembers(std::uint64_t gid);
  [[nodiscard]] bool removeGroupMembersAll();
  // The group's rows then are exactly `members`: one transaction kept only whole.
  [[nodiscard]] bool replaceGroupMembers(const std::vector<IMSGroupMember>& members, std::uint64_t gid);
  // In table order.
  std::vector<IMSGroupMember> getGroupMembers(std::uint64_t gid);
  std::optional<IMSGroupMember> getGroupMemberByGroupId(std::uint64_t gid, const std::string& uri);
  // The highest revision stamp of the group's rows; 0 without rows.
  std::uint32_t getGroupMemberMaxUpdateTime(std::uint64_t gid);

  // The row's member; its group id is left to the caller.
  static IMSGroupMember pickGroupMemberFromDBRecord(const sqlite::Row& row);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
