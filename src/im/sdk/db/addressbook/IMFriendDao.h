#pragma once
// The user's friends, friend groups and blacklist in the tables friendlist, friendgrouplist and
// blacklist. Saves replace whole rows and never remove rows a list lacks: a caller that wants a
// table to equal a list replaces it (empties and fills it in one transaction that is kept only
// whole). Every operation is one synchronous call on the address-book queue; without a queue
// reads answer empty lists and writes false.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"

class DataBaseManager;
namespace sqlite {
class Row;
}

class IMFriendDao {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  // Friends. The lists come in storage order.
  [[nodiscard]] bool saveFriendList(const std::vector<IMSFriend>& friends, std::uint32_t updateTime);
  [[nodiscard]] bool saveFriend(const IMSFriend& contact, std::uint32_t updateTime);
  std::vector<IMSFriend> getFriendList();
  std::vector<IMSFriend> getFriendListByGroupId(std::uint32_t friendGroupId);
  [[nodiscard]] bool deleteFriendsByUri(const std::vector<std::string>& uris);
  [[nodiscard]] bool deleteFriendByUri(const std::string& uri);
  [[nodiscard]] bool removeFriends();
  // The table then holds exactly `friends`; when any statement fails it holds what it held.
  [[nodiscard]] bool replaceFriendList(const std::vector<IMSFriend>& friends, std::uint32_t updateTime);

  // Friend groups. Deleting a group leaves the friends filed under it as they are.
  [[nodiscard]] bool saveFriendGroupList(const std::vector<IMSFriendGroup>& groups, std::uint32_t updateTime);
  [[nodiscard]] bool saveFriendGroup(const IMSFriendGroup& group, std::uint32_t updateTime);
  // Changes an existing group's texts and count; its update time stays.
  [[nodiscard]] bool updateFriendGroup(const IMSFriendGroup& group);
  // Friend-group id to friend count; groups not named keep their count.
  [[nodiscard]] bool updateFriendGroupAmount(const std::map<std::uint32_t, std::uint32_t>& amounts);
  // Ascending by id.
  std::vector<IMSFriendGroup> getFriendGroupList();
  [[nodiscard]] bool deleteFriendGroupsByIds(const std::vector<std::uint32_t>& ids);
  [[nodiscard]] bool deleteFriendGroupById(std::uint32_t id);
  [[nodiscard]] bool removeFriendGroups();
  [[nodiscard]] bool replaceFriendGroupList(const std::vector<IMSFriendGroup>& groups,
                                            std::uint32_t updateTime);

  // Blacklist.
  [[nodiscard]] bool saveBlackList(const std::vector<std::string>& uris, std::uint32_t updateTime);
  [[nodiscard]] bool saveBlackListMember(const std::string& uri, std::uint32_t updateTime);
  std::vector<std::string> getBlackList();
  [[nodiscard]] bool removeBLackListsByUris(const std::vector<std::string>& uris);
  [[nodiscard]] bool removeBlackListByUri(const std::string& uri);
  [[nodiscard]] bool removeBlackList();
  [[nodiscard]] bool replaceBlackList(const std::vector<std::string>& uris, std::uint32_t updateTime);

  static IMSFriend pickFriendDBRecode(const sqlite::Row& row);
  static IMSFriendGroup pickFriendGroupDBRecord(const sqlite::Row& row);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
