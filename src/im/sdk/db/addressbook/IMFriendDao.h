#pragma once
// The user's friends, friend groups and blacklist in the tables friendlist, friendgrouplist and
// blacklist. Saves replace whole rows and never remove rows a list lacks: a caller that wants a
// table to equal a list empties it first. Every operation is one synchronous call on the
// address-book queue; without a queue reads answer empty lists and writes false.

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
  bool saveFriendList(const std::vector<IMSFriend>& friends, std::uint32_t updateTime);
  bool saveFriend(const IMSFriend& contact, std::uint32_t updateTime);
  std::vector<IMSFriend> getFriendList();
  std::vector<IMSFriend> getFriendListByGroupId(std::uint32_t friendGroupId);
  bool deleteFriendsByUri(const std::vector<std::string>& uris);
  bool deleteFriendByUri(const std::string& uri);
  bool removeFriends();

  // Friend groups. Deleting a group leaves the friends filed under it as they are.
  bool saveFriendGroupList(const std::vector<IMSFriendGroup>& groups, std::uint32_t updateTime);
  bool saveFriendGroup(const IMSFriendGroup& group, std::uint32_t updateTime);
  // Changes an existing group's texts and count; its update time stays.
  bool updateFriendGroup(const IMSFriendGroup& group);
  // Friend-group id to friend count; groups not named keep their count.
  bool updateFriendGroupAmount(const std::map<std::uint32_t, std::uint32_t>& amounts);
  // Ascending by id.
  std::vector<IMSFriendGroup> getFriendGroupList();
  bool deleteFriendGroupsByIds(const std::vector<std::uint32_t>& ids);
  bool deleteFriendGroupById(std::uint32_t id);
  bool removeFriendGroups();

  // Blacklist.
  bool saveBlackList(const std::vector<std::string>& uris, std::uint32_t updateTime);
  bool saveBlackListMember(const std::string& uri, std::uint32_t updateTime);
  std::vector<std::string> getBlackList();
  bool removeBLackListsByUris(const std::vector<std::string>& uris);
  bool removeBlackListByUri(const std::string& uri);
  bool removeBlackList();

  static IMSFriend pickFriendDBRecode(const sqlite::Row& row);
  static IMSFriendGroup pickFriendGroupDBRecord(const sqlite::Row& row);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
